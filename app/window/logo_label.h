#pragma once

class QLabel;
class QString;

namespace velkor {

// The header logo: the picture at `path` fitted into 60×60 and drawn at the screen's
// `device_pixel_ratio`, so it stays sharp on scaled screens; the letter "V" when the file
// does not load.
QLabel* make_logo_label(const QString& path, double device_pixel_ratio);

} // namespace velkor
