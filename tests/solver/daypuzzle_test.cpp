// The day's puzzle: the same date and grade give the same code on every
// machine and in every later Trepix (the table below is frozen: a change
// to it breaks every player's comparison of times), each code makes a
// puzzle of its grade, "Alle" takes the weekday's grade, and a made puzzle
// is known again as a day's.
#include "daypuzzle.h"
#include "grades.h"
#include "logical_solver.h"
#include "madepuzzle.h"
#include "puzzlecode.h"
#include "wording.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace trepix {
namespace {

struct FrozenDay {
    CalendarDay day;
    std::array<const char*, GradeCount> codes;  // leicht, mittel, schwer, sehr schwer
};

// Never change: generated once, with the generator of version 1. The days
// hold a year's turn, a leap day and its neighbours, the changes of summer
// time, and days far apart.
constexpr FrozenDay Frozen[] = {
    {{2026, 12, 17}, {"3X25663GJ6", "MMTZZ4YTX", "ENYKM9J7T", "48HCRTZ3B3"}},
    {{2026, 12, 18}, {"48NEG73UKQ", "UNV4B8HQ9", "45ZWV3BPQC", "4EU2R3UHS8"}},
    {{2026, 12, 31}, {"3C59BQ2USJ", "3P83FFFRXE", "3E35GU8WMY", "3EDUWNVA69"}},
    {{2027, 1, 1}, {"3FXBQSTU3S", "3DCYGCWVYW", "3MWTN99HH6", "7KGUR974E"}},
    {{2027, 3, 28}, {"3H5SE3VKN7", "3UFCKS7NGH", "HGT43W68U", "XYA5P8SG6"}},
    {{2027, 10, 31}, {"3UK5K947AV", "KV7GWSQE7", "BNQEXVJRY", "3KFFEDTQKX"}},
    {{2028, 2, 28}, {"3GGKY7WKN6", "W2DFB3EMN", "48WNKV7HP5", "HDZSB8AWG"}},
    {{2028, 2, 29}, {"QREHMSD9V", "47PUZ6Z4S6", "MTA59Y2GP", "JCJ8TEFG9"}},
    {{2028, 3, 1}, {"H22GRYBAK", "4GFX7M2P3M", "4C768G2UFN", "45U45NN9NR"}},
    {{2030, 6, 15}, {"3Z23NQXAKK", "3WVEBKP7E", "3RHFACE9QF", "HF55S2865"}},
    {{2038, 1, 19}, {"3QEVFW6VD3", "DK8VMA2QA", "8Z7VK539C", "UE52SN5X7"}},
    {{2000, 1, 1}, {"4FFU68A8XQ", "4DS5Q4KK9F", "45P355SPJE", "3R63BXPMAC"}},
    {{2099, 12, 31}, {"33ZJVHMQH2", "493FXM24GW", "3SK4B4SQ5S", "95MNXPJ2N"}},
    {{2026, 1, 5}, {"44BXTCGXTV", "368UKGEV8R", "46Q4UU7K22", "3YMP3R6UFT"}},
};

std::string DayText(const CalendarDay& day)
{
    return std::to_string(day.year) + "-" + std::to_string(day.month) + "-" + std::to_string(day.day);
}

TEST(DayPuzzle, FrozenDaysAndGradesGiveTheirCodes)
{
    for (const FrozenDay& frozen : Frozen)
        for (int grade = 1; grade <= GradeCount; ++grade) {
            SCOPED_TRACE(DayText(frozen.day) + " grade " + std::to_string(grade));
            const PuzzleRef ref = DayPuzzle(frozen.day, grade);
            EXPECT_EQ(ref.version, 1);
            EXPECT_EQ(ref.grade, grade);
            EXPECT_EQ(PuzzleCode(ref), frozen.codes[std::size_t(grade - 1)]);
        }
}

// A code that made no puzzle would leave the player without the day's.
TEST(DayPuzzle, EveryFrozenCodeMakesAPuzzleOfItsGrade)
{
    for (const FrozenDay& frozen : Frozen)
        for (int grade = 1; grade <= GradeCount; ++grade) {
            SCOPED_TRACE(DayText(frozen.day) + " grade " + std::to_string(grade));
            const std::optional<Puzzle> puzzle = solver::MakePuzzle(DayPuzzle(frozen.day, grade));
            ASSERT_TRUE(puzzle);
            const solver::LogicalResult solved = solver::SolveLogically(*puzzle);
            EXPECT_TRUE(solved.solved);
            EXPECT_EQ(static_cast<int>(solver::GradeOf(solved.hardest)), grade);
        }
}

TEST(DayPuzzle, AllTakesTheWeekdaysGrade)
{
    struct Case {
        CalendarDay day;
        int weekday;
        int grade;
    };
    const Case cases[] = {
        {{2026, 12, 14}, 1, GradeGentle},   {{2026, 12, 15}, 2, GradeGentle}, {{2026, 12, 16}, 3, GradeModerate},
        {{2026, 12, 17}, 4, GradeModerate}, {{2026, 12, 18}, 5, GradeTough},  {{2026, 12, 19}, 6, GradeTough},
        {{2026, 12, 20}, 7, GradeHard},     {{2028, 2, 29}, 2, GradeGentle},  {{2000, 1, 1}, 6, GradeTough},
        {{1970, 1, 1}, 4, GradeModerate},   {{1969, 12, 28}, 7, GradeHard},   {{2100, 3, 1}, 1, GradeGentle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DayText(c.day));
        EXPECT_EQ(Weekday(c.day), c.weekday);
        EXPECT_EQ(DayPuzzleGrade(c.day, AllGrades), c.grade);
        // A difficulty chosen goes over the weekday's.
        for (int grade = 1; grade <= GradeCount; ++grade)
            EXPECT_EQ(DayPuzzleGrade(c.day, grade), grade);
    }
}

TEST(DayPuzzle, AMadePuzzleIsKnownAgainAsADays)
{
    const CalendarDay today{2027, 1, 1};
    struct Case {
        const char* name;
        PuzzleRef ref;
        std::optional<CalendarDay> day;
    };
    const Case cases[] = {
        {"today's", DayPuzzle(today, GradeTough), today},
        {"last year's, across the year's turn", DayPuzzle({2026, 1, 2}, GradeHard), CalendarDay{2026, 1, 2}},
        {"the leap day's", DayPuzzle({2028, 2, 29}, GradeGentle), std::nullopt},  // after today
        {"beyond the days looked at", DayPuzzle({2025, 1, 1}, GradeGentle), std::nullopt},
        {"another seed", PuzzleRef::Made(1, GradeTough, DayPuzzle(today, GradeTough).seed + 1), std::nullopt},
        {"another grade's seed", PuzzleRef::Made(1, GradeGentle, DayPuzzle(today, GradeTough).seed), std::nullopt},
        {"a collection puzzle", PuzzleRef::Collection(1, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayOfDayPuzzle(c.ref, today, 400), c.day);
    }
    EXPECT_EQ(DayOfDayPuzzle(DayPuzzle({2028, 2, 29}, GradeGentle), {2028, 3, 1}, 2), (CalendarDay{2028, 2, 29}));
}

TEST(DayPuzzle, TheResultLineNamesDayGradeTimeAidsAndCode)
{
    struct Case {
        int grade;
        std::int64_t ms;
        AidList aids;
        const char* line;
    };
    const Case cases[] = {
        {GradeTough, 754'999, {}, "Trepix · Rätsel des Tages 17.12.2026 · schwer · 0:12:34 · ohne Hilfen · Code 3GKM"},
        {GradeHard, 3'600'000 * 12 + 5'000, {Aid::Tip, Aid::FillOneCell},
         "Trepix · Rätsel des Tages 17.12.2026 · sehr schwer · 12:00:05 · mit Hilfen: Tipp, Feld ausfüllen · Code 3GKM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wording::DayResultLine(2026, 12, 17, c.grade, c.ms, c.aids, "3GKM"), c.line);
}

}  // namespace
}  // namespace trepix
