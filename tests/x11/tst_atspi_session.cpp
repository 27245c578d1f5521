// The real program on a private X server, read over AT-SPI by a real client the way a screen
// reader reads it: what every control is called, and what arrives when something changes.
#include "screen_reader.h"
#include "session_fixture.h"
#include "test_shards.h"
#include "x11_session.h"

#include <QTest>
#include <algorithm>
#include <memory>

namespace {

struct Control {
    const char* role;
    const char* name;
};

// Every control the keyboard reaches, with what a screen reader calls it.
constexpr Control CONTROLS[] = {
    {"push button", "Pro"},
    {"push button", "Ayarlar"},
    {"push button", "Yardım"},
    {"page tab", "Standart"},
    {"page tab", "Bilimsel"},
    {"page tab", "Finans"},
    {"page tab", "Programcı"},
    {"page tab", "Tarih/Saat"},
    {"page tab", "Formüller"},
    {"page tab", "Notlar"},
    {"text", "İşlem"},
    {"label", "0"}, // the result, named by what it shows, a focus stop for its copies
    {"push button", "Belleği temizle"},
    {"push button", "Bellekteki değeri ekle"},
    {"push button", "Sonucu belleğe ekle"},
    {"push button", "Sonucu bellekten çıkar"},
    {"push button", "Sonucu belleğe kaydet"},
    {"push button", "Belleği göster"},
    {"push button", "Yüzde"},
    {"push button", "Girişi temizle"},
    {"push button", "Tümünü temizle"},
    {"push button", "Geri sil"},
    {"push button", "Bölü"},
    {"push button", "Çarpı"},
    {"push button", "Eksi"},
    {"push button", "Artı"},
    {"push button", "Eşittir"},
    {"push button", "İşaret değiştir"},
    {"push button", "Ondalık virgül"},
    {"push button", "Sıfır"},
    {"push button", "Bir"},
    {"push button", "İki"},
    {"push button", "Üç"},
    {"push button", "Dört"},
    {"push button", "Beş"},
    {"push button", "Altı"},
    {"push button", "Yedi"},
    {"push button", "Sekiz"},
    {"push button", "Dokuz"},
    {"push button", "Sinüs"},
    {"push button", "Kosinüs"},
    {"push button", "Tanjant"},
    {"push button", "sinh tuşu: sinüs ekler"},
    {"push button", "cosh tuşu: kosinüs ekler"},
    {"push button", "tanh tuşu: tanjant ekler"},
    {"push button", "Pi sayısı"},
    {"push button", "Ters sinüs"},
    {"push button", "Ters kosinüs"},
    {"push button", "Ters tanjant"},
    {"push button", "Euler sayısı"},
    {"push button", "Karesi"},
    {"push button", "Üssü"},
    {"push button", "Karekök"},
    {"push button", "Üs fonksiyonu"},
    {"push button", "Onluk logaritma"},
    {"push button", "Doğal logaritma"},
    {"push button", "On üssü"},
    {"push button", "e üssü"},
    {"push button", "Mutlak değer"},
    {"push button", "Faktöriyel"},
    {"push button", "Bir bölü"},
    {"push button", "Parantez"},
    {"push button", "Diğer fonksiyonlar"},
    {"label", "İşlem Geçmişi"}, // the title, which opens the history's menu
    {"push button", "Başlıktaki çöp kutusu: geçmişi temizle"},
    {"push button", "Geçmişi temizle"},
    {"combo box", "Neon Mavi"}, // a combo is named by its text, and labelled "Tema"
    {"slider", "Parlaklık"},
};

const QString HISTORY_ROW = QStringLiteral(" eşittir ");

bool listed(const ScreenReader::Object& object) {
    if (object.role == u"list item") return object.name.contains(HISTORY_ROW);
    for (const Control& control : CONTROLS)
        if (object.role == QLatin1String(control.role) &&
            object.name == QString::fromUtf8(control.name))
            return true;
    return false;
}

const ScreenReader::Object* find(const QList<ScreenReader::Object>& tree, const QString& role,
                                 const QString& name) {
    for (const ScreenReader::Object& object : tree)
        if (object.role == role && object.name == name) return &object;
    return nullptr;
}

QString names_of(const QList<ScreenReader::Event>& events) {
    QStringList lines;
    for (const ScreenReader::Event& event : events)
        lines.append(event.type + u' ' + event.role + QStringLiteral(" \"") + event.name + u'"');
    return lines.join(u'\n');
}

} // namespace

