#include "besttimes.h"

#include <map>
#include <utility>

namespace trepix {

void RecordSolved(StoreData& data, SolvedGame game)
{
    data.solved.push_back(std::move(game));
}

std::vector<PuzzleTimes> TimesByPuzzle(const std::vector<SolvedGame>& solved)
{
    // Collection puzzles first (a made one has number 0, ordered last),
    // then by code.
    const auto order = [](const std::pair<int, QString>& a, const std::pair<int, QString>& b) {
        return std::pair(a.first == 0, a.first) != std::pair(b.first == 0, b.first)
                   ? std::pair(a.first == 0, a.first) < std::pair(b.first == 0, b.first)
                   : a.second < b.second;
    };
    std::map<std::pair<int, QString>, PuzzleTimes, decltype(order)> byPuzzle(order);
    for (const SolvedGame& game : solved) {
        const QString code = PuzzleOfCode(game.code);
        const int number = CollectionNumberOfCode(code);
        PuzzleTimes& times = byPuzzle[{number, code}];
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
    // inside qint64 for any number of games a file can hold.
    std::map<int, std::pair<GradeTimes, qint64>> byGrade;
    for (const SolvedGame& game : solved) {
        auto& [times, sum] = byGrade[game.grade];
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
