// Help beyond the basics: how the input was read, reusing history rows, plain copy, names for
// screen readers, and a sharp logo on scaled screens.
#include "announcer.h"
#include "focus_button.h"
#include "history_entry.h"
#include "history_row.h"
#include "history_title.h"
#include "key_tables.h"
#include "neon_button.h"
#include "reading_notice.h"
#include "velkor_calculator.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <memory>

using velkor::HistoryRow;
using velkor::VelkorCalculator;

// Drives a real calculator window the way a person does, by keys, clicks and menus, and checks
// what is shown, what lands on the clipboard and what a screen reader is told. Qt Test runs init()
// before and cleanup() after each test function and each of its data rows, so no field text,
// history or memory passes from one case to the next. The functions ending in _data fill a table
// of inputs and expected texts, which the function of the same name reads with QFETCH. Copy tests
// share one path: context_menu() opens a menu, trigger() or a key chooses an entry, and the
// clipboard is compared. Announcement tests spy on the announcer before they act, then read the
// texts in order through said_texts().
class TestUsability : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tooltip_tells_how_input_was_read_data();
    void tooltip_tells_how_input_was_read();
    void tooltip_shows_markup_as_typed();
    void tooltip_explains_a_stale_preview();
    void tooltips_are_dark_and_on_the_screen();
    void history_menu_data();
    void history_menu();
    void history_offers_the_other_reading();
    void reuse_after_return_starts_anew_data();
    void reuse_after_return_starts_anew();
    void whole_history_copy_data();
    void whole_history_copy();
    void comments_become_labels_data();
    void comments_become_labels();
    void reading_notice_data();
    void reading_notice();
    void notice_closes_and_opens_once();
    void long_notice_keeps_its_head_and_the_value();
    void history_rows_work_from_the_keyboard();
    void plain_copy_data();
    void plain_copy();
    void spreadsheet_copy_data();
    void spreadsheet_copy();
    void words_copy_data();
    void words_copy();
    void no_copy_menu_after_error();
    void every_key_has_a_spoken_name();
    void rows_and_lines_are_named_and_results_announced();
    void every_result_is_announced();
    void memory_clearing_and_closing_are_announced();
    void notice_is_said_for_the_finished_text_data();
    void notice_is_said_for_the_finished_text();
    void menus_are_named_and_copies_confirmed_data();
    void menus_are_named_and_copies_confirmed();
    void result_menu_by_keyboard_data();
    void result_menu_by_keyboard();
    void tabs_and_rows_for_a_screen_reader();
    void tab_walk_stops_once_at_the_modes();
    void arrows_move_along_the_modes_data();
    void arrows_move_along_the_modes();
    void logo_is_sharp_on_scaled_screens();

private:
    // Index 0 is the newest calculation, or the first sample row while nothing has been
    // calculated. Call it again after a calculation instead of keeping the pointer, as a new row
    // then takes the top place. On an empty list value(0) would give a null pointer, not an
    // assertion.
    HistoryRow* first_row() const { return window->history_rows().value(0); }
    // A spy is a list of argument lists, one for each emission, and the text is the first
    // argument. The result runs from the oldest emission to the newest and covers all since the
    // spy was made or last cleared.
    static QStringList said_texts(const QSignalSpy& said) {
        QStringList texts;
        for (const QList<QVariant>& arguments : said)
            texts.append(arguments.at(0).toString());
        return texts;
    }
    // Right-clicks `target` and returns the menu it opened, if any.
    QMenu* context_menu(QWidget* target) {
        // sendEvent() returns once the handler has run, so the menu is already the active popup on
        // the next line. This needs menus that open without an event loop of their own: one that
        // blocked would keep this call from returning.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &event);
        // The cast gives null both when no popup opened and when the popup is not a menu.
        // no_copy_menu_after_error() relies on that null, while the other callers need a menu and
        // must not pass null on to trigger().
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Captions are compared whole, so a count inside one, as in "(1 işlem)", has to match too.
    // Triggering an action does not close its menu, hence the explicit close(); without it the
    // next activePopupWidget() could still be this one. QFAIL leaves only this helper: the calling
    // test is marked as failed but runs on.
    void trigger(QMenu* menu, const QString& caption) {
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                action->trigger();
                menu->close();
                return;
            }
        QFAIL(qPrintable("no menu entry " + caption));
    }
    // The text the tooltip window shows (a tooltip that might be markup is escaped markup).
    QString shown_tooltip() const {
        const QString tip = tooltip();
        // Text that Qt would take for plain is shown as it stands. Otherwise the tooltip window
        // would render it as HTML, so the same rendering is done below and its plain text
        // returned, which turns the escaped signs back into the typed ones.
        if (!Qt::mightBeRichText(tip)) return tip;
        QTextDocument shown;
        shown.setHtml(tip);
        return shown.toPlainText();
    }
    // The small line's tooltip as it is about to show.
    QString tooltip() const {
        QWidget* line = window->sub_result;
        // The text is read only after the line has handled a ToolTip event, so a tooltip that is
        // filled in at that moment is seen in its current state and not in that of an earlier
        // hover.
        QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), line->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(line, &event);
        return line->toolTip();
    }

    // A dot reaches the fixture's own helpers, such as open(), calculate() and key(), and an arrow
    // reaches the calculator window it holds. So window.calculate(text) takes the text to type,
    // while window->calculate() works on what the field already contains.
    WindowFixture window;
};

// A failed check here makes Qt Test skip the test function that would follow, so the tests may use
// the window without checking that it opened.
void TestUsability::init() {
    QVERIFY(window.open());
}

// Runs after a failed test as well, where a check returned early, so the window of a failed case
// is not carried into the next one.
void TestUsability::cleanup() {
    window.close();
}

