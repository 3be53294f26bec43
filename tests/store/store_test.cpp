#include "aidnames.h"
#include "besttimes.h"
#include "by_trying_puzzle.h"
#include "codetext.h"
#include "enteredpuzzle.h"
#include "store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
namespace trepix {
inline void PrintTo(Aid aid, std::ostream* os) { *os << AidKey(aid); }
}  // namespace trepix

namespace {

using trepix::LoadResult;
using trepix::SavedGame;
using trepix::SolvedGame;
using trepix::Store;
using trepix::StoreData;

constexpr int PuzzleCount = 500;
const QDateTime Now(QDate(2024, 3, 15), QTime(14, 25, 30));
const QString KeptName = QStringLiteral("store.json.damaged-20240315-142530");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

SolvedGame Solved(int puzzle, qint64 ms, QDate date = QDate(2024, 3, 1), QStringList aids = {})
{
    return SolvedGame{trepix::CollectionCode(puzzle), 1 + puzzle % 4, ms, std::move(aids), date};
}

QString MadeCode(int grade, std::uint32_t seed)
{
    return trepix::CodeText(trepix::PuzzleRef::Made(1, grade, seed));
}

// The code of a puzzle entered from paper that only trying solves.
QString ByTryingCode()
{
    const auto entered = trepix::ReadEnteredPuzzle(trepix::test::ByTryingPuzzleText).puzzle;
    return entered ? trepix::CodeText(trepix::PuzzleRef::Entered(*entered)) : QString();
}

// A solve of that puzzle, which has no grade.
SolvedGame SolvedByTrying(qint64 ms, QDate date = QDate(2024, 3, 3))
{
    return SolvedGame{ByTryingCode(), trepix::NoGrade, ms, {QStringLiteral("tip")}, date};
}

// A store with every kind of field filled, edge values included: a
// collection puzzle disguised and not, a made puzzle, new games made anew.
StoreData FullData()
{
    StoreData data;
    data.difficulty = 3;
    data.solved = {
        Solved(1, 0),
        Solved(PuzzleCount, trepix::MaxStoredMilliseconds, QDate(1999, 12, 31)),
        Solved(17, 754'321, QDate(2024, 2, 29),
               {QStringLiteral("eliminate"), QStringLiteral("fillOneCell"), QStringLiteral("showCorrect")}),
        SolvedGame{trepix::CollectionCode(17, trepix::Game::VariantInvert), 2, 700'000, {}, QDate(2024, 3, 1)},
        SolvedGame{MadeCode(4, 0xFFFF'FFFF), 4, 1'200'000, {QStringLiteral("tip")}, QDate(2024, 3, 2)},
    };
    data.source = trepix::PuzzleSource::Made;
    SavedGame game;
    game.code = trepix::CollectionCode(42, trepix::Game::VariantTranspose | trepix::Game::VariantMirror);
    for (std::size_t i = 0; i < game.notes.size(); ++i)
        game.notes[i] = QString::number(i % 10);
    game.notes[0] = QStringLiteral("-");
    game.notes[1] = QString();
    game.notes[2] = QStringLiteral("123456789ä");  // ten characters, one beyond ASCII
    game.notes[80] = QString(QChar(0xFF));
    game.elapsedMilliseconds = 3'600'001;
    game.showCorrect = true;
    game.showCandidates = false;
    game.aids = QStringList{QStringLiteral("fillOneCell")};
    data.game = game;
    return data;
}

// What a file of the oldest format held of data: the collection's solved
// games by number, without their disguises; the unfinished game within.
StoreData OldestPart(StoreData data)
{
    std::erase_if(data.solved, [](const SolvedGame& g) { return trepix::CollectionNumberOfCode(g.code) == 0; });
    for (SolvedGame& game : data.solved)
        game.code = trepix::PuzzleOfCode(game.code);
    data.source = trepix::PuzzleSource::Collection;
    return data;
}

// That file as the game wrote it then.
QJsonObject OldestFormat(const StoreData& data)
{
    QJsonObject root{{QStringLiteral("format"), trepix::OldestStoreFormat},
                     {QStringLiteral("difficulty"), data.difficulty}};
    QJsonArray solved;
    for (const SolvedGame& game : OldestPart(data).solved)
        solved.append(QJsonObject{{QStringLiteral("puzzle"), trepix::CollectionNumberOfCode(game.code)},
                                  {QStringLiteral("grade"), game.grade},
                                  {QStringLiteral("milliseconds"), double(game.milliseconds)},
                                  {QStringLiteral("aids"), QJsonArray::fromStringList(game.aids)},
                                  {QStringLiteral("date"), game.date.toString(Qt::ISODate)}});
    root[QStringLiteral("solved")] = solved;
    if (data.game) {
        const auto ref = trepix::RefOfCode(data.game->code, PuzzleCount);
        root[QStringLiteral("game")] = QJsonObject{
            {QStringLiteral("puzzle"), ref->number},
            {QStringLiteral("variants"), ref->variants},
            {QStringLiteral("notes"), QJsonArray::fromStringList(QStringList(data.game->notes.begin(), data.game->notes.end()))},
            {QStringLiteral("elapsedMilliseconds"), double(data.game->elapsedMilliseconds)},
            {QStringLiteral("showCorrect"), data.game->showCorrect},
            {QStringLiteral("showCandidates"), data.game->showCandidates},
            {QStringLiteral("aids"), QJsonArray::fromStringList(data.game->aids)}};
    }
    return root;
}

class StoreTest : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("store.json")); }
    QString GamePath() const { return Path() + QStringLiteral(".game"); }
    Store MakeStore() const { return Store(Path(), PuzzleCount, [] { return Now; }); }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(StoreTest, RoundTripKeepsEveryField)
{
    ASSERT_TRUE(dir.isValid());
    const StoreData data = FullData();
    ASSERT_TRUE(MakeStore().Save(data));

    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.keptAs, QString());
    EXPECT_EQ(loaded.data, data);

    // The file names its format version.
    const QJsonObject root = QJsonDocument::fromJson(ReadAll(Path())).object();
    EXPECT_EQ(root.value(QStringLiteral("format")).toInt(-1), trepix::StoreFormatVersion);
}

// The file is written by hand, so every character a name may hold must come
// back as it went in.
TEST_F(StoreTest, RoundTripKeepsAnyTextInNames)
{
    StoreData data = FullData();
    const QStringList names = {
        QStringLiteral("\"quoted\" and \\ back\\slashed\\"),
        QStringLiteral("tab\tnew line\ncarriage\r bell\x07 nul") + QChar(0) + QStringLiteral(" del\x7f"),
        QStringLiteral("Umlaut ä ß, Euro €, CJK 数独"),
        QString::fromUcs4(U"emoji \U0001F9E9 and \U00010000", -1),
        QStringLiteral("lone ") + QChar(0xD800) + QStringLiteral(" and ") + QChar(0xDC00),
        QStringLiteral("/</script>\u2028\u2029"),
    };
    data.solved[0].aids = names;
    data.game->aids = names;
    data.game->notes[5] = QString(QChar(0)) + QStringLiteral("\"\\") + QChar(0x1F) + QChar(0xFF);
    ASSERT_TRUE(MakeStore().Save(data));
    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.data, data);
    // Any JSON reader takes the file.
    QJsonParseError error{};
    QJsonDocument::fromJson(ReadAll(Path()), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
}

TEST_F(StoreTest, RoundTripWithoutOpenGame)
{
    StoreData data = FullData();
    data.game.reset();
    data.difficulty = 0;
    ASSERT_TRUE(MakeStore().Save(data));
    EXPECT_EQ(MakeStore().Load().data, data);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("store.json")});
}