class TestAtspiSession : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_have_turkish_names_data();
    void controls_have_turkish_names();
    void every_focusable_control_is_named();
    void news_is_announced_data();
    void news_is_announced();
    void same_result_is_heard_again();
    void notes_are_read_data();
    void notes_are_read();
    void memory_and_history_reach_the_reader();
    void keyboard_reaches_memory_and_copies();
    void memory_is_heard_data();
    void memory_is_heard();
    void every_menu_is_named_and_its_items_heard();
    void escape_is_heard();
    // Last: the client keeps listening to the keys.
    void keys_keep_their_order_data();
    void keys_keep_their_order();

private:
    // Tab until the focused object's name begins with `name`, as a person would.
    bool tab_to(const QString& name, const QString& key = QStringLiteral("Tab")) {
        for (int i = 0; i < 80; ++i) {
            if (reader->focused().name.startsWith(name)) return true;
            x->keys({key});
            QTest::qWait(40);
        }
        return reader->focused().name.startsWith(name);
    }
    // Waits for a popup menu to show, as Orca hears it, and returns its name ("" for a
    // nameless one).
    std::optional<QString> menu_shown() {
        for (int i = 0; i < 50; ++i) {
            seen += reader->events();
            for (const ScreenReader::Event& event : seen)
                if (event.type == u"object:state-changed:showing" && event.role == u"popup menu")
                    return event.name;
            QTest::qWait(100);
        }
        return std::nullopt;
    }
    // Waits for a menu item to take the focus, and returns its name.
    QString item_focused() {
        for (int i = 0; i < 50; ++i) {
            seen += reader->events();
            for (const ScreenReader::Event& event : seen)
                if (event.type == u"object:state-changed:focused" && event.role == u"menu item")
                    return event.name;
            QTest::qWait(100);
        }
        return {};
    }
    // Waits until a notification that says `name` (or begins so) has shown, as Orca hears it.
    bool announced(const QString& name, bool whole = true) {
        for (int i = 0; i < 50; ++i) {
            seen += reader->events();
            for (const ScreenReader::Event& event : seen)
                if (event.type == u"object:state-changed:showing" &&
                    event.role == u"notification" &&
                    (whole ? event.name == name : event.name.startsWith(name)))
                    return true;
            QTest::qWait(100);
        }
        return false;
    }

    SessionFixture<X11Session> x;
    std::unique_ptr<ScreenReader> reader;
    QList<ScreenReader::Event> seen;
    bool untouched = false; // the running program has only been read
};

void TestAtspiSession::initTestCase() {
    x.start_servers();
    reader = std::make_unique<ScreenReader>();
    QString error;
    QVERIFY2(reader->start(&error), qPrintable(error));
}

void TestAtspiSession::init() {
    // The read-only cases share one program; every other case starts afresh.
    const QByteArray name = QTest::currentTestFunction();
    const bool reading =
        name == "controls_have_turkish_names" || name == "every_focusable_control_is_named";
    if (reading && untouched) return;
    untouched = reading;
    QProcessEnvironment accessible;
    accessible.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    x.start_calculator(accessible);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(reader->wait_for_program(), "the calculator did not appear on the AT-SPI bus");
    reader->events();
    seen.clear();
}

