/*
 * Builds the German texts that name places on the board, digits, costs and the outcome of aids,
 * for reading and for hearing. Small helpers word one number, line or cell, and the larger
 * functions join their results, so a change to a helper shows in many sentences. Texts meant for
 * the ear pass through SpokenText as a last step where they may hold punctuation a screen reader
 * would stumble over. No function keeps state between calls.
 */
#include "wording.h"

#include "gamesession.h"
#include "grades.h"
#include "tip.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace trepix::wording {

namespace {

std::string Number(int n) { return std::to_string(n); }

// Lines are numbered through: 0 to 8 are the rows from the top, 9 to 17 the columns.
bool IsRow(int line) { return line < BoardSide; }

std::string Text(std::string_view text) { return std::string(text); }

// A row or a column by its number, or several by a list of them.
std::string Rows(const std::string& numbers) { return "Zeile " + numbers; }
std::string Columns(const std::string& numbers) { return "Spalte " + numbers; }
// The lines that cross a line: columns across a row, rows across a column.
std::string Across(int line, const std::string& numbers) { return IsRow(line) ? Columns(numbers) : Rows(numbers); }

// How the board marks a level of a tip, one short sentence a mark.
std::string Legend(const TipLevel& level, TipKind kind)
{
    // One sentence for each kind of mark the level really has, in a fixed order; a level without
    // marks gives an empty legend.
    std::vector<std::string> lines;
    if (!level.areas.empty())
        lines.push_back("Breiter Rahmen mit runden Ecken: wo es liegt.");
    if (!level.changing.empty())
        lines.push_back(kind == TipKind::Step ? "Durchgezogener Rahmen: was sich ändert."
                                              : "Durchgezogener Rahmen: wo der Fehler steckt.");
    if (!level.concluded.empty())
        lines.push_back("Durchgezogener Rahmen: was daraus folgt.");
    if (!level.reasons.empty())
        lines.push_back("Gestrichelter Rahmen: worauf es beruht.");
    std::string legend;
    for (const std::string& line : lines)
        legend += (legend.empty() ? "" : " ") + line;
    return legend;
}

}  // namespace

// Puts a no-break space before a number that follows one of the words below, so that a line break
// cannot part them. In "von Spalte 3 bis 7" this changes the blanks before 3 and 7 and leaves the
// other two.
std::string KeepPlacesTogether(std::string_view line)
{
    constexpr std::string_view words[] = {"Zeile", "Spalte", "bis"};
    const auto isLetter = [](char ch) {
        // ASCII letters and the bytes of umlauts and ß, which are not ASCII.
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || static_cast<unsigned char>(ch) >= 0x80;
    };
    std::string kept;
    // A no-break space takes two bytes in place of the blank's one; eight replacements fit without
    // a new allocation.
    kept.reserve(line.size() + 8);
    for (std::size_t at = 0; at < line.size(); ++at) {
        kept += line[at];
        if (line[at] != ' ' || at + 1 >= line.size() || line[at + 1] < '0' || line[at + 1] > '9')
            continue;
        for (const std::string_view word : words) {
            // The length test comes first because at - word.size() is unsigned and would wrap
            // around near the start of the line.
            if (at < word.size() || line.substr(at - word.size(), word.size()) != word)
                continue;
            const std::size_t start = at - word.size();
            if (start > 0 && isLetter(line[start - 1]))
                continue;  // the end of a longer word
            // The blank has already been copied, so its byte is overwritten with the first half of
            // the no-break space and the second half is appended.
            kept.back() = NoBreakSpace[0];
            kept += NoBreakSpace[1];
            break;
        }
    }
    return kept;
}

std::string RowName(int row) { return Rows(Number(row)); }

std::string ColumnName(int col) { return Columns(Number(col)); }

std::string CellPlace(int row, int col) { return RowName(row) + ", " + ColumnName(col); }

std::string CellPlace(const Cell& cell) { return CellPlace(cell.row, cell.col); }

std::string DoubtfulCellsLine(const std::vector<Cell>& cells)
{
    if (cells.empty())
        return {};
    std::string line = cells.size() == 1 ? "1 Feld unsicher: " : std::to_string(cells.size()) + " Felder unsicher: ";
    // Semicolons part the cells, since each place already holds a comma between row and column.
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "; " : "") + CellPlace(cells[i]);
    return line + ".";
}

std::string LineName(int line) { return IsRow(line) ? RowName(line + 1) : ColumnName(line - BoardSide + 1); }

