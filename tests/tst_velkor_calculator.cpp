/*
 * Drives the calculator window with simulated clicks and key presses and compares what it shows
 * and keeps: the large result, the small line with preview or error text, the expression field,
 * the memory and the history. init opens the window and cleanup closes it around each test and
 * data row. click goes to a key by its caption, type straight to the field, and press to whatever
 * has the focus, so the tests that copy or type after a click depend on where the focus was left.
 */
#include "neon_button.h"
#include "resource_path.h"
#include "velkor_calculator.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using velkor::NeonButton;
using velkor::VelkorCalculator;

// Qt Test finds the tests through the private slots. One ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestVelkorCalculator : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Runs after a failed test as well. A failing QCOMPARE or QVERIFY returns at once, so a close
    // at the end of the test itself would be missed.
    void cleanup() { window.close(); }

    void start_state();
    void resource_path_finds_assets();
    void empty_return_fails();
    void failed_preview_keeps_last_preview();
    void return_calculates_and_records();
    void escape_and_clear_keys();
    void copy_after_failed_calculation();
    void copy_inside_field_copies_selection();
    void typing_after_a_click_goes_to_the_field();
    void keypad_edits_the_field();
    void parentheses_key_places_cursor();
    void sign_toggle_data();
    void sign_toggle();
    void f9_toggles_sign();
    void memory_keys();
    void memory_refuses_values_it_cannot_hold_data();
    void memory_refuses_values_it_cannot_hold();
    void memory_view_and_more_functions();
    void memory_says_when_it_is_not_exact_data();
    void memory_says_when_it_is_not_exact();
    void style_colours();

private:
    void click(const QString& caption) { QTest::mouseClick(window.key(caption), Qt::LeftButton); }
    void type(const QString& text) { QTest::keyClicks(window->expression, text); }
    // Goes through the focused widget as a real key press would, so it also shows whether the
    // window picks up keys its children leave alone.
    void press(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    }
    QString big() const { return window->result_label->text(); }
    QString small() const { return window->sub_result->text(); }

    WindowFixture window;
};

void TestVelkorCalculator::init() {
    QVERIFY(window.open());
}

void TestVelkorCalculator::start_state() {
    QCOMPARE(window->windowTitle(), "Velkor Profesyonel Hesap Makinesi V2.9.1.1");
    // At least the designed minimum, more where the styled layout needs it.
    QVERIFY(window->minimumWidth() >= 920 && window->minimumHeight() >= 600);
    // An exact size also caps the minimum checked above: Qt keeps no window smaller than its
    // minimum, so a layout needing more than 1040×660 fails here.
    QCOMPARE(window->size(), QSize(1040, 660));
    QCOMPARE(big(), "0");
    QCOMPARE(small(), "= 0");
    QCOMPARE(window->expression->text(), "");
    QCOMPARE(window->expression->placeholderText(), "İşlem girin...");
    QCOMPARE(window->memory, 0.0);
    QVERIFY(window->history.empty());
    QCOMPARE(window->findChildren<NeonButton*>().size(), 6 + 21 + 24);
    QCOMPARE(window.key("=")->objectName(), "btn_equal");
    QCOMPARE(window.key("\u2212")->objectName(), "btn_operator");
    QCOMPARE(window.key("sin")->minimumHeight(), 36);
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window.key("\u232b")->accessibleName(), "Geri sil");
    QCOMPARE(window.key("MS")->accessibleName(), "Sonucu belleğe kaydet");
}

void TestVelkorCalculator::resource_path_finds_assets() {
    for (const QString file : {"assets/velkor_calculator.ico", "assets/velkor_calculator_logo.png"})
        QVERIFY2(QFile::exists(velkor::resource_path(file)), qPrintable(file));
    // Without this a resource_path that turned every name into some existing path would pass the
    // loop.
    QVERIFY(!QFile::exists(velkor::resource_path("assets/missing.png")));
}

void TestVelkorCalculator::empty_return_fails() {
    press(Qt::Key_Return);
    QCOMPARE(big(), "Hata");
    QCOMPARE(small(), "Lütfen bir işlem girin.");
    QVERIFY(window->history.empty());
    // The keypad's Enter calculates too.
    type("12+3");
    // Qt gives the keypad's Enter its own key code and sets KeypadModifier on it, so handling
    // Key_Return alone would not cover it.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(big(), "15");
    QCOMPARE(window->history.size(), std::size_t(1));
}

