// Build step: turns the puzzle collection text into a C++ table of lines,
// so the game carries its puzzles inside the program; with NAME and HEADER
// the table is NAME (and NAME's count NAMECount) declared in HEADER, as for
// the school's positions.
//   embed_lines INPUT OUTPUT [NAME HEADER]
#include "puzzlelist.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string CppLiteral(const std::string& line)
{
    std::string out = "\"";
    for (const unsigned char ch : line) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch >= 0x20 && ch < 0x7f) {
            out += static_cast<char>(ch);
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", ch);
            out += octal;
        }
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: embed_lines INPUT OUTPUT [NAME HEADER]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const trepix::PuzzleList list = trepix::PuzzleList::FromText(text.str());

    const std::string name = argc == 5 ? argv[3] : "BuiltinPuzzle";
    const std::string header = argc == 5 ? argv[4] : "builtin_puzzles.h";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated from " << argv[1] << " by embed_lines; do not edit.\n"
        << "#include \"" << header << "\"\n\n"
        << "namespace trepix {\n\n"
        << "const std::string_view " << name << "Lines[] = {\n";
    for (int i = 0; i < list.LineCount(); ++i)
        out << "    " << CppLiteral(list.Line(i)) << ",\n";
    out << "};\n\n"
        << "const int " << name << "LineCount = " << list.LineCount() << ";\n\n"
        << "}  // namespace trepix\n";
    return out ? 0 : 1;
}