// The unfinished game has a file of its own; the main file never holds it.
TEST_F(StoreTest, TheGameInProgressLiesInAFileOfItsOwn)
{
    Store store = MakeStore();
    ASSERT_TRUE(store.Save(FullData()));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("store.json"), QStringLiteral("store.json.game")}));
    EXPECT_FALSE(QJsonDocument::fromJson(ReadAll(Path())).object().contains(QStringLiteral("game")));
    const QByteArray main = ReadAll(Path());

    // A move writes the game alone.
    SavedGame moved = *FullData().game;
    moved.notes[40] = QStringLiteral("7");
    ASSERT_TRUE(store.SaveGame(moved));
    EXPECT_EQ(ReadAll(Path()), main);
    EXPECT_EQ(MakeStore().Load().data.game, moved);
    EXPECT_EQ(store.Written().game, moved);

    // A game finished leaves no file behind.
    ASSERT_TRUE(store.SaveGame(std::nullopt));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("store.json")});
    StoreData expected = FullData();
    expected.game.reset();
    EXPECT_EQ(MakeStore().Load().data, expected);
}

// When another instance wrote the main file since, a move merges as a whole
// save does: its solved game stays, and so does this game.
TEST_F(StoreTest, AMoveAfterAnotherInstanceWroteMergesAsASave)
{
    Store mine = MakeStore();
    ASSERT_TRUE(mine.Save(FullData()));
    Store other = MakeStore();
    StoreData theirs = other.Load().data;
    theirs.solved.push_back(Solved(99, 99'000));
    ASSERT_TRUE(other.Save(theirs));

    SavedGame moved = *FullData().game;
    moved.notes[0] = QStringLiteral("5");
    ASSERT_TRUE(mine.SaveGame(moved));
    const StoreData loaded = MakeStore().Load().data;
    EXPECT_EQ(loaded.game, moved);
    EXPECT_EQ(loaded.solved.size(), FullData().solved.size() + 1);
    EXPECT_EQ(loaded.solved.back(), Solved(99, 99'000));
}

TEST_F(StoreTest, MissingFileIsAFreshStartWithoutProblem)
{
    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.data, StoreData{});
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.keptAs, QString());
    EXPECT_TRUE(Entries().isEmpty()) << "Load created a file";
}

// The bytes of FullData's main file with one change made to the JSON.
QByteArray Changed(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject root = QJsonDocument::fromJson(trepix::SerializeStore(FullData())).object();
    change(root);
    return QJsonDocument(root).toJson();
}
// The same for a file of the oldest format.
QByteArray OldestChanged(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject root = OldestFormat(FullData());
    change(root);
    return QJsonDocument(root).toJson();
}
// The same for the unfinished game's file.
QByteArray GameChanged(const std::function<void(QJsonObject&)>& change)
{
    QJsonObject root = QJsonDocument::fromJson(trepix::SerializeGame(*FullData().game)).object();
    change(root);
    return QJsonDocument(root).toJson();
}
// A change to the game's file, or to the game in a file of the oldest
// format.
std::function<void(QJsonObject&)> InGameFile(const std::function<void(QJsonObject&)>& change)
{
    return [change](QJsonObject& root) {
        if (!root.contains(QStringLiteral("game"))) {
            change(root);
            return;
        }
        QJsonObject game = root[QStringLiteral("game")].toObject();
        change(game);
        root[QStringLiteral("game")] = game;
    };
}

// Changes one field of the first solved game, or of the open game.
std::function<void(QJsonObject&)> InSolved(const char* key, QJsonValue value)
{
    return [key, value](QJsonObject& root) {
        QJsonArray solved = root[QStringLiteral("solved")].toArray();
        QJsonObject first = solved[0].toObject();
        first[QLatin1String(key)] = value;
        solved[0] = first;
        root[QStringLiteral("solved")] = solved;
    };
}
// A change made to a file of the version that may hold games without a
// grade.
std::function<void(QJsonObject&)> InUngradedFormat(const std::function<void(QJsonObject&)>& change)
{
    return [change](QJsonObject& root) {
        root[QStringLiteral("format")] = trepix::UngradedStoreFormat;
        change(root);
    };
}
std::function<void(QJsonObject&)> InGame(const char* key, QJsonValue value)
{
    return InGameFile([key, value](QJsonObject& game) { game[QLatin1String(key)] = value; });
}
std::function<void(QJsonObject&)> OneNote(QString text)
{
    return InGameFile([text](QJsonObject& game) {
        QJsonArray notes = game[QStringLiteral("notes")].toArray();
        notes[40] = text;
        game[QStringLiteral("notes")] = notes;
    });
}
std::function<void(QJsonObject&)> NoteCount(int count)
{
    return InGameFile([count](QJsonObject& game) {
        QJsonArray notes = game[QStringLiteral("notes")].toArray();
        while (notes.size() < count)
            notes.append(QStringLiteral("1"));
        while (notes.size() > count)
            notes.removeLast();
        game[QStringLiteral("notes")] = notes;
    });
}

// The bytes of FullData as written, with text put in right after the first
// place that holds after: in the main file, or else in the game's.
QByteArray Inserted(const char* after, const char* text)
{
    QByteArray bytes = trepix::SerializeStore(FullData());
    if (!bytes.contains(after))
        bytes = trepix::SerializeGame(*FullData().game);
    const qsizetype at = bytes.indexOf(after);
    if (at < 0)
        return {};
    return bytes.insert(at + qsizetype(qstrlen(after)), text);
}

struct DamagedCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Damage to the unfinished game, in its own file or within a file of the
// oldest format.
struct GameDamage {
    const char* name;
    std::function<void(QJsonObject&)> change;
};
const GameDamage GameDamages[] = {
    {"ElapsedNegative", InGame("elapsedMilliseconds", -5)},
    {"GameAidsNotAList", InGame("aids", "Feld ausfüllen")},
    {"GameAidEmpty", InGame("aids", QJsonArray{QString()})},
    {"GameAidsNull", InGame("aids", QJsonValue())},
    {"ShowCorrectAsNumber", InGame("showCorrect", 1)},
    {"ShowCandidatesMissing", InGameFile([](QJsonObject& g) { g.remove(QStringLiteral("showCandidates")); })},
    {"EightyTwoNotes", NoteCount(82)},
    {"EightyNotes", NoteCount(80)},
    {"NotesNotAList", InGame("notes", "123")},
    {"NoteOfElevenCharacters", OneNote(QStringLiteral("12345678912"))},
    {"NoteBeyondLatin1", OneNote(QStringLiteral("1€"))},
    {"NoteNotText", InGameFile([](QJsonObject& g) {
         QJsonArray n = g[QStringLiteral("notes")].toArray();
         n[3] = 5;
         g[QStringLiteral("notes")] = n;
     })},
};

std::vector<DamagedCase> MainFileDamages()
{
    std::vector<DamagedCase> cases = {
    {"NotJson", [] { return QByteArray("Trepix war hier\n"); }},
    {"Empty", [] { return QByteArray(); }},
    {"Truncated", [] { QByteArray b = trepix::SerializeStore(FullData()); return b.left(b.size() / 2); }},
    {"BinaryGarbage", [] { return QByteArray("\x00\xff\xfe{\"format\":1", 15); }},
    {"TopLevelArray", [] { return QByteArray("[1, 2, 3]"); }},
    {"ForeignJson", [] { return QByteArray(R"({"name": "andere Anwendung", "version": 1})"); }},
    {"VersionZero", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("format")] = 0; }); }},
    {"VersionAsText", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("format")] = "2"; }); }},
    {"UnknownKey", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("cheats")] = true; }); }},
    {"DifficultyAsText", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("difficulty")] = "2"; }); }},
    {"DifficultyFive", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("difficulty")] = 5; }); }},
    {"DifficultyNegative", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("difficulty")] = -1; }); }},
    {"DifficultyMissing", [] { return Changed([](QJsonObject& r) { r.remove(QStringLiteral("difficulty")); }); }},
    {"SourceUnknown", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("source")] = "Zufall"; }); }},
    {"SourceMissing", [] { return Changed([](QJsonObject& r) { r.remove(QStringLiteral("source")); }); }},
    {"SourceInTheOldestFormat", [] { return OldestChanged([](QJsonObject& r) { r[QStringLiteral("source")] = "made"; }); }},
    {"SolvedNotAList", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("solved")] = QJsonObject(); }); }},
    {"SolvedEntryNotObject", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("solved")] = QJsonArray{7}; }); }},
    // The game in progress has a file of its own now.
    {"GameInTheMainFile", [] { return Changed([](QJsonObject& r) { r[QStringLiteral("game")] = QJsonObject(); }); }},
    {"GameNull", [] { return OldestChanged([](QJsonObject& r) { r[QStringLiteral("game")] = QJsonValue::Null; }); }},
    // Codes as the game writes them, of a puzzle a game can know.
    {"CodeEmpty", [] { return Changed(InSolved("code", "")); }},
    {"CodeNotText", [] { return Changed(InSolved("code", 448)); }},
    {"CodeInSmallLetters", [] { return Changed(InSolved("code", trepix::CollectionCode(3).toLower())); }},
    {"CodeWithAHyphen", [] { return Changed(InSolved("code", trepix::CollectionCode(300).insert(1, u'-'))); }},
    {"CodeMistyped", [] { QString c = trepix::CollectionCode(3); c[0] = c[0] == u'2' ? u'3' : u'2'; return Changed(InSolved("code", c)); }},
    {"CodeWithABadCharacter", [] { return Changed(InSolved("code", "4O8")); }},
    {"CodeTooLong", [] { return Changed(InSolved("code", "2345678923456")); }},
    {"PuzzleInTheCurrentFormat", [] { return Changed(InSolved("puzzle", 3)); }},
    // The oldest format named puzzles by their numbers.
    {"PuzzleZero", [] { return OldestChanged(InSolved("puzzle", 0)); }},
    {"PuzzleBeyondCollection", [] { return OldestChanged(InSolved("puzzle", PuzzleCount + 1)); }},
    {"PuzzleHuge", [] { return OldestChanged(InSolved("puzzle", 1e20)); }},
    {"PuzzleFraction", [] { return OldestChanged(InSolved("puzzle", 1.5)); }},
    {"CodeInTheOldestFormat", [] { return OldestChanged(InSolved("code", trepix::CollectionCode(3))); }},
    {"GradeZero", [] { return Changed(InSolved("grade", 0)); }},
    {"GradeFive", [] { return Changed(InSolved("grade", 5)); }},
    // A game without a grade is kept only in a file of the version made
    // for it, which allows no other grade beyond the four.
    {"GradeZeroInTheOldestFormat", [] { return OldestChanged(InSolved("grade", 0)); }},
    {"GradeFiveInTheUngradedFormat", [] { return Changed(InUngradedFormat(InSolved("grade", 5))); }},
    {"GradeNegativeInTheUngradedFormat", [] { return Changed(InUngradedFormat(InSolved("grade", -1))); }},
    {"TimeNegative", [] { return Changed(InSolved("milliseconds", -1)); }},
    {"TimeHuge", [] { return Changed(InSolved("milliseconds", 1e300)); }},
    {"TimeBeyondLimit", [] { return Changed(InSolved("milliseconds", double(trepix::MaxStoredMilliseconds + 1))); }},
    {"TimeAsText", [] { return Changed(InSolved("milliseconds", "12")); }},
    {"AidsNotAList", [] { return Changed(InSolved("aids", "Hilfe geben")); }},
    {"AidNotText", [] { return Changed(InSolved("aids", QJsonArray{1})); }},
    {"AidEmpty", [] { return Changed(InSolved("aids", QJsonArray{QString()})); }},
    {"AidTooLong", [] { return Changed(InSolved("aids", QJsonArray{QString(trepix::MaxAidLength + 1, u'x')})); }},
    {"TooManyAids", [] {
         QJsonArray aids;
         for (int i = 0; i <= trepix::MaxAids; ++i)
             aids.append(QStringLiteral("eliminate"));
         return Changed(InSolved("aids", aids));
     }},
    {"DateImpossible", [] { return Changed(InSolved("date", "2023-02-29")); }},
    {"DateNotIso", [] { return Changed(InSolved("date", "15.03.2024")); }},
    {"DateAsNumber", [] { return Changed(InSolved("date", 20240315)); }},
    {"SolvedFieldMissing", [] { return Changed([](QJsonObject& r) {
         QJsonArray s = r[QStringLiteral("solved")].toArray();
         QJsonObject o = s[1].toObject();
         o.remove(QStringLiteral("date"));
         s[1] = o;
         r[QStringLiteral("solved")] = s;
     }); }},
    {"GamePuzzleBeyondCollection", [] { return OldestChanged(InGame("puzzle", PuzzleCount + 1)); }},
    {"VariantsSixteen", [] { return OldestChanged(InGame("variants", 16)); }},
    {"VariantsNegative", [] { return OldestChanged(InGame("variants", -1)); }},
    // A key written twice in one object: JSON readers keep one of them and
    // drop the other's data without a word.
    {"DuplicateSolvedListEmptyLast", [] { return Inserted("\n    ]", ",\n    \"solved\": []"); }},
    {"DuplicateDifficultyOfTheSameValue", [] { return Inserted("\"difficulty\": 3", ", \"difficulty\": 3"); }},
    {"DuplicateKeyInASolvedGame", [] { return Inserted("\"grade\": 2", ", \"grade\": 2"); }},
    {"DuplicateKeyWrittenWithAnEscape", [] { return Inserted("\"difficulty\": 3", ", \"difficult\\u0079\": 2"); }},
    {"DeeplyNested", [] { return QByteArray(100'000, '[') + QByteArray(100'000, ']'); }},
    // Valid in every field, but padded past the size limit.
    {"Oversize", [] {
         QByteArray b = trepix::SerializeStore(FullData());
         return b + QByteArray(trepix::MaxStoreFileSize + 1 - b.size(), ' ');
     }},
    };
    for (const GameDamage& damage : GameDamages)
        cases.push_back({damage.name, [change = damage.change] { return OldestChanged(change); }});
    return cases;
}

