#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the program says when it cannot show itself: no display, a display that cannot be
// opened, a platform this Qt does not have, a display lost while it runs. Each is one Turkish
// and one English line on standard error, where Qt's own would be English only.
namespace velkor::display_messages {

// Whether a display or a platform is named at all (Qt would abort without one): by the
// environment, or by Qt's own -platform or -display.
bool has_display(int argc, char* argv[]);
QString no_display();

// While the application object is made, Qt's messages are held and a fatal one ends the
// program with our lines and exit status 1; afterwards the held messages are written out, and
// a lost display is reported in our lines before Qt ends the program.
void hold_while_starting(int argc, char* argv[]);
void report_while_running();

// The platforms asked for (-platform, --platform or QT_QPA_PLATFORM, a list separated by ";"),
// and the ones this installation has.
QStringList requested_platforms(int argc, char* argv[]);
QStringList available_platforms();
// The lines for a start that failed: naming the platforms that do not exist, or else the
// display that could not be opened.
QString not_started(const QStringList& requested, const QStringList& available,
                    const QString& display);
// The lines for Qt's message that the display connection broke; empty for any other message.
QString lost_display(QStringView qt_message, const QString& display);

} // namespace velkor::display_messages
