// What the program says when its display is missing, unknown or lost: Qt's English messages
// mapped to one Turkish and one English line (the real starts are in check_display_messages.sh).
#include "display_messages.h"

#include <QTest>

using namespace velkor::display_messages;

namespace {
// The program's name and `arguments` as main() gets them.
class Argv {
public:
    // The pointers are taken in a second pass, once bytes_ has its final size, so no later
    // push_back can disturb them. data() gives writable, zero-ended text, as main() has it.
    explicit Argv(const QStringList& arguments) : bytes_{"velkor_calculator"} {
        for (const QString& argument : arguments)
            bytes_.push_back(argument.toUtf8());
        for (QByteArray& b : bytes_)
            pointers_.push_back(b.data());
    }
    int argc() const { return int(pointers_.size()); }
    // The pointers lead into bytes_, so they are good for as long as this object lives.
    char** argv() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};
} // namespace

// Qt Test runs a slot once for each row its _data slot adds, and QFETCH finds a value by the
// column's name and type, so both must match in the pair.
class TestDisplayMessages : public QObject {
    Q_OBJECT
private slots:
    void lost_display_data() {
        QTest::addColumn<QString>("qt_message");
        QTest::addColumn<bool>("lost");
        QTest::newRow("X11") << "The X11 connection broke (error 1). Did the X Server die?" << true;
        QTest::newRow("Wayland") << "The Wayland connection broke. Did the Wayland compositor die?"
                                 << true;
        // This wording has no "broke" in it, so a match on that word alone would miss it.
        QTest::newRow("Wayland error")
            << "The Wayland connection experienced a fatal error: Protocol error" << true;
        // An X error reply leaves the connection standing, so it must give no text at all.
        QTest::newRow("other warning") << "QXcbConnection: XCB error: 3 (BadWindow)" << false;
    }
    void lost_display() {
        QFETCH(QString, qt_message);
        QFETCH(bool, lost);
        const QString lines = velkor::display_messages::lost_display(qt_message, ":5");
        if (!lost) {
            QVERIFY(lines.isEmpty());
            return;
        }
        // The whole text is compared: Turkish line first, then English, the display named in both
        // and each line ended.
        QCOMPARE(lines, "velkor_calculator: grafik ekranla bağlantı koptu (:5); ekran sunucusu "
                        "kapanmış olabilir. Program kapanıyor.\n"
                        "velkor_calculator: the connection to the graphical display (:5) was "
                        "lost; its server may have stopped. The program is closing.\n");
    }

    // Qt's own options name a display as the environment does; nothing set, nothing named.
    void has_display_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("named");
        QTest::newRow("nothing") << QStringList{} << false;
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << true;
        QTest::newRow("--platform") << QStringList{"--platform", "offscreen"} << true;
        QTest::newRow("-display") << QStringList{"-display", ":5"} << true;
        QTest::newRow("--display") << QStringList{"--display", ":5"} << true;
        // An option at the end of the line has no value to name a display with, so it counts as
        // absent.
        QTest::newRow("-display without its value") << QStringList{"-display"} << false;
        // Guards against matching by prefix: "-displays" begins with "-display" but is another
        // option.
        QTest::newRow("-displays") << QStringList{"-displays", ":5"} << false;
    }
    void has_display() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, named);
        // A desktop session or a test runner usually sets at least one of these, which would make
        // the rows that expect false fail.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            qunsetenv(variable);
        Argv argv(arguments);
        QCOMPARE(velkor::display_messages::has_display(argv.argc(), argv.argv()), named);
    }

    void requested_platforms_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << "xcb" << QStringList{} << QStringList{"xcb"};
        // The list is split at the semicolons, and what follows a colon belongs to the plugin:
        // "wayland:option=1" gives "wayland".
        QTest::newRow("list with options")
            << "wayland:option=1;xcb" << QStringList{} << QStringList{"wayland", "xcb"};
        // The option replaces the variable's list and is not added to it: "xcb" must be gone from
        // the result.
        QTest::newRow("-platform wins")
            << "xcb" << QStringList{"-platform", "bogus"} << QStringList{"bogus"};
        QTest::newRow("--platform wins")
            << "xcb" << QStringList{"--platform", "bogus"} << QStringList{"bogus"};
        // An empty variable must give an empty list, not a list holding one empty name, which a
        // plain split would give.
        QTest::newRow("none") << "" << QStringList{} << QStringList{};
    }
    void requested_platforms() {
        QFETCH(QString, variable);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, names);
        // Set for every row, the empty one too, so no value from the row before is left over.
        qputenv("QT_QPA_PLATFORM", variable.toUtf8());
        Argv argv(arguments);
        QCOMPARE(velkor::display_messages::requested_platforms(argv.argc(), argv.argv()), names);
    }

    // Only a list of which none exists is "unknown"; a known one that failed is a display
    // that could not be opened.
    void not_started_data() {
        QTest::addColumn<QStringList>("requested");
        QTest::addColumn<QString>("first_line");
        // The platforms named here are the two that not_started() below passes in, so the expected
        // text does not depend on the installation.
        const QString unknown = QStringLiteral(
            "velkor_calculator: \"bogus\" adlı grafik platformu yok; bu kurulumdakiler: "
            "offscreen, xcb. QT_QPA_PLATFORM'u (ya da -platform'u) bunlardan birine ayarlayın "
            "veya kaldırın.");
        const QString unopened = QStringLiteral(
            "velkor_calculator: grafik ekran açılamadı (:7); ekranın çalıştığını ve bu oturuma "
            "açık olduğunu denetleyin.");
        QTest::newRow("unknown") << QStringList{"bogus"} << unknown;
        // "XCB" must be found as "xcb", so the fault lies with the display and not with the name.
        QTest::newRow("case as Qt compares") << QStringList{"XCB"} << unopened;
        // One known name is enough: Qt had a platform to try, so the message speaks of the
        // display.
        QTest::newRow("one of two known") << QStringList{"bogus", "xcb"} << unopened;
        QTest::newRow("none asked") << QStringList{} << unopened;
    }
    void not_started() {
        QFETCH(QStringList, requested);
        QFETCH(QString, first_line);
        const QStringList lines =
            velkor::display_messages::not_started(requested, {"offscreen", "xcb"}, ":7")
                .split(u'\n');
        // Splitting "a\nb\n" gives "a", "b" and an empty piece, so a missing last line end would
        // show here as 2.
        QCOMPARE(lines.size(), 3); // two lines, each ended
        QCOMPARE(lines[0], first_line);
        // The English line is checked by its opening, in either of its two forms; the row's column
        // fixes the Turkish line in full.
        QVERIFY(
            lines[1].startsWith(u"velkor_calculator: the graphical display (:7)") ||
            lines[1].startsWith(u"velkor_calculator: there is no graphical platform \"bogus\""));
    }

    // What the installation has is read from the plugins themselves.
    void available_platforms_are_found() {
        // Unlike the rows above, this depends on the machine: both plugins must be installed with
        // Qt. On failure the message lists what was found.
        const QStringList available = available_platforms();
        QVERIFY2(available.contains(u"offscreen") && available.contains(u"xcb"),
                 qPrintable(available.join(u',')));
    }
};

// Runs on a QCoreApplication, which loads no platform plugin, so the tests need no display and may
// change the variables that choose one.
QTEST_GUILESS_MAIN(TestDisplayMessages)
#include "tst_display_messages.moc"
