#include "velkor_calculator.h"

#include "accessible_details.h"
#include "announcer.h"
#include "display_result.h"
#include "elided_label.h"
#include "expression_field.h"
#include "fmt_num.h"
#include "history_recall.h"
#include "identity.h"
#include "messages.h"
#include "neon_button.h"
#include "reading_notice.h"
#include "resource_path.h"
#include "typing_forwarder.h"
#include "widget_helpers.h"

#include <QAbstractSlider>
#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace velkor {
namespace {

constexpr int WINDOW_ICON_LARGEST = 128;

const QString RESULT_DESCRIPTION =
    QStringLiteral("Sonuç. Menü tuşu ya da Shift+F10 kopyalama seçeneklerini açar");

// The icon's sizes up to 128 px: decoding its 256 px picture took a thirtieth of the start-up,
// and a desktop draws that size from the installed theme icons. A missing file gives no icon.
QIcon window_icon(const QString& path) {
    QIcon icon;
    QImageReader reader(path);
    for (int i = 0; i < reader.imageCount() && reader.jumpToImage(i); ++i)
        if (reader.size().width() <= WINDOW_ICON_LARGEST)
            icon.addPixmap(QPixmap::fromImage(reader.read()));
    return icon;
}

QString field_too_long() {
    return window_messages::FIELD_TOO_LONG.arg(fmt_num(Value(ExpressionField::MAX_TEXT_LENGTH)));
}

} // namespace

VelkorCalculator::VelkorCalculator() {
    setWindowTitle(APP_NAME + u' ' + APP_VERSION);
    setWindowIcon(window_icon(resource_path(QStringLiteral("assets/velkor_calculator.ico"))));
    resize(1040, 660);

    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("root"));
    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(3);
    setCentralWidget(root);

    build_header(layout);
    build_tabs(layout);
    build_body(layout);
    build_footer(layout);

    apply_styles();
    setup_shortcuts();
    for (auto* control : findChildren<QWidget*>())
        if (qobject_cast<FocusButton*>(control) || qobject_cast<QComboBox*>(control) ||
            qobject_cast<QAbstractSlider*>(control))
            typing_->watch(control);
    typing_->watch(result_label);
    order_history_tabs();
    fit_minimum_size();
    fit_screen();
    // Typing starts in the field, before any click.
    expression->setFocus(Qt::OtherFocusReason);
}

// The larger of the designed minimum and what the styled layout needs, so no region is pressed
// under another at the smallest size.
void VelkorCalculator::fit_minimum_size() {
    ensurePolished(); // the children too: the sheet's sizes count
    setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(920, 600)));
}

void VelkorCalculator::build_body(QBoxLayout* parent) {
    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    build_display(left);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    build_keypad(middle);
    build_scientific_panel(middle);
    left->addLayout(middle, 1);
    body->addLayout(left, 3);
    build_history_panel(body);
    parent->addLayout(body, 1);
}

void VelkorCalculator::build_display(QBoxLayout* parent) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("displayPanel"));
    panel->setMinimumHeight(132);
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(14, 8, 14, 8);
    box->setSpacing(3);

    auto* status = new QHBoxLayout;
    status->addWidget(named_label(new QLabel(QStringLiteral("DEG")), QStringLiteral("degLabel")));
    status->addWidget(named_label(new QLabel(QStringLiteral("NORM")), QStringLiteral("normLabel")));
    status->addStretch(1);
    status->addWidget(named_label(new QLabel(QStringLiteral("M")), QStringLiteral("memBadge")));
    box->addLayout(status);

    expression = new ExpressionField;
    typing_ = new TypingForwarder(expression, this);
    recall_ = new HistoryRecall(expression, &history, this);
    expression->setObjectName(QStringLiteral("expression"));
    expression->setAlignment(Qt::AlignRight);
    expression->setPlaceholderText(QStringLiteral("İşlem girin..."));
    connect(expression, &QLineEdit::textChanged, this, &VelkorCalculator::preview);
    connect(expression, &ExpressionField::edit_refused, this,
            [this] { show_message(field_too_long()); });
    box->addWidget(expression);

    // A long result first shrinks to half its size; past that it is cut in the middle, so its
    // magnitude and its last digits both show.
    result_label = new ElidedLabel(QStringLiteral("0"), Qt::ElideMiddle);
    result_label->set_smallest_scale(0.5);
    named_label(result_label, QStringLiteral("bigResult"), Qt::AlignRight | Qt::AlignVCenter);
    sub_result = new ElidedLabel(QStringLiteral("= 0"), Qt::ElideMiddle);
    named_label(sub_result, QStringLiteral("subResult"), Qt::AlignRight | Qt::AlignVCenter);
    sub_result->installEventFilter(this); // builds the tooltip when it is about to show
    result_label->setAccessibleDescription(RESULT_DESCRIPTION);
    // A focus stop, so that the keyboard reaches the result's copies too.
    result_label->setFocusPolicy(Qt::TabFocus);
    result_label->installEventFilter(this);
    // The notes cost an evaluation: built when a screen reader asks for them.
    set_accessible_details(sub_result, QAccessible::StaticText, [this] {
        return (QStringList(QStringLiteral("Ön izleme")) + reading_notes()).join(u'\n');
    });
    expression->setAccessibleName(QStringLiteral("İşlem"));
    result_label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(result_label, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { show_result_menu(position, false); });
    // The reading notice, when open, takes a column of its own left of the two result lines:
    // they narrow (the large one shrinks or is cut) and are never covered, and a new result
    // does not draw the notice again.
    auto* results = new QHBoxLayout;
    results->setSpacing(ReadingNotice::GAP);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(box->spacing());
    lines->addWidget(result_label);
    lines->addWidget(sub_result);
    notice_ = new ReadingNotice(sub_result, result_label, results);
    results->addWidget(notice_, 0, Qt::AlignBottom);
    results->addLayout(lines, 1);
    box->addLayout(results);
    announcer_ = new Announcer(panel);
    parent->addWidget(panel);
}

