// The window as a person uses it, offscreen: where the focus starts and goes, Space on keys,
// the field's length limit on every way in, long results on the large line, the history rows.
#include "history_row.h"
#include "neon_button.h"
#include "velkor_calculator.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <memory>

using velkor::HistoryRow;
using velkor::NeonButton;
using velkor::VelkorCalculator;

class TestWindowInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { window.close(); }

    void focus_starts_in_the_field();
    void keypad_decimal_key_types_the_comma();
    void failure_selects_its_place();
    void failure_place_is_scrolled_into_view_data();
    void failure_place_is_scrolled_into_view();
    void space_on_a_clicked_key_is_typing();
    void program_edits_keep_the_length_limit_data();
    void program_edits_keep_the_length_limit();
    void long_results_shrink_then_cut_in_the_middle_data();
    void long_results_shrink_then_cut_in_the_middle();
    void messages_are_cut_at_their_end();
    void rows_are_reused_and_keep_the_focus();
    void nothing_overlaps_at_the_minimum_size();
    void window_fits_the_screen();
    void keys_on_other_controls_data();
    void keys_on_other_controls();
    void memory_popup();
    void up_and_down_recall_data();
    void up_and_down_recall();
    void recall_reaches_entries_not_shown();
    void input_right_after_return_data();
    void input_right_after_return();
    void paste_cleans_amounts_data();
    void paste_cleans_amounts();
    void every_paste_way_cleans_data();
    void every_paste_way_cleans();
    void undo_and_redo_keys();

private:
    WindowFixture window;
};

void TestWindowInput::init() {
    QVERIFY(window.open());
}

void TestWindowInput::focus_starts_in_the_field() {
    QCOMPARE(QApplication::focusWidget(), window->expression);
    QTest::keyClicks(QApplication::focusWidget(), "2+3");
    QCOMPARE(window->expression->text(), "2+3");
}

void TestWindowInput::keypad_decimal_key_types_the_comma() {
    QWidget* field = window->expression;
    QTest::keyClicks(field, "1");
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier, '.');
    QTest::keyClicks(field, "5");
    QTest::keyClick(field, Qt::Key_Comma, Qt::KeypadModifier, ',');
    QCOMPARE(window->expression->text(), "1,5,");
    // The main keyboard's keys type what they show.
    QTest::keyClick(field, Qt::Key_Period, Qt::NoModifier, '.');
    QTest::keyClick(field, Qt::Key_Comma, Qt::NoModifier, ',');
    QCOMPARE(window->expression->text(), "1,5,.,");
    window->expression->setText("1");
    QTest::keyClick(field, Qt::Key_Period, Qt::KeypadModifier, '.');
    QCOMPARE(window->sub_result->text(), "= 1");
}

void TestWindowInput::failure_selects_its_place() {
    auto* field = window->expression;
    field->setText("  1.234,5+x*2");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->selectedText(), "x");
    QCOMPARE(field->selectionStart(), 10);
    QCOMPARE(window->sub_result->text(), "Bilinmeyen ifade: x");
    QCOMPARE(window->reading_tooltip().section('\n', 1), "Bilinmeyen ifade: x\nKonum 11: x");
    // Characters outside the BMP are one place but two UTF-16 units in the field.
    field->setText("𝐱+𝐲");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->selectedText(), "𝐱");
    QCOMPARE(window->reading_tooltip().section('\n', 2), "Konum 1: 𝐱");
    // A failing preview while typing leaves the cursor where the typing goes on.
    field->setText("2");
    QTest::keyClicks(field, "+");
    QCOMPARE(field->cursorPosition(), 2);
    QVERIFY(!field->hasSelectedText());
    QCOMPARE(window->reading_tooltip().section('\n', 2), "Konum 2: +");
    // Return on it selects the operator left without its operand.
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->selectedText(), "+");
    QCOMPARE(window->sub_result->text(), "Sözdizimi hatası: işlem yarım kalmış.");
}