// "read" is what follows "Yorumlanan: " on the first line, and "more" is the whole rest of the
// tooltip with its line breaks. An empty "more" therefore claims that no further line is there.
void TestUsability::tooltip_tells_how_input_was_read_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("more"); // the lines after the first, once calculated
    QTest::newRow("thousands mark") << "1.500×2"
                                    << "1500 × 2"
                                    << "Yazıyla: üç bin";
    // The dot separates thousands, so 0.001 loses it and becomes 0001, which is 1. Since the
    // writer may have meant a decimal, the warning names both readings and gives the value of the
    // other one.
    QTest::newRow("three decimals read as thousands")
        << "0.001"
        << "1"
        << "⚠ Okuma: 0.001 → 1 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.\n"
           "Diğer okuma: 0,001 = 0,001\nYazıyla: bir";
    // A comma without a space after it is the decimal sign, so this call has the single argument
    // 2,3 and pow reports that it takes two. With a space, pow(2, 3) would have two arguments.
    QTest::newRow("comma inside a call")
        << "pow(2,3)"
        << "pow(2,3)"
        << "pow iki değer alır; değerleri virgül ve boşlukla ayırın: pow(2, 3).\nKonum 1: pow(2,3)";
    // The per cent sign applies to its own number only: 10% is 0,1 and the sum is 200,1, read out
    // as "iki yüz virgül bir". The other reading takes ten per cent of the 200 and gives 220.
    QTest::newRow("per cent") << "200+10%"
                              << "200 + 10 × 0,01"
                              << "⚠ Okuma: 200+10% → 200 + 0,1 okundu: \"%\" yalnızca kendi "
                                 "sayısını yüzdeye çevirir, toplananı değil.\nDiğer okuma: 200 + "
                                 "200 × 10% = 220\nYazıyla: iki yüz virgül bir";
    // A hint after the unchanged message, for habits from school, shops and invoices.
    QTest::newRow("12:4") << "12:4"
                          << "12:4"
                          << "Sözdizimi hatası: geçersiz karakter: :\nKonum 3: :\n"
                             "İpucu: bölmek için / ya da ÷ yazın";
    QTest::newRow("3x4") << "3x4"
                         << "3x4"
                         << "Sözdizimi hatası.\nKonum 2: x4\nİpucu: çarpmak için * ya da × yazın";
    // The position counts characters of the typed text, not of the reading above it: T is the
    // tenth character of "1.250,00 TL", but would be the ninth of "1250,00 TL", where the
    // thousands mark is gone.
    QTest::newRow("1.250,00 TL")
        << "1.250,00 TL"
        << "1250,00 TL"
        << "Sözdizimi hatası.\nKonum 10: TL\n"
           "İpucu: tutarı birimsiz yazın (yapıştırırken birim kendiliğinden çıkar)";
    // 0,125 lies exactly between 0,12 and 0,13, and round() goes to the even digit. The words
    // therefore say 0,12, the value of the calculation, while the note adds the 0,13 that rounding
    // halves up would give.
    QTest::newRow("round(0,125, 2)")
        << "round(0,125, 2)"
        << "round(0,125, 2)"
        << "Yarım yukarı yuvarlama: 0,13\nYazıyla: sıfır virgül on iki";
    // The root sign is written as the function it stands for, and both minus signs become the
    // typographic one. The value is −3 ÷ 2^−1 = −3 ÷ 0,5 = −6, "eksi altı".
    QTest::newRow("signs and symbols") << "-√(9)÷2^-1"
                                       << "−sqrt(9) ÷ 2 ^ −1"
                                       << "Yazıyla: eksi altı";
    QTest::newRow("markup stays text") << "1 < 2 # <b>"
                                       << "1 < 2"
                                       << "Geçersiz veya desteklenmeyen ifade.\nKonum 1: 1 < 2";
    // Three precisions of one value: the double with its 16 digits, the fraction carried to 30
    // digits and marked as going on, and the words, which read out just the 12 decimals that the
    // result line shows.
    QTest::newRow("hidden digits") << "1/3"
                                   << "1 ÷ 3"
                                   << "Değer: 0,3333333333333333\n"
                                      "Tam değer: 0,333333333333333333333333333333…\n"
                                      "Yazıyla: sıfır virgül üç yüz otuz üç milyar üç yüz otuz "
                                      "üç milyon üç yüz otuz üç bin üç yüz otuz üç";
    // Sixteen digits are more than the words cover, so the line with "Yazıyla" is left out. As the
    // number is also shown in full, the reading stays the only line.
    QTest::newRow("too many digits to read out") << "1.234.567.890.123.456"
                                                 << "1234567890123456"
                                                 << "";
}

// The reading has to be the same before and after the calculation, so the first line is checked
// twice. What follows it is compared only once calculated, when an error message or the exact
// value can be there. On failure the second line must equal the small line, so that both places
// give one reason.
void TestUsability::tooltip_tells_how_input_was_read() {
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(QString, more);
    window->expression->setText(typed);
    QCOMPARE(tooltip().section('\n', 0, 0), "Yorumlanan: " + read);
    window->calculate();
    QCOMPARE(shown_tooltip().section('\n', 0, 0), "Yorumlanan: " + read);
    QCOMPARE(shown_tooltip().section('\n', 1), more);
    // A failure's message is the line the small line shows.
    if (window->result_label->text() == "Hata")
        QCOMPARE(tooltip().section('\n', 1, 1), window->sub_result->text());
}

// The tooltip is rendered as HTML, as the tooltip window would do it. Tags that were not escaped
// would vanish from the plain text, so finding them there in both the reading and the position
// line proves the escaping of each.
void TestUsability::tooltip_shows_markup_as_typed() {
    window->expression->setText("'<b>x</b>'");
    QTextDocument shown; // what the tooltip window renders
    shown.setHtml(tooltip());
    QCOMPARE(shown.toPlainText(), "Yorumlanan: '<b>x</b>'\nGeçersiz değer.\nKonum 1: '<b>x</b>'");
}

// After "2+" the small line still shows "= 2", the value of the last complete text, and the
// tooltip has to say why no newer one is there. Clearing must empty the tooltip, and a calculation
// of nothing has no reading to show, so the message then stands without a "Yorumlanan" line.
void TestUsability::tooltip_explains_a_stale_preview() {
    QTest::keyClicks(window->expression, "2");
    QCOMPARE(tooltip(), "Yorumlanan: 2\nYazıyla: iki");
    QTest::keyClicks(window->expression, "+");
    QCOMPARE(window->sub_result->text(), "= 2");
    QCOMPARE(tooltip(), "Yorumlanan: 2 +\nSözdizimi hatası: işlem yarım kalmış.\nKonum 2: +");
    window->clear_all();
    QVERIFY(tooltip().isEmpty());
    window->calculate(); // nothing typed: only the reason
    QCOMPARE(tooltip(), "Lütfen bir işlem girin.");
}

// Drawn in the window's colours (the sheet's polish must not bring back the light default),
// and no wider than the screen, however long the text.
void TestUsability::tooltips_are_dark_and_on_the_screen() {
    // A thousand digits without a space offer no place to break a line at a word, which is the
    // hardest case for the width limit. The 0.125 adds a doubtful reading, so the tooltip carries
    // its warning lines as well.
    window->expression->setText(QString(1000, u'7') + "+0.125");
    QWidget* line = window->sub_result;
    QToolTip::showText(line->mapToGlobal(QPoint(2, 2)), window->reading_tooltip(), line);
    QWidget* tip = nullptr;
    // The tooltip may take a moment to appear, so the condition is polled. It may not count as the
    // active popup, so the top-level windows are searched too, by class name, because QTipLabel is
    // private to Qt and cannot be named in a cast.
    QTRY_VERIFY((tip = QApplication::activePopupWidget()) || [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QTipLabel") && w->isVisible()) tip = w;
        return tip != nullptr;
    }());
    const QImage drawn = tip->grab().toImage();
    // Taken four pixels in from the right and bottom edges, to meet the background and not the
    // border. Lightness runs from 0 to 255, so the limit of 80 allows any dark shade without
    // fixing the exact colour.
    const QColor corner = drawn.pixelColor(drawn.width() - 4, drawn.height() - 4);
    QVERIFY2(corner.lightness() < 80, qPrintable(corner.name()));
    QVERIFY(tip->screen()->availableGeometry().contains(tip->frameGeometry()));
    QVERIFY(tip->width() <= window->width());
    QToolTip::hideText();
}

void TestUsability::history_menu_data() {
    QTest::addColumn<bool>("sample");
    QTest::newRow("sample row") << true;
    QTest::newRow("row of a calculation") << false;
}

