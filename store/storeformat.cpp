#include "storeformat.h"

#include "aidnames.h"
#include "codetext.h"
#include "jsontext.h"
#include "storerules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace trepix {

namespace {

// Every number in the file is an integer a double holds exactly.
constexpr qint64 MaxExactInteger = (qint64{1} << 53) - 1;

// How the file names how an unsolved game ended.
const char* OutcomeName(GameOutcome outcome)
{
    return outcome == GameOutcome::SolutionShown ? "shown" : outcome == GameOutcome::Left ? "left" : "solved";
}

// Collects the first thing wrong with a file, in German, and stops reading.
// Messages are put together only on failure: a file of many thousand
// solved games is read without building a text per field.
class Reader {
public:
    // Where the reader is: the file itself, a solved game (by index) or the
    // unfinished game. A message starts with it.
    enum class Place { File, Solved, Unsolved, Game };
    void At(Place place, qsizetype index = 0)
    {
        place_ = place;
        index_ = index;
    }

    bool Fail(const QString& what)
    {
        if (!reason.isEmpty())
            return false;
        switch (place_) {
        case Place::File: reason = what; break;
        case Place::Solved: reason = QStringLiteral("Gelöstes Spiel %1").arg(index_ + 1) + what; break;
        case Place::Unsolved: reason = QStringLiteral("Ungelöstes Spiel %1").arg(index_ + 1) + what; break;
        case Place::Game: reason = QStringLiteral("Offenes Spiel") + what; break;
        }
        return false;
    }

    // Whether the reader failed, and so stops.
    bool Failed() const { return !reason.isEmpty(); }

    // The value under key when it is of type (a number, a text, a list or a
    // truth value); else an undefined one, and the reader fails naming it
    // (name; of a list, what it holds).
    QJsonValue Typed(const QJsonObject& object, const char* key, QJsonValue::Type type, const char16_t* name)
    {
        QJsonValue value = object.value(QLatin1String(key));
        if (value.type() != type) [[unlikely]] {
            FailNot(type, name);
            value = QJsonValue(QJsonValue::Undefined);
        }
        return value;
    }

    // An integer in lo..hi; name says what it is.
    bool Integer(const QJsonObject& object, const char* key, qint64 lo, qint64 hi, const char16_t* name, qint64& out)
    {
        const double d = Typed(object, key, QJsonValue::Double, name).toDouble();
        if (Failed())
            return false;
        if (!std::isfinite(d) || d != std::floor(d) || d < -double(MaxExactInteger) || d > double(MaxExactInteger))
            return Fail(QString::fromUtf16(name) + QStringLiteral(" ist keine ganze Zahl"));
        const auto n = static_cast<qint64>(d);
        if (n < lo || n > hi)
            return Fail(QString::fromUtf16(name) + QStringLiteral(" liegt außerhalb %1..%2").arg(lo).arg(hi));
        out = n;
        return true;
    }

    bool Integer(const QJsonObject& object, const char* key, qint64 lo, qint64 hi, const char16_t* name, int& out)
    {
        qint64 n = 0;
        if (!Integer(object, key, lo, hi, name, n))
            return false;
        out = static_cast<int>(n);
        return true;
    }

    bool Boolean(const QJsonObject& object, const char* key, const char16_t* name, bool& out)
    {
        out = Typed(object, key, QJsonValue::Bool, name).toBool();
        return !Failed();
    }

    // The object holds exactly the keys named, no others.
    bool Keys(const QJsonObject& object, std::initializer_list<const char*> required,
              std::initializer_list<const char*> optional, QStringView name)
    {
        for (const char* key : required)
            if (!object.contains(QLatin1String(key)))
                return Fail(name.toString() + QStringLiteral(": „%1“ fehlt").arg(QLatin1String(key)));
        // With every required key there, counting finds any other key.
        const auto present = std::count_if(optional.begin(), optional.end(),
                                           [&](const char* key) { return object.contains(QLatin1String(key)); });
        if (object.size() == qsizetype(required.size()) + present)
            return true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString found = it.key();
            const auto known = [&](const char* key) { return found == QLatin1String(key); };
            if (std::none_of(required.begin(), required.end(), known) &&
                std::none_of(optional.begin(), optional.end(), known))
                return Fail(name.toString() + QStringLiteral(": unbekannter Eintrag „%1“").arg(found.left(40)));
        }
        return true;
    }