// The unfinished game's own file, damaged.
std::vector<DamagedCase> GameFileDamages()
{
    std::vector<DamagedCase> cases = {
        {"NotJson", [] { return QByteArray("{ \"code\": "); }},
        {"Empty", [] { return QByteArray(); }},
        {"MainFileInstead", [] { return trepix::SerializeStore(FullData()); }},
        {"OldestFormat", [] { return GameChanged([](QJsonObject& g) { g[QStringLiteral("format")] = 1; }); }},
        {"CodeBeyondCollection", [] { return GameChanged(InGame("code", trepix::CollectionCode(PuzzleCount + 1))); }},
        {"CodeOfANewerGenerator", [] {
             return GameChanged(InGame("code", trepix::CodeText(
                                                   trepix::PuzzleRef::Made(trepix::NewestMadeVersion + 1, 2, 7))));
         }},
        {"CodeMistyped", [] { return GameChanged(InGame("code", "449")); }},
        {"PuzzleNumberInstead", [] { return GameChanged(InGame("puzzle", 42)); }},
        {"DuplicateKey", [] { return Inserted("\"showCorrect\": true", ", \"showCorrect\": false"); }},
    };
    for (const GameDamage& damage : GameDamages)
        cases.push_back({damage.name, [change = damage.change] { return GameChanged(change); }});
    return cases;
}

class StoreDamagedTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(StoreDamagedTest, IsKeptAsideWholeAndGivesAFreshStart)
{
    ASSERT_TRUE(dir.isValid());
    const QByteArray bytes = GetParam().bytes();
    ASSERT_TRUE(WriteAll(Path(), bytes));

    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.data, StoreData{});
    EXPECT_FALSE(loaded.problem.isEmpty());
    EXPECT_FALSE(loaded.problem.contains(QLatin1Char('\n'))) << "one line for the player";
    EXPECT_TRUE(loaded.problem.contains(KeptName)) << "the line names where the file went";
    EXPECT_EQ(loaded.keptAs, dir.filePath(KeptName));
    EXPECT_FALSE(QFileInfo::exists(Path()));
    EXPECT_TRUE(ReadAll(loaded.keptAs) == bytes) << "the kept file holds the original bytes";
    EXPECT_EQ(Entries(), QStringList{KeptName});
}

