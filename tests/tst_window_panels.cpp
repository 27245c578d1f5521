// The history panel, the bands around the body and the information boxes.
#include "display_result.h"
#include "elided_label.h"
#include "history_row.h"
#include "identity.h"
#include "logo_label.h"
#include "resource_path.h"
#include "velkor_calculator.h"
#include "window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <memory>

using velkor::HistoryRow;
using velkor::VelkorCalculator;

// Exercises the calculator window's side panels through real widgets: clicks, typed calculations
// and the texts, fonts and geometry that result. Qt Test runs the private slots, calling init()
// and cleanup() around every one and around each row of a _data() table, so a case starts by
// opening the window and ends by closing it. Most cases feed input with window.calculate() or a
// mouse click and then compare three things that must agree: the row widgets, the history
// container behind them and the large result line. The rows() and read_dialog() helpers give the
// cases their view of the panel and of the modal boxes.
class TestWindowPanels : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { window.close(); }

    void sample_rows_at_start();
    void calculations_replace_sample_rows();
    void failed_calculation_keeps_rows();
    void clear_buttons_data();
    void clear_buttons();
    void clear_signs_in_the_text_colour_data() { clear_buttons_data(); }
    void clear_signs_in_the_text_colour();
    void long_entries_do_not_widen_the_panel();
    void history_rows_show_their_results_data();
    void history_rows_show_their_results();
    void logo_and_its_fallback();
    void window_icon_has_every_size();
    void tabs_theme_and_slider_change_nothing();
    void dialogs_data();
    void dialogs();
    void help_examples_evaluate();

private:
    // The rows the panel shows, top to bottom; `last_is_stretch` tells whether the layout ends
    // with its stretch.
    QList<HistoryRow*> rows(bool* last_is_stretch = nullptr) const {
        // The count is tested first because itemAt(-1) gives null on an empty layout. spacerItem()
        // is null for an item that holds a widget, so the pointer turns into true just when the
        // last item is a spacer.
        QBoxLayout* layout = window->history_layout;
        if (last_is_stretch)
            *last_is_stretch =
                layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem();
        return window->history_rows();
    }
    // Opens a box through `open` and returns its title and text, closing it from a timer.
    QPair<QString, QString> read_dialog(QPushButton* opener) {
        // The timer has to be armed before the click. A modal box runs its own event loop inside
        // the click, so mouseClick() returns after the box has closed; the timer fires within that
        // loop, copies the texts and accepts the box. Capturing `seen` by reference works because
        // this function is still on the stack then.
        QPair<QString, QString> seen;
        QTimer::singleShot(0, this, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = {box->windowTitle(), box->text()};
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(box->buttons().size(), 1);
            box->accept();
        });
        QTest::mouseClick(opener, Qt::LeftButton);
        return seen;
    }

    WindowFixture window;
};

void TestWindowPanels::init() {
    // A failed check in init() makes Qt Test pass over the case itself, so the cases can use the
    // window without testing it again.
    QVERIFY(window.open());
}

void TestWindowPanels::sample_rows_at_start() {
    bool stretch = false;
    // The sample rows are compared with fixed texts, newest first: the front row is stamped
    // 14:35:21 and the back one 14:31:09.
    const auto shown = rows(&stretch);
    QCOMPARE(shown.size(), 5);
    QVERIFY(stretch);
    QCOMPARE(shown.front()->timestamp(), "24.05.2025 14:35:21");
    QCOMPARE(shown.front()->expression(), "125 × 96");
    QCOMPARE(shown.front()->result(), "12.000");
    QCOMPARE(shown.back()->expression(), "√(144) + 5²");
    QCOMPARE(shown.back()->timestamp(), "24.05.2025 14:31:09");
    // The samples exist as row widgets alone. The history container stays empty, so rows on screen
    // and entries in history are separate counts at the start.
    QVERIFY(window->history.empty());
    QCOMPARE(window->findChild<QPushButton*>("trashBtn")->text(), QString::fromUtf8("\U0001F5D1"));
    QCOMPARE(window->history_clear_btn->text(), QString::fromUtf8("\U0001F5D1  Geçmişi Temizle"));
    // What the first screen shows is what the calculator computes (√(144) + 5² is 37).
    for (const auto* row : shown) {
        // Feeds each row's insertable() text back through the evaluator, so a sample cannot drift
        // from the real arithmetic or number format. For the first row 125 × 96 is twelve
        // thousand, which must come out as "12.000" with the dot as group separator. The value is
        // tested before it is dereferenced.
        const auto computed = velkor::display_result(row->insertable());
        QVERIFY2(computed, qPrintable(row->expression()));
        QCOMPARE(computed->text, row->result());
    }
}