    // The names of the aids a game used.
    bool Aids(const QJsonObject& object, QStringList& out)
    {
        const QJsonArray list = Typed(object, "aids", QJsonValue::Array, u": Hilfen").toArray();
        if (Failed())
            return false;
        if (list.size() > MaxAids)
            return Fail(QStringLiteral(": mehr als %1 Hilfen").arg(MaxAids));
        for (const QJsonValue& aid : list) {
            if (!aid.isString() || aid.toString().isEmpty() || aid.toString().size() > MaxAidLength)
                return Fail(QStringLiteral(": ungültiger Name einer Hilfe"));
            out.append(StoredAidName(aid.toString()));
        }
        return true;
    }

    // A puzzle's code, exactly as PuzzleCode writes it. One of a newer
    // Trepix (a generator version or a collection puzzle this game lacks)
    // is kept as it is where newer allows it: a solved game's record.
    bool Code(const QJsonObject& object, int puzzleCount, bool newer, QString& out)
    {
        const QString code = Typed(object, "code", QJsonValue::String, u": Code").toString();
        if (Failed())
            return false;
        // A long history holds the same codes many times: each is read once.
        if (const auto known = codes_.constFind(code); known != codes_.cend() && (*known || newer)) {
            out = code;
            return true;
        }
        if (code.isEmpty() || code.size() > MaxCodeLength ||
            std::any_of(code.begin(), code.end(), [](QChar c) {
                return c.unicode() > 0x7F || CodeAlphabet.find(char(c.unicode())) == std::string_view::npos;
            }))
            return Fail(QStringLiteral(": ungültiger Code"));
        const CodeReading reading = ReadCode(code, puzzleCount);
        if (!reading.ref && !(newer && reading.problem == CodeProblem::Newer))
            return Fail(QStringLiteral(": Code „%1“: %2").arg(code, CodeProblemLine(reading)));
        codes_.insert(code, reading.ref.has_value());
        out = code;
        return true;
    }

    // A day written exactly as "yyyy-MM-dd", and a real one.
    bool Date(const QJsonObject& object, QDate& out, const char* key = "date")
    {
        const QString text = Typed(object, key, QJsonValue::String, u": Datum").toString();
        if (Failed())
            return false;
        const auto digits = [&text](qsizetype from, qsizetype count, int& number) {
            number = 0;
            for (qsizetype i = from; i < from + count; ++i) {
                const char16_t c = text[i].unicode();
                if (c < u'0' || c > u'9')
                    return false;
                number = number * 10 + (c - u'0');
            }
            return true;
        };
        int year = 0, month = 0, day = 0;
        if (text.size() != 10 || text[4] != u'-' || text[7] != u'-' || !digits(0, 4, year) ||
            !digits(5, 2, month) || !digits(8, 2, day) || !QDate::isValid(year, month, day))
            return Fail(QStringLiteral(": ungültiges Datum"));
        out = QDate(year, month, day);
        return true;
    }

    bool Solved(const QJsonValue& value, qsizetype index, int puzzleCount, int format, SolvedGame& out)
    {
        At(Place::Solved, index);
        if (!value.isObject())
            return Fail(QStringLiteral(" ist kein Objekt"));
        const QJsonObject object = value.toObject();
        if (format == OldestStoreFormat) {
            int puzzle = 0;
            if (!Keys(object, {"puzzle", "grade", "milliseconds", "aids", "date"}, {}, u"") ||
                !Integer(object, "puzzle", 1, puzzleCount, u": Rätselnummer", puzzle))
                return false;
            out.code = CollectionCode(puzzle);
            return Fields(object, format, out);
        }
        // Only a file of the version that records them marks a day's puzzle.
        const bool records = format >= RecordsStoreFormat;
        if (!(records ? Keys(object, {"code", "grade", "milliseconds", "aids", "date"}, {"day"}, u"")
                      : Keys(object, {"code", "grade", "milliseconds", "aids", "date"}, {}, u"")) ||
            !Code(object, puzzleCount, true, out.code))
            return false;
        return Fields(object, format, out);
    }

