// The aids a player can use, each with what it costs. A game remembers the
// aids it used; the saved data names them by their keys, which never
// change, while the captions the window shows may.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace trepix {

enum class Aid {
    Eliminate,    // "Hilfe geben": strikes candidates
    FillOneCell,  // "Feld ausfüllen": fills one wrong cell
    ShowCorrect,  // "korrekte Einträge": marks correct entries
    Tip,          // "Tipp": shows the next step of reasoning, level by level
    // "Zurück zum letzten fehlerfreien Stand": takes back the changes since
    // the last board without a mistake, which only the solution can tell.
    BackToErrorFree,
};
inline constexpr Aid AllAids[] = {Aid::Eliminate, Aid::FillOneCell, Aid::ShowCorrect, Aid::Tip,
                                  Aid::BackToErrorFree};

// The key written into the saved data: "eliminate", "fillOneCell",
// "showCorrect", "tip", "backToErrorFree".
std::string_view AidKey(Aid aid);
// The caption of the aid's control, as UTF-8.
std::string_view AidCaption(Aid aid);
// The aid a saved name stands for: its key, or its caption as files of
// earlier versions of the game wrote it. Nothing for any other text.
std::optional<Aid> AidFromName(std::string_view name);

// What each aid costs, in days of the game clock; "Lösung zeigen" costs
// nothing but ends the game. A tip costs this for each level shown.
double AidPenalty(Aid aid);

// The aids a game used, each once, in the order first used.
using AidList = std::vector<Aid>;

}  // namespace trepix
