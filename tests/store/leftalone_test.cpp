// What the store leaves where it is: the file of a newer Trepix, which that
// Trepix still looks for, and anything at the store's path that is not a
// regular file: a folder, a FIFO (whose opening would wait for a writer), a
// socket, a device. Load starts without it and says so in one line; Save
// refuses to write over it; nothing at the path is moved or changed.
#include "codetext.h"
#include "store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <ostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using trepix::LoadResult;
using trepix::Store;
using trepix::StoreData;

constexpr int PuzzleCount = 500;

// What lies at a path, as lstat sees it, with a regular file's bytes.
struct Entry {
    mode_t type = 0;
    QByteArray bytes;
    friend bool operator==(const Entry&, const Entry&) = default;
};

Entry Look(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    Entry entry{mode_t(info.st_mode & S_IFMT), {}};
    if (S_ISREG(info.st_mode)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            entry.bytes = file.readAll();
    }
    return entry;
}

void PrintTo(const Entry& entry, std::ostream* os)
{
    *os << "type " << std::oct << entry.type << std::dec << ", " << entry.bytes.size() << " bytes";
}

// Something put at the store's path; false when this machine does not let
// the test make it (a device node needs the right to make one). A socket
// stays bound while the test runs.
struct OddFile {
    const char* name;
    std::function<bool(const QString& path, int& socket)> make;
    const char* told;  // what the line says it is
};

void PrintTo(const OddFile& c, std::ostream* os) { *os << c.name; }

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const OddFile OddFiles[] = {
    {"NewerFormat",
     [](const QString& path, int&) {
         return WriteAll(path, R"({"format": 5, "difficulty": 0, "solved": [], "achievements": {"first": true}})");
     },
     "stammt von einer neueren Trepix-Version"},
    {"NewerFormatHoldingAnything",
     [](const QString& path, int&) { return WriteAll(path, R"({"difficulty": "schwer", "format": 7.5, "solved": 3})"); },
     "stammt von einer neueren Trepix-Version"},
    {"Folder", [](const QString& path, int&) { return QDir().mkdir(path); }, "ist ein Ordner"},
    {"Fifo", [](const QString& path, int&) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
     "ist eine benannte Pipe (FIFO)"},
    {"Socket",
     [](const QString& path, int& fd) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const QByteArray name = QFile::encodeName(path);
         if (size_t(name.size()) >= sizeof address.sun_path)
             return false;
         std::copy(name.begin(), name.end(), address.sun_path);
         fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         return fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd, 1) == 0;
     },
     "ist ein Socket"},
    {"DeviceNode",
     [](const QString& path, int&) {
         return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;  // as /dev/null
     },
     "ist ein Gerät"},
    {"LinkToADevice", [](const QString& path, int&) { return QFile::link(QStringLiteral("/dev/zero"), path); },
     "ist ein Gerät"},
};

class StoreLeftAloneTest : public ::testing::TestWithParam<OddFile> {
protected:
    ~StoreLeftAloneTest() override
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    QString Path() const { return dir.filePath(QStringLiteral("store.json")); }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }

    QTemporaryDir dir;
    int socket_ = -1;
};

TEST_P(StoreLeftAloneTest, IsNeitherReadNorMovedNorWrittenOver)
{
    const OddFile& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    if (!c.make(Path(), socket_))
        GTEST_SKIP() << "cannot make " << c.name << " here: " << std::strerror(errno);
    const Entry before = Look(Path());

    // A load that waited on the FIFO would never return: give it its own
    // thread, and a writer to let it go if it hangs.
    Store store(Path(), PuzzleCount);
    auto loading = std::async(std::launch::async, [&store] { return store.Load(); });
    if (loading.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        const int writer = ::open(QFile::encodeName(Path()).constData(), O_WRONLY | O_NONBLOCK);
        loading.wait();
        if (writer >= 0)
            ::close(writer);
        FAIL() << "Load waited on " << c.name;
    }
    const LoadResult loaded = loading.get();
    EXPECT_TRUE(loaded.leftAlone);
    EXPECT_EQ(loaded.data, StoreData{});
    EXPECT_EQ(loaded.keptAs, QString());
    EXPECT_TRUE(loaded.problem.startsWith(QStringLiteral("„store.json“ ") + QString::fromUtf8(c.told)))
        << loaded.problem.toStdString();
    EXPECT_FALSE(loaded.problem.contains(QLatin1Char('\n')));
    EXPECT_EQ(Look(Path()), before);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("store.json")});

    StoreData data;
    data.solved.push_back({trepix::CollectionCode(7), 2, 65'000, {}, QDate(2024, 3, 15)});
    EXPECT_FALSE(store.Save(data));
    EXPECT_EQ(store.LastFailure(), Store::Failure::LeftAlone);
    EXPECT_TRUE(store.FailureText().contains(QString::fromUtf8(c.told))) << store.FailureText().toStdString();
    EXPECT_EQ(Look(Path()), before);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("store.json")});
}

INSTANTIATE_TEST_SUITE_P(Files, StoreLeftAloneTest, ::testing::ValuesIn(OddFiles),
                         [](const ::testing::TestParamInfo<OddFile>& info) { return info.param.name; });

// A store that read its file and later finds a newer Trepix's file in its
// place leaves that one alone as well.
TEST(StoreLeftAlone, SaveLeavesANewerFileWrittenSinceLoading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("store.json"));
    Store store(path, PuzzleCount);
    ASSERT_TRUE(store.Save(StoreData{}));
    ASSERT_EQ(store.Load().problem, QString());
    const QByteArray newer = R"({"format": 5, "difficulty": 0, "solved": []})";
    ASSERT_TRUE(WriteAll(path, newer));

    EXPECT_FALSE(store.Save(StoreData{1, {}, {}}));
    EXPECT_EQ(store.LastFailure(), Store::Failure::LeftAlone);
    EXPECT_EQ(Look(path).bytes, newer);
}

}  // namespace
