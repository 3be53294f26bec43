/*
 * Turns boards, collection numbers and made refs into pairs of a puzzle and its solution, ready
 * for the sheets. PrintedOf is the common last step. BatchMaker runs MadePrinted on worker
 * threads, which take refs by a shared counter and fill one slot per ref; a queued call to Arrived
 * then reports on the object's own thread. The random draws are finished in MadeRefs, so the
 * workers need no random source.
 */
#include "print/printpuzzles.h"

#include "codetext.h"
#include "grades.h"
#include "madepuzzle.h"
#include "puzzlelist.h"
#include "random.h"

#include <QMetaObject>

#include <algorithm>

namespace trepix {

PrintedPuzzle PrintedOf(const Board& board, bool withEntries, const QString& code, int grade)
{
    PrintedPuzzle printed{board, board, code, grade};
    for (int c = 1; c <= BoardSide; ++c)
        for (int r = 1; r <= BoardSide; ++r) {
            // Cells that are not free, or have no solution value, stay as copied in both boards.
            if (board.Kind[c][r] != ckFree || board.Solution[c][r] == 0)
                continue;
            // An open cell: empty on paper unless it holds a value to keep.
            const std::string& notes = board.Notes[c][r];
            // A single digit is a value, more are candidates: "7" can be kept, "37" is cleared.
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
    // Setting up a puzzle changes the board, so a copy is used and the caller's game stays as it
    // is.
    Game scratch(game);
    std::vector<int> order;
    while (static_cast<int>(puzzles.size()) < count) {
        // Numbers repeat only after a full round: 10 puzzles from 4 usable numbers take two rounds
        // and half a third.
        if (order.empty()) {
            // A new round in a new order.
            order = numbers;
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[static_cast<std::size_t>(random.UniformInt(static_cast<int>(i)))]);
        }
        const int number = order.back();
        order.pop_back();
        // UniformInt stays below its argument, so the + 1 lets AllVariants itself be drawn.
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
        // Two 16-bit draws make one 32-bit number: 3 and 5 give 3 * 65536 + 5 = 196613. Separate
        // statements fix the order of the draws.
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

BatchMaker::BatchMaker(std::vector<PuzzleRef> refs, QObject* parent, int threads)
    : QObject(parent), refs_(std::move(refs)), made_(refs_.size())
{
    // One core is left for the window. hardware_concurrency may return 0, and max turns the
    // resulting -1 into 1.
    if (threads <= 0)
        threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
    // No more threads than puzzles: 3 refs on 8 cores get 3. The inner max keeps the clamp's
    // bounds valid for an empty batch.
    threads = std::clamp(threads, 1, std::max(1, Total()));
    if (refs_.empty()) {
        // Queued, so that the creator can connect to finished first.
        QMetaObject::invokeMethod(this, [this] { emit finished({}); }, Qt::QueuedConnection);
        return;
    }
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

BatchMaker::~BatchMaker()
{
    // The flag comes first to keep the joins short; destroying a thread that is not joined would
    // end the program.
    cancel_ = true;
    for (std::thread& thread : threads_)
        thread.join();
}

void BatchMaker::Cancel()
{
    cancel_ = true;
}

void BatchMaker::Work()
{
    for (;;) {
        const int index = next_++;
        if (index >= Total() || cancel_)
            return;
        auto printed = MadePrinted(refs_[static_cast<std::size_t>(index)], &cancel_);
        // A cancelled puzzle may come back empty and must not be stored as a failed one.
        if (cancel_)
            return;
        {
            std::lock_guard lock(mutex_);
            made_[static_cast<std::size_t>(index)] = std::move(printed);
        }
        // Counted after the slot is filled, so done_ equal to Total() means that the results are
        // all in.
        ++done_;
        // Told on the window's thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(this, [this] { Arrived(); }, Qt::QueuedConnection);
    }
}

void BatchMaker::Arrived()
{
    if (cancel_ || told_ == Total())
        return;
    // One reading serves the whole call, since a progress receiver may run events and enter
    // Arrived again. If three puzzles are done at the first call, it reports 3 and the next two
    // return.
    const int done = done_;
    if (done <= told_)
        return;
    told_ = done;
    emit progress(done, Total());
    if (done < Total())
        return;
    std::vector<PrintedPuzzle> puzzles;
    {
        std::lock_guard lock(mutex_);
        // Slots follow the order of the refs, whichever thread was faster. One empty slot fails
        // the whole batch.
        for (auto& made : made_) {
            if (!made) {
                emit failed();
                return;
            }
            puzzles.push_back(std::move(*made));
        }
    }
    emit finished(puzzles);
}

}  // namespace trepix