void TestWindowInput::failure_place_is_scrolled_into_view_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("caret");                    // where the person left it before Return
    const QString sum = QStringLiteral("1+").repeated(80); // twice that is within 360 characters
    const QList<std::pair<const char*, std::pair<QString, QString>>> texts = {
        {"short", {"2+x", "x"}},
        {"long, at the start", {"x+" + sum + "1", "x"}},
        {"long, at the end", {sum + "y", "y"}},
        {"long, in the middle", {sum + "z+" + sum + "1", "z"}},
        {"long, a wide place", {sum + "foo(1)+" + sum + "1", "foo"}},
        {"long, a name near the end", {QStringLiteral("2+").repeated(60) + "bar+5", "bar"}},
    };
    for (const auto& [name, case_] : texts)
        for (const char* caret : {"home", "middle", "end"})
            QTest::addRow("%s, caret at %s", name, caret) << case_.first << case_.second << caret;
}

void TestWindowInput::failure_place_is_scrolled_into_view() {
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, caret);
    auto* field = window->expression;
    field->setText(text);
    field->setCursorPosition(caret == u"home"  ? 0
                             : caret == u"end" ? text.size()
                                               : text.size() / 2);
    field->repaint(); // the field scrolls as it paints: to the caret first
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(field->selectedText(), selected);
    field->repaint();
    // Both ends of the place inside the field: the cursor stands at one of them.
    const int cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    const int width = field->fontMetrics().horizontalAdvance(selected);
    const int begin = field->cursorPosition() == field->selectionStart() ? cursor : cursor - width;
    QVERIFY2(begin >= 0 && begin + width <= field->width(),
             qPrintable(QStringLiteral("place at %1..%2 of %3")
                            .arg(begin)
                            .arg(begin + width)
                            .arg(field->width())));
}

void TestWindowInput::space_on_a_clicked_key_is_typing() {
    QTest::keyClicks(window->expression, "5");
    QTest::mouseClick(window.key("M+"), Qt::LeftButton);
    QCOMPARE(window->memory, 5.0);
    QCOMPARE(QApplication::focusWidget(), window.key("M+"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->expression->text(), "5 ");
    QCOMPARE(window->memory, 5.0);
    QCOMPARE(window->history.size(), std::size_t{1});
    // Reached with Tab, the same key is pressed by Space.
    window.key("M+")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.key("M+"), Qt::Key_Space);
    QCOMPARE(window->memory, 10.0);
    QCOMPARE(window->history.size(), std::size_t{2});
}

void TestWindowInput::program_edits_keep_the_length_limit_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // "±" adds 3 characters, "MR" of 12.345 adds 6, the row's result "12.000" 6, a key 1.
    for (const auto& [how, grows] : std::initializer_list<std::pair<const char*, int>>{
             {"sign", 3}, {"memory", 6}, {"history", 6}, {"key", 1}}) {
        QTest::addRow("%s reaching the limit", how) << how << 1024 - grows << true;
        QTest::addRow("%s passing the limit", how) << how << 1025 - grows << false;
    }
}

void TestWindowInput::program_edits_keep_the_length_limit() {
    QFETCH(QString, how);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    window->memory = 12345;
    const QString before = QString(length - 1, u'1') + u'2';
    window->expression->setText(before);
    if (how == u"sign")
        QTest::mouseClick(window.key("\u00b1"), Qt::LeftButton);
    else if (how == u"memory")
        QTest::mouseClick(window.key("MR"), Qt::LeftButton);
    else if (how == u"history")
        QTest::mouseDClick(window->history_rows().front(), Qt::LeftButton);
    else
        QTest::mouseClick(window.key("7"), Qt::LeftButton);
    const QString refused = "İşlem çok uzun: alan en fazla 1.024 karakter alır.";
    if (accepted) {
        QCOMPARE(window->expression->text().size(), 1024);
        QVERIFY(window->sub_result->text() != refused);
    } else {
        QCOMPARE(window->expression->text(), before);
        QCOMPARE(window->sub_result->text(), refused);
    }
}

void TestWindowInput::long_results_shrink_then_cut_in_the_middle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << "2+2" << false << false;
    QTest::newRow("fact(25) fits when smaller") << "fact(25)" << true << false;
    QTest::newRow("fact(170) is cut") << "fact(170)" << true << true;
}

