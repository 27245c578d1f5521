#pragma once

#include <QPushButton>

namespace velkor {

// A push button that shows a clear cyan outline while it holds the keyboard focus, on top of
// whatever the style sheet draws, and remembers whether a click or the keyboard gave it the
// focus (a clicked key passes Space on to the field; a key reached with Tab is pressed by it).
class FocusButton : public QPushButton {
    Q_OBJECT
public:
    explicit FocusButton(const QString& text, QWidget* parent = nullptr);

    bool focused_by_mouse() const { return focused_by_mouse_; }
    // The outline's colour, where the default would not stand out from the button, and how far
    // inside the edge it runs (a dark ring at the edge of a bright key merges with the dark
    // window around it).
    void set_focus_colour(const QColor& colour, int inset = 0) {
        focus_colour_ = colour;
        focus_inset_ = inset;
    }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool focused_by_mouse_ = false;
    QColor focus_colour_;
    int focus_inset_ = 0;
};

} // namespace velkor
