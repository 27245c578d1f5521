// The real program as a native Wayland client of a real compositor (sway, headless): keys
// through wtype, the pointer through a virtual pointer, popups, tooltips, dialogs and sizes as
// the compositor handles them.
#include "../x11/session_fixture.h"
#include "wayland_session.h"

#include <QFile>
#include <QTest>
#include <memory>

// Sends keys and pointer moves to the running calculator through the compositor and reads the
// outcome back as text answers from the program and as window data from sway. The servers are
// started once for the whole class, while the calculator is started and stopped around each case,
// so no typed text carries over. Input and its effect happen in different processes, so a case
// waits with the QTRY macros for the first sign of a change before it compares the rest directly.
class TestWaylandSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typing_at_start();
    void memory_popup_closes_and_gives_input_back_data();
    void memory_popup_closes_and_gives_input_back();
    void more_functions_menu_inserts();
    void tooltip_shows_and_hides();
    void dialog_closes_with_return();
    void minimum_size_holds();
    void fits_a_small_scaled_screen_data();
    void fits_a_small_scaled_screen();
    void return_in_the_theme_list_only_chooses();
    void drawn_title_bar_moves_the_window();

private:
    // These helpers ask the program anew at every call. That is what lets QTRY_COMPARE poll them
    // until the expected value arrives.
    QString field() { return w->ask(QStringLiteral("text expression")); }
    QString popup() { return w->ask(QStringLiteral("popup")); }
    QString result() { return w->ask(QStringLiteral("text bigResult")); }
    int rows() { return w->ask(QStringLiteral("count historyRow")).toInt(); }
    // A point near the top of the display panel, a third of the way across. The cases use it to
    // click outside a popup and to take the pointer off a widget that has a tooltip.
    QPoint quiet_spot() {
        const QRect panel = w->rect_of(QStringLiteral("displayPanel"));
        return {panel.left() + panel.width() / 3, panel.top() + 14};
    }

    SessionFixture<WaylandSession> w;
};

void TestWaylandSession::initTestCase() {
    w.start_servers(SessionFixture<WaylandSession>::Missing::Skips);
}

void TestWaylandSession::init() {
    w.start_calculator();
}

void TestWaylandSession::cleanup() {
    w.stop_calculator();
}

// The first keys reach the field, and the compositor knows the window by the desktop file's
// name, which gives it the icon.
void TestWaylandSession::typing_at_start() {
    QVERIFY(w->wtype({QStringLiteral("12+3"), QStringLiteral("-k"), QStringLiteral("Return")}));
    // Waiting for the result covers the field too: Return is the last key sent, so once "15" is
    // shown the expression has already arrived and can be compared at once.
    QTRY_COMPARE(result(), "15");
    QCOMPARE(field(), "12+3");
    const QString app_id = w->window().value(QStringLiteral("app_id")).toString();
    QCOMPARE(app_id, "velkor_calculator");
    // Desktop environments match a Wayland window to its desktop file by app_id, so the file must
    // bear exactly that name plus ".desktop".
    QVERIFY(QFile::exists(QStringLiteral(VELKOR_SOURCE_DIR "/packaging/") + app_id +
                          QStringLiteral(".desktop")));
}

void TestWaylandSession::memory_popup_closes_and_gives_input_back_data() {
    QTest::addColumn<QString>("closer");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("click outside") << "click";
}

void TestWaylandSession::memory_popup_closes_and_gives_input_back() {
    QFETCH(QString, closer);
    QVERIFY(w->wtype({QStringLiteral("7")}));
    QTRY_COMPARE(field(), "7");
    w->click(QStringLiteral("key:M\u2304"));
    QTRY_COMPARE(popup(), "QMenu memoryPopup");
    if (closer == u"Escape") {
        // The 5 follows Escape in the same run, without waiting for the popup to go, so the field
        // must be ready for the very next key.
        QVERIFY(w->wtype({QStringLiteral("-k"), QStringLiteral("Escape"), QStringLiteral("5")}));
    } else {
        w->click(quiet_spot());
        QTRY_COMPARE(popup(), "none");
        QVERIFY(w->wtype({QStringLiteral("5")}));
    }
    QTRY_COMPARE(popup(), "none");
    // The 7 was typed before the popup opened and the 5 after it closed. "75" shows that the field
    // kept its text and cursor and got the keyboard back.
    QTRY_COMPARE(field(), "75");
}

