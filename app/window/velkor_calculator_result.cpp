// Help around the result lines: how the input was read and what may be misread, what the
// display hides, copies of the result in other forms, and the announcement of a new result to
// screen readers.
#include "velkor_calculator.h"

#include "announcer.h"
#include "fmt_num.h"
#include "history_entry.h"
#include "look.h"
#include "messages.h"
#include "pasted_amounts.h"
#include "reading_notice.h"
#include "turkish_words.h"
#include "value_notes.h"
#include "widget_helpers.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace velkor {
namespace {

// Other readings up to this many characters are always laid out in full to see if they fit.
constexpr qsizetype SHORT_OTHER_TEXT = 120;

// How long the text stays unchanged before the notice is said: a pause in typing.
constexpr int NOTICE_PAUSE_MS = 800;

// Results with more digits than this are not read out in the tooltip.
constexpr qsizetype MOST_WORDS_DIGITS = 15;

// A doubt by its kind and place, which stay while the person types on elsewhere.
std::pair<DoubtKind, std::size_t> doubt_key(const Doubt& doubt) {
    return {doubt.kind, doubt.typed.begin};
}

qsizetype digit_count(const QString& plain) {
    return std::count_if(plain.begin(), plain.end(), [](QChar c) { return c.isDigit(); });
}

void copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// "1.111,29 − 981,72 = 129,57": the other reading as typed, then its result if it has one.
QString other_line(const Reading& reading) {
    return reading.other_value.isEmpty()
               ? reading.other_typed
               : reading.other_typed + QStringLiteral(" = ") + reading.other_value;
}

} // namespace

void VelkorCalculator::explain(Explanation explanation) {
    explained_ = std::move(explanation);
    if (!sub_result->toolTip().isEmpty()) sub_result->setToolTip(QString());
    update_notice();
    // The description is built when a screen reader asks for it; without one nothing is sent.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(sub_result, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QStringList VelkorCalculator::notes_of(const Reading& reading) const {
    QStringList notes;
    if (const QString pasted = expression->paste_note(); !pasted.isEmpty()) notes.append(pasted);
    for (const Doubt& doubt : reading.doubts)
        notes.append(doubt.note);
    if (const QString other = other_line(reading); !other.isEmpty())
        notes.append(notes::OTHER_READING + other);
    if (explained_.result) {
        const ValueNotes hidden = value_notes(explained_.text, *explained_.result);
        for (const QString& note : {hidden.value, hidden.exact, hidden.half_up})
            if (!note.isEmpty()) notes.append(note);
    }
    return notes;
}

QStringList VelkorCalculator::reading_notes() const {
    const Reading reading = reading_of(explained_.text, angle_mode);
    QStringList lines = notes_of(reading);
    if (!reading.line.isEmpty()) lines.prepend(notes::READ_AS + reading.line);
    return lines;
}

QString VelkorCalculator::reading_tooltip() const {
    return tooltip_of(reading_lines());
}

QString VelkorCalculator::tooltip_of(QStringList lines) const {
    // A line wider than the window is cut in its middle: the tooltip stays on the screen, and
    // the whole text is in the field.
    const QFontMetrics metrics(QToolTip::font());
    const int widest = std::max(200, width() - 40);
    for (QString& line : lines)
        if (line.size() * metrics.maxWidth() > widest)
            line = metrics.elidedText(line, Qt::ElideMiddle, widest);
    QString tip = lines.join(u'\n');
    // Typed text must not turn into markup in the tooltip.
    if (Qt::mightBeRichText(tip))
        tip = QStringLiteral("<p style='white-space:pre'>") +
              tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    return tip;
}

QStringList VelkorCalculator::reading_lines() const {
    const Reading reading = reading_of(explained_.text, angle_mode);
    QStringList lines;
    if (!reading.line.isEmpty()) lines.append(notes::READ_AS + reading.line);
    if (!explained_.failure.isEmpty()) lines.append(explained_.failure);
    if (const auto& place = explained_.place) {
        // Counted from 1 in characters of the field as typed, leading spaces included.
        const Place units = utf16_place(explained_.text, *place);
        QString where = QStringLiteral("Konum %1").arg(place->begin + 1);
        if (units.end > units.begin)
            where += QStringLiteral(": ") + explained_.text.mid(qsizetype(units.begin),
                                                                qsizetype(units.end - units.begin));
        lines.append(where);
    }
    if (!explained_.failure.isEmpty())
        for (const QString& hint : typing_hints(explained_.text))
            lines.append(QStringLiteral("İpucu: ") + hint);
    lines.append(notes_of(reading));
    if (const auto& result = explained_.result)
        if (digit_count(plain_number(result->value)) <= MOST_WORDS_DIGITS)
            if (const auto words = number_in_words(result->value))
                lines.append(notes::IN_WORDS + *words);
    return lines;
}