// A sample row has the same menu as a real one, and only the entry for the whole history differs,
// as samples are not part of `history`. The checks go on in one window, so each step sets the
// field to a known text before it inserts.
void TestUsability::history_menu() {
    QFETCH(bool, sample);
    if (!sample) {
        window->expression->setText("1.234,5×2");
        window->calculate();
        // Empties the field but not the history, so the row just made is still the first one
        // below.
        window->clear_all();
    }
    const QString expr = sample ? "125 × 96" : "1.234,5×2";
    const QString result = sample ? "12.000" : "2.469";
    HistoryRow* row = first_row();
    QCOMPARE(row->expression(), expr);

    QMenu* menu = context_menu(row);
    QVERIFY(menu);
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) captions.append(action->text());
    // Sample rows are not entries: there is nothing of the session to copy yet.
    const QString copy_all =
        sample ? "Tüm geçmişi kopyala (0 işlem)" : "Tüm geçmişi kopyala (1 işlem)";
    // The lists are compared whole, which fixes the order of the entries as well as their
    // captions. Separators are left out above, so moving one does not break the test.
    QCOMPARE(captions, (QStringList{"İfadeyi ekle", "Sonucu ekle", "Sonucu kopyala",
                                    "Hesap tablosu için kopyala", "Satırı kopyala", copy_all}));
    // Relies on the copy of the whole history being the last action of the menu. With 0 entries it
    // is there but disabled.
    QCOMPARE(menu->actions().back()->isEnabled(), !sample);
    trigger(menu, "Satırı kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), expr + " = " + result + "\t" + row->timestamp());
    trigger(context_menu(row), "Sonucu kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), result);

    // Inserted at the cursor, and read back as the number it shows.
    window->expression->setText("()");
    // Puts the cursor between the parentheses, so the result must land inside them. The preview
    // then shows that "12.000" is read back as twelve thousand, its dot as a thousands mark.
    window->expression->setCursorPosition(1);
    trigger(context_menu(row), "Sonucu ekle");
    QCOMPARE(window->expression->text(), "(" + result + ")");
    QCOMPARE(window->sub_result->text(), "= " + result);
    // The cursor is still inside the parentheses after the insertion. Moved to the end, the "+"
    // and the expression follow the closing one, as in "(12.000)+125 × 96".
    window->expression->end(false);
    QTest::keyClicks(window->expression, "+");
    trigger(context_menu(row), "İfadeyi ekle");
    QCOMPARE(window->expression->text(), "(" + result + ")+" + expr);

    window->expression->clear();
    QTest::mouseDClick(row, Qt::LeftButton);
    QCOMPARE(window->expression->text(), result);
    // Inserting from a row and previewing the outcome add no entry: the history has the one
    // calculation made above, or none for the sample row.
    QCOMPARE(window->history.size(), std::size_t(sample ? 0 : 1));
}

// 0.125*8 is read as 125 × 8 = 1.000. The extra entry inserts the text with the decimal comma in
// place of the dot, so the field holds 0,125*8 and the preview 1. That text is no longer in doubt,
// so the row of its own calculation must lack the entry.
void TestUsability::history_offers_the_other_reading() {
    window->expression->setText("0.125*8");
    window->calculate();
    window->clear_all();
    QMenu* menu = context_menu(first_row());
    QVERIFY(menu);
    trigger(menu, "Diğer okumayla ekle");
    QCOMPARE(window->expression->text(), "0,125*8");
    QCOMPARE(window->sub_result->text(), "= 1");
    // A row read as meant offers nothing of the kind.
    window->calculate();
    // The row is fetched again, because the calculation above put a new one on top and the earlier
    // row still has the entry.
    menu = context_menu(first_row());
    for (QAction* action : menu->actions())
        QVERIFY(action->text() != "Diğer okumayla ekle");
    menu->close();
}

// Field state after "0.125*8" Return × the way a row is reused: the text just calculated is
// replaced, anything the person has touched since takes the insertion at the cursor.
void TestUsability::reuse_after_return_starts_anew_data() {
    // A small script of steps with a backslash between them: "e" presses End, "b" presses
    // Backspace, and anything else is typed as it is. So "e\+\b" means End, a plus sign,
    // Backspace, and an empty script presses nothing.
    QTest::addColumn<QString>("then"); // typed into the field after Return
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("field");
    const QString expression = "0.125*8", result = "1.000", other = "0,125*8";
    const QList<std::pair<QString, QString>> kinds = {{"İfadeyi ekle", expression},
                                                      {"Sonucu ekle", result},
                                                      {"Diğer okumayla ekle", other},
                                                      {"double-click", result},
                                                      {"Space", result}};
    // Five ways of reuse times three states of the field make fifteen rows. For "Sonucu ekle" the
    // field ends as "1.000" when untouched, as "0.125*8+1.000" after a typed plus, and as
    // "0.125*81.000" when the plus was taken back: that text looks unchanged, yet it is added to
    // and not replaced.
    for (const auto& [how, inserted] : kinds) {
        QTest::addRow("unchanged, %s", qPrintable(how)) << "" << how << inserted;
        // The caret moved first (End), so the "+" goes on at it instead of on the result.
        QTest::addRow("edited, %s", qPrintable(how))
            << "e\\+" << how << expression + "+" + inserted;
        // Typed and taken back is still the person's own text.
        QTest::addRow("edited back, %s", qPrintable(how))
            << "e\\+\\b" << how << expression + inserted;
    }
}

// Plays the script on the field after a calculation, then reuses the first row by double-click, by
// Space or by the menu entry named in "how". The outcome depends on whether the field was touched
// since Return, not on whether its text differs.
void TestUsability::reuse_after_return_starts_anew() {
    QFETCH(QString, then);
    QFETCH(QString, how);
    QFETCH(QString, field);
    window->expression->setText("0.125*8");
    QVERIFY(window->calculate());
    for (const QString& key : then.split("\\", Qt::SkipEmptyParts))
        if (key == u"b")
            QTest::keyClick(window->expression, Qt::Key_Backspace);
        else if (key == u"e")
            QTest::keyClick(window->expression, Qt::Key_End);
        else
            QTest::keyClicks(window->expression, key);
    HistoryRow* row = first_row();
    if (how == u"double-click") {
        QTest::mouseDClick(row, Qt::LeftButton);
    } else if (how == u"Space") {
        row->setFocus();
        QTest::keyClick(row, Qt::Key_Space);
    } else {
        trigger(context_menu(row), how);
    }
    QCOMPARE(window->expression->text(), field);
    // Replaced by a selection, so Ctrl+Z gives the calculated text back.
    if (then.isEmpty() && field != u"0.125*8") {
        // QLineEdit::setText() would empty the undo history, so a Ctrl+Z that works shows that the
        // text was replaced as an edit. The case of "İfadeyi ekle" is left out by the condition,
        // since there the new text equals the old and an undo would show nothing.
        QTest::keyClick(window->expression, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window->expression->text(), "0.125*8");
    }
}

// Each calculation as a table row without its time (checked apart): expression, label, result
// as shown, plain number.
void TestUsability::whole_history_copy_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("through"); // "title" (Menu key on it) or "row" (right-click)
    QTest::addColumn<QStringList>("rows");
    // Builds matching inputs and expected rows for 1 to `count`. For 2 the input is "2*1.000" and
    // the row "2*1.000", an empty label, "2.000", "2000" and "2000", with tabs between them, so
    // the empty label still takes up its column.
    const auto thousands = [](int count) {
        QStringList typed, rows;
        for (int i = 1; i <= count; ++i) {
            typed.append(QString::number(i) + "*1.000");
            rows.append(QString::number(i) + "*1.000\t\t" + QString::number(i) + ".000\t" +
                        QString::number(i) + "000\t" + QString::number(i) + "000");
        }
        return std::pair{typed, rows};
    };
    QTest::newRow("none yet: sample rows are not entries")
        << QStringList{} << "title" << QStringList{};
    QTest::newRow("one") << QStringList{"2+3"} << "row" << QStringList{"2+3\t\t5\t5\t5"};
    // Three calculations but one row: the unfinished "1+" and the division by zero leave no entry,
    // so they count neither in the caption nor in the copied table.
    QTest::newRow("failures are not entries")
        << QStringList{"2+3", "1+", "7÷0"} << "title" << QStringList{"2+3\t\t5\t5\t5"};
    QTest::newRow("13: the one not shown too")
        << thousands(13).first << "title" << thousands(13).second;
    QTest::newRow("30") << thousands(30).first << "row" << thousands(30).second;
    // The last two columns differ only in the decimal sign: 0,3 for a Turkish sheet and 0.3 for
    // programs that expect a point. A comment becomes the label without its surrounding spaces,
    // and a bare "#" gives an empty one.
    QTest::newRow("labels and decimals")
        << QStringList{"12.500×12 # kira", "1.234,5×2 #", "0,1+0,2 #  yuvarlama  ", "-0,3"}
        << "title"
        << QStringList{"12.500×12\tkira\t150.000\t150000\t150000", "1.234,5×2\t\t2.469\t2469\t2469",
                       "0,1+0,2\tyuvarlama\t0,3\t0,3\t0.3", "-0,3\t\t-0,3\t-0,3\t-0.3"};
    // A real tab would start a new column and a real line break a new row, so both are written as
    // a backslash and a letter. The backslash itself is doubled, which keeps a typed "\t" apart
    // from a tab.
    QTest::newRow("tabs, line breaks and backslashes are written out")
        << QStringList{"1\t+2", "(1\n+2) # a\\b\tc"} << "row"
        << QStringList{"1\\t+2\t\t3\t3\t3", "(1\\n+2)\ta\\\\b\\tc\t3\t3\t3"};
}

