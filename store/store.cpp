#include "store.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace trepix {

namespace {

// Every number in the file is an integer a double holds exactly.
constexpr qint64 MaxExactInteger = (qint64{1} << 53) - 1;

// Collects the first thing wrong with a file, in German, and stops reading.
class Reader {
public:
    bool Fail(const QString& what)
    {
        if (reason.isEmpty())
            reason = what;
        return false;
    }

    // An integer in lo..hi; name says what it is.
    bool Integer(const QJsonObject& object, const char* key, qint64 lo, qint64 hi, const QString& name,
                 qint64& out)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isDouble())
            return Fail(name + QStringLiteral(" ist keine Zahl"));
        const double d = value.toDouble();
        if (!std::isfinite(d) || d != std::floor(d) || d < -double(MaxExactInteger) || d > double(MaxExactInteger))
            return Fail(name + QStringLiteral(" ist keine ganze Zahl"));
        const auto n = static_cast<qint64>(d);
        if (n < lo || n > hi)
            return Fail(name + QStringLiteral(" liegt außerhalb %1..%2").arg(lo).arg(hi));
        out = n;
        return true;
    }

    bool Integer(const QJsonObject& object, const char* key, qint64 lo, qint64 hi, const QString& name, int& out)
    {
        qint64 n = 0;
        if (!Integer(object, key, lo, hi, name, n))
            return false;
        out = static_cast<int>(n);
        return true;
    }

    bool Boolean(const QJsonObject& object, const char* key, const QString& name, bool& out)
    {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isBool())
            return Fail(name + QStringLiteral(" ist kein Wahrheitswert"));
        out = value.toBool();
        return true;
    }

    // The object holds exactly the keys named, no others.
    bool Keys(const QJsonObject& object, std::initializer_list<const char*> required,
              std::initializer_list<const char*> optional, const QString& name)
    {
        for (const char* key : required)
            if (!object.contains(QLatin1String(key)))
                return Fail(name + QStringLiteral(": „%1“ fehlt").arg(QLatin1String(key)));
        for (auto it = object.begin(); it != object.end(); ++it) {
            const auto known = [&](const char* key) { return it.key() == QLatin1String(key); };
            if (std::none_of(required.begin(), required.end(), known) &&
                std::none_of(optional.begin(), optional.end(), known))
                return Fail(name + QStringLiteral(": unbekannter Eintrag „%1“").arg(it.key().left(40)));
        }
        return true;
    }

    // The names of the aids a game used.
    bool Aids(const QJsonObject& object, const QString& name, QStringList& out)
    {
        const QJsonValue aids = object.value(QLatin1String("aids"));
        if (!aids.isArray())
            return Fail(name + QStringLiteral(": Hilfen sind keine Liste"));
        const QJsonArray list = aids.toArray();
        if (list.size() > MaxAids)
            return Fail(name + QStringLiteral(": mehr als %1 Hilfen").arg(MaxAids));
        for (const QJsonValue& aid : list) {
            if (!aid.isString() || aid.toString().isEmpty() || aid.toString().size() > MaxAidLength)
                return Fail(name + QStringLiteral(": ungültiger Name einer Hilfe"));
            out.append(aid.toString());
        }
        return true;
    }

    bool Solved(const QJsonValue& value, int index, int puzzleCount, SolvedGame& out)
    {
        const QString name = QStringLiteral("Gelöstes Spiel %1").arg(index + 1);
        if (!value.isObject())
            return Fail(name + QStringLiteral(" ist kein Objekt"));
        const QJsonObject object = value.toObject();
        if (!Keys(object, {"puzzle", "grade", "milliseconds", "aids", "date"}, {}, name) ||
            !Integer(object, "puzzle", 1, puzzleCount, name + QStringLiteral(": Rätselnummer"), out.puzzle) ||
            !Integer(object, "grade", 1, MaxGrade, name + QStringLiteral(": Stufe"), out.grade) ||
            !Integer(object, "milliseconds", 0, MaxStoredMilliseconds, name + QStringLiteral(": Zeit"),
                     out.milliseconds))
            return false;
        if (!Aids(object, name, out.aids))
            return false;
        const QJsonValue date = object.value(QLatin1String("date"));
        if (!date.isString())
            return Fail(name + QStringLiteral(": Datum ist kein Text"));
        out.date = QDate::fromString(date.toString(), Qt::ISODate);
        // Only the exact form "yyyy-MM-dd" that Save writes.
        if (!out.date.isValid() || out.date.toString(Qt::ISODate) != date.toString())
            return Fail(name + QStringLiteral(": ungültiges Datum"));
        return true;
    }

    bool Game(const QJsonValue& value, int puzzleCount, SavedGame& out)
    {
        const QString name = QStringLiteral("Offenes Spiel");
        if (!value.isObject())
            return Fail(name + QStringLiteral(" ist kein Objekt"));
        const QJsonObject object = value.toObject();
        if (!Keys(object, {"puzzle", "variants", "notes", "elapsedMilliseconds", "showCorrect", "showCandidates"},
                  {"aids"}, name) ||
            !Integer(object, "puzzle", 1, puzzleCount, name + QStringLiteral(": Rätselnummer"), out.puzzle) ||
            !Integer(object, "variants", 0, MaxVariants, name + QStringLiteral(": Varianten"), out.variants) ||
            !Integer(object, "elapsedMilliseconds", 0, MaxStoredMilliseconds, name + QStringLiteral(": Zeit"),
                     out.elapsedMilliseconds) ||
            !Boolean(object, "showCorrect", name + QStringLiteral(": „korrekte Einträge“"), out.showCorrect) ||
            !Boolean(object, "showCandidates", name + QStringLiteral(": „Kandidaten“"), out.showCandidates))
            return false;
        if (object.contains(QLatin1String("aids")) && !Aids(object, name, out.aids))
            return false;
        const QJsonValue notes = object.value(QLatin1String("notes"));
        if (!notes.isArray())
            return Fail(name + QStringLiteral(": Notizen sind keine Liste"));
        const QJsonArray cells = notes.toArray();
        if (cells.size() != qsizetype(out.notes.size()))
            return Fail(name + QStringLiteral(": %1 statt 81 Felder").arg(cells.size()));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString cell = QStringLiteral("%1: Feld %2").arg(name).arg(i + 1);
            if (!cells[i].isString())
                return Fail(cell + QStringLiteral(" ist kein Text"));
            const QString text = cells[i].toString();
            if (text.size() > StoreNotesLength)
                return Fail(cell + QStringLiteral(" hat mehr als %1 Zeichen").arg(StoreNotesLength));
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
                return Fail(cell + QStringLiteral(" hat ein Zeichen außerhalb Latin-1"));
            out.notes[std::size_t(i)] = text;
        }
        return true;
    }

    QString reason;
};