void TestVelkorCalculator::failed_preview_keeps_last_preview() {
    type("2");
    QCOMPARE(small(), "= 2");
    // "2+" cannot be evaluated yet. The preview then keeps the last value that worked and shows no
    // error for the half-typed expression.
    type("+");
    QCOMPARE(small(), "= 2");
    window->expression->selectAll();
    press(Qt::Key_Backspace);
    QCOMPARE(window->expression->text(), "");
    QCOMPARE(small(), "= 2");
    QCOMPARE(big(), "0");
}

void TestVelkorCalculator::return_calculates_and_records() {
    type("1.234,5×2");
    QCOMPARE(small(), "= 2.469");
    press(Qt::Key_Return);
    QCOMPARE(big(), "2.469");
    QCOMPARE(small(), "= 2.469");
    QCOMPARE(window->expression->text(), "1.234,5×2");
    QCOMPARE(window->history.size(), std::size_t{1});
    // A reference to the newest entry, read only until the next calculation puts another one in
    // front.
    const auto& entry = window->history.front();
    QCOMPARE(entry.expression, "1.234,5×2");
    QCOMPARE(entry.result, "2.469");
    QVERIFY(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$")
                .match(entry.timestamp)
                .hasMatch());

    window->expression->setText("  7÷0 ");
    press(Qt::Key_Return);
    QCOMPARE(big(), "Hata");
    QCOMPARE(small(), "Sıfıra bölme hatası.");
    QCOMPARE(window->history.size(), std::size_t{1});

    window->expression->setText("  fact(25) ");
    press(Qt::Key_Return);
    // The record drops the blanks around the expression, and the newest entry comes first, which
    // moves 2.469 to the back. All 26 digits of 25! are exact; a double would have given
    // 15.511.210.043.330.986.055.303.168.
    QCOMPARE(window->history.front().expression, "fact(25)");
    QCOMPARE(window->history.front().result, "15.511.210.043.330.985.984.000.000");
    QCOMPARE(window->history.back().result, "2.469");

    // 170! has 307 digits and its 15th power about 4600, past the 4300 that can be turned into
    // text. A result that cannot be shown is not recorded either.
    window->expression->setText("fact(170)^15");
    press(Qt::Key_Return);
    QCOMPARE(small(), "Sayı 4300 basamak sınırını aşıyor; metne çevrilemez.");
    QCOMPARE(window->history.size(), std::size_t{2});
}

void TestVelkorCalculator::escape_and_clear_keys() {
    // "escape" stands for the key on the keyboard, the other two are captions. All three must
    // empty the field and reset both result lines without touching memory or history.
    for (const QString clear : {"escape", "C", "CE"}) {
        window->expression->setText("5×3");
        press(Qt::Key_Return);
        window->memory = 4.0;
        if (clear == "escape")
            press(Qt::Key_Escape);
        else
            click(clear);
        QCOMPARE(window->expression->text(), "");
        QCOMPARE(big(), "0");
        QCOMPARE(small(), "= 0");
        QCOMPARE(window->memory, 4.0);
        QVERIFY(!window->history.empty());
    }
}

void TestVelkorCalculator::copy_after_failed_calculation() {
    type("7÷0");
    click("=");
    // The focus rests on the key, not in the field, so Ctrl+C is left to the window, which copies
    // the large result even when it is the word "Hata".
    QCOMPARE(QApplication::focusWidget(), window.key("="));
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "Hata");
    click("C");
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "0");
}

void TestVelkorCalculator::typing_after_a_click_goes_to_the_field() {
    type("12");
    click("=");
    // The focused widget is looked up once, so "+" and "3" are both sent to the "=" key; both must
    // end up in the field, and in order.
    QTest::keyClicks(QApplication::focusWidget(), "+3");
    QCOMPARE(window->expression->text(), "12+3");
    QCOMPARE(QApplication::focusWidget(), window->expression);
    click("=");
    press(Qt::Key_Backspace);
    QCOMPARE(window->expression->text(), "12+");
}

void TestVelkorCalculator::copy_inside_field_copies_selection() {
    type("12+3");
    press(Qt::Key_Return);
    window->expression->setSelection(0, 2);
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "12");
    // With nothing selected the field leaves the key to the window, which copies the result.
    window->expression->deselect();
    // Rules out that the focus had moved to a key, from where the window would copy the result
    // anyway.
    QCOMPARE(QApplication::focusWidget(), window->expression);
    press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), "15");
}

