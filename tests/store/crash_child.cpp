// The crash test's child: loads the store named on the command line, says
// which save it found, then saves the following contents one after the
// other until it is killed, or, given a count, makes that many saves and
// exits; a third argument sets how long a save waits for the lock, in
// milliseconds. Around each save it writes a line to its standard output,
// unbuffered:
//
//   R n   loaded save n, about to start
//   B n   about to save n
//   A n   save n returned successfully
//   E ... the file did not load cleanly, or held something unexpected;
//         the child exits with status 2
//   F n   save n failed; the child exits with status 3
//
// When the test that reads these lines goes away, the next write ends the
// child (SIGPIPE), so it never outlives the test.
#include "crash_content.h"
#include "store.h"

#include <QCoreApplication>

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

void Say(const std::string& line)
{
    const std::string text = line + '\n';
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0)
            _exit(4);
        p += n;
        left -= std::size_t(n);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace trepix;
    if (argc < 2 || argc > 4) {
        Say("E usage: store_crash_child STORE_FILE [SAVES [LOCK_TIMEOUT_MS]]");
        return 2;
    }
    const long saves = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : -1;
    // As in the game, an application object exists while the store works.
    QCoreApplication app(argc, argv);
    Store store(QString::fromLocal8Bit(argv[1]), test::CrashPuzzleCount);
    if (argc == 4)
        store.SetLockTimeout(int(std::strtol(argv[3], nullptr, 10)));

    const LoadResult loaded = store.Load();
    if (!loaded.problem.isEmpty()) {
        Say("E " + loaded.problem.toStdString());
        return 2;
    }
    int n = test::CrashCounter(loaded.data);
    if (n < 0 || !test::CrashWhole(loaded.data)) {
        Say("E the file holds none of the contents this child writes");
        return 2;
    }
    Say("R " + std::to_string(n));
    for (long done = 0; done != saves; ++done) {
        ++n;
        Say("B " + std::to_string(n));
        if (!store.Save(test::CrashContent(n))) {
            Say("F " + std::to_string(n));
            return 3;
        }
        Say("A " + std::to_string(n));
    }
    return 0;
}
