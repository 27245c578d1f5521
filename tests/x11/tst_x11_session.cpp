// The real program on a real X server with a window manager, driven through the server as a
// person drives it: typing, clicks, popups, the focus, the window's smallest size.
#include "session_fixture.h"
#include "test_shards.h"
#include "x11_session.h"

#include <QColor>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <memory>

class TestX11Session : public QObject {
    Q_OBJECT
private slots:
    // QtTest knows these three by name: initTestCase() runs once, init() and cleanup() around each
    // case and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void typing_right_after_start();
    void typed_as_on_paper_data();
    void typed_as_on_paper();
    void memory_popup_closes_and_gives_input_back();
    void tooltip_reads_in_turkish_notation_data();
    void tooltip_reads_in_turkish_notation();
    void long_memory_value_stays_on_screen();
    void typing_after_a_click_data();
    void typing_after_a_click();
    void pasting_amounts_data();
    void pasting_amounts();
    void space_after_clicking_a_key();
    void reading_notice_opens_by_itself_data();
    void reading_notice_opens_by_itself();
    void layout_at_minimum_size();
    void theme_list_is_readable();
    void focus_after_rebuild_and_tab_order();
    void keyboard_focus_is_visible_data();
    void keyboard_focus_is_visible();
    void return_in_a_popup_only_chooses_data();
    void return_in_a_popup_only_chooses();
    void focus_marks_stand_out_data();
    void focus_marks_stand_out();
    void theme_list_marks_its_row();
    void memory_menu_starts_at_its_entry();
    void menus_and_dialogs_speak_turkish_data();
    void menus_and_dialogs_speak_turkish();
    void focused_entry_keeps_the_focus();
    void sample_rows_insert_what_is_read_data();
    void sample_rows_insert_what_is_read();
    void a_click_leaves_no_focus_mark_data();
    void a_click_leaves_no_focus_mark();
    void numbers_are_cut_between_groups();
    void whole_history_reaches_the_clipboard();
    void up_and_down_bring_back_expressions();
    void reuse_after_return_starts_anew();
    void keys_go_on_from_the_result();
    void failure_place_comes_into_view();
    void disabled_entries_look_disabled();
    void notice_never_covers_the_result_data();
    void notice_never_covers_the_result();
    void results_stay_whole_beside_the_notice_data();
    void results_stay_whole_beside_the_notice();
    void a_new_doubt_opens_the_notice_again();

private:
    QString field() { return x->ask(QStringLiteral("text expression")); }
    int cursor() { return x->ask(QStringLiteral("cursor")).toInt(); }
    QString focus() { return x->ask(QStringLiteral("focus")); }
    QString popup() { return x->ask(QStringLiteral("popup")); }
    QString result() { return x->ask(QStringLiteral("text bigResult")); }
    int rows() { return x->ask(QStringLiteral("count historyRow")).toInt(); }
    QRect drawn(const QString& label) {
        return rect_from(x->ask(QStringLiteral("drawn ") + label));
    }
    // Tab until `target` (a focus description's start) has the focus, as a person would.
    bool tab_to(const QString& target, const QString& key = QStringLiteral("Tab")) {
        for (int i = 0; i < 80; ++i) {
            if (focus().startsWith(target)) return true;
            x->keys({key});
            QTest::qWait(30);
        }
        return focus().startsWith(target);
    }
    // Somewhere on the window that reacts to nothing: the display panel's empty middle.
    QPoint quiet_spot() {
        const QRect panel = x->rect_of(QStringLiteral("displayPanel"));
        return {panel.left() + panel.width() / 3, panel.top() + 14};
    }

    // The dot reaches the fixture's own start and stop calls, the arrow the X11Session it holds.
    SessionFixture<X11Session> x;
};

void TestX11Session::initTestCase() {
    x.start_servers();
}

void TestX11Session::init() {
    // The cases count on what a fresh program shows: an empty field that has the focus, a memory
    // of 0, and sample rows in the history that give way to the first real entry. That is why
    // several expect exactly one row after one calculation.
    x.start_calculator();
}

void TestX11Session::cleanup() {
    // QtTest calls this after a failed case as well, so a popup or dialog that a failure left open
    // does not reach the next one.
    x.stop_calculator();
}

// Nothing is clicked first: the field must have the focus from the start, or the typed text would
// go elsewhere.
void TestX11Session::typing_right_after_start() {
    QCOMPARE(focus(), "velkor::ExpressionField expression");
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("text bigResult")), "15");
    QCOMPARE(field(), "12+3");
    x->keys({QStringLiteral("space")}); // nothing opens "Hakkında"
    QTRY_COMPARE(field(), "12+3 ");
    // Checked only once the space has shown up in the field, so the key has been dealt with by
    // then.
    QCOMPARE(x->ask(QStringLiteral("modal")), "none");
    // The numeric keypad's decimal key types the decimal comma.
    x->keys({QStringLiteral("BackSpace"), QStringLiteral("KP_Decimal"), QStringLiteral("KP_5")});
    // BackSpace takes away the space typed above, so the text goes from "12+3 " to "12+3", then
    // "12+3," and "12+3,5".
    QTRY_COMPARE(field(), "12+3,5");
}

// Texts as they are written on an invoice or a desk calculator, calculated by Return or by the
// keypad's Enter; the field keeps what was typed.
void TestX11Session::typed_as_on_paper_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("result");
    // The point groups thousands and the comma starts the decimals: 1250 × 18 / 100 = 225.
    QTest::newRow("per cent before the number") << "1.250,00*%18"
                                                << "Return"
                                                << "225";
    QTest::newRow("equals sign at the end") << "2+3="
                                            << "Return"
                                            << "5";
    QTest::newRow("keypad Enter") << "12+3"
                                  << "KP_Enter"
                                  << "15";
}

void TestX11Session::typed_as_on_paper() {
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, result);
    x->type(typed);
    // Waiting for the whole text first keeps typing that went astray apart from a wrong
    // calculation.
    QTRY_COMPARE(field(), typed);
    x->keys({key});
    // The fetched column hides the method of the same name, hence this->.
    QTRY_COMPARE(this->result(), result);
    QCOMPARE(field(), typed);
    // The small line repeats the result after an equals sign of its own, also for "2+3=", where it
    // reads "= 5".
    QTRY_COMPARE(x->ask(QStringLiteral("text subResult")), "= " + result);
}

void TestX11Session::tooltip_reads_in_turkish_notation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    QTest::newRow("3,141*2") << "3,141*2"
                             << "Yorumlanan: 3,141 × 2";
    QTest::newRow("2*^3") << "2*^3"
                          << "Yorumlanan: 2*^3";
}

// Hovering the small line shows how the text was read, in the notation it is typed in.
void TestX11Session::tooltip_reads_in_turkish_notation() {
    QFETCH(QString, typed);
    QFETCH(QString, line);
    x->type(typed);
    QTRY_COMPARE(field(), typed);
    x->move_mouse(x->rect_of(QStringLiteral("subResult")).center());
    QTRY_COMPARE_WITH_TIMEOUT(x->ask(QStringLiteral("tooltip")), line, 5000);
    x->move_mouse(quiet_spot());
}

