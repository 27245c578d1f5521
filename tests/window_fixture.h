#pragma once

// The window as every offscreen test of it starts: built, shown and active, the focus in the
// field; and what the tests reach for in it.
#include "neon_button.h"
#include "velkor_calculator.h"

#include <QApplication>
#include <QTest>
#include <memory>

class WindowFixture {
public:
    // A fresh window, shown; false when it did not become active.
    [[nodiscard]] bool open() {
        window_ = std::make_unique<velkor::VelkorCalculator>();
        window_->show();
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_.get());
    }
    // Any popup left open first, then the window.
    void close() {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        window_.reset();
    }

    velkor::VelkorCalculator* operator->() const { return window_.get(); }
    velkor::VelkorCalculator* get() const { return window_.get(); }

    // The key with this caption (a test that names a missing one is wrong).
    velkor::NeonButton* key(const QString& caption) const {
        for (auto* button : window_->findChildren<velkor::NeonButton*>())
            if (button->text() == caption) return button;
        qFatal("no key %s", qPrintable(caption));
    }
    // The text typed into the field, then Return, as a person does it.
    void calculate(const QString& text) const {
        window_->expression->setText(text);
        QTest::keyClick(window_->expression, Qt::Key_Return);
    }

private:
    std::unique_ptr<velkor::VelkorCalculator> window_;
};
