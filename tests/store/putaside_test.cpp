// Saving turned off and on again: the store puts its file aside, takes it
// back, or deletes it. Each case sets up the file and the one put aside,
// runs one of the three and looks at both paths afterwards.
#include "codetext.h"
#include "store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <ostream>

namespace {

using trepix::Store;
using trepix::StoreData;

constexpr int PuzzleCount = 500;

// What lies at a path.
struct Entry {
    enum Kind { Nothing, File, Folder, BrokenLink } kind = Nothing;
    QByteArray bytes;  // a file's content

    friend bool operator==(const Entry&, const Entry&) = default;
};

void PrintTo(const Entry& entry, std::ostream* os)
{
    static const char* const kinds[] = {"nothing", "file", "folder", "broken link"};
    *os << kinds[entry.kind];
    if (entry.kind == Entry::File)
        *os << " \"" << entry.bytes.toStdString() << '"';
}

const Entry None{};
Entry FileOf(const char* bytes) { return {Entry::File, bytes}; }
// A folder with a file in it, which neither a rename nor a remove of a
// file takes.
const Entry Folder{Entry::Folder, {}};
// A link to a place in a folder that does not exist: no file is there, yet
// nothing can be renamed or written to that name.
const Entry BrokenLink{Entry::BrokenLink, {}};

bool Put(const QString& path, const Entry& entry)
{
    switch (entry.kind) {
    case Entry::Nothing:
        return true;
    case Entry::File: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(entry.bytes) == entry.bytes.size();
    }
    case Entry::Folder: {
        QFile inside(path + QStringLiteral("/inside"));
        return QDir().mkpath(path) && inside.open(QIODevice::WriteOnly);
    }
    case Entry::BrokenLink:
        return QFile::link(path + QStringLiteral(".missing/store.json"), path);
    }
    return false;
}

Entry Look(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return BrokenLink;
    if (info.isDir())
        return Folder;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return None;
    return FileOf(file.readAll().constData());
}

struct FileCase {
    const char* name;
    bool (Store::*operation)();
    Entry file, aside;             // before
    bool result;
    Entry fileAfter, asideAfter;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

const FileCase FileCases[] = {
    // Turning saving off, keeping the data.
    {"PutAside", &Store::PutAside, FileOf("new"), None, true, None, FileOf("new")},
    {"PutAsideReplacesAnOlderOne", &Store::PutAside, FileOf("new"), FileOf("old"), true, None, FileOf("new")},
    {"PutAsideWithoutFile", &Store::PutAside, None, None, false, None, None},
    {"PutAsideBlocked", &Store::PutAside, FileOf("new"), Folder, false, FileOf("new"), Folder},
    // Turning saving on again.
    {"TakeBack", &Store::TakeBack, None, FileOf("old"), true, FileOf("old"), None},
    {"TakeBackNeverReplacesTheFile", &Store::TakeBack, FileOf("new"), FileOf("old"), true, FileOf("new"),
     FileOf("old")},
    {"TakeBackWithNothingPutAside", &Store::TakeBack, FileOf("new"), None, true, FileOf("new"), None},
    {"TakeBackWithNothingAtAll", &Store::TakeBack, None, None, true, None, None},
    {"TakeBackBlocked", &Store::TakeBack, BrokenLink, FileOf("old"), false, BrokenLink, FileOf("old")},
    // Turning saving off, deleting the data.
    {"Remove", &Store::Remove, FileOf("new"), None, true, None, None},
    {"RemoveLeavesWhatWasPutAside", &Store::Remove, FileOf("new"), FileOf("old"), true, None, FileOf("old")},
    {"RemoveWithoutFile", &Store::Remove, None, None, true, None, None},
    {"RemoveBlocked", &Store::Remove, Folder, None, false, Folder, None},
};

class StoreFileTest : public ::testing::TestWithParam<FileCase> {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("store.json")); }
    Store MakeStore() const { return Store(Path(), PuzzleCount); }

    QTemporaryDir dir;
};

TEST_P(StoreFileTest, LeavesBothPathsAsTheGameExpects)
{
    const FileCase& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    Store store = MakeStore();
    const QString aside = store.PutAsidePath();
    ASSERT_TRUE(Put(Path(), c.file));
    ASSERT_TRUE(Put(aside, c.aside));
    ASSERT_EQ(Look(Path()), c.file);
    ASSERT_EQ(Look(aside), c.aside);

    EXPECT_EQ((store.*c.operation)(), c.result);
    EXPECT_EQ(Look(Path()), c.fileAfter);
    EXPECT_EQ(Look(aside), c.asideAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreFileTest, ::testing::ValuesIn(FileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// Putting aside and deleting wait for the lock, as a save does: a save of
// another instance under way would otherwise bring the file back. Without
// the lock both fail and leave the file.
TEST(StorePutAside, PutAsideAndRemoveWaitForTheLock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("store.json"));
    Store store(path, PuzzleCount);
    ASSERT_TRUE(store.Save(StoreData{}));
    store.SetLockTimeout(0);
    QLockFile other(store.LockPath());
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(store.PutAside());
    EXPECT_FALSE(store.Remove());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(store.PutAsidePath()));
    other.unlock();
    EXPECT_TRUE(store.Remove());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(StorePutAside, PathIsBesideTheFile)
{
    const Store store(QStringLiteral("/some/folder/trepix.json"), PuzzleCount);
    EXPECT_EQ(store.PutAsidePath(), QStringLiteral("/some/folder/trepix.json.off"));
}

// Off with the data kept, then on again: the same store, and a new one,
// read what was saved before.
TEST(StorePutAside, DataComesBackWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("store.json"));
    StoreData data;
    data.difficulty = 3;
    data.solved.push_back({trepix::CollectionCode(7), 2, 65'000, {QStringLiteral("eliminate")}, QDate(2024, 3, 15)});
    Store store(path, PuzzleCount);
    ASSERT_TRUE(store.Save(data));

    ASSERT_TRUE(store.PutAside());
    EXPECT_EQ(store.Load().data, StoreData{}) << "nothing is read while it is put aside";
    ASSERT_TRUE(store.TakeBack());
    EXPECT_EQ(store.Load().data, data);
    EXPECT_EQ(Store(path, PuzzleCount).Load().data, data);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("store.json")});
}

}  // namespace