std::string Along(int line, const std::vector<int>& numbers)
{
    std::vector<std::string> items;
    for (const int n : numbers)
        items.push_back(Number(n));
    return Across(line, Joined(items));
}

std::string RunPlace(int line, int first, int last)
{
    return "Straße in " + LineName(line) + " von " + Across(line, Number(first)) + " bis " + Number(last);
}

// Names a shared row or column once and lists only the numbers that differ; cells that share
// neither are each named in full.
std::string CellsPlace(const std::vector<Cell>& cells)
{
    // The pointer to member lets one test serve for both rows and columns.
    const auto same = [&](int Cell::*lineOf) {
        for (const Cell& cell : cells)
            if (cell.*lineOf != cells.front().*lineOf)
                return false;
        return true;
    };
    std::vector<std::string> items;
    // The size test also keeps front() from being called on an empty list, which ends up as an
    // empty text below.
    if (cells.size() > 1 && same(&Cell::row)) {
        for (const Cell& cell : cells)
            items.push_back(Number(cell.col));
        return RowName(cells.front().row) + ", " + Columns(Joined(items));
    }
    if (cells.size() > 1 && same(&Cell::col)) {
        for (const Cell& cell : cells)
            items.push_back(Number(cell.row));
        return Rows(Joined(items)) + ", " + ColumnName(cells.front().col);
    }
    for (const Cell& cell : cells)
        items.push_back(CellPlace(cell));
    return Joined(items);
}

// Commas part the items, but the word last stands before the final one: three items with "oder"
// give "a, b oder c". A single item stands alone and no items give an empty text.
std::string Joined(const std::vector<std::string>& items, std::string_view last)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " " + Text(last) + " " : ", ";
        text += items[i];
    }
    return text;
}

std::string Counted(int count, std::string_view one, std::string_view many)
{
    // Zero takes the plural, as in "0 Minuten".
    return Number(count) + " " + Text(count == 1 ? one : many);
}

std::string DigitsSaid(std::string_view digits)
{
    std::string said;
    for (const char digit : digits) {
        if (!said.empty())
            said += ", ";
        said += digit;
    }
    return said;
}

std::string DigitsNamed(const std::vector<int>& digits, std::string_view last)
{
    std::vector<std::string> items;
    // Up to two digits each get their article, "die 3 oder die 5"; a longer list is headed once,
    // "eine der Ziffern 1, 3 oder 5".
    if (digits.size() <= 2) {
        for (const int d : digits)
            items.push_back("die " + Number(d));
        return Joined(items, last);
    }
    for (const int d : digits)
        items.push_back(Number(d));
    return (last == "oder" ? "eine der Ziffern " : "die Ziffern ") + Joined(items, last);
}

// Costs are fractions of a day. Rounding matters because a product meant to be whole can come out
// slightly below it, and a plain cast would then lose a minute.
int Minutes(double days) { return static_cast<int>(std::lround(days * 24 * 60)); }

std::string MinutesText(int minutes) { return Counted(minutes, "Minute", "Minuten"); }

std::string CostText(Aid aid) { return MinutesText(Minutes(AidPenalty(aid))); }

std::string SpokenCost(double days)
{
    const int minutes = Minutes(days);
    // Judged after rounding, so a cost below half a minute is said to be free.
    if (minutes <= 0)
        return Text(Free);
    return "kostet " + MinutesText(minutes);
}

std::string KeyCombination(bool control, bool shift, bool alt, std::string_view key)
{
    std::string name;
    for (const auto& [held, modifier] : {std::pair{control, ControlKey}, {shift, ShiftKey}, {alt, AltKey}})
        if (held)
            name += Text(modifier) + "+";
    return name + Text(key);
}

// Sums up a command in one phrase. A cell struck down to a single value counts as filled, and its
// struck digits are not counted.
std::string SpokenChange(const CommandResult& did)
{
    int struck = 0;
    std::vector<std::string> filled;
    const auto fill = [&filled](const Cell& cell, int digit) {
        filled.push_back(CellPlace(cell) + " ausgefüllt mit " + Number(digit));
    };
    if (did.filled)
        fill(did.filled->cell, did.filled->digit);
    for (const StruckCandidates& cell : did.struck) {
        if (cell.value != 0)
            fill(cell.cell, cell.value);
        else
            struck += static_cast<int>(cell.digits.size());
    }
    // The place and digit are said only when one filled cell is the whole change. Otherwise filled
    // cells take precedence: two of them and five struck candidates give just "2 Felder
    // ausgefüllt".
    if (filled.size() == 1 && struck == 0)
        return filled.front();
    if (!filled.empty())
        return Counted(static_cast<int>(filled.size()), "Feld ausgefüllt", "Felder ausgefüllt");
    if (struck > 0)
        return Counted(struck, "Kandidat gestrichen", "Kandidaten gestrichen");
    return "nichts geändert";
}

