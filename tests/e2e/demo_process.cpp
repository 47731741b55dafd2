/*
 * Runs a program as a child process and follows it from outside. The waiting calls look every 25
 * ms, at the reread log file or at the child's state, until they have their answer or the limit
 * passes. The process id is the shared state: it is positive only while a child is still to be
 * reaped. The free functions run shell commands and pick numbers out of log lines.
 */
#include "demo_process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

using namespace std::chrono_literals;

DemoProcess::DemoProcess(const std::string& program, const std::string& display, const std::string& logPath)
    : m_logPath(logPath)
{
    // A log left by an earlier run would let WaitForLine match old lines.
    std::remove(logPath.c_str());
    m_pid = fork();
    if (m_pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("STICKPAD_SCALE", "1", 1);
        unsetenv("WAYLAND_DISPLAY");
        execl(program.c_str(), program.c_str(), "--log", logPath.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers copied from the test process.
        // Started() is still true then, and WaitForExit gives 127.
        _exit(127);
    }
}

DemoProcess::~DemoProcess()
{
    // After a failed fork or a reaped child the id is -1, and kill with -1 would signal every
    // process it may.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::vector<std::string> DemoProcess::Lines() const
{
    std::vector<std::string> lines;
    std::ifstream in(m_logPath);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::optional<std::string> DemoProcess::WaitForLine(const std::string& prefix, std::chrono::milliseconds limit,
                                                    size_t skip) const
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Counts matching lines only, so a skip of 1 returns the second match.
        size_t seen = 0;
        for (const std::string& line : Lines())
            if (line.rfind(prefix, 0) == 0 && seen++ == skip)
                return line;
        if (std::chrono::steady_clock::now() > end)
            return std::nullopt;
        std::this_thread::sleep_for(25ms);
    }
}

std::optional<int> DemoProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (m_pid > 0) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            // A child ended by SIGKILL (9) gives 128 + 9 = 137, as a shell reports it.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > end)
            return std::nullopt;
        std::this_thread::sleep_for(25ms);
    }
    return std::nullopt;
}

bool Xdotool(const std::string& arguments, std::string* output)
{
    std::string command = "xdotool " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return false;
    std::string text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    int status = pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (output)
        *output = text;
    return status == 0;
}

bool Screenshot(const std::string& path)
{
    if (std::system("command -v import >/dev/null 2>&1") == 0)
        return std::system(("import -window root '" + path + "' 2>/dev/null").c_str()) == 0;
    // Without ImageMagick the picture stays in xwd's own format beside it.
    if (std::system("command -v xwd >/dev/null 2>&1") == 0)
        return std::system(("xwd -root -silent -out '" + path + ".xwd' 2>/dev/null").c_str()) == 0;
    return false;
}

std::vector<int> NumbersOf(const std::string& line)
{
    // Reading stops at the first word that is not a number: "popup 1 2 3 4" gives four numbers,
    // "select 1 Banana" only the 1.
    std::istringstream in(line);
    std::string word;
    in >> word;
    std::vector<int> numbers;
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

} // namespace e2e