    // A game that ended without a solve, in a file of RecordsStoreFormat.
    bool Unsolved(const QJsonValue& value, qsizetype index, int puzzleCount, int format, SolvedGame& out)
    {
        At(Place::Unsolved, index);
        if (!value.isObject())
            return Fail(QStringLiteral(" ist kein Objekt"));
        const QJsonObject object = value.toObject();
        if (!Keys(object, {"code", "grade", "milliseconds", "aids", "date", "outcome"}, {"day"}, u"") ||
            !Code(object, puzzleCount, true, out.code) || !Fields(object, format, out))
            return false;
        const QJsonValue outcome = object.value(QLatin1String("outcome"));
        if (outcome == QLatin1String(OutcomeName(GameOutcome::SolutionShown)))
            out.outcome = GameOutcome::SolutionShown;
        else if (outcome == QLatin1String(OutcomeName(GameOutcome::Left)))
            out.outcome = GameOutcome::Left;
        else
            return Fail(QStringLiteral(": unbekannter Ausgang"));
        return true;
    }

    // What every record holds beside its puzzle.
    bool Fields(const QJsonObject& object, int format, SolvedGame& out)
    {
        // Only a file of the version that says so holds a game without a
        // grade: an older Trepix leaves such a file alone.
        const int lowestGrade = format >= UngradedStoreFormat ? NoGrade : 1;
        if (!Integer(object, "grade", lowestGrade, MaxGrade, u": Stufe", out.grade) ||
            !Integer(object, "milliseconds", 0, MaxStoredMilliseconds, u": Zeit", out.milliseconds) ||
            !Aids(object, out.aids) || !Date(object, out.date))
            return false;
        return !object.contains(QLatin1String("day")) || Date(object, out.day, "day");
    }

    // The unfinished game: an object in a file of the oldest format, else
    // the game's own file, which names its format too.
    bool Game(const QJsonValue& value, int puzzleCount, int format, SavedGame& out)
    {
        At(Place::Game);
        if (!value.isObject())
            return Fail(QStringLiteral(" ist kein Objekt"));
        const QJsonObject object = value.toObject();
        if (format == OldestStoreFormat) {
            int puzzle = 0, variants = 0;
            if (!Keys(object, {"puzzle", "variants", "notes", "elapsedMilliseconds", "showCorrect", "showCandidates"},
                      {"aids"}, u"") ||
                !Integer(object, "puzzle", 1, puzzleCount, u": Rätselnummer", puzzle) ||
                !Integer(object, "variants", 0, MaxVariants, u": Varianten", variants))
                return false;
            out.code = CollectionCode(puzzle, variants);
        } else if (!Keys(object, {"format", "code", "notes", "elapsedMilliseconds", "showCorrect", "showCandidates", "aids"},
                         {}, u"") ||
                   !Code(object, puzzleCount, false, out.code)) {
            return false;
        }
        if (!Integer(object, "elapsedMilliseconds", 0, MaxStoredMilliseconds, u": Zeit", out.elapsedMilliseconds) ||
            !Boolean(object, "showCorrect", u": „korrekte Einträge“", out.showCorrect) ||
            !Boolean(object, "showCandidates", u": „Kandidaten“", out.showCandidates))
            return false;
        if (object.contains(QLatin1String("aids")) && !Aids(object, out.aids))
            return false;
        const QJsonArray cells = Typed(object, "notes", QJsonValue::Array, u": Notizen").toArray();
        if (Failed())
            return false;
        if (cells.size() != qsizetype(out.notes.size()))
            return Fail(QStringLiteral(": %1 statt 81 Felder").arg(cells.size()));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const auto cell = [i] { return QStringLiteral(": Feld %1").arg(i + 1); };
            if (!cells[i].isString())
                return Fail(cell() + QStringLiteral(" ist kein Text"));
            const QString text = cells[i].toString();
            if (text.size() > StoreNotesLength)
                return Fail(cell() + QStringLiteral(" hat mehr als %1 Zeichen").arg(StoreNotesLength));
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
                return Fail(cell() + QStringLiteral(" hat ein Zeichen außerhalb Latin-1"));
            out.notes[std::size_t(i)] = text;
        }
        return true;
    }

    QString reason;

