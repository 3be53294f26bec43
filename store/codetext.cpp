#include "codetext.h"

#include <QByteArray>

#include <algorithm>
#include <limits>
#include <string_view>

namespace trepix {

QString CodeText(const PuzzleRef& ref)
{
    return QString::fromStdString(PuzzleCode(ref));
}

QString CollectionCode(int number, int variants)
{
    return CodeText(PuzzleRef::Collection(number, variants));
}

CodeReading ReadCode(const QString& text, int puzzleCount)
{
    // Codes are ASCII. A character beyond it becomes a byte no code holds
    // (one beyond Latin-1 a '?'), so that it is told as a wrong character
    // where it stands, as it would be in UTF-8.
    const QByteArray latin = text.toLatin1();
    return ReadPuzzleCode(std::string_view(latin.constData(), std::size_t(latin.size())), puzzleCount);
}

QString CodeProblemLine(const CodeReading& reading)
{
    return QString::fromStdString(CodeProblemText(reading));
}

std::optional<PuzzleRef> RefOfCode(const QString& code, int puzzleCount)
{
    const CodeReading reading = ReadCode(code, puzzleCount);
    if (!reading.ref || CodeText(*reading.ref) != code)
        return std::nullopt;
    return reading.ref;
}

std::pair<int, QString> PuzzleOfCodeWithNumber(const QString& code)
{
    // Read against the largest collection a code can name, so that a
    // collection puzzle this game lacks is still told apart from its
    // disguises. Only a code as the game writes it is read so.
    const CodeReading reading = ReadCode(code, std::numeric_limits<int>::max());
    if (!reading.ref || !reading.ref->IsCollection() ||
        std::any_of(code.begin(), code.end(), [](QChar c) { return c.isLower() || c.isSpace() || c == u'-'; }))
        return {0, code};
    return {reading.ref->number, reading.ref->variants == 0 ? code : CollectionCode(reading.ref->number)};
}

QString PuzzleOfCode(const QString& code)
{
    return PuzzleOfCodeWithNumber(code).second;
}

int CollectionNumberOfCode(const QString& code)
{
    return PuzzleOfCodeWithNumber(code).first;
}

}  // namespace trepix