void TestWaylandSession::more_functions_menu_inserts() {
    w->click(QStringLiteral("key:\u2026"));
    QTRY_COMPARE(popup(), "QMenu moreFunctions");
    // Down and Return choose an entry by keyboard. The case asks for some inserted text rather
    // than a certain function, so the menu's order can change.
    QVERIFY(w->wtype({QStringLiteral("-k"), QStringLiteral("Down"), QStringLiteral("-k"),
                      QStringLiteral("Return")}));
    QTRY_COMPARE(popup(), "none");
    QVERIFY(!field().isEmpty());
    QCOMPARE(rows(), 5); // the sample rows: nothing was calculated
}

// Qt shows tooltips for the active window only, which it is while a keyboard is there.
void TestWaylandSession::tooltip_shows_and_hides() {
    // The -s option makes wtype sleep for 8000 ms after typing, which keeps its virtual keyboard
    // connected while the pointer moves. The process is started without waiting for it to end.
    const auto typing =
        w->start_wtype({QStringLiteral("0,1+0,2"), QStringLiteral("-s"), QStringLiteral("8000")});
    QTRY_COMPARE(field(), "0,1+0,2");
    w->move(w->rect_of(QStringLiteral("subResult")).center());
    QTRY_VERIFY_WITH_TIMEOUT(w->ask(QStringLiteral("tooltip")).startsWith(u"Yorumlanan"), 5000);
    w->move(quiet_spot());
    QTRY_COMPARE_WITH_TIMEOUT(w->ask(QStringLiteral("tooltip")), "none", 5000);
    // If wtype had already ended, the window could have lost its active state and the tooltip
    // would vanish for that reason, not because the pointer moved away.
    QVERIFY(typing->process.state() == QProcess::Running); // all of it with the keyboard there
}

void TestWaylandSession::dialog_closes_with_return() {
    w->click(QStringLiteral("key:Yardım"));
    QTRY_VERIFY(w->ask(QStringLiteral("modal")) != u"none");
    QVERIFY(w->wtype({QStringLiteral("-k"), QStringLiteral("Return")}));
    QTRY_COMPARE(w->ask(QStringLiteral("modal")), "none");
    // A key typed after the box is gone must land in the field, so closing has to return the
    // keyboard focus as well.
    QVERIFY(w->wtype({QStringLiteral("4")}));
    QTRY_COMPARE(field(), "4");
}

// Floating, the window is asked for far less than it needs; the compositor keeps to its
// minimum, and the layout still fits.
void TestWaylandSession::minimum_size_holds() {
    // The answer is width and height separated by a space; the count is checked before both parts
    // are indexed.
    const QStringList minimum = w->ask(QStringLiteral("minsize")).split(u' ');
    QCOMPARE(minimum.size(), 2);
    const QSize smallest(minimum[0].toInt(), minimum[1].toInt());
    QVERIFY(w->swaymsg({QStringLiteral("[app_id=velkor_calculator] floating enable, resize set "
                                       "300 200")}));
    QTRY_COMPARE(w->rect_of(QStringLiteral("window")).size(), smallest);
    // The size is compared from both sides: the program's own idea of its window above, and here
    // the content area that sway reports.
    const QJsonObject shown = w->window().value(QStringLiteral("window_rect")).toObject();
    QCOMPARE(QSize(shown.value(QStringLiteral("width")).toInt(),
                   shown.value(QStringLiteral("height")).toInt()),
             smallest);
    const QRect footer = w->rect_of(QStringLiteral("footer"));
    for (const QString caption : {"\u00b1", "0", ",", "=", "MC"})
        QVERIFY2(w->rect_of(QStringLiteral("key:") + caption).bottom() < footer.top(),
                 qPrintable(caption));
}

void TestWaylandSession::return_in_the_theme_list_only_chooses() {
    // Leaves the field at "12+" while the result still shows 15. With field and result out of
    // step, a Return that slipped from the list to the calculator could show up as a changed
    // result or an extra history row.
    QVERIFY(w->wtype({QStringLiteral("12+3"), QStringLiteral("-k"), QStringLiteral("Return"),
                      QStringLiteral("-k"), QStringLiteral("BackSpace")}));
    QTRY_COMPARE(field(), "12+");
    QCOMPARE(result(), "15");
    const int before = rows();
    w->click(QStringLiteral("themeCombo"));
    QTRY_COMPARE(popup(), "QComboBoxPrivateContainer -");
    QVERIFY(w->wtype({QStringLiteral("-k"), QStringLiteral("Down"), QStringLiteral("-k"),
                      QStringLiteral("Return")}));
    QTRY_COMPARE(popup(), "none");
    QTRY_COMPARE(w->ask(QStringLiteral("text themeCombo")), "Mor Studio");
    QCOMPARE(result(), "15");
    QCOMPARE(rows(), before);
}

