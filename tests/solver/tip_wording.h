// What a level of a tip must not give away, read from its sentence.
#pragma once

#include <regex>
#include <string>

namespace trepix::test {

// A digit is named as "die 7", "Ziffer 7", "Ziffern 1, 2" or "Hinweis 4".
inline bool NamesADigit(const std::string& sentence)
{
    static const std::regex digit("(die|Ziffer|Ziffern|Hinweis) [1-9]");
    return std::regex_search(sentence, digit);
}

// A cell is named as "Zeile 4, Spalte 2" (or "Zeile 2 und 5, Spalte 3").
inline bool NamesACell(const std::string& sentence)
{
    static const std::regex cell("Zeile [1-9]( und [1-9])*, Spalte");
    return std::regex_search(sentence, cell);
}

}  // namespace trepix::test
