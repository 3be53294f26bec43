// The player's saved data: the solved games with their times, the chosen
// difficulty and the game left unfinished, kept in one JSON file whose path
// the caller names. docs/store.md describes the file.
#pragma once

#include "game.h"
#include "gameclock.h"
#include "grades.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <functional>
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
    QStringList aids;           // the aids used, by their menu names, e.g. "Hilfe geben"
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

struct LoadResult {
    StoreData data;
    QString problem;  // empty when fine; one German line for the player when the file was damaged
    QString keptAs;   // where the damaged file was moved; empty when nothing was moved
};

// The file as text, and back. Parse checks every field against the limits
// above and puzzle numbers against 1..puzzleCount; on failure it returns
// nothing and, when reason is given, says in German what was wrong.
QByteArray SerializeStore(const StoreData& data);
std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr);

class Store {
public:
    // now gives the local time that names a damaged file kept aside; the
    // system clock when empty.
    explicit Store(QString path, int puzzleCount, std::function<QDateTime()> now = {});

    // Reads the file. A missing file gives empty data and no problem. A file
    // that cannot be read whole and valid is moved aside (keptAs) and the
    // result is a fresh start with a problem line.
    LoadResult Load();

    // Writes data atomically under the lock, after merging in the solved
    // games another instance wrote meanwhile. Returns false, leaving the file
    // as it was, when data breaks the file's limits, the lock cannot be had
    // or the write fails.
    bool Save(const StoreData& data);

    // What the last successful Save wrote, merged games included.
    const StoreData& Written() const { return written_; }

    // How long Save and Load wait for another instance's lock, and after how
    // long a lock left behind counts as stale.
    void SetLockTimeout(int milliseconds) { lockTimeout_ = milliseconds; }
    void SetStaleLockTime(int milliseconds) { staleLockTime_ = milliseconds; }

    QString Path() const { return path_; }
    QString LockPath() const { return path_ + QStringLiteral(".lock"); }

private:
    QString KeepAside();
    void Remember(const QByteArray& bytes, const StoreData& data);

    QString path_;
    int puzzleCount_;
    std::function<QDateTime()> now_;
    int lockTimeout_ = 5000;
    int staleLockTime_ = 30000;
    StoreData written_;
    // The file as this store last read or wrote it, whole and valid, and
    // what it holds: a save that finds the same bytes on disk need not read
    // them again, and its games need no second check.
    QByteArray knownBytes_;
    StoreData known_;
};

}  // namespace trepix