void TestVelkorCalculator::keypad_edits_the_field() {
    for (const QString caption : {"7", "\u00d7", "8", "\u2212", "%", ",", "5"})
        click(caption);
    QCOMPARE(window->expression->text(), "7×8−%,5");
    QCOMPARE(QApplication::focusWidget(), window->expression);
    click("\u232b");
    click("\u232b");
    QCOMPARE(window->expression->text(), "7×8−%");
    // Two characters from position 1 are "×8"; with a selection one click removes all of it.
    window->expression->setSelection(1, 2);
    click("\u232b");
    QCOMPARE(window->expression->text(), "7−%");
    window->expression->setText("30");
    window->expression->setCursorPosition(0);
    click("sin");
    QCOMPARE(window->expression->text(), "sin(30");
    window->expression->end(false);
    click("( )");
    QCOMPARE(window->expression->text(), "sin(30()");
    window->expression->setText("sin(30)");
    click("=");
    // 0,5 is the sine of 30 degrees; in radians it would be about -0,988.
    QCOMPARE(big(), "0,5");
    click("…"); // opens a menu, inserts nothing by itself
    QCOMPARE(window->expression->text(), "sin(30)");
}

void TestVelkorCalculator::parentheses_key_places_cursor() {
    type("2×");
    click("( )");
    QCOMPARE(window->expression->text(), "2×()");
    // Position 3 lies between the brackets of "2×()", so the 4 typed next falls inside and the
    // preview can give 8.
    QCOMPARE(window->expression->cursorPosition(), 3);
    QVERIFY(!window->expression->hasSelectedText());
    type("4");
    QCOMPARE(window->expression->text(), "2×(4)");
    QCOMPARE(small(), "= 8");
    // A selection is replaced, never wrapped.
    window->expression->setSelection(3, 1);
    click("( )");
    QCOMPARE(window->expression->text(), "2×(())");
}

void TestVelkorCalculator::sign_toggle_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("preview");
    QTest::newRow("wraps") << "5+3"
                           << "-(5+3)"
                           << "= -8";
    QTest::newRow("unwraps") << "-(5+3)"
                             << "5+3"
                             << "= 8";
    // What is left, "2)×(3", cannot be evaluated, so the preview keeps the -6 worked out for the
    // text before the click.
    QTest::newRow("first two and last only") << "-(2)×(3)"
                                             << "2)×(3"
                                             << "= -6";
    // Only the ASCII hyphen starts a removable sign. Text with U+2212 in front is wrapped once
    // more, and the two signs cancel to 5.
    QTest::newRow("U+2212 is no sign to remove") << "−(5)"
                                                 << "-(−(5))"
                                                 << "= 5";
    QTest::newRow("blank stays") << "   "
                                 << "   "
                                 << "= 0";
}

void TestVelkorCalculator::sign_toggle() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, preview);
    window->expression->setText(before);
    click("\u00b1");
    QCOMPARE(window->expression->text(), after);
    QCOMPARE(small(), preview);
}

void TestVelkorCalculator::f9_toggles_sign() {
    type("5+3");
    press(Qt::Key_F9);
    QCOMPARE(window->expression->text(), "-(5+3)");
    press(Qt::Key_F9);
    QCOMPARE(window->expression->text(), "5+3");
}

