// The real program on a real X server with a window manager, driven through the server as a
// person drives it: typing, clicks, popups, the focus, the window's smallest size.
#include "x11_session.h"

#include <QColor>
#include <QTest>
#include <map>
#include <memory>

class TestX11Session : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_right_after_start();
    void memory_popup_closes_and_gives_input_back();
    void long_memory_value_stays_on_screen();
    void typing_after_a_click_data();
    void typing_after_a_click();
    void space_after_clicking_a_key();
    void reading_notice_opens_by_itself_data();
    void reading_notice_opens_by_itself();
    void layout_at_minimum_size();
    void theme_list_is_readable();
    void focus_after_rebuild_and_tab_order();
    void keyboard_focus_is_visible_data();
    void keyboard_focus_is_visible();

private:
    QString field() { return x->ask(QStringLiteral("text expression")); }
    int cursor() { return x->ask(QStringLiteral("cursor")).toInt(); }
    QString focus() { return x->ask(QStringLiteral("focus")); }
    QString popup() { return x->ask(QStringLiteral("popup")); }
    // Somewhere on the window that reacts to nothing: the display panel's empty middle.
    QPoint quiet_spot() {
        const QRect panel = x->rect_of(QStringLiteral("displayPanel"));
        return {panel.left() + panel.width() / 3, panel.top() + 14};
    }

    std::unique_ptr<X11Session> x;
};

void TestX11Session::initTestCase() {
    x = std::make_unique<X11Session>();
    QString error;
    QVERIFY2(x->start(&error), qPrintable(error));
}

void TestX11Session::init() {
    QString error;
    QVERIFY2(x->start_calculator(&error), qPrintable(error));
}

void TestX11Session::cleanup() {
    x->stop_calculator();
}

void TestX11Session::typing_right_after_start() {
    QCOMPARE(focus(), "velkor::ExpressionField expression");
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Return")});
    QTRY_COMPARE(x->ask(QStringLiteral("text bigResult")), "15");
    QCOMPARE(field(), "12+3");
    x->keys({QStringLiteral("space")}); // nothing opens "Hakkında"
    QTRY_COMPARE(field(), "12+3 ");
    QCOMPARE(x->ask(QStringLiteral("modal")), "none");
    // The numeric keypad's decimal key types the decimal comma.
    x->keys({QStringLiteral("BackSpace"), QStringLiteral("KP_Decimal"), QStringLiteral("KP_5")});
    QTRY_COMPARE(field(), "12+3,5");
}

void TestX11Session::memory_popup_closes_and_gives_input_back() {
    const QString key = QStringLiteral("key:M\u2304");
    x->click(key);
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    QCOMPARE(x->ask(QStringLiteral("text memoryValue")), "Bellek: 0");
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(popup(), "none");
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
    QTest::qWait(300);
    QCOMPARE(popup(), "none");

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
    QVERIFY(shown.width() <= 420);
    // The whole value is there, broken over lines.
    QVERIFY(x->ask(QStringLiteral("text memoryValue")).startsWith(u"Bellek: 100.\u200b000"));
    QVERIFY(x->rect_of(QStringLiteral("memoryValue")).height() > 100);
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
        for (const auto& [key, effect] : effects)
            QTest::addRow("%s %s", qPrintable(control), qPrintable(key))
                << control << key << effect.first << effect.second;
    QTest::addRow("key:C ctrl+v") << "key:C"
                                  << "ctrl+v"
                                  << "7" << 1; // C empties the field
    // The theme list and the slider keep their navigation keys.
    for (const QString control : {"themeCombo", "brightnessSlider"})
        for (const QString key : {"9", "BackSpace", "Delete", "ctrl+v"})
            QTest::addRow("%s %s", qPrintable(control), qPrintable(key))
                << control << key << effects.at(key).first << effects.at(key).second;
}

void TestX11Session::typing_after_a_click() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, position);
    x->offer_clipboard(QStringLiteral("7"));
    x->click(QStringLiteral("expression"));
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Left"), QStringLiteral("Left")});
    QTRY_COMPARE(cursor(), 2);
    x->click(control);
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
    QTRY_VERIFY(!focus().contains(u"expression"));
    x->keys({key});
    QTRY_COMPARE(field(), text);
    QTRY_COMPARE(cursor(), position);
    QCOMPARE(focus(), "velkor::ExpressionField expression");
}

