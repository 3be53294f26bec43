/*
 * Opens the saved data whole or with the game first, and completes a pending read before handing
 * out the keeper.
 */
#include "readaheadkeeper.h"

namespace trepix {

QStringList ReadAheadKeeper::Open(const QString& path, int puzzleCount, std::function<QDateTime()> now,
                                  const ReadRunner& run, std::function<void()> done)
{
    keeper_ = std::make_unique<SaveKeeper>(path, puzzleCount, std::move(now));
    if (!run)
        return keeper_->Open();
    return keeper_->OpenGameFirst(run, std::move(done));
}

SaveKeeper* ReadAheadKeeper::Keeper()
{
    if (keeper_ && keeper_->Reading()) {
        // Reports the finished reading before the caller gets the pointer.
        const QStringList lines = keeper_->FinishReading();
        takenOver_(lines);
    }
    return keeper_.get();
}

}  // namespace trepix