// Calculates the inputs, opens the menu from the title or from the newest row, and compares the
// table line by line. Both ways must offer the same entry, with the number of entries in its
// caption.
void TestUsability::whole_history_copy() {
    QFETCH(QStringList, typed);
    QFETCH(QString, through);
    QFETCH(QStringList, rows);
    for (const QString& text : typed)
        window.calculate(text);
    // A known text put there beforehand shows whether a copy took place. With no entries the
    // disabled action must leave "önceki" untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    QMenu* menu = nullptr;
    if (through == u"title") {
        auto* title = window->findChild<velkor::HistoryTitle*>();
        QCOMPARE(title->focusPolicy(), Qt::TabFocus);
        QTest::keyClick(title, Qt::Key_F10, Qt::ShiftModifier);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    } else {
        menu = context_menu(first_row());
    }
    QVERIFY(menu);
    const QString caption = QStringLiteral("Tüm geçmişi kopyala (%1 işlem)").arg(rows.size());
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == caption) entry = action;
    QVERIFY2(entry, qPrintable(caption));
    QCOMPARE(entry->isEnabled(), !rows.isEmpty());
    trigger(menu, caption);
    const QString copied = QGuiApplication::clipboard()->text();
    if (rows.isEmpty()) {
        QCOMPARE(copied, "önceki");
        return;
    }
    QStringList lines = copied.split(u'\n');
    QCOMPARE(lines.takeFirst(), "İfade\tEtiket\tSonuç\tSayı\tDüz sayı (nokta ondalık)\tZaman");
    QCOMPARE(lines.takeLast(), ""); // every line ends with its break
    QCOMPARE(lines.size(), rows.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype time = lines[i].lastIndexOf(u'\t');
        QCOMPARE(lines[i].left(time), rows[i]);
        // Oldest first: the entry `history` holds last.
        QCOMPARE(lines[i].mid(time + 1), window->history[window->history.size() - 1 - i].timestamp);
    }
}

// The comment's note is presented as a label; everything that names the row names it first.
void TestUsability::comments_become_labels_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the expression the row shows
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("named"); // the row's name and its copied line, before the time
    QTest::newRow("label") << "12.500×12 # kira"
                           << "12.500×12"
                           << "kira"
                           << "kira: 12.500×12 eşittir 150.000";
    QTest::newRow("empty comment") << "2+2 #"
                                   << "2+2"
                                   << ""
                                   << "2+2 eşittir 4";
    QTest::newRow("markup stays text") << "2+2 # <b>x</b>"
                                       << "2+2"
                                       << "<b>x</b>"
                                       << "<b>x</b>: 2+2 eşittir 4";
    // Comments of several lines are joined with a middle dot into one label. The expression keeps
    // its line break, and also the space that stood before the first comment, as only the comment
    // itself is taken out.
    QTest::newRow("a comment on each line") << "(1 # bir\n+2) # iki"
                                            << "(1 \n+2)"
                                            << "bir · iki"
                                            << "bir · iki: (1 \n+2) eşittir 3";
    // Twenty repeats of 13 characters, less the trimmed last space, give 259 characters. That is
    // more than the row can show, while the name and the copied line must still have all of it.
    const QString long_note = QString("uzun bir not ").repeated(20).trimmed();
    QTest::newRow("long: cut in the row, whole in copies")
        << "5 # " + long_note << "5" << long_note << long_note + ": 5 eşittir 5";
}

// Follows one comment through all the places where the row uses it: the two labels in the row, the
// name for screen readers, the copied line, and the expression inserted into the field. Only
// expression() still returns the text with its comment.
void TestUsability::comments_become_labels() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    QFETCH(QString, named);
    window.calculate(typed);
    HistoryRow* row = first_row();
    QCOMPARE(row->expression(), typed.trimmed()); // kept as typed
    QCOMPARE(row->findChild<QLabel*>("historyExpr")->text(), shown);
    auto* note = row->findChild<velkor::ElidedLabel*>("historyLabel");
    QCOMPARE(note->text(), label);
    QCOMPARE(note->textFormat(), Qt::PlainText);
    QApplication::processEvents(); // the row is laid out before it is drawn
    // The length stands in for the width here: a label of more than 100 characters is expected to
    // be cut and a shorter one to fit. A new row with a label near that length could go either
    // way.
    QCOMPARE(note->is_elided(), label.size() > 100);
    QCOMPARE(row->accessibleName(), named + ", " + row->timestamp());
    trigger(context_menu(row), "Satırı kopyala");
    // The copied line is the spoken name with " = " in place of "eşittir" and a tab before the
    // time. replace() changes the string it is called on, so it works on a copy of `named`.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString(named).replace(" eşittir ", " = ") + "\t" + row->timestamp());
    // Inserted without the comment, which would swallow the text after it.
    window->expression->setText("()");
    window->expression->setCursorPosition(1);
    trigger(context_menu(row), "İfadeyi ekle");
    QCOMPARE(window->expression->text(), "(" + shown + ")");
}

// "notice" is the balloon beside the small line and "notes" what a screen reader finds in that
// line's description. They are equal when a reading is in doubt and differ when only the shown
// value is, so each has a column.
void TestUsability::reading_notice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice"); // "" when none opens
    QTest::addColumn<QString>("notes");  // what the small line's description adds
    QTest::newRow("grouped zero")
        << "0.125*8"
        << "⚠ Okuma: 0.125 → 125 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.\n"
           "Diğer okuma: 0,125 × 8 = 1"
        << "⚠ Okuma: 0.125 → 125 okundu: \".\" binlikleri ayırır; ondalık için \",\" yazın.\n"
           "Diğer okuma: 0,125 × 8 = 1";
    // Read in the Turkish way, the comma is the decimal sign and the dot is dropped, which turns
    // 1,111.29 into 1,11129. The other reading swaps the two signs: 1.111,29 − 981,72 = 129,57.
    QTest::newRow("English decimals")
        << "1,111.29-981.72"
        << "⚠ Okuma: 1,111.29 → 1,11129 okundu: Türkçe yazımda \",\" ondalık, \".\" binlik "
           "ayırıcıdır.\nDiğer okuma: 1.111,29 − 981,72 = 129,57"
        << "⚠ Okuma: 1,111.29 → 1,11129 okundu: Türkçe yazımda \",\" ondalık, \".\" binlik "
           "ayırıcıdır.\nDiğer okuma: 1.111,29 − 981,72 = 129,57";
    // The input is read as meant, but the value is too small for the digits of the result line,
    // which shows 0. The notice says so, whereas the description lists the value and the exact
    // value.
    QTest::newRow("value shown as 0") << "1,6e-19"
                                      << "Sonuç 0 gösteriliyor; değer 1,6·10⁻¹⁹"
                                      << "Değer: 1,6·10⁻¹⁹\nTam değer: 1,6·10⁻¹⁹";
    QTest::newRow("Turkish notation") << "1.234,5×2"
                                      << ""
                                      << "";
    QTest::newRow("thousands") << "1.500"
                               << ""
                               << "";
    // 3.141 is a well-formed number with a thousands mark, so it raises no doubt by itself. In
    // 0.125 the lone zero before the mark is what makes that reading unlikely.
    QTest::newRow("three decimals as thousands, alone") << "3.141"
                                                        << ""
                                                        << "";
}