INSTANTIATE_TEST_SUITE_P(Files, StoreDamagedTest, ::testing::ValuesIn(MainFileDamages()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// A damaged game file is kept aside whole, with a line that says so; the
// solved games and choices load all the same, and the next save writes a
// new game file.
class GameFileDamagedTest : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(GameFileDamagedTest, IsKeptAsideWholeAndTheRestLoads)
{
    ASSERT_TRUE(dir.isValid());
    StoreData data = FullData();
    ASSERT_TRUE(MakeStore().Save(data));
    const QByteArray bytes = GetParam().bytes();
    ASSERT_TRUE(WriteAll(GamePath(), bytes));

    Store store = MakeStore();
    const LoadResult loaded = store.Load();
    const QString keptName = QStringLiteral("store.json.game.damaged-20240315-142530");
    StoreData expected = data;
    expected.game.reset();
    EXPECT_EQ(loaded.data, expected);
    EXPECT_FALSE(loaded.problem.contains(QLatin1Char('\n'))) << "one line for the player";
    EXPECT_TRUE(loaded.problem.contains(keptName)) << loaded.problem.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath(keptName)), bytes) << "the kept file holds the original bytes";
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("store.json"), keptName}));

    ASSERT_TRUE(store.SaveGame(data.game));
    EXPECT_EQ(MakeStore().Load().data, data);
}

