// The puzzle school's progress on disk: a small JSON file of its own beside
// the main saved file (path.school), read whole, written atomically under
// the store's lock, a damaged one moved aside and one of a newer Trepix left
// alone. The main file and its format know nothing of it; docs/store.md
// describes both.
#pragma once

#include "filecalls.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trepix {

// How far a player got in one lesson.
struct LessonRecord {
    std::vector<int> right;  // the positions answered right, ascending, by their number in the lesson
    int streak = 0;          // right one after another, up to the last answer
    bool passed = false;

    friend bool operator==(const LessonRecord&, const LessonRecord&) = default;
};

// Every lesson begun, by its key ("only-place", ...).
using SchoolProgress = std::map<std::string, LessonRecord>;

inline constexpr int SchoolFileVersion = 1;
// A file of this size or more is refused: the progress of every lesson
// takes a few kilobytes.
inline constexpr int MaxSchoolFileSize = 64 * 1024;

QByteArray SchoolFileBytes(const SchoolProgress& progress);
// Nothing when the bytes are no school file of this version or an older
// one; reason then says why, in German. newer is set for a file of a newer
// Trepix.
std::optional<SchoolProgress> ParseSchoolFile(const QByteArray& bytes, QString* reason = nullptr,
                                              bool* newer = nullptr);
// Two writers' progress together: every position right in either, the
// lesson passed in either, and the streak of a, the newer, where a has the
// lesson.
SchoolProgress MergeProgress(const SchoolProgress& a, const SchoolProgress& b);

struct SchoolLoad {
    SchoolProgress progress;
    QString problem;       // one German line when the file was damaged or left alone
    QString keptAs;        // where a damaged file went
    bool leftAlone = false;  // of a newer Trepix or no regular file: never written over
};

class SchoolFile {
public:
    // storePath is the main saved file's; the school's is storePath.school,
    // under the same lock storePath.lock. now names a damaged file kept
    // aside; the system clock when empty.
    explicit SchoolFile(QString storePath, std::function<QDateTime()> now = {},
                        FileCalls& calls = FileCalls::System());

    QString Path() const { return storePath_ + QStringLiteral(".school"); }

    SchoolLoad Load();
    // Writes progress merged with what the file holds now (another instance
    // may have written it), atomically under the lock; false, leaving the
    // file as it was, when the lock cannot be had, the file is left alone or
    // the write fails (error() then holds the errno, 0 for the lock or a
    // file left alone).
    bool Save(const SchoolProgress& progress);
    int Error() const { return error_; }

    void SetLockTimeout(int milliseconds) { lockTimeout_ = milliseconds; }

private:
    QString storePath_;
    std::function<QDateTime()> now_;
    FileCalls& calls_;
    bool leftAlone_ = false;
    int error_ = 0;
    int lockTimeout_ = 5000;
};

}  // namespace trepix
