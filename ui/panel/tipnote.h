// The tip's sentence beside the board: a framed note that covers the rules
// while a tip is on show, its heading ("Tipp, Stufe 1 von 3") above the
// sentence and below it how the board marks the tip's cells and what comes
// next. To screen readers it is a notification named by the spoken line
// (heading, cost and sentence), announced whenever it appears or changes.
#pragma once

#include "wording.h"

#include <QLabel>

namespace trepix {

class TipNote final : public QLabel {
    Q_OBJECT

public:
    explicit TipNote(QWidget* parent = nullptr);

    // What the note shows: an empty sentence hides it.
    struct Content {
        QString heading;   // "Tipp, Stufe 1 von 3"
        QString sentence;  // the level's sentence
        QString legend;    // how the board marks it; may be empty
        QString next;      // what the key does next; may be empty
        QString spoken;    // what screen readers hear

        // The note as the game words it.
        static Content Of(const wording::NoteText& text);
    };
    void showSentence(const Content& content);
    // What screen readers hear: "Tipp, Stufe 1 von 3, 1 Minute: …".
    const QString& sentence() const { return sentence_; }
    // Tells screen readers the sentence once more.
    void announce();

private:
    QString sentence_;
};

}  // namespace trepix
