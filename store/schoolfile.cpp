/*
 * Turns the progress of a set of lessons into JSON and back, and keeps it in one file that several
 * running instances may write. Loading reads without a lock and takes it only to move a damaged
 * file aside; saving holds the lock from its own fresh read to the replacement, so that what
 * another instance wrote in between is merged in. Parsing is all or nothing, and it tells a file
 * of a higher version apart from a damaged one. Load remembers a file it must not touch, and Save
 * then refuses until a later Load finds otherwise.
 */
#include "schoolfile.h"

#include "storefiles.h"
#include "storemessages.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace trepix {

namespace {

// In milliseconds, equal to the default Store uses for the same lock file.
constexpr int StaleLockTime = 30000;

QString DamagedReason() { return QStringLiteral("Der Fortschritt der Rätselschule ist nicht lesbar."); }

// A lesson's key: lower-case letters and '-', as the school names them.
bool IsLessonKey(const QString& key)
{
    // From 1 to 32 characters: "only-place" passes, "Lesson1" does not.
    return !key.isEmpty() && key.size() <= 32 &&
           std::all_of(key.begin(), key.end(), [](QChar ch) { return (ch >= u'a' && ch <= u'z') || ch == u'-'; });
}

}  // namespace

// Checks nothing itself: keys and numbers must already keep to the limits ParseSchoolFile sets, or
// the next load refuses the whole file.
QByteArray SchoolFileBytes(const SchoolProgress& progress)
{
    QJsonObject lessons;
    for (const auto& [key, record] : progress) {
        QJsonArray right;
        for (const int number : record.right)
            right.append(number);
        QJsonObject lesson;
        lesson.insert(QStringLiteral("right"), right);
        lesson.insert(QStringLiteral("streak"), record.streak);
        lesson.insert(QStringLiteral("passed"), record.passed);
        lessons.insert(QString::fromStdString(key), lesson);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), SchoolFileVersion);
    root.insert(QStringLiteral("lessons"), lessons);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<SchoolProgress> ParseSchoolFile(const QByteArray& bytes, QString* reason, bool* newer)
{
    const auto fail = [&] {
        if (reason != nullptr)
            *reason = DamagedReason();
        return std::nullopt;
    };
    // Cleared before the first check, so the caller's flag is defined on every way out.
    if (newer != nullptr)
        *newer = false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return fail();
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // A version of 1.5 becomes 1 as an int, differs and is refused, as is 0.
    if (!version.isDouble() || version.toDouble() != static_cast<int>(version.toDouble()) || version.toInt() < 1)
        return fail();
    // Decided before the lessons are looked at, since a higher version may lay them out
    // differently and must not count as damaged.
    if (version.toInt() > SchoolFileVersion) {
        if (newer != nullptr)
            *newer = true;
        if (reason != nullptr)
            *reason = NewerFileReason();
        return std::nullopt;
    }
    const QJsonValue lessons = root.value(QStringLiteral("lessons"));
    if (!lessons.isObject())
        return fail();
    SchoolProgress progress;
    const QJsonObject all = lessons.toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!IsLessonKey(it.key()) || !it.value().isObject())
            return fail();
        const QJsonObject lesson = it.value().toObject();
        const QJsonValue right = lesson.value(QStringLiteral("right"));
        const QJsonValue streak = lesson.value(QStringLiteral("streak"));
        const QJsonValue passed = lesson.value(QStringLiteral("passed"));
        if (!right.isArray() || !streak.isDouble() || !passed.isBool())
            return fail();
        LessonRecord record;
        for (const QJsonValue number : right.toArray()) {
            const double value = number.toDouble(-1);
            // The range is tested before the cast, which is undefined for a double no int can
            // hold. 12.5 is refused because it casts to 12.
            if (!number.isDouble() || value < 0 || value > 9999 || value != static_cast<int>(value))
                return fail();
            record.right.push_back(static_cast<int>(value));
        }
        // Sorting puts equal numbers side by side, which unique needs: 7, 3, 7 becomes 3, 7, 7 and
        // then 3, 7. MergeProgress relies on this order.
        std::sort(record.right.begin(), record.right.end());
        record.right.erase(std::unique(record.right.begin(), record.right.end()), record.right.end());
        const double count = streak.toDouble();
        if (count < 0 || count > 9999 || count != static_cast<int>(count))
            return fail();
        record.streak = static_cast<int>(count);
        record.passed = passed.toBool();
        progress[it.key().toStdString()] = record;
    }
    return progress;
}

