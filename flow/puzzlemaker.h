// Makes puzzles off the window's thread, one at a time, and keeps what it
// made until it is wanted: a puzzle made ahead for the next new game is
// there at once. The window is told on its own thread; it never waits.
#pragma once

#include "backgroundjobs.h"
#include "puzzlecode.h"

#include <QObject>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace trepix {

class PuzzleMaker final : public QObject {
    Q_OBJECT

public:
    explicit PuzzleMaker(QObject* parent = nullptr);
    // Stops the puzzle being made, between two of its attempts, and waits
    // for it: a matter of milliseconds.
    ~PuzzleMaker() override;

    // Makes ref's puzzle ahead, unless it is made or on its way.
    void Prepare(const PuzzleRef& ref);
    // Asks for ref's puzzle: made() comes at once when it is made already,
    // else as soon as it is; failed() when no puzzle can be made of it. Only
    // the puzzle wanted last is told.
    void Want(const PuzzleRef& ref);
    // Puzzles made and kept, waiting to be wanted.
    int Kept() const { return static_cast<int>(made_.size()); }

signals:
    void made(const trepix::PuzzleRef& ref, const trepix::Puzzle& puzzle);
    void failed(const PuzzleRef& ref);

private:
    void Arrived(const PuzzleRef& ref, const std::optional<Puzzle>& puzzle);

    std::vector<std::pair<PuzzleRef, Puzzle>> made_;
    std::vector<PuzzleRef> onTheirWay_;
    std::optional<PuzzleRef> wanted_;
    // One puzzle at a time, in the order asked for.
    BackgroundJobs<std::optional<Puzzle>> jobs_{1};
};

}  // namespace trepix
