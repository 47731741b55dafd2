// The display benchmark: start-up time and memory of one painted window,
// through our platform against a minimal SDL2 program that does the least
// (see minimal_sdl_window.c). Each program runs N times, the programs taking
// turns, on an X display: one of our own (a fresh Xvfb) unless --display
// names another. A run is timed from just before the program is started to
// the moment its first frame reached the display, which the program writes
// (CLOCK_MONOTONIC, "seconds.nanoseconds") to the descriptor that
// STICKPAD_FIRST_FRAME_FD names; its memory is its peak resident set, from
// the kernel's account of the finished process.
//
//   display_bench [--runs N] [--display :N] [--out FILE] [NAME=PROGRAM ...]
//
// Without programs it measures the minimal program, our SDL backend alone,
// the whole platform and the real `stickpad`, all found beside itself; the
// notes program runs from a temporary program folder holding copies of
// itself, its libraries, control libraries, icons and help file, as its
// working folder, and the report says which disk that folder is on. The
// first program named is the floor the others are compared with. Each run
// ends before the next starts (a second notes program would meet the
// running-copy test). Our own Xvfb runs with -noreset, as a desktop's server
// stays up between clients; a named display with no server is refused.

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Against the minimal program: the floor every build keeps, and the targets
// of the notes program itself.
struct Targets {
    double startup;
    double memory;
};
constexpr Targets FloorTargets{1.5, 2.0};
constexpr Targets ProgramTargets{1.3, 1.6};
constexpr int WarmUpRuns = 2;

struct Program {
    std::string name;
    std::string path;
    std::string workingFolder; // empty: the bench's own
    Targets targets = FloorTargets;
    std::vector<double> startupMs;
    std::vector<double> peakMiB;
    int failures = 0;
};

struct Run {
    double startupMs = 0;
    double peakMiB = 0;
};

double Now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

std::string Beside(const char* name)
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    self[n] = '\0';
    std::string dir(self);
    dir.erase(dir.rfind('/') + 1);
    return dir + name;
}

std::vector<std::string> ChildEnvironment(const std::string& display, int frameFd)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
            entry.rfind("STICKPAD_FIRST_FRAME_FD=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("STICKPAD_FIRST_FRAME_FD=" + std::to_string(frameFd));
    return env;
}

// Waits up to `seconds` for the child to end; answers its peak resident set
// in KiB, or nothing while it still runs.
std::optional<long> Reap(pid_t pid, double seconds, int* status)
{
    const double end = Now() + seconds;
    for (;;) {
        rusage usage{};
        pid_t done = wait4(pid, status, WNOHANG, &usage);
        if (done == pid)
            return usage.ru_maxrss;
        if (done < 0 && errno != EINTR)
            return 0;
        if (Now() > end)
            return std::nullopt;
        usleep(1000);
    }
}

std::optional<Run> RunOnce(const std::string& path, const std::string& workingFolder, const std::string& display)
{
    int frame[2];
    if (pipe2(frame, O_CLOEXEC) != 0)
        return std::nullopt;
    // The write end goes to the child under its own number, without
    // close-on-exec.
    int childFd = fcntl(frame[1], F_DUPFD, 10);
    close(frame[1]);
    std::vector<std::string> env = ChildEnvironment(display, childFd);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};

    pid_t pid = 0;
    const double start = Now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(childFd);
    if (spawned != 0) {
        close(frame[0]);
        std::fprintf(stderr, "display_bench: cannot start %s: %s\n", path.c_str(), std::strerror(spawned));
        return std::nullopt;
    }

    std::string line;
    pollfd watch{frame[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&watch, 1, 10000) > 0) {
        char buffer[64];
        ssize_t n = read(frame[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, size_t(n));
    }
    close(frame[0]);

    int status = 0;
    std::optional<long> peakKiB = Reap(pid, 0.2, &status);
    if (!peakKiB) {
        kill(pid, SIGTERM);
        peakKiB = Reap(pid, 5.0, &status);
    }
    if (!peakKiB) {
        kill(pid, SIGKILL);
        peakKiB = Reap(pid, 5.0, &status);
    }
    if (!peakKiB) {
        // The next copy must not start beside this one.
        std::fprintf(stderr, "display_bench: %s (pid %d) did not end\n", path.c_str(), int(pid));
        std::exit(1);
    }
    if (line.find('\n') == std::string::npos) {
        std::fprintf(stderr, "display_bench: %s showed no frame (status %d)\n", path.c_str(), status);
        return std::nullopt;
    }
    Run run;
    run.startupMs = (std::strtod(line.c_str(), nullptr) - start) * 1000.0;
    run.peakMiB = double(peakKiB.value_or(0)) / 1024.0;
    return run;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    size_t index = size_t(std::ceil(p * double(v.size()))) - 1;
    return v[std::min(index, v.size() - 1)];
}