// The popup is closed in three ways: by Escape, by a click elsewhere and by a second click on its
// own key. The text typed in between, without a click into the field, shows that the keyboard has
// come back to it.
void TestX11Session::memory_popup_closes_and_gives_input_back() {
    const QString key = QStringLiteral("key:M\u2304");
    x->click(key);
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    QCOMPARE(x->ask(QStringLiteral("text memoryValue")), "Bellek: 0");
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
    // A popup that still held the keyboard, or a focus left on the memory key, would keep this
    // digit out of the field.
    x->type(QStringLiteral("7"));
    QTRY_COMPARE(field(), "7");

    x->click(key);
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    x->click(quiet_spot());
    QTRY_COMPARE(popup(), "none");

    x->click(key);
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    x->click(key); // a second click closes, and does not open it again
    QTRY_COMPARE(popup(), "none");
    // The check above passes at the first moment without a popup. A click that closes the popup
    // and then opens it again would do so just after that, so the state is read once more after a
    // pause.
    QTest::qWait(300);
    QCOMPARE(popup(), "none");

    // The field still holds "7" from above, so this makes "7+1" and the result 8. Anything the
    // popups had typed or cleared would change it.
    x->type(QStringLiteral("+1"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("text bigResult")), "8");

    // The more-functions menu behaves the same.
    x->click(QStringLiteral("key:\u2026"));
    QTRY_COMPARE(popup(), "QMenu moreFunctions");
    x->click(QStringLiteral("key:\u2026"));
    QTRY_COMPARE(popup(), "none");
    QTest::qWait(300);
    QCOMPARE(popup(), "none");
    // Opening and closing the menu without choosing an entry leaves the expression as it was.
    QCOMPARE(field(), "7+1");
}

void TestX11Session::long_memory_value_stays_on_screen() {
    x->type(QStringLiteral("1e308"));
    x->click(QStringLiteral("key:MS"));
    QTRY_COMPARE(x->ask(QStringLiteral("text bigResult")).size(), 411);
    x->click(QStringLiteral("key:M\u2304"));
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    const QRect shown = x->rect_of(QStringLiteral("popup"));
    QVERIFY2(QRect(0, 0, 1280, 1024).contains(shown), qPrintable(x->ask("rect popup")));
    QVERIFY(shown.width() <= 440);
    // One line, cut in its middle between digit groups: a number broken at a point would read
    // as two numbers.
    const QString drawn = x->ask(QStringLiteral("shown memoryValue"));
    static const QRegularExpression groups(
        QStringLiteral("^Bellek: 100(\\.\\d{3})+…\\d{3}(\\.\\d{3})+$"));
    QVERIFY2(groups.match(drawn).hasMatch(), qPrintable(drawn));
    QVERIFY(x->rect_of(QStringLiteral("memoryValue")).height() < 40);
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
    // fact(25) past 2^53: kept as the nearest double, and said so.
    x->keys({QStringLiteral("ctrl+a")});
    x->type(QStringLiteral("fact(25)"));
    x->click(QStringLiteral("key:MS"));
    QTRY_COMPARE(result(), "15.511.210.043.330.985.984.000.000");
    x->click(QStringLiteral("key:M\u2304"));
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    QCOMPARE(x->ask(QStringLiteral("shown memoryValue")),
             "Bellek: 15.511.210.043.330.986.055.303.168");
    QCOMPARE(x->ask(QStringLiteral("text memoryNote")),
             "Bellek bu sayıyı tam tutamaz; Değer: 1,5511210043330986·10²⁵");
    QVERIFY(x->rect_of(QStringLiteral("popup")).contains(x->rect_of(QStringLiteral("memoryNote"))));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
}

void TestX11Session::typing_after_a_click_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    // The field holds "12+3" with the cursor after "12" when the control is clicked.
    const std::map<QString, std::pair<QString, int>> effects = {
        {QStringLiteral("9"), {QStringLiteral("129+3"), 3}},
        {QStringLiteral("BackSpace"), {QStringLiteral("1+3"), 1}},
        {QStringLiteral("Delete"), {QStringLiteral("123"), 2}},
        {QStringLiteral("Left"), {QStringLiteral("12+3"), 1}},
        {QStringLiteral("Right"), {QStringLiteral("12+3"), 3}},
        {QStringLiteral("Home"), {QStringLiteral("12+3"), 0}},
        {QStringLiteral("End"), {QStringLiteral("12+3"), 4}},
        {QStringLiteral("ctrl+v"), {QStringLiteral("127+3"), 3}},
    };
    const QStringList buttons = {QStringLiteral("key:Finans"),   QStringLiteral("trashBtn"),
                                 QStringLiteral("clearHistory"), QStringLiteral("key:="),
                                 QStringLiteral("key:Pro"),      QStringLiteral("key:Yardım")};
    for (const QString& control : buttons)
        for (auto [key, effect] : effects) {
            // "=" calculates: a digit or a paste right after it starts a new calculation.
            if (control == u"key:=" && (key == u"9" || key == u"ctrl+v"))
                effect = {key == u"9" ? QStringLiteral("9") : QStringLiteral("7"), 1};
            QTest::addRow("%s %s", qPrintable(control), qPrintable(key))
                << control << key << effect.first << effect.second;
        }
    QTest::addRow("key:C ctrl+v") << "key:C"
                                  << "ctrl+v"
                                  << "7" << 1; // C empties the field
    // The theme list and the slider keep their navigation keys.
    for (const QString control : {"themeCombo", "brightnessSlider"})
        for (const QString key : {"9", "BackSpace", "Delete", "ctrl+v"})
            QTest::addRow("%s %s", qPrintable(control), qPrintable(key))
                << control << key << effects.at(key).first << effects.at(key).second;
}

// Sets up the text and the cursor, moves the focus away with a click, then presses one key. The
// key must both do its work in the field, at the old cursor position, and bring the focus back
// there.
void TestX11Session::typing_after_a_click() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, position);
    // Only the ctrl+v rows use this: pasted after "12" it gives "127+3".
    x->offer_clipboard(QStringLiteral("7"));
    x->click(QStringLiteral("expression"));
    x->type(QStringLiteral("12+3"));
    // Two steps back from the end, position 4, put the cursor between "12" and "+3".
    x->keys({QStringLiteral("Left"), QStringLiteral("Left")});
    QTRY_COMPARE(cursor(), 2);
    x->click(control);
    // Meant for "key:Pro" and "key:Yardım", but it goes by the first letter alone. Another control
    // added to the rows with a caption in P or Y would be made to wait for a message box too.
    if (control.startsWith(u"key:P") || control.startsWith(u"key:Y")) {
        // An information box: closed as a person closes it.
        QTRY_VERIFY(x->ask(QStringLiteral("modal")).startsWith(u"QMessageBox"));
        x->keys({QStringLiteral("Escape")});
        QTRY_COMPARE(x->ask(QStringLiteral("modal")), "none");
    } else if (control == u"themeCombo") {
        QTRY_VERIFY(popup() != u"none");
        x->keys({QStringLiteral("Escape")});
        QTRY_COMPARE(popup(), "none");
    }
    // Without this the case could pass for the wrong reason: if the click had left the focus in
    // the field, the key would reach it anyway.
    QTRY_VERIFY(!focus().contains(u"expression"));
    x->keys({key});
    QTRY_COMPARE(field(), text);
    QTRY_COMPARE(cursor(), position);
    QCOMPARE(focus(), "velkor::ExpressionField expression");
}