std::string AidOutcome(Aid aid, const CommandResult& did)
{
    return Text(AidCaption(aid)) + ", " + SpokenChange(did) + ", " + SpokenCost(did.cost);
}

std::string TickedOutcome(Aid aid, double cost) { return Text(AidCaption(aid)) + " ausgewählt, " + SpokenCost(cost); }

// Rewrites a shown text for a screen reader in one pass from left to right: brackets, semicolons,
// dashes and most colons become commas, quotation marks vanish and hyphens in compounds become
// blanks. What has been written so far decides whether another comma is needed, so "Hinweis (siehe
// oben)." becomes "Hinweis, siehe oben."
std::string SpokenText(std::string_view shown)
{
    std::string said;
    said.reserve(shown.size());
    const auto endsInPause = [&said] {
        // An empty text counts as a pause, so that the result never begins with a comma.
        return said.empty() || said.back() == ',' || said.back() == '.' || said.back() == '?' || said.back() == '!';
    };
    const auto trimBlanks = [&said] {
        while (!said.empty() && said.back() == ' ')
            said.pop_back();
    };
    // A pause: one comma, unless the text already pauses there.
    const auto pause = [&] {
        // Blanks go first, or the comma would stand after a blank and a pause already there would
        // be missed.
        trimBlanks();
        if (!endsInPause())
            said += ',';
    };
    constexpr std::array<std::string_view, 5> Quotes = {"\u201e", "\u201c", "\u201a", "\u2018", "\""};
    constexpr std::string_view EnDash = "\u2013";
    constexpr std::string_view EmDash = "\u2014";
    for (std::size_t i = 0; i < shown.size();) {
        const std::string_view rest = shown.substr(i);
        const char c = shown[i];
        if (c == ';' || c == ':' || c == '(' || c == ')') {
            // A colon between digits is a time or a ratio ("0:12:34"): it stays.
            const bool betweenDigits = c == ':' && i > 0 && i + 1 < shown.size() &&
                                       std::isdigit(static_cast<unsigned char>(shown[i - 1])) &&
                                       std::isdigit(static_cast<unsigned char>(shown[i + 1]));
            if (betweenDigits) {
                said += c;
                ++i;
                continue;
            }
            pause();
            ++i;
            // The text after the pause keeps its own spacing; a closing bracket
            // before a full stop or comma leaves no pause of its own.
            if (i < shown.size() && (shown[i] == '.' || shown[i] == ',' || shown[i] == '?' || shown[i] == '!')) {
                // The mark that follows is copied in the next round and replaces the pause just
                // written, so "oben)." does not end in ",.". An empty text also counts as a pause,
                // and pop_back must not be called on it.
                if (endsInPause() && !said.empty())
                    said.pop_back();
            } else if (i < shown.size() && shown[i] != ' ') {
                said += ' ';
            }
            continue;
        }
        if (rest.starts_with(EnDash) || rest.starts_with(EmDash)) {
            pause();
            // Both dashes take three bytes in UTF-8, so one size serves for either. "3–5" becomes
            // "3, 5".
            i += EnDash.size();
            if (i < shown.size() && shown[i] != ' ')
                said += ' ';
            continue;
        }
        // The hyphen of a compound ("Rätsel-Code", "Groß- und Klein"): the
        // words are said one after the other.
        const auto letter = [](char b) { return std::isalpha(static_cast<unsigned char>(b)) || (b & 0x80) != 0; };
        // A hyphen before a digit stays, as does one at the very start or end, so "9-3" and "-5"
        // are left alone.
        if (c == '-' && i > 0 && i + 1 < shown.size() &&
            (letter(shown[i - 1]) || std::isdigit(static_cast<unsigned char>(shown[i - 1]))) &&
            (letter(shown[i + 1]) || shown[i + 1] == ' ')) {
            said += ' ';
            ++i;
            continue;
        }
        // Quotation marks go: the words they set apart are names, heard as
        // names.
        if (const auto quote = std::find_if(Quotes.begin(), Quotes.end(),
                                            [&rest](std::string_view q) { return rest.starts_with(q); });
            quote != Quotes.end()) {
            // The typographic quotes take three bytes each and the plain one a single byte, so the
            // size comes from the match.
            i += quote->size();
            continue;
        }
        said += c;
        ++i;
    }
    trimBlanks();
    // A closing bracket at the end leaves a comma with nothing after it: "Tipp (neu)" would
    // otherwise end as "Tipp, neu,".
    if (!said.empty() && said.back() == ',')
        said.pop_back();
    return said;
}

