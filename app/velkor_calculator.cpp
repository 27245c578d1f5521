/*
 * Builds the calculator's main window and runs its calculations. The constructor lays out the
 * parts, then installs shortcuts and key filters on what was built. Each change of the field's
 * text reaches preview(), which touches only the small line, while calculate() also writes the
 * large line, the history and shown_value_. To evaluate, both give the trimmed text to a new
 * SafeCalculator and pass the outcome to explain_reading() for the tooltip. The large line and
 * shown_value_ must change together, since copying a plain number reads the latter.
 */
#include "velkor_calculator.h"

#include "elided_label.h"
#include "evaluation_error.h"
#include "expression_field.h"
#include "fmt_num.h"
#include "main.h"
#include "neon_button.h"
#include "safe_calculator.h"
#include "widget_helpers.h"

#include <QAction>
#include <QBoxLayout>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

namespace velkor {
namespace {

// The limit goes through fmt_num so that it is written like the numbers in the display.
QString field_too_long() {
    return QStringLiteral("İşlem çok uzun: alan en fazla %1 karakter alır.")
        .arg(fmt_num(Value(ExpressionField::MAX_TEXT_LENGTH)));
}

} // namespace

VelkorCalculator::VelkorCalculator() {
    setWindowTitle(APP_NAME + u' ' + APP_VERSION);
    const QString icon = resource_path(QStringLiteral("assets/velkor_calculator.ico"));
    if (QFile::exists(icon)) setWindowIcon(QIcon(icon));
    resize(1040, 660);
    setMinimumSize(920, 600);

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
    // Tooltips are windows of their own, outside the sheet: give them the same dark colours.
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0x0a, 0x18, 0x30));
    tips.setColor(QPalette::ToolTipText, QColor(0xf3, 0xf7, 0xff));
    QToolTip::setPalette(tips);
    setup_shortcuts();
    // Only buttons that exist by now are found, so this must stay after the build calls; a
    // NeonButton made later would need the filter installed separately.
    for (auto* key : findChildren<NeonButton*>())
        key->installEventFilter(this);
}

// A clicked key keeps the focus (Copy then copies the result), but typing goes on in the field.
bool VelkorCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Space is left to the button, which it presses, and Ctrl or Alt combinations are left to
    // shortcuts. Backspace is let through below by its key code, as its text is not printable.
    const bool typing = !key->text().isEmpty() && key->text().front().isPrint() &&
                        key->key() != Qt::Key_Space &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typing && key->key() != Qt::Key_Backspace) return QMainWindow::eventFilter(watched, event);
    expression->setFocus();
    QCoreApplication::sendEvent(expression, event);
    // Marks the key as handled, so the button does not see it as well.
    return true;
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
    // The stretch gives spare height to the row of keys rather than to the display.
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

    auto* field = new ExpressionField;
    expression = field;
    expression->setObjectName(QStringLiteral("expression"));
    expression->setAlignment(Qt::AlignRight);
    expression->setPlaceholderText(QStringLiteral("İşlem girin..."));
    // preview() writes to sub_result, which is created further down, so the field's text must not
    // change before then.
    connect(expression, &QLineEdit::textChanged, this, &VelkorCalculator::preview);
    connect(field, &ExpressionField::edit_refused, this,
            [this] { sub_result->setText(field_too_long()); });
    box->addWidget(expression);

    // A result of thousands of digits is cut on the left, where the "…" shows it goes on.
    result_label = named_label(new ElidedLabel(QStringLiteral("0"), Qt::ElideLeft),
                               QStringLiteral("bigResult"), Qt::AlignRight | Qt::AlignVCenter);
    sub_result = named_label(new ElidedLabel(QStringLiteral("= 0"), Qt::ElideLeft),
                             QStringLiteral("subResult"), Qt::AlignRight | Qt::AlignVCenter);
    result_label->setAccessibleDescription(QStringLiteral("Sonuç"));
    sub_result->setAccessibleDescription(QStringLiteral("Ön izleme"));
    expression->setAccessibleName(QStringLiteral("İşlem"));
    result_label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(result_label, &QWidget::customContextMenuRequested, this,
            &VelkorCalculator::show_result_menu);
    box->addWidget(result_label);
    box->addWidget(sub_result);
    parent->addWidget(panel);
}

void VelkorCalculator::preview() {
    const QString text = expression->text().trimmed();
    if (text.isEmpty()) {
        // The old tooltip explained text that is gone; the small line itself stays as it is.
        sub_result->setToolTip(QString());
        return;
    }
    try {
        const Value value = SafeCalculator(angle_mode).evaluate(text);
        sub_result->setText(QStringLiteral("= ") + fmt_num(value));
        explain_reading(text, QString());
    } catch (const EvaluationError& error) {
        // A half-typed expression keeps the last preview; the tooltip says why.
        explain_reading(text, error.message());
    }
}

std::optional<Value> VelkorCalculator::calculate() {
    const QString text = expression->text().trimmed();
    try {
        // Evaluating and formatting come before any change, so if either throws EvaluationError,
        // no history entry is added and the catch block starts from the old state.
        Value value = SafeCalculator(angle_mode).evaluate(text);
        const QString shown = fmt_num(value);
        result_label->setText(shown);
        sub_result->setText(QStringLiteral("= ") + shown);
        const QString stamp =
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        // The entry keeps the formatted text, not the value, so it stays as it was shown.
        history.insert(history.begin(), HistoryEntry{text, stamp, shown});
        refresh_history();
        shown_value_ = value;
        explain_reading(text, QString());
        // Announces the text of the large line, so it must follow setText().
        announce_result();
        return value;
    } catch (const EvaluationError& error) {
        result_label->setText(QStringLiteral("Hata"));
        sub_result->setText(error.message());
        // With no value, plain_result() returns an empty string and the result menu does not open.
        shown_value_.reset();
        explain_reading(text, error.message());
        announce_result();
        return std::nullopt;
    }
}

void VelkorCalculator::clear_all() {
    // Clearing a non-empty field runs preview() at once; for empty text that only drops the
    // tooltip, so both lines are reset here.
    expression->clear();
    result_label->setText(QStringLiteral("0"));
    sub_result->setText(QStringLiteral("= 0"));
    // Zero rather than none: the large line shows a number again, so the result menu can open.
    shown_value_ = Value(0);
}

void VelkorCalculator::copy_result() {
    QGuiApplication::clipboard()->setText(result_label->text());
}

void VelkorCalculator::setup_shortcuts() {
    // Each action is also added to the window, because a shortcut works only through a widget that
    // holds its action; as parent, the window owns it too.
    const auto bind = [this](const QKeySequence& keys, auto handler) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    // Only the main Return key: the keypad's Enter stays unbound.
    bind(QKeySequence(Qt::Key_Return), [this] { calculate(); });
    bind(QKeySequence(Qt::Key_Escape), [this] { clear_all(); });
    // Takes the platform's first copy shortcut; value(0) gives an empty sequence where there is
    // none.
    bind(QKeySequence::keyBindings(QKeySequence::Copy).value(0), [this] { copy_result(); });
    bind(QKeySequence(Qt::Key_F9), [this] { toggle_sign(); });
}

} // namespace velkor
