/*
 * Builds the program's German help as one HTML string and shows it in a dialog with a text view
 * and a close button; a free function at the end makes the HTML of the about text. The dialog's
 * constructor asks HelpText for the string once, and HelpText joins the rules, a table of aids
 * with their prices, longer prose, the menu overview and the table of keys. Shortcuts are read
 * from the actions in GameMenus and prices from the wording helpers, so both follow a change made
 * there. The names and sentences around them are written out here and have to be kept in step by
 * hand.
 */
#include "dialogs/helpdialog.h"

#include "access/readabletext.h"
#include "panel/aidtooltips.h"
#include "panel/ruleslines.h"
#include "window/gamemenus.h"
#include "wording.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace trepix {

namespace {

// Pixels between the columns of the help's tables.
constexpr int ColumnGap = 16;
// The levels of a tip of a step, as the help describes them.
constexpr int TipLevels = 3;

// One menu in the help's overview, „Zug“ (Alt+Z), with its items, each
// with its keys where it has some.
QString MenuParagraph(const QString& title, const QString& key,
                      const QList<std::pair<QString, const QAction*>>& items)
{
    // Collects one quoted entry per item, then splits off the final one so that it can be joined
    // with "und" instead of a comma. The list needs at least two items for the sentence to read
    // properly, and must not be empty, as takeLast needs an element to take. Names go into the
    // HTML unescaped, so an ampersand or angle bracket in one would have to be written as an
    // entity.
    QStringList named;
    for (const auto& [name, action] : items) {
        // A null action stands for an entry without keys to show, such as the two choices that
        // take effect with the next game. Such an entry, like one whose KeyNames is empty, is
        // listed by name alone, without empty brackets behind it.
        const QString keys = action ? KeyNames(action) : QString();
        named << QStringLiteral("„%1“").arg(name) + (keys.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(keys));
    }
    // Has to come before the join below: takeLast also removes the entry from the list, so it
    // isn't named twice. Of the three items under "Hilfe", two stay for the comma list and „Über
    // Trepix“ becomes the part after "und".
    const QString last = named.takeLast();
    // The four texts go in with a single arg call, which fills all markers in one pass; a percent
    // sign followed by a digit inside a name would not be taken for a marker. For "Hilfe" the
    // result reads „Hilfe“ (Alt+H): „Spielregeln und Tasten“, „Rätselschule…“ und „Über Trepix“,
    // with the keys in brackets after each item that has them.
    return QStringLiteral("<p>„%1“ (%2): %3 und %4.</p>").arg(title, key, named.join(QStringLiteral(", ")), last);
}

// The four menus and what each holds, as the menu bar arranges them.
QString MenusOverview(const GameMenus& menus)
{
    // Titles, Alt keys, item names and their order are literals, while the shortcut behind each
    // item is read from its action. A changed shortcut therefore shows up by itself, but an item
    // that is added, renamed or moved in the menu bar has to be changed here too.
    return QStringLiteral("<h2>Menüs</h2>") +
           MenuParagraph(QStringLiteral("Spiel"), QStringLiteral("Alt+S"),
                         {{QStringLiteral("Neues Spiel"), menus.newGame},
                          {QStringLiteral("Rätsel des Tages"), menus.dayPuzzle},
                          {QStringLiteral("Rätsel-Code kopieren"), menus.copyCode},
                          {QStringLiteral("Rätsel-Code eingeben…"), menus.enterCode},
                          {QStringLiteral("Rätsel eingeben…"), menus.enterPuzzle},
                          {QStringLiteral("Rätsel als Text kopieren"), menus.copyText},
                          {QStringLiteral("Bestzeiten…"), menus.bestTimes},
                          {QStringLiteral("Statistik…"), menus.statistics},
                          {QStringLiteral("Drucken…"), menus.print},
                          {QStringLiteral("Pause"), menus.pause},
                          {QStringLiteral("Beenden"), menus.quit}}) +
           MenuParagraph(QStringLiteral("Zug"), QStringLiteral("Alt+Z"),
                         {{QStringLiteral("Rückgängig"), menus.undo},
                          {QStringLiteral("Wiederholen"), menus.redo},
                          {QStringLiteral("Tipp"), menus.tip},
                          {QStringLiteral("Tipp anwenden"), menus.applyTip},
                          {QStringLiteral("Zurück zum letzten fehlerfreien Stand"), menus.backToErrorFree}}) +
           MenuParagraph(QStringLiteral("Einstellungen"), QStringLiteral("Alt+E"),
                         {{QStringLiteral("Schwierigkeit (ab dem nächsten Spiel)"), nullptr},
                          {QStringLiteral("Rätsel (ab dem nächsten Spiel)"), nullptr},
                          {QStringLiteral("Spielstand und Bestzeiten speichern"), menus.saving}}) +
           MenuParagraph(QStringLiteral("Hilfe"), QStringLiteral("Alt+H"),
                         {{QStringLiteral("Spielregeln und Tasten"), menus.help},
                          {QStringLiteral("Rätselschule…"), menus.school},
                          {QStringLiteral("Über Trepix"), nullptr}});
}

}  // namespace