std::string TipAppliedOutcome() { return "Tipp angewendet, " + Text(Free); }

std::string BackToErrorFreeOutcome(bool changed, bool errorFree)
{
    // A change is reported first, whatever errorFree says; that flag only tells apart the two
    // reasons why nothing was changed.
    if (changed)
        return "Die Schritte seit dem letzten fehlerfreien Stand sind zurückgenommen; „Wiederholen“ bringt sie zurück.";
    if (errorFree)
        return "Auf dem Spielfeld ist kein Fehler; es bleibt, wie es ist.";
    return "Im Verlauf gibt es keinen fehlerfreien Stand; das Spielfeld bleibt, wie es ist.";
}

std::string SpokenBackToErrorFree(std::string_view outcome, double cost)
{
    // The outcome brings its own full stop, so only a blank is put before the cost.
    return SpokenText(Text(AidCaption(Aid::BackToErrorFree)) + ", " + Text(outcome) + " " + SpokenCost(cost));
}

// Words one level of a tip: what is shown, what is spoken and which key leads on. Levels count
// from 1, and level must lie between 1 and the tip's number of levels.
NoteText TipNote(const BoardTip& tip, int level, bool repeated, const TipKeys& keys)
{
    const TipLevel& shown = tip.levels[static_cast<std::size_t>(level - 1)];
    NoteText note;
    const int count = tip.LevelCount();
    note.heading = count > 1 ? "Tipp, Stufe " + Number(level) + " von " + Number(count) : "Tipp";
    note.sentence = shown.sentence;
    note.legend = Legend(shown, tip.kind);
    // A level shown again costs nothing, nor does a tip of kind Nothing.
    const std::string cost = repeated || !tip.Costs() ? Text(Free) : CostText(Aid::Tip);
    // A full stop after the cost, where a colon would be read out as a word
    // by screen readers that speak punctuation.
    note.spoken = SpokenText(note.heading + (repeated ? ", noch einmal, " : ", ") + cost + ". " + note.sentence);
    // Before the last level the next one is offered with its price. At the last, a step can be
    // applied and a mistake leads to the way back; for Nothing, next stays empty.
    if (level < count)
        note.next = "Noch einmal " + keys.tip + ": Stufe " + Number(level + 1) + ", " + CostText(Aid::Tip) + ".";
    else if (tip.kind == TipKind::Step)
        note.next = keys.applyTip + ": Tipp anwenden, " + Text(Free) + ".";
    else if (tip.kind != TipKind::Nothing)
        note.next = keys.backToErrorFree + ": zurück zum letzten fehlerfreien Stand, " +
                    CostText(Aid::BackToErrorFree) + ".";
    return note;
}

NoteText BackToErrorFreeNote(std::string_view outcome)
{
    NoteText note;
    note.heading = Text(AidCaption(Aid::BackToErrorFree));
    note.sentence = Text(outcome);
    note.spoken = SpokenText(note.heading + ". " + note.sentence);
    return note;
}

std::string AidsUsedText(const AidList& aids)
{
    if (aids.empty())
        return "ohne Hilfen";
    std::string text = "mit Hilfen: ";
    for (std::size_t i = 0; i < aids.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += AidCaption(aids[i]);
    }
    return text;
}

std::string ShareTime(std::int64_t milliseconds)
{
    // A negative time counts as zero, and started seconds are dropped: 3,725,900 ms are 3725
    // seconds, shown as "1:02:05". The hours are not wrapped at 24.
    const std::int64_t seconds = std::max<std::int64_t>(milliseconds, 0) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string DayResultLine(int year, int month, int day, int grade, std::int64_t milliseconds, const AidList& aids,
                          std::string_view code)
{
    // Formatted whole: the text stays one piece in the program.
    char head[64];
    // The size counts bytes, of which each dot and umlaut takes two; with a four-digit year the
    // text needs 43 including the final zero.
    std::snprintf(head, sizeof head, "Trepix · Rätsel des Tages %02d.%02d.%04d · ", day, month, year);
    const std::string dot = " · ";
    return head + std::string(GradeName(grade)) + dot + ShareTime(milliseconds) + dot + AidsUsedText(aids) + dot +
           "Code " + std::string(code);
}

}  // namespace trepix::wording
