// Thousands of seeded random user actions on the window, with what must always hold checked
// after each. MONKEY_SEED and MONKEY_ACTIONS override the defaults for longer runs.
#include "display_result.h"
#include "expression_field.h"
#include "history_row.h"
#include "neon_button.h"
#include "velkor_calculator.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <memory>

using velkor::VelkorCalculator;

namespace {

// Pieces that random text is made of: the language's tokens, Turkish numbers, mistakes.
const QStringList PIECES = {
    "0",      "1",     "7",     "9",         "12",    "1.234,5", "1.500",  "0,001",
    "2,5e-3", "1e308", "e",     "pi",        "π",     "tau",     "+",      "-",
    "−",      "*",     "×",     "/",         "÷",     "//",      "^",      "**",
    "%",      "(",     ")",     ",",         ", ",    ".",       "√",      "²",
    "°",      "#",     " ",     "\n",        "sqrt(", "sin(",    "cos(",   "tan(",
    "asin(",  "acos(", "atan(", "log(",      "ln(",   "abs(",    "round(", "floor(",
    "ceil(",  "fact(", "pow(",  "fact(170)", "^15",   "x",       "None",   "'a'",
    "1 < 2",  "[1]",   "a.b",   "lambda",    "<b>",   "\u00a0",  "\u200b", "ﬁ",
};

const QRegularExpression SHOWN_NUMBER(R"(^(-?\d{1,3}(\.\d{3})*(,\d+)?|-?\d+|inf|-inf|nan)$)");

bool is_number_text(const QString& text) {
    return SHOWN_NUMBER.match(text).hasMatch();
}

std::optional<QString> expected_result(const QString& text) {
    const auto shown = velkor::display_result(text);
    return shown ? std::optional(shown->text) : std::nullopt;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void random_actions();
    void overlong_edits_are_refused_whole();

private:
    QString random_text(int pieces);
    QString random_expression(int depth);
    QString act();
    void check(const QString& action);
    void type(const QString& text);
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    int pick(int n) { return int(random.bounded(n)); }

    std::unique_ptr<VelkorCalculator> window;
    QList<velkor::NeonButton*> keys;
    QRandomGenerator random;
    // What the last action must have done, for check().
    std::size_t history_before = 0;
    std::optional<std::optional<QString>> calculation; // set when the action calculates
    bool cleared = false;
    bool copied = false;
    bool rebuilt = false; // the sample rows are gone once the list was rebuilt
    int successes = 0;
    int failures = 0;
};

void TestMonkey::initTestCase() {
    window = std::make_unique<VelkorCalculator>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    keys = window->findChildren<velkor::NeonButton*>();
    QVERIFY(keys.size() > 50);
    quint32 seed = 20261221u;
    if (qEnvironmentVariableIsSet("MONKEY_SEED")) {
        // A seed that does not read as a number in range would silently run another one.
        bool ok = false;
        seed = qEnvironmentVariable("MONKEY_SEED").toUInt(&ok);
        QVERIFY2(ok, "MONKEY_SEED must be a whole number from 0 to 4294967295");
    }
    random.seed(seed);
    qInfo("seed %u", seed);
}

QString TestMonkey::random_text(int pieces) {
    QString text;
    for (int i = 0; i < pieces; ++i) {
        switch (pick(20)) {
        case 0: // lone surrogates: invalid UTF-16
            text += QChar(char16_t(pick(2) ? 0xD800 + pick(0x400) : 0xDC00 + pick(0x400)));
            break;
        case 1: // any BMP character
            text += QChar(char16_t(1 + pick(0xFFFE)));
            break;
        default:
            text += PIECES[pick(int(PIECES.size()))];
        }
    }
    return text;
}

// Key events carrying any text (QTest's own typing knows only ASCII), one UTF-16 unit or one
// surrogate pair each, as an input method would send them.
void TestMonkey::type(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString unit = text.mid(i, pair ? 2 : 1);
        i += pair;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, unit);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, unit);
        QApplication::sendEvent(window->expression, &press);
        QApplication::sendEvent(window->expression, &release);
    }
}