// Types key by key, so the notice has to open and keep up while the text grows. It then checks the
// same notes in the description, and that the balloon covers neither the field nor the results and
// leaves the focus where it was.
void TestUsability::reading_notice() {
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, notes);
    QTest::keyClicks(window->expression, typed);
    QCOMPARE(window->notice_text(), notice);
    // A screen reader gets the same notes, without hovering, after the tooltip's first line.
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(window->sub_result);
    const QString read = "Ön izleme\n" + tooltip().section('\n', 0, 0);
    // The description starts with "Ön izleme" and the reading. The notes follow only if there are
    // any, so a plain input leaves no empty line at the end.
    QCOMPARE(line->text(QAccessible::Description), notes.isEmpty() ? read : read + '\n' + notes);
    QCOMPARE(QApplication::focusWidget(), window->expression);
    // The rest measures the balloon, which these rows do not open.
    if (notice.isEmpty()) return;
    // Beside the small line, inside the display, clear of the field.
    auto* balloon = window->findChild<QWidget*>("readingNotice");
    QVERIFY(balloon && balloon->isVisible());
    // Both rectangles are mapped to the window, because positions relative to different parents
    // could not be compared.
    const QRect shown(balloon->mapTo(window.get(), QPoint(0, 0)), balloon->size());
    const QRect field(window->expression->mapTo(window.get(), QPoint(0, 0)),
                      window->expression->size());
    QVERIFY(!shown.intersects(field));
    // The result lines draw their texts right of it.
    for (velkor::ElidedLabel* line : {window->result_label, window->sub_result}) {
        // The drawn text is compared and not the whole label, since a label may reach under the
        // notice as long as its text keeps clear of it.
        const QRect text = line->drawn_rect().translated(line->mapTo(window.get(), QPoint()));
        QVERIFY2(!shown.intersects(text), qPrintable(line->objectName()));
    }
    // QRect::bottom() is the last row inside the rectangle, top + height − 1, hence the − 1 on the
    // other side as well. The notice and the small line must end on the same pixel row.
    QCOMPARE(
        shown.bottom(),
        window->sub_result->mapTo(window.get(), QPoint(0, window->sub_result->height() - 1)).y());
    QCOMPARE(balloon->focusPolicy(), Qt::NoFocus);
}

// Too long to show whole, keystroke after keystroke: the doubt's first line, then the other
// reading's value on a line of its own.
void TestUsability::long_notice_keeps_its_head_and_the_value() {
    // In the other reading, 49 × 0,125 = 6,125 and 12,5 × 8 = 100 make 106,125. With one more
    // digit the last product becomes 12,5 × 81 = 1012,5 and the sum 1.018,625.
    const QString text = QString("0.125+").repeated(49) + "12,5*8";
    auto* notice = window->findChild<velkor::ReadingNotice*>("readingNotice");
    // The same text comes back in the third step, so the value must follow a shrinking text as
    // well as a growing one and not stay at that of the second step.
    for (const auto& [typed, value] :
         {std::pair{text, "106,125"}, {text + "1", "1.018,625"}, {text, "106,125"}}) {
        window->expression->setText(typed);
        const QStringList lines = notice->shown_text().split('\n');
        QVERIFY2(lines.size() >= 2 && lines.first().startsWith("⚠ Okuma: 0.125 → 125 okundu"),
                 qPrintable(notice->shown_text()));
        const QString named = QString("Diğer okuma = %1").arg(value);
        QVERIFY2(lines.contains(named) || lines.contains(named + ':'),
                 qPrintable(notice->shown_text()));
    }
    // A value wider than the note is cut between its digit groups, inside the note.
    window->expression->setText(QString(150, u'7') + "+0.125");
    const QStringList lines = notice->shown_text().split('\n');
    const QString value = lines.last();
    // Whole groups of three digits are allowed on both sides of a single ellipsis, so a cut inside
    // a group fails. The first group can be asked for three digits too, because 150 digits divide
    // into 50 full groups.
    QVERIFY2(QRegularExpression("^\\d{3}(\\.\\d{3})*…\\d{3}(\\.\\d{3})*$").match(value).hasMatch(),
             qPrintable(notice->shown_text()));
    // Measures the lines in the notice's own font, so text that is cut off at the edge is found
    // even though the string is complete. Two pixels are allowed for rounding.
    for (const QString& line : lines)
        QVERIFY2(notice->fontMetrics().horizontalAdvance(line) <=
                     notice->contentsRect().width() + 2,
                 qPrintable(line));
}

// Follows one notice through its life: closed by Escape, kept closed while the same doubt is in
// the text, opened again by a new doubt, updated as that one grows, and gone once the text is
// clear.
void TestUsability::notice_closes_and_opens_once() {
    QTest::keyClicks(window->expression, "0.125");
    QVERIFY(!window->notice_text().isEmpty());
    // Escape closes the notice only; the next one clears.
    QTest::keyClick(window->expression, Qt::Key_Escape);
    QVERIFY(window->notice_text().isEmpty());
    QCOMPARE(window->expression->text(), "0.125");
    // The same doubt does not open it again while it lasts.
    QTest::keyClicks(window->expression, "*8");
    QVERIFY(window->notice_text().isEmpty());
    // An edit that removes the doubt, then a new one: it opens again, and follows the text.
    window->expression->setText("0,125*8");
    QTest::keyClicks(window->expression, "+1,111.2");
    QVERIFY(window->notice_text().startsWith("⚠ Okuma: 1,111.2 → 1,1112 okundu"));
    QTest::keyClicks(window->expression, "9");
    QVERIFY(window->notice_text().startsWith("⚠ Okuma: 1,111.29 → 1,11129 okundu"));
    // Without a doubt the notice goes by itself. With no notice left to close, a single Escape now
    // clears the field.
    window->expression->setText("1");
    QVERIFY(window->notice_text().isEmpty());
    QTest::keyClick(window->expression, Qt::Key_Escape);
    QCOMPARE(window->expression->text(), "");
}

// Each key is sent with the focus set to the row again, so every step starts from the row and not
// from wherever the last one left it. Nothing was calculated since the insertion, so the
// expression joins the inserted result without an operator: "12.000" and "125 × 96" make
// "12.000125 × 96".
void TestUsability::history_rows_work_from_the_keyboard() {
    HistoryRow* row = first_row();
    QCOMPARE(row->focusPolicy(), Qt::TabFocus);
    row->setFocus();
    QVERIFY(row->hasFocus());
    QTest::keyClick(row, Qt::Key_Space);
    QCOMPARE(window->expression->text(), "12.000");
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Menu);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    trigger(menu, "İfadeyi ekle");
    QCOMPARE(window->expression->text(), "12.000125 × 96");
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Backspace); // typing goes on in the field
    QCOMPARE(window->expression->text(), "12.000125 × 9");
}

// Both copies use a decimal point and no thousands marks. They differ in the digits: "plain" has
// those of the result line and "raw" those needed to give the double exactly.
void TestUsability::plain_copy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("plain"); // "Düz sayı olarak kopyala": the digits shown
    QTest::addColumn<QString>("raw");   // "Ham değeri kopyala": the double's own
    QTest::newRow("grouped whole") << "2.469"
                                   << "2469"
                                   << "2469";
    QTest::newRow("real") << "1.234,5"
                          << "1234.5"
                          << "1234.5";
    QTest::newRow("negative real") << "-0,5"
                                   << "-0.5"
                                   << "-0.5";
    // The binary sum of 0,1 and 0,2 is 0.30000000000000004. The result line rounds that away, so
    // its digits give 0.3 and only the raw copy has the noise.
    QTest::newRow("binary noise") << "0,1+0,2"
                                  << "0.3"
                                  << "0.30000000000000004";
    QTest::newRow("shown as 0") << "1e-300"
                                << "0"
                                << "1e-300";
    // 25! is larger than the range in which a double holds every whole number, so both copies must
    // come from the exact integer. Digits rounded to the precision of the result line would end in
    // more zeros.
    QTest::newRow("exact beyond the shown digits") << "fact(25)"
                                                   << "15511210043330985984000000"
                                                   << "15511210043330985984000000";
    QTest::newRow("after clearing") << ""
                                    << "0"
                                    << "0";
}