double Mean(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? NAN : sum / double(v.size());
}

// Whether an X server answers on the display: a connection opens.
bool DisplayAnswers(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

// A fresh Xvfb on a free display number, which it picks and tells.
struct OwnDisplay {
    pid_t pid = -1;
    std::string name;

    bool Start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", "-noreset", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int result = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (result != 0) {
            close(fds[0]);
            pid = -1;
            return false;
        }
        std::string number;
        pollfd watch{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&watch, 1, 10000) > 0) {
            char buffer[32];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos)
            return false;
        name = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~OwnDisplay()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// A temporary program folder for the notes program: copies of what it needs
// from the bench's own folder. Removed when the bench ends.
struct ProgramFolder {
    std::string path;

    bool Make()
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "display_bench.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return false;
        path = pattern;
        const fs::path from = fs::path(Beside("stickpad")).parent_path();
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
            const std::string name = entry.path().filename().string();
            const std::string ext = entry.path().extension().string();
            bool wanted = name == "stickpad" || name == "libplatform.so" || name == "libengine.so" ||
                          name == "stickpad.hlp" || name == "ROWPICK.VBX" || name == "MSGTAP.VBX" ||
                          name == "THREED.VBX" || ext == ".ico";
            if (wanted && entry.is_regular_file())
                fs::copy_file(entry.path(), fs::path(path) / name, error);
            if (error)
                return false;
        }
        return access((path + "/stickpad").c_str(), X_OK) == 0;
    }
    // Which disk the folder is on: its device and file system type.
    std::string Disk() const
    {
        struct stat info {};
        struct statfs fs {};
        if (stat(path.c_str(), &info) != 0 || statfs(path.c_str(), &fs) != 0)
            return "unknown";
        const char* type = fs.f_type == 0x01021994 ? "tmpfs"
                         : fs.f_type == 0xEF53     ? "ext2/3/4"
                         : fs.f_type == 0x794C7630 ? "overlayfs"
                         : fs.f_type == 0x58465342 ? "xfs"
                         : fs.f_type == 0x9123683E ? "btrfs"
                                                   : "other";
        char text[128];
        std::snprintf(text, sizeof text, "device %u:%u, %s (type 0x%lx)", major(info.st_dev), minor(info.st_dev),
                      type, static_cast<unsigned long>(fs.f_type));
        return text;
    }
    ~ProgramFolder()
    {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

void Usage()
{
    std::fprintf(stderr, "usage: display_bench [--runs N] [--display :N] [--out FILE] [NAME=PROGRAM ...]\n");
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20;
    std::string display;
    std::string out;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--display" && i + 1 < argc) {
            display = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg.find('=') != std::string::npos && arg[0] != '-') {
            Program p;
            p.name = arg.substr(0, arg.find('='));
            p.path = arg.substr(arg.find('=') + 1);
            // The notes program is held to its own targets, whatever it is called here.
            const std::string base = p.path.substr(p.path.rfind('/') + 1);
            if (base == "stickpad")
                p.targets = ProgramTargets;
            programs.push_back(p);
        } else {
            Usage();
            return 2;
        }
    }
    ProgramFolder folder;
    if (programs.empty()) {
        programs.push_back(Program{"minimal SDL2", Beside("display_minimal_sdl"), "", FloorTargets, {}, {}, 0});
        programs.push_back(Program{"SDL backend", Beside("display_backend_window"), "", FloorTargets, {}, {}, 0});
        programs.push_back(Program{"platform", Beside("display_platform_window"), "", FloorTargets, {}, {}, 0});
        if (!folder.Make()) {
            std::fprintf(stderr, "display_bench: cannot make a program folder for stickpad from %s\n",
                         Beside("stickpad").c_str());
            return 1;
        }
        programs.push_back(Program{"stickpad", folder.path + "/stickpad", folder.path, ProgramTargets, {}, {}, 0});
    }
    for (const Program& p : programs) {
        if (access(p.path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "display_bench: %s: %s\n", p.path.c_str(), std::strerror(errno));
            return 1;
        }
    }

    OwnDisplay own;
    if (display.empty()) {
        if (!own.Start()) {
            std::fprintf(stderr, "display_bench: cannot start Xvfb (name a display with --display)\n");
            return 1;
        }
        display = own.name;
    } else if (!DisplayAnswers(display)) {
        // With no server there, every program would fail or, worse, measure
        // something that shows nothing.
        std::fprintf(stderr, "display_bench: no X server answers on display %s\n", display.c_str());
        return 1;
    }

    for (int round = 0; round < WarmUpRuns + runs; ++round) {
        for (Program& p : programs) {
            std::optional<Run> run = RunOnce(p.path, p.workingFolder, display);
            if (round < WarmUpRuns)
                continue;
            if (!run) {
                ++p.failures;
                continue;
            }
            p.startupMs.push_back(run->startupMs);
            p.peakMiB.push_back(run->peakMiB);
        }
    }

    const double floorStartup = Median(programs[0].startupMs);
    const double floorMemory = Median(programs[0].peakMiB);
    std::string report;
    char line[512];
    std::snprintf(line, sizeof line,
                  "Display start-up and memory: %d runs each (after %d warm-up runs) on X display %s%s\n\n", runs,
                  WarmUpRuns, display.c_str(), own.pid > 0 ? " (Xvfb of our own)" : "");
    report += line;
    if (!folder.path.empty()) {
        std::snprintf(line, sizeof line, "stickpad's program folder %s is on %s\n\n", folder.path.c_str(),
                      folder.Disk().c_str());
        report += line;
    }
    report += "| program | start-up median ms | mean | min | p90 | peak RSS median MiB | max "
              "| start-up ratio | RSS ratio | targets | failed runs |\n";
    report += "|---|---|---|---|---|---|---|---|---|---|---|\n";
    bool withinTargets = true;
    for (size_t i = 0; i < programs.size(); ++i) {
        const Program& p = programs[i];
        const double startup = Median(p.startupMs);
        const double memory = Median(p.peakMiB);
        const double startupRatio = startup / floorStartup;
        const double memoryRatio = memory / floorMemory;
        const bool met = startupRatio <= p.targets.startup && memoryRatio <= p.targets.memory;
        if (i > 0 && !met)
            withinTargets = false;
        char targets[64] = "floor";
        if (i > 0)
            std::snprintf(targets, sizeof targets, "%.1fx / %.1fx: %s", p.targets.startup, p.targets.memory,
                          met ? "met" : "NOT met");
        std::snprintf(line, sizeof line, "| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f | %s | %d |\n",
                      p.name.c_str(), startup, Mean(p.startupMs),
                      p.startupMs.empty() ? NAN : *std::min_element(p.startupMs.begin(), p.startupMs.end()),
                      Percentile(p.startupMs, 0.9), memory,
                      p.peakMiB.empty() ? NAN : *std::max_element(p.peakMiB.begin(), p.peakMiB.end()), startupRatio,
                      memoryRatio, targets, p.failures);
        report += line;
    }
    std::snprintf(line, sizeof line,
                  "\nTargets against \"%s\" (start-up / memory): the notes program %.1fx / %.1fx, every other "
                  "program the floor %.1fx / %.1fx: %s\n",
                  programs[0].name.c_str(), ProgramTargets.startup, ProgramTargets.memory, FloorTargets.startup,
                  FloorTargets.memory, withinTargets ? "met" : "NOT met");
    report += line;

    std::fputs(report.c_str(), stdout);
    if (!out.empty()) {
        FILE* file = std::fopen(out.c_str(), "w");
        if (!file || std::fputs(report.c_str(), file) < 0 || std::fclose(file) != 0) {
            std::fprintf(stderr, "display_bench: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    for (const Program& p : programs)
        if (p.failures > 0)
            return 1;
    return 0;
}