void TestAtspiSession::cleanup() {
    if (untouched) return;
    x.stop_calculator();
    // The next program must not be taken for this one.
    for (int i = 0; i < 100 && !reader->tree().isEmpty(); ++i)
        QTest::qWait(50);
}

void TestAtspiSession::controls_have_turkish_names_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("name");
    for (const Control& control : CONTROLS)
        QTest::newRow(control.name)
            << QString::fromUtf8(control.role) << QString::fromUtf8(control.name);
    QTest::newRow("history row") << "list item"
                                 << "125 × 96 eşittir 12.000, 24.05.2025 14:35:21";
}

void TestAtspiSession::controls_have_turkish_names() {
    QFETCH(QString, role);
    QFETCH(QString, name);
    const QList<ScreenReader::Object> tree = reader->tree();
    const ScreenReader::Object* object = find(tree, role, name);
    QVERIFY2(object, qPrintable(role + QStringLiteral(" \"") + name +
                                QStringLiteral("\" is not on the bus")));
    QVERIFY(object->focusable);
    if (role == u"combo box") {
        QCOMPARE(object->labels, QStringList{QStringLiteral("Tema")});
        // What Orca says after "Tema combo box", then why choosing changes nothing.
        QVERIFY2(object->description.startsWith(name + QStringLiteral(". Bu sürümde tek görünüm")),
                 qPrintable(object->description));
    }
    if (role == u"slider") {
        QCOMPARE(object->labels, QStringList{QStringLiteral("Parlaklık")});
        QVERIFY(object->description.contains(u"gelecek sürümde"));
    }
    if (role == u"page tab") {
        QCOMPARE(object->selected, name == u"Standart");
        QCOMPARE(object->description.contains(u"yalnızca Standart kip var"), name != u"Standart");
    }
    // A row's description tells its keys; it does not say the row again.
    if (role == u"list item")
        QVERIFY2(!object->description.isEmpty() && !object->description.contains(u"24.05.2025") &&
                     !object->description.contains(u"125"),
                 qPrintable(object->description));
}

// A control added without a name, or named in English, fails here.
void TestAtspiSession::every_focusable_control_is_named() {
    int focusable = 0;
    for (const ScreenReader::Object& object : reader->tree()) {
        if (!object.focusable) continue;
        ++focusable;
        QVERIFY2(listed(object), qPrintable(object.role + QStringLiteral(" \"") + object.name +
                                            QStringLiteral("\" is not known")));
    }
    // No two controls alike, and the five sample rows.
    QCOMPARE(focusable, int(std::size(CONTROLS)) + 5);
}

void TestAtspiSession::news_is_announced_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("heard");
    QTest::newRow("result") << "12+3"
                            << "Sonuç: 15";
    QTest::newRow("failure") << "7/0"
                             << "Hata: Sıfıra bölme hatası.";
    QTest::newRow("empty field") << ""
                                 << "Hata: Lütfen bir işlem girin.";
}

// Return speaks the result or the failure, and the field, which keeps the focus, holds it.
void TestAtspiSession::news_is_announced() {
    QFETCH(QString, typed);
    QFETCH(QString, heard);
    if (!typed.isEmpty()) x->type(typed);
    x->keys({QStringLiteral("Return")});
    QVERIFY2(announced(heard), qPrintable(names_of(seen)));
    const ScreenReader::Object focus = reader->focused();
    QCOMPARE(focus.name, "İşlem");
    QCOMPARE(focus.description, heard);
    x->type(QStringLiteral("1"));
    QTRY_VERIFY(reader->focused().description != heard); // an edit makes it stale
}