// An empty input stands for a window that was cleared and not for a calculation, which would fail
// on an empty field. The menu is opened anew for each copy because trigger() closes it.
void TestUsability::plain_copy() {
    QFETCH(QString, typed);
    QFETCH(QString, plain);
    QFETCH(QString, raw);
    if (typed.isEmpty()) {
        window->clear_all();
    } else {
        window->expression->setText(typed);
        QVERIFY(window->calculate());
    }
    QMenu* menu = context_menu(window->result_label);
    QVERIFY(menu);
    trigger(menu, "Düz sayı olarak kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), plain);
    trigger(context_menu(window->result_label), "Ham değeri kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), raw);
    trigger(context_menu(window->result_label), "Kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), window->result_label->text());
}

// The number is written for a Turkish sheet: no thousands marks, which might be taken for
// something else, and a comma for decimals. An empty "number" means that there is no such form,
// and the entry must then be disabled.
void TestUsability::spreadsheet_copy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number"); // "" where the entries are disabled
    QTest::newRow("1.234,56") << "1.234,56"
                              << "1234,56";
    QTest::newRow("0,125 (not 125)") << "0,125"
                                     << "0,125";
    QTest::newRow("12,5 (not a date)") << "12,5"
                                       << "12,5";
    QTest::newRow("-0,3") << "-0,3"
                          << "-0,3";
    QTest::newRow("whole: every digit") << "fact(17)"
                                        << "355687428096000";
    // The double nearest to this third is a whole number, and all of its digits are copied instead
    // of an exponent or a rounded form.
    QTest::newRow("whole-looking real") << "1e20/3"
                                        << "33333333333333331968";
    QTest::newRow("shown in its plain form") << "123456789012,5"
                                             << "123456789012,5";
    QTest::newRow("infinite") << "1e999"
                              << "";
}

// From the result's menu and the newest row's, hovered and chosen with Return.
void TestUsability::spreadsheet_copy() {
    QFETCH(QString, typed);
    QFETCH(QString, number);
    window.calculate(typed);
    QVERIFY(window->result_label->text() != "Hata");
    for (QWidget* target :
         {static_cast<QWidget*>(window->result_label), static_cast<QWidget*>(first_row())}) {
        // Set again for both menus. Otherwise the number copied from the result's menu would still
        // be there and hide a row menu that copies nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        QMenu* menu = context_menu(target);
        QVERIFY(menu);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == u"Hesap tablosu için kopyala") entry = action;
        QVERIFY(entry);
        QCOMPARE(entry->isEnabled(), !number.isEmpty());
        // Goes through the menu's own key handling, unlike trigger(), so it also shows that the
        // entry can be chosen and that the menu closes after it.
        menu->setActiveAction(entry);
        QTest::keyClick(menu, Qt::Key_Return);
        // Return does nothing on a disabled entry and leaves the menu open, so Escape has to close
        // it before the wait below.
        if (number.isEmpty()) QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QGuiApplication::clipboard()->text(), number.isEmpty() ? "önceki" : number);
    }
}

// "words" reads out the shown value, and "amount" turns it into lira and kuruş, so the 0,5 of
// 6.282,5 is "virgül beş" in one and fifty kuruş in the other. A label goes in front of both.
void TestUsability::words_copy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words"); // "" where the entries are disabled
    // The two columns can differ in value. 2,675 as a double lies a little below the half, so
    // round() gives 2,67 and the words say that, while the amount follows the half-up note and
    // says 68 kuruş.
    QTest::addColumn<QString>("amount");
    QTest::newRow("amount with kuruş")
        << "6.282,5"
        << "altı bin iki yüz seksen iki virgül beş"
        << "Yalnız altı bin iki yüz seksen iki Türk lirası elli kuruş";
    // The kuruş of the half-up note, not of the value round() gives.
    QTest::newRow("round(2,675, 2)") << "round(2,675, 2)"
                                     << "iki virgül altmış yedi"
                                     << "Yalnız iki Türk lirası altmış sekiz kuruş";
    QTest::newRow("whole") << "1.000.000"
                           << "bir milyon"
                           << "Yalnız bir milyon Türk lirası";
    QTest::newRow("labelled") << "1.000.000 # ikramiye"
                              << "ikramiye: bir milyon"
                              << "ikramiye: Yalnız bir milyon Türk lirası";
    // This is 10^36, for which there is no scale word, so neither entry has a text to offer.
    // Infinity below has none for a different reason: it has no digits.
    QTest::newRow("beyond the scale words") << "(10^12)^3"
                                            << ""
                                            << "";
    QTest::newRow("infinite") << "1e999"
                              << ""
                              << "";
}

// Checks both entries on the same result. For an empty text the trigger meets a disabled action,
// which must leave the clipboard alone, and trigger() still closes the menu for the next round.
void TestUsability::words_copy() {
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, amount);
    window->expression->setText(typed);
    QVERIFY(window->calculate());
    for (const auto& [caption, text] : {std::pair{QStringLiteral("Yazıyla kopyala"), words},
                                        {QStringLiteral("Tutar olarak yazıyla kopyala"), amount}}) {
        QMenu* menu = context_menu(window->result_label);
        QVERIFY(menu);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == caption) entry = action;
        QVERIFY(entry);
        QCOMPARE(entry->isEnabled(), !text.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        trigger(menu, caption);
        QCOMPARE(QGuiApplication::clipboard()->text(), text.isEmpty() ? "önceki" : text);
    }
}

// The error follows a successful result on purpose: if the old digits survived the failure, the
// menu or plain_result() would still offer them.
void TestUsability::no_copy_menu_after_error() {
    window->expression->setText("fact(170)^13");
    QVERIFY(window->calculate());
    const QString digits = window->plain_result();
    // 170! is about 7,26·10^306 and its 13th power about 10^3989, far beyond any double, so the
    // 3990 digits can only come from exact integers.
    QCOMPARE(digits.size(), 3990);
    QCOMPARE(digits, window->result_label->text()); // shown ungrouped already, all digits
    window->expression->setText("7÷0");
    window->calculate();
    QCOMPARE(window->result_label->text(), "Hata");
    QVERIFY(!context_menu(window->result_label));
    QVERIFY(window->plain_result().isEmpty());
}

// Compares the number of buttons with the sizes of the three key tables, so a key missing from the
// window is noticed. Each name must differ from the key's caption, which may be a mere sign, and
// must be the tooltip as well, so that sighted and blind users get the same word.
void TestUsability::every_key_has_a_spoken_name() {
    const auto keys = window->findChildren<velkor::NeonButton*>();
    QCOMPARE(std::size_t(keys.size()), velkor::keys::MEMORY_KEYS.size() +
                                           velkor::keys::KEYPAD.size() +
                                           velkor::keys::SCIENCE.size());
    QSet<QString> names;
    for (auto* key : keys) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(key);
        QVERIFY(spoken);
        const QString name = spoken->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && name != key->text(), qPrintable(key->text()));
        QCOMPARE(key->toolTip(), name);
        names.insert(name);
    }
    QCOMPARE(names.size(), keys.size()); // no two keys are heard alike (sin and sinh)
    for (const char* expected :
         {"Geri sil", "İşaret değiştir", "Üssü", "Karekök", "Mutlak değer", "Belleği göster",
          "Diğer fonksiyonlar", "Bölü", "Çarpı", "Eksi", "Artı", "Eşittir", "Yüzde"})
        QVERIFY2(names.contains(QString::fromUtf8(expected)), expected);
}

