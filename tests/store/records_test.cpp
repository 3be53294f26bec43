// The records of every game that ended: the games left or given up beside
// the solved ones, and the day's puzzles marked. A file holds them in a
// version of its own, written only while it holds one; older files read
// into it without loss, and a file too large gives up those records before
// any solved game.
#include "codetext.h"
#include "storeformat.h"
#include "storerules.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ostream>
#include <vector>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

using trepix::GameOutcome;
using trepix::SolvedGame;
using trepix::StoreData;

// The collection size handed to ParseStore in these tests; the puzzles built by Game have the
// numbers 1 to 4, well inside it.
constexpr int PuzzleCount = 500;
// Day 0 for every game built below, and also the date used wherever a case needs a day's puzzle.
const QDate Start(2026, 12, 1);

// Builds one record without aids. The default dayPuzzle is a null QDate, which marks a game that
// was not a day's puzzle; day counts from Start, so 3 gives 4 December 2026.
SolvedGame Game(int puzzle, int grade, qint64 ms, int day, GameOutcome outcome = GameOutcome::Solved,
                QDate dayPuzzle = {})
{
    return SolvedGame{trepix::CollectionCode(puzzle), grade, ms, {}, Start.addDays(day), outcome, dayPuzzle};
}

// The lowest sufficient version is expected: a solve without a grade raises it to
// UngradedStoreFormat, and an unsolved game or a day's puzzle raises it to RecordsStoreFormat.
// Where both reasons meet, as in the last case, RecordsStoreFormat wins.
TEST(StoreRecords, TheVersionFollowsWhatIsRecorded)
{
    struct Case {
        const char* name;
        std::vector<SolvedGame> solved, unsolved;
        int format;
    };
    const Case cases[] = {
        {"nothing", {}, {}, trepix::StoreFormatVersion},
        {"solved games only", {Game(1, 1, 10, 0)}, {}, trepix::StoreFormatVersion},
        {"a solve without a grade", {Game(1, trepix::NoGrade, 10, 0)}, {}, trepix::UngradedStoreFormat},
        {"a game left", {Game(1, 1, 10, 0)}, {Game(2, 1, 5, 0, GameOutcome::Left)}, trepix::RecordsStoreFormat},
        {"a solution shown", {}, {Game(2, 1, 5, 0, GameOutcome::SolutionShown)}, trepix::RecordsStoreFormat},
        {"a day's puzzle solved", {Game(1, 1, 10, 0, GameOutcome::Solved, Start)}, {}, trepix::RecordsStoreFormat},
        {"left without a grade",
         {Game(1, trepix::NoGrade, 10, 0)},
         {Game(2, trepix::NoGrade, 5, 0, GameOutcome::Left)},
         trepix::RecordsStoreFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreData data;
        data.solved = c.solved;
        data.unsolved = c.unsolved;
        // The version is checked twice: here as chosen from the data, and after parsing as read
        // from the written bytes. A writer and a chooser that disagree would fail one of the two.
        EXPECT_EQ(trepix::NeededStoreFormat(data), c.format);
        int format = 0;
        QString reason;
        const auto read = trepix::ParseStore(trepix::SerializeStore(data), PuzzleCount, &reason, &format);
        // ASSERT leaves the test here, since an empty optional must not be dereferenced below.
        ASSERT_TRUE(read) << reason.toStdString();
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(*read, data);
    }
}

// What only the newer version may hold is damage in an older one, so that a
// file never says less than it holds; and the newer version's own rules.
TEST(StoreRecords, ARecordOfTheNewerVersionIsDamageInAnOlderOne)
{
    struct Case {
        const char* name;
        const char* bytes;
        bool loads;
    };
    // The rejected cases each break one rule, so a failure points to that rule. The last is the
    // counterpart that must load: it has a day in both lists, and its solved game ended on 2
    // December although its puzzle was that of 1 December, so the two dates need not agree.
    const Case cases[] = {
        {"unsolved games in version 3",
         R"({"format": 3, "difficulty": 0, "source": "collection", "solved": [], "unsolved": []})", false},
        {"a day in version 2",
         R"({"format": 2, "difficulty": 0, "source": "collection", "solved": [{"code": "448", "grade": 1,
            "milliseconds": 1, "aids": [], "date": "2026-12-01", "day": "2026-12-01"}]})",
         false},
        {"version 4 without its unsolved games",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": []})", false},
        {"a solved game with an outcome",
         R"({"format": 4, "difficulty": 0, "source": "collection", "unsolved": [], "solved": [{"code": "448",
            "grade": 1, "milliseconds": 1, "aids": [], "date": "2026-12-01", "outcome": "left"}]})",
         false},
        {"an unsolved game without one",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": [], "unsolved": [{"code": "448",
            "grade": 1, "milliseconds": 1, "aids": [], "date": "2026-12-01"}]})",
         false},
        {"an unsolved game said solved",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": [], "unsolved": [{"code": "448",
            "grade": 1, "milliseconds": 1, "aids": [], "date": "2026-12-01", "outcome": "solved"}]})",
         false},
        {"a day that is none",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": [], "unsolved": [{"code": "448",
            "grade": 1, "milliseconds": 1, "aids": [], "date": "2026-12-01", "outcome": "left",
            "day": "2026-02-30"}]})",
         false},
        {"a key written twice in an unsolved game",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": [], "unsolved": [{"code": "448",
            "grade": 1, "milliseconds": 1, "aids": [], "date": "2026-12-01", "outcome": "left",
            "outcome": "shown"}]})",
         false},
        {"both kinds with a day",
         R"({"format": 4, "difficulty": 0, "source": "collection", "solved": [{"code": "448", "grade": 1,
            "milliseconds": 1, "aids": [], "date": "2026-12-02", "day": "2026-12-01"}], "unsolved": [{"code": "448",
            "grade": 0, "milliseconds": 1, "aids": [], "date": "2026-12-01", "outcome": "shown",
            "day": "2026-12-01"}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        EXPECT_EQ(trepix::ParseStore(QByteArray(c.bytes), PuzzleCount, &reason).has_value(), c.loads)
            << reason.toStdString();
        // A reason is given exactly when loading fails. The string is new for each case, so no
        // message can linger from the case before.
        EXPECT_EQ(reason.isEmpty(), c.loads);
    }
}

