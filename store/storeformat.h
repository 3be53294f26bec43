// The saved data as records, and the file that holds them as bytes: the
// solved games with their times, the chosen difficulty and the game left
// unfinished, with the limits a file must keep. docs/store.md describes
// the file; store.h reads and writes it on disk.
#pragma once

#include "aids.h"
#include "game.h"
#include "gameclock.h"
#include "grades.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace trepix {

// The version written into every file; a file of a higher one is refused.
inline constexpr int StoreFormatVersion = 1;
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
    int puzzle = 0;             // 1..puzzle count
    int grade = 0;              // 1..MaxGrade
    qint64 milliseconds = 0;    // the time the clock showed, penalties included
    QStringList aids;           // the aids used, by their keys (AidKey), e.g. "eliminate"
    QDate date;                 // the day it was solved

    friend bool operator==(const SolvedGame&, const SolvedGame&) = default;
};

struct SavedGame {
    int puzzle = 0;                   // 1..puzzle count
    int variants = 0;                 // Game::Variant* bits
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

// The file as text, and back. Parse checks every field against the limits
// above and puzzle numbers against 1..puzzleCount; on failure it returns
// nothing and, when reason is given, says in German what was wrong.
QByteArray SerializeStore(const StoreData& data);
// Whether bytes are the file of a newer Trepix: a JSON object whose
// "format" is a number above StoreFormatVersion. ParseStore refuses such a
// file first, whatever else it holds.
bool IsNewerStoreFormat(const QByteArray& bytes);
// The bytes a solved game takes in the written file, with what separates it
// from the next.
qsizetype SolvedGameBytes(const SolvedGame& game);
std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr);

}  // namespace trepix
