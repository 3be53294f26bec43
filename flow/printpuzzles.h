// The puzzles a print holds: the one on the board, puzzles drawn from the
// collection, or new ones made off the window's thread.
#pragma once

#include "backgroundjobs.h"
#include "game.h"
#include "puzzlecode.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace trepix {

// One puzzle as it goes onto paper.
struct PrintedPuzzle {
    Board board;     // as printed: black cells, clues, givens and any values
    Board solution;  // every white cell holding its digit
    QString code;
    int grade = 0;   // 0 when unknown: no difficulty is printed
};

// A board as printed: its black cells, clues and givens, and with
// withEntries the values the player has entered (never pencil marks); the
// solution beside it.
PrintedPuzzle PrintedOf(const Board& board, bool withEntries, const QString& code, int grade);

// count puzzles drawn from the collection game plays, each in random
// disguises: of those numbers in a random order, each once before any comes
// again. gradeOf gives a puzzle's grade.
std::vector<PrintedPuzzle> CollectionPuzzles(const Game& game, const std::vector<int>& numbers, int count,
                                             const std::function<int(int)>& gradeOf, RandomSource& random);

// count references of puzzles to make, of grade or, for AllGrades, each of
// a grade drawn at random; the seeds drawn at random.
std::vector<PuzzleRef> MadeRefs(int count, int grade, RandomSource& random);

// The printed form of a made reference's puzzle; nothing when none can be
// made of it or cancel was set.
std::optional<PrintedPuzzle> MadePrinted(const PuzzleRef& ref, const std::atomic<bool>* cancel = nullptr);

// Makes the puzzles of a list of references off the window's thread, on as
// many threads as leave a core to the window, and tells how far it got on
// the window's thread. Destroying it cancels, between two attempts of a
// puzzle, and waits for the puzzles under way to notice.
class BatchMaker final : public QObject {
    Q_OBJECT

public:
    explicit BatchMaker(std::vector<PuzzleRef> refs, QObject* parent = nullptr, int threads = 0);
    ~BatchMaker() override;

    int Total() const { return static_cast<int>(refs_.size()); }
    // Stops the making; nothing more is told.
    void Cancel();
    bool Cancelled() const { return cancelled_; }

signals:
    void progress(int made, int total);
    // All made, in the order of the references.
    void finished(const std::vector<PrintedPuzzle>& puzzles);
    // A reference gave no puzzle (never for the game's own seeds).
    void failed();

private:
    void Arrived(std::size_t index, std::optional<PrintedPuzzle> printed);

    std::vector<PuzzleRef> refs_;
    std::vector<std::optional<PrintedPuzzle>> made_;
    int done_ = 0;
    bool cancelled_ = false;
    BackgroundJobs<std::optional<PrintedPuzzle>> jobs_;
};

}  // namespace trepix