private:
    // Says that what name names is not of type; apart from Typed, which
    // is read for nearly every field.
    [[gnu::noinline, gnu::cold]] void FailNot(QJsonValue::Type type, const char16_t* name)
    {
        switch (type) {
        case QJsonValue::Double: Fail(QString::fromUtf16(name) + QStringLiteral(" ist keine Zahl")); break;
        case QJsonValue::String: Fail(QString::fromUtf16(name) + QStringLiteral(" ist kein Text")); break;
        case QJsonValue::Array: Fail(QString::fromUtf16(name) + QStringLiteral(" sind keine Liste")); break;
        default: Fail(QString::fromUtf16(name) + QStringLiteral(" ist kein Wahrheitswert")); break;
        }
    }

    Place place_ = Place::File;
    qsizetype index_ = 0;
    // Codes read already, and whether each names a puzzle this game knows
    // (else one of a newer Trepix).
    QHash<QString, bool> codes_;
};

// Where a key written twice lies, as the reader says it: in a solved
// game, in the unfinished game (whatever lies deeper counts as its game), or
// else in the file.
bool RepeatedKeyFails(Reader& reader, const RepeatedKey& repeated, bool gameFile)
{
    const std::vector<JsonStep>& path = repeated.path;
    QString where;
    if (gameFile) {
        reader.At(Reader::Place::Game);
    } else if (path.size() >= 2 && path[0].key == QLatin1String("solved")) {
        reader.At(Reader::Place::Solved, path[1].inArray ? path[1].index : 0);
    } else if (path.size() >= 2 && path[0].key == QLatin1String("unsolved")) {
        reader.At(Reader::Place::Unsolved, path[1].inArray ? path[1].index : 0);
    } else if (!path.empty() && path[0].key == QLatin1String("game")) {
        reader.At(Reader::Place::Game);
    } else {
        reader.At(Reader::Place::File);
        where = QStringLiteral("Datei");
    }
    return reader.Fail(where + QStringLiteral(": „%1“ steht doppelt").arg(repeated.key.left(40)));
}

// Whether the file's format is above newest, the highest this Trepix reads
// of its kind.
bool IsNewer(const QJsonObject& root, int newest)
{
    const QJsonValue format = root.value(QLatin1String("format"));
    return format.isDouble() && format.toDouble() > newest;
}

// The file's format version: OldestStoreFormat..newest, read after a check
// that the file is no newer one.
bool Version(Reader& reader, const QJsonObject& root, int newest, int& version)
{
    if (!root.contains(QLatin1String("format")))
        return reader.Fail(QStringLiteral("keine Trepix-Datei (Formatversion fehlt)"));
    if (IsNewer(root, newest))
        return reader.Fail(QStringLiteral("Datei einer neueren Trepix-Version"));
    return reader.Integer(root, "format", OldestStoreFormat, newest, u"Formatversion", version);
}

const char* SourceName(PuzzleSource source)
{
    return source == PuzzleSource::Made ? "made" : "collection";
}

// "yyyy-MM-dd" without going through the locale machinery, which costs
// more than the rest of a solved game. Days outside the years 1..9999 are
// left to QDate, whose text the reader refuses.
QString DateText(const QDate& date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999)
        return date.toString(Qt::ISODate);
    const char16_t text[10] = {
        char16_t(u'0' + year / 1000), char16_t(u'0' + year / 100 % 10), char16_t(u'0' + year / 10 % 10),
        char16_t(u'0' + year % 10),   u'-',
        char16_t(u'0' + month / 10),  char16_t(u'0' + month % 10),      u'-',
        char16_t(u'0' + day / 10),    char16_t(u'0' + day % 10),
    };
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

// The files' JSON is written by hand (JsonWriter): a store of many thousand
// solved games is written after every move. One solved game per line, the
// unfinished game's notes one board row per line.