// Files of every older version read, take a record of the newer kind, and
// read back with every solved game they held.
TEST(StoreRecords, AnOlderFileReadsIntoTheNewVersionWithoutLoss)
{
    // The path comes from a macro that must expand to a string literal, as QStringLiteral takes
    // nothing else.
    QFile format1(QStringLiteral(TREPIX_STORE_FORMAT1));
    ASSERT_TRUE(format1.open(QIODevice::ReadOnly));
    const QByteArray files[] = {
        format1.readAll(),
        R"({"format": 2, "difficulty": 3, "source": "made", "solved": [
            {"code": "448", "grade": 1, "milliseconds": 60000, "aids": ["tip", "Feld ausfüllen"], "date": "2026-12-01"},
            {"code": "34DCJ", "grade": 4, "milliseconds": 5, "aids": [], "date": "2026-12-02"}]})",
        R"({"format": 3, "difficulty": 0, "source": "collection", "solved": [
            {"code": "448", "grade": 0, "milliseconds": 70, "aids": ["later aid"], "date": "2026-11-30"}]})",
    };
    for (const QByteArray& bytes : files) {
        // The first 60 bytes are enough to show the format number in a failure of the samples
        // written out here.
        SCOPED_TRACE(bytes.left(60).toStdString());
        QString reason;
        const std::optional<StoreData> old = trepix::ParseStore(bytes, PuzzleCount, &reason);
        ASSERT_TRUE(old) << reason.toStdString();
        // With no solved games, the comparison after the round trip would hold for two empty lists
        // and prove nothing.
        ASSERT_FALSE(old->solved.empty());
        StoreData now = *old;
        // The game in progress is taken out of the copy; the round trip is about the records, the
        // difficulty and the source, and nothing below compares the game.
        now.game.reset();
        // This one unsolved game is what forces the newer version. Day 40 is 10 January 2027.
        now.unsolved.push_back(Game(3, 2, 1000, 40, GameOutcome::Left));
        int format = 0;
        const std::optional<StoreData> read =
            trepix::ParseStore(trepix::SerializeStore(now), PuzzleCount, &reason, &format);
        ASSERT_TRUE(read) << reason.toStdString();
        EXPECT_EQ(format, trepix::RecordsStoreFormat);
        // Compared with what the old file gave, not with the copy that was written, so a loss on
        // either way shows.
        EXPECT_EQ(read->solved, old->solved);
        EXPECT_EQ(read->difficulty, old->difficulty);
        EXPECT_EQ(read->source, old->source);
        EXPECT_EQ(read->unsolved, now.unsolved);
    }
}