void TestVelkorCalculator::memory_keys() {
    click("MR");
    QCOMPARE(window->expression->text(), "0");
    click("C");

    type("1.234,5");
    // MS needs no "=" first: it evaluates the field itself, shows and records the result, and
    // stores it as a double.
    click("MS");
    QCOMPARE(window->memory, 1234.5);
    QCOMPARE(big(), "1.234,5");
    QCOMPARE(window->history.size(), std::size_t{1});
    click("C");
    click("MR");
    QCOMPARE(window->expression->text(), "1.234,5");
    QCOMPARE(small(), "= 1.234,5");

    window->expression->setText("2");
    window->memory = 3.0;
    // MR inserts at the cursor and adds no operator, so 2 and a recalled 3 make 23.
    click("MR");
    QCOMPARE(window->expression->text(), "23");

    window->expression->setText("1/3");
    click("MS");
    click("C");
    click("MR");
    QCOMPARE(window->expression->text(), "0,333333333333");

    window->memory = 7.0;
    window->expression->setText("5-5");
    // A result of 0 is stored like any other and replaces the 7. The sums below start from it: 0 +
    // 10 + 10 - 2,5 is 17,5.
    click("MS");
    QCOMPARE(window->memory, 0.0);

    window->expression->setText("10");
    click("M+");
    click("M+");
    window->expression->setText("2,5");
    click("M\u2212");
    QCOMPARE(window->memory, 17.5);

    // The exact digits come back: 123456789012.125 is not read as a thousands group.
    window->expression->setText("123456789012,125");
    click("MS");
    click("C");
    click("MR");
    QCOMPARE(window->expression->text(), "123.456.789.012,125");
    QCOMPARE(small(), "= 123.456.789.012,125");

    const auto entries = window->history.size();
    click("C");
    click("M+");
    QCOMPARE(big(), "Hata");
    QCOMPARE(small(), "Lütfen bir işlem girin.");
    QCOMPARE(window->memory, 123456789012.125);
    QCOMPARE(window->history.size(), entries);

    click("MC");
    QCOMPARE(window->memory, 0.0);
}

void TestVelkorCalculator::memory_refuses_values_it_cannot_hold_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    // The square of 170! is an exact whole number of 614 digits: it can be shown, but the largest
    // double is only about 1.8·10³⁰⁸.
    QTest::newRow("beyond the double range") << "fact(170)^2"
                                             << "MS"
                                             << "Bu sonuç belleğe alınamaz: sayı çok büyük.";
    QTest::newRow("infinity") << "1e999"
                              << "M+"
                              << "Bu sonuç belleğe alınamaz: sonlu bir sayı değil.";
    QTest::newRow("nan") << "1e999-1e999"
                         << "MS"
                         << "Bu sonuç belleğe alınamaz: sonlu bir sayı değil.";
    // Here the value fits and only the sum does not: the memory starts at 1e308, and 2e308 is
    // beyond a double.
    QTest::newRow("sum overflows") << "1e308"
                                   << "M+"
                                   << "Bu sonuç belleğe alınamaz: sayı çok büyük.";
}

void TestVelkorCalculator::memory_refuses_values_it_cannot_hold() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, reason);
    window->memory = 1e308;
    window->expression->setText(text);
    click(key);
    QCOMPARE(window->memory, 1e308);
    QCOMPARE(small(), reason);
    QCOMPARE(window->history.size(), std::size_t{1}); // the calculation itself succeeded
    QVERIFY(big() != "Hata");
}

// Each step is "<key> <text>" (MC takes none); the note is the popup's second line, if any.
void TestVelkorCalculator::memory_says_when_it_is_not_exact_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("note");
    const QString note = "Bellek bu sayıyı tam tutamaz; Değer: ";
    // 25! is 15.511.210.043.330.985.984.000.000, but the nearest double is 71.303.168 higher. The
    // popup shows the number really held, and the note says that it differs from the result.
    QTest::newRow("a whole past 2^53")
        << QStringList{"MS fact(25)"} << "15.511.210.043.330.986.055.303.168"
        << note + "1,5511210043330986·10²⁵";
    // Past 2^53 only some whole numbers fit a double. A power of two does, so size alone must not
    // bring up the note.
    QTest::newRow("a whole past 2^53 kept exactly (2^60)")
        << QStringList{"MS 1152921504606846976"} << "1.152.921.504.606.846.976"
        << "";
    // A real result is a double before it is stored, so storing it loses nothing.
    QTest::newRow("a real is what it is") << QStringList{"MS 0,1+0,2"} << "0,3"
                                          << "";
    // 9007199254740992 is 2^53. The next whole number has no double of its own, so the sum rounds
    // back to 2^53 and the 1 is lost.
    QTest::newRow("a sum that rounds")
        << QStringList{"MS 9007199254740992", "M+ 1"} << "9.007.199.254.740.992"
        << note + "9,007199254740992·10¹⁵";
    QTest::newRow("a sum that does not")
        << QStringList{"MS 9007199254740992", "M\u2212 1"} << "9.007.199.254.740.991"
        << "";
    QTest::newRow("MS starts anew") << QStringList{"MS fact(25)", "MS 5"} << "5"
                                    << "";
    QTest::newRow("MC too") << QStringList{"MS fact(25)", "MC"} << "0"
                            << "";
    // Doubles near 25! lie 2^31 apart, so adding 1 changes nothing, and the second step must not
    // make the note go away.
    QTest::newRow("M+ keeps what was lost")
        << QStringList{"MS fact(25)", "M+ 1"} << "15.511.210.043.330.986.055.303.168"
        << note + "1,5511210043330986·10²⁵";
    // A sum with a real in it is a double like any other, in either order.
    QTest::newRow("M+ 168,04 M+ 100") << QStringList{"M+ 168,04", "M+ 100"} << "268,04"
                                      << "";
    QTest::newRow("M+ 100 M+ 168,04") << QStringList{"M+ 100", "M+ 168,04"} << "268,04"
                                      << "";
    // 2^53 + 1 is held as 2^53, yet taking the same number away gives 0 and no note: an earlier
    // loss does not mark the memory for good.
    QTest::newRow("a loss taken back")
        << QStringList{"MS 9007199254740993", "M− 9007199254740993"} << "0"
        << "";
}