namespace {

// Reads a sway node's rectangle, in the compositor's layout coordinates. A missing key reads as 0,
// so an absent node gives an empty rectangle at the origin instead of an error.
QRect rect_in(const QJsonObject& node) {
    const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
    return {r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
            r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt()};
}

} // namespace

// Where the compositor draws no decorations (GNOME), Qt draws a title bar: dragging it moves
// the window.
void TestWaylandSession::drawn_title_bar_moves_the_window() {
    // The csd border leaves the decorations to the client, and floating lets a drag move the
    // window, which a tiled one would not follow freely.
    QVERIFY(w->swaymsg({QStringLiteral("[app_id=velkor_calculator] border csd, floating enable")}));
    QTRY_COMPARE(w->window().value(QStringLiteral("border")).toString(), "csd");
    QTRY_COMPARE(w->window().value(QStringLiteral("type")).toString(), "floating_con");
    QTest::qWait(300);
    // Both the grab point and the expected end position derive from this rectangle, so it is read
    // after the pause, when the change to floating has had time to settle.
    const QRect before = rect_in(w->window());
    const QPoint title = before.topLeft() + QPoint(before.width() / 3, 12);
    w->drag_on_layout(title, title + QPoint(-80, 60));
    // The window must move by exactly the pointer's path: from (200, 100), say, it ends at (120,
    // 160).
    QTRY_COMPARE(rect_in(w->window()).topLeft(), before.topLeft() + QPoint(-80, 60));
}

// A laptop at 200 %: the window fits the output's logical size, and every control is on it.
void TestWaylandSession::fits_a_small_scaled_screen_data() {
    QTest::addColumn<QSize>("output");
    QTest::newRow("1600×1000 at 2 (800×500)") << QSize(1600, 1000);
    QTest::newRow("1920×1080 at 2 (960×540)") << QSize(1920, 1080);
}

void TestWaylandSession::fits_a_small_scaled_screen() {
    QFETCH(QSize, output);
    // init() has already started a calculator on the ordinary output. It is stopped so that the
    // next one meets the small screen from its start.
    w->stop_calculator();
    const auto mode = [&](QSize size, int scale) {
        return w->swaymsg({QStringLiteral("output HEADLESS-1 resolution %1x%2 scale %3")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(scale)});
    };
    QVERIFY(mode(output, 2));
    // The guard puts the output back on every way out, including the early return of a failed
    // check; otherwise later cases would run on the small screen.
    const auto restore = qScopeGuard([&] { mode(QSize(1280, 1024), 1); });
    w.start_calculator();
    // At scale 2 the logical screen is half the mode: 1600 × 1000 pixels leave 800 × 500 for the
    // window.
    const QRect screen(QPoint(0, 0), output / 2);
    const QJsonObject node = w->window();
    const QRect shown = rect_in(node);
    QVERIFY2(screen.contains(shown), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                    .arg(shown.x())
                                                    .arg(shown.y())
                                                    .arg(shown.width())
                                                    .arg(shown.height())));
    const QPoint origin = w->origin();
    QStringList controls = w->ask(QStringLiteral("rects QAbstractButton")).split(u'\t');
    // Appends the other controls in the same "name=rectangle" form as the button list, so one loop
    // can check them all.
    for (const QString name :
         {"expression", "bigResult", "historyPanel", "footer", "themeCombo", "brightnessSlider"})
        controls.append(name + u'=' + w->ask(QStringLiteral("rect ") + name));
    // Without a lower limit, a short or empty answer would let the loop below pass with hardly
    // anything checked.
    QVERIFY2(controls.size() > 60, qPrintable(controls.join(u"|")));
    for (const QString& control : controls) {
        // Takes the part after the last equals sign, since a name may contain one itself, as that
        // of the "=" key does.
        const QRect rect = rect_from(control.section(u'=', -1));
        QVERIFY2(rect.isValid(), qPrintable(control));
        // The program gives rectangles relative to its window; adding the window's origin makes
        // them comparable with the screen.
        const QRect on_layout = rect.translated(origin);
        QVERIFY2(screen.contains(on_layout), qPrintable(control));
        QVERIFY2(on_layout.height() >= 12, qPrintable(control)); // no control pressed flat
    }
}

// The test process shows no window of its own, so it runs on a QCoreApplication and needs no
// display connection for itself.
QTEST_GUILESS_MAIN(TestWaylandSession)
#include "tst_wayland_session.moc"
