// A puzzle as a player enters it from paper that has exactly one solution,
// which only trying finds: one of the collection's puzzles without one of
// its givens, so that the deductions stop short of the solution. In the
// text form of an entered puzzle.
#pragma once

namespace trepix::test {

inline constexpr const char* ByTryingPuzzleText = ".  .  .  #  #  6  #1 7  .\n"
                                                  ".  .  .  .  #  .  .  #  #\n"
                                                  "#  6  .  .  .  .  .  .  .\n"
                                                  ".  .  .  .  .  #  .  #  .\n"
                                                  "#  #  .  .  .  #  #  3  .\n"
                                                  ".  #7 6  .  #3 #1 .  #  .\n"
                                                  ".  1  .  #  .  .  #5 .  #\n"
                                                  ".  .  .  .  #  .  .  .  .\n"
                                                  ".  #  .  .  .  #9 8  .  .\n";

}  // namespace trepix::test
