// Test-only readout, preloaded into the real program by the X11, AT-SPI and Wayland session
// tests: answers one line on standard output for each line of questions on standard input, so
// the tests can see the widget tree while all input comes through the display server. Not part
// of the program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSocketNotifier>
#include <QTextStream>
#include <QToolTip>
#include <unistd.h>

namespace {

QString describe(const QWidget* w) {
    if (!w) return QStringLiteral("none");
    QString name = w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName();
    QString line = QString::fromLatin1(w->metaObject()->className()) + u' ' + name;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) line += u' ' + b->text();
    return line;
}

QString text_of(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return w ? w->accessibleName() : QString(); // a widget that draws its own text names it
}

// `r`, in `w`'s pixels, on the screen: "x y width height".
QString global_rect(const QWidget* w, const QRect& r) {
    const QPoint p = w->mapToGlobal(r.topLeft());
    return QStringLiteral("%1 %2 %3 %4").arg(p.x()).arg(p.y()).arg(r.width()).arg(r.height());
}

QString global_rect(const QWidget* w) {
    if (!w || !w->isVisible()) return QStringLiteral("none");
    return global_rect(w, w->rect());
}

QWidget* main_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow")) return w;
    return nullptr;
}

// "name" is an object name, "key:<caption>" a button by its caption; "#n" picks the n-th.
QWidget* find(const QString& target) {
    QWidget* window = main_window();
    if (!window) return nullptr;
    const QString what = target.section(u'#', 0, 0);
    const int index = target.contains(u'#') ? target.section(u'#', 1).toInt() : 0;
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* b = qobject_cast<QAbstractButton*>(w);
        const bool match = what.startsWith(QStringLiteral("key:")) ? b && b->text() == what.mid(4)
                                                                   : w->objectName() == what;
        if (match && (what != QStringLiteral("historyRow") || w->isVisible())) found.append(w);
    }
    return found.value(index);
}

QString answer(const QString& question) {
    const QString verb = question.section(u' ', 0, 0);
    const QString arg = question.section(u' ', 1);
    if (verb == u"focus") return describe(QApplication::focusWidget());
    if (verb == u"focusrect") return global_rect(QApplication::focusWidget());
    if (verb == u"active") return describe(QApplication::activeWindow());
    if (verb == u"popup") return describe(QApplication::activePopupWidget());
    if (verb == u"modal") return describe(QApplication::activeModalWidget());
    if (verb == u"tooltip")
        return QToolTip::isVisible() ? QToolTip::text().section(u'\n', 0, 0)
                                     : QStringLiteral("none");
    if (verb == u"text") return text_of(find(arg)).replace(u'\n', u' ');
    if (verb == u"rect") {
        if (arg == u"window") return global_rect(main_window());
        if (arg == u"popup") return global_rect(QApplication::activePopupWidget());
        return global_rect(find(arg));
    }
    if (verb == u"minsize") {
        const QWidget* w = main_window();
        return w ? QStringLiteral("%1 %2").arg(w->minimumWidth()).arg(w->minimumHeight())
                 : QStringLiteral("none");
    }
    if (verb == u"count") {
        int n = 0;
        while (find(arg + u'#' + QString::number(n)))
            ++n;
        return QString::number(n);
    }
    if (verb == u"focusname") {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->accessibleName() : QStringLiteral("none");
    }
    // The entries of the open menu, "|" between them: "Geri al|Yinele|…".
    if (verb == u"actions") {
        QStringList texts;
        if (const QWidget* menu = QApplication::activePopupWidget())
            for (const QAction* action : menu->actions())
                if (!action->isSeparator()) texts.append(action->text());
        return texts.join(u'|');
    }
    // Where a label that cuts its text draws it.
    if (verb == u"drawn") {
        const QWidget* w = find(arg);
        if (!w || !w->isVisible()) return QStringLiteral("none");
        return global_rect(w, w->property("drawnRect").toRect());
    }
    // Where the open menu's n-th entry (separators not counted) is drawn.
    if (verb == u"actionrect") {
        if (const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget())) {
            qsizetype n = arg.toInt();
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && n-- == 0)
                    return global_rect(menu, menu->actionGeometry(action));
        }
        return QStringLiteral("none");
    }
    // Every shown control of a class, a tab between them: "<describe>=<rect>", the rect after
    // the last "=".
    if (verb == u"rects") {
        QStringList found;
        if (QWidget* window = main_window())
            for (const QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible() && w->inherits(arg.toLatin1().constData()))
                    found.append(describe(w) + u'=' + global_rect(w));
        return found.join(u'\t');
    }
    // The buttons of the open dialog.
    if (verb == u"buttons") {
        QStringList texts;
        if (const QWidget* dialog = QApplication::activeModalWidget())
            for (const auto* button : dialog->findChildren<QAbstractButton*>())
                texts.append(button->text());
        return texts.join(u'|');
    }
    // What a label that cuts its text draws.
    if (verb == u"shown") {
        const QWidget* w = find(arg);
        return w ? w->property("shownText").toString().replace(u'\n', u' ')
                 : QStringLiteral("none");
    }
    // Whether a label that may shrink its text draws it smaller than its own size.
    if (verb == u"shrunk") {
        const QWidget* w = find(arg);
        return w ? QString::number(w->property("shrunk").toBool()) : QStringLiteral("none");
    }
    if (verb == u"cursor") {
        const auto* e = qobject_cast<const QLineEdit*>(find(QStringLiteral("expression")));
        return e ? QString::number(e->cursorPosition()) : QStringLiteral("none");
    }
    // The field's selection as drawn: "<left> <right> <field width>", in the field's pixels.
    if (verb == u"selection") {
        const auto* e = qobject_cast<const QLineEdit*>(find(QStringLiteral("expression")));
        if (!e || !e->hasSelectedText()) return QStringLiteral("none");
        const int cursor = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const int width = e->fontMetrics().horizontalAdvance(e->selectedText());
        const int left = e->cursorPosition() == e->selectionStart() ? cursor : cursor - width;
        return QStringLiteral("%1 %2 %3").arg(left).arg(left + width).arg(e->width());
    }
    return QStringLiteral("?");
}

void listen() {
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [notifier] {
        static QFile in, out;
        if (!in.isOpen()) in.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (!out.isOpen()) out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
        char buffer[4096];
        const qint64 n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier->setEnabled(false);
            return;
        }
        static QByteArray pending;
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString question = QString::fromUtf8(pending.left(end)).trimmed();
            pending.remove(0, end + 1);
            out.write((answer(question) + u'\n').toUtf8());
        }
    });
}

// Called while the application object is being built: listen once its event loop runs.
void start_readout() {
    QMetaObject::invokeMethod(qApp, &listen, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start_readout)