// Cheap on every keystroke: a text without a separator or spaced digits, and a value not
// shown as 0, end at the first test. The text is scanned once, for the decision and the note.
void VelkorCalculator::update_notice() {
    Reading doubts = doubts_of(explained_.text);
    const auto& result = explained_.result;
    const NoticeCause cause = !doubts.doubts.empty()                ? NoticeCause::Doubt
                              : result && shown_as_zero(*result)    ? NoticeCause::HiddenValue
                              : !expression->paste_note().isEmpty() ? NoticeCause::Pasted
                                                                    : NoticeCause::None;
    const bool new_doubt =
        std::any_of(doubts.doubts.begin(), doubts.doubts.end(), [this](const Doubt& doubt) {
            return !doubts_closed_.contains(doubt_key(doubt));
        });
    const bool opens = cause != NoticeCause::None && (cause != notice_cause_ || new_doubt);
    notice_cause_ = cause;
    if (cause == NoticeCause::None) {
        doubts_closed_.clear();
        notice_->close_note();
    } else if (opens || notice_->is_open()) {
        show_notice(cause, doubts);
        say_notice_later();
    }
}

void VelkorCalculator::say_notice_later() {
    if (!notice_pause_) {
        notice_pause_ = new QTimer(this);
        notice_pause_->setSingleShot(true);
        notice_pause_->setInterval(NOTICE_PAUSE_MS);
        connect(notice_pause_, &QTimer::timeout, this, &VelkorCalculator::say_notice);
    }
    notice_pause_->start();
}

// One line: a break and the indent after it would be read as a pause, or spelled out.
void VelkorCalculator::say_notice() {
    if (notice_pause_) notice_pause_->stop();
    if (notice_->is_open()) announcer_->announce(notice_->note().simplified());
}

// The first doubt the person has not closed the notice on, and the other reading. A note that
// cannot show whole gives the other reading's value alone (its text is in the tooltip): the
// text is then not rendered at all on each keystroke. Cut short, the value keeps a line of its
// own before the text.
void VelkorCalculator::show_notice(NoticeCause cause, Reading& doubts) {
    if (cause == NoticeCause::Pasted) return notice_->show_note(expression->paste_note());
    if (cause == NoticeCause::HiddenValue)
        return notice_->show_note(
            notes::SHOWN_AS_ZERO.arg(shortest_turkish(explained_.result->value.real())));
    const Doubt* named = &doubts.doubts.front();
    for (const Doubt& doubt : doubts.doubts)
        if (!doubts_closed_.contains(doubt_key(doubt))) {
            named = &doubt;
            break;
        }
    // A short text is laid out to see; a long one is judged by its length, the other line as
    // written taking about one and a half characters a character typed.
    const bool whole =
        doubts.other_text.size() <= SHORT_OTHER_TEXT ||
        named->note.size() + doubts.other_text.size() * 3 / 2 + 40 <= notice_->room_in_characters();
    read_other(doubts, angle_mode, whole);
    const QString value_line =
        notes::OTHER_READING_NAME + QStringLiteral(" = ") + doubts.other_value;
    if (!whole)
        return notice_->show_note(doubts.other_value.isEmpty() ? named->note
                                                               : named->note + u'\n' + value_line);
    const QString other = other_line(doubts);
    if (other.isEmpty()) return notice_->show_note(named->note);
    QString cut_form;
    if (!doubts.other_value.isEmpty())
        cut_form = named->note + u'\n' + value_line + u'\n' + doubts.other_typed;
    notice_->show_note(named->note + u'\n' + notes::OTHER_READING + other, cut_form);
}

// Escape closes the notice on the doubts it names; a doubt typed later opens it again. The
// text is scanned here again rather than its doubts kept on every keystroke.
void VelkorCalculator::close_notice() {
    doubts_closed_.clear();
    for (const Doubt& doubt : doubts_of(explained_.text).doubts)
        doubts_closed_.append(doubt_key(doubt));
    notice_->close_note();
    announcer_->announce(QStringLiteral("Not kapatıldı"));
}

