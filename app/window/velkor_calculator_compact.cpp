// On a screen smaller than the window's designed minimum (a laptop at 200 %: 800 × 500 logical
// pixels), the window tightens itself so that every control stays on the screen and readable:
// lower keys and bands, narrower side panels, less padding, a smaller logo and result. At the
// usual sizes nothing changes.
#include "velkor_calculator.h"

#include "neon_button.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace velkor {
namespace {

// Room kept for a title bar, drawn by the window manager or by Qt.
constexpr int TITLE_BAR_ROOM = 40;

const char* const COMPACT_SHEET = R"css(
#appTitle { font-size: 15px; }
#appVersion { font-size: 12px; }
#topBtn, #topPro { padding: 2px 8px; }
#tabBtn, #tabActive { padding: 2px 5px; }
#bigResult { font-size: 26px; }
#historyRow { padding: 4px 6px; }
)css";

void tighten_layouts(QWidget* root) {
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        layout->setSpacing(std::min(layout->spacing(), 6));
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(std::min(m.left(), 6), std::min(m.top(), 4),
                                   std::min(m.right(), 6), std::min(m.bottom(), 4));
    }
}

void set_heights(QWidget* root, const QString& object_name, int height) {
    for (QWidget* widget : root->findChildren<QWidget*>(object_name))
        widget->setMinimumHeight(height);
}

} // namespace

void VelkorCalculator::fit_screen() {
    const QScreen* shown_on = screen();
    if (compact_ || !shown_on) return;
    const QSize room = shown_on->availableSize() - QSize(0, TITLE_BAR_ROOM);
    if (minimumWidth() <= room.width() && minimumHeight() <= room.height()) return;
    compact_ = true;
    setStyleSheet(styleSheet() + QString::fromUtf8(COMPACT_SHEET));
    for (NeonButton* key : findChildren<NeonButton*>())
        key->setMinimumHeight(key->objectName() == u"btn_sci" ? 24 : 28);
    for (const char* band : {"topBtn", "topPro", "tabBtn", "tabActive"})
        set_heights(this, QString::fromLatin1(band), 26);
    findChild<QFrame*>(QStringLiteral("displayPanel"))->setMinimumHeight(92);
    findChild<QFrame*>(QStringLiteral("sciencePanel"))->setFixedWidth(200);
    findChild<QFrame*>(QStringLiteral("historyPanel"))->setFixedWidth(210);
    if (auto* logo = findChild<QLabel*>(QStringLiteral("logoImage"))) {
        logo->setFixedSize(36, 36);
        if (const QPixmap drawn = logo->pixmap(); !drawn.isNull()) {
            const qreal ratio = drawn.devicePixelRatio();
            QPixmap smaller =
                drawn.scaled(QSize(32, 32) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            smaller.setDevicePixelRatio(ratio);
            logo->setPixmap(smaller);
        }
    }
    tighten_layouts(centralWidget());
    // The designed minimum cannot hold on this screen: what the tightened layout needs can.
    ensurePolished();
    setMinimumSize(layout()->totalMinimumSize());
    resize(size().boundedTo(room).expandedTo(minimumSize()));
}

} // namespace velkor