void TestWindowInput::long_results_shrink_then_cut_in_the_middle() {
    QFETCH(QString, typed);
    QFETCH(bool, shrinks);
    QFETCH(bool, cut);
    window.calculate(typed);
    const auto* big = window->result_label;
    const int full = big->font().pixelSize();
    const int shown = big->shown_font().pixelSize();
    QCOMPARE(shown < full, shrinks);
    QVERIFY(shown * 2 >= full); // never below half its size
    QCOMPARE(big->is_elided(), cut);
    if (!cut) return;
    // Both ends show: the magnitude and the last digits.
    const QString text = big->text();
    const QString drawn = big->shown_text();
    QVERIFY2(drawn.contains(u'…'), qPrintable(drawn));
    QCOMPARE(drawn.left(6), text.left(6));
    QCOMPARE(drawn.right(6), text.right(6));
    // The cut falls between digit groups: both sides read as whole groups of three.
    const QString head = drawn.section(u'…', 0, 0);
    const QString tail = drawn.section(u'…', 1);
    QVERIFY2(text.startsWith(head + u'.') && text.endsWith(u'.' + tail), qPrintable(drawn));
    for (const QString& group : (head.split(u'.').mid(1) + tail.split(u'.')))
        QVERIFY2(group.size() == 3, qPrintable(drawn));
    // The whole text is in the tooltip, free to wrap after any group.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), big->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->result_label, &help);
    QVERIFY(QToolTip::text().remove(QChar(0x200b)).contains(text));
    // The history row shows it the same way.
    const auto rows = window->history_rows();
    const auto* result = rows.front()->findChild<velkor::ElidedLabel*>("historyResult");
    QCOMPARE(result->elide_mode(), Qt::ElideMiddle);
}

void TestWindowInput::messages_are_cut_at_their_end() {
    window.calculate(QString(150, u'x') + QStringLiteral(" + 1"));
    const QString drawn = window->sub_result->shown_text();
    QVERIFY2(window->sub_result->is_elided(), qPrintable(drawn));
    QVERIFY2(drawn.startsWith(u"Bilinmeyen ifade"), qPrintable(drawn));
    QVERIFY(drawn.endsWith(u'…'));
    // A preview after it is a number again, cut in the middle if it must be.
    window->expression->setText("fact(25)");
    QCOMPARE(window->sub_result->elide_mode(), Qt::ElideMiddle);
}

void TestWindowInput::rows_are_reused_and_keep_the_focus() {
    for (int i = 1; i <= 12; ++i)
        window.calculate(QString::number(i));
    const QList<HistoryRow*> rows = window->history_rows();
    QCOMPARE(rows.size(), 12);
    QCoreApplication::processEvents(); // new rows show once the layout has run
    // The sample rows the first entry replaced are gone before counting what reuse leaves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window->findChildren<HistoryRow*>().size(), 12);
    rows[3]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows[3], Qt::Key_Return); // "12" again, the 13th, from the focused row
    QCOMPARE(window->history_rows(), rows);   // the same widgets, new texts
    QCOMPARE(rows.front()->expression(), "12");
    QCOMPARE(rows[3]->expression(), "10");
    // A reused row speaks of its new entry, not of the old one.
    QCOMPARE(rows[3]->accessibleName(), "10 eşittir 10, " + rows[3]->timestamp());
    // The focus stays with its entry, "9", now a row further down.
    QCOMPARE(QApplication::focusWidget(), rows[4]);
    QCOMPARE(rows[4]->expression(), "9");
    QCOMPARE(window->findChildren<HistoryRow*>().size(), 12); // nothing waits for deletion
    // An entry that leaves the panel hands the focus back to the field, as a cleared one does.
    rows[11]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows[11], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), window->expression);
    rows[0]->setFocus(Qt::TabFocusReason);
    window->clear_history();
    QCOMPARE(QApplication::focusWidget(), window->expression);
}

