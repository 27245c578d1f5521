/*
 * Builds the logo label from a PNG file, or with a letter in it when the file gives no picture.
 */
#include "logo_label.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <cmath>

namespace velkor {

QLabel* make_logo_label(const QString& path, double device_pixel_ratio) {
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("logoImage"));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(64, 64);
    // Read as PNG, not sniffed: guessing the format from the content loads every image plugin.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    if (picture.isNull()) {
        label->setText(QStringLiteral("V"));
        return label;
    }
    // Scaled in device pixels: at a ratio of 1.5 the side is 90, and the ratio set on the pixmap
    // makes it take 60 logical pixels again.
    const int side = int(std::lround(60 * device_pixel_ratio));
    QPixmap fitted = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(device_pixel_ratio);
    label->setPixmap(fitted);
    return label;
}

} // namespace velkor
