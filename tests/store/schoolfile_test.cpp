// The puzzle school's progress file beside the saved data: its format read
// back, a full disk that loses nothing, a damaged file put aside, a file of
// a newer Trepix and anything but a regular file left alone, two writers
// merged, and the main file never touched.
#include "schoolfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace trepix {
namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList Files(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

SchoolProgress Some()
{
    return {{"naked-set", {{3, 7, 12}, 2, false}}, {"last-digit", {{1, 2, 3, 4, 5}, 5, true}}};
}

QDateTime Noon() { return QDateTime(QDate(2026, 12, 18), QTime(12, 0)); }

struct Folder {
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("trepix.json"));
    QString school = store + QStringLiteral(".school");
};

TEST(SchoolFileTest, WrittenAndReadBack)
{
    Folder folder;
    SchoolFile file(folder.store, Noon);
    EXPECT_EQ(file.Path(), folder.school);
    ASSERT_TRUE(file.Save(Some()));
    SchoolFile again(folder.store, Noon);
    const SchoolLoad load = again.Load();
    EXPECT_EQ(load.problem, QString());
    EXPECT_EQ(load.progress, Some());
    // The school's file alone: the main file is neither made nor changed.
    EXPECT_EQ(Files(folder.dir), QStringList{QStringLiteral("trepix.json.school")});
}

TEST(SchoolFileTest, TheMainFileOfAnyVersionIsLeftAsItWas)
{
    Folder folder;
    const QByteArray main = R"({"version": 2, "solved": []})";
    WriteAll(folder.store, main);
    SchoolFile file(folder.store, Noon);
    ASSERT_TRUE(file.Save(Some()));
    EXPECT_EQ(ReadAll(folder.store), main);
}

TEST(SchoolFileTest, AMissingFileIsAFreshStart)
{
    Folder folder;
    SchoolFile file(folder.store, Noon);
    const SchoolLoad load = file.Load();
    EXPECT_TRUE(load.progress.empty());
    EXPECT_EQ(load.problem, QString());
    EXPECT_TRUE(Files(folder.dir).isEmpty());
}

// Damaged files of every kind: put aside beside it, a line for the player,
// a fresh start; the next save writes a new file.
TEST(SchoolFileTest, ADamagedFileIsPutAside)
{
    const QList<QByteArray> damaged = {
        "", "{", "[]", R"({"version": 1})", R"({"version": 0, "lessons": {}})", R"({"version": 1.5, "lessons": {}})",
        R"({"version": 1, "lessons": {"Naked Set": {"right": [], "streak": 0, "passed": false}}})",
        R"({"version": 1, "lessons": {"naked-set": {"right": [-1], "streak": 0, "passed": false}}})",
        R"({"version": 1, "lessons": {"naked-set": {"right": [], "streak": "2", "passed": false}}})",
        R"({"version": 1, "lessons": {"naked-set": {"right": [], "streak": 2}}})",
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        Folder folder;
        WriteAll(folder.school, bytes);
        SchoolFile file(folder.store, Noon);
        const SchoolLoad load = file.Load();
        EXPECT_TRUE(load.progress.empty());
        EXPECT_FALSE(load.problem.isEmpty());
        EXPECT_EQ(load.keptAs, folder.school + QStringLiteral(".damaged-20261218-120000"));
        EXPECT_EQ(ReadAll(load.keptAs), bytes);
        EXPECT_FALSE(QFile::exists(folder.school));
        ASSERT_TRUE(file.Save(Some()));
        EXPECT_EQ(*ParseSchoolFile(ReadAll(folder.school)), Some());
    }
}

// A file of a newer Trepix, or no regular file: read as nothing, said, and
// never written over.
TEST(SchoolFileTest, ANewerFileOrNoRegularFileIsLeftAlone)
{
    {
        Folder folder;
        const QByteArray newer = R"({"version": 2, "lessons": {}, "more": true})";
        WriteAll(folder.school, newer);
        SchoolFile file(folder.store, Noon);
        const SchoolLoad load = file.Load();
        EXPECT_TRUE(load.leftAlone);
        EXPECT_FALSE(load.problem.isEmpty());
        EXPECT_FALSE(file.Save(Some()));
        EXPECT_EQ(ReadAll(folder.school), newer);
        EXPECT_EQ(Files(folder.dir), QStringList{QStringLiteral("trepix.json.school")});
    }
    {
        Folder folder;
        ASSERT_TRUE(QDir().mkdir(folder.school));
        SchoolFile file(folder.store, Noon);
        EXPECT_TRUE(file.Load().leftAlone);
        EXPECT_FALSE(file.Save(Some()));
        EXPECT_TRUE(QFileInfo(folder.school).isDir());
    }
}

// Calls that fail with ENOSPC when making the new file or writing it.
class FullDisk : public FileCalls {
public:
    explicit FullDisk(bool atOpen) : atOpen_(atOpen) {}
    int Open(const char* path, int flags, mode_t mode) override
    {
        return atOpen_ ? (errno = ENOSPC, -1) : FileCalls::Open(path, flags, mode);
    }
    ssize_t Write(int fd, const char* data, size_t size) override
    {
        return atOpen_ ? FileCalls::Write(fd, data, size) : (errno = ENOSPC, -1);
    }

private:
    bool atOpen_;
};

TEST(SchoolFileTest, AFullDiskLosesNothing)
{
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "making the file fails" : "writing it fails");
        Folder folder;
        ASSERT_TRUE(SchoolFile(folder.store, Noon).Save(Some()));
        const QByteArray before = ReadAll(folder.school);
        FullDisk calls(atOpen);
        SchoolFile file(folder.store, Noon, calls);
        SchoolProgress more = Some();
        more["hidden-set"] = {{4}, 1, false};
        EXPECT_FALSE(file.Save(more));
        EXPECT_EQ(file.Error(), ENOSPC);
        EXPECT_EQ(ReadAll(folder.school), before);
        EXPECT_EQ(Files(folder.dir), QStringList{QStringLiteral("trepix.json.school")});
    }
}

// Two programs on one file: what the other wrote meanwhile is kept; the
// streak is the writer's own.
TEST(SchoolFileTest, TwoWritersAreMerged)
{
    Folder folder;
    ASSERT_TRUE(SchoolFile(folder.store, Noon).Save(Some()));
    SchoolProgress mine = {{"naked-set", {{5}, 0, false}}, {"run-filling", {{2}, 1, false}}};
    ASSERT_TRUE(SchoolFile(folder.store, Noon).Save(mine));
    const SchoolProgress both = *ParseSchoolFile(ReadAll(folder.school));
    EXPECT_EQ(both.at("naked-set"), (LessonRecord{{3, 5, 7, 12}, 0, false}));
    EXPECT_EQ(both.at("last-digit"), Some().at("last-digit"));
    EXPECT_EQ(both.at("run-filling"), mine.at("run-filling"));
}

TEST(SchoolFileTest, TheFormatReadsBackWhatItWrites)
{
    const SchoolProgress progress = Some();
    EXPECT_EQ(ParseSchoolFile(SchoolFileBytes(progress)), progress);
    EXPECT_EQ(ParseSchoolFile(SchoolFileBytes({})), SchoolProgress{});
    bool newer = true;
    EXPECT_TRUE(ParseSchoolFile(R"({"version": 1, "lessons": {}})", nullptr, &newer).has_value());
    EXPECT_FALSE(newer);
}

}  // namespace
}  // namespace trepix
