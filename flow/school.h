// The puzzle school ("Rätselschule") without widgets: its lessons, one for
// each form of reasoning the step finder knows but the plain elimination,
// each with an idea, a worked example walked through by the tip's levels,
// practice positions checked against the step that comes next, and a whole
// puzzle whose hardest step is the lesson's form. The progress is kept in
// memory, and in the school's own file beside the saved data while saving is
// on. The window only shows what this says.
#pragma once

#include "board.h"
#include "puzzlecode.h"
#include "random.h"
#include "tip.h"

#include <QString>

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace trepix {

class SchoolFile;

// Right answers one after another that pass a lesson.
inline constexpr int RightInARowToPass = 5;

enum class LessonState { NotBegun, Begun, Passed };

// What "Prüfen" found.
struct SchoolVerdict {
    enum Kind { Right, PartlyRight, Wrong } kind = Wrong;
    QString text;            // what the player reads and hears
    std::vector<Cell> wrong;  // Wrong: the cells with something wrong
    bool counted = false;     // the position counts as right
    bool passedNow = false;   // this answer passed the lesson
};

class School {
public:
    // lines: the school's positions and whole puzzles (data/school.txt);
    // random orders the positions and picks their disguises. Both outlive
    // the school.
    School(std::span<const std::string_view> lines, RandomSource& random);
    ~School();

    int LessonCount() const;
    QString Title(int lesson) const;
    // Two or three sentences: the idea of the lesson's form.
    QString Idea(int lesson) const;
    int PositionCount(int lesson) const;
    LessonState State(int lesson) const;
    // The positions answered right so far.
    int RightCount(int lesson) const;
    // "nicht begonnen", "begonnen, 3 von 40 richtig", "bestanden".
    QString StateText(int lesson) const;
    std::string_view Key(int lesson) const;

    // The worked example of a lesson: its board, and the tip's levels (the
    // frame, the cells, the sentence); after them the step made
    // (ExampleMade).
    const Board& ExampleBoard(int lesson) const;
    const BoardTip& ExampleTip(int lesson) const;
    Board ExampleMade(int lesson) const;

    // Practice. Open draws a new order of the lesson's positions, each in a
    // disguise of its own, and shows the first.
    void Open(int lesson);
    int OpenLesson() const { return open_; }
    // The board as the player has it now, and the position it started as.
    const Board& Practice() const { return board_; }
    const Board& PracticeStart() const { return start_; }
    // Which of the lesson's positions is shown (1..PositionCount) and how
    // many of this round have been shown so far.
    int PositionNumber() const;
    int Shown() const { return shownCount_; }
    // A move on the practice board, as in the game; whether it changed.
    bool CommitEntry(int col, int row, std::string_view text);
    // Back to the position as it started.
    void Restart();
    // "Prüfen": right, partly right or wrong. The first check of a position
    // decides whether it counts: right, and "Zeigen" not asked.
    SchoolVerdict Check();
    // "Zeigen": the tip's next level for this position (1, 2, 3, and 3 again),
    // for free; the position no longer counts.
    const TipLevel& Show();
    int ShownLevel() const { return level_; }
    const BoardTip& PracticeTip() const { return tip_; }
    // The next position of the order (a new order after the last).
    void Next();

    // A whole puzzle whose hardest step is the lesson's form, in a disguise
    // drawn; for a form no whole puzzle needs at its hardest (the last digit
    // of a cell alone solves none) one of the next lesson that has any.
    std::optional<PuzzleRef> WholePuzzle(int lesson, int puzzleCount);

    // Progress: in memory; with a file, read from it at once (merged with
    // what this session did) and written after every change. Without one
    // nothing is written. A line for the player when the file was damaged
    // or could not be written, else empty.
    QString UseFile(std::unique_ptr<SchoolFile> file);
    // Right answers one after another in the lesson, up to the last.
    int Streak(int lesson) const;
    bool HasFile() const;
    // Why the last change of progress was not written; empty when it was.
    const QString& SaveProblem() const { return saveProblem_; }

private:
    // The lessons read, the progress with its file and the open position's
    // step: the solver's and the saved data's own types, kept out of this
    // header so that the window sees only the school.
    struct Detail;
    void Show(int order);
    void Record(bool counted);
    QString SaveProgress();

    RandomSource& random_;
    std::unique_ptr<Detail> d_;
    QString saveProblem_;

    int open_ = -1;
    std::vector<int> order_;  // position indexes of the open lesson, in the order drawn
    std::vector<int> disguises_;
    int at_ = 0;
    int shownCount_ = 0;
    Board start_;
    Board board_;
    BoardTip tip_;
    int level_ = 0;     // the tip's level shown by "Zeigen", 0 for none
    bool checked_ = false;
};

}  // namespace trepix
