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
        const auto key = [](const SolvedGame* g) {
            return std::tuple(std::cref(g->code), g->grade, g->milliseconds, g->date.toJulianDay(),
                              g->date.isValid(), g->aids.size());
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        return std::lexicographical_compare(a->aids.begin(), a->aids.end(), b->aids.begin(), b->aids.end());
    }
};
using SolvedSet = std::set<const SolvedGame*, SolvedOrder>;

// Which of solved hold the best time of their puzzle in its grade.
std::vector<bool> BestTimes(const std::vector<SolvedGame>& solved)
{
    std::map<std::pair<QString, int>, std::size_t> best;
    for (std::size_t i = 0; i < solved.size(); ++i) {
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

std::optional<StoreData> WithStoredAidNames(const StoreData& data)
{
    const auto stored = [](const QStringList& aids) {
        return std::all_of(aids.begin(), aids.end(), [](const QString& name) { return StoredAidName(name) == name; });
    };
    if (std::all_of(data.solved.begin(), data.solved.end(), [&](const SolvedGame& game) { return stored(game.aids); }) &&
        (!data.game || stored(data.game->aids)))
        return std::nullopt;
    StoreData renamed = data;
    const auto rename = [](QStringList& aids) {
        for (QString& name : aids)
            name = StoredAidName(name);
    };
    for (SolvedGame& game : renamed.solved)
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
    SolvedSet seen;
    const auto keep = [&](const std::vector<SolvedGame>& list) {
        for (const SolvedGame& game : list)
            if (seen.insert(&game).second)
                merged.solved.push_back(game);
    };
    keep(ours.solved);
    keep(theirs.solved);
    return merged;
}

std::vector<SolvedGame> SolvedNotAmong(const std::vector<SolvedGame>& games, const std::vector<SolvedGame>& known)
{
    SolvedSet knownSet;
    for (const SolvedGame& game : known)
        knownSet.insert(&game);
    std::vector<SolvedGame> rest;
    for (const SolvedGame& game : games)
        if (!knownSet.contains(&game))
            rest.push_back(game);
    return rest;
}

int Shrink(StoreData& data, QByteArray& bytes, qint64 target)
{
    const std::vector<SolvedGame>& solved = data.solved;
    const std::vector<bool> isBest = BestTimes(solved);
    std::vector<std::size_t> oldest;
    for (std::size_t i = 0; i < solved.size(); ++i)
        if (!isBest[i])
            oldest.push_back(i);
    std::stable_sort(oldest.begin(), oldest.end(),
                     [&](std::size_t a, std::size_t b) { return solved[a].date < solved[b].date; });

    std::vector<bool> out(solved.size(), false);
    int dropped = 0;
    qint64 excess = bytes.size() - target;
    for (std::size_t i = 0; i < oldest.size() && excess > 0; ++i) {
        out[oldest[i]] = true;
        excess -= SolvedGameBytes(solved[oldest[i]]);
        ++dropped;
    }
    std::vector<SolvedGame> kept;
    kept.reserve(solved.size() - std::size_t(dropped));
    for (std::size_t i = 0; i < solved.size(); ++i)
        if (!out[i])
            kept.push_back(std::move(data.solved[i]));
    data.solved = std::move(kept);
    bytes = SerializeStore(data);
    return dropped;
}

}  // namespace trepix
