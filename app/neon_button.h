#pragma once

#include <QPushButton>

namespace velkor {

// A key of the calculator; its kind ("number", "operator", ...) selects its colours through
// the object name "btn_<kind>".
class NeonButton : public QPushButton {
    Q_OBJECT
public:
    explicit NeonButton(const QString& text, const QString& kind = QStringLiteral("normal"),
                        QWidget* parent = nullptr);

    const QString kind;
};

} // namespace velkor
