#include "stepsentence.h"

#include <algorithm>
#include <bit>

namespace trepix::solver {

namespace {

std::string Number(int n) { return std::to_string(n); }

// "Zeile 4, Spalte 2".
std::string Place(int cell)
{
    const auto [col, row] = Cell::OfIndex(cell);
    return "Zeile " + Number(row) + ", Spalte " + Number(col);
}

bool IsRow(int line) { return line < Side; }

// "Zeile 4" or "Spalte 3".
std::string LineName(int line)
{
    return IsRow(line) ? "Zeile " + Number(line + 1) : "Spalte " + Number(line - Side + 1);
}

// Where a cell of a line lies along it: its column in a row, its row in a
// column.
int Along(int line, int cell) { return IsRow(line) ? Cell::OfIndex(cell).col : Cell::OfIndex(cell).row; }

// Items joined as German lists are: "a", "a und b", "a, b und c".
std::string Joined(const std::vector<std::string>& items, const std::string& last)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " " + last + " " : ", ";
        text += items[i];
    }
    return text;
}

// Cells of a line by where they lie along it: "Spalte 2", "Spalte 2 und 5".
std::string Across(int line, std::vector<int> cells)
{
    std::vector<std::string> numbers;
    for (const int cell : cells)
        numbers.push_back(Number(Along(line, cell)));
    return (IsRow(line) ? "Spalte " : "Zeile ") + Joined(numbers, "und");
}

std::vector<int> DigitsIn(Digits digits)
{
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
    const std::vector<int> list = DigitsIn(digits);
    std::vector<std::string> items;
    if (list.size() <= 2) {
        for (const int d : list)
            items.push_back("die " + Number(d));
        return Joined(items, last);
    }
    for (const int d : list)
        items.push_back(Number(d));
    return (last == "oder" ? "eine der Ziffern " : "die Ziffern ") + Joined(items, last);
}

bool Several(Digits digits) { return CountDigits(digits) > 1; }

// "die Straße in Zeile 4 von Spalte 2 bis 6", with the article given.
std::string RunName(const std::vector<int>& run, int line, const std::string& article = "die")
{
    if (run.size() == 1)
        return article + " Straße aus dem einen Feld " + Place(run.front());
    const std::string along = IsRow(line) ? "Spalte" : "Zeile";
    return article + " Straße in " + LineName(line) + " von " + along + " " + Number(Along(line, run.front())) +
           " bis " + Number(Along(line, run.back()));
}

std::string Capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string CountWord(int n)
{
    static const char* const words[] = {"null", "ein", "zwei", "drei", "vier", "fünf", "sechs", "sieben", "acht", "neun"};
    return n >= 0 && n <= 9 ? words[n] : Number(n);
}

// "3 bis 7, 4 bis 8 oder 5 bis 9".
std::string Ranges(unsigned starts, int length)
{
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
    if (step.clue)
        return "Der Hinweis " + Number(LowestDigit(step.digits)) + " in " + Place(step.source) + " verbietet " +
               digit + " in " + lines;
    return "In " + Place(step.source) + " steht " + digit + ", also kann " + digit + " sonst nirgends in " + lines +
           " stehen";
}

// The sentence of a step that strikes candidates, without its full stop.
std::string StrikingSentence(const Step& step)
{
    switch (step.form) {
    case StepForm::PlacedDigit:
        return PlacedDigitSentence(step);
    case StepForm::RunRanges: {
        const int length = static_cast<int>(step.run.size());
        const std::string held = step.context != 0 ? " und enthält schon " + DigitList(step.context) : "";
        const std::string ranges = std::popcount(step.starts) == 1 ? "kommt nur die Folge " : "kommen nur die Folgen ";
        return Capitalised(RunName(step.run, step.line)) + " hat " + Number(length) + " Felder" + held +
               "; in Frage " + ranges + Ranges(step.starts, length) + ", also " + LeaveThere(step.digits);
    }
    case StepForm::Required:
        return Capitalised(RunName(step.run, step.line)) + " enthält in jeder möglichen Folge " +
               DigitList(step.digits) + ", also " +
               (Several(step.digits) ? "können sie" : "kann " + DigitList(step.digits)) + " sonst nirgends in " +
               LineName(step.line) + " stehen";
    case StepForm::NakedSet: {
        const std::string count = CountWord(static_cast<int>(step.group.size()));
        return "In " + LineName(step.line) + " kommen für die " + count + " Felder in " +
               Across(step.line, step.group) + " nur " + DigitList(step.digits) + " in Frage, also scheiden diese " +
               count + " Ziffern in den übrigen Feldern von " + LineName(step.line) + " aus";
    }
    case StepForm::HiddenSet:
        return Capitalised(RunName(step.run, step.line)) + " enthält in jeder möglichen Folge " +
               DigitList(step.digits) + ", und nur die Felder in " + Across(step.line, step.group) +
               " können sie aufnehmen, also scheiden dort alle anderen Ziffern aus";
    case StepForm::RunFilling:
        return "Stünde in " + Place(step.ConcludedCells().front()) + " " + DigitList(step.digits, "oder") +
               ", ließen sich die übrigen Felder " + RunName(step.run, step.line, "der") +
               " nicht zu aufeinanderfolgenden Ziffern ergänzen, also " + LeaveThere(step.digits);
    case StepForm::LineFilling: {
        const std::string clues = step.context == 0 ? ""
                                  : " und ohne " + DigitList(step.context) +
                                        (Several(step.context) ? " der Hinweise" : " des Hinweises");
        return "Stünde in " + Place(step.ConcludedCells().front()) + " " + DigitList(step.digits, "oder") +
               ", ließen sich nicht alle Straßen von " + LineName(step.line) +
               " zugleich füllen, jede mit aufeinanderfolgenden Ziffern, keine Ziffer doppelt" + clues + "; also " +
               LeaveThere(step.digits);
    }
    case StepForm::LastDigit:
    case StepForm::OnlyPlace:
        break;
    }
    return {};
}

}  // namespace

std::string StepSentence(const Step& step)
{
    switch (step.outcome) {
    case Step::Outcome::WrongEntry:
        return "Mindestens ein eingetragener Wert ist falsch; erst wenn er berichtigt ist, führt ein Tipp weiter.";
    case Step::Outcome::Nothing:
        return "Hier findet der Tipp keinen weiteren Schritt.";
    case Step::Outcome::Deduced:
        break;
    }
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
    return StrikingSentence(step) + settled + ".";
}

BoardTip TipFor(const Board& board)
{
    const Step step = FindStep(board);
    BoardTip tip;
    tip.wrongEntry = step.outcome == Step::Outcome::WrongEntry;
    tip.sentence = StepSentence(step);
    if (step.outcome != Step::Outcome::Deduced)
        return tip;
    const auto at = [](int cell) {
        const auto [col, row] = Cell::OfIndex(cell);
        return TipCell{col, row, 0, {}};
    };
    if (step.cell >= 0) {
        TipCell placed = at(step.cell);
        placed.value = step.value;
        tip.concluded.push_back(placed);
    }
    for (const Strike& strike : step.strikes) {
        if (strike.cell != step.cell)
            tip.concluded.push_back(at(strike.cell));
        TipCell& struck = strike.cell == step.cell ? tip.concluded.front() : tip.concluded.back();
        for (const int d : DigitsIn(strike.digits))
            struck.struck += static_cast<char>('0' + d);
    }
    for (const int cell : step.reasons)
        tip.reasons.push_back(at(cell));
    return tip;
}

}  // namespace trepix::solver
