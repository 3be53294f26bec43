// The tip's sentence beside the board: a framed note that covers the rules
// while a tip is on show, "Tipp" above the sentence and, when the tip marks
// cells, a line on how the board marks them. To screen readers it is a
// notification named by the sentence, announced whenever it appears.
#pragma once

#include <QLabel>

namespace trepix {

class TipNote final : public QLabel {
    Q_OBJECT

public:
    explicit TipNote(QWidget* parent = nullptr);

    // Shows the sentence, with the line on the board's marks when marked;
    // an empty sentence hides the note.
    void showSentence(const QString& sentence, bool marked);
    const QString& sentence() const { return sentence_; }
    // Tells screen readers the sentence once more.
    void announce();

private:
    QString sentence_;
};

}  // namespace trepix
