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
    emit announced(text);
    // Hidden and shown again, a widget costs a Return several times its calculation: only
    // for a screen reader that hears it.
    if (!QAccessible::isActive()) return;
    hide();
    setAccessibleName(text);
    show();
}

} // namespace velkor