void TestX11Session::pasting_amounts_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    for (const QString way : {"ctrl+v", "shift+Insert", "middle button"}) {
        QTest::addRow("%s 1.234,56 ₺", qPrintable(way)) << way << "1.234,56 ₺"
                                                        << "1.234,56";
        QTest::addRow("%s (1.234,57 TL)", qPrintable(way)) << way << "(1.234,57 TL)"
                                                           << "-1.234,57";
        QTest::addRow("%s 1 234,56 (no-break space)", qPrintable(way)) << way << "1\u00a0234,56"
                                                                       << "1.234,56";
    }
}

// Another program's clipboard, or its selection under the middle button: cleaned as it comes,
// and one Ctrl+Z away from what was pasted.
void TestX11Session::pasting_amounts() {
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    const bool middle = way == u"middle button";
    x->offer_clipboard(pasted, middle ? QStringLiteral("primary") : QStringLiteral("clipboard"));
    if (middle)
        x->click(x->rect_of(QStringLiteral("expression")).center(), 2);
    else
        x->keys({way});
    QTRY_COMPARE(this->field(), field);
    QTRY_COMPARE(x->ask(QStringLiteral("text subResult")), "= " + field);
    x->keys({QStringLiteral("ctrl+z")});
    QTRY_COMPARE(this->field(), pasted);
}

void TestX11Session::space_after_clicking_a_key() {
    x->type(QStringLiteral("5"));
    x->click(QStringLiteral("key:M+"));
    QTRY_COMPARE(x->ask(QStringLiteral("count historyRow")), "1");
    x->keys({QStringLiteral("space")});
    QTRY_COMPARE(field(), "5 ");
    QCOMPARE(x->ask(QStringLiteral("count historyRow")), "1");

    // Reached with Tab, a key is pressed by Space: field, the result, MC, MR, M+.
    x->keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
             QStringLiteral("Tab")});
    QTRY_COMPARE(focus(), "velkor::NeonButton btn_memory M+");
    x->keys({QStringLiteral("space")});
    QTRY_COMPARE(x->ask(QStringLiteral("count historyRow")), "2");
    QCOMPARE(field(), "5 ");
}

void TestX11Session::reading_notice_opens_by_itself_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opening"); // how the notice begins, "" for none
    QTest::newRow("grouped zero") << "0.125*8"
                                  << "⚠ Okuma: 0.125 → 125 okundu";
    // The comma is read as the decimal comma and the point as a group mark that drops out, so
    // 1,111.29 becomes 1,11129 and not a little over a thousand. The notice is there to say so.
    QTest::newRow("English decimals") << "1,111.29-981.72"
                                      << "⚠ Okuma: 1,111.29 → 1,11129 okundu";
    QTest::newRow("value shown as 0") << "1,6e-19"
                                      << "Sonuç 0 gösteriliyor; değer 1,6·10⁻¹⁹";
    // From here on come texts that must raise no notice, even where a point stands before three
    // digits.
    QTest::newRow("Turkish notation") << "1.234,5×2"
                                      << "";
    QTest::newRow("thousands") << "1.500"
                               << "";
    QTest::newRow("three digits after the point") << "3.141"
                                                  << "";
}

void TestX11Session::reading_notice_opens_by_itself() {
    QFETCH(QString, typed);
    QFETCH(QString, opening);
    x->type(typed);
    QTRY_COMPARE(field(), typed);
    const QString notice = QStringLiteral("readingNotice");
    if (opening.isEmpty()) {
        // There is no event to wait for when nothing should appear. The pause gives a notice time
        // to open, so that the check does not pass merely by being early.
        QTest::qWait(200);
        QCOMPARE(x->ask(QStringLiteral("rect ") + notice), "none");
        return;
    }
    QTRY_VERIFY(x->rect_of(notice).isValid());
    QVERIFY2(x->ask(QStringLiteral("text ") + notice).startsWith(opening),
             qPrintable(x->ask(QStringLiteral("text ") + notice)));
    // It takes nothing from the person typing, and covers nothing of the field.
    QCOMPARE(focus(), "velkor::ExpressionField expression");
    // The two checks belong together: the notice has to find room inside the display panel and
    // still leave the whole field uncovered.
    QVERIFY(!x->rect_of(notice).intersects(x->rect_of(QStringLiteral("expression"))));
    QVERIFY(x->rect_of(QStringLiteral("displayPanel")).contains(x->rect_of(notice)));
    // Escape closes it and keeps the text; the next Escape clears.
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(x->ask(QStringLiteral("rect ") + notice), "none");
    // Had the first Escape cleared the field as well, the text would be gone here. Only the second
    // one, with no notice left to close, may empty it.
    QCOMPARE(field(), typed);
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(field(), "");
}

