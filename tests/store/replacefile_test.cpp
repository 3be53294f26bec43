// Replacing a file atomically as the saved data and a PDF the player saves
// are written: who may read the new file, and whether a failure came before
// or after the new file was made (the PDF tells the two apart).
#include "filecalls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>

#include <sys/stat.h>

namespace {

using trepix::FileAccess;
using trepix::FileCalls;

mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The saved data is the player's alone whatever the file before allowed; a
// PDF may be read by whoever could read the file it replaces, and a new one
// as the umask says.
TEST(ReplaceFile, TheNewFileIsReadableAsItsAccessSays)
{
    struct Case {
        const char* name;
        FileAccess access;
        std::optional<mode_t> before;  // the file replaced; none when there is none
        mode_t umask, after;
    };
    const Case cases[] = {
        {"saved data, new", FileAccess::OwnerOnly, std::nullopt, 022, 0600},
        {"saved data over a file others could read", FileAccess::OwnerOnly, 0644, 022, 0600},
        {"a new PDF", FileAccess::AsBefore, std::nullopt, 022, 0644},
        {"a new PDF, strict umask", FileAccess::AsBefore, std::nullopt, 077, 0600},
        {"a PDF over one the group may read", FileAccess::AsBefore, 0640, 022, 0640},
        {"a PDF over one anyone may write, whatever the umask", FileAccess::AsBefore, 0666, 022, 0666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        if (c.before) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), *c.before), 0);
        }
        const mode_t umask = ::umask(c.umask);
        const trepix::Replaced replaced = trepix::ReplaceFile(FileCalls::System(), path, "new", c.access);
        ::umask(umask);
        EXPECT_EQ(replaced.error, 0);
        EXPECT_EQ(ReadAll(path), QByteArray("new"));
        EXPECT_EQ(ModeOf(path), c.after);
    }
}

// Calls that fail at making the new file, or at writing it, with ENOSPC.
class FailingCalls : public FileCalls {
public:
    explicit FailingCalls(bool atOpen) : atOpen_(atOpen) {}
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

TEST(ReplaceFile, AFailureSaysWhetherTheNewFileWasMade)
{
    for (const bool atOpen : {true, false}) {
        SCOPED_TRACE(atOpen ? "making it fails" : "writing it fails");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        FailingCalls calls(atOpen);
        const trepix::Replaced replaced = trepix::ReplaceFile(calls, path, "new", FileAccess::AsBefore);
        EXPECT_EQ(replaced.error, ENOSPC);
        EXPECT_EQ(replaced.made, !atOpen);
        EXPECT_EQ(ReadAll(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("file")});
        EXPECT_EQ(trepix::ReplaceFile(calls, path, "new"), ENOSPC);
    }
}

}  // namespace
