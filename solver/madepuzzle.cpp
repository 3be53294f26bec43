#include "madepuzzle.h"

#include "generator.h"
#include "grades.h"

namespace trepix::solver {

std::optional<Puzzle> MakePuzzle(const PuzzleRef& ref, const std::atomic<bool>* cancel)
{
    if (!ref.IsMade() || !IsGrade(ref.grade))
        return std::nullopt;
    switch (ref.version) {
    case 1: {
        // The generator as first shipped in the game. Should it change, its
        // old behaviour stays here as version 1 and the new one becomes 2.
        Generator generator(ref.seed);
        return generator.TryMake(static_cast<Grade>(ref.grade), MadeAttemptLimit, cancel);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace trepix::solver