void TestX11Session::layout_at_minimum_size() {
    const QStringList minimum = x->ask(QStringLiteral("minsize")).split(u' ');
    // The reply is the width and the height with a space between them; both are indexed below, so
    // a reply of another shape has to stop the case here.
    QCOMPARE(minimum.size(), 2);
    // Ask the window manager for far less; it keeps to the window's minimum.
    x->xdotool({QStringLiteral("getactivewindow"), QStringLiteral("windowsize"),
                QStringLiteral("300"), QStringLiteral("200")});
    const QSize smallest(minimum[0].toInt(), minimum[1].toInt());
    // The window manager resizes in its own time. The size has to settle before the positions
    // below are read, or they would belong to the old layout.
    QTRY_COMPARE(x->rect_of(QStringLiteral("window")).size(), smallest);
    QVERIFY(smallest.width() >= 920 && smallest.height() >= 600);

    const QRect footer = x->rect_of(QStringLiteral("footer"));
    // Captions from the lower part of the keypad and from the memory row. If the layout were
    // squeezed too far, keys would slide under the footer.
    for (const QString caption : {"\u00b1", "0", ",", "=", "MC"}) {
        const QRect key = x->rect_of(QStringLiteral("key:") + caption);
        QVERIFY2(key.bottom() < footer.top(), qPrintable(caption));
    }
    // The grid keeps its spacing: 7 above 4 above 1.
    const QRect seven = x->rect_of(QStringLiteral("key:7"));
    const QRect four = x->rect_of(QStringLiteral("key:4"));
    // QRect::bottom() is the last row inside the rectangle, hence the - 1: with 7 ending at row 99
    // and 4 starting at 106, the gap is 106 - 99 - 1 = 6 pixels, just enough.
    QVERIFY2(four.top() - seven.bottom() - 1 >= 6, qPrintable(x->ask("rect key:4")));
    QVERIFY(x->rect_of(QStringLiteral("historyPanel")).bottom() < footer.top());
    QVERIFY(x->rect_of(QStringLiteral("sciencePanel")).bottom() < footer.top());
}

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white: each channel is made
// linear first, then weighted, with green counting most.
double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal colours
// to 21 for black on white, (1 + 0.05) / (0 + 0.05).
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour inside `area`, and the one that stands out most against it.
std::pair<QColor, QColor> background_and_text(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    // Three pixels or so at each side are left out, so that a border is not counted as background
    // or text.
    for (int y = area.top() + 3; y < area.bottom() - 3; ++y)
        for (int x = area.left() + 3; x < area.right() - 3; ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, n] : counts)
        if (n > most) most = n, background = rgb;
    // Starting from the background itself, at contrast 1, means that an area of one flat colour
    // returns that colour twice. A caller asking for a contrast of 7 then fails, as it should when
    // no text was drawn.
    QColor text = QColor(background);
    // A colour found on fewer than 8 pixels is passed over, so a few stray pixels cannot pass for
    // text.
    for (const auto& [rgb, n] : counts)
        if (n >= 8 &&
            contrast(QColor(rgb), QColor(background)) > contrast(text, QColor(background)))
            text = QColor(rgb);
    return {QColor(background), text};
}

} // namespace

void TestX11Session::theme_list_is_readable() {
    x->click(QStringLiteral("themeCombo"));
    QTRY_VERIFY(popup() != u"none");
    x->move_mouse(QPoint(1270, 1010)); // no item under the pointer
    // The screenshot takes what is on the screen at that moment, so the list needs time to repaint
    // without its hover colour.
    QTest::qWait(200);
    const QRect list = x->rect_of(QStringLiteral("popup"));
    QVERIFY(list.height() > 40);
    const QImage screen = x->screenshot();
    QVERIFY(!screen.isNull());
    const auto [background, text] = background_and_text(screen, list);
    QVERIFY2(luminance(background) < 0.05, qPrintable(background.name())); // the dark look
    // 7:1 is the contrast WCAG asks for at its stricter level, AAA.
    QVERIFY2(contrast(background, text) >= 7, qPrintable(background.name() + u' ' + text.name()));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
}

void TestX11Session::focus_after_rebuild_and_tab_order() {
    x->type(QStringLiteral("2+2"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("count historyRow")), "1");
    // From the slider back: theme list, the clear button, the row.
    x->click(QStringLiteral("brightnessSlider"));
    x->keys(
        {QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
    QTRY_COMPARE(focus(), "velkor::HistoryRow historyRow");
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("count historyRow")), "2");
    QCOMPARE(focus(), "velkor::HistoryRow historyRow");

    // Tab walks the window top to bottom: header, tabs, field, keys, rows, footer.
    x->click(QStringLiteral("key:Pro"));
    QTRY_VERIFY(x->ask(QStringLiteral("modal")).startsWith(u"QMessageBox"));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(x->ask(QStringLiteral("modal")), "none");
    const QStringList regions = {
        QStringLiteral("topPro"),       QStringLiteral("topBtn"),
        QStringLiteral("tab"),          QStringLiteral("expression"),
        QStringLiteral("bigResult"),    QStringLiteral("btn_"),
        QStringLiteral("historyTitle"), QStringLiteral("trashBtn"),
        QStringLiteral("historyRow"),   QStringLiteral("clearHistory"),
        QStringLiteral("themeCombo"),   QStringLiteral("brightnessSlider")};
    QStringList walked;
    int region = 0;
    QString at = x->ask(QStringLiteral("focusrect"));
    while (walked.size() < 100) {
        const QString name = focus().section(u' ', 1, 1);
        while (region < regions.size() && !name.startsWith(regions[region]))
            ++region;
        QVERIFY2(region < regions.size(), qPrintable(walked.join(u',') + u',' + name));
        walked.append(name);
        if (name == regions.back()) break;
        x->keys({QStringLiteral("Tab")});
        QTRY_VERIFY(x->ask(QStringLiteral("focusrect")) != at);
        at = x->ask(QStringLiteral("focusrect"));
    }
    QCOMPARE(regions[region], "brightnessSlider");
    QCOMPARE(walked.count(QStringLiteral("historyRow")), 2);
}

void TestX11Session::keyboard_focus_is_visible_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focused");
    QTest::newRow("key") << QStringList{QStringLiteral("Tab"), QStringLiteral("Tab")}
                         << "velkor::NeonButton btn_memory MC";
    // The mode strip is one stop, at the active mode (marked cyan already); Left goes round.
    QTest::newRow("tab") << QStringList{QStringLiteral("shift+Tab"), QStringLiteral("Left")}
                         << "velkor::FocusButton tabBtn Notlar";
    QTest::newRow("header button")
        << QStringList(2, QStringLiteral("shift+Tab")) << "velkor::FocusButton topBtn Yardım";
}

