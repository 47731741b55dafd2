#pragma once
// A program started for an end-to-end test on the test's X display, with a
// log file it writes line by line, and the xdotool and screenshot commands
// that drive and watch it.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

class DemoProcess {
public:
    // Starts `program` with `--log <logPath>` on `display`.
    DemoProcess(const std::string& program, const std::string& display, const std::string& logPath);
    ~DemoProcess(); // kills it if it still runs
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // The first log line that starts with `prefix` and comes after the
    // `skip`th such line, once it is there; nothing after `limit`.
    std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::milliseconds limit,
                                           size_t skip = 0) const;
    std::vector<std::string> Lines() const;
    // Waits for the program to end; its exit status, or nothing after `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

private:
    pid_t m_pid = -1;
    std::string m_logPath;
};

// Runs `xdotool <arguments>` on the display; answers its output (trimmed)
// and whether it succeeded.
bool Xdotool(const std::string& arguments, std::string* output = nullptr);
// A PNG of the whole screen at `path` with ImageMagick's import, else an
// xwd picture at `path`.xwd; false when neither tool is there or it failed.
bool Screenshot(const std::string& path);

// The numbers of a log line after its first word ("popup 1 2 3 4").
std::vector<int> NumbersOf(const std::string& line);

} // namespace e2e
