// The rules on saved data as records, on plain data without a file: the
// version the main file needs, the aids named by their keys, the merge of
// what another instance wrote, and which solved games give way when the
// file would be too large.
#include "codetext.h"
#include "storerules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <ostream>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

using trepix::SolvedGame;
using trepix::StoreData;

// A code of three characters, as the collection's first puzzles have.
QString Code(int puzzle, int variants = 0)
{
    return trepix::CollectionCode(puzzle, variants);
}

SolvedGame Solved(int puzzle, int grade, qint64 ms, int day, QStringList aids = {})
{
    return SolvedGame{Code(puzzle), grade, ms, std::move(aids), QDate(2024, 1, 1).addDays(day)};
}

TEST(StoreRules, AGameWithoutAGradeNeedsItsOwnVersion)
{
    struct Case {
        const char* name;
        std::vector<SolvedGame> solved;
        int format;
    };
    const Case cases[] = {
        {"no games", {}, trepix::StoreFormatVersion},
        {"every game graded", {Solved(1, 1, 10, 0), Solved(2, 4, 10, 0)}, trepix::StoreFormatVersion},
        {"one without a grade", {Solved(1, 1, 10, 0), Solved(2, trepix::NoGrade, 10, 0)}, trepix::UngradedStoreFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trepix::NeededStoreFormat(c.solved), c.format);
    }
}

// Captions of the controls, as older files name the aids, become keys in
// the solved games and the unfinished game; a name the game does not know
// stays as it is, and data named by keys needs no copy.
TEST(StoreRules, AidsAreNamedByTheirKeys)
{
    StoreData byKeys;
    byKeys.solved = {Solved(1, 1, 10, 0, {QStringLiteral("eliminate"), QStringLiteral("later aid")})};
    byKeys.game = trepix::SavedGame{};
    byKeys.game->aids = {QStringLiteral("showCorrect")};
    EXPECT_FALSE(trepix::WithStoredAidNames(byKeys).has_value());

    StoreData byCaptions = byKeys;
    byCaptions.solved[0].aids[0] = QStringLiteral("Hilfe geben");
    EXPECT_EQ(trepix::WithStoredAidNames(byCaptions), byKeys);
    byCaptions = byKeys;
    byCaptions.game->aids = {QStringLiteral("korrekte Einträge")};
    EXPECT_EQ(trepix::WithStoredAidNames(byCaptions), byKeys);
}

// Ours first, then what only theirs holds; a game is the same game when
// every field is, and then kept once.
TEST(StoreRules, MergeKeepsEachSolvedGameOnce)
{
    const SolvedGame a = Solved(1, 1, 5000, 3, {QStringLiteral("tip"), QStringLiteral("eliminate")});
    const SolvedGame b = Solved(2, 2, 6000, 4);
    const SolvedGame c = Solved(3, 3, 7000, 5);
    const auto with = [&a](auto change) {
        SolvedGame game = a;
        change(game);
        return game;
    };
    const SolvedGame otherTime = with([](SolvedGame& g) { ++g.milliseconds; });
    const SolvedGame otherDate = with([](SolvedGame& g) { g.date = g.date.addDays(1); });
    const SolvedGame otherGrade = with([](SolvedGame& g) { g.grade = 2; });
    const SolvedGame otherCode = with([](SolvedGame& g) { g.code = Code(1, trepix::Game::VariantInvert); });
    const SolvedGame otherAids = with([](SolvedGame& g) { g.aids.removeLast(); });
    const SolvedGame aidsReordered = with([](SolvedGame& g) { g.aids = {g.aids[1], g.aids[0]}; });

    struct Case {
        const char* name;
        std::vector<SolvedGame> ours, theirs;
        std::vector<SolvedGame> merged;
        std::vector<SolvedGame> theirsOnly;  // SolvedNotAmong(theirs, ours)
    };
    const std::vector<SolvedGame> apart = {otherTime, otherDate, otherGrade, otherCode, otherAids, aidsReordered};
    std::vector<SolvedGame> aAndApart = apart;
    aAndApart.insert(aAndApart.begin(), a);
    const Case cases[] = {
        {"theirs after ours", {a}, {b}, {a, b}, {b}},
        {"nothing of theirs", {a, b}, {}, {a, b}, {}},
        {"only theirs", {}, {b, a}, {b, a}, {b, a}},
        {"a game in both once", {a, b}, {c, b}, {a, b, c}, {c}},
        {"a game twice in ours once", {a, a}, {a}, {a}, {}},
        {"one field apart: two games", {a}, apart, aAndApart, apart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trepix::MergedData(StoreData{0, c.ours, {}}, StoreData{0, c.theirs, {}}).solved, c.merged);
        EXPECT_EQ(trepix::SolvedNotAmong(c.theirs, c.ours), c.theirsOnly);
    }

    // Everything but the solved games is ours.
    const trepix::SavedGame ourGame{Code(7), {}, 1234, true, false, {}};
    const StoreData ours{3, {a}, ourGame, trepix::PuzzleSource::Made};
    const StoreData theirs{1, {b}, trepix::SavedGame{Code(8), {}, 99, false, true, {}}, trepix::PuzzleSource::Collection};
    EXPECT_EQ(trepix::MergedData(ours, theirs), (StoreData{3, {a, b}, ourGame, trepix::PuzzleSource::Made}));
}

