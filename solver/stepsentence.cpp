/*
 * Turns the step the finder returns into German sentences and into the cells and frames that go
 * with them. TipFor runs FindStep once and builds the levels of the tip from that single Step: for
 * a deduction, first where to look, then which cells change, then the whole reasoning.
 * LevelSentence picks the text by outcome and level, and TipFor adds the marks afterwards by fixed
 * index, so the number LevelCount returns and those indices must agree. The functions share no
 * state, but which fields of Step they may read depends on its form, as Finder::Dress fills them.
 */
#include "stepsentence.h"

#include "wording.h"

#include <algorithm>
#include <bit>

namespace trepix::solver {

namespace {

std::string Number(int n) { return std::to_string(n); }

using wording::Joined;
using wording::LineName;

// "Zeile 4, Spalte 2".
std::string Place(int cell) { return wording::CellPlace(Cell::OfIndex(cell)); }

bool IsRow(int line) { return line < Side; }

// Where a cell of a line lies along it: its column in a row, its row in a
// column.
int Along(int line, int cell) { return IsRow(line) ? Cell::OfIndex(cell).col : Cell::OfIndex(cell).row; }

// Cells of a line by where they lie along it: "Spalte 2", "Spalte 2 und 5".
std::string Across(int line, std::vector<int> cells)
{
    // These are the 1-based numbers the player sees, since Cell counts columns and rows from 1
    // while lines count from 0.
    std::vector<int> numbers;
    for (const int cell : cells)
        numbers.push_back(Along(line, cell));
    return wording::Along(line, numbers);
}

std::vector<int> DigitsIn(Digits digits)
{
    // Walking the digits upwards gives an ascending list, on which both the sentences and the
    // struck marks in Concluded rely.
    std::vector<int> list;
    for (int d = 1; d <= Side; ++d)
        if (digits & Bit(d))
            list.push_back(d);
    return list;
}

// "die 7", "die 3 und die 7", "die Ziffern 1, 3 und 7"; with "oder": "die 3
// oder die 7", "eine der Ziffern 1, 3 oder 7".
std::string DigitList(Digits digits, const std::string& last = "und")
{
    return wording::DigitsNamed(DigitsIn(digits), last);
}

// Decides between singular and plural wording, so verb and digit list have to be given the same
// set.
bool Several(Digits digits) { return CountDigits(digits) > 1; }

// "die Straße in Zeile 4 von Spalte 2 bis 6", with the article given.
std::string RunName(const std::vector<int>& run, int line, const std::string& article = "die")
{
    // A run of one cell has no "from ... to", so it is named by its place instead.
    if (run.size() == 1)
        return article + " Straße aus dem einen Feld " + Place(run.front());
    return article + " " + wording::RunPlace(line, Along(line, run.front()), Along(line, run.back()));
}

// Raises ASCII letters only; a text that starts with an umlaut, a multi-byte character in UTF-8,
// stays as it is. The callers here pass texts that start with "die" or "in".
std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Numbers outside 0 to 9 come out as numerals, so the table is never read past its end. The word
// for 1 is "ein", which does not fit "Ziffer"; DigitCount therefore handles 1 itself.
std::string CountWord(int n)
{
    static const char* const words[] = {"null", "ein", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    return n >= 0 && n <= 9 ? words[n] : Number(n);
}

// "3 bis 7, 4 bis 8 oder 5 bis 9".
std::string Ranges(unsigned starts, int length)
{
    // Bit lo stands for the range that starts at lo. With length 5 the loop ends at lo = 5, the
    // last start that still fits below 9; starts with bits 3 and 4 set gives "3 bis 7 oder 4 bis
    // 8".
    std::vector<std::string> items;
    for (int lo = 1; lo + length - 1 <= Side; ++lo)
        if (starts & (1u << lo))
            items.push_back(Number(lo) + " bis " + Number(lo + length - 1));
    return Joined(items, "oder");
}

// "scheidet die 5 dort aus" or "scheiden die 1 und die 2 dort aus".
std::string LeaveThere(Digits digits)
{
    return (Several(digits) ? "scheiden " : "scheidet ") + DigitList(digits) + " dort aus";
}

// Names both lines of the source only when strikes lie in its row and in its column. The strikes
// are those the player's marks still show, so a line where the player has struck the digit already
// does not count.
std::string PlacedDigitSentence(const Step& step)
{
    const int row = Layout::RowLine(step.source);
    const int column = Layout::ColumnLine(step.source);
    bool inRow = false;
    bool inColumn = false;
    for (const Strike& strike : step.strikes) {
        inRow |= Layout::RowLine(strike.cell) == row;
        inColumn |= Layout::ColumnLine(strike.cell) == column;
    }
    const std::string lines = inRow && inColumn ? LineName(row) + " und " + LineName(column)
                                                : LineName(inRow ? row : column);
    const std::string digit = DigitList(step.digits);
    // A clue sits in a black cell and forbids its digit, whereas a value stands in its cell and
    // uses the digit up, hence two wordings. Both take step.digits to be a single digit.
    if (step.clue)
        return "Der Hinweis " + Number(LowestDigit(step.digits)) + " in " + Place(step.source) + " verbietet " +
               digit + " in " + lines;
    return "In " + Place(step.source) + " steht " + digit + ", also kann " + digit + " sonst nirgends in " + lines +
           " stehen";
}

// The sentence of a step that strikes candidates, without its full stop.
std::string StrikingSentence(const Step& step)
{
    // What step.digits means differs by form: for the two sets Dress overwrites it with the digits
    // of the set, for the other forms handled here it holds the digits Offer collected from the
    // strikes.
    switch (step.form) {
    case StepForm::PlacedDigit:
        return PlacedDigitSentence(step);
    // A run of five cells that holds the 5, with starts 3 and 4 left, can only use 3 to 8. The
    // sentence then names five cells, the 5 already held, the ranges 3 bis 7 and 4 bis 8, and 1, 2
    // and 9 as ruled out.
    case StepForm::RunRanges: {
        const int length = static_cast<int>(step.run.size());
        const std::string held = step.context != 0 ? " und enthält schon " + DigitList(step.context) : "";
        const std::string ranges = std::popcount(step.starts) == 1 ? "kommt nur die Folge " : "kommen nur die Folgen ";
        return Capitalised(RunName(step.run, step.line)) + " hat " + Number(length) + " Felder" + held +
               "; in Frage " + ranges + Ranges(step.starts, length) + ", also " + LeaveThere(step.digits);
    }
    // The strikes fall outside the run, in the rest of its line, which is why the sentence ends
    // with the line and not with "dort".
    case StepForm::Required:
        return Capitalised(RunName(step.run, step.line)) + " enthält in jeder möglichen Folge " +
               DigitList(step.digits) + ", also " +
               (Several(step.digits) ? "können sie" : "kann " + DigitList(step.digits)) + " sonst nirgends in " +
               LineName(step.line) + " stehen";
    // One count serves for the cells and for the digits, because a naked set has as many digits as
    // cells. The digits named are the whole set, even if only some of them are struck elsewhere.
    case StepForm::NakedSet: {
        const std::string count = CountWord(static_cast<int>(step.group.size()));
        return "In " + LineName(step.line) + " kommen für die " + count + " Felder in " +
               Across(step.line, step.group) + " nur " + DigitList(step.digits) + " in Frage, also scheiden diese " +
               count + " Ziffern in den übrigen Feldern von " + LineName(step.line) + " aus";
    }
    // Here step.digits are the digits that stay in the group, so the ones struck are described as
    // all the others and not listed.
    case StepForm::HiddenSet:
        return Capitalised(RunName(step.run, step.line)) + " enthält in jeder möglichen Folge " +
               DigitList(step.digits) + ", und nur die Felder in " + Across(step.line, step.group) +
               " können sie aufnehmen, also scheiden dort alle anderen Ziffern aus";
    // OfferPerCell offers one strike at a time, so the step concludes about a single cell and
    // front() is that cell. A found step has a value or a strike, so the list is not empty. "oder"
    // is used because each digit is refuted on its own.
    case StepForm::RunFilling:
        return "Stünde in " + Place(step.ConcludedCells().front()) + " " + DigitList(step.digits, "oder") +
               ", ließen sich die übrigen Felder " + RunName(step.run, step.line, "der") +
               " nicht zu aufeinanderfolgenden Ziffern ergänzen, also " + LeaveThere(step.digits);
    // The context holds the clues of the line, which no run in it may use; without clues that part
    // of the sentence is dropped.
    case StepForm::LineFilling: {
        const std::string clues = step.context == 0 ? ""
                                  : " und ohne " + DigitList(step.context) +
                                        (Several(step.context) ? " der Hinweise" : " des Hinweises");
        return "Stünde in " + Place(step.ConcludedCells().front()) + " " + DigitList(step.digits, "oder") +
               ", ließen sich nicht alle Straßen von " + LineName(step.line) +
               " zugleich füllen, jede mit aufeinanderfolgenden Ziffern, keine Ziffer doppelt" + clues + "; also " +
               LeaveThere(step.digits);
    }
    // StepSentence answers these two forms itself before it calls this function.
    case StepForm::LastDigit:
    case StepForm::OnlyPlace:
        break;
    }
    return {};
}

// Names neither cell nor digit, because it serves as level 1 and also as the only level when the
// faulty cell is unknown.
const char* const WrongValueSentence =
    "Mindestens ein eingetragener Wert ist falsch; erst wenn er berichtigt ist, führt ein Tipp weiter.";
const char* const StruckCandidateSentence =
    "Bei mindestens einem Feld ist ein Kandidat gestrichen, der dort hingehört; erst wenn er wieder dasteht, "
    "führt ein Tipp weiter.";

// Whether the area of a form is its run; else it is a row or a column.
bool AboutRun(StepForm form)
{
    // WhereSentence and StepArea both ask this, which keeps the area in the text and the frame on
    // the board the same. For the forms that return true, step.run must be filled.
    switch (form) {
    case StepForm::OnlyPlace:
    case StepForm::RunRanges:
    case StepForm::Required:
    case StepForm::HiddenSet:
    case StepForm::RunFilling:
        return true;
    case StepForm::LastDigit:
    case StepForm::PlacedDigit:
    case StepForm::NakedSet:
    case StepForm::LineFilling:
        break;
    }
    return false;
}

// The row or column a step of a line form lies in.
int AreaLine(const Step& step)
{
    switch (step.form) {
    case StepForm::LastDigit: {
        // The line that holds more of the other digits.
        const int row = Layout::RowLine(step.cell);
        // A digit found in both lines has its row holder as reason, since Dress looks in the row
        // first. With 8 reasons, 4 in the row choose the row (2 * 4 >= 8) and 3 choose the column;
        // a tie goes to the row.
        const auto inRow = std::count_if(step.reasons.begin(), step.reasons.end(),
                                         [row](int cell) { return Layout::RowLine(cell) == row; });
        return 2 * inRow >= static_cast<long>(step.reasons.size()) ? row : Layout::ColumnLine(step.cell);
    }
    case StepForm::PlacedDigit: {
        const int row = Layout::RowLine(step.source);
        // One strike in the source's row is enough for the row. Level 1 names a single line even
        // when the strikes lie in both, and PlacedDigitSentence names the two later.
        for (const Strike& strike : step.strikes)
            if (Layout::RowLine(strike.cell) == row)
                return row;
        return Layout::ColumnLine(step.source);
    }
    default:
        return step.line;
    }
}

// A run as level 1 names it: where it lies, never a cell.
std::string RunArea(const std::vector<int>& run, int line)
{
    // RunName would give away the cell of a run this short, so only its line is named.
    if (run.size() == 1)
        return "die Straße aus einem Feld in " + LineName(line);
    return RunName(run, line);
}

std::string WhereSentence(const Step& step)
{
    // A full stop after the area, where a colon would be read out as a word
    // by screen readers that speak punctuation.
    if (AboutRun(step.form)) {
        const std::string run = "Schau auf " + RunArea(step.run, step.line) + ". ";
        switch (step.form) {
        case StepForm::OnlyPlace:
            return run + "Welche Ziffer muss sie in jeder möglichen Folge enthalten, und wo kann diese noch stehen?";
        case StepForm::RunRanges:
            return run + "Welche Folgen passen noch hinein?";
        case StepForm::Required:
            return run + "Welche Ziffern enthält sie in jeder möglichen Folge, und was heißt das für den Rest von " +
                   LineName(step.line) + "?";
        case StepForm::HiddenSet:
            return run + "Welche Ziffern muss sie enthalten, und welche ihrer Felder können sie aufnehmen?";
        // Of the forms AboutRun accepts, only RunFilling is left here; a new one would get this
        // question as well unless it has its own case.
        default:
            return run + "Lässt sich jeder Kandidat dort zu einer vollständigen Folge ergänzen?";
        }
    }
    const std::string line = "Schau auf " + LineName(AreaLine(step)) + ". ";
    switch (step.form) {
    case StepForm::LastDigit:
        return line + "Welchem Feld dort lassen seine Zeile und seine Spalte zusammen nur noch eine Ziffer?";
    case StepForm::PlacedDigit:
        return line + "Welche Ziffern stehen dort schon fest, und wo können sie deshalb nicht mehr stehen?";
    case StepForm::NakedSet:
        return line + "Gibt es dort Felder, die zusammen nur so viele Ziffern zulassen, wie es Felder sind?";
    default:
        return line + "Passt jeder Kandidat dort zu einer Füllung aller Straßen der Zeile zugleich, ohne doppelte "
                      "Ziffer?";
    }
}

// Cells named together: "Zeile 1, Spalte 7, 8 und 9" when they share a
// row, "Zeile 2 und 5, Spalte 3" when they share a column, else each whole.
std::string Places(const std::vector<int>& cells)
{
    std::vector<Cell> named;
    for (const int cell : cells)
        named.push_back(Cell::OfIndex(cell));
    return wording::CellsPlace(named);
}

std::string DigitCount(int n) { return n == 1 ? "eine Ziffer" : CountWord(n) + " Ziffern"; }

// Level 2: the cells that change and how many digits leave each, no digit
// named: "In Zeile 5, Spalte 1 scheiden zwei Ziffern aus."
std::string WhatSentence(const Step& step)
{
    // The cells that lose candidates, in groups of the same count.
    std::vector<std::pair<int, std::vector<int>>> byCount;
    for (const Strike& strike : step.strikes) {
        // The cell that gets a value has its own clause at the end, so its strikes are not counted
        // here.
        if (strike.cell == step.cell)
            continue;
        const int n = CountDigits(strike.digits);
        // Groups keep the order in which their counts first appear: cells A, B and C losing 1, 2
        // and 1 digits give A and C together, then B.
        const auto group = std::find_if(byCount.begin(), byCount.end(), [n](const auto& g) { return g.first == n; });
        if (group == byCount.end())
            byCount.push_back({n, {strike.cell}});
        else
            group->second.push_back(strike.cell);
    }
    std::vector<std::string> clauses;
    for (const auto& [n, cells] : byCount) {
        const bool several = cells.size() > 1;
        const std::string count = several ? "je " + DigitCount(n) : DigitCount(n);
        // The verb follows the number of digits and not of cells: two cells losing one digit each
        // take "scheidet je eine Ziffer aus".
        clauses.push_back("in " + Places(cells) + (n == 1 ? " scheidet " : " scheiden ") + count + " aus");
    }
    // "danach" is added only when another clause comes first. Steps that only place a value have
    // no strikes, so this clause is then the whole sentence.
    if (step.cell >= 0)
        clauses.push_back("in " + Place(step.cell) + " steht " + (clauses.empty() ? "" : "danach ") +
                          "eine Ziffer fest");
    return Capitalised(Joined(clauses, "und")) + ".";
}

}  // namespace

std::string StepSentence(const Step& step)
{
    switch (step.outcome) {
    case Step::Outcome::WrongEntry:
        return WrongValueSentence;
    case Step::Outcome::StruckCandidate:
        return StruckCandidateSentence;
    case Step::Outcome::Nothing:
        return "Hier findet der Tipp keinen weiteren Schritt.";
    case Step::Outcome::Deduced:
        break;
    }
    // For a step that only strikes, value is 0 and this text goes unused; it is read only where
    // step.cell is set.
    const std::string value = "die " + Number(step.value);
    switch (step.form) {
    case StepForm::LastDigit:
        return "In " + Place(step.cell) + " kann nur " + value + " stehen: " + LineName(Layout::RowLine(step.cell)) +
               " und " + LineName(Layout::ColumnLine(step.cell)) + " enthalten schon alle anderen Ziffern.";
    case StepForm::OnlyPlace:
        return Capitalised(RunName(step.run, step.line)) + " enthält in jeder möglichen Folge " + value +
               ", und dort kann " + value + " nur in " + Across(step.line, {step.cell}) + " stehen.";
    default:
        break;
    }
    // The other forms strike candidates; a cell left with one gets its value.
    const std::string settled = step.cell >= 0 ? ", und in " + Place(step.cell) + " bleibt nur " + value : "";
    // StrikingSentence leaves out the full stop so that the clause about the settled cell can
    // follow it.
    return StrikingSentence(step) + settled + ".";
}

int LevelCount(const Step& step)
{
    switch (step.outcome) {
    case Step::Outcome::Deduced:
    case Step::Outcome::StruckCandidate:
        return 3;
    case Step::Outcome::WrongEntry:
        // The finder reports a wrong entry with cell -1 when the values clash or lead to a
        // contradiction although none differs from the solution. Nothing can then be located, so
        // the general sentence is all there is.
        return step.cell >= 0 ? 3 : 1;
    case Step::Outcome::Nothing:
        break;
    }
    return 1;
}

// Level runs from 1 to LevelCount(step). Going beyond that for a wrong entry without a known cell
// would ask for the place of cell -1; for other steps, levels above 3 read like 3.
std::string LevelSentence(const Step& step, int level)
{
    if (level <= 1 && step.outcome != Step::Outcome::Deduced)
        return StepSentence(step);
    switch (step.outcome) {
    case Step::Outcome::WrongEntry:
        if (level == 2)
            return "Ein falscher Wert steht in " + LineName(Layout::RowLine(step.cell)) + ".";
        return "In " + Place(step.cell) + " steht ein falscher Wert.";
    case Step::Outcome::StruckCandidate:
        if (level == 2)
            return "In " + Place(step.cell) + " fehlt ein Kandidat, der dort hingehört.";
        return "In " + Place(step.cell) + " ist die " + Number(step.value) + " gestrichen, sie gehört aber dorthin.";
    case Step::Outcome::Nothing:
        return StepSentence(step);
    case Step::Outcome::Deduced:
        break;
    }
    if (level <= 1)
        return WhereSentence(step);
    if (level == 2)
        return WhatSentence(step);
    return StepSentence(step);
}

namespace {

// A bare mark that shows only where the cell is. Callers add the value, the struck digits or the
// missing digit when the level may reveal them.
TipCell At(int cell)
{
    const auto [col, row] = Cell::OfIndex(cell);
    return TipCell{col, row, 0, {}, 0};
}

// A frame around cells that lie in a line, in order.
TipArea Around(int first, int last)
{
    const auto [col1, row1] = Cell::OfIndex(first);
    const auto [col2, row2] = Cell::OfIndex(last);
    return TipArea{col1, row1, col2, row2};
}

TipArea AroundLine(int line)
{
    return IsRow(line) ? TipArea{1, line + 1, Side, line + 1} : TipArea{line - Side + 1, 1, line - Side + 1, Side};
}

TipArea StepArea(const Step& step)
{
    // The cells of a run are kept in order, so its first and last are the corners of the frame.
    if (AboutRun(step.form))
        return Around(step.run.front(), step.run.back());
    return AroundLine(AreaLine(step));
}

std::vector<TipCell> Concluded(const Step& step)
{
    std::vector<TipCell> concluded;
    // The placed cell has to go in first, because the loop below finds it again as front() when
    // that cell also loses candidates. It then stays one entry with both its value and its struck
    // digits.
    if (step.cell >= 0) {
        TipCell placed = At(step.cell);
        placed.value = step.value;
        concluded.push_back(placed);
    }
    for (const Strike& strike : step.strikes) {
        if (strike.cell != step.cell)
            concluded.push_back(At(strike.cell));
        // The reference is taken after push_back, which may move the elements and would leave an
        // earlier reference dangling.
        TipCell& struck = strike.cell == step.cell ? concluded.front() : concluded.back();
        for (const int d : DigitsIn(strike.digits))
            struck.struck += static_cast<char>('0' + d);
    }
    return concluded;
}

}  // namespace

BoardTip TipFor(const Board& board)
{
    const Step step = FindStep(board);
    BoardTip tip;
    const int count = LevelCount(step);
    for (int level = 1; level <= count; ++level)
        tip.levels.push_back({LevelSentence(step, level), {}, {}, {}, {}});
    switch (step.outcome) {
    case Step::Outcome::Nothing:
        tip.kind = TipKind::Nothing;
        return tip;
    case Step::Outcome::WrongEntry:
        tip.kind = TipKind::WrongValue;
        // Only with three levels do indices 1 and 2 exist and is step.cell a real cell. Index 1 is
        // level 2, which frames just the row; level 3 marks the cell too.
        if (count == 3) {
            tip.levels[1].areas = tip.levels[2].areas = {AroundLine(Layout::RowLine(step.cell))};
            tip.levels[2].changing = {At(step.cell)};
        }
        return tip;
    case Step::Outcome::StruckCandidate: {
        tip.kind = TipKind::StruckCandidate;
        // Level 2 shows which cell lacks a candidate, and the digit itself appears only in level
        // 3.
        tip.levels[1].changing = {At(step.cell)};
        TipCell missing = At(step.cell);
        missing.missing = step.value;
        tip.levels[2].changing = {missing};
        return tip;
    }
    case Step::Outcome::Deduced:
        break;
    }
    tip.kind = TipKind::Step;
    const TipArea area = StepArea(step);
    for (TipLevel& level : tip.levels)
        level.areas = {area};
    std::vector<TipCell> concluded = Concluded(step);
    // The marks are rebuilt from the position alone, so level 2 does not give away the value or
    // the struck digits.
    for (const TipCell& cell : concluded)
        tip.levels[1].changing.push_back(At(Cell{cell.col, cell.row}.Index()));
    // Moves the list away, so it has to stay behind the loop that reads it.
    tip.levels[2].concluded = std::move(concluded);
    for (const int cell : step.reasons)
        tip.levels[2].reasons.push_back(At(cell));
    return tip;
}

}  // namespace trepix::solver
