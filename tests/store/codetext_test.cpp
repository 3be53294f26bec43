#include "codetext.h"

#include "game.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

using trepix::CodeReading;
using trepix::CodeText;
using trepix::CollectionCode;
using trepix::Game;
using trepix::PuzzleRef;

constexpr int PuzzleCount = 500;

QString MadeCode()
{
    return CodeText(PuzzleRef::Made(1, 3, 0xC0FFEE));
}

// "Rätsel-Code eingeben…" reads what the player typed as text: whatever
// the characters, it names the same puzzle and tells the same problem as
// the code's reader given the text as UTF-8, as the dialog did before.
TEST(CodeText, TypedTextIsReadAsItsUtf8Would)
{
    const QString collection = CollectionCode(17, Game::VariantInvert);
    const QString texts[] = {
        collection,
        collection.toLower(),
        QStringLiteral(" ") + collection.left(2) + QStringLiteral("-") + collection.mid(2) + QStringLiteral("\t"),
        MadeCode(),
        CollectionCode(PuzzleCount + 1),  // of a newer Trepix
        QString(),
        QStringLiteral(" - "),
        collection + collection,  // too long
        collection.left(collection.size() - 1) + QChar(collection.endsWith(u'2') ? u'3' : u'2'),  // mistyped
        QStringLiteral("IL0O"),
        collection + QStringLiteral("?"),
        collection + QStringLiteral("ä"),
        QStringLiteral("ä") + collection,
        collection.left(2) + QChar(0x00A0) + collection.mid(2),  // a blank that does not break
        collection.left(2) + QStringLiteral("€") + collection.mid(2),
        QStringLiteral("２３４"),  // full-width digits
        QStringLiteral("\U0001F600"),
        QString(QChar(0xD83D)),  // a lone surrogate
        QString(12, u'2') + QStringLiteral("ä"),
        QString(13, u'2'),
        QString(QChar(0)),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const CodeReading reading = trepix::ReadCode(text, PuzzleCount);
        const CodeReading utf8 = trepix::ReadPuzzleCode(text.toStdString(), PuzzleCount);
        EXPECT_EQ(reading.ref, utf8.ref);
        EXPECT_EQ(reading.problem, utf8.problem);
        EXPECT_EQ(trepix::CodeProblemLine(reading), QString::fromStdString(trepix::CodeProblemText(utf8)));
    }
    EXPECT_EQ(trepix::ReadCode(collection.toLower(), PuzzleCount).ref, PuzzleRef::Collection(17, Game::VariantInvert));
}

// A file's code names a puzzle only as the game writes it, and only one
// this game has.
TEST(CodeText, AFilesCodeNamesAPuzzleOnlyAsTheGameWritesIt)
{
    const QString collection = CollectionCode(17, Game::VariantInvert);
    const struct {
        const char* what;
        QString code;
        std::optional<PuzzleRef> ref;
    } cases[] = {
        {"a collection puzzle in disguise", collection, PuzzleRef::Collection(17, Game::VariantInvert)},
        {"the collection's last", CollectionCode(PuzzleCount), PuzzleRef::Collection(PuzzleCount, 0)},
        {"a made puzzle", MadeCode(), PuzzleRef::Made(1, 3, 0xC0FFEE)},
        {"in small letters", collection.toLower(), std::nullopt},
        {"with a hyphen", collection.left(3) + QStringLiteral("-") + collection.mid(3), std::nullopt},
        {"with a blank", QStringLiteral(" ") + collection, std::nullopt},
        {"a puzzle of a newer Trepix", CollectionCode(PuzzleCount + 1), std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trepix::RefOfCode(c.code, PuzzleCount), c.ref);
    }
}

// Best times are kept per puzzle, whatever its disguises: the collection's
// puzzles by their code without disguises, even those of a newer Trepix;
// every other code, and a code not as the game writes it, as it is.
TEST(CodeText, APuzzleIsItsCodeWithoutDisguises)
{
    const struct {
        const char* what;
        QString code;
        int number;
        QString puzzle;
    } cases[] = {
        {"in disguise", CollectionCode(17, Game::AllVariants), 17, CollectionCode(17)},
        {"without", CollectionCode(17), 17, CollectionCode(17)},
        {"of a newer Trepix, in disguise", CollectionCode(70'000, Game::VariantFlip), 70'000, CollectionCode(70'000)},
        {"a made puzzle", MadeCode(), 0, MadeCode()},
        {"in small letters", CollectionCode(17, Game::VariantFlip).toLower(), 0,
         CollectionCode(17, Game::VariantFlip).toLower()},
        {"with a hyphen", QStringLiteral("-") + CollectionCode(17, Game::VariantFlip), 0,
         QStringLiteral("-") + CollectionCode(17, Game::VariantFlip)},
        {"no code", QStringLiteral("XYZ"), 0, QStringLiteral("XYZ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trepix::PuzzleOfCodeWithNumber(c.code), std::pair(c.number, c.puzzle));
        EXPECT_EQ(trepix::PuzzleOfCode(c.code), c.puzzle);
        EXPECT_EQ(trepix::CollectionNumberOfCode(c.code), c.number);
    }
}

}  // namespace