// A solved game in a row of the table below: puzzle (a collection puzzle,
// disguised when variants is not 0), grade, time and day.
struct Row {
    int puzzle, variants, grade;
    qint64 ms;
    int day;
};

TEST(StoreRules, ShrinkingLeavesOutTheOldestButNeverABestTime)
{
    struct Case {
        const char* name;
        std::vector<Row> games;
        // How far the file is over the size wanted: so many games' lines
        // and bytes more.
        int overByGames;
        qint64 overByBytes;
        std::vector<int> kept;  // the indices of the games kept
        bool fits = true;       // whether the file is within the size wanted afterwards
    };
    constexpr int NoGrade = trepix::NoGrade;
    const Case cases[] = {
        {"the oldest day first",
         {{1, 0, 1, 100, 5}, {1, 0, 1, 500, 3}, {1, 0, 1, 400, 1}, {1, 0, 1, 300, 2}},
         2, 0, {0, 1}},
        {"of one day, the one listed first first",
         {{2, 0, 1, 100, 9}, {2, 0, 1, 600, 1}, {2, 0, 1, 700, 1}, {2, 0, 1, 800, 1}},
         2, 0, {0, 3}},
        {"one byte over leaves out one game", {{2, 0, 1, 100, 9}, {2, 0, 1, 600, 1}, {2, 0, 1, 700, 1}}, 0, 1, {0, 2}},
        {"nothing over leaves out nothing", {{2, 0, 1, 100, 9}, {2, 0, 1, 600, 1}}, 0, 0, {0, 1}},
        {"the best time stays, however old", {{3, 0, 1, 100, 1}, {3, 0, 1, 200, 2}}, 1, 0, {0}},
        {"of equal times the first listed is the best", {{4, 0, 1, 100, 1}, {4, 0, 1, 100, 2}}, 1, 0, {0}},
        {"each grade holds a best time", {{5, 0, 1, 100, 1}, {5, 0, 2, 900, 1}, {5, 0, 1, 200, 2}}, 1, 0, {0, 1}},
        {"a disguised solve counts for its puzzle", {{6, 1, 1, 100, 3}, {6, 0, 1, 200, 1}}, 1, 0, {0}},
        {"without a grade, a grade of its own",
         {{7, 0, NoGrade, 100, 2}, {7, 0, NoGrade, 200, 1}, {7, 0, 1, 300, 0}},
         1, 0, {0, 2}},
        {"the best times alone too large: all others go",
         {{1, 0, 1, 100, 1}, {1, 0, 1, 200, 2}, {2, 0, 1, 100, 1}},
         10, 0, {0, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreData data;
        for (const Row& row : c.games)
            data.solved.push_back(SolvedGame{Code(row.puzzle, row.variants), row.grade, row.ms, {},
                                             QDate(2024, 1, 1).addDays(row.day)});
        // Every game that may go takes a line of the same length.
        const qint64 line = trepix::SolvedGameBytes(Solved(1, 1, 100, 0));
        QByteArray bytes = trepix::SerializeStore(data);
        const qint64 target = bytes.size() - c.overByGames * line - c.overByBytes;

        std::vector<SolvedGame> kept;
        for (const int i : c.kept)
            kept.push_back(data.solved[std::size_t(i)]);
        const std::size_t before = data.solved.size();
        const int dropped = trepix::Shrink(data, bytes, target);
        EXPECT_EQ(data.solved, kept);
        EXPECT_EQ(std::size_t(dropped), before - kept.size());
        EXPECT_EQ(bytes, trepix::SerializeStore(data));
        EXPECT_EQ(bytes.size() <= target, c.fits);
    }
}

}  // namespace
