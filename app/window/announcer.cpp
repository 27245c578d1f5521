/*
 * Speaks a text by hiding the widget, renaming it and showing it again, so a repeated text also
 * counts as a new appearance.
 */
#include "announcer.h"

#include "accessible_details.h"

namespace velkor {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    set_accessible_details(this, QAccessible::Notification);
    hide();
}

void Announcer::announce(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
}

} // namespace velkor
