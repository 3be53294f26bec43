// The saved data as records, and the files that hold them as bytes: the
// solved games with their times, the chosen difficulty and where new games
// come from in one file, the game left unfinished in a small one of its own
// (so that keeping it after a move costs the same however many games the
// player has solved), with the limits a file must keep. Puzzles are named
// by their codes (codetext.h), aids by their keys (aidnames.h), and the
// files are JSON (jsontext.h). docs/store.md describes the files;
// storerules.h holds the rules on what a save writes, and store.h reads and
// writes them on disk.
#pragma once

#include "game.h"
#include "gameclock.h"
#include "grades.h"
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

// The main file's versions. A file whose solved games all have a grade is
// written as StoreFormatVersion. One that holds a solved game without a
// grade (NoGrade: an entered puzzle only trying solves) is written as
// UngradedStoreFormat, the only version that allows it: an older Trepix,
// which would take such a game for damage, leaves a file of a newer version
// alone instead. NewestStoreFormat is the highest read; a file of a higher
// one is refused. Files of version 1, which named puzzles by their numbers
// in the collection and held the unfinished game, are read as well.
// RecordsStoreFormat adds the games that ended unsolved (the solution
// shown, or left for another) and marks the day's puzzles; a file is
// written so only while it holds such a record.
inline constexpr int StoreFormatVersion = 2;
inline constexpr int UngradedStoreFormat = 3;
inline constexpr int RecordsStoreFormat = 4;
inline constexpr int NewestStoreFormat = RecordsStoreFormat;
inline constexpr int OldestStoreFormat = 1;
// The version of the unfinished game's own file, the only one it has.
inline constexpr int GameFormatVersion = 2;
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

// How a game ended: solved, its solution shown, or left for another game
// (a new one, a code, the editor, or the window closed while it is not kept).
enum class GameOutcome { Solved, SolutionShown, Left };

// A game that ended: a solved one among StoreData::solved, any other among
// StoreData::unsolved (RecordsStoreFormat).
struct SolvedGame {
    SolvedGame() = default;
    SolvedGame(QString code, int grade, qint64 milliseconds, QStringList aids, QDate date,
               GameOutcome outcome = GameOutcome::Solved, QDate day = {})
        : code(std::move(code)), grade(grade), milliseconds(milliseconds), aids(std::move(aids)), date(date),
          outcome(outcome), day(day)
    {
    }

    QString code;               // the puzzle as played, by its code (PuzzleCode)
    int grade = 0;              // 1..MaxGrade, or NoGrade (UngradedStoreFormat)
    qint64 milliseconds = 0;    // the time the clock showed, penalties included
    QStringList aids;           // the aids used, by their keys (AidKey), e.g. "eliminate"
    QDate date;                 // the day it was solved, or ended otherwise
    GameOutcome outcome = GameOutcome::Solved;
    QDate day;                  // a day's puzzle: the day it is the puzzle of; else invalid (RecordsStoreFormat)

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
    // The games that ended without a solve, oldest first (RecordsStoreFormat).
    std::vector<SolvedGame> unsolved{};

    friend bool operator==(const StoreData&, const StoreData&) = default;
};

// The main file as text, and back. Serialize writes the version the solved
// games need (NeededStoreFormat, storerules.h), without the
// unfinished game, which has a file of its own (SerializeGame); Parse
// reads those and the oldest format (whose file may hold the unfinished
// game: data.game) and checks every field against the limits above and
// codes against a collection of puzzleCount puzzles. On failure it returns
// nothing and, when reason is given, says in German what was wrong; format
// then says which version the file has.
QByteArray SerializeStore(const StoreData& data);
// Whether bytes are the file of a newer Trepix: a JSON object whose
// "format" is a number above NewestStoreFormat. ParseStore refuses such a
// file first, whatever else it holds.
bool IsNewerStoreFormat(const QByteArray& bytes);
// The bytes a game's record takes in the written file, with what separates
// it from the next.
qsizetype SolvedGameBytes(const SolvedGame& game);
std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr,
                                    int* format = nullptr);
// The unfinished game's file as text, and back, with the same checks; its
// code must name a puzzle this game can set up.
QByteArray SerializeGame(const SavedGame& game);
std::optional<SavedGame> ParseGame(const QByteArray& bytes, int puzzleCount, QString* reason = nullptr);

}  // namespace trepix