void TestWindowInput::nothing_overlaps_at_the_minimum_size() {
    window->resize(window->minimumSize());
    QTest::qWait(20);
    const auto top_of = [this](const char* name) {
        const auto* w = window->findChild<QWidget*>(name);
        return w->mapTo(window.get(), QPoint(0, 0)).y();
    };
    const auto bottom_of = [this](QWidget* w) {
        return w->mapTo(window.get(), QPoint(0, w->height())).y();
    };
    const int footer = top_of("footer");
    for (const QString caption : {"\u00b1", "0", ",", "=", "sinh"})
        QVERIFY2(bottom_of(window.key(caption)) < footer, qPrintable(caption));
    const int gap =
        window.key("4")->mapTo(window.get(), QPoint(0, 0)).y() - bottom_of(window.key("7"));
    QVERIFY2(gap >= 6, qPrintable(QString::number(gap)));
}

// On a desktop the designed layout; on a screen smaller than it (CTest runs this on a laptop's
// at 200 %, 800 × 500 logical) a tightened one that fits, every control on the screen.
void TestWindowInput::window_fits_the_screen() {
    const QSize room = window->screen()->availableSize() - QSize(0, 40);
    const bool small = room.width() < 920 || room.height() < 631;
    QCOMPARE(window->compact(), small);
    if (!small) QCOMPARE(window->minimumSize(), QSize(920, 631));
    // The sheet's tighter type holds on a small screen only, the padding with it.
    const auto pixels = [this](const char* name) {
        return window->findChild<QWidget*>(name)->font().pixelSize();
    };
    QCOMPARE(pixels("appTitle"), small ? 15 : 19);
    QCOMPARE(pixels("appVersion"), small ? 12 : 14);
    QCOMPARE(pixels("bigResult"), small ? 26 : 36);
    QVERIFY(window->width() <= std::max(room.width(), 1040));
    QVERIFY2(
        window->minimumWidth() <= room.width() && window->minimumHeight() <= room.height(),
        qPrintable(
            QStringLiteral("%1 × %2").arg(window->minimumWidth()).arg(window->minimumHeight())));
    const QRect inside(QPoint(0, 0), window->size());
    for (auto* control : window->findChildren<QAbstractButton*>()) {
        const QRect at(control->mapTo(window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(control->isVisible() && inside.contains(at), qPrintable(control->text()));
    }
}

// A key pressed on another control goes on in the field, or stays out of it where the control
// works with it. The field holds "12+3", the caret after "12", when the key arrives.
void TestWindowInput::keys_on_other_controls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // the field afterwards; empty: the field never got the key
    QTest::addColumn<int>("cursor");
    const auto row = [](const char* name, const char* control, Qt::Key key,
                        Qt::KeyboardModifiers modifiers, const char* text, int cursor) {
        QTest::newRow(name) << control << int(key) << int(modifiers) << text << cursor;
    };
    row("theme list: a letter searches the list", "themeCombo", Qt::Key_N, Qt::NoModifier, "", 2);
    row("theme list: a digit is typing", "themeCombo", Qt::Key_9, Qt::NoModifier, "129+3", 3);
    row("theme list: Down moves in the list", "themeCombo", Qt::Key_Down, Qt::NoModifier, "", 2);
    row("theme list: Backspace deletes", "themeCombo", Qt::Key_Backspace, Qt::NoModifier, "1+3", 1);
    row("slider: Left moves it", "brightnessSlider", Qt::Key_Left, Qt::NoModifier, "", 2);
    row("slider: a digit is typing", "brightnessSlider", Qt::Key_5, Qt::NoModifier, "125+3", 3);
    row("key: Left moves the caret", "7", Qt::Key_Left, Qt::NoModifier, "12+3", 1);
    row("key: Ctrl+Left is no editing key", "7", Qt::Key_Left, Qt::ControlModifier, "", 2);
    row("key: Alt+Right is no editing key", "7", Qt::Key_Right, Qt::AltModifier, "", 2);
    row("key: Up goes to the field, and recalls nothing mid-text", "7", Qt::Key_Up, Qt::NoModifier,
        "12+3", 2);
    row("key: Ctrl+Z undoes in the field", "7", Qt::Key_Z, Qt::ControlModifier, "12", 2);
    row("history title: a digit is typing", "historyTitle", Qt::Key_9, Qt::NoModifier, "129+3", 3);
}

void TestWindowInput::keys_on_other_controls() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QLineEdit* field = window->expression;
    field->setText("12");
    QTest::keyClicks(field, "+3"); // typed, so Ctrl+Z has something to undo
    field->setCursorPosition(2);
    QWidget* target = window->findChild<QWidget*>(control);
    if (!target) target = window.key(control);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (text.isEmpty()) {
        // The control's own (a key passes an arrow with Ctrl or Alt to Qt, which may move on).
        QVERIFY(QApplication::focusWidget() != field);
        QCOMPARE(field->text(), "12+3");
    } else {
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->text(), text);
    }
    QCOMPARE(field->cursorPosition(), cursor);
}

