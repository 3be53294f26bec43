// "Rätsel-Code eingeben…": asks for a puzzle's code and reads it. A code
// that names no puzzle is told in one line inside the dialog, which stays
// open to be corrected and grows to show that line whole, wrapped to its
// width. The dialog is never narrower than its title needs. An entered
// puzzle's code is checked here too: only one with exactly one solution is
// accepted, else the verdict is told.
#pragma once

#include "puzzlecode.h"

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QResizeEvent;

namespace trepix {

class CodeDialog final : public QDialog {
    Q_OBJECT

public:
    // puzzleCount: how many puzzles the collection holds.
    CodeDialog(int puzzleCount, QWidget* parent = nullptr);

    // The puzzle of the code accepted; nothing before or when cancelled.
    const std::optional<PuzzleRef>& Puzzle() const { return puzzle_; }
    // An entered puzzle with its solution, to play it; nothing for any other.
    const std::optional<trepix::Puzzle>& Entered() const { return entered_; }

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void keepProblemWhole();
    void tell(const QString& problem);

    int puzzleCount_;
    QLineEdit* edit_ = nullptr;
    QLabel* problem_ = nullptr;
    std::optional<PuzzleRef> puzzle_;
    std::optional<trepix::Puzzle> entered_;
};

}  // namespace trepix