// Return twice on the same text: a listener hears the result each time.
void TestAtspiSession::same_result_is_heard_again() {
    const QString heard = QStringLiteral("Sonuç: 15");
    const auto times_heard = [&] {
        seen += reader->events();
        return std::count_if(seen.begin(), seen.end(), [&](const ScreenReader::Event& event) {
            return event.type == u"object:state-changed:showing" && event.role == u"notification" &&
                   event.name == heard;
        });
    };
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Return")});
    QVERIFY2(announced(heard), qPrintable(names_of(seen)));
    const auto once = times_heard();
    x->keys({QStringLiteral("Return")});
    QTRY_VERIFY2(times_heard() > once, qPrintable(names_of(seen)));
}

void TestAtspiSession::notes_are_read_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice"); // how the notification begins, "" for none
    QTest::addColumn<QString>("note");   // a line of the small line's description
    QTest::newRow("grouped zero") << "0.125*8"
                                  << "⚠ Okuma: 0.125 → 125 okundu: \".\" binlikleri ayırır; "
                                     "ondalık için \",\" yazın. Diğer okuma: 0,125 × 8 = 1"
                                  << "Diğer okuma: 0,125 × 8 = 1";
    QTest::newRow("value shown as 0") << "1,6e-19"
                                      << "Sonuç 0 gösteriliyor; değer 1,6·10⁻¹⁹"
                                      << "Değer: 1,6·10⁻¹⁹";
    QTest::newRow("reading in Turkish notation") << "3,141*2"
                                                 << ""
                                                 << "Yorumlanan: 3,141 × 2";
    QTest::newRow("exact value") << "1-99,9999999%"
                                 << ""
                                 << "Tam değer: 0,000000001";
}

// The reading guard's notice is a notification, heard without hovering; its notes and the
// display's hidden digits are in the small line's description, and heard with its tooltip.
void TestAtspiSession::notes_are_read() {
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QString, note);
    x->type(typed);
    // Said once typing stops, for the whole text.
    if (!notice.isEmpty()) QVERIFY2(announced(notice), qPrintable(names_of(seen)));
    const QList<ScreenReader::Object> tree = reader->tree();
    const ScreenReader::Object* small_line = nullptr;
    for (const ScreenReader::Object& object : tree)
        if (object.role == u"label" && object.name.startsWith(u"= ")) small_line = &object;
    QVERIFY(small_line);
    QVERIFY2(small_line->description.split(u'\n').contains(note),
             qPrintable(small_line->description));
    // The mouse resting on it shows the tooltip, which is said (Qt tells no tooltip showing).
    seen.clear();
    x->move_mouse(x->rect_of(QStringLiteral("subResult")).center());
    QVERIFY2(announced(QStringLiteral("Yorumlanan: "), false), qPrintable(names_of(seen)));
    bool heard = false;
    for (const ScreenReader::Event& event : seen)
        heard = heard || (event.role == u"notification" && event.name.contains(note));
    QVERIFY2(heard, qPrintable(names_of(seen)));
    // Once: the mouse moving on under the same tooltip says nothing more.
    seen.clear();
    x->move_mouse(x->rect_of(QStringLiteral("subResult")).center() + QPoint(1, 0));
    QVERIFY2(!announced(QStringLiteral("Yorumlanan: "), false), qPrintable(names_of(seen)));
}

// A reused history row carries the new entry; MR's value arrives as text typed into the field.
void TestAtspiSession::memory_and_history_reach_the_reader() {
    x->type(QStringLiteral("1.234*2"));
    x->keys({QStringLiteral("Return")});
    QVERIFY(announced(QStringLiteral("Sonuç: 2.468")));
    // The first sample row's frame now shows the entry, and the others are gone.
    const QString entry = QStringLiteral("1.234*2 eşittir 2.468");
    bool renamed = false;
    for (const ScreenReader::Event& event : seen)
        renamed = renamed || (event.type == u"object:property-change:accessible-name" &&
                              event.role == u"list item" && event.name.startsWith(entry));
    QVERIFY2(renamed, qPrintable(names_of(seen)));
    QStringList rows;
    for (const ScreenReader::Object& object : reader->tree())
        if (object.role == u"list item" && object.name.contains(HISTORY_ROW))
            rows.append(object.name.section(u',', 0, 0));
    QCOMPARE(rows, QStringList{entry});

    x->click(QStringLiteral("key:MS"));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(reader->focused().text, QString());
    reader->events();
    x->click(QStringLiteral("key:MR"));
    bool inserted = false;
    for (int i = 0; i < 50 && !inserted; ++i, QTest::qWait(100))
        for (const ScreenReader::Event& event : reader->events())
            inserted = inserted || (event.type == u"object:text-changed:insert" &&
                                    event.name == u"İşlem" && event.carried.contains(u"2.468"));
    QVERIFY(inserted);
    QCOMPARE(reader->focused().text, "2.468");
}

