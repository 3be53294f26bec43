// The words the game's texts share: places, lists, costs, keys, and the
// lines composed of them (the tip's note, what an aid did).
#include "gamesession.h"
#include "tip.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trepix {
namespace {

using namespace wording;

TEST(WordingTest, PlacesNameRowsBeforeColumnsCountedFromOne)
{
    const struct {
        std::string said;
        std::string expected;
    } cases[] = {
        {CellPlace(4, 2), "Zeile 4, Spalte 2"},
        {CellPlace(Cell{2, 4}), "Zeile 4, Spalte 2"},
        {LineName(0), "Zeile 1"},
        {LineName(8), "Zeile 9"},
        {LineName(9), "Spalte 1"},
        {LineName(17), "Spalte 9"},
        {Along(3, {2}), "Spalte 2"},
        {Along(3, {2, 5}), "Spalte 2 und 5"},
        {Along(11, {1, 4, 7}), "Zeile 1, 4 und 7"},
        {RunPlace(3, 2, 6), "Straße in Zeile 4 von Spalte 2 bis 6"},
        {RunPlace(11, 5, 9), "Straße in Spalte 3 von Zeile 5 bis 9"},
        {CellsPlace({{7, 1}}), "Zeile 1, Spalte 7"},
        {CellsPlace({{7, 1}, {8, 1}, {9, 1}}), "Zeile 1, Spalte 7, 8 und 9"},
        {CellsPlace({{3, 2}, {3, 5}}), "Zeile 2 und 5, Spalte 3"},
        {CellsPlace({{1, 1}, {2, 2}}), "Zeile 1, Spalte 1 und Zeile 2, Spalte 2"},
        {DoubtfulCellsLine({}), ""},
        {DoubtfulCellsLine({{7, 3}}), "1 Feld unsicher: Zeile 3, Spalte 7."},
        {DoubtfulCellsLine({{7, 3}, {1, 8}}), "2 Felder unsicher: Zeile 3, Spalte 7; Zeile 8, Spalte 1."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.said, c.expected);
}

TEST(WordingTest, ShownPlacesKeepTheirWordAndNumberTogether)
{
    const std::string nb(NoBreakSpace);
    // The blank is replaced only between a whole place word and the number right after it.
    // "Zeilen", "Teilspalte" and "Überbis" merely contain such a word, two blanks break the pair,
    // and a "Zeile" at the very end has nothing to be tied to. In "Spalte 2 und 5" the 5 follows
    // "und", so its blank stays an ordinary one.
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"Widerspruch: zwei 5 in Zeile 1.", "Widerspruch: zwei 5 in Zeile" + nb + "1."},
        {"Zeile 2, Spalte 3: „x“", "Zeile" + nb + "2, Spalte" + nb + "3: „x“"},
        {"die " + RunPlace(3, 2, 6) + " hat 5 Felder",
         "die Straße in Zeile" + nb + "4 von Spalte" + nb + "2 bis" + nb + "6 hat 5 Felder"},
        {"Spalte 2 und 5", "Spalte" + nb + "2 und 5"},
        // Only a place's word right before its number.
        {"nur 3 Zeilen mit Feldern, es braucht 9.", "nur 3 Zeilen mit Feldern, es braucht 9."},
        {"Hinweis 5 in seiner Zeile.", "Hinweis 5 in seiner Zeile."},
        {"Zeile x und Spalte  4", "Zeile x und Spalte  4"},
        {"Überbis 2, Teilspalte 3, Zeile", "Überbis 2, Teilspalte 3, Zeile"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepPlacesTogether(c.line), c.shown) << c.line;
}

TEST(WordingTest, ListsAndDigitsReadAsGermanLists)
{
    // Joined puts its word, "und" unless told otherwise, before the last item with no comma there.
    // DigitsNamed repeats the article for up to two digits and changes to a collective form from
    // three on, where "oder" also turns "die Ziffern" into "eine der Ziffern".
    const struct {
        std::string said;
        std::string expected;
    } cases[] = {
        {Joined({}), ""},
        {Joined({"a"}), "a"},
        {Joined({"a", "b"}), "a und b"},
        {Joined({"a", "b", "c"}, "oder"), "a, b oder c"},
        {DigitsSaid("125"), "1, 2, 5"},
        {DigitsSaid("7"), "7"},
        {DigitsNamed({7}), "die 7"},
        {DigitsNamed({3, 7}), "die 3 und die 7"},
        {DigitsNamed({3, 7}, "oder"), "die 3 oder die 7"},
        {DigitsNamed({1, 3, 7}), "die Ziffern 1, 3 und 7"},
        {DigitsNamed({1, 3, 7}, "oder"), "eine der Ziffern 1, 3 oder 7"},
        {Counted(1, "Kandidat gestrichen", "Kandidaten gestrichen"), "1 Kandidat gestrichen"},
        {Counted(12, "Kandidat gestrichen", "Kandidaten gestrichen"), "12 Kandidaten gestrichen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.said, c.expected);
}

TEST(WordingTest, CostsComeInWholeMinutesFromTheAidsTable)
{
    // Costs are fractions of a day, which has 1440 minutes: 10.0 / 1440 is ten minutes.
    EXPECT_EQ(MinutesText(1), "1 Minute");
    EXPECT_EQ(MinutesText(10), "10 Minuten");
    EXPECT_EQ(SpokenCost(0), "kostenlos");
    // Less than half a minute rounds to nothing.
    EXPECT_EQ(SpokenCost(0.4 / 1440), "kostenlos");
    EXPECT_EQ(SpokenCost(1.0 / 1440), "kostet 1 Minute");
    EXPECT_EQ(SpokenCost(10.0 / 1440), "kostet 10 Minuten");
    // What the player is told each aid costs is what the clock is charged.
    for (const Aid aid : AllAids) {
        const int minutes = Minutes(AidPenalty(aid));
        // A penalty that rounded to zero would be announced as "kostenlos" although the clock was
        // charged.
        EXPECT_GT(minutes, 0) << AidKey(aid);
        // Compared exactly, not within a tolerance, so a penalty of a minute and a half would fail
        // here instead of being told as a rounded figure.
        EXPECT_EQ(AidPenalty(aid), minutes / 1440.0) << AidKey(aid);
        EXPECT_EQ(CostText(aid), MinutesText(minutes)) << AidKey(aid);
        EXPECT_EQ(SpokenCost(AidPenalty(aid)), "kostet " + CostText(aid)) << AidKey(aid);
    }
    EXPECT_EQ(CostText(Aid::FillOneCell), "10 Minuten");
    EXPECT_EQ(CostText(Aid::Tip), "1 Minute");
}

TEST(WordingTest, KeysNameTheirModifiersInGerman)
{
    // The three flags stand for Strg, Umschalt and Alt in that order, which is also the order in
    // the text.
    EXPECT_EQ(KeyCombination(false, false, false, "H"), "H");
    EXPECT_EQ(KeyCombination(false, true, false, "H"), "Umschalt+H");
    EXPECT_EQ(KeyCombination(true, true, false, "F"), "Strg+Umschalt+F");
    EXPECT_EQ(KeyCombination(true, true, true, "F"), "Strg+Umschalt+Alt+F");
    EXPECT_EQ(KeyCombination(false, false, true, "F1"), "Alt+F1");
}

// A tip of three levels, or of one, of the given kind.
BoardTip TipOf(TipKind kind, int levels)
{
    BoardTip tip;
    tip.kind = kind;
    for (int level = 1; level <= levels; ++level) {
        TipLevel shown;
        shown.sentence = "Satz " + std::to_string(level) + ".";
        shown.areas = {{1, 4, 9, 4}};
        // Each level marks different things so that each gets its own legend: the first only
        // areas, the second also a changing cell, the third conclusions and reasons in place of
        // the changing cell.
        if (level >= 2)
            shown.changing = {{2, 4}};
        if (level == 3) {
            shown.changing.clear();
            shown.concluded = {{2, 4, 7}};
            shown.reasons = {{3, 4}};
        }
        tip.levels.push_back(shown);
    }
    return tip;
}

TEST(WordingTest, TipNoteNamesLevelCostAndTheKeysItIsGiven)
{
    // In order, the keys for the next level, for applying the tip and for going back. All three
    // differ, so the expected lines show which one was used.
    const TipKeys keys{"J", "Alt+J", "Strg+K"};
    const BoardTip step = TipOf(TipKind::Step, 3);

    // Levels count from one here. The flag after the level says that it is being shown again,
    // which makes it free.
    const NoteText first = TipNote(step, 1, false, keys);
    EXPECT_EQ(first.heading, "Tipp, Stufe 1 von 3");
    EXPECT_EQ(first.sentence, "Satz 1.");
    EXPECT_EQ(first.legend, "Breiter Rahmen mit runden Ecken: wo es liegt.");
    EXPECT_EQ(first.spoken, "Tipp, Stufe 1 von 3, 1 Minute. Satz 1.");
    EXPECT_EQ(first.next, "Noch einmal J: Stufe 2, 1 Minute.");

    EXPECT_EQ(TipNote(step, 2, false, keys).legend,
              "Breiter Rahmen mit runden Ecken: wo es liegt. Durchgezogener Rahmen: was sich ändert.");

    const NoteText last = TipNote(step, 3, true, keys);
    EXPECT_EQ(last.spoken, "Tipp, Stufe 3 von 3, noch einmal, kostenlos. Satz 3.");
    EXPECT_EQ(last.legend, "Breiter Rahmen mit runden Ecken: wo es liegt. Durchgezogener Rahmen: was daraus folgt. "
                           "Gestrichelter Rahmen: worauf es beruht.");
    EXPECT_EQ(last.next, "Alt+J: Tipp anwenden, kostenlos.");

    // After the last level of a mistake the note points to the way back, with its cost, instead of
    // applying the tip. The solid frame also changes its meaning in the legend, from what changes
    // to where the mistake is.
    const NoteText mistake = TipNote(TipOf(TipKind::WrongValue, 3), 3, false, keys);
    EXPECT_EQ(mistake.next, "Strg+K: zurück zum letzten fehlerfreien Stand, 2 Minuten.");
    EXPECT_EQ(TipNote(TipOf(TipKind::WrongValue, 3), 2, false, keys).legend,
              "Breiter Rahmen mit runden Ecken: wo es liegt. Durchgezogener Rahmen: wo der Fehler steckt.");

    // With nothing to show there is no level count, no cost even on first showing, and no next
    // step.
    const NoteText nothing = TipNote(TipOf(TipKind::Nothing, 1), 1, false, keys);
    EXPECT_EQ(nothing.heading, "Tipp");
    EXPECT_EQ(nothing.spoken, "Tipp, kostenlos. Satz 1.");
    EXPECT_EQ(nothing.next, "");
}

TEST(WordingTest, AidOutcomesSayCaptionChangeAndCost)
{
    CommandResult filled;
    filled.filled = FilledCell{{4, 3}, 7};
    filled.cost = AidPenalty(Aid::FillOneCell);
    EXPECT_EQ(AidOutcome(Aid::FillOneCell, filled), "Feld ausfüllen, Zeile 3, Spalte 4 ausgefüllt mit 7, kostet 10 Minuten");
    CommandResult struck;
    // The count is of candidates, not cells: "12" gives two and "3" gives one, so three are
    // reported for two cells.
    struck.struck = {{{1, 1}, "12", 0}, {{2, 1}, "3", 0}};
    struck.cost = AidPenalty(Aid::Eliminate);
    EXPECT_EQ(AidOutcome(Aid::Eliminate, struck), "Hilfe geben, 3 Kandidaten gestrichen, kostet 1 Minute");
    EXPECT_EQ(TickedOutcome(Aid::ShowCorrect, AidPenalty(Aid::ShowCorrect)),
              "korrekte Einträge ausgewählt, kostet 2 Minuten");
    EXPECT_EQ(TipAppliedOutcome(), "Tipp angewendet, kostenlos");

    // The first flag says that steps were taken back, the second that the board had no mistake to
    // begin with. With both false, the history holds no state free of mistakes.
    const std::string back = BackToErrorFreeOutcome(true, false);
    EXPECT_EQ(back, "Die Schritte seit dem letzten fehlerfreien Stand sind zurückgenommen; „Wiederholen“ bringt sie "
                    "zurück.");
    // The sentence goes through the spoken form: its semicolon becomes a comma and its quotation
    // marks vanish, while the full stop before the cost stays.
    EXPECT_EQ(SpokenBackToErrorFree(back, AidPenalty(Aid::BackToErrorFree)),
              "Zurück zum letzten fehlerfreien Stand, Die Schritte seit dem letzten fehlerfreien Stand sind "
              "zurückgenommen, Wiederholen bringt sie zurück. kostet 2 Minuten");
    EXPECT_EQ(BackToErrorFreeOutcome(false, true), "Auf dem Spielfeld ist kein Fehler; es bleibt, wie es ist.");
    const std::string none = BackToErrorFreeOutcome(false, false);
    EXPECT_EQ(none, "Im Verlauf gibt es keinen fehlerfreien Stand; das Spielfeld bleibt, wie es ist.");
    const NoteText note = BackToErrorFreeNote(none);
    EXPECT_EQ(note.heading, "Zurück zum letzten fehlerfreien Stand");
    EXPECT_EQ(note.sentence, none);
    EXPECT_EQ(note.spoken,
              "Zurück zum letzten fehlerfreien Stand. Im Verlauf gibt es keinen fehlerfreien Stand, das Spielfeld "
              "bleibt, wie es ist.");
}

// Screen readers name semicolons, colons, brackets and dashes aloud at their
// default level; the spoken form pauses there instead, drops quotation
// marks, and leaves what they pass silently (commas, full stops) and times
// alone.
TEST(WordingTest, SpokenTextPausesWherePunctuationWouldBeNamed)
{
    // Neighbouring marks make one pause: "– (" becomes a single comma, and a bracket closing
    // before a full stop adds none. A colon at the end is dropped, and one between digits stays,
    // as in 0:12:34. A hyphen attached to the end of a word becomes a blank, so "Groß- und" ends
    // up with two, but a hyphen after a blank is kept, as in "3 - 1" and "-2".
    const struct {
        std::string shown;
        std::string said;
    } cases[] = {
        {"Ein Wert ist falsch; erst wenn er berichtigt ist, führt ein Tipp weiter.",
         "Ein Wert ist falsch, erst wenn er berichtigt ist, führt ein Tipp weiter."},
        {"In Zeile 1, Spalte 9 kann nur die 9 stehen: die 1 bis 8 sind schon da.",
         "In Zeile 1, Spalte 9 kann nur die 9 stehen, die 1 bis 8 sind schon da."},
        {"Feld ausfüllen (kostet auch, wenn keins gefüllt wird).", "Feld ausfüllen, kostet auch, wenn keins gefüllt wird."},
        {"Tipp (Taste H) zeigt den Schritt", "Tipp, Taste H, zeigt den Schritt"},
        {"Widerspruch – Zeile 3 hat zwei 5", "Widerspruch, Zeile 3 hat zwei 5"},
        {"Ende – (und mehr): fertig", "Ende, und mehr, fertig"},
        {"zurück; „Wiederholen“ bringt sie zurück.", "zurück, Wiederholen bringt sie zurück."},
        {"Groß- und Kleinschreibung", "Groß  und Kleinschreibung"},
        {"Zeit 0:12:34, gelöst.", "Zeit 0:12:34, gelöst."},
        {"Stufe 1, wo: ein Rahmen.", "Stufe 1, wo, ein Rahmen."},
        {"Nichts:", "Nichts"},
        {"Den Rätsel-Code der PDF-Datei", "Den Rätsel Code der PDF Datei"},
        {"Von 3 - 1 bis -2", "Von 3 - 1 bis -2"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenText(c.shown), c.said) << c.shown;
        // A text with a time in it is passed over, because its colons are meant to stay.
        for (const char named : {';', ':', '(', ')'})
            if (c.shown.find("0:") == std::string::npos)
                EXPECT_EQ(SpokenText(c.shown).find(named), std::string::npos) << c.shown;
    }
}

}  // namespace
}  // namespace trepix