INSTANTIATE_TEST_SUITE_P(Files, GameFileDamagedTest, ::testing::ValuesIn(GameFileDamages()),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

// The cases above are damaged by their one change only.
TEST(StoreParse, UnchangedDocumentsAreValid)
{
    StoreData withoutGame = FullData();
    withoutGame.game.reset();
    QString reason;
    int format = 0;
    const auto parsed = trepix::ParseStore(Changed([](QJsonObject&) {}), PuzzleCount, &reason, &format);
    ASSERT_TRUE(parsed.has_value()) << reason.toStdString();
    EXPECT_EQ(*parsed, withoutGame);
    EXPECT_EQ(reason, QString());
    EXPECT_EQ(format, trepix::StoreFormatVersion);

    const auto game = trepix::ParseGame(GameChanged([](QJsonObject&) {}), PuzzleCount, &reason);
    ASSERT_TRUE(game.has_value()) << reason.toStdString();
    EXPECT_EQ(*game, *FullData().game);

    const auto oldest = trepix::ParseStore(OldestChanged([](QJsonObject&) {}), PuzzleCount, &reason, &format);
    ASSERT_TRUE(oldest.has_value()) << reason.toStdString();
    EXPECT_EQ(*oldest, OldestPart(FullData()));
    EXPECT_EQ(format, trepix::OldestStoreFormat);
}

// Which versions of the file read a solved game without a grade: only the
// one written for such games, which reads the grades as well.
TEST(StoreParse, AGameWithoutAGradeReadsInItsOwnVersionOnly)
{
    struct Case {
        const char* name;
        int format;
        int grade;
        bool reads;
    };
    const Case cases[] = {
        {"its own version, no grade", trepix::UngradedStoreFormat, trepix::NoGrade, true},
        {"its own version, a grade", trepix::UngradedStoreFormat, trepix::GradeHard, true},
        {"the version before, no grade", trepix::StoreFormatVersion, trepix::NoGrade, false},
        {"the version before, a grade", trepix::StoreFormatVersion, trepix::GradeGentle, true},
        {"a newer version", trepix::NewestStoreFormat + 1, trepix::NoGrade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = Changed([&c](QJsonObject& r) {
            r[QStringLiteral("format")] = c.format;
            InSolved("grade", c.grade)(r);
        });
        QString reason;
        int format = 0;
        const auto parsed = trepix::ParseStore(bytes, PuzzleCount, &reason, &format);
        ASSERT_EQ(parsed.has_value(), c.reads) << reason.toStdString();
        EXPECT_EQ(reason.isEmpty(), c.reads);
        if (parsed) {
            EXPECT_EQ(format, c.format);
            EXPECT_EQ(parsed->solved[0].grade, c.grade);
        }
    }
}

// As long as no solved game lacks a grade, the file is written byte for
// byte as before such games were kept, so that an older Trepix reads it as
// ever. One such game writes the version made for it, which an older
// Trepix leaves alone; once it is gone, the file is as before again.
TEST(StoreFormat, OnlyAGameWithoutAGradeRaisesTheVersion)
{
    StoreData empty;
    EXPECT_EQ(trepix::SerializeStore(empty), QByteArray("{\n"
                                                        "    \"format\": 2,\n"
                                                        "    \"difficulty\": 0,\n"
                                                        "    \"source\": \"collection\",\n"
                                                        "    \"solved\": []\n"
                                                        "}\n"));
    StoreData data;
    data.difficulty = 3;
    data.source = trepix::PuzzleSource::Made;
    data.solved = {
        SolvedGame{QStringLiteral("448"), 1, 60'000, {QStringLiteral("tip")}, QDate(2026, 12, 1)},
        SolvedGame{QStringLiteral("34DCJ"), 4, 5, {}, QDate(2026, 12, 2)},
    };
    const QByteArray graded = trepix::SerializeStore(data);
    EXPECT_EQ(graded, QByteArray("{\n"
                                 "    \"format\": 2,\n"
                                 "    \"difficulty\": 3,\n"
                                 "    \"source\": \"made\",\n"
                                 "    \"solved\": [\n"
                                 "        {\"code\": \"448\", \"grade\": 1, \"milliseconds\": 60000, \"aids\": [\"tip\"], "
                                 "\"date\": \"2026-12-01\"},\n"
                                 "        {\"code\": \"34DCJ\", \"grade\": 4, \"milliseconds\": 5, \"aids\": [], "
                                 "\"date\": \"2026-12-02\"}\n"
                                 "    ]\n"
                                 "}\n"));

    data.solved.insert(data.solved.begin() + 1, SolvedByTrying(90'000));
    const QByteArray ungraded = trepix::SerializeStore(data);
    QString reason;
    int format = 0;
    const auto parsed = trepix::ParseStore(ungraded, PuzzleCount, &reason, &format);
    ASSERT_TRUE(parsed.has_value()) << reason.toStdString();
    EXPECT_EQ(*parsed, data);
    EXPECT_EQ(format, trepix::UngradedStoreFormat);
    EXPECT_TRUE(ungraded.startsWith("{\n    \"format\": 3,\n")) << ungraded.left(40).toStdString();
    EXPECT_TRUE(ungraded.contains("\"grade\": 0, ")) << ungraded.toStdString();

    data.solved.erase(data.solved.begin() + 1);
    EXPECT_EQ(trepix::SerializeStore(data), graded);
}

// A game kept before its aids were written down used none.
TEST(StoreParse, GameWithoutAidsUsedNone)
{
    const auto parsed = trepix::ParseStore(OldestChanged([](QJsonObject& r) {
                                               QJsonObject game = r[QStringLiteral("game")].toObject();
                                               game.remove(QStringLiteral("aids"));
                                               r[QStringLiteral("game")] = game;
                                           }),
                                           PuzzleCount);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_TRUE(parsed->game.has_value());
    EXPECT_TRUE(parsed->game->aids.isEmpty());
    EXPECT_EQ(parsed->game->notes, FullData().game->notes);
}

// How a name of an aid in the file is read: the captions earlier versions
// of the game wrote become keys, keys stay, and any other name, near
// misses included, is kept as it is.
struct AidNameCase {
    QString written;
    QString read;
};
const AidNameCase AidNameCases[] = {
    {QStringLiteral("Hilfe geben"), QStringLiteral("eliminate")},
    {QStringLiteral("Feld ausfüllen"), QStringLiteral("fillOneCell")},
    {QStringLiteral("korrekte Einträge"), QStringLiteral("showCorrect")},
    {QStringLiteral("eliminate"), QStringLiteral("eliminate")},
    {QStringLiteral("fillOneCell"), QStringLiteral("fillOneCell")},
    {QStringLiteral("showCorrect"), QStringLiteral("showCorrect")},
    {QStringLiteral("Zauberstab"), QStringLiteral("Zauberstab")},
    {QStringLiteral("Eliminate"), QStringLiteral("Eliminate")},
    {QStringLiteral("hilfe geben"), QStringLiteral("hilfe geben")},
    {QStringLiteral("Hilfe geben "), QStringLiteral("Hilfe geben ")},
    {QStringLiteral("Feld ausfullen"), QStringLiteral("Feld ausfullen")},
    {QString(trepix::MaxAidLength, u'x'), QString(trepix::MaxAidLength, u'x')},
};

// One side of the cases, in their order.
QStringList NamesOf(QString AidNameCase::*side)
{
    QStringList names;
    for (const AidNameCase& c : AidNameCases)
        names.append(c.*side);
    return names;
}

// A file of the oldest format whose games list their aids by the captions
// is read with keys, in the same order, in the solved games and the open
// game.
TEST(StoreParse, AidsAreReadByTheirKeys)
{
    const QJsonArray written = QJsonArray::fromStringList(NamesOf(&AidNameCase::written));
    QString reason;
    const auto parsed = trepix::ParseStore(OldestChanged([&](QJsonObject& r) {
                                               InSolved("aids", written)(r);
                                               InGame("aids", written)(r);
                                           }),
                                           PuzzleCount, &reason);
    ASSERT_TRUE(parsed.has_value()) << reason.toStdString();
    EXPECT_EQ(parsed->solved[0].aids, NamesOf(&AidNameCase::read));
    EXPECT_EQ(parsed->game->aids, NamesOf(&AidNameCase::read));
    EXPECT_EQ(parsed->solved[2].aids, FullData().solved[2].aids) << "keys stay keys";
}

// The file names the aids by their keys even when the data still holds a
// caption, and what it holds reads back unchanged.
TEST(StoreParse, AidsAreWrittenByTheirKeys)
{
    StoreData data = FullData();
    data.solved[0].aids = NamesOf(&AidNameCase::written);
    data.game->aids = NamesOf(&AidNameCase::written);
    const QByteArray bytes = trepix::SerializeStore(data);
    const QByteArray gameBytes = trepix::SerializeGame(*data.game);
    for (const QByteArray& file : {bytes, gameBytes}) {
        for (const char* caption : {"\"Hilfe geben\"", "\"Feld ausfüllen\"", "\"korrekte Einträge\""})
            EXPECT_FALSE(file.contains(caption)) << caption;
        EXPECT_TRUE(file.contains(R"(["eliminate", "fillOneCell", "showCorrect", "eliminate")")) << file.constData();
    }

    const auto parsed = trepix::ParseStore(bytes, PuzzleCount);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->solved[0].aids, NamesOf(&AidNameCase::read));
    EXPECT_EQ(trepix::SerializeStore(*parsed), bytes);
    const auto game = trepix::ParseGame(gameBytes, PuzzleCount);
    ASSERT_TRUE(game.has_value());
    EXPECT_EQ(game->aids, NamesOf(&AidNameCase::read));
    EXPECT_EQ(trepix::SerializeGame(*game), gameBytes);
}

TEST(StoreAidNames, KeysOfAidsAndAidsOfNames)
{
    using trepix::Aid;
    using trepix::AidList;
    EXPECT_EQ(trepix::AidNames({}), QStringList());
    EXPECT_EQ(trepix::AidNames({Aid::ShowCorrect, Aid::Eliminate, Aid::FillOneCell}),
              (QStringList{QStringLiteral("showCorrect"), QStringLiteral("eliminate"), QStringLiteral("fillOneCell")}));

    const struct {
        QStringList names;
        AidList aids;
    } cases[] = {
        {{}, {}},
        {{QStringLiteral("fillOneCell")}, {Aid::FillOneCell}},
        // Captions as well as keys, in the order of the names.
        {{QStringLiteral("korrekte Einträge"), QStringLiteral("eliminate"), QStringLiteral("Feld ausfüllen")},
         {Aid::ShowCorrect, Aid::Eliminate, Aid::FillOneCell}},
        // Each aid once, where it first appears, however it is named.
        {{QStringLiteral("eliminate"), QStringLiteral("showCorrect"), QStringLiteral("Hilfe geben"),
          QStringLiteral("eliminate")},
         {Aid::Eliminate, Aid::ShowCorrect}},
        // "Tipp" by its key and by its caption.
        {{QStringLiteral("tip"), QStringLiteral("eliminate"), QStringLiteral("Tipp")}, {Aid::Tip, Aid::Eliminate}},
        // Names no aid has are left out.
        {{QStringLiteral("Zauberstab"), QStringLiteral("showCorrect"), QStringLiteral("Eliminate"), QString()},
         {Aid::ShowCorrect}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.join(u',').toStdString());
        EXPECT_EQ(trepix::AidsFromNames(c.names), c.aids);
    }

    // Every aid comes back from its key.
    const AidList all(std::begin(trepix::AllAids), std::end(trepix::AllAids));
    EXPECT_EQ(trepix::AidsFromNames(trepix::AidNames(all)), all);
}

// A duplicate key is named, with the game it lies in.
TEST(StoreParse, DuplicateKeyIsNamedWhereItLies)
{
    const struct {
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {Inserted("\n    ]", ",\n    \"solved\": []"), "Datei: „solved“ steht doppelt"},
        {Inserted("\"difficulty\": 3", ", \"difficult\\u0079\": 2"), "Datei: „difficulty“ steht doppelt"},
        {Inserted("\"milliseconds\": 754321", ", \"milliseconds\": 1"), "Gelöstes Spiel 3: „milliseconds“ steht doppelt"},
        {Inserted("\"elapsedMilliseconds\": 3600001", ", \"code\": \"448\""), "Offenes Spiel: „code“ steht doppelt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_FALSE(c.bytes.isEmpty()) << "the fixture no longer holds the place";
        QString reason;
        if (c.bytes.contains("\"notes\""))
            EXPECT_FALSE(trepix::ParseGame(c.bytes, PuzzleCount, &reason));
        else
            EXPECT_FALSE(trepix::ParseStore(c.bytes, PuzzleCount, &reason));
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
}

// What only looks like a key inside a text is none, and every object has
// keys of its own: the same key in two games is no duplicate.
TEST(StoreParse, KeysInsideTextsAndInOtherObjectsAreNoDuplicates)
{
    StoreData data = FullData();
    data.solved[0].aids = {QStringLiteral("\"puzzle\": 2, \"puzzle\": 3"), QStringLiteral("{\"grade\": 1, \"grade\": 1}"),
                           QStringLiteral("\\\", \"date\": \"x\", [{,:}]")};
    data.game->notes[9] = QStringLiteral("\":\",\"{");
    data.game->aids = data.solved[0].aids;
    data.solved.push_back(data.solved[0]);
    QString reason;
    const auto game = trepix::ParseGame(trepix::SerializeGame(*data.game), PuzzleCount, &reason);
    ASSERT_TRUE(game.has_value()) << reason.toStdString();
    EXPECT_EQ(*game, *data.game);
    data.game.reset();
    const auto parsed = trepix::ParseStore(trepix::SerializeStore(data), PuzzleCount, &reason);
    ASSERT_TRUE(parsed.has_value()) << reason.toStdString();
    EXPECT_EQ(*parsed, data);
}

// Qt's reader drops a byte order mark that begins a text: a key so
// written is the key without it, and a name that begins with one is
// written so that it is read back whole.
TEST(StoreParse, AByteOrderMarkThatBeginsATextIsNoPartOfIt)
{
    QString reason;
    const QByteArray twice = Inserted("\n    ]", ",\n    \"\xef\xbb\xbfsolved\": []");
    ASSERT_FALSE(twice.isEmpty()) << "the fixture no longer holds the place";
    EXPECT_FALSE(trepix::ParseStore(twice, PuzzleCount, &reason));
    EXPECT_EQ(reason, QStringLiteral("Datei: „solved“ steht doppelt"));

    StoreData data = FullData();
    data.solved[0].aids = {QStringLiteral("\uFEFFZauberstab")};
    data.game->aids = data.solved[0].aids;
    const auto game = trepix::ParseGame(trepix::SerializeGame(*data.game), PuzzleCount, &reason);
    ASSERT_TRUE(game.has_value()) << reason.toStdString();
    EXPECT_EQ(*game, *data.game);
    data.game.reset();
    const auto parsed = trepix::ParseStore(trepix::SerializeStore(data), PuzzleCount, &reason);
    ASSERT_TRUE(parsed.has_value()) << reason.toStdString();
    EXPECT_EQ(*parsed, data);
}

TEST(StoreParse, NewerVersionIsNamedAsSuch)
{
    QString reason;
    EXPECT_FALSE(trepix::ParseStore(Changed([](QJsonObject& r) {
                                        r[QStringLiteral("format")] = trepix::NewestStoreFormat + 1;
                                        r[QStringLiteral("difficulty")] = "anything a newer version writes";
                                    }),
                                    PuzzleCount, &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("neueren"))) << reason.toStdString();
}

TEST_F(StoreTest, KeepingAsideNeverOverwritesAnEarlierKeptFile)
{
    const QByteArray earlier("an earlier damaged file");
    ASSERT_TRUE(WriteAll(dir.filePath(KeptName), earlier));
    ASSERT_TRUE(WriteAll(dir.filePath(KeptName + QStringLiteral("-2")), earlier));
    ASSERT_TRUE(WriteAll(Path(), "not json"));

    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.keptAs, dir.filePath(KeptName + QStringLiteral("-3")));
    EXPECT_EQ(ReadAll(loaded.keptAs), QByteArray("not json"));
    EXPECT_EQ(ReadAll(dir.filePath(KeptName)), earlier);
    EXPECT_EQ(ReadAll(dir.filePath(KeptName + QStringLiteral("-2"))), earlier);
}

TEST_F(StoreTest, SavingAfterADamagedLoadStartsANewFile)
{
    ASSERT_TRUE(WriteAll(Path(), "{ broken"));
    Store store = MakeStore();
    const LoadResult loaded = store.Load();
    ASSERT_FALSE(loaded.keptAs.isEmpty());

    const StoreData data = FullData();
    ASSERT_TRUE(store.Save(data));
    EXPECT_EQ(MakeStore().Load().data, data);
    EXPECT_EQ(ReadAll(loaded.keptAs), QByteArray("{ broken"));
}

// A file damaged behind the store's back is kept aside by Save as well,
// not overwritten.
TEST_F(StoreTest, SaveKeepsAsideAFileDamagedSinceLoading)
{
    Store store = MakeStore();
    ASSERT_EQ(store.Load().problem, QString());
    ASSERT_TRUE(WriteAll(Path(), "{ broken"));

    const StoreData data = FullData();
    ASSERT_TRUE(store.Save(data));
    EXPECT_EQ(ReadAll(dir.filePath(KeptName)), QByteArray("{ broken"));
    EXPECT_EQ(MakeStore().Load().data, data);
}

TEST_F(StoreTest, TwoStoresOnOneFileKeepBothSolvedGames)
{
    Store first = MakeStore();
    Store second = MakeStore();
    StoreData a = first.Load().data;
    StoreData b = second.Load().data;

    a.solved.push_back(Solved(1, 1000));
    ASSERT_TRUE(first.Save(a));
    b.solved.push_back(Solved(2, 2000));
    b.difficulty = 2;
    ASSERT_TRUE(second.Save(b));
    a.solved.push_back(Solved(3, 3000));
    a.difficulty = 4;
    ASSERT_TRUE(first.Save(a));

    const StoreData loaded = MakeStore().Load().data;
    const std::vector<SolvedGame> all = {Solved(1, 1000), Solved(3, 3000), Solved(2, 2000)};
    EXPECT_EQ(loaded.solved, all) << "the writer's own games first, then those only on disk";
    EXPECT_EQ(loaded.difficulty, 4) << "the later writer's difficulty";
    EXPECT_EQ(first.Written(), loaded);
}

// A solved game is one game when all its fields agree, and two otherwise.
TEST_F(StoreTest, MergeIdentifiesSolvedGamesByAllFields)
{
    const SolvedGame base = Solved(5, 5000, QDate(2024, 1, 2), {QStringLiteral("eliminate")});
    SolvedGame otherTime = base;
    otherTime.milliseconds += 1;
    SolvedGame otherDate = base;
    otherDate.date = otherDate.date.addDays(1);
    SolvedGame otherAids = base;
    otherAids.aids.clear();
    SolvedGame otherGrade = base;
    otherGrade.grade = base.grade % 4 + 1;

    Store first = MakeStore();
    Store second = MakeStore();
    ASSERT_TRUE(first.Save(StoreData{0, {base, otherTime, otherDate}, {}}));
    ASSERT_TRUE(second.Save(StoreData{0, {base, otherAids, otherGrade}, {}}));

    const std::vector<SolvedGame> expected = {base, otherAids, otherGrade, otherTime, otherDate};
    EXPECT_EQ(MakeStore().Load().data.solved, expected);
}

// Data that still names an aid by its caption is saved by key: Written()
// is what the file holds, and the same game on disk by key is the same
// game, kept once.
TEST_F(StoreTest, SaveNamesAidsByTheirKeys)
{
    const SolvedGame byKey = Solved(5, 5000, QDate(2024, 1, 2), {QStringLiteral("eliminate"), QStringLiteral("x")});
    SolvedGame byCaption = byKey;
    byCaption.aids[0] = QStringLiteral("Hilfe geben");
    SavedGame game = *FullData().game;
    game.aids = {QStringLiteral("korrekte Einträge")};

    Store first = MakeStore();
    Store second = MakeStore();
    ASSERT_EQ(second.Load().problem, QString());
    ASSERT_TRUE(first.Save(StoreData{0, {byKey}, {}}));
    ASSERT_TRUE(second.Save(StoreData{0, {Solved(6, 6000), byCaption}, game}));

    const StoreData loaded = MakeStore().Load().data;
    EXPECT_EQ(loaded.solved, (std::vector<SolvedGame>{Solved(6, 6000), byKey}));
    ASSERT_TRUE(loaded.game.has_value());
    EXPECT_EQ(loaded.game->aids, QStringList{QStringLiteral("showCorrect")});
    EXPECT_EQ(second.Written(), loaded);
}

TEST_F(StoreTest, SaveWaitsForTheLockAndGivesUpLeavingTheFileAsItWas)
{
    Store store = MakeStore();
    ASSERT_TRUE(store.Save(FullData()));
    const QByteArray before = ReadAll(Path());

    QLockFile other(store.LockPath());
    ASSERT_TRUE(other.tryLock(0));
    store.SetLockTimeout(0);
    EXPECT_FALSE(store.Save(StoreData{}));
    EXPECT_EQ(ReadAll(Path()), before);

    other.unlock();
    EXPECT_TRUE(store.Save(StoreData{1, {}, {}}));
    EXPECT_EQ(MakeStore().Load().data.difficulty, 1);
}

// A lock left behind by a crashed instance is taken over once it is older
// than the stale time; a fresh one is respected.
TEST_F(StoreTest, StaleLockIsTakenOverFreshOneIsNot)
{
    struct Case {
        qint64 ageSeconds;
        bool saved;
    };
    for (const Case c : {Case{3600, true}, Case{0, false}}) {
        SCOPED_TRACE(c.ageSeconds);
        Store store = MakeStore();
        store.SetLockTimeout(0);
        store.SetStaleLockTime(60'000);
        QFile::remove(Path());
        {
            QFile lock(store.LockPath());
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write("left behind");  // names no process, so only its age tells
            ASSERT_TRUE(lock.flush());  // before the time is set, or the write would renew it
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds),
                                         QFileDevice::FileModificationTime));
        }
        EXPECT_EQ(store.Save(FullData()), c.saved);
        EXPECT_EQ(QFileInfo::exists(Path()), c.saved);
        QFile::remove(store.LockPath());
    }
}

TEST_F(StoreTest, SaveLeavesNoTemporaryFilesBehind)
{
    Store store = MakeStore();
    StoreData data;
    for (int i = 1; i <= 5; ++i) {
        data.solved.push_back(Solved(i, i * 1000));
        ASSERT_TRUE(store.Save(data));
        EXPECT_EQ(Entries(), QStringList{QStringLiteral("store.json")});
    }
}

// A file system that takes only a few bytes per write, as some network file
// systems do near their quota: the store goes on until all are written.
TEST_F(StoreTest, WritesCutShortAreContinuedToTheEnd)
{
    struct FewBytesAtATime : trepix::FileCalls {
        ssize_t Write(int fd, const char* data, size_t size) override
        {
            ++writes;
            return FileCalls::Write(fd, data, std::min<size_t>(size, 7));
        }
        int writes = 0;
    };
    const auto calls = std::make_shared<FewBytesAtATime>();
    Store store = MakeStore();
    store.SetFileCalls(calls);
    ASSERT_TRUE(store.Save(FullData()));
    EXPECT_GT(calls->writes, 100);
    EXPECT_EQ(MakeStore().Load().data, FullData());
    EXPECT_EQ(store.LastFailure(), Store::Failure::None);
}

// The file is the player's alone; a store reached through a link stays a
// link, to a file that holds the new save.
TEST_F(StoreTest, SavedFileIsPrivateAndALinkToItStays)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    const QString target = dir.filePath(QStringLiteral("elsewhere/real.json"));
    ASSERT_TRUE(Store(target, PuzzleCount).Save(StoreData{}));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOther));
    ASSERT_TRUE(QFile::link(target, Path()));
    Store store = MakeStore();
    ASSERT_TRUE(store.Save(FullData()));
    ASSERT_TRUE(store.Save(StoreData{2, {}, {}}));
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ(MakeStore().Load().data, (StoreData{2, FullData().solved, {}}));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & (others | QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
              QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("real.json")});
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("elsewhere"), QStringLiteral("store.json")}));
}

