#pragma once

#include "history_entry.h"

#include <QObject>
#include <deque>

class QLineEdit;

namespace velkor {

// Up and Down in the field step through the session's expressions, older and newer; after the
// newest, the text that was being typed comes back. A stray Up must not take work away, so a
// recall starts only where nothing would be lost by it: with the caret at the end and nothing
// selected, in an empty field, or on the text just calculated. An edit ends it.
class HistoryRecall : public QObject {
    Q_OBJECT
public:
    HistoryRecall(QLineEdit* field, const std::deque<HistoryEntry>* history,
                  QObject* parent = nullptr);

    // The field's text was calculated and joined the history (newest first).
    void calculated(const QString& text);
    // The history was emptied.
    void reset();
    bool recalling() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool may_start() const;
    // Shows the next entry towards `older`, skipping the text already in the field; false when
    // there is none (then nothing changes).
    bool step(bool older);
    void show(const QString& text);

    QLineEdit* field_;
    const std::deque<HistoryEntry>* history_;
    qsizetype index_ = -1; // the entry on show; -1 while not recalling
    QString draft_;        // the field's text when the recall started
    QString shown_;        // what the recall put in the field
    QString calculated_;   // the text last calculated, while the field still holds it
};

} // namespace velkor
