// The program's directory and title, and the running-copy test.

#include "engine/runtime.h"

#include "platform/kernel.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

struct AppState {
    std::string path;
    bool pathKnown = false;
    std::string title;
    // -1 while no lock is held; otherwise the open directory whose descriptor carries the lock.
    int lockFd = -1;
    bool otherCopy = false;
    bool tested = false;
};

AppState& State()
{
    static AppState state;
    return state;
}

std::string ExecutablePath()
{
    char buffer[4096];
    if (GetModuleFileName(0, buffer, sizeof buffer) > 0)
        return buffer;
    // readlink writes no terminator, so one byte of the buffer is kept back for it.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    buffer[n] = '\0';
    return buffer;
}

} // namespace

const std::string& AppPath()
{
    AppState& state = State();
    if (!state.pathKnown) {
        std::string exe = ExecutablePath();
        size_t slash = exe.find_last_of('/');
        // "/opt/app/run" gives "/opt/app", "/run" gives "/", and a name without a slash, or an
        // unknown path, gives ".".
        state.path = slash == std::string::npos ? "." : slash == 0 ? "/" : exe.substr(0, slash);
        state.pathKnown = true;
    }
    return state.path;
}

void SetAppPath(std::string directory)
{
    // Stops at one character, so "/" stays the root instead of becoming empty.
    while (directory.size() > 1 && directory.back() == '/')
        directory.pop_back();
    // The lock and the cached answer belong to the old directory; dropping them makes the next
    // PrevInstance test the new one.
    ReleaseInstanceLock();
    State().path = directory.empty() ? "." : std::move(directory);
    State().pathKnown = true;
}

const std::string& AppTitle()
{
    AppState& state = State();
    // An empty title means not set, so SetAppTitle("") brings the executable's file name back.
    if (state.title.empty()) {
        std::string exe = ExecutablePath();
        size_t slash = exe.find_last_of('/');
        state.title = slash == std::string::npos ? exe : exe.substr(slash + 1);
    }
    return state.title;
}

void SetAppTitle(std::string title) { State().title = std::move(title); }

bool PrevInstance()
{
    AppState& state = State();
    if (state.tested)
        return state.otherCopy;
    int fd = ::open(AppPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Set only once the directory is open, so a failed open is tried again at the next call.
    state.tested = true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        state.lockFd = fd; // held until the process ends
        state.otherCopy = false;
    } else {
        // Only a lock held elsewhere counts as another copy; other flock errors do not. errno is
        // read before close can change it.
        state.otherCopy = errno == EWOULDBLOCK;
        ::close(fd);
    }
    return state.otherCopy;
}

void ReleaseInstanceLock()
{
    AppState& state = State();
    if (state.lockFd >= 0)
        ::close(state.lockFd);
    state.lockFd = -1;
    state.tested = false;
    state.otherCopy = false;
}

} // namespace engine
