/*
 * Picks the version a set of records needs, rewrites aid names, and merges, compares and thins out
 * lists of games. Merging and comparing share one order over games, used in sets of pointers into
 * the caller's lists, so those lists must stay unchanged while a set is in use. Shrinking works on
 * positions instead: best times are marked, the other games sorted by date, and records dropped
 * until the excess bytes are used up, with SerializeStore giving the real size again.
 */
#include "storerules.h"

#include "aidnames.h"
#include "codetext.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace trepix {

namespace {

// Orders solved games by every field, so that the same game is found once.
struct SolvedOrder {
    bool operator()(const SolvedGame* a, const SolvedGame* b) const
    {
        // A field missing here would make two games that differ only in it count as one, and
        // MergedData would drop the second. Of the aids only the number is compared at this point;
        // cref saves copying the code.
        const auto key = [](const SolvedGame* g) {
            return std::tuple(std::cref(g->code), g->grade, g->milliseconds, g->date.toJulianDay(),
                              g->date.isValid(), g->aids.size(), g->outcome, g->day.toJulianDay(), g->day.isValid());
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        // Reached only when all else is equal, so both lists have the same length. The order of
        // the aids counts: the same two keys swapped make another game.
        return std::lexicographical_compare(a->aids.begin(), a->aids.end(), b->aids.begin(), b->aids.end());
    }
};
using SolvedSet = std::set<const SolvedGame*, SolvedOrder>;

// Which of solved hold the best time of their puzzle in its grade.
std::vector<bool> BestTimes(const std::vector<SolvedGame>& solved)
{
    std::map<std::pair<QString, int>, std::size_t> best;
    for (std::size_t i = 0; i < solved.size(); ++i) {
        // try_emplace leaves an existing entry alone, and the strict < below keeps the first of
        // equal times: with 90, 70 and 70 ms for one puzzle and grade, the index goes from 0 to 1
        // and stays there.
        const auto [at, first] = best.try_emplace({PuzzleOfCode(solved[i].code), solved[i].grade}, i);
        if (!first && solved[i].milliseconds < solved[at->second].milliseconds)
            at->second = i;
    }
    std::vector<bool> isBest(solved.size(), false);
    for (const auto& [key, index] : best)
        isBest[index] = true;
    return isBest;
}

}  // namespace

int NeededStoreFormat(const std::vector<SolvedGame>& solved)
{
    const bool ungraded =
        std::any_of(solved.begin(), solved.end(), [](const SolvedGame& game) { return game.grade == NoGrade; });
    return ungraded ? UngradedStoreFormat : StoreFormatVersion;
}

int NeededStoreFormat(const StoreData& data)
{
    const bool day = std::any_of(data.solved.begin(), data.solved.end(),
                                 [](const SolvedGame& game) { return game.day.isValid(); });
    // RecordsStoreFormat wins even when a solved game has no grade.
    return !data.unsolved.empty() || day ? RecordsStoreFormat : NeededStoreFormat(data.solved);
}

std::optional<StoreData> WithStoredAidNames(const StoreData& data)
{
    const auto stored = [](const QStringList& aids) {
        return std::all_of(aids.begin(), aids.end(), [](const QString& name) { return StoredAidName(name) == name; });
    };
    const auto allStored = [&](const std::vector<SolvedGame>& list) {
        return std::all_of(list.begin(), list.end(), [&](const SolvedGame& game) { return stored(game.aids); });
    };
    // Checked before the copy below, so data that needs no renaming costs no copy of its lists.
    if (allStored(data.solved) && allStored(data.unsolved) && (!data.game || stored(data.game->aids)))
        return std::nullopt;
    StoreData renamed = data;
    const auto rename = [](QStringList& aids) {
        for (QString& name : aids)
            name = StoredAidName(name);
    };
    for (SolvedGame& game : renamed.solved)
        rename(game.aids);
    for (SolvedGame& game : renamed.unsolved)
        rename(game.aids);
    if (renamed.game)
        rename(renamed.game->aids);
    return renamed;
}

StoreData MergedData(const StoreData& ours, const StoreData& theirs)
{
    StoreData merged;
    merged.difficulty = ours.difficulty;
    merged.source = ours.source;
    merged.game = ours.game;
    merged.solved.reserve(ours.solved.size() + theirs.solved.size());
    merged.unsolved.reserve(ours.unsolved.size() + theirs.unsolved.size());
    // One set serves the solved and the unsolved lists; the outcome is part of the order, so a
    // solved game does not hide one that ended otherwise.
    SolvedSet seen;
    const auto keep = [&](const std::vector<SolvedGame>& list, std::vector<SolvedGame>& into) {
        for (const SolvedGame& game : list)
            if (seen.insert(&game).second)
                into.push_back(game);
    };
    // Ours go in first and keep their order: A, B merged with B, C gives A, B, C.
    keep(ours.solved, merged.solved);
    keep(theirs.solved, merged.solved);
    keep(ours.unsolved, merged.unsolved);
    keep(theirs.unsolved, merged.unsolved);
    return merged;
}

std::vector<SolvedGame> SolvedNotAmong(const std::vector<SolvedGame>& games, const std::vector<SolvedGame>& known)
{
    SolvedSet knownSet;
    for (const SolvedGame& game : known)
        knownSet.insert(&game);
    std::vector<SolvedGame> rest;
    // A game that stands twice in games and not in known is returned twice.
    for (const SolvedGame& game : games)
        if (!knownSet.contains(&game))
            rest.push_back(game);
    return rest;
}

namespace {

// The positions of list, the oldest day first, the earlier in the list
// among those of one day.
std::vector<std::size_t> OldestFirst(const std::vector<SolvedGame>& list, const std::vector<bool>& spared)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!spared[i])
            order.push_back(i);
    // The positions were added in rising order, and the stable sort keeps that order within one
    // day.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return list[a].date < list[b].date; });
    return order;
}

// Leaves out the first of order until excess is used up; how many.
int LeaveOut(std::vector<SolvedGame>& list, const std::vector<std::size_t>& order, qint64& excess)
{
    std::vector<bool> out(list.size(), false);
    int dropped = 0;
    // excess is the caller's and may end below 0: 250 with records of 100 bytes drops three and
    // leaves -50. At 0 or less nothing is dropped.
    for (std::size_t i = 0; i < order.size() && excess > 0; ++i) {
        out[order[i]] = true;
        excess -= SolvedGameBytes(list[order[i]]);
        ++dropped;
    }
    if (dropped == 0)
        return 0;
    std::vector<SolvedGame> kept;
    kept.reserve(list.size() - std::size_t(dropped));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!out[i])
            kept.push_back(std::move(list[i]));
    list = std::move(kept);
    return dropped;
}

}  // namespace

int Shrink(StoreData& data, QByteArray& bytes, qint64 target)
{
    qint64 excess = bytes.size() - target;
    // The unsolved games hold no best time: they go first.
    int dropped =
        LeaveOut(data.unsolved, OldestFirst(data.unsolved, std::vector<bool>(data.unsolved.size(), false)), excess);
    if (dropped > 0) {
        // Measured again: the file may now be of a lower version.
        bytes = SerializeStore(data);
        excess = bytes.size() - target;
    }
    const std::vector<bool> isBest = BestTimes(data.solved);
    dropped += LeaveOut(data.solved, OldestFirst(data.solved, isBest), excess);
    // Only sizes per record were taken off excess, so the file is written anew to bring bytes in
    // line with data. The count returned does not tell whether target was met; bytes.size() does.
    bytes = SerializeStore(data);
    return dropped;
}

}  // namespace trepix
