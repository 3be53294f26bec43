// Fuzz target: arbitrary bytes as the saved-data file and as the unfinished
// game's file. The readers must never crash, must give a reason exactly when
// they refuse a file, and what they accept must survive being written and
// read again unchanged: the game writes back what it read, so a file that
// changed on the way would lose or alter the player's data. Nor may an
// accepted file hold an entry that its written form lacks, as a key written
// twice in one object would (the JSON reader keeps only the last). A file
// of the oldest format is written in the current one: its unfinished game
// then goes to a file of its own. A solved game without a grade is read
// only from a file of the version made for such games, and the file is
// written in that version exactly when it holds one: otherwise as before
// there were such games, for an older Trepix to read.
//
// Input: the file's bytes. Built with libFuzzer under clang; otherwise a
// small driver replays the inputs named on its command line.
#include "codetext.h"
#include "fuzz_check.h"
#include "json_entries.h"
#include "storeformat.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

using namespace trepix;

// The collection size the files are read against; the corpus files use
// puzzle numbers up to it.
constexpr int PuzzleCount = 500;

int HighestPuzzle(const StoreData& data)
{
    int highest = data.game ? CollectionNumberOfCode(data.game->code) : 0;
    for (const SolvedGame& game : data.solved)
        highest = std::max(highest, CollectionNumberOfCode(game.code));
    return highest;
}

// The unfinished game's file: written and read again, the same game and
// the same bytes; true when the bytes were such a file.
bool GameSurvives(const QByteArray& bytes)
{
    QString reason;
    const std::optional<SavedGame> parsed = ParseGame(bytes, PuzzleCount, &reason);
    FUZZ_CHECK(parsed.has_value() == reason.isEmpty());
    if (!parsed)
        return false;
    const QByteArray written = SerializeGame(*parsed);
    const std::optional<SavedGame> reread = ParseGame(written, PuzzleCount);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *parsed);
    FUZZ_CHECK(SerializeGame(*reread) == written);
    FUZZ_CHECK(EntriesIn(bytes) == EntriesIn(written));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy, as the store reads a file into a QByteArray of its own.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (GameSurvives(bytes))
        return 0;
    QString reason;
    int format = 0;
    const std::optional<StoreData> parsed = ParseStore(bytes, PuzzleCount, &reason, &format);
    FUZZ_CHECK(parsed.has_value() == reason.isEmpty());
    if (!parsed)
        return 0;

    const bool ungraded = std::any_of(parsed->solved.begin(), parsed->solved.end(),
                                      [](const SolvedGame& game) { return game.grade == NoGrade; });
    // Games that ended unsolved, or a day's puzzle, only in the version
    // that records them.
    const bool records = !parsed->unsolved.empty() ||
                         std::any_of(parsed->solved.begin(), parsed->solved.end(),
                                     [](const SolvedGame& game) { return game.day.isValid(); });
    FUZZ_CHECK(!ungraded || format >= UngradedStoreFormat);
    FUZZ_CHECK(!records || format == RecordsStoreFormat);
    const int needed = records ? RecordsStoreFormat : ungraded ? UngradedStoreFormat : StoreFormatVersion;

    // Written and read again: the same data, the unfinished game apart,
    // and written once more the same bytes.
    const QByteArray written = SerializeStore(*parsed);
    QString again;
    int writtenFormat = 0;
    const std::optional<StoreData> reread = ParseStore(written, PuzzleCount, &again, &writtenFormat);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(again.isEmpty());
    FUZZ_CHECK(writtenFormat == needed);
    StoreData withoutGame = *parsed;
    withoutGame.game.reset();
    FUZZ_CHECK(*reread == withoutGame);
    FUZZ_CHECK(SerializeStore(*reread) == written);
    FUZZ_CHECK(!parsed->game || format == OldestStoreFormat);
    if (parsed->game)
        FUZZ_CHECK(GameSurvives(SerializeGame(*parsed->game)));

    if (format != OldestStoreFormat) {
        // Every entry read is written back; an empty list of unsolved games
        // goes with the version that needs none.
        const int dropped = format == RecordsStoreFormat && needed != RecordsStoreFormat ? 1 : 0;
        FUZZ_CHECK(EntriesIn(bytes) == EntriesIn(written) + dropped);
    } else if (const int highest = HighestPuzzle(*parsed); highest > 0) {
        // The oldest format's puzzle numbers are checked against the
        // collection: the highest one in the file is the smallest collection
        // that takes it.
        FUZZ_CHECK(ParseStore(bytes, highest).has_value());
        FUZZ_CHECK(!ParseStore(bytes, highest - 1).has_value());
    }
    return 0;
}
