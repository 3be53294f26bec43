// Judges puzzles entered in the editor off the window's thread: a newer
// puzzle cancels the search for an older one, and only the verdict on the
// puzzle asked about last is told, on the window's own thread. The window
// never waits; closing waits only for the search to notice its cancel.
#pragma once

#include "puzzle.h"
#include "verdict.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace trepix {

class VerdictJudge final : public QObject {
    Q_OBJECT

public:
    explicit VerdictJudge(QObject* parent = nullptr);
    // Cancels the search under way and waits for the thread.
    ~VerdictJudge() override;

    // Asks for the verdict on puzzle; an older question still open is
    // cancelled and never answered.
    void Judge(const Puzzle& puzzle);
    // Whether a verdict is still to come.
    bool Busy() const { return asked_ != answered_; }

signals:
    void judged(const trepix::Puzzle& puzzle, const trepix::solver::Verdict& verdict);

private:
    void Run();
    void Arrived(std::uint64_t serial, const Puzzle& puzzle, const solver::Verdict& verdict);

    // The window's side.
    std::uint64_t asked_ = 0;
    std::uint64_t answered_ = 0;

    // Shared with the thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::pair<std::uint64_t, Puzzle>> pending_;
    std::atomic<bool> cancel_{false};
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace trepix
