// The bands around the body: header, tab strip and footer. Only the header buttons act.
#include "velkor_calculator.h"

#include "accessible_details.h"
#include "identity.h"
#include "logo_label.h"
#include "look.h"
#include "resource_path.h"
#include "widget_helpers.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>

#include <array>

namespace velkor {
namespace {

constexpr std::array<QStringView, 7> TABS = {
    u"Standart", u"Bilimsel", u"Finans", u"Programcı", u"Tarih/Saat", u"Formüller", u"Notlar",
};

// Controls of modes and looks still to come: they take clicks and change nothing, so they say
// why, to the eye and to a screen reader.
const QString ONLY_STANDARD_MODE =
    QStringLiteral("Bu sürümde yalnızca Standart kip var; bu kip gelecek sürümde eklenebilir.");
const QString ONE_LOOK =
    QStringLiteral("Bu sürümde tek görünüm var; tema seçimi gelecek sürümde eklenebilir.");
const QString BRIGHTNESS_LATER = QStringLiteral(
    "Bu sürümde parlaklık görünümü değiştirmez; bu ayar gelecek sürümde eklenebilir.");

void explain_inactive(QWidget* control, const QString& why) {
    control->setToolTip(why);
    control->setAccessibleDescription(why);
}

// A coloured mark, then the title above the sub-text.
QHBoxLayout* status_block(const QString& title, const QString& text, const QString& object_name) {
    auto* block = new QHBoxLayout;
    block->addWidget(named_label(QString(), object_name));
    auto* lines = new QVBoxLayout;
    lines->addWidget(named_label(title, QStringLiteral("footerText")));
    lines->addWidget(named_label(text, object_name));
    block->addLayout(lines);
    return block;
}

// Escape, Return and Enter on the open theme list act on the list only. Qt 6.4's list chooses
// on Return while the shortcuts are looked up and closes, without claiming the key; the key
// press that follows then reaches the window (on Wayland through the combo), where Return
// would calculate and Escape empty the field. The list's keys are claimed as they come, and a
// press of one that arrives once the list has closed is dropped.
class ListKeepsKeys : public QObject {
public:
    explicit ListKeepsKeys(QComboBox* combo) : QObject(combo), combo_(combo) {
        combo->view()->installEventFilter(this);
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool list_key = key->matches(QKeySequence::Cancel) || key->key() == Qt::Key_Return ||
                              key->key() == Qt::Key_Enter;
        if (event->type() == QEvent::ShortcutOverride) {
            claimed_ = list_key && watched == combo_->view();
            if (claimed_) event->accept();
            return false;
        }
        const bool handled = claimed_ && list_key && !combo_->view()->isVisible();
        claimed_ = false;
        return handled;
    }

private:
    QComboBox* combo_;
    bool claimed_ = false;
};

// The strip is one Tab stop, at the active mode; Left and Right (Home and End) move along it,
// round from end to end, as in a tab list. Seven stops in the Tab walk for modes that do nothing
// yet would be six too many.
class TabStrip : public QObject {
public:
    TabStrip(QWidget* bar, QList<QPushButton*> tabs) : QObject(bar), tabs_(std::move(tabs)) {
        for (QPushButton* tab : tabs_) {
            tab->setFocusPolicy(tab == tabs_.front() ? Qt::StrongFocus : Qt::ClickFocus);
            tab->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        const auto at = tabs_.indexOf(static_cast<QPushButton*>(watched));
        const auto count = tabs_.size();
        qsizetype next = -1;
        switch (key->key()) {
        case Qt::Key_Left:
            next = (at + count - 1) % count;
            break;
        case Qt::Key_Right:
            next = (at + 1) % count;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = count - 1;
            break;
        default:
            return false;
        }
        tabs_[next]->setFocus(Qt::TabFocusReason); // marked as the keyboard's focus
        return true;
    }

private:
    QList<QPushButton*> tabs_;
};

} // namespace

void VelkorCalculator::build_header(QBoxLayout* parent) {
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("header"));
    auto* box = new QHBoxLayout(header);
    box->setContentsMargins(4, 0, 4, 0);
    box->setSpacing(8);
    box->addWidget(make_logo_label(
        resource_path(QStringLiteral("assets/velkor_calculator_logo.png")), devicePixelRatioF()));

    auto* titles = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    first->addWidget(named_label(APP_NAME, QStringLiteral("appTitle")));
    first->addWidget(named_label(APP_VERSION, QStringLiteral("appVersion")));
    first->addStretch(1);
    titles->addLayout(first);
    titles->addWidget(named_label(APP_SITE, QStringLiteral("siteText")));
    box->addLayout(titles, 1);