// Mostly well-formed input, so that many actions calculate something.
QString TestMonkey::random_expression(int depth) {
    static const QStringList numbers = {"0",     "2",   "7",        "12",       "1.234,5",
                                        "1.500", "0,5", "2,5e-3",   "1e308",    "pi",
                                        "e",     "tau", "fact(25)", "fact(170)"};
    static const QStringList operators = {"+", "-", "−", "×", "*", "÷", "/", "//", "^", "%+"};
    static const QStringList functions = {"sqrt", "sin",   "cos",   "tan",  "log",  "ln",
                                          "abs",  "round", "floor", "ceil", "fact", "√"};
    QString text = numbers[pick(int(numbers.size()))];
    if (depth <= 0) return text;
    if (pick(3) == 0)
        text = functions[pick(int(functions.size()))] + "(" + random_expression(depth - 1) + ")";
    for (int i = pick(3); i > 0; --i)
        text += operators[pick(int(operators.size()))] + random_expression(depth - 1);
    return text;
}

QString TestMonkey::act() {
    history_before = window->history.size();
    calculation.reset();
    cleared = copied = false;
    const QString typed = window->expression->text().trimmed();
    const auto calculates = [&](const QString& text) {
        calculation = expected_result(text);
        rebuilt = rebuilt || calculation->has_value();
        ++(calculation->has_value() ? successes : failures);
    };
    // An open popup takes the key presses, as it does for a user.
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* focus = popup                         ? popup
                     : QApplication::focusWidget() ? QApplication::focusWidget()
                                                   : window.get();

    const int kind = pick(100);
    QString done = QString::number(kind) + " on " + focus->metaObject()->className() + " \"" +
                   typed.left(40) + "\"";
    if (kind < 45) { // an on-screen key
        velkor::NeonButton* key = keys[pick(int(keys.size()))];
        const QString caption = key->text();
        done += " key " + caption;
        if (caption == "=" || caption == "M+" || caption == "M\u2212" || caption == "MS")
            calculates(typed);
        click(key);
    } else if (kind < 55) { // typing, over a selection of all of it at times
        const bool fresh = pick(2);
        if (fresh && pick(3) != 0) window->expression->selectAll();
        const QString text = fresh ? random_expression(2) : random_text(1 + pick(3));
        done += " typing " + text;
        type(text);
        if (fresh && !popup && pick(2)) {
            calculates(window->expression->text().trimmed());
            QTest::keyClick(window->expression, Qt::Key_Return);
        }
    } else if (kind < 62) { // pasting, sometimes far more than a line holds
        const QString text =
            pick(20) == 0 ? random_text(40).repeated(1 + pick(1000)) : random_text(1 + pick(30));
        QGuiApplication::clipboard()->setText(text);
        window->expression->setFocus();
        QTest::keyClick(window->expression, Qt::Key_V, Qt::ControlModifier);
    } else if (kind < 72) {
        if (!popup) calculates(typed);
        QTest::keyClick(focus, Qt::Key_Return);
    } else if (kind < 76) {
        QTest::keyClick(focus, Qt::Key_Escape);
    } else if (kind < 77) {
        QTest::keyClick(focus, Qt::Key_F9);
    } else if (kind < 78) { // through the history, wherever the focus is
        QTest::keyClick(focus, pick(3) == 0 ? Qt::Key_Down : Qt::Key_Up);
    } else if (kind < 82) {
        copied = !popup && focus != window->expression;
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    } else if (kind < 86) { // move the cursor or select, so keys replace a selection
        window->expression->setSelection(pick(window->expression->text().size() + 1), pick(5) - 2);
    } else if (kind < 89) {
        cleared = true;
        rebuilt = true;
        click(window->findChild<QPushButton*>(pick(2) ? "trashBtn" : "clearHistory"));
    } else if (kind < 91) { // a dialog, closed as soon as it is up
        QPushButton* opener = pick(3) == 0   ? window->pro_button
                              : pick(2) == 0 ? window->settings_button
                                             : window->help_button;
        QTimer::singleShot(0, this, [] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                box->accept();
        });
        click(opener);
    } else if (kind < 95) { // a function from the "…" menu, when it is open
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const auto actions = menu->actions();
            actions[pick(int(actions.size()))]->trigger();
        }
    } else { // the bands that do nothing
        const auto tabs = window->findChildren<QPushButton*>("tabBtn");
        click(tabs[pick(int(tabs.size()))]);
        window->theme_combo->setCurrentIndex(pick(3));
        window->findChild<QSlider*>("brightnessSlider")->setValue(pick(101));
    }
    return done;
}

