// Work off the window's thread, done one way throughout the game: each job
// runs on a thread pool of its owner's, checks a flag it is handed to stop
// early, and its result reaches the owner's thread through a QFutureWatcher,
// never under a lock. A job cancelled, or one whose owner is gone, delivers
// nothing. Destroying the jobs cancels them and waits until the ones under
// way have noticed.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace trepix {

template <typename Result>
class BackgroundJobs {
public:
    // What a job does: its result, computed while cancelled stays false.
    using Work = std::function<Result(const std::atomic<bool>& cancelled)>;
    using Done = std::function<void(Result)>;

    // Jobs run on at most threads threads at a time, the rest wait their turn.
    explicit BackgroundJobs(int threads = 1) { pool_.setMaxThreadCount(std::max(1, threads)); }
    ~BackgroundJobs()
    {
        CancelAll();
        pool_.waitForDone();
    }
    BackgroundJobs(const BackgroundJobs&) = delete;
    BackgroundJobs& operator=(const BackgroundJobs&) = delete;

    // Starts work; done gets its result on receiver's thread (the thread
    // that calls this), unless the job is cancelled first or receiver is
    // destroyed.
    void Start(QObject* receiver, Work work, Done done)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        auto* watcher = new QFutureWatcher<Result>(receiver);
        ++*running_;
        QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                         [running = running_, watcher, cancelled = cancel_, done = std::move(done)] {
                             --*running;
                             watcher->deleteLater();
                             if (!*cancelled && watcher->future().resultCount() > 0)
                                 done(watcher->future().result());
                         });
        watcher->setFuture(promise->future());
        promise->start();
        pool_.start([promise, cancelled = cancel_, work = std::move(work)] {
            if (!*cancelled) {
                Result result = work(*cancelled);
                if (!*cancelled)
                    promise->addResult(std::move(result));
            }
            promise->finish();
        });
    }

    // Every job begun so far stops at its next check and delivers nothing;
    // jobs started later run as usual.
    void CancelAll()
    {
        *cancel_ = true;
        cancel_ = std::make_shared<std::atomic<bool>>(false);
    }

    // Jobs begun whose result, or end, has not reached the owner's thread.
    int Running() const { return *running_; }

private:
    QThreadPool pool_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    // Shared with the deliveries, which may come after the jobs are gone.
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

}  // namespace trepix