    pro_button = pointing_button(QStringLiteral("Pro"), QStringLiteral("topPro"), 42);
    settings_button = pointing_button(QStringLiteral("Ayarlar"), QStringLiteral("topBtn"), 42);
    help_button = pointing_button(QStringLiteral("Yardım"), QStringLiteral("topBtn"), 42);
    connect(pro_button, &QPushButton::clicked, this, &VelkorCalculator::show_about);
    connect(settings_button, &QPushButton::clicked, this, &VelkorCalculator::show_settings);
    connect(help_button, &QPushButton::clicked, this, &VelkorCalculator::show_help);
    for (auto* button : {pro_button, settings_button, help_button})
        box->addWidget(button);
    parent->addWidget(header);
}

void VelkorCalculator::build_tabs(QBoxLayout* parent) {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("tabBar"));
    set_accessible_details(bar, QAccessible::PageTabList);
    bar->setAccessibleName(QStringLiteral("Kipler"));
    auto* box = new QHBoxLayout(bar);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    const QFont font(FONT_FAMILY, 10, QFont::Bold);
    QList<QPushButton*> tabs;
    for (const QStringView caption : TABS) {
        // "Standart" stays the active mode: the tabs have no handlers.
        auto* tab = pointing_button(
            caption.toString(),
            caption == TABS.front() ? QStringLiteral("tabActive") : QStringLiteral("tabBtn"), 50);
        tab->setFont(font);
        set_accessible_tab(tab, caption == TABS.front());
        if (caption != TABS.front()) explain_inactive(tab, ONLY_STANDARD_MODE);
        box->addWidget(tab, 1);
        tabs.append(tab);
    }
    new TabStrip(bar, std::move(tabs));
    parent->addWidget(bar);
}

void VelkorCalculator::build_footer(QBoxLayout* parent) {
    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("footer"));
    auto* box = new QHBoxLayout(footer);
    box->setContentsMargins(10, 8, 10, 8);
    box->setSpacing(12);

    QLabel* theme_label = named_label(QStringLiteral("Tema"), QStringLiteral("footerText"));
    box->addWidget(theme_label);
    theme_combo = new QComboBox;
    theme_combo->setObjectName(QStringLiteral("themeCombo"));
    // On Linux a combo's name is its current text; screen readers name it by its label.
    theme_combo->setAccessibleName(QStringLiteral("Tema"));
    theme_label->setBuddy(theme_combo);
    theme_combo->addItems(
        {QStringLiteral("Neon Mavi"), QStringLiteral("Mor Studio"), QStringLiteral("Siyah Neon")});
    // Orca says the closed list's label and role but not its text; it reads the description.
    theme_combo->setToolTip(ONE_LOOK);
    const auto describe_theme = [this](const QString& theme) {
        theme_combo->setAccessibleDescription(theme + QStringLiteral(". ") + ONE_LOOK);
    };
    describe_theme(theme_combo->currentText());
    connect(theme_combo, &QComboBox::currentTextChanged, theme_combo, describe_theme);
    // The list is a window of its own: its frame and its view get the dark popup look. Its rows
    // are drawn as list rows, which the sheet can mark (Fusion's menu-like rows ignore it).
    theme_combo->setItemDelegate(new QStyledItemDelegate(theme_combo));
    theme_combo->view()->window()->setStyleSheet(combo_list_style());
    new ListKeepsKeys(theme_combo);
    box->addWidget(theme_combo);
    box->addWidget(separator());

    QLabel* brightness_label =
        named_label(QStringLiteral("Parlaklık"), QStringLiteral("footerText"));
    box->addWidget(brightness_label);
    auto* brightness = new QSlider(Qt::Horizontal);
    brightness->setObjectName(QStringLiteral("brightnessSlider"));
    brightness->setAccessibleName(QStringLiteral("Parlaklık"));
    brightness_label->setBuddy(brightness);
    brightness->setRange(0, 100);
    brightness->setValue(82);
    brightness->setFixedWidth(125);
    explain_inactive(brightness, BRIGHTNESS_LATER);
    box->addWidget(brightness);
    box->addWidget(separator());
    box->addStretch(1);

    box->addLayout(status_block(QStringLiteral("Klavye"), QStringLiteral("Açık"),
                                QStringLiteral("blueStatus")));
    box->addLayout(status_block(QStringLiteral("Durum"), QStringLiteral("Hazır"),
                                QStringLiteral("greenStatus")));
    parent->addWidget(footer);
}

QFrame* VelkorCalculator::separator() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("separator"));
    line->setFrameShape(QFrame::VLine);
    line->setFixedWidth(1);
    return line;
}

} // namespace velkor
