/*
 * Lets a widget answer screen readers with a role, description or selected state that its class
 * would not give. attach() hangs a named child object holding these on the widget; when Qt asks
 * for the widget's accessible interface, the installed factory looks for that child and returns an
 * interface that answers from it. For a widget without the child the factory returns nullptr, so
 * Qt goes on with its usual choice.
 */
#include "accessible_details.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <optional>

namespace velkor {
namespace {

const QString DETAILS_NAME = QStringLiteral("velkorAccessibleDetails");

// Kept as a child of the widget it describes, so it lives exactly as long.
class Details : public QObject {
public:
    Details(QWidget* widget, QAccessible::Role role, std::function<QString()> description,
            std::optional<bool> selected = std::nullopt)
        : QObject(widget), role(role), description(std::move(description)), selected(selected) {
        setObjectName(DETAILS_NAME);
    }

    const QAccessible::Role role;
    const std::function<QString()> description;
    const std::optional<bool> selected; // for what can be selected, like a tab
};

class DetailedWidget : public QAccessibleWidget {
public:
    DetailedWidget(QWidget* widget, const Details* details)
        : QAccessibleWidget(widget, details->role), details_(details) {}

    QString text(QAccessible::Text t) const override {
        // The function runs at each query, so nothing has to be kept current in between. A tab
        // passes an empty one and falls through to the base class.
        if (t == QAccessible::Description && details_->description) return details_->description();
        // A name set on the widget wins; without one the text of a label or button serves, since
        // QAccessibleWidget does not read it.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
                return button->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (details_->selected) {
            state.selectable = true;
            state.selected = *details_->selected;
        }
        return state;
    }

private:
    const Details* details_;
};

QAccessibleInterface* detailed_interface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Found by name, then cast without a check: no other direct child may carry DETAILS_NAME.
    const auto* details = static_cast<const Details*>(
        widget->findChild<QObject*>(DETAILS_NAME, Qt::FindDirectChildrenOnly));
    return details ? new DetailedWidget(widget, details) : nullptr;
}

void attach(QWidget* widget, QAccessible::Role role, std::function<QString()> description,
            std::optional<bool> selected) {
    // A static initialiser runs once, so the factory is installed a single time however many
    // widgets are attached.
    static const bool installed = (QAccessible::installFactory(detailed_interface), true);
    Q_UNUSED(installed);
    // Qt may have made the widget's interface already (its text was set): drop it, so the next
    // query makes this one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    new Details(widget, role, std::move(description), selected);
}

} // namespace

void set_accessible_details(QWidget* widget, QAccessible::Role role,
                            std::function<QString()> description) {
    attach(widget, role, std::move(description), std::nullopt);
}

void set_accessible_tab(QWidget* widget, bool selected) {
    attach(widget, QAccessible::PageTab, {}, selected);
}

} // namespace velkor