// M⌄ opens the memory's popup, a second click on it only closes the popup (Qt would replay the
// press and open it again), and the keyboard passes over the value line.
void TestWindowInput::memory_popup() {
    QPushButton* view = window.key(QStringLiteral("M\u2304"));
    QTest::mouseClick(view, Qt::LeftButton);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(popup);
    QCOMPARE(popup->objectName(), "memoryPopup");
    QTest::keyClick(popup, Qt::Key_Down);
    QVERIFY(popup->activeAction());
    QCOMPARE(popup->activeAction()->text(), "Belleği kopyala");
    const QPoint on_view = view->mapToGlobal(view->rect().center());
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(on_view));
    QCoreApplication::processEvents(); // a replayed press would arrive now, before the release
    QTest::mouseRelease(view, Qt::LeftButton, {}, view->rect().center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
}

// The session holds, oldest first: 1+1, 2+2 # iki (twice), 3+3. Keys: ↑ Up, ↓ Down, ⇧ Shift+Up,
// ⏎ Return, z Ctrl+Z; anything else is typed.
void TestWindowInput::up_and_down_recall_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor"); // -1: at the end
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const char* text, int cursor, const char* state,
                        const char* keys, const char* expected) {
        QTest::newRow(name) << QString::fromUtf8(text) << cursor << state << QString::fromUtf8(keys)
                            << QString::fromUtf8(expected);
    };
    row("empty: Up, the newest", "", -1, "typed", "↑", "3+3");
    row("Up twice: the same text once", "", -1, "typed", "↑↑", "2+2 # iki");
    row("Up past the oldest stays there", "", -1, "typed", "↑↑↑↑↑", "1+1");
    row("Down comes back", "", -1, "typed", "↑↑↑↓", "2+2 # iki");
    row("after the newest, the draft", "5*", -1, "typed", "↑↑↓↓", "5*");
    row("Down alone does nothing", "5*", -1, "typed", "↓", "5*");
    row("caret mid-text: nothing", "5*6", 1, "typed", "↑", "5*6");
    row("all selected: nothing", "5*6", -1, "selected", "↑", "5*6");
    row("Shift+Up is not recall", "5*6", -1, "typed", "⇧", "5*6");
    row("just calculated, caret anywhere", "7*7", 0, "calculated", "↑", "3+3");
    row("an edit ends the recall", "", -1, "typed", "↑0↑", "3+3");
    row("the edited text is the new draft", "", -1, "typed", "↑0↑↓", "3+30");
    row("Ctrl+Z undoes one step", "5*", -1, "typed", "↑↑z", "3+3");
    row("and each step back to the draft", "5*", -1, "typed", "↑↑zz", "5*");
    row("Return, then Up goes on from the new entry", "", -1, "typed", "↑↑↑⏎↑", "3+3");
}