// Puts the whole text together from its arguments and the shared constants, touching no widget.
// The helpers row and costs and the strings free, tip and wholeTip are prepared first, then one
// long expression joins the sections in reading order. Because keys and prices are looked up
// during the call, the string describes the shortcuts as they are at that moment; a later change
// needs a new call.
QString HelpDialog::HelpText(const GameMenus& menus, int puzzleCount)
{
    // The rules as the side panel shows them, an empty line between two
    // paragraphs, in the help's own typography: German quotation marks and
    // a proper multiplication sign.
    QString rules = QStringLiteral("<p>");
    // An empty line ends one paragraph and begins the next: the lines "a", "", "b" become two
    // paragraphs, a and b. Lines that follow each other without an empty one are joined with
    // nothing between them, so a space needed there has to be part of a line.
    for (const char* line : RulesLines) {
        QString text = QString::fromUtf8(line);
        // Both replacements must run before toHtmlEscaped, which turns the straight quotation
        // marks into entities; the quoted word would then no longer match.
        text.replace(QStringLiteral("\"Straßen\""), QStringLiteral("„Straßen“"));
        text.replace(QStringLiteral("9x9"), QStringLiteral("9×9"));
        rules += text.isEmpty() ? QStringLiteral("</p><p>") : text.toHtmlEscaped();
    }
    // Closes the paragraph opened before the loop or, if there was an empty line, the one opened
    // by the last of these, so that opening and closing tags stay paired.
    rules += QStringLiteral("</p>");
    // A clear gap between a key or an aid and what it does.
    const auto row = [](const QString& key, const QString& what) {
        // The gap fills %1 first, which leaves %2 and %3 for the two texts; these go in together,
        // so a marker inside key is not filled with what. Both texts are inserted as HTML without
        // escaping, and callers must have filled in their own markers beforehand. Each row belongs
        // between the opening and closing tags of a table, which the surrounding literals supply.
        return QStringLiteral("<tr><td style=\"padding-right: %1px\"><b>%2</b></td><td>%3</td></tr>")
            .arg(ColumnGap)
            .arg(key, what);
    };
    // Takes the price from CostText rather than from the sentence, so the help can't disagree with
    // the wording used elsewhere for the same aid. The price ends the text, which lets a caller
    // add a condition after it, as the rows for going back and for marking correct entries do.
    const auto costs = [](const QString& what, Aid aid) { return what + QStringLiteral(": ") + CostText(aid); };
    // The length is passed along with the data, so the conversion doesn't depend on a terminating
    // zero; the cast is there because Qt counts in a signed type.
    const QString free = QString::fromUtf8(wording::Free.data(), static_cast<qsizetype>(wording::Free.size()));
    // Looked up once because the row on tips names the key several times and the table of keys
    // shows it again.
    const QString tip = KeyNames(menus.tip);
    // A whole tip: each of its levels at the price of one.
    const QString wholeTip = QString::fromStdString(
        wording::MinutesText(TipLevels * wording::Minutes(AidPenalty(Aid::Tip))));
    // Each arg call belongs only to the literal directly before it, since it binds tighter than
    // the plus signs. The long prose is a single literal made of adjacent pieces: its three
    // chained calls fill %1 with the puzzle count, %2 with the key for entering a puzzle and %3
    // with the key for the day's puzzle. A plus sign put into the middle of it would cut the
    // earlier markers off from their values. The table of aids is opened by one literal and closed
    // at the start of that prose. TipLevels only sets the price of a whole tip; the three levels
    // are also spelled out in the sentences.
    return QStringLiteral("<h2>Spielregeln</h2>") + rules +
           QStringLiteral(
               "<h2>So wird gespielt</h2>"
               "<p>Ein Klick auf ein freies Feld (oder Enter, Leertaste oder eine Ziffer auf dem "
               "Feld des Cursors) öffnet daneben ein kleines Eingabefeld mit den Notizen des "
               "Feldes. Eine einzelne Ziffer ist der Wert des Feldes, mehrere Ziffern sind "
               "Kandidaten. Enter übernimmt die Eingabe, Esc schließt das Eingabefeld ohne sie.</p>"
               "<p>Die Uhr zählt die Spielzeit. Wer alle freien Felder richtig füllt, während die "
               "Uhr läuft, wird beglückwünscht.</p>"
               "<h2>Hilfen und ihr Preis</h2><table cellspacing=\"0\" cellpadding=\"2\">") +
           row(QStringLiteral("Hilfe geben"),
               costs(QStringLiteral("streicht bei jedem Feld die Kandidaten, die Zeile und Spalte "
                                    "schon enthalten"),
                     Aid::Eliminate)) +
           row(QStringLiteral("Feld ausfüllen"),
               costs(QStringLiteral("füllt ein falsches Feld richtig und hebt es kurz grün hervor, "
                                    "solange mindestens zwei falsch sind (kostet auch, wenn keins "
                                    "gefüllt wird)"),
                     Aid::FillOneCell)) +
           row(QStringLiteral("Tipp (Taste %1)").arg(tip),
               QStringLiteral("zeigt den nächsten Schritt in drei Stufen. Stufe 1, wo: ein breiter Rahmen "
                              "mit runden Ecken um eine Zeile, Spalte oder Straße und ein Satz, welche Art "
                              "Überlegung dort weiterhilft. %1 noch einmal, Stufe 2, was: die Felder, die sich "
                              "ändern, durchgezogen gerahmt. %1 noch einmal, Stufe 3, warum: was folgt "
                              "(durchgezogen) und worauf es beruht (gestrichelt), mit einem Satz, der es "
                              "erklärt. Jede Stufe kostet ")
                       .arg(tip) +
                   CostText(Aid::Tip) +
                   QStringLiteral(", der ganze Tipp %1; danach sagt %2 den Satz %3 noch einmal. "
                                  "Was eine Ziffer in Zeile oder Spalte ausschließt, gilt als bekannt. Eigene "
                                  "Fehler kommen zuerst: ein falscher Wert, dann ein gestrichener Kandidat, der "
                                  "ins Feld gehört. Bleibt kein Schritt, sagt der Tipp das, %3. Die Rahmen "
                                  "gehen mit der nächsten Änderung am Spielfeld")
                       .arg(wholeTip, tip, free)) +
           row(QStringLiteral("Tipp anwenden (%1)").arg(KeyNames(menus.applyTip)),
               QStringLiteral("macht nach Stufe 3 den Schritt auf dem Spielfeld, als ein Schritt zum "
                              "Zurücknehmen: %1")
                   .arg(free)) +
           row(QStringLiteral("Zurück (%1)").arg(KeyNames(menus.backToErrorFree)),
               costs(QStringLiteral("„Zurück zum letzten fehlerfreien Stand“ nimmt wie „Rückgängig“ alle "
                                    "Änderungen seit dem letzten Stand ohne falschen Wert und ohne gestrichenen "
                                    "Kandidaten, der ins Feld gehört, zurück; „Wiederholen“ bringt sie zurück"),
                     Aid::BackToErrorFree) +
                   QStringLiteral(", wenn es etwas zurücknimmt, sonst nichts")) +
           row(QStringLiteral("korrekte Einträge"),
               costs(QStringLiteral("markiert richtige Einträge gelb"), Aid::ShowCorrect) +
                   QStringLiteral(" je Ankreuzen")) +
           row(QStringLiteral("mögliche Werte"), QStringLiteral("zeigt oder verbirgt die Kandidaten: %1").arg(free)) +
           row(QStringLiteral("Lösung zeigen"),
               QStringLiteral("hält die Uhr an und zeigt die ganze Lösung; das Spiel gilt dann nicht als "
                              "gelöst")) +
           QStringLiteral(
               "</table><h2>Schwierigkeit, Bestzeiten und Spielstand</h2>"
               "<p>Unter „Einstellungen › Schwierigkeit (ab dem nächsten Spiel)“ wählt man, woher die "
               "nächsten Rätsel kommen: mit "
               "„Alle“ (so beginnt Trepix) aus allen Rätseln, gleich welcher Stufe, sonst nur aus "
               "einer Stufe: leicht, mittel, schwer oder sehr schwer. Das Rätsel auf dem Spielfeld "
               "bleibt; die Wahl gilt ab dem nächsten „Neues Spiel“.</p>"
               "<h2>Neue Rätsel und Rätsel-Codes</h2>"
               "<p>Unter „Einstellungen › Rätsel (ab dem nächsten Spiel)“ kommen neue Spiele „aus der "
               "Sammlung“ der %1 Rätsel (so beginnt Trepix) oder „neu erzeugt“: dann macht Trepix "
               "für jedes Spiel ein neues Rätsel der gewählten Schwierigkeit, mit genau einer "
               "Lösung, die sich ohne Raten finden lässt. Das Rätsel auf dem Spielfeld bleibt; "
               "die Wahl gilt ab dem nächsten „Neues Spiel“.</p>"
               "<p>Jedes Rätsel hat einen kurzen Code aus Ziffern und Buchstaben. „Spiel › "
               "Rätsel-Code kopieren“ legt den Code des laufenden Spiels in die "
               "Zwischenablage; mit „Spiel › Rätsel-Code eingeben…“ spielt man das Rätsel eines "
               "Codes, auf jedem Rechner dasselbe. Groß- und Kleinschreibung zählen nicht, und "
               "ein vertipptes Zeichen fällt auf, statt ein anderes Rätsel zu geben.</p>"
               "<h2>Rätsel aus Zeitung und Heft</h2>"
               "<p>„Spiel › Rätsel eingeben…“ (%2) öffnet ein leeres, ganz weißes Spielfeld. "
               "Mit den Pfeiltasten wählt man ein Feld; 1 bis 9 schreibt eine vorgegebene Ziffer "
               "oder, auf einem schwarzen Feld, dessen Hinweis; die Leertaste oder # macht das Feld "
               "schwarz oder wieder weiß; Rücktaste oder Entf leeren es; Strg+Z und Strg+Y nehmen "
               "zurück und wiederholen. Mit der Maus wählt ein Klick das Feld, ein Rechtsklick "
               "macht es schwarz oder weiß, und die Knöpfe neben dem Spielfeld tun dasselbe wie die "
               "Tasten. Neben dem Spielfeld steht nach jeder Änderung, was das Rätsel ergibt: ein "
               "Widerspruch mit Regel und Ort, keine Lösung, mehrere Lösungen mit einem Feld, in "
               "dem sie sich unterscheiden (oft eine vergessene Vorgabe), oder genau eine Lösung "
               "mit ihrer Schwierigkeit; die Felder, die es nennt, sind auf dem Spielfeld "
               "schraffiert umrahmt. „Spielen“ startet das Rätsel erst, wenn es genau eine "
               "Lösung hat, mit allen Hilfen und einem eigenen Rätsel-Code; „Verwerfen“ lässt das "
               "laufende Spiel, wie es war.</p>"
               "<p>„Spiel › Rätsel als Text kopieren“ legt das Rätsel des Spielfelds (ohne die "
               "eigenen Einträge) als Text aus 9 Zeilen in die Zwischenablage: . für ein leeres "
               "weißes Feld, 1 bis 9 für eine Vorgabe, # für ein schwarzes Feld und #4 für ein "
               "schwarzes Feld mit dem Hinweis 4; Leerzeichen zwischen den Feldern zählen nicht. "
               "Mit Strg+V fügt man einen solchen Text in das Spielfeld zum Eingeben ein.</p>"
               "<p>„Aus Bild…“ liest das Rätsel aus einem Bild seines Gitters: einem Foto, einem "
               "Scan oder der ersten Seite einer PDF-Datei; Strg+V mit einem Bild in der "
               "Zwischenablage und eine Bilddatei, die man auf das Fenster zieht, tun dasselbe. "
               "Felder, die unsicher gelesen sind, tragen in jeder Ecke ein Dreieck und werden "
               "unter dem Urteil genannt, bis man sie ändert; Strg+Z holt das Spielfeld von "
               "vorher zurück.</p>"
               "<p>Trepix speichert nichts, bis „Einstellungen › Spielstand und Bestzeiten speichern“ "
               "angekreuzt wird. Dann merkt es sich jedes gelöste Rätsel mit der Zeit der Uhr "
               "(die Kosten der Hilfen eingerechnet, „Lösung zeigen“ zählt nicht), die "
               "Schwierigkeit und das laufende Spiel, das beim nächsten Start mit seiner Zeit "
               "weitergeht. „Spiel › Bestzeiten…“ zeigt die Bestzeiten je Stufe und je Rätsel.</p>"
               "<h2>Rätsel des Tages und Statistik</h2>"
               "<p>„Spiel › Rätsel des Tages“ (%3) spielt das Rätsel des heutigen Tages, auf jedem "
               "Rechner dasselbe: in der gewählten Schwierigkeit, mit „Alle“ montags und dienstags "
               "leicht, mittwochs und donnerstags mittel, freitags und samstags schwer, sonntags "
               "sehr schwer. Nach dem Lösen nennt die Gratulation die Serie (an wie vielen Tagen in Folge "
               "das Rätsel gelöst ist) und kopiert mit „Ergebnis kopieren“ eine Zeile zum Teilen.</p>"
               "<p>„Spiel › Statistik…“ zeigt je Stufe und für eigene Rätsel, wie viele Spiele "
               "begonnen, gelöst, ohne Hilfen gelöst, mit „Lösung zeigen“ beendet oder verlassen "
               "wurden, die beste, mittlere und durchschnittliche Zeit und die letzten zehn Zeiten, "
               "die Zeiten über die Wochen als Diagramm und als Tabelle und den Monat der Rätsel des "
               "Tages. „Als CSV speichern…“ schreibt jedes Spiel als Zeile für eine "
               "Tabellenkalkulation. Ohne Speichern zählt nur dieser Lauf.</p>"
               "<h2>Drucken</h2>"
               "<p>„Spiel › Drucken…“ bringt Rätsel aufs Papier: dieses Rätsel (wie gegeben oder mit "
               "den Einträgen bisher) oder 1 bis 100 neue, aus der Sammlung oder neu erzeugt, in einer "
               "Schwierigkeit; 1, 2, 4 oder 6 je Seite, auf Wunsch mit den Lösungen am Ende und "
               "tonersparend mit grauen statt schwarzen Feldern. Unter jedem Rätsel steht sein Code: "
               "eingegeben, bringt er das Rätsel zurück ins Spiel, zum Prüfen oder für einen Tipp. "
               "Die Vorschau druckt auf jedem Drucker des Systems oder speichert eine PDF-Datei.</p>")
               .arg(puzzleCount)
               .arg(KeyNames(menus.enterPuzzle))
               .arg(KeyNames(menus.dayPuzzle)) +
           MenusOverview(menus) + QStringLiteral("<h2>Tasten</h2><table cellspacing=\"0\" cellpadding=\"2\">") +
           row(QStringLiteral("← → ↑ ↓"), QStringLiteral("Cursor auf dem Spielfeld bewegen")) +
           row(QStringLiteral("Enter, Leertaste"), QStringLiteral("Eingabefeld auf dem Feld des Cursors öffnen")) +
           row(QStringLiteral("1 … 9"), QStringLiteral("Eingabefeld mit dieser Ziffer öffnen")) +
           row(QStringLiteral("Enter im Eingabefeld"), QStringLiteral("Eingabe übernehmen")) +
           row(QStringLiteral("Esc im Eingabefeld"), QStringLiteral("Eingabefeld schließen, ohne zu übernehmen")) +
           row(KeyName(Qt::Key_Tab) + QStringLiteral(", ") + KeyName(Qt::SHIFT | Qt::Key_Tab),
               QStringLiteral("zum nächsten oder vorigen Bedienelement")) +
           row(KeyNames(menus.newGame), QStringLiteral("Neues Spiel")) +
           row(KeyNames(menus.undo), QStringLiteral("Rückgängig")) +
           row(KeyNames(menus.print), QStringLiteral("Drucken")) +
           row(tip, QStringLiteral("Tipp, und noch einmal: die nächste Stufe")) +
           row(KeyNames(menus.applyTip), QStringLiteral("Tipp anwenden")) +
           row(KeyNames(menus.backToErrorFree), QStringLiteral("Zurück zum letzten fehlerfreien Stand")) +
           row(QStringLiteral("T"), QStringLiteral("Spielzeit ansagen (für Bildschirmleser)")) +
           row(KeyNames(menus.redo), QStringLiteral("Wiederholen")) +
           row(KeyNames(menus.pause), QStringLiteral("Pause und weiter (weiter auch mit einem Klick aufs "
                                                         "Spielfeld)")) +
           row(KeyNames(menus.enterPuzzle), QStringLiteral("Rätsel eingeben")) +
           row(KeyNames(menus.dayPuzzle), QStringLiteral("Rätsel des Tages")) +
           row(KeyNames(menus.help), QStringLiteral("diese Hilfe")) +
           row(KeyNames(menus.quit), QStringLiteral("Beenden")) + QStringLiteral("</table>");
}