TEST_F(StoreTest, SaveRefusesDataTheFileCannotHoldAndWritesNothing)
{
    const std::vector<std::pair<const char*, std::function<void(StoreData&)>>> cases = {
        {"no code", [](StoreData& d) { d.solved[0].code.clear(); }},
        {"code in small letters", [](StoreData& d) { d.solved[4].code = d.solved[4].code.toLower(); }},
        {"puzzle beyond", [](StoreData& d) { d.game->code = trepix::CollectionCode(PuzzleCount + 1); }},
        {"grade 5", [](StoreData& d) { d.solved[0].grade = 5; }},
        {"negative time", [](StoreData& d) { d.solved[1].milliseconds = -1; }},
        {"no date", [](StoreData& d) { d.solved[2].date = QDate(); }},
        {"difficulty 5", [](StoreData& d) { d.difficulty = 5; }},
        {"game of a newer generator",
         [](StoreData& d) { d.game->code = trepix::CodeText(trepix::PuzzleRef::Made(2, 1, 1)); }},
        {"eleven characters", [](StoreData& d) { d.game->notes[7] = QStringLiteral("12345678901"); }},
        {"beyond Latin-1", [](StoreData& d) { d.game->notes[7] = QStringLiteral("€"); }},
    };
    Store store = MakeStore();
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        StoreData data = FullData();
        change(data);
        EXPECT_FALSE(store.Save(data));
        EXPECT_TRUE(Entries().isEmpty());
    }
}

