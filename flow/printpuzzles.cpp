/*
 * Turns boards into pairs of printable puzzle and solution, taken from a board at hand, from the
 * collection or from freshly made puzzles. PrintedOf does the conversion for the collection and
 * for made puzzles alike. Collection puzzles are set up one after another within the call, while
 * made ones start as references and go through BatchMaker, whose jobs run MadePrinted in the
 * background and hand each result to Arrived. Results are stored by index, so the jobs may end in
 * any order and the list still follows the references.
 */
#include "printpuzzles.h"

#include "codetext.h"
#include "grades.h"
#include "madepuzzle.h"
#include "puzzlelist.h"
#include "random.h"

#include <QMetaObject>

#include <thread>

#include <algorithm>

namespace trepix {

PrintedPuzzle PrintedOf(const Board& board, bool withEntries, const QString& code, int grade)
{
    // Both boards start as full copies, which carries over black cells, clues and givens; the loop
    // rewrites open cells only.
    PrintedPuzzle printed{board, board, code, grade};
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r) {
            if (board.Kind[c][r] != ckFree || board.Solution[c][r] == 0)
                continue;
            // An open cell: empty on paper unless it holds a value to keep.
            const std::string& notes = board.Notes[c][r];
            // Notes of exactly one digit count as an entered value: "5" can be kept, "57" is
            // pencil marks and prints as an empty cell.
            const bool value = notes.size() == 1 && notes[0] >= '1' && notes[0] <= '9';
            printed.board.StoreNotes(c, r, withEntries && value ? notes : std::string());
            printed.solution.StoreNotes(c, r, std::string(1, static_cast<char>('0' + board.Solution[c][r])));
        }
    return printed;
}

std::vector<PrintedPuzzle> CollectionPuzzles(const Game& game, const std::vector<int>& numbers, int count,
                                             const std::function<int(int)>& gradeOf, RandomSource& random)
{
    std::vector<PrintedPuzzle> puzzles;
    if (numbers.empty())
        return puzzles;
    Game scratch(game);
    std::vector<int> order;
    while (static_cast<int>(puzzles.size()) < count) {
        if (order.empty()) {
            // A new round in a new order.
            order = numbers;
            // Shuffles from the back: with three numbers, i = 3 swaps the last with any of the
            // three, then i = 2 swaps the middle one with itself or the first.
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[static_cast<std::size_t>(random.UniformInt(static_cast<int>(i)))]);
        }
        const int number = order.back();
        order.pop_back();
        // The bound is exclusive, so the added 1 lets AllVariants itself be drawn.
        const int variants = random.UniformInt(Game::AllVariants + 1);
        if (!scratch.SetUpPuzzle(number, variants))
            continue;
        puzzles.push_back(PrintedOf(scratch.board, false, CollectionCode(number, variants), gradeOf(number)));
    }
    return puzzles;
}

std::vector<PuzzleRef> MadeRefs(int count, int grade, RandomSource& random)
{
    std::vector<PuzzleRef> refs;
    for (int i = 0; i < count; ++i) {
        const int made = IsGrade(grade) ? grade : random.UniformInt(GradeCount) + 1;
        // The seed is put together from two 16-bit draws because a bound of 1 << 32 does not fit
        // an int. High 1 and low 2 give 65538.
        const auto high = static_cast<std::uint32_t>(random.UniformInt(1 << 16));
        const auto low = static_cast<std::uint32_t>(random.UniformInt(1 << 16));
        refs.push_back(PuzzleRef::Made(NewestMadeVersion, made, high << 16 | low));
    }
    return refs;
}

std::optional<PrintedPuzzle> MadePrinted(const PuzzleRef& ref, const std::atomic<bool>* cancel)
{
    const auto puzzle = solver::MakePuzzle(ref, cancel);
    if (!puzzle)
        return std::nullopt;
    // Laid out as a game lays out a made puzzle.
    return PrintedOf(BoardOf(*puzzle), false, CodeText(ref), ref.grade);
}

namespace {

// As many threads as leave a core to the window, and no more than puzzles.
int BatchThreads(int threads, std::size_t total)
{
    // hardware_concurrency may return 0 when the count is unknown; the outer max turns the
    // resulting -1 into one thread.
    if (threads <= 0)
        threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    // With 8 cores and 3 puzzles, 7 threads are cut to 3. The inner max keeps the upper bound at 1
    // for an empty list, as clamp needs a lower bound no greater than the upper.
    return std::clamp(threads, 1, std::max(1, static_cast<int>(total)));
}

}  // namespace

// The sizes are read from refs_, not from the parameter, which has been moved from by then; this
// relies on refs_ being declared before made_ and jobs_.
BatchMaker::BatchMaker(std::vector<PuzzleRef> refs, QObject* parent, int threads)
    : QObject(parent), refs_(std::move(refs)), made_(refs_.size()), jobs_(BatchThreads(threads, refs_.size()))
{
    if (refs_.empty()) {
        // Queued, so that the signal comes after the constructor has returned and the caller has
        // had time to connect to it.
        QMetaObject::invokeMethod(this, [this] { emit finished({}); }, Qt::QueuedConnection);
        return;
    }
    for (std::size_t index = 0; index < refs_.size(); ++index)
        jobs_.Start(
            this,
            [ref = refs_[index]](const std::atomic<bool>& cancelled) { return MadePrinted(ref, &cancelled); },
            [this, index](std::optional<PrintedPuzzle> printed) { Arrived(index, std::move(printed)); });
}

// jobs_ is declared last and so destroyed first, while the members its callbacks use still exist.
BatchMaker::~BatchMaker() = default;

void BatchMaker::Cancel()
{
    // The flag makes Arrived drop results that still come in after the cancelling.
    cancelled_ = true;
    jobs_.CancelAll();
}

void BatchMaker::Arrived(std::size_t index, std::optional<PrintedPuzzle> printed)
{
    if (cancelled_)
        return;
    made_[index] = std::move(printed);
    ++done_;
    // Puzzles that could not be made count as progress too; a failure is told only once every job
    // has reported, and then in place of finished().
    emit progress(done_, Total());
    if (done_ < Total())
        return;
    std::vector<PrintedPuzzle> puzzles;
    for (auto& made : made_) {
        if (!made) {
            emit failed();
            return;
        }
        puzzles.push_back(std::move(*made));
    }
    emit finished(puzzles);
}

}  // namespace trepix