void TestAtspiSession::keys_keep_their_order_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field_after");
    QTest::addColumn<QString>("result_after");
    QTest::newRow("Return") << "Return"
                            << "12+3"
                            << "15";
    QTest::newRow("Escape") << "Escape"
                            << ""
                            << "0";
}

// A screen reader sees each key before the program; Qt holds the key until it has. Return and
// Escape pressed right after typing must act on all that was typed, not on what had got
// through ("1" was calculated for "12+3").
void TestAtspiSession::keys_keep_their_order() {
    QFETCH(QString, key);
    QFETCH(QString, field_after);
    QFETCH(QString, result_after);
    QVERIFY(reader->slow_keys(60));
    x->type(QStringLiteral("12+3"));
    x->keys({key});
    QTRY_COMPARE_WITH_TIMEOUT(x->ask(QStringLiteral("text expression")), field_after, 10000);
    QTest::qWait(300);
    QCOMPARE(x->ask(QStringLiteral("text bigResult")), result_after);
    QCOMPARE(x->ask(QStringLiteral("text expression")), field_after);
}

// Tab to M⌄ and Space: the value is heard though its line is skipped; Tab to the result and
// Shift+F10: its five copies are on the bus as menu items.
void TestAtspiSession::keyboard_reaches_memory_and_copies() {
    x->type(QStringLiteral("1/3"));
    x->keys({QStringLiteral("Return")});
    QVERIFY(announced(QStringLiteral("Sonuç: 0,333333333333")));
    QVERIFY(tab_to(QStringLiteral("Belleği göster")));
    x->keys({QStringLiteral("space")});
    QVERIFY2(announced(QStringLiteral("Bellek: 0")), qPrintable(names_of(seen)));
    x->keys({QStringLiteral("Escape")});
    QTRY_COMPARE(reader->focused().name, "Belleği göster");

    QVERIFY(tab_to(QStringLiteral("0,333333333333"), QStringLiteral("shift+Tab")));
    QCOMPARE(reader->focused().role, "label");
    seen.clear();
    x->keys({QStringLiteral("shift+F10")});
    // What the keyboard walks through, as Orca hears it: each entry taking the focus, the first
    // as the menu opens.
    QStringList items = {item_focused()};
    for (int i = 0; i < 50 && items.size() < 6; ++i) {
        x->keys({QStringLiteral("Down")});
        QTest::qWait(100);
        for (const ScreenReader::Event& event : reader->events())
            if (event.type == u"object:state-changed:focused" && event.role == u"menu item" &&
                !items.contains(event.name))
                items.append(event.name);
    }
    QCOMPARE(items, (QStringList{"Kopyala", "Hesap tablosu için kopyala", "Düz sayı olarak kopyala",
                                 "Ham değeri kopyala", "Yazıyla kopyala",
                                 "Tutar olarak yazıyla kopyala"}));
    x->keys({QStringLiteral("Escape")});
}

