// The game's German words for what many of its texts name: where a cell, a
// line or a run lies, lists of digits, what the aids cost, the names of the
// modifier keys, and the lines that tell what an aid did, the tip's note
// among them. The tip's sentences, the editor's verdict, the text form's
// errors, the window's announcements, its tooltips and its help take their
// words from here, so that each is written once. UTF-8 throughout.
#pragma once

#include "aids.h"
#include "cells.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trepix {

struct BoardTip;
struct CommandResult;

namespace wording {

// Places, rows and columns counted from 1 as the player sees them.
std::string RowName(int row);              // "Zeile 4"
std::string ColumnName(int col);           // "Spalte 3"
std::string CellPlace(int row, int col);   // "Zeile 4, Spalte 3"
std::string CellPlace(const Cell& cell);
// A line as the solver counts them, rows 0 to 8, then columns 9 to 17:
// "Zeile 4" or "Spalte 3".
std::string LineName(int line);
// Where cells of a line lie along it, by their numbers there (columns in
// a row, rows in a column): "Spalte 2", "Spalte 2 und 5".
std::string Along(int line, const std::vector<int>& numbers);
// A run of a line from its cell numbered first to the one numbered last
// along it: "Straße in Zeile 4 von Spalte 2 bis 6".
std::string RunPlace(int line, int first, int last);
// Cells named together: "Zeile 1, Spalte 7, 8 und 9" when they share a
// row, "Zeile 2 und 5, Spalte 3" when they share a column, else each whole.
std::string CellsPlace(const std::vector<Cell>& cells);
// The cells a picture was read with doubt in, each whole, in the order
// given: "2 Felder unsicher: Zeile 3, Spalte 7; Zeile 8, Spalte 1." or
// "1 Feld unsicher: Zeile 3, Spalte 7."; empty for none.
std::string DoubtfulCellsLine(const std::vector<Cell>& cells);
// A line as a label shows it: the word of a place ("Zeile", "Spalte", the
// "bis" of a run) and the number after it joined by a no-break space
// (U+00A0), so that wrapping never leaves "Zeile" at one line's end and its
// number on the next. Screen readers read the space as any other.
std::string KeepPlacesTogether(std::string_view line);
inline constexpr std::string_view NoBreakSpace = "\xC2\xA0";

// Items joined as German lists are: "a", "a und b", "a, b und c" (or with
// "oder" as the last joint).
std::string Joined(const std::vector<std::string>& items, std::string_view last = "und");
// A count with its word: "1 Minute", "12 Kandidaten gestrichen".
std::string Counted(int count, std::string_view one, std::string_view many);
// Digit characters as said one by one: "1, 2, 5".
std::string DigitsSaid(std::string_view digits);
// Digits named in a sentence: "die 7", "die 3 und die 7", "die Ziffern 1,
// 3 und 7"; with "oder": "die 3 oder die 7", "eine der Ziffern 1, 3 oder 7".
std::string DigitsNamed(const std::vector<int>& digits, std::string_view last = "und");

// What costs nothing.
inline constexpr std::string_view Free = "kostenlos";
// Days of the game clock in whole minutes.
int Minutes(double days);
// "1 Minute", "10 Minuten".
std::string MinutesText(int minutes);
// An aid's cost on the clock, from the aids' own table: "1 Minute".
std::string CostText(Aid aid);
// What a cost in days comes to: "kostet 1 Minute", "kostenlos".
std::string SpokenCost(double days);

// The modifier keys by their German names, and a key with its modifiers
// as the menus show it: "H", "Umschalt+H", "Strg+Umschalt+F".
inline constexpr std::string_view ControlKey = "Strg";
inline constexpr std::string_view ShiftKey = "Umschalt";
inline constexpr std::string_view AltKey = "Alt";
std::string KeyCombination(bool control, bool shift, bool alt, std::string_view key);

// What an aid changed on the board: a filled cell ("Zeile 3, Spalte 4
// ausgefüllt mit 7"), struck candidates ("12 Kandidaten gestrichen") or
// "nichts geändert". A cell left with a single digit counts as filled.
std::string SpokenChange(const CommandResult& did);
// What an aid did: its caption, what it changed and what it cost ("Hilfe
// geben, 12 Kandidaten gestrichen, kostet 1 Minute").
std::string AidOutcome(Aid aid, const CommandResult& did);
// A box of an aid ticked: "korrekte Einträge ausgewählt, kostet 2 Minuten".
std::string TickedOutcome(Aid aid, double cost);
// "Tipp anwenden" made the step: "Tipp angewendet, kostenlos".
std::string TipAppliedOutcome();
// What "Zurück zum letzten fehlerfreien Stand" did: took steps back
// (changed), or nothing on a board without a mistake, or nothing as the
// history holds no board without one.
std::string BackToErrorFreeOutcome(bool changed, bool errorFree);
// That outcome as said: caption, outcome and cost.
std::string SpokenBackToErrorFree(std::string_view outcome, double cost);

// A shown line as a screen reader is to say it. At their default level
// screen readers name semicolons, colons, brackets and dashes aloud
// ("Semikolon", "runde Klammer auf"); here each becomes the pause of a
// comma, so "falsch; erst wenn" is said "falsch, erst wenn" and "Feld
// (kostet nichts)." is said "Feld, kostet nichts.". The hyphen of a
// compound ("Rätsel-Code", read as "dash") becomes a space, and German
// quotation marks ("double low quote") go. Full stops and commas stay:
// they are passed silently.
std::string SpokenText(std::string_view shown);

// The note over the rules: a heading above a sentence, below it how the
// board marks the tip's cells and what comes next; the spoken line is what
// screen readers hear.
struct NoteText {
    std::string heading;   // "Tipp, Stufe 1 von 3"
    std::string sentence;
    std::string legend;    // may be empty
    std::string next;      // may be empty
    std::string spoken;
};
// The keys the note names, as the actions hold them.
struct TipKeys {
    std::string tip;              // the next level
    std::string applyTip;         // makes the step
    std::string backToErrorFree;  // after a mistake
};
// The note of a tip on show at level (from 1), told again for nothing when
// repeated.
NoteText TipNote(const BoardTip& tip, int level, bool repeated, const TipKeys& keys);
// The note after "Zurück zum letzten fehlerfreien Stand": its outcome.
NoteText BackToErrorFreeNote(std::string_view outcome);

// The aids a game used, for a line to share: "ohne Hilfen", or "mit
// Hilfen: Tipp, Feld ausfüllen" by their captions, in the order used.
std::string AidsUsedText(const AidList& aids);
// A time on the clock as a line to share writes it, hours unpadded:
// "0:12:34".
std::string ShareTime(std::int64_t milliseconds);
// The day's puzzle solved, as one line to share: "Trepix · Rätsel des
// Tages 17.12.2026 · schwer · 0:12:34 · ohne Hilfen · Code 3GKM".
std::string DayResultLine(int year, int month, int day, int grade, std::int64_t milliseconds, const AidList& aids,
                          std::string_view code);

}  // namespace wording
}  // namespace trepix