// The names of the aids a game used, as the file names them.
void WriteAids(JsonWriter& json, const QStringList& list)
{
    json.out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            json.out += ", ";
        json.String(StoredAidName(list[i]));
    }
    json.out += ']';
}

// Writes parts in turn: the layout's text as it is, every other part as a
// value of its kind (a list of texts being the aids a game used).
template <std::size_t N>
void Put(JsonWriter& json, const char (&layout)[N])
{
    json.out.append(layout, qsizetype(N - 1));
}
void Put(JsonWriter& json, char layout)
{
    json.out += layout;
}
void Put(JsonWriter& json, const QString& text)
{
    json.String(text);
}
void Put(JsonWriter& json, qint64 n)
{
    json.Number(n);
}
void Put(JsonWriter& json, bool b)
{
    json.Boolean(b);
}
void Put(JsonWriter& json, const QStringList& aids)
{
    WriteAids(json, aids);
}
template <typename... Parts>
void Put(JsonWriter& json, const Parts&... parts)
{
    (Put(json, parts), ...);
}

// A record: a solved game as ever, an unsolved one with how it ended; a
// day's puzzle with its day.
void WriteSolved(JsonWriter& json, const SolvedGame& game)
{
    Put(json, "{\"code\": ", game.code, ", \"grade\": ", qint64{game.grade}, ", \"milliseconds\": ", game.milliseconds,
        ", \"aids\": ", game.aids, ", \"date\": ", DateText(game.date));
    if (game.outcome != GameOutcome::Solved) {
        json.out += ", \"outcome\": \"";
        json.out += OutcomeName(game.outcome);
        json.out += '"';
    }
    if (game.day.isValid())
        Put(json, ", \"day\": ", DateText(game.day));
    Put(json, '}');
}

void WriteList(JsonWriter& json, const std::vector<SolvedGame>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        json.out += i == 0 ? "\n        " : ",\n        ";
        WriteSolved(json, list[i]);
    }
    json.out += list.empty() ? "]" : "\n    ]";
}

void WriteGame(JsonWriter& json, const SavedGame& game)
{
    Put(json, "{\n    \"format\": ", qint64{GameFormatVersion}, ",\n    \"code\": ", game.code, ",\n    \"notes\": [");
    for (std::size_t i = 0; i < game.notes.size(); ++i) {
        json.out += i == 0 ? "\n        " : i % 9 == 0 ? ",\n        " : ", ";
        json.String(game.notes[i]);
    }
    Put(json, "\n    ],\n    \"elapsedMilliseconds\": ", game.elapsedMilliseconds, ",\n    \"showCorrect\": ", game.showCorrect,
        ",\n    \"showCandidates\": ", game.showCandidates, ",\n    \"aids\": ", game.aids, "\n}\n");
}

}  // namespace

QByteArray SerializeStore(const StoreData& data)
{
    JsonWriter json;
    json.out.reserve(qsizetype(data.solved.size() + data.unsolved.size()) * 110 + 2048);
    const int format = NeededStoreFormat(data);
    json.out += "{\n    \"format\": ";
    json.Number(format);
    json.out += ",\n    \"difficulty\": ";
    json.Number(data.difficulty);
    json.out += ",\n    \"source\": \"";
    json.out += SourceName(data.source);
    json.out += "\",\n    \"solved\": [";
    WriteList(json, data.solved);
    if (format >= RecordsStoreFormat) {
        json.out += ",\n    \"unsolved\": [";
        WriteList(json, data.unsolved);
    }
    json.out += "\n}\n";
    return json.out;
}

QByteArray SerializeGame(const SavedGame& game)
{
    JsonWriter json;
    json.out.reserve(2048);
    WriteGame(json, game);
    return json.out;
}

bool IsNewerStoreFormat(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    return document.isObject() && IsNewer(document.object(), NewestStoreFormat);
}

qsizetype SolvedGameBytes(const SolvedGame& game)
{
    JsonWriter json;
    WriteSolved(json, game);
    return json.out.size() + qsizetype(std::size(",\n        ") - 1);
}

