// What the crash test's child saves: the n-th content of the files that the
// child rewrites again and again. Each content is a function of n alone,
// so whatever files a kill leaves behind say which save they came from: the
// main file by the number of its solved games, the game's file by its clock.
#pragma once

#include "codetext.h"
#include "store.h"

#include <QDate>
#include <QString>

namespace trepix::test {

inline constexpr int CrashPuzzleCount = 88;

// Save n: the difficulty cycles, every save records one more solved game,
// the open game's clock holds n itself, and its notes are full on odd saves
// and empty on even ones (so the game file's length jumps back and forth by
// over a kilobyte).
inline StoreData CrashContent(int n)
{
    StoreData data;
    data.difficulty = n % (MaxDifficulty + 1);
    for (int k = 1; k <= n; ++k) {
        QStringList aids;
        if (k % 16 == 0)
            aids.append(QStringLiteral("eliminate"));
        data.solved.push_back(SolvedGame{CollectionCode(1 + k % CrashPuzzleCount), 1 + k % MaxGrade,
                                         k * qint64{1000}, aids, QDate(2024, 1, 1).addDays(k % 366)});
    }
    SavedGame game;
    game.code = CollectionCode(1 + n % CrashPuzzleCount, n % (MaxVariants + 1));
    game.elapsedMilliseconds = n;
    if (n % 2 == 1)
        for (std::size_t i = 0; i < game.notes.size(); ++i)
            game.notes[i] = QStringLiteral("12345678") + QString::number(i % 10) + QChar(0xE4);
    game.showCorrect = n % 3 == 0;
    game.showCandidates = n % 5 == 0;
    data.game = game;
    return data;
}

// The save the main file came from.
inline int CrashMainCounter(const StoreData& data)
{
    return int(data.solved.size());
}

// The save the game's file came from; -1 for data that holds no open game.
// A save writes the game first, so this is the later of the two.
inline int CrashCounter(const StoreData& data)
{
    return data.game ? int(data.game->elapsedMilliseconds) : -1;
}

// Whether data is whole: the main file of one save, the game of one save
// no earlier.
inline bool CrashWhole(const StoreData& data)
{
    const int main = CrashMainCounter(data), game = CrashCounter(data);
    if (game < main)
        return false;
    StoreData expected = CrashContent(main);
    expected.game = CrashContent(game).game;
    return data == expected;
}

}  // namespace trepix::test
