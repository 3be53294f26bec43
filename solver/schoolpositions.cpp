/*
 * Reads, writes and checks the example positions of the school, each a board together with the
 * step form it is meant to teach. ReadSchoolBook sorts text lines into lessons through
 * ParsePositionLine, and SchoolBookFaults then puts each position through PositionFault in its
 * disguises. CarefulSteps works the other way: from a board's values it rebuilds the pencil marks
 * and follows FindStep to the boards where lesson forms come up. Marks travel as digit text on the
 * board and as Digits sets in the reasoning, with MarksOf and NotesOf converting between them.
 */
#include "schoolpositions.h"

#include "layout.h"
#include "tip.h"

#include <algorithm>
#include <sstream>

namespace trepix::solver {

namespace {

// Indexed by the form's value, so the order must follow StepForm. The keys are also the first word
// of a position line, so changing one makes lines written with the old key unreadable.
constexpr std::array<std::string_view, StepFormCount> Keys = {
    "last-digit", "placed-digit", "only-place", "run-ranges", "required",
    "naked-set",  "hidden-set",   "run-filling", "line-filling",
};

bool IsBlack(const Board& board, int col, int row)
{
    return board.Solution[col][row] == 0 || board.Kind[col][row] == ckBlackClue;
}

// The digits a pencil-mark text holds.
Digits MarksOf(std::string_view notes)
{
    Digits marks = 0;
    for (const char ch : notes)
        if (ch >= '1' && ch <= '9')
            marks |= Bit(ch - '0');
    return marks;
}

// Writes the digits in ascending order and each once, which ParsePositionLine relies on to
// recognise well-formed marks.
std::string NotesOf(Digits marks)
{
    std::string notes;
    for (int digit = 1; digit <= 9; ++digit)
        if (marks & Bit(digit))
            notes += static_cast<char>('0' + digit);
    return notes;
}

// Whether the open cell holds a value, given or placed.
bool HasValue(const Board& board, int col, int row)
{
    return board.Kind[col][row] == ckGiven || board.Entry[col][row] != 0;
}

// The digits each row and column shows: values, givens and clues.
std::array<Digits, 2 * Side> HeldDigits(const Board& board)
{
    std::array<Digits, 2 * Side> held{};
    for (const auto [col, row] : AllCells) {
        int digit = 0;
        if (board.Kind[col][row] == ckBlackClue || board.Kind[col][row] == ckGiven)
            digit = board.Solution[col][row];
        else if (!IsBlack(board, col, row))
            digit = board.Entry[col][row];
        if (digit == 0)
            continue;
        // Columns and rows count from 1, while the lines are numbered as in Layout: column 3, row
        // 5 goes to entries 4 and 11.
        held[row - 1] |= Bit(digit);
        held[Side + col - 1] |= Bit(digit);
    }
    return held;
}

// Takes the step's struck digits out of the board's pencil marks.
void StrikeFrom(Board& board, const Step& step)
{
    for (const Strike& strike : step.strikes) {
        const auto [col, row] = Cell::OfIndex(strike.cell);
        board.Notes[col][row] = NotesOf(MarksOf(board.Notes[col][row]) & ~strike.digits);
    }
}

int FormOrder(StepForm form) { return static_cast<int>(form); }

bool IsLessonForm(StepForm form)
{
    return std::find(LessonForms.begin(), LessonForms.end(), form) != LessonForms.end();
}

// Whether a conclusion tells the player something the candidates do not
// show: a value for a cell still open, or a candidate struck that is there.
bool TellsSomething(const Conclusion& conclusion, const CandidateGrid& cand)
{
    // A broken conclusion counts as news even without a value or a strike.
    if (conclusion.broken)
        return true;
    if (conclusion.cell >= 0 && !IsSingle(cand[conclusion.cell]))
        return true;
    return std::any_of(conclusion.strikes.begin(), conclusion.strikes.end(),
                       [&](const Strike& strike) { return (cand[strike.cell] & strike.digits) != 0; });
}

}  // namespace

std::string_view FormKey(StepForm form) { return Keys[static_cast<std::size_t>(form)]; }

std::optional<StepForm> FormOfKey(std::string_view key)
{
    for (int form = 0; form < StepFormCount; ++form)
        if (Keys[form] == key)
            return static_cast<StepForm>(form);
    return std::nullopt;
}

std::string PositionLine(const SchoolPosition& position)
{
    const Board& board = position.board;
    std::string solution;
    std::string state;
    for (const auto [col, row] : AllCells) {
        const int digit = board.Solution[col][row];
        if (!state.empty())
            state += ',';
        if (IsBlack(board, col, row)) {
            // A clue is written as a letter to tell it from a white cell's digit: clue 1 is a,
            // clue 9 is i.
            solution += digit == 0 ? '#' : static_cast<char>('a' + digit - 1);
            state += '-';
            continue;
        }
        solution += static_cast<char>('0' + digit);
        // Neither g nor v repeats the digit; on reading, it comes from the solution part of the
        // line.
        if (board.Kind[col][row] == ckGiven)
            state += 'g';
        else if (board.Entry[col][row] != 0)
            state += 'v';
        else
            state += NotesOf(MarksOf(board.Notes[col][row]));
    }
    return std::string(FormKey(position.form)) + ' ' + solution + ' ' + state;
}

std::optional<SchoolPosition> ParsePositionLine(std::string_view line)
{
    const std::size_t first = line.find(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = line.find(' ', first + 1);
    // The solution part must have exactly one character per cell, which makes the indexing by cell
    // further down valid.
    if (second == std::string_view::npos || second - first - 1 != BoardCells)
        return std::nullopt;
    const auto form = FormOfKey(line.substr(0, first));
    if (!form)
        return std::nullopt;
    const std::string_view solution = line.substr(first + 1, BoardCells);
    std::vector<std::string_view> items;
    // Splits at the commas and keeps empty items, so that a missing entry does not shift the later
    // ones. After the last comma, find gives npos and substr takes the whole rest.
    for (std::string_view rest = line.substr(second + 1);;) {
        const std::size_t comma = rest.find(',');
        items.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (items.size() != BoardCells)
        return std::nullopt;

    SchoolPosition position;
    position.form = *form;
    Board& board = position.board;
    for (const Cell cell : AllCells) {
        const auto [col, row] = cell;
        const char ch = solution[static_cast<std::size_t>(cell.Index())];
        const std::string_view item = items[static_cast<std::size_t>(cell.Index())];
        if (ch == '#' || (ch >= 'a' && ch <= 'i')) {
            // Black cells carry a dash in the state part; anything else means the two parts do not
            // agree.
            if (item != "-")
                return std::nullopt;
            board.Solution[col][row] = ch == '#' ? 0 : ch - 'a' + 1;
            board.Kind[col][row] = ch == '#' ? ckFree : ckBlackClue;
            board.Notes[col][row] = ch == '#' ? AllCandidates : FixedNotes;
            continue;
        }
        if (ch < '1' || ch > '9')
            return std::nullopt;
        board.Solution[col][row] = ch - '0';
        if (item == "g") {
            board.Kind[col][row] = ckGiven;
            board.Notes[col][row] = FixedNotes;
        } else if (item == "v") {
            board.StoreNotes(col, row, std::string(1, ch));
        } else {
            // Marks need at least two digits, ascending and without repeats: 31 and 113 both come
            // back from NotesOf as 13 and are refused.
            if (item.size() < 2 || item.size() > 9 || NotesOf(MarksOf(item)) != item)
                return std::nullopt;
            board.Notes[col][row] = std::string(item);
        }
    }
    return position;
}

// Walks from the board's values alone, replacing the marks of open cells, and returns for each
// lesson form that comes up the board just before its first use. If next is given, it is
// overwritten each round and ends up with the result that stopped the walk: a step that sets a
// value, or an outcome other than Deduced.
std::vector<CarefulStep> CarefulSteps(const Board& values, Step* next)
{
    Board board = values;
    const auto held = HeldDigits(board);
    for (const auto [col, row] : AllCells) {
        if (IsBlack(board, col, row) || HasValue(board, col, row))
            continue;
        // With 1, 2 and 3 in the row and 3 and 4 in the column, 56789 is left.
        const Digits left = AllDigits & ~(held[row - 1] | held[Side + col - 1]);
        // A cell with fewer than two digits left gets all nine marks instead, since PositionFault
        // and ParsePositionLine take a text as marks only from two digits on.
        board.Notes[col][row] = NotesOf(CountDigits(left) >= 2 ? left : AllDigits);
    }
    std::vector<CarefulStep> steps;
    // Each round strikes a candidate, so there are at most as many rounds as
    // candidates.
    for (;;) {
        const Step step = FindStep(board);
        if (next != nullptr)
            *next = step;
        if (step.outcome != Step::Outcome::Deduced)
            break;
        const bool seen = std::any_of(steps.begin(), steps.end(),
                                      [&](const CarefulStep& known) { return known.form == step.form; });
        // The board is copied before StrikeFrom changes it, so the stored position still has the
        // step ahead of it.
        if (IsLessonForm(step.form) && !seen)
            steps.push_back({step.form, board, step});
        // The walk ends at the first value instead of entering it, so held stays true for the
        // marks built from it.
        if (step.cell >= 0)
            break;
        StrikeFrom(board, step);
    }
    return steps;
}

std::optional<Board> CarefulBoard(const Board& board, StepForm form)
{
    for (const CarefulStep& step : CarefulSteps(board))
        if (step.form == form)
            return step.board;
    return std::nullopt;
}

// Returns an empty text when the position suits its form, otherwise the first fault found. The
// mistake check comes first, then the easier forms, then the step itself, compared with the
// solution.
std::string PositionFault(const SchoolPosition& position)
{
    const Board& board = position.board;
    if (!IsErrorFree(board))
        return "the board shows a mistake";
    // The candidates as the board shows them; a cell without marks has
    // every digit.
    Deductions deductions(PuzzleOf(board));
    // A reference, not a copy: the candidates written below are the ones deductions.Each reasons
    // from.
    CandidateGrid& cand = deductions.Candidates();
    for (const auto [col, row] : AllCells) {
        const int cell = Cell{col, row}.Index();
        if (IsBlack(board, col, row) || board.Kind[col][row] == ckGiven)
            continue;
        if (board.Entry[col][row] != 0)
            cand[cell] = Bit(board.Entry[col][row]);
        else if (board.Notes[col][row].size() >= 2)
            cand[cell] = MarksOf(board.Notes[col][row]);
    }
    // No form before the position's own may offer anything new. Conclusions that merely repeat
    // what the candidates show are passed over, and the callback returns false at the first that
    // does not.
    for (int form = 0; form < FormOrder(position.form); ++form) {
        bool found = false;
        deductions.Each(static_cast<StepForm>(form), [&](const Conclusion& conclusion) {
            found = TellsSomething(conclusion, cand);
            return !found;
        });
        if (found)
            return "an easier form finds something: " + std::string(FormKey(static_cast<StepForm>(form)));
    }
    // The silence of the easier forms does not show that the intended form applies, so the step
    // finder has to name it as well.
    const Step step = FindStep(board);
    if (step.outcome != Step::Outcome::Deduced)
        return "the step finder finds no step";
    if (step.form != position.form)
        return "the first step is " + std::string(FormKey(step.form));
    // A negative cell means the step sets no value and has strikes alone to offer.
    if (step.cell >= 0) {
        const auto [col, row] = Cell::OfIndex(step.cell);
        if (board.Solution[col][row] != step.value)
            return "the step's value is not the solution";
    }
    for (const Strike& strike : step.strikes) {
        const auto [col, row] = Cell::OfIndex(strike.cell);
        if (strike.digits & Bit(board.Solution[col][row]))
            return "the step strikes the solution's digit";
    }
    if (step.cell < 0 && step.strikes.empty())
        return "the step concludes nothing";
    return {};
}

// Moves each cell to its disguised place and changes its solution, entry and marks by the same
// variants, so they still agree with one another.
Board DisguiseBoard(const Board& board, int variants)
{
    Board out;
    for (const Cell cell : AllCells) {
        const auto [c, r] = cell;
        const auto [dc, dr] = DisguisedCell(cell, variants);
        out.Solution[dc][dr] = DisguisedDigit(board.Solution[c][r], variants);
        out.Kind[dc][dr] = board.Kind[c][r];
        out.Entry[dc][dr] = DisguisedDigit(board.Entry[c][r], variants);
        const std::string& notes = board.Notes[c][r];
        // These texts hold no marks to convert and are copied as they are.
        if (notes == FixedNotes || notes.empty()) {
            out.Notes[dc][dr] = notes;
            continue;
        }
        // Collecting the marks in a set restores their order: inverting 129 gives 9, 8 and 1,
        // which is written as 189.
        Digits marks = 0;
        for (const char ch : notes)
            if (ch >= '1' && ch <= '9')
                marks |= Bit(DisguisedDigit(ch - '0', variants));
        out.Notes[dc][dr] = NotesOf(marks);
    }
    return out;
}

// The smallest line over the disguises, so positions that differ only by a disguise share a key.
// The form is part of the line, so the same board taught under two forms has two keys.
std::string CanonicalPositionKey(const SchoolPosition& position)
{
    std::string best;
    for (int variants = 0; variants < DisguiseCount; ++variants) {
        const std::string line = PositionLine({position.form, DisguiseBoard(position.board, variants)});
        if (best.empty() || line < best)
            best = line;
    }
    return best;
}

SchoolBook ReadSchoolBook(std::span<const std::string_view> lines)
{
    SchoolBook book;
    // Lessons exist in the order of LessonForms before any line is read, so one without lines is
    // present but empty.
    for (const StepForm form : LessonForms)
        book.lessons.push_back({form, {}, {}});
    const auto lessonOf = [&book](StepForm form) -> SchoolLesson* {
        for (SchoolLesson& lesson : book.lessons)
            if (lesson.form == form)
                return &lesson;
        // A form can have a valid key and still be no lesson; its lines end up among the faults.
        return nullptr;
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        if (line.empty() || line.front() == '#')
            continue;
        SchoolLesson* lesson = nullptr;
        // No form key is the word whole, so such a line cannot be mistaken for a position. What
        // follows the form is stored as text without being parsed here.
        if (line.starts_with("whole ")) {
            const std::string_view rest = line.substr(6);
            const std::size_t space = rest.find(' ');
            const auto form = FormOfKey(rest.substr(0, space));
            if (form && space != std::string_view::npos && (lesson = lessonOf(*form)) != nullptr) {
                lesson->wholes.emplace_back(rest.substr(space + 1));
                continue;
            }
        } else if (const auto position = ParsePositionLine(line);
                   position && (lesson = lessonOf(position->form)) != nullptr) {
            lesson->positions.push_back(*position);
            continue;
        }
        // Reached when neither branch accepted the line. The number counts from 1 and includes
        // blank and comment lines, so it matches the place in the input.
        book.faults.push_back("line " + std::to_string(k + 1) + ": not a line of the school");
    }
    return book;
}

// Tries each position in its disguises, numbering positions from 1 within their lesson. The wholes
// are not examined.
std::vector<std::string> SchoolBookFaults(const SchoolBook& book)
{
    std::vector<std::string> faults;
    for (const SchoolLesson& lesson : book.lessons)
        for (std::size_t k = 0; k < lesson.positions.size(); ++k)
            for (int variants = 0; variants < DisguiseCount; ++variants) {
                const SchoolPosition position{lesson.form, DisguiseBoard(lesson.positions[k].board, variants)};
                if (const std::string fault = PositionFault(position); !fault.empty()) {
                    faults.push_back(std::string(FormKey(lesson.form)) + " position " + std::to_string(k + 1) +
                                     " in disguise " + std::to_string(variants) + ": " + fault);
                    // One fault per position is enough, so the remaining disguises are skipped.
                    break;
                }
            }
    return faults;
}

}  // namespace trepix::solver