namespace {

// Reads bytes as one of the files: JSON, one object, of a version this game
// reads, no key written twice; then read(reader, root, version, out) takes
// the object apart. On failure nothing, and reason says why.
template <typename T, typename Read>
std::optional<T> ParseFile(const QByteArray& bytes, bool gameFile, QString* reason, int* format, Read read)
{
    const int newest = gameFile ? GameFormatVersion : NewestStoreFormat;
    Reader reader;
    T out;
    const bool ok = [&] {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            return reader.Fail(QStringLiteral("kein gültiges JSON"));
        if (!document.isObject())
            return reader.Fail(QStringLiteral("kein JSON-Objekt"));
        const QJsonObject root = document.object();
        // The version first: a newer file may hold anything.
        int version = 0;
        if (!Version(reader, root, newest, version))
            return false;
        if (format)
            *format = version;
        // A key written twice would lose what its first entry holds:
        // {"solved": [...], "solved": []} would read as a file without
        // solved games, and the next save would write it so.
        if (const std::optional<RepeatedKey> repeated = FindRepeatedKey(bytes))
            return RepeatedKeyFails(reader, *repeated, gameFile);
        return read(reader, root, version, out);
    }();
    if (reason)
        *reason = reader.reason;
    if (!ok)
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason, int* format)
{
    return ParseFile<StoreData>(bytes, false, reason, format, [puzzleCount](Reader& reader, const QJsonObject& root,
                                                                           int version, StoreData& data) {
        const bool oldest = version == OldestStoreFormat;
        const bool records = version >= RecordsStoreFormat;
        if (oldest     ? !reader.Keys(root, {"format", "difficulty", "solved"}, {"game"}, u"Datei")
            : records ? !reader.Keys(root, {"format", "difficulty", "source", "solved", "unsolved"}, {}, u"Datei")
                      : !reader.Keys(root, {"format", "difficulty", "source", "solved"}, {}, u"Datei"))
            return false;
        if (!reader.Integer(root, "difficulty", 0, MaxDifficulty, u"Schwierigkeit", data.difficulty))
            return false;
        if (!oldest) {
            const QJsonValue source = root.value(QLatin1String("source"));
            if (source == QLatin1String(SourceName(PuzzleSource::Made)))
                data.source = PuzzleSource::Made;
            else if (source != QLatin1String(SourceName(PuzzleSource::Collection)))
                return reader.Fail(QStringLiteral("unbekannte Herkunft der Rätsel"));
        }
        const QJsonArray list = reader.Typed(root, "solved", QJsonValue::Array, u"gelöste Spiele").toArray();
        if (reader.Failed())
            return false;
        data.solved.reserve(std::size_t(list.size()));
        for (qsizetype i = 0; i < list.size(); ++i) {
            SolvedGame game;
            if (!reader.Solved(list[i], i, puzzleCount, version, game))
                return false;
            data.solved.push_back(std::move(game));
        }
        if (records) {
            const QJsonArray ended = reader.Typed(root, "unsolved", QJsonValue::Array, u"ungelöste Spiele").toArray();
            if (reader.Failed())
                return false;
            data.unsolved.reserve(std::size_t(ended.size()));
            for (qsizetype i = 0; i < ended.size(); ++i) {
                SolvedGame game;
                if (!reader.Unsolved(ended[i], i, puzzleCount, version, game))
                    return false;
                data.unsolved.push_back(std::move(game));
            }
        }
        if (root.contains(QLatin1String("game"))) {
            SavedGame game;
            if (!reader.Game(root.value(QLatin1String("game")), puzzleCount, version, game))
                return false;
            data.game = std::move(game);
        }
        return true;
    });
}

std::optional<SavedGame> ParseGame(const QByteArray& bytes, int puzzleCount, QString* reason)
{
    return ParseFile<SavedGame>(bytes, true, reason, nullptr, [puzzleCount](Reader& reader, const QJsonObject& root,
                                                                            int version, SavedGame& game) {
        // Only the current format has a file of its own for the game.
        if (version != GameFormatVersion)
            return reader.Fail(
                QStringLiteral("Formatversion %1 hat keine eigene Datei für das offene Spiel").arg(version));
        return reader.Game(root, puzzleCount, version, game);
    });
}

}  // namespace trepix
