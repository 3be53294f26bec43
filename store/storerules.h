// The rules on the saved data as records, apart from any file: the version
// the main file needs, the aids named as the file names them, what another
// instance wrote merged in, and which solved games give way when the file
// would pass its size limit. store.h applies them to the files on disk.
#pragma once

#include "storeformat.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace trepix {

// The version of a main file holding solved: UngradedStoreFormat when one
// of them has NoGrade, the only version that allows it; else
// StoreFormatVersion, which an older Trepix reads.
int NeededStoreFormat(const std::vector<SolvedGame>& solved);
// The version of a main file holding data: RecordsStoreFormat when it holds
// a game that ended unsolved or a day's puzzle, else as for its solved games.
int NeededStoreFormat(const StoreData& data);

// data with every aid named as the file names it (StoredAidName); nothing
// when data names them so already, as it does unless it still holds an
// older name.
std::optional<StoreData> WithStoredAidNames(const StoreData& data);

// What the file holds after ours is saved over theirs, the file another
// instance wrote meanwhile: our solved games, then those of theirs we do
// not have, each game once (a solved game is the same game when all its
// fields are), and the unsolved ones alike; the difficulty, the source and
// the unfinished game ours.
StoreData MergedData(const StoreData& ours, const StoreData& theirs);

// The solved games of games that are not among known, in their order.
std::vector<SolvedGame> SolvedNotAmong(const std::vector<SolvedGame>& games, const std::vector<SolvedGame>& known);

// How far below MaxStoreFileSize a file too large is shrunk: room for some
// 600 more solves before it happens again.
inline constexpr qint64 StoreShrinkHeadroom = 64 * 1024;

// Leaves out records of data until the file is at most target bytes: the
// games that ended unsolved first, the oldest first (the earlier in the list
// among those of one day); then solved games, the oldest first (the earlier in the list among those of one day), never
// the best time of a puzzle in its grade (PuzzleOfCode, the games without a
// grade counting as a grade of their own; the first among equal times).
// bytes is the file as data holds it (SerializeStore), and afterwards as it
// holds it then. Returns how many were left out; the file may still be
// larger than target when the best times alone are.
int Shrink(StoreData& data, QByteArray& bytes, qint64 target);

}  // namespace trepix
