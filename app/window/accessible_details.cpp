/*
 * Overrides the role, description and label name that Qt reports for chosen widgets.
 * set_accessible_details() stores the details in a child object, and the factory it registers
 * looks for that child when Qt needs an interface, building a DetailedWidget if it is there.
 */
#include "accessible_details.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace velkor {
namespace {

const QString DETAILS_NAME = QStringLiteral("velkorAccessibleDetails");

// Kept as a child of the widget it describes, so it lives exactly as long.
class Details : public QObject {
public:
    Details(QWidget* widget, QAccessible::Role role, std::function<QString()> description)
        : QObject(widget), role(role), description(std::move(description)) {
        setObjectName(DETAILS_NAME);
    }

    const QAccessible::Role role;
    const std::function<QString()> description;
};

class DetailedWidget : public QAccessibleWidget {
public:
    DetailedWidget(QWidget* widget, const Details* details)
        : QAccessibleWidget(widget, details->role), details_(details) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && details_->description) return details_->description();
        const auto* label = qobject_cast<const QLabel*>(widget());
        // An accessible name set on the label takes precedence over its text.
        if (t == QAccessible::Name && label && widget()->accessibleName().isEmpty())
            return label->text();
        return QAccessibleWidget::text(t);
    }

private:
    const Details* details_;
};

QAccessibleInterface* detailed_interface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Null lets Qt go on to its other factories, so widgets without details keep their usual
    // interface.
    if (!widget) return nullptr;
    // Details has no Q_OBJECT, so qobject_cast cannot be used: the cast relies on no other child
    // bearing this object name.
    const auto* details = static_cast<const Details*>(
        widget->findChild<QObject*>(DETAILS_NAME, Qt::FindDirectChildrenOnly));
    return details ? new DetailedWidget(widget, details) : nullptr;
}

} // namespace

void set_accessible_details(QWidget* widget, QAccessible::Role role,
                            std::function<QString()> description) {
    // The static initialiser runs once, so later calls do not register the factory again.
    static const bool installed = (QAccessible::installFactory(detailed_interface), true);
    Q_UNUSED(installed);
    // Qt may have made the widget's interface already (its text was set): drop it, so the next
    // query makes this one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    new Details(widget, role, std::move(description));
}

} // namespace velkor
