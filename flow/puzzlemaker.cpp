/*
 * Makes puzzles in the background and holds them until they are asked for. Prepare notes a
 * reference in onTheirWay_ and starts its job; Arrived then either announces the puzzle, if it is
 * the one in wanted_, or stores it in made_. Want answers from that store or leaves the reference
 * in wanted_ for Arrived.
 */
#include "puzzlemaker.h"

#include "madepuzzle.h"

#include <algorithm>

namespace trepix {

namespace {

// Made puzzles kept at most; the oldest goes first.
constexpr std::size_t MaxKept = 4;

}  // namespace

PuzzleMaker::PuzzleMaker(QObject* parent) : QObject(parent) {}

PuzzleMaker::~PuzzleMaker() = default;

void PuzzleMaker::Prepare(const PuzzleRef& ref)
{
    const auto same = [&ref](const auto& entry) { return entry.first == ref; };
    if (std::any_of(made_.begin(), made_.end(), same) ||
        std::find(onTheirWay_.begin(), onTheirWay_.end(), ref) != onTheirWay_.end())
        return;
    onTheirWay_.push_back(ref);
    jobs_.Start(
        this,
        [ref](const std::atomic<bool>& cancelled) {
            return solver::MakePuzzle(ref, &cancelled);
        },
        [this, ref](const std::optional<Puzzle>& puzzle) { Arrived(ref, puzzle); });
}

void PuzzleMaker::Want(const PuzzleRef& ref)
{
    const auto found = std::find_if(made_.begin(), made_.end(), [&ref](const auto& entry) { return entry.first == ref; });
    if (found == made_.end()) {
        // Replaces an earlier wish, whose puzzle is then kept silently when it arrives.
        wanted_ = ref;
        Prepare(ref);
        return;
    }
    // Copied before the erase invalidates found. The store is up to date before the signal, so a
    // slot may call Prepare or Want again.
    const Puzzle puzzle = found->second;
    made_.erase(found);
    wanted_.reset();
    emit made(ref, puzzle);
}

void PuzzleMaker::Arrived(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle)
{
    std::erase(onTheirWay_, ref);
    const bool wanted = wanted_ == ref;
    if (wanted)
        wanted_.reset();
    if (!puzzle) {
        if (wanted)
            emit failed(ref);
        return;
    }
    if (wanted) {
        emit made(ref, *puzzle);
        return;
    }
    // New puzzles are added at the back, so the front one is the oldest.
    if (made_.size() == MaxKept)
        made_.erase(made_.begin());
    made_.emplace_back(ref, *puzzle);
}

}  // namespace trepix