QJsonObject SolvedToJson(const SolvedGame& game)
{
    return QJsonObject{
        {QStringLiteral("puzzle"), game.puzzle},
        {QStringLiteral("grade"), game.grade},
        {QStringLiteral("milliseconds"), game.milliseconds},
        {QStringLiteral("aids"), QJsonArray::fromStringList(game.aids)},
        {QStringLiteral("date"), game.date.toString(Qt::ISODate)},
    };
}

QJsonObject GameToJson(const SavedGame& game)
{
    QJsonArray notes;
    for (const QString& text : game.notes)
        notes.append(text);
    return QJsonObject{
        {QStringLiteral("puzzle"), game.puzzle},
        {QStringLiteral("variants"), game.variants},
        {QStringLiteral("notes"), notes},
        {QStringLiteral("elapsedMilliseconds"), game.elapsedMilliseconds},
        {QStringLiteral("showCorrect"), game.showCorrect},
        {QStringLiteral("showCandidates"), game.showCandidates},
        {QStringLiteral("aids"), QJsonArray::fromStringList(game.aids)},
    };
}

// What reading the file found.
struct FileRead {
    enum Status { Missing, Read, Unreadable, TooLarge } status = Missing;
    QByteArray bytes;
};

FileRead ReadStoreFile(const QString& path)
{
    FileRead read;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.status = FileRead::Unreadable;
        return read;
    }
    if (file.size() > MaxStoreFileSize) {
        read.status = FileRead::TooLarge;
        return read;
    }
    // The size may change while reading; never take more than the limit.
    read.bytes = file.read(MaxStoreFileSize + 1);
    if (read.bytes.size() > MaxStoreFileSize)
        read.status = FileRead::TooLarge;
    else if (file.error() != QFileDevice::NoError)
        read.status = FileRead::Unreadable;
    else
        read.status = FileRead::Read;
    return read;
}