// Checks the names of a row and of the field, then how the field's description carries the answer:
// filled by a calculation, emptied as soon as the text changes, and filled with the reason after a
// failure.
void TestUsability::rows_and_lines_are_named_and_results_announced() {
    QCOMPARE(QAccessible::queryAccessibleInterface(first_row())->text(QAccessible::Name),
             "125 × 96 eşittir 12.000, 24.05.2025 14:35:21");
    QCOMPARE(QAccessible::queryAccessibleInterface(window->expression)->text(QAccessible::Name),
             "İşlem");
    auto* big = QAccessible::queryAccessibleInterface(window->result_label);
    QCOMPARE(big->text(QAccessible::Description),
             "Sonuç. Menü tuşu ya da Shift+F10 kopyalama seçeneklerini açar");

    // The focused field carries the answer for a screen reader until the text changes.
    QSignalSpy announced(window.get(), &VelkorCalculator::result_shown);
    window->expression->setText("1.234,5×2");
    window->calculate();
    QCOMPARE(window->expression->accessibleDescription(), "Sonuç: 2.469");
    window->expression->setText("7÷0");
    QCOMPARE(window->expression->accessibleDescription(), "");
    window->calculate();
    QCOMPARE(window->expression->accessibleDescription(), "Hata: Sıfıra bölme hatası.");
    // Two calculations, two signals: the changes of the text between them emit none. For a failure
    // the signal carries "Hata", and the reason is found only in the field's description.
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced[0][0].toString(), "2.469");
    QCOMPARE(announced[1][0].toString(), "Hata");
    QCOMPARE(big->text(QAccessible::Name), "Hata");
}

// Each answer is announced, the same result twice too (that a listening screen reader hears it
// as a notification showing anew is the AT-SPI group's to check).
void TestUsability::every_result_is_announced() {
    auto* announcer = window->findChild<velkor::Announcer*>("announcer");
    QVERIFY(announcer);
    QSignalSpy said(announcer, &velkor::Announcer::announced);
    window.calculate("12+3");
    window.calculate("12+3");
    window.calculate("7÷0");
    // The equal texts are the point: an announcer that spoke only on a change would leave the
    // second Return without an answer.
    QCOMPARE(said_texts(said),
             (QStringList{"Sonuç: 15", "Sonuç: 15", "Hata: Sıfıra bölme hatası."}));
    QVERIFY(!announcer->isVisible()); // with nobody listening, nothing is shown
}

// The memory's value (its line is skipped by the keyboard), an Escape that clears, one that
// closes the notice: each is said, not only the key.
void TestUsability::memory_clearing_and_closing_are_announced() {
    QSignalSpy said(window->findChild<velkor::Announcer*>("announcer"),
                    &velkor::Announcer::announced);
    window.calculate("1/3");
    QTest::mouseClick(window.key("MS"), Qt::LeftButton);
    QPushButton* view = window.key(QStringLiteral("M\u2304"));
    // Given as a focus that came by Tab, so the button is in the state a keyboard user would find
    // when Space opens the menu.
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Space);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), "Bellek: 0,333333333333");
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    window->expression->setFocus();
    QTest::keyClicks(window->expression, "+0.125");
    QVERIFY(!window->notice_text().isEmpty());
    // The same key twice with two effects: the first press closes the notice and the second clears
    // the field, and each must be heard as its own message, "Not kapatıldı" and then "Temizlendi".
    QTest::keyClick(window->expression, Qt::Key_Escape);
    QTest::keyClick(window->expression, Qt::Key_Escape);
    QCOMPARE(window->expression->text(), "");
    // MS calculates first, and says its result.
    QCOMPARE(said_texts(said),
             (QStringList{"Sonuç: 0,333333333333", "Sonuç: 0,333333333333",
                          "Bellek: 0,333333333333", "Not kapatıldı", "Temizlendi"}));
}

// Return and a pause in typing both count as the end of the text, so both are tried. Only the end
// of the message is listed, which holds the value of the complete input: a notice spoken too early
// would end with the value of a shorter text.
void TestUsability::notice_is_said_for_the_finished_text_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("returned"); // Return, or a pause in typing
    QTest::addColumn<QString>("said");  // the end of the one notice said
    QTest::newRow("0.125*8, a pause") << "0.125*8" << false << "Diğer okuma: 0,125 × 8 = 1";
    QTest::newRow("0.125*8, Return") << "0.125*8" << true << "Diğer okuma: 0,125 × 8 = 1";
    QTest::newRow("1,111.29-981.72, a pause")
        << "1,111.29-981.72" << false << "Diğer okuma: 1.111,29 − 981,72 = 129,57";
    QTest::newRow("1,6e-19, Return") << "1,6e-19" << true << "değer 1,6·10⁻¹⁹";
}

// Opened while typing, the notice is said once, for the whole text, on one line.
void TestUsability::notice_is_said_for_the_finished_text() {
    QFETCH(QString, typed);
    QFETCH(bool, returned);
    QFETCH(QString, said);
    // Made before the first key, so a notice spoken in the middle of the typing is counted too and
    // breaks the expected number of one.
    QSignalSpy spoken(window->findChild<velkor::Announcer*>("announcer"),
                      &velkor::Announcer::announced);
    window->expression->setFocus();
    QTest::keyClicks(window->expression, typed);
    QVERIFY(!window->notice_text().isEmpty());
    if (returned) QTest::keyClick(window->expression, Qt::Key_Return);
    // Reads the spy anew on each call, as the check below polls it while the pause runs out.
    // Results are taken out because Return announces one of them besides the notice.
    const auto notices = [&] {
        QStringList texts = said_texts(spoken);
        texts.removeIf([](const QString& text) { return text.startsWith(u"Sonuç: "); });
        return texts;
    };
    QTRY_COMPARE(notices().size(), 1);
    QVERIFY2(notices().front().endsWith(said), qPrintable(notices().front()));
    QVERIFY(!notices().front().contains(u'\n'));
    QVERIFY(!notices().front().contains(QStringLiteral("  ")));
    QTest::qWait(1000); // no second word after the pause
    QCOMPARE(notices().size(), 1);
}

void TestUsability::menus_are_named_and_copies_confirmed_data() {
    QTest::addColumn<QString>("opened_on");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("entry"); // one that copies
    // Compared as a beginning, so for the whole history the first word of the table's header is
    // enough and the times need not be known.
    QTest::addColumn<QString>("copied");
    QTest::newRow("result") << "result"
                            << "Sonuç menüsü"
                            << "Kopyala"
                            << "2.469";
    QTest::newRow("row") << "row"
                         << "Satır menüsü"
                         << "Sonucu kopyala"
                         << "2.469";
    QTest::newRow("row, the whole history") << "row"
                                            << "Satır menüsü"
                                            << "Tüm geçmişi kopyala (1 işlem)"
                                            << "İfade";
    QTest::newRow("title") << "title"
                           << "Geçmiş menüsü"
                           << "Tüm geçmişi kopyala (1 işlem)"
                           << "İfade";
    QTest::newRow("field") << "field"
                           << "Düzenleme menüsü"
                           << "Kopyala"
                           << "7+8";
}