void TestX11Session::space_after_clicking_a_key() {
    x->type(QStringLiteral("5"));
    x->click(QStringLiteral("key:M+"));
    QTRY_COMPARE(x->ask(QStringLiteral("count historyRow")), "1");
    x->keys({QStringLiteral("space")});
    QTRY_COMPARE(field(), "5 ");
    QCOMPARE(x->ask(QStringLiteral("count historyRow")), "1");

    // Reached with Tab, a key is pressed by Space: field, MC, MR, M+.
    x->keys({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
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
    QTest::newRow("English decimals") << "1,111.29-981.72"
                                      << "⚠ Okuma: 1,111.29 → 1,11129 okundu";
    QTest::newRow("value shown as 0") << "1,6e-19"
                                      << "Sonuç 0 gösteriliyor; değer 1,6·10⁻¹⁹";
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
        QTest::qWait(200);
        QCOMPARE(x->ask(QStringLiteral("rect ") + notice), "none");
        return;
    }
    QTRY_VERIFY(x->rect_of(notice).isValid());
    QVERIFY2(x->ask(QStringLiteral("text ") + notice).startsWith(opening),
             qPrintable(x->ask(QStringLiteral("text ") + notice)));
    // It takes nothing from the person typing, and covers nothing of the field.
    QCOMPARE(focus(), "velkor::ExpressionField expression");
    QVERIFY(!x->rect_of(notice).intersects(x->rect_of(QStringLiteral("expression"))));
    QVERIFY(x->rect_of(QStringLiteral("displayPanel")).contains(x->rect_of(notice)));
    // Escape closes it and keeps the text; the next Escape clears.
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(x->ask(QStringLiteral("rect ") + notice), "none");
    QCOMPARE(field(), typed);
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(field(), "");
}

void TestX11Session::layout_at_minimum_size() {
    const QStringList minimum = x->ask(QStringLiteral("minsize")).split(u' ');
    QCOMPARE(minimum.size(), 2);
    // Ask the window manager for far less; it keeps to the window's minimum.
    x->xdotool({QStringLiteral("getactivewindow"), QStringLiteral("windowsize"),
                QStringLiteral("300"), QStringLiteral("200")});
    const QSize smallest(minimum[0].toInt(), minimum[1].toInt());
    QTRY_COMPARE(x->rect_of(QStringLiteral("window")).size(), smallest);
    QVERIFY(smallest.width() >= 920 && smallest.height() >= 600);

    const QRect footer = x->rect_of(QStringLiteral("footer"));
    for (const QString caption : {"\u00b1", "0", ",", "=", "MC"}) {
        const QRect key = x->rect_of(QStringLiteral("key:") + caption);
        QVERIFY2(key.bottom() < footer.top(), qPrintable(caption));
    }
    // The grid keeps its spacing: 7 above 4 above 1.
    const QRect seven = x->rect_of(QStringLiteral("key:7"));
    const QRect four = x->rect_of(QStringLiteral("key:4"));
    QVERIFY2(four.top() - seven.bottom() - 1 >= 6, qPrintable(x->ask("rect key:4")));
    QVERIFY(x->rect_of(QStringLiteral("historyPanel")).bottom() < footer.top());
    QVERIFY(x->rect_of(QStringLiteral("sciencePanel")).bottom() < footer.top());
}

namespace {

double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour inside `area`, and the one that stands out most against it.
std::pair<QColor, QColor> background_and_text(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    for (int y = area.top() + 3; y < area.bottom() - 3; ++y)
        for (int x = area.left() + 3; x < area.right() - 3; ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, n] : counts)
        if (n > most) most = n, background = rgb;
    QColor text = QColor(background);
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
    QTest::qWait(200);
    const QRect list = x->rect_of(QStringLiteral("popup"));
    QVERIFY(list.height() > 40);
    const QImage screen = x->screenshot();
    QVERIFY(!screen.isNull());
    const auto [background, text] = background_and_text(screen, list);
    QVERIFY2(luminance(background) < 0.05, qPrintable(background.name())); // the dark look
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
    const QStringList regions = {QStringLiteral("topPro"),     QStringLiteral("topBtn"),
                                 QStringLiteral("tab"),        QStringLiteral("expression"),
                                 QStringLiteral("btn_"),       QStringLiteral("trashBtn"),
                                 QStringLiteral("historyRow"), QStringLiteral("clearHistory"),
                                 QStringLiteral("themeCombo"), QStringLiteral("brightnessSlider")};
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
    QTest::newRow("key") << QStringList{QStringLiteral("Tab")}
                         << "velkor::NeonButton btn_memory MC";
    QTest::newRow("tab") << QStringList{QStringLiteral("shift+Tab")}
                         << "velkor::FocusButton tabBtn Notlar";
    QTest::newRow("header button")
        << QStringList(8, QStringLiteral("shift+Tab")) << "velkor::FocusButton topBtn Yardım";
}

void TestX11Session::keyboard_focus_is_visible() {
    QFETCH(QStringList, keys);
    QFETCH(QString, focused);
    x->move_mouse(QPoint(1270, 1010)); // no hover colours
    const QString caption = focused.section(u' ', 2);
    const QRect area = x->rect_of(QStringLiteral("key:") + caption);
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
    const double before = cyan_edge(x->screenshot());
    x->keys(keys);
    QTRY_COMPARE(focus(), focused);
    QTest::qWait(100);
    const double after = cyan_edge(x->screenshot());
    QVERIFY2(before < 0.2 && after > 0.6,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

QTEST_GUILESS_MAIN(TestX11Session)
#include "tst_x11_session.moc"
