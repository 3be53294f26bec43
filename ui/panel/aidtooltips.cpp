/*
 * Builds the German tooltips of the aids, joining fixed sentences with a cost that is looked up
 * instead of written out. AidToolTip asks CostText for the cost once and puts it into the sentence
 * of the given aid, so a changed cost needs no change to the texts here. The two tooltips without
 * a cost in time are constant.
 */
#include "panel/aidtooltips.h"

#include "wording.h"

namespace trepix {

QString CostText(Aid aid)
{
    // The qualifier is needed: a plain CostText would call this very function without end.
    return QString::fromStdString(wording::CostText(aid));
}

QString AidToolTip(Aid aid)
{
    const QString cost = CostText(aid);
    // Each text must keep its %1, the place where arg puts the cost.
    switch (aid) {
    case Aid::Eliminate:
        return QStringLiteral("Streicht bei jedem Feld die Kandidaten, die seine Zeile und Spalte schon "
                              "enthalten.\nKostet %1.")
            .arg(cost);
    case Aid::FillOneCell:
        return QStringLiteral("Füllt ein falsches Feld mit seiner Ziffer und hebt es kurz hervor, solange "
                              "mindestens zwei Felder falsch sind.\nKostet %1, auch wenn kein Feld "
                              "gefüllt wird.")
            .arg(cost);
    case Aid::ShowCorrect:
        return QStringLiteral("Markiert richtige Einträge gelb.\nKostet %1 bei jedem Ankreuzen.").arg(cost);
    case Aid::Tip:
        return QStringLiteral("Zeigt den nächsten Schritt in drei Stufen: wo er liegt, was sich ändert, warum. "
                              "Eigene Fehler kommen zuerst.\nKostet %1 je Stufe; nichts, wenn kein Schritt "
                              "bleibt.")
            .arg(cost);
    case Aid::BackToErrorFree:
        return QStringLiteral("Nimmt alle Änderungen seit dem letzten Stand ohne Fehler zurück; "
                              "„Wiederholen“ bringt sie zurück.\nKostet %1, wenn es etwas zurücknimmt.")
            .arg(cost);
    }
    // Reached only by a value outside the cases above, which gets an empty tooltip; a new aid
    // needs its own case.
    return {};
}

QString ShowCandidatesToolTip()
{
    return QStringLiteral("Zeigt oder verbirgt die Kandidaten in den freien Feldern.\nKostet nichts.");
}

QString RevealSolutionToolTip()
{
    return QStringLiteral("Zeigt die ganze Lösung und hält die Uhr an.\nKostet keine Zeit, aber das "
                          "Spiel gilt dann nicht als gelöst.");
}

}  // namespace trepix
