// What the crash test's child saves: the n-th content of a file that the
// child rewrites again and again. Each content is a function of n alone,
// so whatever file a kill leaves behind says which save it came from.
#pragma once

#include "store.h"

#include <QDate>
#include <QString>

namespace trepix::test {

inline constexpr int CrashPuzzleCount = 88;

// Save n: the difficulty cycles, the open game's clock holds n itself, its
// notes are full on odd saves and empty on even ones (so the file's length
// jumps back and forth by over a kilobyte), and every eighth save records
// one more solved game.
inline StoreData CrashContent(int n)
{
    StoreData data;
    data.difficulty = n % (MaxDifficulty + 1);
    for (int k = 8; k <= n; k += 8) {
        QStringList aids;
        if (k % 16 == 0)
            aids.append(QStringLiteral("eliminate"));
        data.solved.push_back(SolvedGame{1 + k % CrashPuzzleCount, 1 + k % MaxGrade, k * qint64{1000},
                                         aids, QDate(2024, 1, 1).addDays(k % 366)});
    }
    SavedGame game;
    game.puzzle = 1 + n % CrashPuzzleCount;
    game.variants = n % (MaxVariants + 1);
    game.elapsedMilliseconds = n;
    if (n % 2 == 1)
        for (std::size_t i = 0; i < game.notes.size(); ++i)
            game.notes[i] = QStringLiteral("12345678") + QString::number(i % 10) + QChar(0xE4);
    game.showCorrect = n % 3 == 0;
    game.showCandidates = n % 5 == 0;
    data.game = game;
    return data;
}

// The n a content was made from; -1 for data that holds no open game.
inline int CrashCounter(const StoreData& data)
{
    return data.game ? int(data.game->elapsedMilliseconds) : -1;
}

}  // namespace trepix::test