void TestVelkorCalculator::memory_says_when_it_is_not_exact() {
    QFETCH(QStringList, steps);
    QFETCH(QString, value);
    QFETCH(QString, note);
    for (const QString& step : steps) {
        // Everything after the first space is the expression. For "MC" that is nothing, so the
        // field is emptied before the click.
        window->expression->setText(step.section(u' ', 1));
        click(step.section(u' ', 0, 0));
    }
    click("M\u2304");
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->findChild<QLabel*>("memoryValue")->text(), "Bellek: " + value);
    auto* shown_note = popup->findChild<QLabel*>("memoryNote");
    // The label is missing when there is nothing to note, and a null QString equals the empty note
    // of those rows.
    QCOMPARE(shown_note ? shown_note->text() : QString(), note);
    QCOMPARE(popup->accessibleName(), "Bellek: " + value + (note.isEmpty() ? "" : ". " + note));
    popup->close();
    // MR inserts the value as before.
    window->expression->clear();
    click("MR");
    QCOMPARE(window->expression->text(), value);
}

void TestVelkorCalculator::memory_view_and_more_functions() {
    window->memory = 1234.5;
    click("M\u2304");
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), "memoryPopup");
    QCOMPARE(popup->findChild<QLabel*>("memoryValue")->accessibleName(), "Bellek: 1.234,5");
    popup->actions().at(1)->trigger(); // "Belleği kopyala"
    QCOMPARE(QGuiApplication::clipboard()->text(), "1.234,5");
    popup->close();

    click("…");
    auto* menu = window->findChild<QMenu*>("moreFunctions");
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 4);
    menu->actions().at(0)->trigger();
    QCOMPARE(window->expression->text(), "floor(");
    menu->actions().at(3)->trigger();
    QCOMPARE(window->expression->text(), "floor(tau");
    menu->close();
}

void TestVelkorCalculator::style_colours() {
    // Pixels in the middle of a key show the colours its object name selects in the sheet.
    QApplication::processEvents();
    const auto centre = [this](const QString& caption) {
        QWidget* w = window.key(caption);
        // grab draws the key into an image, whatever covers it on the screen. The sample lies six
        // pixels from the left edge, away from the centre, where it could hit the caption.
        return w->grab().toImage().pixelColor(6, w->height() / 2);
    };
    const QColor equal = centre("=");
    QVERIFY2(equal.blue() > 200 && equal.green() > 100 && equal.red() < 60,
             qPrintable(equal.name()));
    const QColor op = centre("+");
    QVERIFY2(op.red() > 0x25 && op.red() < 0x45 && op.blue() > 0x4f && op.blue() < 0x75 &&
                 op.green() < op.red(),
             qPrintable(op.name()));
    const QColor number = centre("7");
    // These limits do not overlap those of the operator key, whose blue starts at 80 and red at
    // 38, so the two styles cannot be swapped unnoticed.
    QVERIFY2(number.blue() < 0x48 && number.red() < 0x20, qPrintable(number.name()));
    QVERIFY(window->styleSheet().trimmed().startsWith("QMainWindow { background: #030712; }"));
}

// Creates the QApplication that widgets and clipboard need. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestVelkorCalculator)
#include "tst_velkor_calculator.moc"
