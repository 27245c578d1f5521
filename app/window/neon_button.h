#pragma once

#include "focus_button.h"

namespace velkor {

// A key of the calculator; its kind ("number", "operator", ...) selects its colours through
// the object name "btn_<kind>".
class NeonButton : public FocusButton {
    Q_OBJECT
public:
    explicit NeonButton(const QString& text, const QString& kind = QStringLiteral("normal"),
                        QWidget* parent = nullptr);

    // What the key does, for screen readers and as its tooltip.
    void set_spoken_name(const QString& name);

    const QString kind;
};

} // namespace velkor