SchoolProgress MergeProgress(const SchoolProgress& a, const SchoolProgress& b)
{
    SchoolProgress merged = a;
    for (const auto& [key, theirs] : b) {
        if (!merged.contains(key)) {
            merged[key] = theirs;
            continue;
        }
        LessonRecord& ours = merged[key];
        std::vector<int> right;
        // Both lists must be ascending; 1, 4 and 2, 4 give 1, 2, 4. The result goes to a separate
        // vector because set_union may not write over its inputs. The streak stays that of a.
        std::set_union(ours.right.begin(), ours.right.end(), theirs.right.begin(), theirs.right.end(),
                       std::back_inserter(right));
        ours.right = std::move(right);
        ours.passed = ours.passed || theirs.passed;
    }
    return merged;
}

SchoolFile::SchoolFile(QString storePath, std::function<QDateTime()> now, FileCalls& calls)
    : storePath_(std::move(storePath)), now_(std::move(now)), calls_(calls)
{
    if (!now_)
        now_ = [] { return QDateTime::currentDateTime(); };
}

SchoolLoad SchoolFile::Load()
{
    SchoolLoad result;
    leftAlone_ = false;
    const FileRead read = ReadStoreFile(Path());
    // No file is an ordinary start: empty progress, no problem line, and Save may create the file.
    if (read.status == FileRead::Missing)
        return result;
    const QString name = QFileInfo(Path()).fileName();
    if (read.status == FileRead::NotRegular) {
        leftAlone_ = result.leftAlone = true;
        result.problem = LeftAloneLine(name, NotRegularReason(read.type));
        return result;
    }
    // Stands for a file that was not read; a failed parse replaces it with its own reason.
    QString reason = read.status == FileRead::TooLarge ? TooLargeReason() : UnreadableReason();
    if (read.status == FileRead::Read && read.bytes.size() < MaxSchoolFileSize) {
        bool newer = false;
        if (auto progress = ParseSchoolFile(read.bytes, &reason, &newer)) {
            result.progress = std::move(*progress);
            return result;
        }
        if (newer) {
            leftAlone_ = result.leftAlone = true;
            result.problem = LeftAloneLine(name, reason);
            return result;
        }
    }
    const StoreLock lock(storePath_ + QStringLiteral(".lock"), lockTimeout_, StaleLockTime);
    // Without the lock the file stays where it is and keptAs stays empty, but the problem is still
    // told.
    if (lock.Locked())
        result.keptAs = KeepAside(Path(), now_());
    result.problem = DamagedLine(reason, result.keptAs);
    return result;
}

bool SchoolFile::Save(const SchoolProgress& progress)
{
    // Reset first, so that a refusal before the write leaves 0 and not the errno of an earlier
    // save.
    error_ = 0;
    if (leftAlone_)
        return false;
    const StoreLock lock(storePath_ + QStringLiteral(".lock"), lockTimeout_, StaleLockTime);
    if (!lock.Locked())
        return false;
    SchoolProgress merged = progress;
    const FileRead read = ReadStoreFile(Path());
    if (read.status == FileRead::NotRegular)
        return false;
    if (read.status == FileRead::Read) {
        bool newer = false;
        // The caller's progress goes first, so its streak wins over the one on disk.
        if (const auto there = ParseSchoolFile(read.bytes, nullptr, &newer))
            merged = MergeProgress(progress, *there);
        else if (newer)
            return false;
    }
    error_ = ReplaceFile(calls_, Path(), SchoolFileBytes(merged));
    return error_ == 0;
}

}  // namespace trepix