// Two records count as the same only if all their fields agree. The three here share puzzle,
// grade, time and date and differ just in outcome or day, so the four entries of both sides merge
// into three: ours in their order, then what theirs adds.
TEST(StoreRecords, MergeKeepsEachUnsolvedGameOnce)
{
    StoreData ours, theirs;
    const SolvedGame left = Game(1, 1, 10, 0, GameOutcome::Left);
    const SolvedGame shown = Game(1, 1, 10, 0, GameOutcome::SolutionShown);
    const SolvedGame leftDay = Game(1, 1, 10, 0, GameOutcome::Left, Start);
    ours.unsolved = {left, shown};
    theirs.unsolved = {left, leftDay};
    // Equal to the game left but for the outcome: it must neither displace an unsolved record nor
    // end up among them.
    theirs.solved = {Game(1, 1, 10, 0)};
    const StoreData merged = trepix::MergedData(ours, theirs);
    EXPECT_EQ(merged.unsolved, (std::vector<SolvedGame>{left, shown, leftDay}));
    EXPECT_EQ(merged.solved, theirs.solved);
}

// The unsolved games hold no best time: they go first, the oldest first;
// solved games only after all of them, and never a best time.
TEST(StoreRecords, ShrinkingLeavesOutUnsolvedGamesFirst)
{
    struct Case {
        const char* name;
        std::vector<SolvedGame> solved, unsolved;
        // How many records' worth of bytes the file is too large by.
        int overByGames;
        std::vector<SolvedGame> keptSolved, keptUnsolved;
        int format;  // the version afterwards
    };
    // Days 0 and 1 make both solved games older than any unsolved one below, which fall on days 3,
    // 5 and 9. Going by age alone would therefore drop the wrong games. The slower game shares
    // puzzle and grade with the best one, so it holds no best time and may go.
    const SolvedGame best = Game(1, 1, 100, 0);
    const SolvedGame slower = Game(1, 1, 200, 1);
    const SolvedGame leftOld = Game(2, 1, 5, 3, GameOutcome::Left);
    const SolvedGame leftNew = Game(2, 1, 5, 9, GameOutcome::Left);
    const SolvedGame shownMid = Game(3, 1, 5, 5, GameOutcome::SolutionShown, Start);
    const SolvedGame bestDay = Game(4, 2, 100, 0, GameOutcome::Solved, Start);
    // In the first case leftOld, of day 3, goes. In the second both unsolved games go and then the
    // slower solve, which leaves nothing that needs the newer version. In the third two records
    // are asked for but only leftOld may go: bestDay is a best time, and its day keeps the version
    // up.
    const Case cases[] = {
        {"the oldest unsolved first, though solved ones are older",
         {best, slower}, {leftNew, leftOld, shownMid}, 1, {best, slower}, {leftNew, shownMid},
         trepix::RecordsStoreFormat},
        {"every unsolved before a solved one",
         {best, slower}, {leftNew, leftOld}, 3, {best}, {}, trepix::StoreFormatVersion},
        {"a day's best time stays, and with it the version",
         {bestDay}, {leftOld}, 2, {bestDay}, {}, trepix::RecordsStoreFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreData data;
        data.solved = c.solved;
        data.unsolved = c.unsolved;
        QByteArray bytes = trepix::SerializeStore(data);
        // The 1 added makes the count exact for records of this size: at 100 bytes each and 3 to
        // go, 299 bytes must be saved, so two records fall short and three are enough.
        const qint64 target = bytes.size() - c.overByGames * trepix::SolvedGameBytes(leftOld) + 1;
        // Shrink changes data and bytes in place, so bytes must be the serialised form of data
        // when it is called.
        const int dropped = trepix::Shrink(data, bytes, target);
        EXPECT_EQ(data.solved, c.keptSolved);
        EXPECT_EQ(data.unsolved, c.keptUnsolved);
        // The count covers solved and unsolved games together; in the second case 2 + 2 - 1 - 0 =
        // 3.
        EXPECT_EQ(std::size_t(dropped),
                  c.solved.size() + c.unsolved.size() - c.keptSolved.size() - c.keptUnsolved.size());
        // The bytes must match the reduced data, version included, so that a caller can write them
        // without serialising again.
        EXPECT_EQ(bytes, trepix::SerializeStore(data));
        EXPECT_EQ(trepix::NeededStoreFormat(data), c.format);
    }
}

}  // namespace
