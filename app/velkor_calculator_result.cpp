// Help around the result lines: how the input was read, a plain copy of the value, and the
// announcement of a new result to screen readers.
#include "velkor_calculator.h"

#include "normalizer.h"
#include "popup_styles.h"
#include "readable_expression.h"
#include "safe_calculator.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>

namespace velkor {

void VelkorCalculator::explain_reading(const QString& text, const QString& failure,
                                       std::optional<Place> place) {
    reading_text_ = text;
    reading_failure_ = failure;
    reading_place_ = place;
    sub_result->setToolTip(QString());
}

QString VelkorCalculator::reading_tooltip() const {
    QStringList lines;
    const Reading reading = reading_of(reading_text_, angle_mode);
    if (!reading.line.isEmpty()) lines.append(QStringLiteral("Yorumlanan: ") + reading.line);
    if (!reading_failure_.isEmpty()) lines.append(reading_failure_);
    if (reading_place_) {
        // Counted from 1 in characters of the field as typed, leading spaces included.
        const Place units = utf16_place(reading_text_, *reading_place_);
        QString where = QStringLiteral("Konum %1").arg(reading_place_->begin + 1);
        if (units.end > units.begin)
            where += QStringLiteral(": ") +
                     reading_text_.mid(qsizetype(units.begin), qsizetype(units.end - units.begin));
        lines.append(where);
    }
    QString tip = lines.join(u'\n');
    // Typed text must not turn into markup in the tooltip.
    if (Qt::mightBeRichText(tip))
        tip = QStringLiteral("<p style='white-space:pre'>") +
              tip.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) + QStringLiteral("</p>");
    return tip;
}

void VelkorCalculator::show_place(const Place& place) {
    const Place units = utf16_place(expression->text(), place);
    const auto begin = qsizetype(units.begin);
    const auto length = qsizetype(units.end - units.begin);
    if (length > 0)
        expression->setSelection(begin, length);
    else
        expression->setCursorPosition(begin);
}

bool VelkorCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sub_result && event->type() == QEvent::ToolTip)
        sub_result->setToolTip(reading_tooltip()); // then shown by the label as usual
    return QMainWindow::eventFilter(watched, event);
}

QString VelkorCalculator::plain_result() const {
    if (!shown_value_) return {};
    if (shown_value_->is_whole()) return QString::fromStdString(shown_value_->whole().get_str());
    // "real <shortest digits>", the same text velkor_eval --raw prints
    return QString::fromStdString(shown_value_->raw_text()).section(u' ', 1);
}

void VelkorCalculator::show_result_menu(const QPoint& position) {
    if (!shown_value_) return; // nothing worth copying from "Hata"
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("resultMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(popup_style());
    menu->addAction(QStringLiteral("Kopyala"), this, &VelkorCalculator::copy_result);
    menu->addAction(QStringLiteral("Düz sayı olarak kopyala"), this,
                    [this] { QGuiApplication::clipboard()->setText(plain_result()); });
    menu->popup(result_label->mapToGlobal(position));
}

void VelkorCalculator::announce_result() {
    QAccessibleValueChangeEvent event(result_label, result_label->text());
    QAccessible::updateAccessibility(&event);
    emit result_shown(result_label->text());
}

} // namespace velkor