void TestWindowPanels::calculations_replace_sample_rows() {
    // The outer spaces must be gone from the stored expression, while the text from # on stays in
    // it and takes no part in the result, which is 4.
    window.calculate(" 2+2 # <b>not markup</b> ");
    bool stretch = false;
    auto shown = rows(&stretch);
    QCOMPARE(shown.size(), 1);
    QVERIFY(stretch);
    QCOMPARE(shown.front()->expression(), "2+2 # <b>not markup</b>");
    QCOMPARE(shown.front()->result(), "4");
    const auto* expr = shown.front()->findChild<QLabel*>("historyExpr");
    // Plain text format keeps a typed <b> visible as characters; with automatic detection a label
    // could render it as markup.
    QCOMPARE(expr->textFormat(), Qt::PlainText);

    // Twelve more calculations bring the history to 13 entries, one more than the panel shows. The
    // panel then runs from "13*1.000" down to "2*1.000", and the first entry, 2+2, has dropped out
    // of view.
    for (int i = 2; i <= 13; ++i)
        window.calculate(QString::number(i) + "*1.000");
    QCOMPARE(window->history.size(), std::size_t(13));
    // The list taken earlier describes the panel as it was after one calculation, so it is fetched
    // again before the rows are compared.
    shown = rows(&stretch);
    QCOMPARE(shown.size(), 12);
    QVERIFY(stretch);
    QCOMPARE(shown.front()->expression(), "13*1.000");
    QCOMPARE(shown.front()->result(), "13.000");
    QCOMPARE(shown.back()->expression(), "2*1.000");
    // The entry that left the panel is still kept, and at the back: the history is ordered newest
    // first, like the rows.
    QCOMPARE(window->history.back().expression, "2+2 # <b>not markup</b>");
    // A new row carries the time of the calculation, which differs from run to run, so just its
    // shape is compared, anchored at both ends.
    QRegularExpression stamp(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d$)");
    QVERIFY(stamp.match(shown.front()->timestamp()).hasMatch());
}

void TestWindowPanels::failed_calculation_keeps_rows() {
    // A division by zero reports "Hata" in the result line but must leave both lists alone: the
    // five samples stay on screen and nothing enters the history. The samples give way to a
    // successful calculation, not to an attempt.
    window.calculate("7÷0");
    QCOMPARE(window->result_label->text(), "Hata");
    QCOMPARE(rows().size(), 5);
    QCOMPARE(rows().front()->timestamp(), "24.05.2025 14:35:21");
    QVERIFY(window->history.empty());
}

void TestWindowPanels::clear_buttons_data() {
    // Holds the object names of the two clear buttons. The colour test reuses this table, so a row
    // added here runs in both tests.
    QTest::addColumn<QString>("button");
    QTest::newRow("head row") << "trashBtn";
    QTest::newRow("under the list") << "clearHistory";
}

void TestWindowPanels::clear_buttons() {
    QFETCH(QString, button);
    auto* clear = window->findChild<QPushButton*>(button);
    QCOMPARE(clear->cursor().shape(), Qt::PointingHandCursor);
    bool stretch = false;
    // Round 0 removes the sample rows, round 1 removes a real entry, and round 2 clicks with
    // nothing left to remove, which must be harmless.
    for (int round = 0; round < 3; ++round) { // at start, after a calculation, when empty
        if (round == 1) window.calculate("1+1");
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(rows(&stretch).isEmpty());
        QVERIFY(stretch);
        // The one remaining item is the stretch. A second one here would mean that clearing leaves
        // row items behind or adds another stretch each time.
        QCOMPARE(window->history_layout->count(), 1);
        QVERIFY(window->history.empty());
    }
    QCOMPARE(window->result_label->text(), "2"); // clearing the list touches nothing else
}

