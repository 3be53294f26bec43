// The keeper of the saved data together with its read ahead: the game in
// progress may be read at once and the solved games, the larger part by
// far, off the window's thread. The keeper is reached only through
// Keeper(), which takes over what was read first (waiting for the read if
// need be): nothing can write, record or show the saved data before all of
// it is there.
#pragma once

#include "savekeeper.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace trepix {

class ReadAheadKeeper {
public:
    // takenOver is told, once per opening, when what was read is taken
    // over, with what the reading has to tell.
    explicit ReadAheadKeeper(std::function<void(const QStringList& lines)> takenOver)
        : takenOver_(std::move(takenOver))
    {
    }

    // Opens the file at path. With run, only the game in progress is read
    // now and the rest by a job handed to run, which calls done on its own
    // thread when it has read; without, all of it now. Returns what opening
    // has to tell.
    QStringList Open(const QString& path, int puzzleCount, std::function<QDateTime()> now, const ReadRunner& run,
                     std::function<void()> done);

    // Whether a file is named at all.
    bool Named() const { return keeper_ != nullptr; }
    bool Saving() const { return keeper_ && keeper_->Saving(); }
    bool Reading() const { return keeper_ && keeper_->Reading(); }
    // The game an earlier run left unfinished: while reading, the one of
    // the game's own file.
    std::optional<GameSnapshot> KeptGame() const { return keeper_ ? keeper_->KeptGame() : std::nullopt; }
    // The keeper, with everything read taken over; nothing without a file.
    SaveKeeper* Keeper();

private:
    std::function<void(const QStringList&)> takenOver_;
    std::unique_ptr<SaveKeeper> keeper_;
};

}  // namespace trepix