// Solved games whose lines in the file all take the same number of bytes:
// puzzles 1..14 (codes of three characters), each in a grade of its own,
// times of six digits, ten games a day from 1990 on, no aids.
SolvedGame UniformGame(int i)
{
    const int puzzle = 1 + i % 14;
    return SolvedGame{trepix::CollectionCode(puzzle), 1 + puzzle % 4, 100'000 + qint64(i) * 7919 % 900'000, {},
                      QDate(1990, 1, 1).addDays(i / 10)};
}

// As many of those games as a file of at most MaxStoreFileSize bytes holds,
// with less than one game's room to spare.
// first come before them.
StoreData JustUnderTheLimit(std::vector<SolvedGame> first = {})
{
    StoreData data;
    data.solved = std::move(first);
    data.solved.push_back(UniformGame(0));
    const qint64 line = trepix::SolvedGameBytes(UniformGame(0));
    const qint64 count = 1 + (trepix::MaxStoreFileSize - trepix::SerializeStore(data).size()) / line;
    for (int i = 1; i < count; ++i)
        data.solved.push_back(UniformGame(i));
    return data;
}

// The best time of each puzzle in its grade.
std::map<std::pair<QString, int>, qint64> BestTimes(const std::vector<SolvedGame>& games)
{
    std::map<std::pair<QString, int>, qint64> best;
    for (const SolvedGame& game : games) {
        const auto [at, first] = best.try_emplace({game.code, game.grade}, game.milliseconds);
        at->second = std::min(at->second, game.milliseconds);
    }
    return best;
}