// "🗑" comes from a monochrome font, which takes the sheet's colours (a colour emoji ignores
// them and is dear to load); the rest of the caption keeps the panel's font.
void TestWindowPanels::clear_signs_in_the_text_colour() {
    QFETCH(QString, button);
    auto* clear = window->findChild<QPushButton*>(button);
    // QFontInfo reports the family really in use after matching, whereas QFont gives the one asked
    // for. The history title stands for the panel's font.
    const QString panel_family =
        QFontInfo(window->findChild<QLabel*>("historyTitle")->font()).family();
    // Lays the caption out with the button's own font, because font fallback is decided per
    // character during layout. The glyph runs then tell which font supplied each part.
    QTextLayout layout(clear->text(), clear->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto families = [&layout](int from, int length) {
        QStringList names;
        for (const QGlyphRun& run : layout.glyphRuns(from, length))
            names.append(run.rawFont().familyName());
        // One font may supply several glyph runs, so repeated names are dropped; the remaining
        // list has one entry when the whole range comes from a single family.
        names.removeDuplicates();
        return names;
    };
    QCOMPARE(families(0, 2), QStringList{"Symbola"}); // the sign is two UTF-16 units
    // Named, not left to the system's order of fallbacks, which may put the colour font first.
    QCOMPARE(clear->font().families().last(), "Symbola");
    // The button in the head row holds just the sign, two units long, and has no caption to
    // compare. For the other one a length of -1 takes everything from the third unit to the end.
    if (clear->text().size() > 2) QCOMPARE(families(2, -1), QStringList{panel_family});
}

void TestWindowPanels::long_entries_do_not_widen_the_panel() {
    // Makes both texts far too long for the panel. fact(170) is about 7,26 × 10^306, so its eighth
    // power has some 2.455 digits, and the repeated "1+" adds two hundred characters to the
    // expression.
    window.calculate("(fact(170)^8)+" + QString("1+").repeated(100) + "0");
    // Lets pending layout work run first, since the widths below are meaningful once the new row
    // has been laid out.
    QApplication::processEvents();
    const auto* panel = window->findChild<QWidget*>("historyPanel");
    QCOMPARE(panel->width(), 290);
    HistoryRow* row = rows().front();
    QVERIFY(row->result().size() > 2000);
    QVERIFY(row->width() <= window->scroll->viewport()->width());
    for (const char* name : {"historyExpr", "historyResult"})
        QVERIFY2(row->findChild<velkor::ElidedLabel*>(name)->is_elided(), name);
    QVERIFY(!window->scroll->horizontalScrollBar()->isVisible());
    // The large line cuts the number too, instead of growing the window's minimum width.
    QVERIFY(static_cast<velkor::ElidedLabel*>(window->result_label)->is_elided());
    // If the long number raised the content's minimum width, the window could no longer shrink to
    // its own minimum. The hint must therefore stay within minimumWidth() even with this result on
    // display.
    QVERIFY(window->centralWidget()->minimumSizeHint().width() <= window->minimumWidth());
}

void TestWindowPanels::history_rows_show_their_results_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("label");
    // The typed text doubles as the row's name in the test output. The label defaults to empty,
    // which is what an entry without a # part must report.
    const auto row = [](const char* typed, const char* result, const char* label = "") {
        QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf8(result)
                             << QString::fromUtf8(label);
    };
    row("2+2", "4");
    // Traced by hand: 1.250 + 699,80 + 89,99 is 2.039,79, and a fifth of that is 407,958. The next
    // row adds a note after #, which must change the label and not the result.
    row("(1.250,00+2*349,90+89,99)*%20", "407,958");
    row("(1.250,00+2*349,90+89,99)*%20 # KDV dahil fatura toplamı", "407,958",
        "KDV dahil fatura toplamı");
    row("250.000*0,0125/(1-1/1,0125^12) # kredi taksiti", "22.564,5780863", "kredi taksiti");
    row("fact(25) # uzun", "15.511.210.043.330.985.984.000.000", "uzun");
    row("fact(40)", "815.915.283.247.897.734.345.611.269.596.115.894.272.000.000.000");
}

