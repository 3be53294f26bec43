// "Spiel › Rätsel eingeben…": a board of its own on which a player enters a
// puzzle from paper, with a verdict beside it that is worked out off the
// window's thread after every change and read out to screen readers.
//
// Keys on the board: the arrows move the cursor; 1-9 write a digit (a given
// on a white cell, the clue on a black one); Space or # turn the cell black
// or white again, keeping its digit; Backspace or Delete clear it. Ctrl+Z
// and Ctrl+Y (or Ctrl+Shift+Z) take changes back and make them again,
// Ctrl+V pastes a puzzle as text, or a picture of one. "Aus Bild…", an
// image pasted or an image file dropped onto the editor read a puzzle from
// a picture (off the window's thread, through the picture module): it
// replaces the board as one change, and the cells read in doubt are
// marked on the board and named in a line until the player changes them. The mouse does the same: a click picks a
// cell (a right click turns it black or white), the buttons beside the board
// write, turn and clear. "Spielen" takes only a puzzle with exactly one
// solution; "Verwerfen" leaves everything as it was.
#pragma once

#include "board.h"
#include "enteredpuzzle.h"
#include "picturereading.h"
#include "puzzlecode.h"
#include "verdict.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QAction;
class QImage;
class QLabel;
class QPushButton;
class QTimer;

namespace trepix {

class BoardView;
class PictureJob;
class VerdictJudge;

class EditorDialog final : public QDialog {
    Q_OBJECT

public:
    // The board is judged by judge, which the game's controller owns.
    explicit EditorDialog(VerdictJudge& judge, QWidget* parent = nullptr);
    ~EditorDialog() override;

    // The puzzle as entered so far.
    const trepix::Puzzle& Puzzle() const { return puzzle_; }
    // Replaces the puzzle, as one change to take back.
    void SetPuzzle(const trepix::Puzzle& puzzle);
    // The verdict on the puzzle as it is now; nothing while it is worked out.
    const std::optional<solver::Verdict>& CurrentVerdict() const { return verdict_; }
    // Whether a verdict is still to come.
    bool Judging() const;

    // The edits, on the cursor's cell.
    void WriteDigit(int digit);
    void ToggleBlack();
    void Clear();
    bool Undo();
    bool Redo();
    // Reads the clipboard's text as a puzzle; a text that is none is told in
    // one line and changes nothing.
    void Paste();
    // Reads text as a puzzle, as Paste does.
    bool PasteText(const QString& text);
    // "Aus Bild…": asks for a picture file and reads it.
    void ChoosePicture();
    // Reads a puzzle from the picture file at path, or from an image; the
    // board changes when it is read (pictureRead). A file that holds none
    // is told in one line and changes nothing.
    void ReadPictureFile(const QString& path);
    void ReadPictureImage(const QImage& image);
    // Whether a picture is being read.
    bool ReadingPicture() const;
    // Where the picture module is looked for (the program's folders unless
    // a test says otherwise).
    void SetPictureModuleFolders(const QStringList& folders);
    // The cells read in doubt from the last picture and not changed since.
    const std::vector<int>& Doubtful() const { return doubtful_; }

    // What "Spielen" starts: the puzzle as entered with its grade, and the
    // puzzle with its solution. Only once accepted.
    const std::optional<PuzzleRef>& PlayRef() const { return playRef_; }
    const std::optional<trepix::Puzzle>& PlayPuzzle() const { return playPuzzle_; }

    BoardView* view() const { return view_; }

    void accept() override;

signals:
    // A picture has been read, into the board or into a line.
    void pictureRead();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The board with the cells still in doubt: what a change takes back.
    struct State {
        trepix::Puzzle puzzle;
        std::vector<int> doubtful;
    };
    // An edit on the cursor's cell, which is no longer in doubt.
    void Edit(const trepix::Puzzle& next);
    void Change(const trepix::Puzzle& next, std::vector<int> doubtful);
    void ReadPictureBytes(const QByteArray& bytes);
    PictureJob& Pictures();
    void PictureDone(const PictureReading& reading);
    void Judge();
    void Judged(const trepix::Puzzle& puzzle, const solver::Verdict& verdict);
    void ShowBoard();
    void ShowProblem(const QString& line);
    void UpdateButtons();
    void FitBoard();
    // Undo and redo: the puzzle on the board goes onto to, the last of
    // from takes its place; false when from is empty.
    bool Restore(std::vector<State>& from, std::vector<State>& to);

    trepix::Puzzle puzzle_;
    std::vector<int> doubtful_;
    std::vector<State> undo_;
    std::vector<State> redo_;
    Board board_;
    std::optional<solver::Verdict> verdict_;
    QString lastSaid_;
    QString pendingCell_;  // the changed cell, to be said with its verdict
    std::optional<PuzzleRef> playRef_;
    std::optional<trepix::Puzzle> playPuzzle_;

    BoardView* view_ = nullptr;
    QLabel* verdictLine_ = nullptr;
    QLabel* problemLine_ = nullptr;
    QLabel* doubtLine_ = nullptr;
    QPushButton* fromPicture_ = nullptr;
    PictureJob* pictures_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* undoButton_ = nullptr;
    QPushButton* redoButton_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QTimer* slow_ = nullptr;
    VerdictJudge* judge_;
};

}  // namespace trepix
