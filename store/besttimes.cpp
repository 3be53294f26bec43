#include "besttimes.h"

#include "codetext.h"

#include <QHash>

#include <limits>
#include <map>
#include <utility>

namespace trepix {

void RecordSolved(StoreData& data, SolvedGame game)
{
    data.solved.push_back(std::move(game));
}

std::vector<PuzzleTimes> TimesByPuzzle(const std::vector<SolvedGame>& solved)
{
    // Collection puzzles first by number, then the others (number 0) by
    // code.
    std::map<std::pair<int, QString>, PuzzleTimes> byPuzzle;
    // A long history holds the same codes many times: each is read once.
    QHash<QString, std::pair<int, QString>> puzzleOf;
    for (const SolvedGame& game : solved) {
        auto known = puzzleOf.constFind(game.code);
        if (known == puzzleOf.cend())
            known = puzzleOf.insert(game.code, PuzzleOfCodeWithNumber(game.code));
        const auto& [number, code] = *known;
        PuzzleTimes& times = byPuzzle[{number == 0 ? std::numeric_limits<int>::max() : number, code}];
        if (times.timesSolved == 0 || game.milliseconds < times.bestMilliseconds)
            times.bestMilliseconds = game.milliseconds;
        times.code = code;
        times.puzzle = number;
        ++times.timesSolved;
    }
    std::vector<PuzzleTimes> result;
    result.reserve(byPuzzle.size());
    for (auto& [puzzle, times] : byPuzzle)
        result.push_back(times);
    return result;
}

std::vector<GradeTimes> TimesByGrade(const std::vector<SolvedGame>& solved)
{
    // Times are at most ten years in milliseconds, so the sum stays far
    // inside qint64 for any number of games a file can hold. The games
    // without a grade, harder than every grade, come after them.
    std::map<int, std::pair<GradeTimes, qint64>> byGrade;
    for (const SolvedGame& game : solved) {
        auto& [times, sum] = byGrade[game.grade == NoGrade ? std::numeric_limits<int>::max() : game.grade];
        if (times.timesSolved == 0 || game.milliseconds < times.bestMilliseconds)
            times.bestMilliseconds = game.milliseconds;
        times.grade = game.grade;
        ++times.timesSolved;
        sum += game.milliseconds;
    }
    std::vector<GradeTimes> result;
    result.reserve(byGrade.size());
    for (auto& [grade, entry] : byGrade) {
        auto& [times, sum] = entry;
        times.meanMilliseconds = (sum + times.timesSolved / 2) / times.timesSolved;
        result.push_back(times);
    }
    return result;
}

}  // namespace trepix