void TestAtspiSession::memory_is_heard_data() {
    QTest::addColumn<QStringList>("steps"); // what is typed, then the memory key
    QTest::addColumn<QString>("heard");
    QTest::newRow("168,04 M+ 100 M+") << QStringList{"168,04 M+", "100 M+"} << "Bellek: 268,04";
    QTest::newRow("100 M+ 168,04 M+") << QStringList{"100 M+", "168,04 M+"} << "Bellek: 268,04";
    QTest::newRow("2^53+1 MS") << QStringList{"9007199254740993 MS"}
                               << "Bellek: 9.007.199.254.740.992. Bellek bu sayıyı tam tutamaz; "
                                  "Değer: 9,007199254740992·10¹⁵";
}

// M⌄ says the memory's value, and that digits were lost only where a whole number lost them.
void TestAtspiSession::memory_is_heard() {
    QFETCH(QStringList, steps);
    QFETCH(QString, heard);
    for (const QString& step : steps) {
        x->keys({QStringLiteral("Escape")});
        x->type(step.section(u' ', 0, 0));
        x->click(QStringLiteral("key:") + step.section(u' ', 1));
        QVERIFY(announced(QStringLiteral("Sonuç: "), false));
        seen.clear();
    }
    x->click(QStringLiteral("key:M\u2304"));
    QVERIFY2(announced(heard), qPrintable(names_of(seen)));
}

// Each menu opened by the keyboard is heard as a menu with a name and its first item with the
// focus (Orca otherwise speaks the window behind it): the title menu's "Tüm geçmişi kopyala"
// after a row's menu has come and gone too, which Return then chooses. A copy is confirmed.
void TestAtspiSession::every_menu_is_named_and_its_items_heard() {
    x->type(QStringLiteral("12+3"));
    x->keys({QStringLiteral("Return")});
    QVERIFY(announced(QStringLiteral("Sonuç: 15")));
    const auto open_menu = [&](const QString& on, const QString& key, const QString& name,
                               const QString& first) {
        if (!on.isEmpty()) QVERIFY2(tab_to(on), qPrintable(reader->focused().name));
        seen.clear();
        reader->events();
        x->keys({key});
        QCOMPARE(menu_shown().value_or(QStringLiteral("(none)")), name);
        QCOMPARE(item_focused(), first);
    };
    open_menu({}, QStringLiteral("Menu"), QStringLiteral("Düzenleme menüsü"),
              QStringLiteral("Geri al")); // on the field
    x->keys({QStringLiteral("Escape")});
    open_menu(QStringLiteral("12+3 eşittir 15"), QStringLiteral("shift+F10"),
              QStringLiteral("Satır menüsü"), QStringLiteral("İfadeyi ekle"));
    x->keys({QStringLiteral("Escape")});
    open_menu(QStringLiteral("İşlem Geçmişi"), QStringLiteral("shift+F10"),
              QStringLiteral("Geçmiş menüsü"), QStringLiteral("Tüm geçmişi kopyala (1 işlem)"));
    seen.clear();
    x->keys({QStringLiteral("Return")});
    QVERIFY2(announced(QStringLiteral("Panoya kopyalandı")), qPrintable(names_of(seen)));
    open_menu(QStringLiteral("15"), QStringLiteral("shift+F10"), QStringLiteral("Sonuç menüsü"),
              QStringLiteral("Kopyala"));
    x->keys({QStringLiteral("Escape")});
}

// Escape is heard for what it did: the notice closed, then the field and result cleared.
void TestAtspiSession::escape_is_heard() {
    x->type(QStringLiteral("0.125"));
    QVERIFY(announced(QStringLiteral("⚠ Okuma"), false));
    seen.clear();
    x->keys({QStringLiteral("Escape")});
    QVERIFY2(announced(QStringLiteral("Not kapatıldı")), qPrintable(names_of(seen)));
    x->keys({QStringLiteral("Escape")});
    QVERIFY2(announced(QStringLiteral("Temizlendi")), qPrintable(names_of(seen)));
    QTRY_COMPARE(reader->focused().text, QString());
}

VELKOR_SESSION_MAIN(TestAtspiSession)
#include "tst_atspi_session.moc"