void VelkorCalculator::preview() {
    // The last answer read out belongs to the text that was there.
    if (!expression->accessibleDescription().isEmpty()) expression->setAccessibleDescription({});
    // The engine trims the text itself, so places count the leading spaces as typed.
    const QString text = expression->text();
    if (text.trimmed().isEmpty()) return explain({text});
    auto shown = display_result(text, angle_mode);
    if (!shown) {
        // A half-typed expression keeps the last preview; the tooltip says why and where, and
        // the cursor stays where the person is typing.
        return explain({text, shown.failure().message, shown.failure().place});
    }
    show_number(QStringLiteral("= ") + shown->text);
    explain({text, {}, {}, *std::move(shown)});
}

std::optional<Value> VelkorCalculator::calculate() {
    const QString text = expression->text();
    auto shown = display_result(text, angle_mode);
    if (!shown) {
        show_result(QStringLiteral("Hata"), shown.failure().message, true);
        shown_value_.reset();
        shown_typed_.clear();
        expression->clear_calculated(); // a text to mend, not to replace
        explain({text, shown.failure().message, shown.failure().place});
        if (shown.failure().place) show_place(*shown.failure().place);
        announce_result();
        return std::nullopt;
    }
    show_result(shown->text, QStringLiteral("= ") + shown->text, false);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    history.push_front(
        HistoryEntry{text.trimmed(), stamp, shown->text, plain_number(shown->value)});
    refresh_history();
    recall_->calculated(text);
    expression->set_calculated();
    shown_value_ = shown->value;
    shown_typed_ = text;
    const Value value = shown->value;
    explain({text, {}, {}, *std::move(shown)});
    announce_result();
    return value;
}

void VelkorCalculator::clear_all() {
    expression->clear();
    show_result(QStringLiteral("0"), QStringLiteral("= 0"), false);
    shown_value_ = Value(0);
    shown_typed_.clear();
    announcer_->announce(QStringLiteral("Temizlendi")); // else only the key is heard
}

void VelkorCalculator::show_result(const QString& big, const QString& small,
                                   bool small_is_message) {
    result_label->setText(big);
    if (small_is_message)
        show_message(small);
    else
        show_number(small);
}

void VelkorCalculator::show_number(const QString& text) {
    sub_result->setText(text);
    sub_result->set_elide_mode(Qt::ElideMiddle);
}

void VelkorCalculator::show_message(const QString& message) {
    sub_result->setText(message);
    sub_result->set_elide_mode(Qt::ElideRight);
}

void VelkorCalculator::copy_result() {
    QGuiApplication::clipboard()->setText(result_label->text());
}

// Return, Escape and F9 act when their key reaches the window, after the keys typed before
// them: with a screen reader on, Qt holds each key until the reader has seen it but fires a
// shortcut at once, so a quick "12+3" Return calculated "1". The window gets them from any
// control that leaves them (the field, the keys, the rows, the closed theme list, the slider).
void VelkorCalculator::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter calculates as Return does (the help promises "Enter: Hesapla").
    const bool keypad_enter =
        event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier;
    if (event->modifiers() != Qt::NoModifier && !keypad_enter)
        return QMainWindow::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        calculate();
        break;
    case Qt::Key_Escape: // closes an open notice first, as it closes a popup; then clears
        if (!notice_text().isEmpty())
            close_notice();
        else
            clear_all();
        break;
    case Qt::Key_F9:
        toggle_sign();
        break;
    default:
        return QMainWindow::keyPressEvent(event);
    }
}

void VelkorCalculator::setup_shortcuts() {
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::keyBindings(QKeySequence::Copy).value(0));
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, &VelkorCalculator::copy_result);
    addAction(copy);
}

} // namespace velkor