// Each result shows whole beside its expression and label, or, too wide for the row alone, cut
// between digit groups; every row's texts start and end at the same edges, rows made after the
// window tightened itself for a small screen too.
void TestWindowPanels::history_rows_show_their_results() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, label);
    // More entries than sample rows: the panel makes rows of its own.
    for (int i = 0; i < 7; ++i)
        window.calculate(QString::number(i) + "+1");
    window.calculate(typed);
    QApplication::processEvents();
    const QList<HistoryRow*> shown = rows();
    QCOMPARE(shown.size(), 8);
    HistoryRow* newest = shown.front();
    QCOMPARE(newest->result(), result);
    QCOMPARE(newest->label(), label);
    const auto* drawn = newest->findChild<velkor::ElidedLabel*>("historyResult");
    const auto* expression = newest->findChild<velkor::ElidedLabel*>("historyExpr");
    const int line = drawn->parentWidget()->width();
    const int mark = expression->fontMetrics().horizontalAdvance(u'…');
    const QString text = drawn->shown_text();
    // The whole result is expected when it fits on the line together with one ellipsis, the least
    // an expression can shrink to, and 8 pixels to spare. Otherwise the shortened form is checked.
    if (drawn->fontMetrics().horizontalAdvance(result) + mark + 8 <= line) {
        QCOMPARE(text, result);
    } else {
        const QStringList halves = text.split(u'…');
        QCOMPARE(halves.size(), 2);
        // Putting the dot back at each side of the ellipsis proves the cut fell between groups:
        // "815.915…000.000" passes because the full number starts with "815.915." and ends with
        // ".000.000". A cut inside a group, such as "815.9…", fails.
        QVERIFY2(result.startsWith(halves[0] + u'.') && result.endsWith(u'.' + halves[1]),
                 qPrintable(text));
        // The number may be shortened only after the expression has given up its own room.
        QVERIFY(expression->is_elided());
    }
    QVERIFY(drawn->geometry().right() < line);
    // Whole parts are drawn apart, never over one another.
    const auto* note = newest->findChild<velkor::ElidedLabel*>("historyLabel");
    QVERIFY(expression->geometry().right() < drawn->geometry().left());
    // An entry without a label may hide this widget, and the geometry of a hidden widget says
    // nothing about the drawing, so it is compared when visible.
    if (note->isVisible()) QVERIFY(note->geometry().right() < drawn->geometry().left());
    QWidget* panel = window->scroll->widget();
    // Maps both ends into the scrolled panel's coordinates, because positions relative to each
    // row's own parents could not be compared between rows. The second point lies at the widget's
    // width, just past its right side.
    const auto edges = [panel](const HistoryRow* row) {
        const auto* first = row->findChild<QWidget*>("historyExpr");
        const auto* last = row->findChild<QWidget*>("historyResult");
        return std::pair{first->mapTo(panel, QPoint(0, 0)).x(),
                         last->mapTo(panel, QPoint(last->width(), 0)).x()};
    };
    for (const HistoryRow* row : shown)
        QCOMPARE(edges(row), edges(newest));
}

void TestWindowPanels::logo_and_its_fallback() {
    auto* shown = window->findChild<QLabel*>("logoImage");
    QCOMPARE(shown->size(), QSize(64, 64));
    QVERIFY(!shown->pixmap().isNull());
    // The size is compared in device-independent pixels, so the check also holds on a scaled
    // screen, where the pixmap has more physical pixels than 60 × 60.
    QCOMPARE(shown->pixmap().deviceIndependentSize().toSize(), QSize(60, 60));

    // With no readable image the label falls back to the letter V, at the same 64 × 64 size, so
    // the layout around it does not move. It is made without a parent, hence the owning pointer.
    std::unique_ptr<QLabel> missing(velkor::make_logo_label("/no/such/logo.png", 1.0));
    QCOMPARE(missing->text(), "V");
    QVERIFY(missing->pixmap().isNull());
    QCOMPARE(missing->size(), QSize(64, 64));
    QCOMPARE(missing->alignment(), Qt::AlignCenter);
}

void TestWindowPanels::window_icon_has_every_size() {
    QImageReader reader(velkor::resource_path("assets/velkor_calculator.ico"));
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QCOMPARE(image.width(), image.height());
        // An opaque or partly opaque centre pixel shows that the picture was decoded and is not
        // blank.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2).alpha() > 0);
        sizes.append(image.width());
    }
    // The comparison includes the order, so the pictures must be stored from smallest to largest.
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
    // The window leaves out the 256 px picture, the one that costs to decode.
    QList<int> taken;
    for (const QSize size : window->windowIcon().availableSizes())
        taken.append(size.width());
    QCOMPARE(taken, (QList<int>{16, 24, 32, 48, 64, 128}));
}