// Opened, each menu says it is one, and a copy chosen in it by the keyboard is confirmed.
void TestUsability::menus_are_named_and_copies_confirmed() {
    QFETCH(QString, opened_on);
    QFETCH(QString, name);
    QFETCH(QString, entry);
    QFETCH(QString, copied);
    QSignalSpy said(window->findChild<velkor::Announcer*>("announcer"),
                    &velkor::Announcer::announced);
    window.calculate("1.234,5×2");
    QWidget* target = window->result_label;
    if (opened_on == u"row") target = first_row();
    if (opened_on == u"title") target = window->findChild<velkor::HistoryTitle*>();
    // The old text is selected and typed over, and the new one selected again, since the field's
    // copy entry needs a selection to work on.
    if (opened_on == u"field") {
        target = window->expression;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, "7+8");
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    // Drops what the calculation and the typing have announced, so that only messages from opening
    // the menu onwards are left.
    said.clear();
    // The line edit takes its menu key from the window system only: it is right-clicked.
    if (opened_on == u"field")
        context_menu(target);
    else
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->accessibleName(), name);
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == entry) chosen = action;
    QVERIFY2(chosen, qPrintable(entry));
    menu->setActiveAction(chosen);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY2(QGuiApplication::clipboard()->text().startsWith(copied),
             qPrintable(QGuiApplication::clipboard()->text()));
    // Exactly one confirmation for one copy. Other messages, such as those about the menu, are
    // filtered out and may be there.
    QCOMPARE(said_texts(said).filter(QStringLiteral("Panoya")),
             QStringList{QStringLiteral("Panoya kopyalandı")});
}

// The keys travel through the table as plain integers and are turned back into Qt's types where
// they are pressed.
void TestUsability::result_menu_by_keyboard_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
}

// Tab reaches the result, whose menu key opens the copies a right-click opens.
void TestUsability::result_menu_by_keyboard() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    window.calculate("6.282,5");
    // One Tab must be enough, so the result has to come directly after the field in the tab order.
    QTest::keyClick(window->expression, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->result_label);
    QTest::keyClick(window->result_label, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), "resultMenu");
    QStringList captions;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) captions.append(action->text());
    // The whole list in its order, as a person who hears the entries one after the other meets
    // them. All of them are listed whether enabled or not.
    QCOMPARE(captions, (QStringList{"Kopyala", "Hesap tablosu için kopyala",
                                    "Düz sayı olarak kopyala", "Ham değeri kopyala",
                                    "Yazıyla kopyala", "Tutar olarak yazıyla kopyala"}));
    // Opened by the keyboard, the first entry has the focus: Return copies at once.
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text(), "Kopyala");
    trigger(menu, "Düz sayı olarak kopyala");
    QCOMPARE(QGuiApplication::clipboard()->text(), "6282.5");
    // Typing on the focused result goes on in the field, as on a key.
    QTest::keyClicks(window->result_label, "+1");
    QCOMPARE(QApplication::focusWidget(), window->expression);
    QCOMPARE(window->expression->text(), "6.282,5+1");
}

// The mode strip is a tab list with "Standart" selected; a row says its content once.
// Tab from the field round the whole window and back: one stop for the seven modes, the active
// one, whichever way round.
void TestUsability::tab_walk_stops_once_at_the_modes() {
    QCOMPARE(QApplication::focusWidget(), window->expression);
    // Both directions are walked, as the one stop at the modes could hold for Tab and fail for
    // Shift+Tab, which comes upon the strip from its other end.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        QStringList modes;
        int stops = 0;
        // The key is pressed before the test of the loop, because the walk begins on the field
        // where it also ends. The bound of 200 stops a walk that never gets back, and the count
        // below then fails.
        do {
            QTest::keyClick(QApplication::focusWidget(), key);
            ++stops;
            if (QApplication::focusWidget()->parentWidget()->objectName() == u"tabBar")
                modes.append(static_cast<QPushButton*>(QApplication::focusWidget())->text());
        } while (QApplication::focusWidget() != window->expression && stops < 200);
        // Counts each key press, including the last one that returns to the field, so 66 other
        // widgets take the focus. Adding or removing a widget that Tab can reach changes this
        // number.
        QCOMPARE(stops, 67);
        QCOMPARE(modes, QStringList{"Standart"});
    }
}

// The strip has seven modes with "Standart" first and "Notlar" last, and the arrows go round at
// both ends.
void TestUsability::arrows_move_along_the_modes_data() {
    QTest::addColumn<QList<int>>("keys"); // pressed on "Standart"
    QTest::addColumn<QString>("focused");
    QTest::newRow("Right") << QList<int>{Qt::Key_Right} << "Bilimsel";
    QTest::newRow("Left, round to the end") << QList<int>{Qt::Key_Left} << "Notlar";
    // The parentheses matter: they make seven copies of the key, while braces would make a list of
    // the two numbers.
    QTest::newRow("Right seven times, round") << QList<int>(7, Qt::Key_Right) << "Standart";
    QTest::newRow("End") << QList<int>{Qt::Key_End} << "Notlar";
    QTest::newRow("Right Right Home")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Home} << "Standart";
}

// The modes are one tab list: the arrows walk it, Tab leaves it for the field, and Shift+Tab
// from the field comes back to the active mode.
void TestUsability::arrows_move_along_the_modes() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, focused);
    // Comes in backwards from the field, which must lead to the active mode and not simply to the
    // last button of the strip.
    QTest::keyClick(window->expression, Qt::Key_Backtab);
    QCOMPARE(static_cast<QPushButton*>(QApplication::focusWidget())->text(), "Standart");
    // Each key goes to the button that has the focus at that moment, as the key before it may have
    // moved it on.
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    auto* tab = qobject_cast<velkor::FocusButton*>(QApplication::focusWidget());
    QVERIFY(tab);
    QCOMPARE(tab->text(), focused);
    QVERIFY(!tab->focused_by_mouse()); // its focus mark shows
    QCOMPARE(window->findChild<QPushButton*>("tabActive")->text(), "Standart"); // nothing chosen
    // Leaves from the mode the arrows reached, which is often not the active one, and must still
    // arrive at the field in one step without passing the remaining modes.
    QTest::keyClick(tab, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->expression);
}

// Looks at the window through the accessibility interfaces alone, as a screen reader does: the
// strip as a list of tabs with one selected, and a history row as an item whose parent is a list.
void TestUsability::tabs_and_rows_for_a_screen_reader() {
    auto* strip = QAccessible::queryAccessibleInterface(window->findChild<QWidget*>("tabBar"));
    QCOMPARE(strip->role(), QAccessible::PageTabList);
    QStringList selected;
    int tabs = 0;
    for (int i = 0; i < strip->childCount(); ++i) {
        QAccessibleInterface* tab = strip->child(i);
        // The strip may have children that are no tabs. They are passed over here, and only tabs
        // are counted.
        if (tab->role() != QAccessible::PageTab) continue;
        ++tabs;
        QVERIFY(tab->state().selectable);
        if (tab->state().selected) selected.append(tab->text(QAccessible::Name));
    }
    QCOMPARE(tabs, 7);
    QCOMPARE(selected, QStringList{"Standart"});

    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(first_row());
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->parent()->role(), QAccessible::List);
    const QString description = row->text(QAccessible::Description);
    // The row's name already gives the expression and the time. The description must add something
    // and repeat neither, or a screen reader would say them twice.
    QVERIFY(!description.isEmpty());
    for (const QString& part : {first_row()->expression(), first_row()->timestamp()})
        QVERIFY2(!description.contains(part), qPrintable(description));
}

void TestUsability::logo_is_sharp_on_scaled_screens() {
    // CTest runs this once more with QT_SCALE_FACTOR=2.
    const qreal scale = window->devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == "2") QCOMPARE(scale, 2.0);
    const QPixmap logo = window->findChild<QLabel*>("logoImage")->pixmap();
    QCOMPARE(logo.devicePixelRatio(), scale);
    // The picture needs as many real pixels as the screen uses: 60 × 60 at scale 1 and 120 × 120
    // at scale 2. Its size in the layout, checked next, stays 60 × 60 in both cases.
    QCOMPARE(logo.size(), QSize(60, 60) * scale);
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(60, 60));
}

// The test class is declared in this source file and not in a header, so the code that moc makes
// for its slots and signals has to be included here, after the class.
QTEST_MAIN(TestUsability)
#include "tst_usability.moc"