void TestWindowInput::up_and_down_recall() {
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, state);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    for (const char* typed : {"1+1", "2+2 # iki", "2+2 # iki", "3+3"})
        window.calculate(QString::fromUtf8(typed));
    QLineEdit* field = window->expression;
    field->clear();
    QTest::keyClicks(field, text);
    if (state == u"calculated") QTest::keyClick(field, Qt::Key_Return);
    if (state == u"selected") field->selectAll();
    if (cursor >= 0) field->setCursorPosition(cursor);
    for (const QChar key : keys) {
        if (key == u'↑')
            QTest::keyClick(field, Qt::Key_Up);
        else if (key == u'↓')
            QTest::keyClick(field, Qt::Key_Down);
        else if (key == u'⇧')
            QTest::keyClick(field, Qt::Key_Up, Qt::ShiftModifier);
        else if (key == u'⏎')
            QTest::keyClick(field, Qt::Key_Return);
        else if (key == u'z')
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        else
            QTest::keyClicks(field, key);
    }
    QCOMPARE(field->text(), expected);
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestWindowInput::recall_reaches_entries_not_shown() {
    for (int i = 1; i <= 14; ++i)
        window.calculate(QString::number(i) + "*2");
    QCOMPARE(window->history_rows().size(), 12);
    window->clear_all();
    for (int i = 0; i < 14; ++i)
        QTest::keyClick(window->expression, Qt::Key_Up);
    QCOMPARE(window->expression->text(), "1*2");
    window->clear_history(); // a recall does not outlive its entries
    QTest::keyClick(window->expression, Qt::Key_Down);
    QCOMPARE(window->expression->text(), "1*2");
    QTest::keyClick(window->expression, Qt::Key_Up);
    QCOMPARE(window->expression->text(), "1*2");
}

// The field after a calculation × the way the next input comes: right after Return an operator
// goes on from the result and anything else starts anew; once the person has moved the caret or
// edited, or after a failure, input goes on at the caret. Steps: "type:" typed text, "numpad:"
// typed on the numeric keypad ("␣" a space), "key:" an on-screen key by caption, "paste:" Ctrl+V of
// that text, "MR" (the memory holds 7), "undo" (Ctrl+Z), "Return".
void TestWindowInput::input_right_after_return_data() {
    QTest::addColumn<QString>("calculated"); // typed, then Return
    QTest::addColumn<QString>("state");      // since: "calculated", "caret moved", "edited"
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("result"); // the large line after the next Return
    const auto row = [](const char* calculated, const char* state, const char* steps,
                        const char* field, const char* result) {
        QTest::addRow("%s, %s: %s", calculated, state, steps)
            << QString::fromUtf8(calculated) << QString::fromUtf8(state)
            << QString::fromUtf8(steps).split(u' ') << QString::fromUtf8(field)
            << QString::fromUtf8(result);
    };
    row("2+3", "calculated", "type:*2", "(2+3)*2", "10");
    row("2+3", "calculated", "type:2", "2", "2");
    row("2+3", "calculated", "numpad:* numpad:2", "(2+3)*2", "10");
    row("2+3", "calculated", "key:× key:2", "(2+3)×2", "10");
    row("2+3", "calculated", "key:2", "2", "2");
    row("2+3", "calculated", "key:%", "(2+3)%", "0,05");
    row("2+3", "calculated", "key:x²", "(2+3)^2", "25");
    row("2+3", "calculated", "key:sin type:30)", "sin(30)", "0,5");
    row("2+3", "calculated", "MR", "7", "7");
    row("2+3", "calculated", "paste:*2", "(2+3)*2", "10");
    row("2+3", "calculated", "paste:4", "4", "4");
    // A cleaned paste replaces in two steps: the text as pasted, then the calculated one.
    row("2+3", "calculated", "paste:1.234,56␣₺", "1.234,56", "1.234,56");
    row("2+3", "calculated", "paste:1.234,56␣₺ undo undo", "2+3", "5");
    row("2+3", "calculated", "paste:*2␣TL", "(2+3)*2", "10");
    row("2+3", "calculated", "type:␣", "2+3 ", "5"); // neither: goes on at the caret
    row("2+3", "calculated", "Return", "2+3", "5");
    row("2+3", "calculated", "type:* undo", "2+3", "5");
    row("2+3", "calculated", "key:9 undo", "2+3", "5");
    row("2+3", "caret moved", "type:*2", "2+3*2", "8");
    row("2+3", "caret moved", "type:2", "2+32", "34");
    row("2+3", "caret moved", "key:× key:2", "2+3×2", "8");
    row("2+3", "caret moved", "MR", "2+37", "39");
    row("2+3", "caret moved", "paste:*2", "2+3*2", "8");
    row("2+3", "edited", "type:*2", "2+3*2", "8");
    row("2+3", "edited", "key:2", "2+32", "34");
    row("2+3", "edited", "key:x²", "2+3^2", "11");
    // Failed: the text is to be mended, and its failure place (the last "+") is selected.
    row("2+3+", "calculated", "type:*2", "2+3*2", "8");
    row("2+3+", "calculated", "key:2", "2+32", "34");
    row("2+3+", "calculated", "paste:-1", "2+3-1", "4");
    row("7", "calculated", "type:+3", "7+3", "10");
    row("(1+2)", "calculated", "key:× key:2", "(1+2)×2", "6");
    row("-5", "calculated", "key:x²", "(-5)^2", "25");
    row("-5", "calculated", "key:− key:3", "-5−3", "-8");
    row("sqrt(16)", "calculated", "key:x²", "sqrt(16)^2", "16");
    row("2+3=", "calculated", "type:*2", "(2+3)*2", "10");
    row("12.500*12 # kira", "calculated", "type:*2", "(12.500*12)*2 # kira", "300.000");
    row("12.500*12 # kira", "calculated", "type:* undo", "12.500*12 # kira", "150.000");
    // A comment inside brackets ends at its line: the code after it is no label.
    row("(1+ # bir\n2)", "calculated", "type:*2", "(1+ # bir\n2)*2", "6");
}

