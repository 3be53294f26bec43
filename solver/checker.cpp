/*
 * Turns the lines of a collection into puzzles plus a list of faults, going on after a fault so
 * that one pass reports as many as it can. ReadCollection walks the lines by a 0-based index,
 * while the faults carry index + 1. Only blocks that pass the format checks become entries, and
 * CheckCollection hands these one by one to CheckRules, which tests the stored solution before it
 * runs the solvers. Entries without rule faults are then compared with each other by canonical
 * key. The faults are sorted by line last, since the stages add them out of order.
 */
#include "checker.h"

#include "exact_solver.h"
#include "layout.h"
#include "logical_solver.h"

#include <algorithm>
#include <map>

namespace trepix::solver {

namespace {

constexpr int RowsPerBlock = 2 * Side;
// Bounds the loop over 1..count in ReadCollection, which looks up a header for each number.
constexpr int MaxCount = 100000;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string About(int number) { return "puzzle " + std::to_string(number) + ": "; }

// A plain decimal number, digits only: no sign, no blanks. A leading zero
// still reads as that number ("02" is 2), as the game reads the count line.
// -1 for anything else and for numbers above 999999.
int DecimalValue(std::string_view text)
{
    if (text.empty())
        return -1;
    int value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9')
            return -1;
        value = value * 10 + (ch - '0');
        // Tested after each digit, so value is at most 999999 before the next step and 9999999
        // after it, and int cannot overflow however long the text is.
        if (value > 999'999)
            return -1;
    }
    return value;
}

bool LooksLikeHeader(std::string_view line) { return !line.empty() && line[0] == '['; }

// The puzzle number of a header line "[n", or -1. The game finds puzzle n by
// the exact text "[n", so a number with a leading zero names no puzzle.
int HeaderNumber(std::string_view line)
{
    // The size test lets "[0" through to the range check below, which refuses it as less than 1;
    // "[07" is refused here.
    if (!LooksLikeHeader(line) || (line.size() > 2 && line[1] == '0'))
        return -1;
    const int number = DecimalValue(line.substr(1));
    return number >= 1 ? number : -1;
}

std::string DigitList(const std::vector<int>& digits)
{
    std::string text;
    for (const int d : digits)
        text += (text.empty() ? "" : " ") + std::to_string(d);
    return text;
}

// Whether a row of the block has exactly 9 characters; adds a fault if not.
bool HasNineCharacters(const std::string& row, int index, int number, const std::string& name,
                       std::vector<Fault>& faults)
{
    if (row.size() == Side)
        return true;
    faults.push_back({index + 1, About(number) + name + " has " + std::to_string(row.size()) +
                                     " characters instead of 9: " + Quoted(row)});
    return false;
}

// Checks the 18 rows of a block starting at index first; adds faults and
// returns whether the block is well-formed.
bool CheckBlockRows(const PuzzleList& lines, int first, int number, std::vector<Fault>& faults)
{
    // A bad row clears this flag but does not end the loops, so one call reports the faults of all
    // 18 rows. Within a row only the first bad character is reported.
    bool ok = true;
    for (int r = 0; r < Side; ++r) {
        const int index = first + r;
        const std::string& row = lines.Line(index);
        const std::string name = "solution row " + std::to_string(r + 1);
        if (!HasNineCharacters(row, index, number, name, faults)) {
            ok = false;
            // The column loop below reads row[c] for 9 columns, so a row of another length must
            // not reach it.
            continue;
        }
        for (int c = 0; c < Side; ++c) {
            if (row[c] < '0' || row[c] > '9') {
                faults.push_back({index + 1, About(number) + name + ": " + Quoted(row.substr(c, 1)) +
                                                 " in column " + std::to_string(c + 1) + " is not a digit"});
                ok = false;
                break;
            }
        }
    }
    // The mask rows are checked even when solution rows failed; mask row r belongs to solution row
    // r, 9 lines above it.
    for (int r = 0; r < Side; ++r) {
        const int index = first + Side + r;
        const std::string& row = lines.Line(index);
        const std::string& solution = lines.Line(first + r);
        const std::string name = "mask row " + std::to_string(r + 1);
        if (!HasNineCharacters(row, index, number, name, faults)) {
            ok = false;
            continue;
        }
        for (int c = 0; c < Side; ++c) {
            const std::string where = " in column " + std::to_string(c + 1);
            if (row[c] != '#' && row[c] != 'w' && row[c] != 's') {
                faults.push_back({index + 1, About(number) + name + ": " + Quoted(row.substr(c, 1)) + where +
                                                 " is not one of \"#\", \"w\", \"s\""});
                ok = false;
                break;
            }
            // The solution row may have failed its own length check, so its size is tested before
            // solution[c] is read.
            if (row[c] != '#' && solution.size() == Side && solution[c] == '0') {
                faults.push_back({index + 1, About(number) + name + ": " + Quoted(row.substr(c, 1)) + where +
                                                 " stands over the solution digit \"0\""});
                ok = false;
                break;
            }
        }
    }
    return ok;
}

// Expects a non-empty list of a run's cells in ascending order, as only the first and last are
// read. Cells 20, 21 and 22 in a row give 20 % 9 = 2 and 22 % 9 = 4, so "columns 3-5".
std::string RowsOf(const std::vector<int>& cells, bool inRow)
{
    const int first = inRow ? cells.front() % Side : cells.front() / Side;
    const int last = inRow ? cells.back() % Side : cells.back() / Side;
    return (inRow ? "columns " : "rows ") + std::to_string(first + 1) + "-" + std::to_string(last + 1);
}

}  // namespace

Collection ReadCollection(const PuzzleList& lines)
{
    Collection result;
    auto& faults = result.faults;
    const int lineCount = lines.LineCount();
    if (lineCount == 0) {
        faults.push_back({1, "the file is empty; its first line must be the number of puzzles"});
        return result;
    }
    const int count = DecimalValue(lines.Line(0));
    // When the count is refused, result.count stays 0, which also turns off the checks below that
    // compare headers with the count.
    if (count < 2 || count > MaxCount)
        faults.push_back({1, "the first line " + Quoted(lines.Line(0)) +
                                 " must be the number of puzzles, at least 2"});
    else
        result.count = count;

    // Filled as soon as a header is read, before its block is checked, so a puzzle with a damaged
    // block is not also reported as missing.
    std::map<int, int> headerLines;  // number -> 1-based line
    int previous = 0;                // number of the block before, 0 at the start
    int index = 1;
    while (index < lineCount) {
        const std::string& line = lines.Line(index);
        // A lone "[" closes the file only as its last line; anywhere else it has no number and is
        // reported as a bad header.
        if (line == "[" && index == lineCount - 1)
            break;  // the closing line
        const int number = HeaderNumber(line);
        if (number < 0) {
            const std::string after =
                previous > 0 ? "after the block of puzzle " + std::to_string(previous) : "after the count line";
            faults.push_back({index + 1, "expected a puzzle header \"[n\" " + after + ", found " + Quoted(line)});
            // Steps past the bad line first, because it may itself begin with "[" and the loop
            // below would then stay on it for ever. Skipping on to the next header-like line gives
            // one fault for a whole stretch of stray lines, such as extra rows after a block.
            ++index;
            while (index < lineCount && !LooksLikeHeader(lines.Line(index)))
                ++index;
            continue;
        }
        previous = number;
        const int header = index;
        if (result.count > 0 && number > result.count)
            faults.push_back({header + 1, About(number) + "header " + Quoted(line) + " is beyond the count " +
                                              std::to_string(result.count)});
        // emplace leaves an existing entry alone, so a third header also refers back to the first.
        const auto [seen, isNew] = headerLines.emplace(number, header + 1);
        if (!isNew)
            faults.push_back({header + 1, About(number) + "second header " + Quoted(line) +
                                              "; the first is on line " + std::to_string(seen->second)});
        int rows = 0;
        // Stops at a header-like line, so a short block does not swallow the puzzle after it.
        while (rows < RowsPerBlock && header + 1 + rows < lineCount &&
               !LooksLikeHeader(lines.Line(header + 1 + rows)))
            ++rows;
        index = header + 1 + rows;
        if (rows < RowsPerBlock) {
            faults.push_back({index + 1, About(number) + "the block ends after " + std::to_string(rows) +
                                             " of its 18 rows (9 solution rows, 9 mask rows)"});
            continue;
        }
        // CheckBlockRows stands first so that a repeated puzzle still has its rows checked, though
        // only the first block of a number is kept. ReadBlock runs only on a block of 18 checked
        // rows.
        if (CheckBlockRows(lines, header + 1, number, faults) && isNew)
            result.puzzles.push_back({number, header + 1, ReadBlock(lines, header).puzzle});
    }
    // A mistyped count would name thousands of puzzles; the first few do.
    constexpr int MaxMissingListed = 10;
    int missing = 0;
    for (int number = 1; number <= result.count; ++number) {
        if (headerLines.contains(number))
            continue;
        if (++missing <= MaxMissingListed)
            faults.push_back({1, About(number) + "there is no header \"[" + std::to_string(number) +
                                     "\" for it, though the first line counts " + std::to_string(result.count) +
                                     " puzzles"});
    }
    // With a count of 50 and 5 of those headers present, 45 are missing: 10 are listed and this
    // line sums up the other 35.
    if (missing > MaxMissingListed)
        faults.push_back({1, "and " + std::to_string(missing - MaxMissingListed) +
                                 " more puzzles up to " + std::to_string(result.count) + " have no header"});
    return result;
}

// Works in stages and returns at the first stage that finds faults: the stored grid, then the
// number of solutions, then solving by deduction. Each later stage can thus rely on the earlier
// ones.
std::vector<Fault> CheckRules(const CollectionPuzzle& entry)
{
    std::vector<Fault> faults;
    const auto& puzzle = entry.puzzle;
    const int number = entry.number;
    auto rowLine = [&](int row) { return entry.headerLine + 1 + row; };

    // Distinct digits in every row and column.
    for (int line = 0; line < 2 * Side; ++line) {
        const bool inRow = line < Side;
        const int k = line % Side;
        std::array<int, Side + 1> firstAt{};
        // Position 0 is a valid place, so -1 has to mark a digit not seen yet.
        firstAt.fill(-1);
        for (int j = 0; j < Side; ++j) {
            const int cell = inRow ? k * Side + j : j * Side + k;
            const int digit = puzzle.solution[cell];
            // A 0 stands for no digit and may occur several times in a line.
            if (digit == 0)
                continue;
            // firstAt keeps the first place, so a digit standing three times gives two faults,
            // both naming that place.
            if (firstAt[digit] >= 0) {
                const std::string where = inRow ? "row " + std::to_string(k + 1) + " holds the digit " +
                                                      std::to_string(digit) + " twice (columns " +
                                                      std::to_string(firstAt[digit] + 1) + " and " +
                                                      std::to_string(j + 1) + ")"
                                                : "column " + std::to_string(k + 1) + " holds the digit " +
                                                      std::to_string(digit) + " twice (rows " +
                                                      std::to_string(firstAt[digit] + 1) + " and " +
                                                      std::to_string(j + 1) + ")";
                // A repeat in a column is reported on the row of its later cell.
                faults.push_back({rowLine(inRow ? k : j), About(number) + where});
            } else {
                firstAt[digit] = j;
            }
        }
    }
    // Consecutive digits in every run.
    const Layout layout(puzzle.black);
    for (const Run& run : layout.runs) {
        std::vector<int> digits;
        std::vector<int> cells;
        for (int j = 0; j < run.length; ++j) {
            digits.push_back(puzzle.solution[run.cells[j]]);
            cells.push_back(run.cells[j]);
        }
        std::vector<int> sorted = digits;
        std::sort(sorted.begin(), sorted.end());
        // Both tests are needed: 3 5 4 spans 5 - 3 = 2 for length 3 and passes, but 3 3 5 spans 2
        // as well and is caught only by its equal neighbours after sorting.
        if (sorted.back() - sorted.front() == run.length - 1 &&
            std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end())
            continue;
        const bool inRow = run.line < Side;
        const std::string where = (inRow ? "the run in row " + std::to_string(run.line + 1)
                                         : "the run in column " + std::to_string(run.line - Side + 1)) +
                                  ", " + RowsOf(cells, inRow);
        // A column run covers several lines of the file; the fault goes to that of its topmost
        // cell.
        faults.push_back({rowLine(cells.front() / Side),
                          About(number) + where + ", holds " + DigitList(digits) +
                              ", which are not consecutive digits"});
    }
    if (!faults.empty())
        return faults;

    ExactSolver exact(puzzle);
    // Two solutions are enough to show that the puzzle is not unique, so no more are asked for.
    const int solutions = exact.Count(2);
    if (solutions == 0) {
        faults.push_back({entry.headerLine, About(number) + "the puzzle has no solution"});
        return faults;
    }
    if (solutions > 1) {
        // Either of the two found may be the stored solution, so the one that differs from it is
        // picked.
        const DigitGrid& other = exact.Solutions()[0] == puzzle.solution ? exact.Solutions()[1]
                                                                          : exact.Solutions()[0];
        int cell = 0;
        // Has no bound of its own; it ends because other differs from the stored solution in at
        // least one cell.
        while (other[cell] == puzzle.solution[cell])
            ++cell;
        faults.push_back({entry.headerLine,
                          About(number) + "the puzzle has a second solution, with " +
                              std::to_string(other[cell]) + " instead of " + std::to_string(puzzle.solution[cell]) +
                              " in row " + std::to_string(Cell::OfIndex(cell).row) + ", column " +
                              std::to_string(Cell::OfIndex(cell).col)});
        return faults;
    }
    LogicalSolver logical(puzzle);
    const LogicalResult result = logical.Solve();
    if (!result.solved) {
        int open = 0;
        // Black cells are left out, as a 0 there is not a cell waiting for a digit.
        for (int i = 0; i < CellCount; ++i)
            open += !puzzle.black[i] && result.grid[i] == 0 ? 1 : 0;
        faults.push_back({entry.headerLine, About(number) + "cannot be solved without guessing; the deductions "
                                                             "get stuck with " +
                                                std::to_string(open) + " cells open"});
    }
    return faults;
}

Collection CheckCollection(const PuzzleList& lines)
{
    Collection result = ReadCollection(lines);
    std::map<std::string, int> keys;  // disguise-free key -> puzzle number
    for (const auto& entry : result.puzzles) {
        const auto faults = CheckRules(entry);
        result.faults.insert(result.faults.end(), faults.begin(), faults.end());
        // A puzzle with rule faults never enters keys, so a later copy of it is not reported as a
        // repeat.
        if (!faults.empty())
            continue;
        // The key is kept with the first puzzle that has it, so all later copies name that one.
        const auto [seen, isNew] = keys.emplace(CanonicalKey(entry.puzzle), entry.number);
        if (!isNew)
            result.faults.push_back({entry.headerLine, About(entry.number) + "the same puzzle as puzzle " +
                                                           std::to_string(seen->second) +
                                                           ", up to mirroring, transposing or inverting"});
    }
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const Fault& a, const Fault& b) { return a.line < b.line; });
    return result;
}

std::string FormatFault(std::string_view file, const Fault& fault)
{
    return std::string(file) + ":" + std::to_string(fault.line) + ": " + fault.message;
}

std::vector<std::string> CheckCollectionText(std::string_view file, std::string_view text)
{
    std::vector<std::string> messages;
    // The loop runs over a member of a temporary Collection; binding to that member keeps the
    // whole object alive until the loop ends.
    for (const auto& fault : CheckCollection(PuzzleList::FromText(text)).faults)
        messages.push_back(FormatFault(file, fault));
    return messages;
}

}  // namespace trepix::solver