void TestX11Session::keyboard_focus_is_visible() {
    QFETCH(QStringList, keys);
    QFETCH(QString, focused);
    x->move_mouse(QPoint(1270, 1010)); // no hover colours
    // Everything from the third word on, which is the caption: "MC" for the first row. The readout
    // finds the same control as "key:MC".
    const QString caption = focused.section(u' ', 2);
    const QRect area = x->rect_of(QStringLiteral("key:") + caption);
    // The share of cyan pixels along the top and bottom edges, one pixel inside the rectangle.
    // Four pixels at either end are skipped, where corners would blur the count.
    const auto cyan_edge = [&](const QImage& screen) {
        int cyan = 0, all = 0;
        for (int xx = area.left() + 4; xx < area.right() - 4; ++xx)
            for (int y : {area.top() + 1, area.bottom() - 1}) {
                const QColor c = screen.pixelColor(xx, y);
                ++all;
                if (c.blue() > 200 && c.green() > 170 && c.red() < 120) ++cyan;
            }
        return double(cyan) / all;
    };
    // Measured before and after, so that a control with a cyan edge of its own cannot pass: the
    // edge must be mostly free of cyan first and mostly cyan once focused.
    const double before = cyan_edge(x->screenshot());
    x->keys(keys);
    QTRY_COMPARE(focus(), focused);
    QTest::qWait(100);
    const double after = cyan_edge(x->screenshot());
    QVERIFY2(before < 0.2 && after > 0.6,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

// Return in an open popup acts there: it never calculates as well (a list that chose on the
// shortcut lookup let the window's Return fire after it).
void TestX11Session::return_in_a_popup_only_chooses_data() {
    QTest::addColumn<QString>("opener"); // what is clicked, "right:" for the right button
    QTest::addColumn<QString>("popup_name");
    QTest::newRow("theme list") << "themeCombo"
                                << "QComboBoxPrivateContainer -";
    QTest::newRow("memory menu") << "key:M\u2304"
                                 << "QMenu memoryPopup";
    QTest::newRow("more functions") << "key:\u2026"
                                    << "QMenu moreFunctions";
    QTest::newRow("history row menu") << "right:historyRow"
                                      << "QMenu historyMenu";
    QTest::newRow("result menu") << "right:bigResult"
                                 << "QMenu resultMenu";
    QTest::newRow("field menu") << "right:expression"
                                << "QMenu fieldMenu";
}

void TestX11Session::return_in_a_popup_only_chooses() {
    QFETCH(QString, opener);
    QFETCH(QString, popup_name);
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(result(), "15");
    // Whatever the count is now, it has to be the same at the end; a Return that also calculated
    // could add a row.
    const int before = rows();
    x->keys({QStringLiteral("BackSpace")}); // "12+", which Return would refuse
    QTRY_COMPARE(field(), "12+");
    const bool right = opener.startsWith(u"right:");
    x->click(x->rect_of(opener.section(u':', right ? 1 : 0)).center(), right ? 3 : 1);
    QTRY_COMPARE(popup(), popup_name);
    // Down goes to an entry and Return chooses it.
    x->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QTRY_COMPARE(popup(), "none");
    QTest::qWait(200);
    // The field is not compared, because an entry may write into it, as the history row's first
    // one does. The result and the number of rows change only through a calculation.
    QCOMPARE(result(), "15");
    QCOMPARE(rows(), before);
}

namespace {

// The share of a control's edge that shows `colour` once it has the focus and stands out from
// what it showed before by 3:1 at least: a mark must differ that much from the look it replaces.
double outline(const QImage& before, const QImage& after, QRect area, QColor colour, int inset) {
    area = area.adjusted(inset, inset, -inset, -inset);
    int marked = 0, all = 0;
    const auto close = [&](QColor c) {
        return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                   std::abs(c.blue() - colour.blue()) <
               90;
    };
    for (int xx = area.left() + 8; xx < area.right() - 8; xx += 2)
        for (const auto& rows :
             {std::pair{area.top(), area.top() + 1}, std::pair{area.bottom() - 1, area.bottom()}}) {
            ++all; // the mark is one of the two outermost rows at each side
            for (const int y : {rows.first, rows.second}) {
                const QColor c = after.pixelColor(xx, y);
                if (close(c) && contrast(c, before.pixelColor(xx, y)) >= 3) {
                    ++marked;
                    break;
                }
            }
        }
    return double(marked) / all;
}

} // namespace

void TestX11Session::focus_marks_stand_out_data() {
    QTest::addColumn<QString>("control"); // its focus description
    QTest::addColumn<QString>("where");   // for the readout's rect
    QTest::addColumn<QColor>("mark");
    QTest::addColumn<int>("inset"); // where the mark runs, inside the control's edge
    QTest::newRow("theme list") << "QComboBox themeCombo"
                                << "themeCombo" << QColor(0x2b, 0xd8, 0xff) << 0;
    QTest::newRow("slider") << "QSlider brightnessSlider"
                            << "brightnessSlider" << QColor(0x2b, 0xd8, 0xff) << 0;
    // A dark ring at the edge would merge with the dark window: it runs inside, on the cyan.
    QTest::newRow("the cyan '=' key") << "velkor::NeonButton btn_equal"
                                      << "key:=" << QColor(0x03, 0x07, 0x12) << 3;
}

// Each control reached with Tab shows a mark standing out (3:1 at least) from what it sits on.
void TestX11Session::focus_marks_stand_out() {
    QFETCH(QString, control);
    QFETCH(QString, where);
    QFETCH(QColor, mark);
    QFETCH(int, inset);
    x->move_mouse(QPoint(1270, 1010)); // no hover colours
    const QRect area = x->rect_of(where);
    const QImage before = x->screenshot();
    QVERIFY2(tab_to(control), qPrintable(focus()));
    QTest::qWait(150);
    const double share = outline(before, x->screenshot(), area, mark, inset);
    QVERIFY2(share > 0.6, qPrintable(QString::number(share)));
}

// The open theme list shows which row the keyboard is on.
void TestX11Session::theme_list_marks_its_row() {
    x->click(QStringLiteral("themeCombo"));
    QTRY_VERIFY(popup() != u"none");
    x->move_mouse(QPoint(1270, 1010));
    x->keys({QStringLiteral("Down")});
    QTest::qWait(200);
    const QRect list = x->rect_of(QStringLiteral("popup"));
    const QImage screen = x->screenshot();
    int marked = 0;
    // One column of pixels down the middle of the list is enough to measure the height of the
    // marked row. Each comparison adds 1 when the colour matches exactly, so a change to the
    // theme's marking colour has to be made here too.
    for (int y = list.top(); y < list.bottom(); ++y)
        marked += screen.pixelColor(list.left() + list.width() / 2, y) == QColor(0x15, 0x34, 0x58);
    QVERIFY2(marked >= 15, qPrintable(QString::number(marked))); // a row's height of it
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
}

// The memory line is only shown: the first Down lands on "Belleği kopyala".
void TestX11Session::memory_menu_starts_at_its_entry() {
    x->type(QStringLiteral("42"));
    x->click(QStringLiteral("key:MS"));
    QTRY_COMPARE(result(), "42");
    // Something else is put on the clipboard first, so that the "42" at the end can only have come
    // from the menu.
    x->offer_clipboard(QStringLiteral("önce"));
    x->click(QStringLiteral("key:M\u2304"));
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    // If Down stopped at the memory line, Return would copy nothing and the clipboard would still
    // say "önce".
    x->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QTRY_COMPARE(popup(), "none");
    QTRY_COMPARE(x->clipboard(), "42");
}

// Whatever language the session speaks, what the user reads is Turkish.
void TestX11Session::menus_and_dialogs_speak_turkish_data() {
    QTest::addColumn<QString>("lang");
    QTest::newRow("English session") << "en_US.UTF-8";
    QTest::newRow("Turkish session") << "tr_TR.UTF-8";
}

void TestX11Session::menus_and_dialogs_speak_turkish() {
    QFETCH(QString, lang);
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANG"), lang);
    QString error;
    // init() has already started a program without a language of its own choosing; this call
    // starts it with the row's LANG, and the checks below are about that one.
    QVERIFY2(x->start_calculator(&error, env), qPrintable(error));
    x->click(x->rect_of(QStringLiteral("expression")).center(), 3);
    QTRY_COMPARE(popup(), "QMenu fieldMenu");
    QCOMPARE(x->ask(QStringLiteral("actions")),
             "Geri al|Yinele|Kes|Kopyala|Yapıştır|Sil|Tümünü seç");
    // The menu is drawn in the program's dark colours in either language, so its commonest colour
    // has to be nearly black.
    const auto [background, text] = background_and_text(x->screenshot(), x->rect_of("popup"));
    QVERIFY2(luminance(background) < 0.05, qPrintable(background.name())); // the dark look
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
    x->click(QStringLiteral("key:Yardım"));
    QTRY_VERIFY(x->ask(QStringLiteral("modal")).startsWith(u"QMessageBox"));
    // Qt brings its own caption for a standard button, which would be an English "OK" where no
    // translation applies.
    QCOMPARE(x->ask(QStringLiteral("buttons")), "Tamam");
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("modal")), "none");
}