void TestWindowInput::input_right_after_return() {
    QFETCH(QString, calculated);
    QFETCH(QString, state);
    QFETCH(QStringList, steps);
    QFETCH(QString, field);
    QFETCH(QString, result);
    window->memory = 7;
    QLineEdit* line = window->expression;
    if (calculated.contains(u'\n'))
        line->setText(calculated); // as pasted: typed, the line break would be Return
    else
        QTest::keyClicks(line, calculated);
    QTest::keyClick(line, Qt::Key_Return);
    if (state == u"caret moved") {
        QTest::keyClick(line, Qt::Key_Left);
        QTest::keyClick(line, Qt::Key_Right);
    } else if (state == u"edited") {
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, calculated.right(1));
    }
    for (const QString& step : steps) {
        const QString argument = step.section(u':', 1).replace(u'␣', u' ');
        if (step.startsWith(u"type:")) {
            QTest::keyClicks(QApplication::focusWidget(), argument);
        } else if (step.startsWith(u"numpad:")) {
            QTest::keyClicks(QApplication::focusWidget(), argument, Qt::KeypadModifier);
        } else if (step.startsWith(u"key:")) {
            QTest::mouseClick(window.key(argument), Qt::LeftButton);
        } else if (step.startsWith(u"paste:")) {
            QGuiApplication::clipboard()->setText(argument);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        } else if (step == u"MR") {
            QTest::mouseClick(window.key("MR"), Qt::LeftButton);
        } else if (step == u"undo") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    QCOMPARE(line->text(), field);
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(window->result_label->text(), result);
}