// Reads menus and puzzleCount only while it runs and keeps neither, so they needn't outlive the
// call. The widgets are created with the dialog as parent and are deleted with it. Showing the
// dialog is left to the caller.
HelpDialog::HelpDialog(const GameMenus& menus, int puzzleCount, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpDialog"));
    setWindowTitle(QStringLiteral("Spielregeln und Tasten"));
    auto* text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("HelpText"));
    // Read line by line with the arrow keys, by eye and by ear (before any
    // text: screen readers keep the first view of it they get).
    MakeReadable(text);
    // Reuses the window title, which therefore has to be set before this line; otherwise the name
    // would be empty.
    text->setAccessibleName(windowTitle());
    // The text is built once here and not refreshed, so a dialog that stays open keeps the keys
    // and prices it was created with.
    text->setHtml(HelpText(menus, puzzleCount));
    // Asking for the standard button gives it the reject role, which it keeps when its label is
    // replaced below. The button lookup can't come back null, as Close is among the buttons
    // requested here.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // German whether or not Qt's own translations are installed.
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    // The button box only reports the click; without this connection the close button would do
    // nothing. Esc reaches the same reject through QDialog itself, so both ways end with the same
    // result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Passing the dialog to the layout installs it there. The text view takes up the spare height
    // when the window grows, while the row with the button keeps its own.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Only a starting size: the user can change it, and the view scrolls whatever doesn't fit.
    resize(520, 560);
    // Puts the focus on the text instead of the button, so the arrow keys work on the help as soon
    // as the dialog opens. The dialog isn't visible yet; Qt remembers the request and gives the
    // focus once the window becomes active.
    text->setFocus(Qt::OtherFocusReason);
}

// Returns HTML like HelpText, so whatever displays it has to treat it as rich text. The count is
// passed in by the caller, so the number in the text is only as current as that argument.
QString AboutText(int puzzleCount)
{
    // TREPIX_VERSION must be a macro that expands to a string literal, because QStringLiteral
    // works on literals at compile time and would not accept a variable. The version fills %1 and
    // the count then fills %2; the number is written without a thousands separator, so 1500
    // puzzles read as "1500 Rätsel in der Sammlung".
    return QStringLiteral(
               "<h3>Trepix %1</h3>"
               "<p>Ein Zahlenrätsel: weiße Straßen mit aufeinanderfolgenden Ziffern.</p>"
               "<p>%2 Rätsel in der Sammlung und beliebig viele neu erzeugte; jedes hat "
               "einen Rätsel-Code, mit dem es sich weitergeben lässt.</p>"
               "<p>Lizenz: GNU General Public License, Version 3 oder später "
               "(GPL-3.0-or-later).</p>")
        .arg(QStringLiteral(TREPIX_VERSION))
        .arg(puzzleCount);
}

}  // namespace trepix