// Return on a focused history row adds an entry above it: the focus moves down with its own.
void TestX11Session::focused_entry_keeps_the_focus() {
    for (const QString number : {"111", "222", "333"}) {
        // Selects what the last round left in the field, so that typing replaces it.
        x->keys({QStringLiteral("ctrl+a")});
        x->type(number);
        x->keys({QStringLiteral("Return")});
        QTRY_COMPARE(result(), number);
    }
    QVERIFY(tab_to(QStringLiteral("velkor::HistoryRow"))); // "333", the newest
    x->keys({QStringLiteral("Tab")});
    QTRY_VERIFY(x->ask(QStringLiteral("focusname")).startsWith(u"222"));
    // The entry is calculated again and the new one goes on top, so the order becomes 222, 333,
    // 222, 111. A focus that kept its place in the list, the second, would now read "333".
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(rows(), 4);
    QVERIFY2(x->ask(QStringLiteral("focusname")).startsWith(u"222"),
             qPrintable(x->ask(QStringLiteral("focusname"))));
}

// "İfadeyi ekle" on a sample row inserts what the calculator reads, not the "°" and "²" shown.
void TestX11Session::sample_rows_insert_what_is_read_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("preview");
    QTest::newRow("sin(30°)") << 2 << "sin(30)"
                              << "= 0,5";
    // Shown with a raised 2, inserted as ^2: 12 + 25 = 37. The root sign stays, since the
    // calculator reads it.
    QTest::newRow("√(144) + 5²") << 4 << "\u221a(144)+5^2"
                                 << "= 37";
}

void TestX11Session::sample_rows_insert_what_is_read() {
    QFETCH(int, row);
    QFETCH(QString, inserted);
    QFETCH(QString, preview);
    x->click(x->rect_of(QStringLiteral("historyRow#") + QString::number(row)).center(), 3);
    QTRY_COMPARE(popup(), "QMenu historyMenu");
    QCOMPARE(x->ask(QStringLiteral("actions")).section(u'|', 0, 0), "İfadeyi ekle");
    x->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QTRY_COMPARE(field(), inserted);
    // Nothing pressed Return in the field; the small line works out the inserted text by itself,
    // which shows that the calculator can read it.
    QTRY_COMPARE(x->ask(QStringLiteral("text subResult")), preview);
}

// A click gives the focus without a mark: the style's own focus frame stays off.
void TestX11Session::a_click_leaves_no_focus_mark_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("tab") << "key:Finans";
    QTest::newRow("clear button") << "clearHistory";
    QTest::newRow("key") << "key:CE";
}

void TestX11Session::a_click_leaves_no_focus_mark() {
    QFETCH(QString, control);
    // Two pixels are taken off each side, so what is compared is the inside of the control.
    const QRect area = x->rect_of(control).adjusted(2, 2, -2, -2);
    x->move_mouse(QPoint(1270, 1010));
    QTest::qWait(100);
    // Copied with the pointer away and the focus still in the field, so the click is all that lies
    // between the two pictures.
    const QImage before = x->screenshot().copy(area);
    x->click(control);
    // The click must really have moved the focus, or an unchanged picture would prove nothing.
    QTRY_VERIFY(!focus().contains(u"expression"));
    x->move_mouse(QPoint(1270, 1010)); // away, so no hover colours either
    QTest::qWait(200);
    const QImage after = x->screenshot().copy(area);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int xx = 0; xx < after.width(); ++xx)
            changed += after.pixel(xx, y) != before.pixel(xx, y);
    // A handful of differing pixels is let through; a frame drawn round the control would change
    // far more.
    QVERIFY2(changed < 10, qPrintable(QString::number(changed)));
}

// A long result loses whole digit groups where it is cut.
void TestX11Session::numbers_are_cut_between_groups() {
    x->type(QStringLiteral("fact(40)"));
    x->keys({QStringLiteral("Return")});
    // 40! has 48 digits, which makes 63 characters with the 15 points between its groups, more
    // than the display has room for.
    QTRY_VERIFY(result().size() > 40);
    // "shown" gives the text as drawn, with the cut, while "text" gives the whole value.
    const QString shown = x->ask(QStringLiteral("shown bigResult"));
    QVERIFY2(shown.contains(u'…'), qPrintable(shown));
    const QString head = shown.section(u'…', 0, 0);
    const QString tail = shown.section(u'…', 1);
    // The points added here force the cut onto a group boundary. For "815.915…000.000" the result
    // must begin with "815.915." and end with ".000.000"; a head cut to "815.91" is followed by a
    // 5 and fails.
    QVERIFY2(result().startsWith(head + u'.') && result().endsWith(u'.' + tail), qPrintable(shown));
}

// Thirteen calculations, one past what the panel shows: the title's menu puts all of them on
// the real clipboard, oldest first, and the Menu key on the title opens the same menu.
void TestX11Session::whole_history_reaches_the_clipboard() {
    for (int i = 1; i <= 13; ++i) {
        x->keys({QStringLiteral("ctrl+a")});
        x->type(QStringLiteral("%1*2 # n%1").arg(i));
        x->keys({QStringLiteral("Return")});
        QTRY_COMPARE(result(), QString::number(2 * i));
    }
    QTRY_COMPARE(rows(), 12);
    x->click(x->rect_of(QStringLiteral("historyTitle")).center(), 3);
    QTRY_COMPARE(popup(), "QMenu historyPanelMenu");
    QCOMPARE(x->ask(QStringLiteral("actions")).section(u'|', 0, 0),
             "Tüm geçmişi kopyala (13 işlem)");
    x->keys({QStringLiteral("Down"), QStringLiteral("Return")});
    QTRY_COMPARE(popup(), "none");
    QStringList lines;
    QTRY_VERIFY((lines = x->clipboard().split(u'\n')).size() == 15);
    QCOMPARE(lines.first(), "İfade\tEtiket\tSonuç\tSayı\tDüz sayı (nokta ondalık)\tZaman");
    QCOMPARE(lines[1].section(u'\t', 0, 3), "1*2\tn1\t2\t2");
    QCOMPARE(lines[13].section(u'\t', 0, 3), "13*2\tn13\t26\t26");
    QCOMPARE(lines[14], "");

    QVERIFY(tab_to(QStringLiteral("velkor::HistoryTitle")));
    x->keys({QStringLiteral("Menu")});
    QTRY_COMPARE(popup(), "QMenu historyPanelMenu");
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
    QCOMPARE(focus(), "velkor::HistoryTitle historyTitle");
}

