#include "window/verdictjudge.h"

namespace trepix {

VerdictJudge::VerdictJudge(QObject* parent) : QObject(parent), thread_([this] { Run(); }) {}

VerdictJudge::~VerdictJudge()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        cancel_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void VerdictJudge::Judge(const Puzzle& puzzle)
{
    {
        std::lock_guard lock(mutex_);
        pending_.emplace(++asked_, puzzle);
        cancel_ = true;  // the search under way, if any, is for an older puzzle
    }
    wake_.notify_one();
}

void VerdictJudge::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_)
            return;
        const auto [serial, puzzle] = *pending_;
        pending_.reset();
        cancel_ = false;
        lock.unlock();
        const solver::Verdict verdict = solver::Judge(puzzle, &cancel_, solver::EditorNodeLimit);
        // A cancelled search is answered by the newer question's.
        if (verdict.kind != solver::VerdictKind::Stopped) {
            // Told on the window's thread; dropped if this object is gone by then.
            QMetaObject::invokeMethod(
                this, [this, serial, puzzle, verdict] { Arrived(serial, puzzle, verdict); }, Qt::QueuedConnection);
        }
        lock.lock();
    }
}

void VerdictJudge::Arrived(std::uint64_t serial, const Puzzle& puzzle, const solver::Verdict& verdict)
{
    if (serial != asked_)
        return;  // a newer puzzle was asked about since
    answered_ = serial;
    emit judged(puzzle, verdict);
}

}  // namespace trepix
