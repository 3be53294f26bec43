// Judges puzzles entered in the editor off the window's thread: a newer
// puzzle cancels the search for an older one, and only the verdict on the
// puzzle asked about last is told, on the window's own thread. The window
// never waits; closing waits only for the search to notice its cancel.
#pragma once

#include "backgroundjobs.h"
#include "puzzle.h"
#include "verdict.h"

#include <QObject>

namespace trepix {

class VerdictJudge final : public QObject {
    Q_OBJECT

public:
    explicit VerdictJudge(QObject* parent = nullptr);
    // Cancels the search under way and waits for it to notice.
    ~VerdictJudge() override;

    // Asks for the verdict on puzzle; an older question still open is
    // cancelled and never answered.
    void Judge(const Puzzle& puzzle);
    // The question open is never answered.
    void Cancel();
    // Whether a verdict is still to come.
    bool Busy() const { return busy_; }

signals:
    void judged(const trepix::Puzzle& puzzle, const trepix::solver::Verdict& verdict);

private:
    bool busy_ = false;
    BackgroundJobs<solver::Verdict> jobs_{1};
};

}  // namespace trepix