// Only a notice on show: one stepped aside for want of room is not what an Escape closes.
QString VelkorCalculator::notice_text() const {
    return notice_->isVisible() ? notice_->note() : QString();
}

void VelkorCalculator::show_place(const Place& place) {
    const Place units = utf16_place(expression->text(), place);
    const auto begin = qsizetype(units.begin);
    const auto length = qsizetype(units.end - units.begin);
    // The field scrolls only as far as its cursor: the cursor goes to the place's far end as
    // seen from where it stood, so that the whole place comes into view.
    if (length > 0 && expression->cursorPosition() < begin)
        expression->setSelection(begin, length);
    else if (length > 0)
        expression->setSelection(begin + length, -length);
    else
        expression->setCursorPosition(begin);
}

bool VelkorCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sub_result && event->type() == QEvent::ToolTip) {
        const QStringList lines = reading_lines();
        const QString tip = tooltip_of(lines);
        // Qt 6.4 tells screen readers no tooltip showing, so Orca would say none: it is said,
        // once as it shows (the mouse moving on keeps the same tooltip up).
        if (!QToolTip::isVisible() || QToolTip::text() != tip)
            announcer_->announce(lines.join(QStringLiteral(". ")));
        sub_result->setToolTip(tip); // then shown by the label as usual
    }
    if (watched == result_label && event->type() == QEvent::KeyPress &&
        is_menu_key(*static_cast<QKeyEvent*>(event))) {
        show_result_menu(QPoint(result_label->width() / 2, result_label->height() / 2), true);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString VelkorCalculator::plain_result() const {
    return shown_value_ ? plain_number(*shown_value_) : QString();
}

QString VelkorCalculator::raw_result() const {
    if (!shown_value_) return {};
    // "whole <digits>" or "real <shortest digits>", as velkor_eval --raw prints them
    return QString::fromStdString(shown_value_->raw_text()).section(u' ', 1);
}

void VelkorCalculator::show_result_menu(const QPoint& position, bool by_keyboard) {
    if (!shown_value_) return; // nothing worth copying from "Hata"
    QMenu* menu = popup_menu(this, QStringLiteral("resultMenu"), QStringLiteral("Sonuç menüsü"));
    menu->addAction(QStringLiteral("Kopyala"), this, &VelkorCalculator::copy_result);
    // Read as a number by a spreadsheet set to Turkish, never as a date.
    const QString sheet = spreadsheet_number(plain_result());
    menu->addAction(QStringLiteral("Hesap tablosu için kopyala"), this, [sheet] { copy(sheet); })
        ->setEnabled(!sheet.isEmpty());
    menu->addAction(QStringLiteral("Düz sayı olarak kopyala"), this,
                    [this] { copy(plain_result()); });
    menu->addAction(QStringLiteral("Ham değeri kopyala"), this, [this] { copy(raw_result()); });
    menu->addSeparator();
    // Past the scale words in use (or for inf and nan) there are no words: the entries stay
    // visible, disabled.
    // Words go into letters and notes: the calculation's label says what they are for.
    const QString label = labelled(shown_typed_).label;
    const auto words = number_in_words(*shown_value_);
    menu->addAction(QStringLiteral("Yazıyla kopyala"), this,
                    [label, words] { copy(with_label(label, *words)); })
        ->setEnabled(words.has_value());
    // The kuruş the half-up note names, where round() cut a tie the other way.
    const auto half_up = half_up_rounding(shown_typed_, *shown_value_);
    const auto amount = amount_in_words(half_up ? half_up->value : *shown_value_);
    menu->addAction(QStringLiteral("Tutar olarak yazıyla kopyala"), this,
                    [label, amount] { copy(with_label(label, *amount)); })
        ->setEnabled(amount.has_value());
    show_popup(menu, result_label->mapToGlobal(position), by_keyboard);
}

// Spoken as it comes, and kept in the field's description (which keeps the focus through
// Return) until the next edit, for a screen reader that reads the field again.
void VelkorCalculator::announce_result() {
    const QString answer = shown_value_ ? QStringLiteral("Sonuç: ") + result_label->text()
                                        : QStringLiteral("Hata: ") + sub_result->text();
    expression->setAccessibleDescription(answer);
    announcer_->announce(answer);
    say_notice();
    emit result_shown(result_label->text());
}

} // namespace velkor