void TestMonkey::check(const QString& action) {
    const QString big = window->result_label->text();
    const QString small = window->sub_result->text();
    const QString where = action + " | big: " + big.left(60) + " | small: " + small.left(60);
    QVERIFY2(big == "0" || big == "Hata" || is_number_text(big), qPrintable(where));
    const bool small_is_value = small.startsWith("= ") && is_number_text(small.mid(2));
    const bool small_is_message =
        !small.isEmpty() && !small.startsWith("= ") && !small.contains('\n');
    QVERIFY2(small_is_value || small_is_message, qPrintable(where));
    QVERIFY2(std::isfinite(window->memory), qPrintable(where));

    if (cleared) {
        QVERIFY2(window->history.empty(), qPrintable(where));
    } else if (calculation && calculation->has_value()) {
        QCOMPARE(window->history.size(), history_before + 1);
        QCOMPARE(window->history.front().result, **calculation);
        QCOMPARE(big, **calculation);
    } else {
        QCOMPARE(window->history.size(), history_before);
        if (calculation) QVERIFY2(big == "Hata", qPrintable(where));
    }
    const int rows = int(window->history_rows().size());
    QVERIFY2(rows <= 12, qPrintable(where));
    QCOMPARE(rows, rebuilt ? int(std::min<std::size_t>(window->history.size(), 12)) : 5);
    if (copied) QCOMPARE(QGuiApplication::clipboard()->text(), big);
}

void TestMonkey::random_actions() {
    int actions = 12000;
    if (qEnvironmentVariableIsSet("MONKEY_ACTIONS")) {
        bool ok = false;
        actions = qEnvironmentVariableIntValue("MONKEY_ACTIONS", &ok);
        QVERIFY2(ok && actions >= 0, "MONKEY_ACTIONS must be a whole number from 0 to 2147483647");
    }
    for (int i = 0; i < actions; ++i) {
        // A popup left open (the memory view) would take the next key presses.
        if (auto* popup = QApplication::activePopupWidget(); popup && pick(2)) popup->close();
        // A closed dialog gives the activation back to the window on a desktop; offscreen
        // it has to be asked for.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
        }
        const QString done = act();
        check(QString("action %1: %2").arg(i).arg(done));
        if (QTest::currentTestFailed()) return;
        if (i % 64 == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    qInfo("%d actions: %d calculations, %d failed ones", actions, successes, failures);
    // A short run may by chance calculate nothing; a long one must have tried both paths.
    if (actions >= 1000) QVERIFY(successes > actions / 50 && failures > actions / 50);
}

// Found by the monkey: a 32 767-character paste made every later keystroke take 0.1-0.3 s.
void TestMonkey::overlong_edits_are_refused_whole() {
    window->clear_all();
    window->expression->setFocus();
    QTest::keyClicks(window->expression, "1+1");
    // Cutting this short would leave 0, a different value: it must not go in at all.
    QGuiApplication::clipboard()->setText(QString(5000, '0') + "1");
    QTest::keyClick(window->expression, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), "1+1");
    QCOMPARE(window->sub_result->text(), "İşlem çok uzun: alan en fazla 1.024 karakter alır.");

    const QString full = QString(1021, ' ') + "1+2";
    window->expression->setText(full);
    QTest::keyClick(window->expression, Qt::Key_5);
    QCOMPARE(window->expression->text(), full);
    QTest::keyClick(window->expression, Qt::Key_Backspace);
    QTest::keyClicks(window->expression, "5");
    QCOMPARE(window->expression->text(), full.chopped(1) + "5");
    QCOMPARE(window->expression->text().size(), velkor::ExpressionField::MAX_TEXT_LENGTH);
    QCOMPARE(window->sub_result->text(), "= 6");
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
