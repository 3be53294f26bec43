// trepix-puzzles: the developer's tool for the puzzle collection.
//   trepix-puzzles check FILE...
//   trepix-puzzles grade FILE
//   trepix-puzzles grades FILE OUTPUT
//   trepix-puzzles generate [--seed N] [--count N] [--grade GRADE] [--keep FILE]
//   trepix-puzzles school FILE OUTPUT [--made N] [--per-lesson N]
#include "checker.h"
#include "exact_solver.h"
#include "generator.h"
#include "logical_solver.h"
#include "school.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace trepix::solver;

namespace {

constexpr const char* Usage =
    "usage: trepix-puzzles check FILE...\n"
    "       trepix-puzzles grade FILE\n"
    "       trepix-puzzles grades FILE OUTPUT\n"
    "       trepix-puzzles generate [--seed N] [--count N] [--grade gentle|moderate|tough|hard]\n"
    "                               [--keep FILE]\n"
    "       trepix-puzzles school FILE OUTPUT [--made N] [--per-lesson N]\n"
    "\n"
    "check     reports every fault of a collection file as FILE:LINE: message\n"
    "grade     one line per puzzle: grade, hardest deduction, givens, clues, solver times\n"
    "grades    writes the grade of every puzzle as a C++ table (1 gentle .. 4 hard) to OUTPUT\n"
    "generate  writes a collection of COUNT new puzzles (default 1) to standard output,\n"
    "          numbered 1..COUNT; with --grade all of that grade, else the grades in turn.\n"
    "          --keep takes the puzzles numbered above COUNT unchanged from a collection\n"
    "          file and keeps the new ones different from them under every disguise.\n";

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The collection in a file; says so on the error stream when the file
// cannot be read.
std::optional<Collection> ReadCollectionFile(const std::string& path)
{
    const auto text = ReadFile(path);
    if (!text) {
        std::cerr << path << ": cannot read the file\n";
        return std::nullopt;
    }
    return ReadCollection(trepix::PuzzleList::FromText(*text));
}

int Check(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << Usage;
        return 2;
    }
    bool ok = true;
    for (int k = 2; k < argc; ++k) {
        const auto text = ReadFile(argv[k]);
        if (!text) {
            std::cerr << argv[k] << ": cannot read the file\n";
            ok = false;
            continue;
        }
        for (const auto& message : CheckCollectionText(argv[k], *text)) {
            std::cerr << message << "\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}

int GradeFile(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << Usage;
        return 2;
    }
    const auto read = ReadCollectionFile(argv[2]);
    if (!read)
        return 1;
    const Collection& collection = *read;
    for (const auto& fault : collection.faults)
        std::cerr << FormatFault(argv[2], fault) << "\n";
    std::array<int, trepix::GradeCount + 1> perGrade{};
    int unsolved = 0;
    for (const auto& entry : collection.puzzles) {
        using Clock = std::chrono::steady_clock;
        const trepix::Puzzle& problem = entry.puzzle;
        const auto t0 = Clock::now();
        const LogicalResult result = SolveLogically(problem);
        const auto t1 = Clock::now();
        const int solutions = CountSolutions(problem, 2);
        const auto t2 = Clock::now();
        const double logicalMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double exactMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
        char line[256];
        if (result.solved) {
            const Grade grade = GradeOf(result.hardest);
            ++perGrade[static_cast<int>(grade)];
            std::snprintf(line, sizeof line, "puzzle %2d: %-8s %-17s givens %2d  clues %d  black %2d  "
                          "logical %.3f ms  exact %.3f ms%s",
                          entry.number, std::string(GradeName(grade)).c_str(),
                          std::string(DeductionName(result.hardest)).c_str(), entry.puzzle.GivenCount(),
                          entry.puzzle.ClueCount(), entry.puzzle.BlackCount(), logicalMs, exactMs,
                          solutions == 1 ? "" : "  NOT UNIQUE");
        } else {
            ++unsolved;
            std::snprintf(line, sizeof line, "puzzle %2d: %-8s %-17s givens %2d  clues %d  black %2d  "
                          "logical %.3f ms  exact %.3f ms  (%d solutions or more)",
                          entry.number, "stuck", "-", entry.puzzle.GivenCount(), entry.puzzle.ClueCount(),
                          entry.puzzle.BlackCount(), logicalMs, exactMs, solutions);
        }
        std::cout << line << "\n";
    }
    std::cout << "grades:";
    for (int g = 1; g <= trepix::GradeCount; ++g)
        std::cout << " " << GradeName(static_cast<Grade>(g)) << " " << perGrade[g];
    std::cout << ", stuck " << unsolved << "\n";
    return collection.faults.empty() && unsolved == 0 ? 0 : 1;
}

// The build step that compiles the grades into the game next to the
// collection: BuiltinPuzzleGradeTable[n] is the grade of puzzle n (1 gentle
// .. 4 hard), entry 0 unused. Nothing is written unless every puzzle
// 1..count is there and the logical solver solves it.
int WriteGradeTable(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << Usage;
        return 2;
    }
    const auto read = ReadCollectionFile(argv[2]);
    if (!read)
        return 1;
    const Collection& collection = *read;
    bool ok = collection.faults.empty() && collection.count >= 1;
    for (const auto& fault : collection.faults)
        std::cerr << FormatFault(argv[2], fault) << "\n";
    if (collection.count < 1)
        std::cerr << argv[2] << ": no puzzle count\n";
    std::vector<int> grades(ok ? collection.count + 1 : 0, 0);
    for (const auto& entry : collection.puzzles) {
        if (!ok)
            break;
        const LogicalResult result = SolveLogically(entry.puzzle);
        if (!result.solved) {
            std::cerr << FormatFault(argv[2], {entry.headerLine, "puzzle " + std::to_string(entry.number) +
                                                                     ": cannot be solved without guessing"})
                      << "\n";
            ok = false;
            continue;
        }
        grades[entry.number] = static_cast<int>(GradeOf(result.hardest));
    }
    for (int number = 1; ok && number < static_cast<int>(grades.size()); ++number) {
        if (grades[number] == 0) {
            std::cerr << argv[2] << ": puzzle " << number << " is missing\n";
            ok = false;
        }
    }
    if (!ok)
        return 1;

    std::ostringstream table;
    table << "// Generated from " << argv[2] << " by trepix-puzzles grades; do not edit.\n"
          << "#include \"builtin_puzzles.h\"\n\n"
          << "namespace trepix {\n\n"
          << "// The grade of puzzle n, 1 gentle .. 4 hard; entry 0 is no puzzle.\n"
          << "const int BuiltinPuzzleGradeTable[] = {\n   ";
    for (std::size_t number = 0; number < grades.size(); ++number)
        table << " " << grades[number] << "," << (number % 20 == 19 ? "\n   " : "");
    table << "\n};\n\n"
          << "const int BuiltinPuzzleGradeTableSize = " << grades.size() << ";\n\n"
          << "}  // namespace trepix\n";
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << table.str();
    return out ? 0 : 1;
}

int Generate(int argc, char** argv)
{
    std::uint64_t seed = 1;
    int count = 1;
    std::optional<Grade> grade;
    std::string keepFile;
    for (int k = 2; k < argc; ++k) {
        const std::string option = argv[k];
        if (k + 1 >= argc) {
            std::cerr << Usage;
            return 2;
        }
        const std::string value = argv[++k];
        if (option == "--seed") {
            seed = std::stoull(value);
        } else if (option == "--count") {
            count = std::stoi(value);
        } else if (option == "--grade") {
            grade = ParseGrade(value);
            if (!grade) {
                std::cerr << "unknown grade " << value << "\n" << Usage;
                return 2;
            }
        } else if (option == "--keep") {
            keepFile = value;
        } else {
            std::cerr << Usage;
            return 2;
        }
    }
    if (count < 0) {
        std::cerr << Usage;
        return 2;
    }
    std::vector<NumberedPuzzle> keep;
    if (!keepFile.empty()) {
        const auto read = ReadCollectionFile(keepFile);
        if (!read)
            return 1;
        // Only the kept blocks must be sound; the rest of the file is replaced.
        const Collection& kept = *read;
        for (const auto& entry : kept.puzzles) {
            if (entry.number <= count)
                continue;
            const auto faults = CheckRules(entry);
            for (const auto& fault : faults)
                std::cerr << FormatFault(keepFile, fault) << "\n";
            if (!faults.empty())
                return 1;
            keep.push_back({entry.number, entry.puzzle});
        }
        for (int number = count + 1; number <= count + static_cast<int>(keep.size()); ++number) {
            if (std::none_of(keep.begin(), keep.end(), [number](const auto& p) { return p.number == number; })) {
                std::cerr << keepFile << ": the puzzles above " << count << " must be numbered "
                          << count + 1 << ".." << count + keep.size() << "\n";
                return 1;
            }
        }
    }
    std::vector<NumberedPuzzle> all = GeneratePuzzles(seed, count, keep, grade);
    all.insert(all.end(), keep.begin(), keep.end());
    std::cout << CollectionText(all);
    return 0;
}

int School(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << Usage;
        return 2;
    }
    trepix::tools::SchoolOptions options;
    for (int k = 4; k < argc; ++k) {
        const std::string option = argv[k];
        if (k + 1 >= argc) {
            std::cerr << Usage;
            return 2;
        }
        if (option == "--made")
            options.madeCount = std::stoi(argv[++k]);
        else if (option == "--per-lesson")
            options.perLesson = std::stoi(argv[++k]);
        else {
            std::cerr << Usage;
            return 2;
        }
    }
    const auto read = ReadCollectionFile(argv[2]);
    if (!read)
        return 1;
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    const bool ok = trepix::tools::WriteSchool(*read, options, out, std::cerr);
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot write the file\n";
        return 1;
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "check")
            return Check(argc, argv);
        if (command == "grade")
            return GradeFile(argc, argv);
        if (command == "grades")
            return WriteGradeTable(argc, argv);
        if (command == "generate")
            return Generate(argc, argv);
        if (command == "school")
            return School(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "trepix-puzzles: " << error.what() << "\n";
        return 2;
    }
    std::cerr << Usage;
    return 2;
}
