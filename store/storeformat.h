// The saved data as records, and the files that hold them as bytes: the
// solved games with their times, the chosen difficulty and where new games
// come from in one file, the game left unfinished in a small one of its own
// (so that keeping it after a move costs the same however many games the
// player has solved), with the limits a file must keep. Puzzles are named
// by their codes. docs/store.md describes the files; store.h reads and
// writes them on disk.
#pragma once

#include "aids.h"
#include "game.h"
#include "gameclock.h"
#include "grades.h"
#include "puzzlecode.h"
#include "puzzlesource.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace trepix {

// The version written into every file; a file of a higher one is refused.
// Files of version 1, which named puzzles by their numbers in the
// collection and held the unfinished game, are read as well.
inline constexpr int StoreFormatVersion = 2;
inline constexpr int OldestStoreFormat = 1;
// A larger file is not read at all.
inline constexpr qint64 MaxStoreFileSize = 8 * 1024 * 1024;
// Limits on what a file may hold.
inline constexpr int MaxGrade = GradeCount;             // grades run 1..GradeCount
inline constexpr int MaxDifficulty = GradeCount;        // AllGrades, else a grade
inline constexpr int MaxVariants = Game::AllVariants;   // four bits
inline constexpr int StoreNotesLength = 10;             // characters per cell
inline constexpr qint64 MaxStoredMilliseconds = MaxGameMilliseconds;  // ten years
inline constexpr int MaxAids = 32;
inline constexpr int MaxAidLength = 100;

struct SolvedGame {
    QString code;               // the puzzle as played, by its code (PuzzleCode)
    int grade = 0;              // 1..MaxGrade
    qint64 milliseconds = 0;    // the time the clock showed, penalties included
    QStringList aids;           // the aids used, by their keys (AidKey), e.g. "eliminate"
    QDate date;                 // the day it was solved

    friend bool operator==(const SolvedGame&, const SolvedGame&) = default;
};

struct SavedGame {
    QString code;                     // the puzzle and its disguises, by its code
    std::array<QString, 81> notes{};  // row by row, each 0..10 Latin-1 characters
    qint64 elapsedMilliseconds = 0;
    bool showCorrect = false;
    bool showCandidates = false;
    QStringList aids;                 // the aids used so far, as in SolvedGame

    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

struct StoreData {
    int difficulty = 0;  // 0..MaxDifficulty
    std::vector<SolvedGame> solved;
    std::optional<SavedGame> game;
    PuzzleSource source = PuzzleSource::Collection;  // where new games come from

    friend bool operator==(const StoreData&, const StoreData&) = default;
};

// The aids a game used are kept by their keys. Reading turns every name
// AidFromName knows, the captions earlier versions of the game wrote
// included, into its key, and writing does the same; a name it does not
// know, say an aid of a later version, is read and written as it is.

// The name the file gives an aid: its key when AidFromName knows name,
// else name unchanged.
QString StoredAidName(const QString& name);
// The keys of aids, in their order.
QStringList AidNames(const AidList& aids);
// The aids names stand for: those AidFromName knows, in the order of
// names, each once; any other name is left out.
AidList AidsFromNames(const QStringList& names);

// Codes in the files. A code is written exactly as PuzzleCode writes it.
QString CodeText(const PuzzleRef& ref);
// The code of a collection puzzle with its disguises.
QString CollectionCode(int number, int variants = 0);
// The puzzle a code as the file holds it names, read against a collection
// of puzzleCount puzzles; nothing when it names none this game knows.
std::optional<PuzzleRef> RefOfCode(const QString& code, int puzzleCount);
// Which puzzle a solved game's code names, whatever its disguises: a
// collection puzzle's code without disguises, else the code itself (a made
// puzzle, or one of a newer Trepix). Best times are kept per this.
QString PuzzleOfCode(const QString& code);
// The collection puzzle a code names, 1..; 0 for any other code.
int CollectionNumberOfCode(const QString& code);
// Both at once: the number (0 for others) and PuzzleOfCode.
std::pair<int, QString> PuzzleOfCodeWithNumber(const QString& code);

// The main file as text, and back. Serialize writes the current format,
// without the unfinished game, which has a file of its own (SerializeGame);
// Parse reads the current format and the oldest one (whose file may hold
// the unfinished game: data.game) and checks every field against the
// limits above and codes against a collection of puzzleCount puzzles. On
// failure it returns nothing and, when reason is given, says in German what
// was wrong; format then says which version the file has.
QByteArray SerializeStore(const StoreData& data);
// Whether bytes are the file of a newer Trepix: a JSON object whose
// "format" is a number above StoreFormatVersion. ParseStore refuses such a
// file first, whatever else it holds.
bool IsNewerStoreFormat(const QByteArray& bytes);
// The bytes a solved game takes in the written file, with what separates it
// from the next.
qsizetype SolvedGameBytes(const SolvedGame& game);
std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr,
                                    int* format = nullptr);
// The unfinished game's file as text, and back, with the same checks; its
// code must name a puzzle this game can set up.
QByteArray SerializeGame(const SavedGame& game);
std::optional<SavedGame> ParseGame(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr);

}  // namespace trepix