// A store just under the size limit that grows by one more solved game
// would be written over it, and then refused by every later load. The oldest
// solved games give way instead; every best time stays.
TEST_F(StoreTest, SaveNeverWritesAFileLoadWouldRefuse)
{
    StoreData data = JustUnderTheLimit();
    const QByteArray full = trepix::SerializeStore(data);
    ASSERT_LE(full.size(), trepix::MaxStoreFileSize);
    ASSERT_GT(full.size(), trepix::MaxStoreFileSize - trepix::SolvedGameBytes(UniformGame(0)));
    ASSERT_TRUE(WriteAll(Path(), full));

    Store store = MakeStore();
    ASSERT_EQ(store.Load().problem, QString());
    data.solved.push_back(UniformGame(int(data.solved.size())));
    ASSERT_TRUE(store.Save(data));
    EXPECT_GT(store.Dropped(), 0);
    const qint64 written = QFileInfo(Path()).size();
    EXPECT_LE(written, trepix::MaxStoreFileSize - Store::ShrinkHeadroom);
    EXPECT_GT(written, trepix::MaxStoreFileSize - Store::ShrinkHeadroom - 200) << "no more left out than needed";

    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.data, store.Written());
    EXPECT_EQ(loaded.data.solved.size() + std::size_t(store.Dropped()), data.solved.size());
    EXPECT_EQ(BestTimes(loaded.data.solved), BestTimes(data.solved));
    // Those left out are the oldest: none kept that is not a best time is
    // older than one left out. (The games are in the order of their days.)
    const QDate lastLeftOut = data.solved[std::size_t(store.Dropped()) - 1].date;
    const auto best = BestTimes(data.solved);
    for (std::size_t i = 0; i < loaded.data.solved.size(); ++i) {
        const SolvedGame& game = loaded.data.solved[i];
        if (game.milliseconds != best.at({game.code, game.grade})) {
            ASSERT_GE(game.date, lastLeftOut) << "kept game " << i;
        }
    }

    // The room left takes the next solves without leaving out more.
    StoreData next = store.Written();
    for (int i = 0; i < 100; ++i)
        next.solved.push_back(Solved(1 + i, 60'000 + i, QDate(2024, 3, 15)));
    ASSERT_TRUE(store.Save(next));
    EXPECT_EQ(store.Dropped(), 0);
    EXPECT_EQ(MakeStore().Load().data, next);
}

// A puzzle without a grade holds its best time there as any puzzle does in
// its grade: its slower solves go with the other old games, the fastest
// stays, and with it the file's version.
TEST_F(StoreTest, ShrinkingKeepsTheBestTimeOfAGameWithoutAGrade)
{
    const SolvedGame slower = SolvedByTrying(500'000, QDate(1989, 1, 1));
    const SolvedGame best = SolvedByTrying(400'000, QDate(1989, 1, 2));
    const SolvedGame slowerStill = SolvedByTrying(600'000, QDate(1989, 1, 3));
    StoreData data = JustUnderTheLimit({slower, best, slowerStill});
    ASSERT_TRUE(WriteAll(Path(), trepix::SerializeStore(data)));

    Store store = MakeStore();
    ASSERT_EQ(store.Load().format, trepix::UngradedStoreFormat);
    data.solved.push_back(UniformGame(int(data.solved.size())));
    ASSERT_TRUE(store.Save(data));
    ASSERT_GT(store.Dropped(), 3) << "the games without a grade are the oldest";

    const LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.format, trepix::UngradedStoreFormat);
    std::vector<SolvedGame> byTrying;
    std::copy_if(loaded.data.solved.begin(), loaded.data.solved.end(), std::back_inserter(byTrying),
                 [](const SolvedGame& game) { return game.grade == trepix::NoGrade; });
    EXPECT_EQ(byTrying, std::vector<SolvedGame>{best});
    EXPECT_EQ(BestTimes(loaded.data.solved), BestTimes(data.solved));
    EXPECT_EQ(trepix::TimesByGrade(loaded.data.solved).back(),
              (trepix::GradeTimes{trepix::NoGrade, 400'000, 400'000, 1}));
}

// A solved game without a grade is saved, loaded and merged like any other,
// in the file's version made for it; another instance that read the file
// before it was solved keeps it, and so the version, when it saves. The
// game's own file keeps its version.
TEST_F(StoreTest, AGameWithoutAGradeIsSavedLoadedAndMerged)
{
    Store first = MakeStore();
    Store second = MakeStore();
    ASSERT_TRUE(first.Save(FullData()));
    ASSERT_EQ(second.Load().format, trepix::StoreFormatVersion);

    StoreData withByTrying = FullData();
    withByTrying.solved.push_back(SolvedByTrying(90'000));
    ASSERT_TRUE(first.Save(withByTrying));
    LoadResult loaded = MakeStore().Load();
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.format, trepix::UngradedStoreFormat);
    EXPECT_EQ(loaded.data, withByTrying);
    EXPECT_EQ(QJsonDocument::fromJson(ReadAll(GamePath())).object().value(QStringLiteral("format")).toInt(-1),
              trepix::GameFormatVersion);

    StoreData secondData = second.Written();
    secondData.solved.push_back(Solved(5, 1000, QDate(2024, 3, 4)));
    ASSERT_TRUE(second.Save(secondData));
    loaded = MakeStore().Load();
    EXPECT_EQ(loaded.format, trepix::UngradedStoreFormat);
    EXPECT_EQ(std::count(loaded.data.solved.begin(), loaded.data.solved.end(), SolvedByTrying(90'000)), 1);
    EXPECT_EQ(loaded.data.solved.size(), withByTrying.solved.size() + 1);
}

// When even the best times alone would make the file too large, nothing is
// written and the file stays as it was.
TEST_F(StoreTest, DataTooLargeEvenWithOnlyItsBestTimesIsNotWritten)
{
    Store store = MakeStore();
    ASSERT_TRUE(store.Save(FullData()));
    const QByteArray before = ReadAll(Path());

    // A thousand best times, each with 32 aids of 100 three-byte characters.
    StoreData data;
    const QStringList aids(trepix::MaxAids, QString(trepix::MaxAidLength, QChar(0x20AC)));
    for (int puzzle = 1; puzzle <= PuzzleCount; ++puzzle)
        for (int grade = 1; grade <= 2; ++grade)
            data.solved.push_back(SolvedGame{trepix::CollectionCode(puzzle), grade, 1000, aids, QDate(2024, 3, 15)});
    ASSERT_GT(trepix::SerializeStore(data).size(), trepix::MaxStoreFileSize);
    EXPECT_FALSE(store.Save(data));
    EXPECT_EQ(store.LastFailure(), Store::Failure::TooLarge);
    EXPECT_TRUE(store.FailureText().contains(QStringLiteral("größer als 8 MB"))) << store.FailureText().toStdString();
    EXPECT_EQ(ReadAll(Path()), before);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("store.json"), QStringLiteral("store.json.game")}));
}

// A save finds no file. It was deleted or put aside by another instance
// when this store had read or written it and its folder is still there:
// then nothing is written. Otherwise the save makes the file, or fails as
// any write where the folder is gone.
TEST_F(StoreTest, SaveDoesNotBringBackAFileTakenAwayByAnother)
{
    struct Case {
        const char* name;
        std::function<void(Store& mine, Store& other)> before;
        Store::Failure failure;
    };
    const Case cases[] = {
        {"deleted by another", [](Store& mine, Store& other) {
             ASSERT_TRUE(mine.Save(FullData()));
             ASSERT_TRUE(other.Remove());
         }, Store::Failure::Gone},
        {"put aside by another", [](Store& mine, Store& other) {
             ASSERT_TRUE(mine.Save(FullData()));
             ASSERT_TRUE(other.PutAside());
         }, Store::Failure::Gone},
        {"deleted by another after loading", [](Store& mine, Store& other) {
             ASSERT_TRUE(other.Save(FullData()));
             ASSERT_EQ(mine.Load().problem, QString());
             ASSERT_TRUE(other.Remove());
         }, Store::Failure::Gone},
        {"never there", [](Store&, Store&) {}, Store::Failure::None},
        {"missing when loaded", [](Store& mine, Store&) { ASSERT_EQ(mine.Load().problem, QString()); },
         Store::Failure::None},
        {"deleted by this store", [](Store& mine, Store&) {
             ASSERT_TRUE(mine.Save(FullData()));
             ASSERT_TRUE(mine.Remove());
         }, Store::Failure::None},
        {"put aside and taken back by this store", [](Store& mine, Store&) {
             ASSERT_TRUE(mine.Save(FullData()));
             ASSERT_TRUE(mine.PutAside());
             ASSERT_TRUE(mine.TakeBack());
             ASSERT_EQ(mine.Load().problem, QString());
             ASSERT_TRUE(QFile::remove(mine.Path()));
         }, Store::Failure::Gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        Store mine = MakeStore();
        Store other = MakeStore();
        c.before(mine, other);
        const QStringList before = Entries();
        EXPECT_EQ(mine.Save(StoreData{1, {}, {}}), c.failure == Store::Failure::None);
        EXPECT_EQ(mine.LastFailure(), c.failure);
        if (c.failure == Store::Failure::Gone) {
            EXPECT_EQ(Entries(), before);
            EXPECT_EQ(mine.FailureText(), QStringLiteral("„store.json“ ist nicht mehr da"));
        } else {
            EXPECT_EQ(MakeStore().Load().data, (StoreData{1, {}, {}}));
        }
    }

    // The folder itself gone, or a file in its place: a failed write, told
    // as such, not a file taken away.
    Store mine(dir.filePath(QStringLiteral("folder/store.json")), PuzzleCount);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
    ASSERT_TRUE(mine.Save(FullData()));
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).removeRecursively());
    EXPECT_FALSE(mine.Save(FullData()));
    EXPECT_EQ(mine.LastFailure(), Store::Failure::Write);
    ASSERT_TRUE(WriteAll(dir.filePath(QStringLiteral("folder")), "a file"));
    EXPECT_FALSE(mine.Save(FullData()));
    EXPECT_EQ(mine.LastFailure(), Store::Failure::Write);
    // A folder made anew in its place is no sign of saving turned off.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("folder"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder"))));
    EXPECT_TRUE(mine.Save(FullData()));
}

TEST_F(StoreTest, SaveIntoAMissingFolderFails)
{
    Store store(dir.filePath(QStringLiteral("missing/store.json")), PuzzleCount, [] { return Now; });
    EXPECT_FALSE(store.Save(FullData()));
    EXPECT_TRUE(Entries().isEmpty());
}

}  // namespace