// Why a file read as it was cannot be used; empty when it can, and then
// data holds what it says.
QString Judge(const FileRead& read, int puzzleCount, StoreData& data)
{
    switch (read.status) {
    case FileRead::Missing:
        data = {};
        return {};
    case FileRead::Unreadable:
        return QStringLiteral("Datei nicht lesbar");
    case FileRead::TooLarge:
        return QStringLiteral("Datei größer als %1 MB").arg(MaxStoreFileSize / (1024 * 1024));
    case FileRead::Read:
        break;
    }
    QString reason;
    auto parsed = ParseStore(read.bytes, puzzleCount, &reason);
    if (!parsed)
        return reason;
    data = std::move(*parsed);
    return {};
}

class StoreLock {
public:
    StoreLock(const QString& path, int timeout, int staleTime) : lock_(path)
    {
        lock_.setStaleLockTime(staleTime);
        locked_ = lock_.tryLock(timeout);
    }
    bool Locked() const { return locked_; }

private:
    QLockFile lock_;  // unlocks when destroyed
    bool locked_ = false;
};

}  // namespace

QByteArray SerializeStore(const StoreData& data)
{
    QJsonArray solved;
    for (const SolvedGame& game : data.solved)
        solved.append(SolvedToJson(game));
    QJsonObject root{
        {QStringLiteral("format"), StoreFormatVersion},
        {QStringLiteral("difficulty"), data.difficulty},
        {QStringLiteral("solved"), solved},
    };
    if (data.game)
        root.insert(QStringLiteral("game"), GameToJson(*data.game));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<StoreData> ParseStore(const QByteArray& bytes, int puzzleCount, QString* reason)
{
    Reader reader;
    StoreData data;
    const auto done = [&](bool ok) -> std::optional<StoreData> {
        if (reason)
            *reason = reader.reason;
        if (!ok)
            return std::nullopt;
        return data;
    };

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return done(reader.Fail(QStringLiteral("kein gültiges JSON")));
    if (!document.isObject())
        return done(reader.Fail(QStringLiteral("kein JSON-Objekt")));
    const QJsonObject root = document.object();

    // The version first: a newer file may hold anything.
    if (!root.contains(QLatin1String("format")))
        return done(reader.Fail(QStringLiteral("keine Trepix-Datei (Formatversion fehlt)")));
    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.isDouble() && format.toDouble() > StoreFormatVersion)
        return done(reader.Fail(QStringLiteral("Datei einer neueren Trepix-Version")));
    qint64 version = 0;
    if (!reader.Integer(root, "format", StoreFormatVersion, StoreFormatVersion, QStringLiteral("Formatversion"),
                        version))
        return done(false);

    if (!reader.Keys(root, {"format", "difficulty", "solved"}, {"game"}, QStringLiteral("Datei")) ||
        !reader.Integer(root, "difficulty", 0, MaxDifficulty, QStringLiteral("Schwierigkeit"), data.difficulty))
        return done(false);
    const QJsonValue solved = root.value(QLatin1String("solved"));
    if (!solved.isArray())
        return done(reader.Fail(QStringLiteral("gelöste Spiele sind keine Liste")));
    const QJsonArray list = solved.toArray();
    data.solved.reserve(std::size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        SolvedGame game;
        if (!reader.Solved(list[i], int(i), puzzleCount, game))
            return done(false);
        data.solved.push_back(std::move(game));
    }
    if (root.contains(QLatin1String("game"))) {
        SavedGame game;
        if (!reader.Game(root.value(QLatin1String("game")), puzzleCount, game))
            return done(false);
        data.game = std::move(game);
    }
    return done(true);
}

