#include "school.h"

#include "madepuzzle.h"
#include "puzzlecode.h"
#include "schoolpositions.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace trepix::tools {

namespace {

using solver::CarefulStep;
using solver::Step;
using solver::StepForm;

// A puzzle to walk and how the game names it.
struct Source {
    PuzzleRef ref;
    Puzzle puzzle;
};

// The disguises each puzzle is walked in: the step finder goes through the
// units in a fixed order, so a puzzle in another disguise meets its steps
// in another order and gives other positions.
constexpr std::array<int, 4> WalkDisguises = {0, DisguiseInvert | DisguiseTranspose, DisguiseFlip,
                                              DisguiseMirror | DisguiseInvert};

struct Found {
    std::map<StepForm, std::vector<std::vector<std::string>>> positions;  // per source, its lines
    std::map<StepForm, std::vector<std::string>> wholes;                   // codes
};

int Order(StepForm form) { return static_cast<int>(form); }

// Walks one puzzle in one disguise: at every set of values the careful
// boards of each form that comes next, then the value that follows.
// Returns the hardest form the walk needed, or nothing when it got stuck.
std::optional<StepForm> Walk(const Puzzle& puzzle, std::set<std::string>& seen,
                             std::map<StepForm, std::vector<std::string>>& lines)
{
    Board board = BoardOf(puzzle);
    std::optional<StepForm> hardest;
    for (;;) {
        Step next;
        for (const CarefulStep& step : solver::CarefulSteps(board, &next)) {
            const solver::SchoolPosition position{step.form, step.board};
            if (!hardest || Order(*hardest) < Order(step.form))
                hardest = step.form;
            if (seen.insert(solver::CanonicalPositionKey(position)).second)
                lines[step.form].push_back(solver::PositionLine(position));
        }
        if (next.outcome != Step::Outcome::Deduced || next.cell < 0)
            return board.IsSolved() ? hardest : std::nullopt;
        if (!hardest || Order(*hardest) < Order(next.form))
            hardest = next.form;
        // The strikes before the value were of easier forms or of the same.
        const auto [col, row] = Cell::OfIndex(next.cell);
        board.StoreNotes(col, row, std::string(1, static_cast<char>('0' + next.value)));
    }
}

// The step finder strikes silently what the player has struck already and
// starts again from the easiest form, so the step it finds first can depend
// on the order it meets the units in, which a disguise changes: a position
// is kept only when its form comes first in all 16 disguises, as the school
// shows it in any of them.
bool HoldsInEveryDisguise(const std::string& line)
{
    const auto position = solver::ParsePositionLine(line);
    if (!position)
        return false;
    for (int variants = 0; variants < DisguiseCount; ++variants)
        if (!solver::PositionFault({position->form, solver::DisguiseBoard(position->board, variants)}).empty())
            return false;
    return true;
}

}  // namespace

bool WriteSchool(const solver::Collection& collection, const SchoolOptions& options, std::ostream& out,
                 std::ostream& report)
{
    std::vector<Source> sources;
    for (const auto& entry : collection.puzzles)
        sources.push_back({PuzzleRef::Collection(entry.number, 0), entry.puzzle});
    for (int grade = GradeGentle; grade <= GradeHard; ++grade)
        for (int seed = 1; seed <= options.madeCount; ++seed) {
            const PuzzleRef ref = PuzzleRef::Made(NewestMadeVersion, grade, static_cast<std::uint32_t>(seed));
            if (const auto made = solver::MakePuzzle(ref))
                sources.push_back({ref, *made});
        }

    Found found;
    std::set<std::string> seen;
    for (const Source& source : sources) {
        std::map<StepForm, std::vector<std::string>> lines;
        std::optional<StepForm> hardest;
        for (const int variants : WalkDisguises) {
            const auto walked = Walk(Disguise(source.puzzle, variants), seen, lines);
            if (variants == 0)
                hardest = walked;
        }
        for (auto& [form, list] : lines)
            found.positions[form].push_back(std::move(list));
        if (hardest)
            found.wholes[*hardest].push_back(PuzzleCode(source.ref));
    }

    bool ok = true;
    out << "# The positions of the puzzle school, written by trepix-puzzles school; do not edit.\n";
    for (const StepForm form : solver::LessonForms) {
        // Taken in turn from each puzzle, so that a lesson's positions come
        // from as many puzzles as there are.
        std::vector<std::string> kept;
        int dropped = 0;
        auto& perSource = found.positions[form];
        for (std::size_t round = 0; static_cast<int>(kept.size()) < options.perLesson; ++round) {
            bool any = false;
            for (const auto& list : perSource)
                if (round < list.size() && static_cast<int>(kept.size()) < options.perLesson) {
                    any = true;
                    if (HoldsInEveryDisguise(list[round]))
                        kept.push_back(list[round]);
                    else
                        ++dropped;
                }
            if (!any)
                break;
        }
        for (const std::string& line : kept) {
            const auto position = solver::ParsePositionLine(line);
            const std::string fault = position ? solver::PositionFault(*position) : "unreadable";
            if (!fault.empty()) {
                report << "position fails its check (" << fault << "): " << line << "\n";
                ok = false;
            }
            out << line << "\n";
        }
        const auto& wholes = found.wholes[form];
        const std::size_t wholeCount = std::min(wholes.size(), static_cast<std::size_t>(options.wholePerLesson));
        for (std::size_t k = 0; k < wholeCount; ++k)
            out << "whole " << solver::FormKey(form) << " " << wholes[k] << "\n";
        report << solver::FormKey(form) << ": " << kept.size() << " positions (of " << [&] {
            std::size_t all = 0;
            for (const auto& list : perSource)
                all += list.size();
            return all;
        }() << " found, " << dropped << " passed over), " << wholeCount << " whole puzzles\n";
    }
    return ok;
}

}  // namespace trepix::tools