void TestWindowPanels::tabs_theme_and_slider_change_nothing() {
    window.calculate("1.234,5×2");
    // Taken before any control is touched, to be compared at the end; the same holds for the
    // result "2.469", which is 1.234,5 doubled.
    const QString sheet = window->styleSheet();
    auto* active = window->findChild<QPushButton*>("tabActive");
    QCOMPARE(active->text(), "Standart");
    const auto tabs = window->findChildren<QPushButton*>("tabBtn");
    QCOMPARE(tabs.size(), 6);
    // They say why nothing changes, in their tooltips and to a screen reader.
    const auto says_why = [](QWidget* control, const QString& why) {
        QVERIFY2(control->toolTip().contains(why), qPrintable(control->toolTip()));
        QVERIFY(control->toolTip().contains("gelecek sürümde"));
        auto* accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible->text(QAccessible::Description).contains(why));
    };
    for (auto* tab : tabs) {
        says_why(tab, "yalnızca Standart kip var");
        QTest::mouseClick(tab, Qt::LeftButton);
    }
    QVERIFY(active->toolTip().isEmpty());
    says_why(window->theme_combo, "tek görünüm var");
    QVERIFY(QAccessible::queryAccessibleInterface(window->theme_combo)
                ->text(QAccessible::Description)
                .startsWith("Neon Mavi. "));
    // The list does accept the choice and shows its name. What must stay as it was is the style
    // sheet.
    window->theme_combo->setCurrentIndex(2);
    QCOMPARE(window->theme_combo->currentText(), "Siyah Neon");
    auto* slider = window->findChild<QSlider*>("brightnessSlider");
    QCOMPARE(slider->value(), 82);
    QCOMPARE(slider->width(), 125);
    says_why(slider, "parlaklık görünümü değiştirmez");
    slider->setValue(10);

    // Comparing pointers shows that the same button is still the active tab after all the others
    // were clicked.
    QCOMPARE(window->findChild<QPushButton*>("tabActive"), active);
    QCOMPARE(window->findChildren<QPushButton*>("tabBtn").size(), 6);
    QCOMPARE(window->styleSheet(), sheet);
    QCOMPARE(window->result_label->text(), "2.469");
    QCOMPARE(window->expression->text(), "1.234,5×2");
    QCOMPARE(window->history.size(), std::size_t(1));
}

void TestWindowPanels::dialogs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("Pro") << "Pro"
                         << "Hakkında"
                         << "Velkor Profesyonel Hesap Makinesi V2.9.1.1\n\n"
                            "Geliştirici: Deniz Aydemir\n"
                            "Web Sitesi: www.velkor.com.tr\n" +
                                velkor::APP_COPYRIGHT +
                                "\n\nQt 6 tabanlı modern, koyu/neon arayüzlü profesyonel hesap "
                                "makinesi.";
    QTest::newRow("Ayarlar") << "Ayarlar"
                             << "Ayarlar"
                             << "Ayarlar bölümü\n\nAktif özellikler:\n• Neon mavi tema\n"
                                "• Kompakt pencere düzeni\n• Klavye kısayolları açık\n"
                                "• İşlem geçmişi paneli açık\n\n"
                                "Gelecek sürümde tema kaydetme ve pencere boyutu ayarları "
                                "eklenebilir.";
    QTest::newRow("Yardım") << "Yardım"
                            << "Yardım"
                            << "Kullanım Yardımı\n\nEnter: Hesapla\nEsc: Temizle\n"
                               "Ctrl+C: Sonucu kopyala\nF9: İşaret değiştir\n\n"
                               "Örnek işlemler:\n255+6505\nsqrt(144)+5^2\nsin(30)\nlog(1000)\n\n"
                               "Not: Bilimsel fonksiyonlarda derece modu varsayılan olarak "
                               "aktiftir.";
}

void TestWindowPanels::dialogs() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The last branch takes any other name, so a new table row needs its own branch here; the
    // caption check that follows catches a mismatch.
    QPushButton* opener = button == "Pro"       ? window->pro_button
                          : button == "Ayarlar" ? window->settings_button
                                                : window->help_button;
    QCOMPARE(opener->text(), button);
    QCOMPARE(opener->cursor().shape(), Qt::PointingHandCursor);
    const auto [seen_title, seen_text] = read_dialog(opener);
    QCOMPARE(seen_title, title);
    QCOMPARE(seen_text, text);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestWindowPanels::help_examples_evaluate() {
    const QStringList lines = read_dialog(window->help_button).second.split('\n');
    // Takes the four lines after the heading, so the help text and this test are tied together:
    // examples must follow the heading directly, one to a line.
    const QStringList examples = lines.mid(lines.indexOf("Örnek işlemler:") + 1, 4);
    QStringList shown;
    for (const QString& example : examples)
        shown.append(velkor::display_result(example)->text);
    // 255+6505 gives "6.760" with a group dot, 12 + 25 gives 37, sin(30) is 0,5 because angles are
    // in degrees, and log(1000) is 3 because the base is ten.
    QCOMPARE(shown, (QStringList{"6.760", "37", "0,5", "3"}));
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestWindowPanels)
#include "tst_window_panels.moc"
