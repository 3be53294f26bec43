// Puzzles made in the game, named by their codes: a made puzzle's code holds
// the generator's version, the grade and the seed, and every version the
// game has ever had stays here, so that a code gives the same puzzle on every
// machine and in every later Trepix.
#pragma once

#include "puzzle.h"
#include "puzzlecode.h"

#include <atomic>
#include <optional>

namespace trepix::solver {

// Layouts a seed may take before it counts as giving no puzzle. The
// generator needs a few dozen at most; a seed past this is told, never
// waited on.
inline constexpr long MadeAttemptLimit = 5000;

// The puzzle a made reference names; nothing when its version is unknown,
// its seed gives no puzzle within MadeAttemptLimit, or cancel was set
// while it was being made.
std::optional<Puzzle> MakePuzzle(const PuzzleRef& ref, const std::atomic<bool>* cancel = nullptr);

}  // namespace trepix::solver