Store::Store(QString path, int puzzleCount, std::function<QDateTime()> now)
    : path_(std::move(path)), puzzleCount_(puzzleCount), now_(std::move(now))
{
    if (!now_)
        now_ = [] { return QDateTime::currentDateTime(); };
}

LoadResult Store::Load()
{
    LoadResult result;
    FileRead read = ReadStoreFile(path_);
    QString reason = Judge(read, puzzleCount_, result.data);
    if (reason.isEmpty())
        return result;

    // Move the file aside under the lock, and only when it is still the
    // file just judged: another instance may have replaced it meanwhile.
    StoreLock lock(LockPath(), lockTimeout_, staleLockTime_);
    if (lock.Locked()) {
        const FileRead again = ReadStoreFile(path_);
        if (again.status != read.status || again.bytes != read.bytes) {
            read = again;
            reason = Judge(read, puzzleCount_, result.data);
            if (reason.isEmpty())
                return result;
        }
        result.keptAs = KeepAside();
    }
    result.data = {};
    if (result.keptAs.isEmpty())
        result.problem = QStringLiteral("Die gespeicherten Daten sind beschädigt (%1) und konnten nicht "
                                        "beiseitegelegt werden; Trepix beginnt ohne sie.")
                             .arg(reason);
    else
        result.problem = QStringLiteral("Die gespeicherten Daten sind beschädigt (%1); die Datei liegt jetzt "
                                        "als „%2“ daneben, Trepix beginnt ohne sie.")
                             .arg(reason, QFileInfo(result.keptAs).fileName());
    return result;
}

QString Store::KeepAside()
{
    const QString base = path_ + QStringLiteral(".damaged-") + now_().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    for (int n = 1; n <= 100; ++n) {
        const QString name = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        // rename never replaces an existing file.
        if (!QFileInfo::exists(name) && QFile::rename(path_, name))
            return name;
    }
    return {};
}

bool Store::Save(const StoreData& data)
{
    // Never write what Load would refuse.
    if (!ParseStore(SerializeStore(data), puzzleCount_))
        return false;

    StoreLock lock(LockPath(), lockTimeout_, staleLockTime_);
    if (!lock.Locked())
        return false;

    // Another instance may have written since this one read: keep the union
    // of both lists of solved games, ours first.
    StoreData merged = data;
    StoreData onDisk;
    const FileRead read = ReadStoreFile(path_);
    if (Judge(read, puzzleCount_, onDisk).isEmpty()) {
        for (SolvedGame& game : onDisk.solved)
            merged.solved.push_back(std::move(game));
    } else if (read.status != FileRead::Missing && KeepAside().isEmpty()) {
        return false;  // a damaged file that cannot be moved aside is not overwritten
    }
    // A solved game is the same game when all its fields are.
    std::vector<SolvedGame> unique;
    unique.reserve(merged.solved.size());
    QSet<QByteArray> seen;
    for (SolvedGame& game : merged.solved) {
        const QByteArray key = QJsonDocument(SolvedToJson(game)).toJson(QJsonDocument::Compact);
        if (!seen.contains(key)) {
            seen.insert(key);
            unique.push_back(std::move(game));
        }
    }
    merged.solved = std::move(unique);

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = SerializeStore(merged);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    written_ = std::move(merged);
    return true;
}

}  // namespace trepix