// Real key presses, in the field and on a clicked key: Up and Down through the session, the
// text being typed back after the newest, nothing mid-text.
void TestX11Session::up_and_down_bring_back_expressions() {
    for (const auto& [text, sum] : {std::pair{"1+1", "2"}, {"2+2 # iki", "4"}, {"3+3", "6"}}) {
        x->keys({QStringLiteral("ctrl+a")});
        x->type(QString::fromUtf8(text));
        x->keys({QStringLiteral("Return")});
        QTRY_COMPARE(result(), sum);
    }
    x->keys({QStringLiteral("ctrl+a")});
    x->type(QStringLiteral("7+"));
    // The entries are now 1+1, 2+2 # iki and 3+3, with "7+" still being typed. The first Up gives
    // 3+3, the second the one before it, label included.
    x->keys({QStringLiteral("Up"), QStringLiteral("Up")});
    QTRY_COMPARE(field(), "2+2 # iki");
    // Up reaches 1+1, the oldest, and a further Up stays there instead of going round, so a single
    // Down is back at the second entry.
    x->keys({QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Down")});
    QTRY_COMPARE(field(), "2+2 # iki");
    // One Down to 3+3, and one more past the newest, which returns the unfinished text.
    x->keys({QStringLiteral("Down"), QStringLiteral("Down")});
    QTRY_COMPARE(field(), "7+");
    x->keys({QStringLiteral("Left"), QStringLiteral("Up")}); // mid-text: Up is no recall
    QTest::qWait(200);
    QCOMPARE(field(), "7+");
    // Left had put the cursor before the "+"; without this the digit would land mid-text and give
    // "77+".
    x->keys({QStringLiteral("End")});
    x->click(QStringLiteral("key:7"));
    QTRY_COMPARE(field(), "7+7");
    x->keys({QStringLiteral("Up")}); // on the key: it goes on in the field
    QTRY_COMPARE(field(), "3+3");
    QCOMPARE(focus(), "velkor::ExpressionField expression");
    // The text as it stood when Up was pressed comes back, with the digit that the clicked key had
    // added.
    x->keys({QStringLiteral("Down")});
    QTRY_COMPARE(field(), "7+7");
}

// Right after Return the calculated text gives way to what is taken from the history.
void TestX11Session::reuse_after_return_starts_anew() {
    x->type(QStringLiteral("2+3"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(result(), "5");
    const QPoint row = x->rect_of(QStringLiteral("historyRow#0")).center();
    x->click(row, 3);
    QTRY_COMPARE(popup(), "QMenu historyMenu");
    x->keys({QStringLiteral("Down"), QStringLiteral("Return")}); // "İfadeyi ekle"
    QTRY_COMPARE(popup(), "none");
    QTRY_COMPARE(field(), "2+3");
    x->double_click(row);
    QTRY_COMPARE(field(), "5");
    // Edited since: the result goes to the cursor.
    x->keys({QStringLiteral("End")});
    x->type(QStringLiteral("+"));
    x->double_click(row);
    QTRY_COMPARE(field(), "5+5");
}

// With the caret far left of a failure near the end, Return brings the whole place into view.
// A desk calculator's habit with the mouse on the keypad: 2 + 3 = × 2 = multiplies the 5.
void TestX11Session::keys_go_on_from_the_result() {
    for (const char* caption : {"2", "+", "3", "=", "\u00d7", "2", "="})
        x->click(QStringLiteral("key:") + QString::fromUtf8(caption));
    QTRY_COMPARE(result(), "10");
    QCOMPARE(field(), "(2+3)×2");
    // A digit right after the result starts a new number.
    x->click(QStringLiteral("key:7"));
    QTRY_COMPARE(field(), "7");
}

void TestX11Session::failure_place_comes_into_view() {
    x->type(QStringLiteral("2+").repeated(60) + QStringLiteral("bar+5"));
    QTRY_COMPARE(field().size(), 125);
    x->keys({QStringLiteral("Home"), QStringLiteral("Return")});
    QTRY_VERIFY(x->ask(QStringLiteral("selection")) != u"none");
    const QStringList place = x->ask(QStringLiteral("selection")).split(u' ');
    QVERIFY2(place[0].toInt() >= 0 && place[1].toInt() <= place[2].toInt(),
             qPrintable(place.join(u' ')));
}

// 1e40 has no words: those two entries of the result menu are disabled, and drawn so.
void TestX11Session::disabled_entries_look_disabled() {
    x->type(QStringLiteral("1e40"));
    x->keys({QStringLiteral("Return")});
    QTRY_VERIFY(result() != u"0");
    x->click(x->rect_of(QStringLiteral("bigResult")).center(), 3);
    QTRY_COMPARE(popup(), "QMenu resultMenu");
    x->move_mouse(QPoint(1270, 1010)); // no entry under the pointer
    QTest::qWait(200);
    const QImage screen = x->screenshot();
    // The brightest text colour in an entry's row.
    const auto text_colour = [&](int entry) {
        const QRect row = rect_from(x->ask(QStringLiteral("actionrect %1").arg(entry)));
        QColor brightest(Qt::black);
        for (int yy = row.top(); yy <= row.bottom(); ++yy)
            for (int xx = row.left(); xx <= row.right(); ++xx)
                if (screen.pixelColor(xx, yy).lightness() > brightest.lightness())
                    brightest = screen.pixelColor(xx, yy);
        return brightest;
    };
    const QColor enabled = text_colour(0);  // "Kopyala"
    const QColor disabled = text_colour(4); // "Yazıyla kopyala"
    QVERIFY2(contrast(enabled, disabled) >= 2,
             qPrintable(enabled.name() + QStringLiteral(" vs ") + disabled.name()));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
}

// Typed steps (a line feed is Return), at a window size and a scale: the open notice meets neither
// the field nor the result lines' drawn texts, and a cut note keeps the other reading's value.
void TestX11Session::notice_never_covers_the_result_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("smallest"); // the window at its minimum size
    QTest::addColumn<QString>("scale");
    const QString sum = QStringLiteral("0.125+").repeated(54) + QStringLiteral("1,111.29");
    const QList<std::pair<const char*, QString>> texts = {
        {"two lines", "0.125*8"},
        {"after a long result", "1,111.29*123456789\n+1,111.29"},
        {"one line", "1,6e-19"},
        {"a long text", sum},
    };
    for (const auto& [name, typed] : texts)
        for (const auto& [size, smallest] :
             {std::pair{"default size", false}, {"minimum size", true}})
            for (const char* scale : {"1", "2"})
                QTest::addRow("%s, %s, scale %s", name, size, scale) << typed << smallest << scale;
}

void TestX11Session::notice_never_covers_the_result() {
    QFETCH(QString, typed);
    QFETCH(bool, smallest);
    QFETCH(QString, scale);
    if (scale != u"1") {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        QString error;
        QVERIFY2(x->start_calculator(&error, env), qPrintable(error));
    }
    if (smallest) {
        const QRect before = x->rect_of(QStringLiteral("window"));
        x->xdotool({QStringLiteral("getactivewindow"), QStringLiteral("windowsize"),
                    QStringLiteral("300"), QStringLiteral("200")});
        QTRY_VERIFY(x->rect_of(QStringLiteral("window")) != before);
    }
    const QStringList steps = typed.split(u'\n');
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i > 0) x->keys({QStringLiteral("Return")});
        x->type(steps[i]);
    }
    // Typed right after Return, the operator goes on from the result.
    const QString field_text = steps.size() > 1 ? u'(' + steps[0] + u')' + steps[1] : typed;
    QTRY_COMPARE(field(), field_text);
    const QString notice = QStringLiteral("readingNotice");
    QTRY_VERIFY(x->rect_of(notice).isValid());
    QTest::qWait(100);
    const QRect note = x->rect_of(notice);
    const QRect field_rect = x->rect_of(QStringLiteral("expression"));
    const QRect big = drawn(QStringLiteral("bigResult"));
    const QRect small = drawn(QStringLiteral("subResult"));
    const auto where = [&] {
        return qPrintable(x->ask(QStringLiteral("rect ") + notice) + QStringLiteral(" | ") +
                          x->ask(QStringLiteral("drawn bigResult")) + QStringLiteral(" | ") +
                          x->ask(QStringLiteral("drawn subResult")));
    };
    QVERIFY2(big.isValid() && !note.intersects(big), where());
    QVERIFY2(small.isValid() && !note.intersects(small), where());
    QVERIFY2(!note.intersects(field_rect), where());
    const QString shown = x->ask(QStringLiteral("shown ") + notice);
    if (typed.size() > 100) // cut at any size: the other reading's value is kept
        QVERIFY2(
            shown.contains(QRegularExpression(QStringLiteral("Diğer okuma = [\\d.,]+(:| |$)"))),
            qPrintable(shown));
}

void TestX11Session::results_stay_whole_beside_the_notice_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("fits"); // the result's texts fit the display alone
    const QList<std::pair<QString, bool>> texts = {
        {QStringLiteral("50%3"), true},
        {QStringLiteral("80-%25"), true},
        {QStringLiteral("18%3+1"), true},
        {QStringLiteral("1000*(1+18%)"), true},
        {QStringLiteral("1,111.29*123456789"), true},
        {QStringLiteral("0.125*8"), true},
        {QStringLiteral("1 000 000"), true}, // a failure: the small line holds its message
        {QString(150, u'7') + QStringLiteral("+0.125"), false},
    };
    for (const auto& [typed, fits] : texts)
        for (const char* sequence : {"typed", "Return", "resized and back", "scale 2"})
            QTest::addRow("%s, %s", qPrintable(typed.size() > 20 ? typed.left(8) + u'…' : typed),
                          sequence)
                << typed << QString::fromLatin1(sequence) << fits;
}