// Through the paste key as a person pastes; the notice says what was changed, and one Ctrl+Z
// shows the text as it was pasted.
void TestWindowInput::paste_cleans_amounts_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("small");  // the small line after the paste
    QTest::addColumn<QString>("notice"); // how the notice begins; "" when it is closed
    QTest::addColumn<QString>("undone"); // the field after one Ctrl+Z
    const QString refused = "İşlem çok uzun: alan en fazla 1.024 karakter alır.";
    const auto cleaned = [](const char* change) {
        return QStringLiteral("Yapıştırırken ") + QString::fromUtf8(change) +
               QStringLiteral(". Ctrl+Z yapıştırılanı geri getirir.");
    };
    const auto row = [](const QString& name, const QString& pasted, const QString& field,
                        const QString& small, const QString& notice, const QString& undone) {
        QTest::newRow(name.toUtf8().constData()) << pasted << field << small << notice << undone;
    };
    const auto amount = [&](const QString& pasted, const char* change) {
        row(pasted, pasted, "1.234,56", "= 1.234,56", cleaned(change), pasted);
    };
    amount("1.234,56 ₺", "₺ çıkarıldı");
    amount("₺1.234,56", "₺ çıkarıldı");
    amount("TRY 1.234,56", "TRY çıkarıldı");
    amount("1.234,56 TL", "TL çıkarıldı");
    amount("1.234,56 €", "€ çıkarıldı");
    const char* spaces = "basamak arasındaki boşluklar \".\" oldu";
    for (const auto& [space, name] : {std::pair{u'\u0020', "space"},
                                      {u'\u00a0', "no-break space"},
                                      {u'\u202f', "narrow no-break space"},
                                      {u'\u2009', "thin space"}}) {
        const QString pasted = QStringLiteral("1") + space + QStringLiteral("234,56");
        row(pasted + " (" + name + ")", pasted, "1.234,56", "= 1.234,56", cleaned(spaces), pasted);
    }
    row("(1.234,57 TL)", "(1.234,57 TL)", "-1.234,57", "= -1.234,57",
        cleaned("TL çıkarıldı, parantezli tutar eksi yazıldı"), "(1.234,57 TL)");
    row("(1.234,56)", "(1.234,56)", "(1.234,56)", "= 1.234,56", "", "");
    row("1.234,56⏎2.000,00⏎", "1.234,56\n2.000,00\n", "1.234,56+2.000,00", "= 3.234,56",
        cleaned("2 satır toplandı"), "1.234,56\n2.000,00\n");
    row("1.234,56⇥2.000,00", "1.234,56\t2.000,00", "1.234,56+2.000,00", "= 3.234,56",
        cleaned("2 hücre toplandı"), "1.234,56\t2.000,00");
    row("TAX 500", "TAX 500", "TAX 500", "= 0", "", "");
    // Its "," and "." read the Turkish way: the reading guard's warning stays.
    row("$1,234.56", "$1,234.56", "1,234.56", "= 1,23456", "⚠ Okuma: 1,234.56 → 1,23456 okundu",
        "$1,234.56");
    // The limit counts the cleaned text. Too long as pasted, the paste is undone whole.
    const QString column = QStringLiteral("1.234,56\n").repeated(200);
    row("2 000 characters in a column", column, "", refused, "", "");
    const QString padded = "1.234,56 ₺" + QString(1990, u' ');
    row("2 000 characters, most of them spaces", padded, "1.234,56", "= 1.234,56",
        "Yapıştırırken ₺ çıkarıldı.", "");
}

void TestWindowInput::paste_cleans_amounts() {
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    QFETCH(QString, small);
    QFETCH(QString, notice);
    QFETCH(QString, undone);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(window->expression, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), field);
    QCOMPARE(window->sub_result->text(), small);
    const QString shown = window->notice_text();
    QVERIFY2(notice.isEmpty() ? shown.isEmpty() : shown.startsWith(notice), qPrintable(shown));
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), undone);
    QVERIFY(window->expression->paste_note().isEmpty());
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), QString());
}

void TestWindowInput::every_paste_way_cleans_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("Shift+Insert") << "Shift+Insert";
    QTest::newRow("the field's menu") << "menu";
}

// Into typed text at the cursor, which stays one undo step of its own.
void TestWindowInput::every_paste_way_cleans() {
    QFETCH(QString, way);
    QTest::keyClicks(window->expression, "2*");
    QGuiApplication::clipboard()->setText("1.234,50 TL");
    if (way == u"Ctrl+V") {
        QTest::keyClick(window->expression, Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"Shift+Insert") {
        QTest::keyClick(window->expression, Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window->expression->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->expression, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == u"Yapıştır") menu->setActiveAction(action);
        QCOMPARE(menu->activeAction()->text(), "Yapıştır");
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QCOMPARE(window->expression->text(), "2*1.234,50");
    QCOMPARE(window->sub_result->text(), "= 2.469");
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), "2*1.234,50 TL");
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), "2*");
}

// Ctrl+Y ("Yinele") redoes as Ctrl+Shift+Z does.
void TestWindowInput::undo_and_redo_keys() {
    QTest::keyClicks(window->expression, "12");
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), "");
    QTest::keyClick(window->expression, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->expression->text(), "12");
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->expression->text(), "12");
    QCOMPARE(window->sub_result->text(), "= 12");
}

QTEST_MAIN(TestWindowInput)
#include "tst_window_input.moc"
