/*
 * Maps an aid to its saved key, its caption and its penalty through one switch for each, and turns
 * a saved name back into an aid by trying the first two over AllAids. An aid left out of that
 * array could be written but not read back.
 */
#include "aids.h"

#include "gameclock.h"

namespace trepix {

std::string_view AidKey(Aid aid)
{
    switch (aid) {
    case Aid::Eliminate: return "eliminate";
    case Aid::FillOneCell: return "fillOneCell";
    case Aid::ShowCorrect: return "showCorrect";
    case Aid::Tip: return "tip";
    case Aid::BackToErrorFree: return "backToErrorFree";
    }
    return {};
}

std::string_view AidCaption(Aid aid)
{
    switch (aid) {
    case Aid::Eliminate: return "Hilfe geben";
    case Aid::FillOneCell: return "Feld ausfüllen";
    case Aid::ShowCorrect: return "korrekte Einträge";
    case Aid::Tip: return "Tipp";
    case Aid::BackToErrorFree: return "Zurück zum letzten fehlerfreien Stand";
    }
    return {};
}

std::optional<Aid> AidFromName(std::string_view name)
{
    // The match is exact, byte for byte; an empty name finds nothing, since the listed aids all
    // have a non-empty key and caption.
    for (const Aid aid : AllAids)
        if (name == AidKey(aid) || name == AidCaption(aid))
            return aid;
    return std::nullopt;
}

double AidPenalty(Aid aid)
{
    switch (aid) {
    case Aid::Eliminate: return PenaltyEliminate;
    case Aid::FillOneCell: return PenaltyFillOneCell;
    case Aid::ShowCorrect: return PenaltyShowCorrect;
    case Aid::Tip: return PenaltyTip;
    case Aid::BackToErrorFree: return PenaltyBackToErrorFree;
    }
    return 0.0;
}

}  // namespace trepix