// The large and the small line draw their whole texts at their own size wherever those fit the
// display alone, the notice or not, before and after Return, at another window size and back,
// and at scale 2; the notice stays inside the display and off the drawn texts.
void TestX11Session::results_stay_whole_beside_the_notice() {
    QFETCH(QString, typed);
    QFETCH(QString, sequence);
    QFETCH(bool, fits);
    if (sequence == u"scale 2") {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        QString error;
        QVERIFY2(x->start_calculator(&error, env), qPrintable(error));
    }
    x->keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
    x->type(typed);
    QTRY_COMPARE(field(), typed);
    const auto check = [&](const char* when) {
        QTest::qWait(150);
        const QString notice = x->ask(QStringLiteral("rect readingNotice"));
        const QString state =
            QStringLiteral("%1: notice %2 in %3 | big %4 in %5 \"%6\" | small %7 in %8 \"%9\"")
                .arg(QString::fromUtf8(when), notice, x->ask(QStringLiteral("rect displayPanel")),
                     x->ask(QStringLiteral("drawn bigResult")),
                     x->ask(QStringLiteral("rect bigResult")),
                     x->ask(QStringLiteral("shown bigResult")),
                     x->ask(QStringLiteral("drawn subResult")),
                     x->ask(QStringLiteral("rect subResult")),
                     x->ask(QStringLiteral("shown subResult")));
        for (const QString& line : {QStringLiteral("bigResult"), QStringLiteral("subResult")}) {
            if (fits) {
                QVERIFY2(x->ask(QStringLiteral("shown ") + line) ==
                             x->ask(QStringLiteral("text ") + line),
                         qPrintable(state));
                QVERIFY2(x->ask(QStringLiteral("shrunk ") + line) == u"0", qPrintable(state));
            }
            if (notice != u"none")
                QVERIFY2(!rect_from(notice).intersects(drawn(line)), qPrintable(state));
        }
        if (notice != u"none")
            QVERIFY2(x->rect_of(QStringLiteral("displayPanel")).contains(rect_from(notice)),
                     qPrintable(state));
    };
    check("typed");
    if (sequence == u"typed") return;
    x->keys({QStringLiteral("Return")});
    QTRY_VERIFY(!x->ask(QStringLiteral("count historyRow")).isEmpty());
    check("Return");
    if (sequence != u"resized and back") return;
    const QRect before = x->rect_of(QStringLiteral("window"));
    const auto resize = [&](QSize size) {
        const QRect was = x->rect_of(QStringLiteral("window"));
        x->xdotool({QStringLiteral("getactivewindow"), QStringLiteral("windowsize"),
                    QString::number(size.width()), QString::number(size.height())});
        QTRY_VERIFY(x->rect_of(QStringLiteral("window")) != was);
    };
    resize(QSize(920, 631));
    check("920×631");
    resize(before.size());
    check("back");
}

// One Escape closes the notice on the doubts it names; a doubt typed later opens it again, more
// of the same text does not.
void TestX11Session::a_new_doubt_opens_the_notice_again() {
    const QString notice = QStringLiteral("rect readingNotice");
    x->type(QStringLiteral("0.125*8"));
    QTRY_VERIFY(x->ask(notice) != u"none");
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(x->ask(notice), "none");
    x->type(QStringLiteral("+2"));
    QTest::qWait(200);
    QCOMPARE(x->ask(notice), "none");
    x->type(QStringLiteral("+1,111.29"));
    QTRY_VERIFY(x->ask(notice) != u"none");
    QVERIFY2(x->ask(QStringLiteral("shown readingNotice")).startsWith(u"⚠ Okuma: 1,111.29"),
             qPrintable(x->ask(QStringLiteral("shown readingNotice"))));
}

// Becomes main() with a QCoreApplication, which is enough because the windows belong to the
// calculator's own process. The cases can be dealt out among several processes since none relies
// on what an earlier one left behind.
VELKOR_SESSION_MAIN(TestX11Session)
#include "tst_x11_session.moc"
