#include "verdictjudge.h"

namespace trepix {

VerdictJudge::VerdictJudge(QObject* parent) : QObject(parent) {}

VerdictJudge::~VerdictJudge() = default;

void VerdictJudge::Judge(const Puzzle& puzzle)
{
    // The search under way, if any, is for an older puzzle: it stops at its
    // next check and is never answered.
    jobs_.CancelAll();
    busy_ = true;
    jobs_.Start(
        this,
        [puzzle](const std::atomic<bool>& cancelled) {
            return solver::Judge(puzzle, &cancelled, solver::EditorNodeLimit);
        },
        [this, puzzle](const solver::Verdict& verdict) {
            busy_ = false;
            emit judged(puzzle, verdict);
        });
}

void VerdictJudge::Cancel()
{
    jobs_.CancelAll();
    busy_ = false;
}

}  // namespace trepix
