// Measures how fast the real program comes up on an X server, and what it
// costs while it sits idle with the clock running.
//
//   startup_probe [--runs N] [--idle SECONDS] [--title TITLE] PROGRAM
//
// For every run it starts PROGRAM, waits for its top-level window "Trepix"
// (or TITLE) to be mapped, and then reads the middle pixel row of that
// window until the board of the first game shows: white cells inside the
// navy frame (before the first game every cell is black). It reports the
// time from launch to the map and to the painted board, the resident memory
// one second later and its peak so far (VmHWM), and with --idle the CPU
// time used over that many further seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

bool IsWindowNamed(Display* display, Window window, const char* title)
{
    char* name = nullptr;
    const bool named = XFetchName(display, window, &name) && name;
    const bool match = named && std::strcmp(name, title) == 0;
    if (name)
        XFree(name);
    return match;
}

// True when the pixel row holds a navy run followed later by a white pixel
// and then navy again: a board with white cells inside its frame.
bool RowShowsAGame(XImage* row, int width)
{
    int state = 0;  // 0: before the frame, 1: inside, 2: white seen inside
    for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(row, x, 0);
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        const bool navy = r == 0 && g == 0 && b == 128;
        const bool white = r == 255 && g == 255 && b == 255;
        if (state == 0 && navy)
            state = 1;
        else if (state == 1 && white)
            state = 2;
        else if (state == 2 && navy)
            return true;
    }
    return false;
}

// A line of /proc/PID/status in KiB: "VmRSS:" now, "VmHWM:" at its peak.
long StatusKiB(pid_t pid, const std::string& key)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// User plus system CPU time of the process, in clock ticks.
long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

struct Run {
    double mappedMs = -1, paintedMs = -1;
    long rssKiB = -1, peakKiB = -1;
    double idleCpuPercent = -1;
};

Run MeasureOnce(Display* display, const char* program, const char* title, int idleSeconds)
{
    Run run;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        std::perror(program);
        _exit(127);
    }

    Window window = 0;
    const auto deadline = start + std::chrono::seconds(20);
    while (!window && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && IsWindowNamed(display, event.xmap.window, title)) {
                window = event.xmap.window;
                run.mappedMs = Ms(Clock::now() - start);
            }
        }
        if (!window) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            timeval tv{0, 1000};
            select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tv);
        }
    }

    if (window) {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        while (Clock::now() < deadline) {
            XImage* row = XGetImage(display, window, 0, attributes.height / 2, attributes.width, 1,
                                    AllPlanes, ZPixmap);
            const bool game = row && RowShowsAGame(row, attributes.width);
            if (row)
                XDestroyImage(row);
            if (game) {
                run.paintedMs = Ms(Clock::now() - start);
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        run.rssKiB = StatusKiB(pid, "VmRSS:");
        run.peakKiB = StatusKiB(pid, "VmHWM:");
        if (idleSeconds > 0) {
            const long before = CpuTicks(pid);
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            const long after = CpuTicks(pid);
            run.idleCpuPercent = 100.0 * static_cast<double>(after - before) /
                                 static_cast<double>(sysconf(_SC_CLK_TCK)) / idleSeconds;
        }
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    XSelectInput(display, root, NoEventMask);
    return run;
}

template <typename T>
T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? T{} : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 7, idle = 0;
    const char* program = nullptr;
    const char* title = "Trepix";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--idle" && i + 1 < argc)
            idle = std::atoi(argv[++i]);
        else if (arg == "--title" && i + 1 < argc)
            title = argv[++i];
        else
            program = argv[i];
    }
    if (!program || runs < 1) {
        std::fprintf(stderr, "usage: startup_probe [--runs N] [--idle SECONDS] [--title TITLE] PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the X display\n");
        return 2;
    }

    std::vector<double> mapped, painted, idleCpu;
    std::vector<long> rss, peak;
    for (int i = 0; i < runs; ++i) {
        const Run run = MeasureOnce(display, program, title, i == 0 ? idle : 0);
        std::printf("run %d: mapped %.1f ms, first board %.1f ms, resident %.1f MB, peak %.1f MB", i + 1,
                    run.mappedMs, run.paintedMs, run.rssKiB / 1024.0, run.peakKiB / 1024.0);
        if (run.idleCpuPercent >= 0)
            std::printf(", idle CPU %.3f %% of one core over %d s", run.idleCpuPercent, idle);
        std::printf("\n");
        if (run.paintedMs < 0) {
            std::fprintf(stderr, "startup_probe: no board appeared\n");
            return 1;
        }
        mapped.push_back(run.mappedMs);
        painted.push_back(run.paintedMs);
        rss.push_back(run.rssKiB);
        peak.push_back(run.peakKiB);
    }
    std::printf("median of %d runs: mapped %.1f ms, first board %.1f ms, resident %.1f MB, peak %.1f MB\n", runs,
                Median(mapped), Median(painted), Median(rss) / 1024.0, Median(peak) / 1024.0);
    XCloseDisplay(display);
    return 0;
}
