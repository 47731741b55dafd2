// Modules: shared objects opened by LoadLibrary, reached by 16-bit handles
// from 32 up (smaller answers are the loader's error numbers), and one entry
// for the program itself.
//
// A name without a folder is looked for beside the program and then in the
// current folder, never on the system's library path: a control library
// must come from where the program is installed. The same file opened twice
// (by any path) is one module with a reference count; its start-up routine
// runs once and its exit routine once, when the last reference goes.
//
// A module's own code is never unmapped under its feet: while its start-up
// routine runs, a FreeLibrary that lets go of the last reference only marks
// it, and the module is closed once the routine has returned (the load then
// fails, since no reference is left for the caller). While its exit routine
// runs, the module is on its way out: it cannot be loaded again or freed twice.

#include "core/handle_table.h"
#include "kernel/ascii.h"
#include "kernel/kernel_internal.h"
#include "platform/kernel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform::kernel {
namespace {

constexpr HINSTANCE FirstModuleHandle = 32;
constexpr uint16_t HandleOffset = FirstModuleHandle - 1;

enum class Phase : uint8_t {
    Starting, // LibMain is running
    Loaded,
    Closing, // WEP is running, or the module is being unmapped
};

struct Module {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    void* library = nullptr;
    const void* base = nullptr;
    unsigned references = 0;
    unsigned long loadOrder = 0;
    bool isProgram = false;
    Phase phase = Phase::Loaded;
};

struct ModuleState {
    HandleTable<Module> table; // slot + HandleOffset = module handle
    HINSTANCE program = 0;
    unsigned long loads = 0;
    int opening = 0;
    std::string lastError;
};

ModuleState& State()
{
    static ModuleState state;
    return state;
}

Module* Find(HINSTANCE handle)
{
    if (handle < FirstModuleHandle)
        return nullptr;
    return State().table.Get(uint16_t(handle - HandleOffset));
}

HINSTANCE Add(std::unique_ptr<Module> module)
{
    uint16_t slot = State().table.Add(std::move(module));
    if (slot == 0)
        return 0;
    if (slot > 0xFFFF - HandleOffset) {
        State().table.Remove(slot);
        return 0;
    }
    return HINSTANCE(slot + HandleOffset);
}

// The load base of an object opened by dlopen: dladdr of its dynamic
// section, which lies inside it, gives the same base that dladdr gives for
// any other address in it (the resource tables compare against this).
const void* BaseOf(void* library)
{
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_ld)
        return nullptr;
    Dl_info info{};
    if (!dladdr(map->l_ld, &info))
        return nullptr;
    return info.dli_fbase;
}

// A symbol of the module itself: dlsym also looks in the objects the module
// depends on, whose exports are not the module's.
void* OwnSymbol(const Module& module, const char* name)
{
    void* symbol = dlsym(module.library, name);
    if (!symbol)
        return nullptr;
    Dl_info info{};
    if (!dladdr(symbol, &info) || info.dli_fbase != module.base)
        return nullptr;
    return symbol;
}

std::string ProgramPath()
{
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, size_t(n));
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string_view FileNameOf(std::string_view path)
{
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

HINSTANCE Fail(HINSTANCE code, std::string text)
{
    State().lastError = std::move(text);
    return code;
}

bool StartsLikeSharedObject(const std::string& path)
{
    // Non-blocking and checked again once open: the file may have been
    // swapped for a FIFO since it was looked at, and a read must not hang.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return false;
    }
    unsigned char magic[4] = {};
    ssize_t n = read(fd, magic, sizeof magic);
    close(fd);
    return n == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F';
}

// Where LoadLibrary finds a module file: a name with a folder is taken as it
// is; a bare name is looked for beside the program, then in the current
// folder. Answers 0, or the loader's error number with the reason kept.
HINSTANCE FindModuleFile(const std::string& name, std::string* file, struct stat* info)
{
    std::vector<std::string> candidates;
    if (name.find('/') != std::string::npos) {
        candidates.push_back(name);
    } else {
        const std::string programPath = ProgramPath();
        if (!programPath.empty())
            candidates.push_back(JoinPath(FolderOf(programPath), name));
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            candidates.push_back(JoinPath(cwd, name));
    }

    // The first candidate that is a file; failing that, the first that is
    // there at all, so that the error can say what it is.
    const std::string* found = nullptr;
    for (const std::string& candidate : candidates) {
        struct stat candidateInfo {};
        if (stat(candidate.c_str(), &candidateInfo) != 0 || (found && !S_ISREG(candidateInfo.st_mode)))
            continue;
        found = &candidate;
        *info = candidateInfo;
        if (S_ISREG(info->st_mode))
            break;
    }
    if (!found) {
        std::string looked;
        for (const std::string& candidate : candidates)
            looked += (looked.empty() ? "" : ", ") + candidate;
        if (name.find('/') != std::string::npos) {
            struct stat folder {};
            if (stat(FolderOf(name).c_str(), &folder) != 0)
                return Fail(LOADERR_PATH_NOT_FOUND, "LoadLibrary: the folder of " + name + " does not exist");
        }
        return Fail(LOADERR_FILE_NOT_FOUND, "LoadLibrary: cannot find " + name + " (looked for " + looked + ")");
    }
    if (!S_ISREG(info->st_mode))
        return Fail(LOADERR_FILE_NOT_FOUND, "LoadLibrary: " + *found + " is not a file");
    *file = *found;
    return 0;
}

void CloseModule(HINSTANCE handle, bool callExitRoutine)
{
    Module* module = Find(handle);
    if (!module || module->phase == Phase::Closing)
        return;
    module->phase = Phase::Closing;
    if (callExitRoutine)
        if (auto exitRoutine = reinterpret_cast<WEPPROC>(OwnSymbol(*module, "WEP")))
            exitRoutine(0);
    // The exit routine may have freed the module itself: look it up again.
    std::unique_ptr<Module> closing = State().table.Remove(uint16_t(handle - HandleOffset));
    if (closing && closing->library)
        dlclose(closing->library);
}

} // namespace

bool IdentifyModule(HINSTANCE handle, ModuleIdentity* out)
{
    if (handle == 0)
        handle = GetProgramInstance();
    Module* module = Find(handle);
    if (!module)
        return false;
    out->base = module->base;
    out->isProgram = module->isProgram;
    return true;
}

bool IsLoadingModule()
{
    return State().opening > 0;
}

void ShutdownModules()
{
    ModuleState& state = State();
    // Newest first: a module may use what an older one gave it.
    std::vector<std::pair<unsigned long, HINSTANCE>> open;
    state.table.ForEach([&](uint16_t slot, const Module& module) {
        if (!module.isProgram)
            open.emplace_back(module.loadOrder, HINSTANCE(slot + HandleOffset));
    });
    std::sort(open.rbegin(), open.rend());
    for (const auto& entry : open)
        CloseModule(entry.second, true);
    if (state.program)
        CloseModule(state.program, false);
    state = ModuleState{};
}

} // namespace platform::kernel

using namespace platform::kernel;

HINSTANCE LoadLibrary(const char* path)
{
    if (!path || !*path)
        return Fail(LOADERR_FILE_NOT_FOUND, "LoadLibrary: no file name given");

    const std::string name(path);
    std::string file;
    struct stat info {};
    if (HINSTANCE error = FindModuleFile(name, &file, &info))
        return error;

    HINSTANCE existing = 0;
    State().table.ForEach([&](uint16_t slot, const Module& module) {
        if (!module.isProgram && module.device == info.st_dev && module.inode == info.st_ino)
            existing = HINSTANCE(slot + HandleOffset);
    });
    if (existing) {
        Module* module = Find(existing);
        // Its exit routine is running (the routine itself may ask): a new
        // reference would name a module that is about to be unmapped.
        if (module->phase == Phase::Closing)
            return Fail(LOADERR_INIT_FAILED, "LoadLibrary: " + module->path + " is being unloaded");
        ++module->references;
        return existing;
    }

    if (!StartsLikeSharedObject(file))
        return Fail(LOADERR_BAD_FORMAT, "LoadLibrary: " + file + " is not a shared object");

    char* canonical = realpath(file.c_str(), nullptr);
    std::string fullPath = canonical ? canonical : file;
    std::free(canonical);

    dlerror();
    ++State().opening;
    void* library = dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    --State().opening;
    if (!library) {
        const char* why = dlerror();
        return Fail(LOADERR_BAD_FORMAT, "LoadLibrary: cannot open " + fullPath + ": " + (why ? why : "unknown error"));
    }

    auto module = std::make_unique<Module>();
    module->path = fullPath;
    module->device = info.st_dev;
    module->inode = info.st_ino;
    module->library = library;
    module->base = BaseOf(library);
    module->references = 1;
    module->loadOrder = ++State().loads;
    module->phase = Phase::Starting;
    Module* entry = module.get();
    HINSTANCE handle = Add(std::move(module));
    if (!handle) {
        dlclose(library);
        return Fail(LOADERR_OUT_OF_MEMORY, "LoadLibrary: no free module handle for " + fullPath);
    }

    // The start-up routine runs with the module already in the table, so
    // that it can find its own resources; a refusal unloads it unannounced.
    // The record stays in the table while the routine runs: a FreeLibrary
    // from inside it only counts down.
    if (auto startUp = reinterpret_cast<LIBMAIN>(OwnSymbol(*entry, "LibMain"))) {
        if (startUp(handle, handle, 0, "") == 0) {
            CloseModule(handle, false);
            return Fail(LOADERR_INIT_FAILED, "LoadLibrary: the start-up routine of " + fullPath + " failed");
        }
    }
    entry = Find(handle);
    if (!entry)
        return Fail(LOADERR_INIT_FAILED, "LoadLibrary: " + fullPath + " was unloaded during its start-up");
    entry->phase = Phase::Loaded;
    if (entry->references == 0) {
        // It started and freed itself: it is closed as a freed module is.
        CloseModule(handle, true);
        return Fail(LOADERR_INIT_FAILED, "LoadLibrary: " + fullPath + " freed itself during its start-up");
    }
    return handle;
}

void FreeLibrary(HINSTANCE handle)
{
    Module* module = Find(handle);
    if (!module || module->isProgram || module->references == 0)
        return;
    if (--module->references == 0 && module->phase == Phase::Loaded)
        CloseModule(handle, true);
}

FARPROC GetProcAddress(HINSTANCE handle, const char* name)
{
    // Numbers in place of names (ordinals) are not kept for our modules.
    if (!name || reinterpret_cast<uintptr_t>(name) < 0x10000)
        return nullptr;
    Module* module = Find(handle == 0 ? GetProgramInstance() : handle);
    if (!module)
        return nullptr;
    return reinterpret_cast<FARPROC>(OwnSymbol(*module, name));
}

int GetModuleFileName(HINSTANCE handle, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    Module* module = Find(handle == 0 ? GetProgramInstance() : handle);
    if (!module) {
        buffer[0] = '\0';
        return 0;
    }
    size_t count = std::min(module->path.size(), size_t(size - 1));
    std::memcpy(buffer, module->path.data(), count);
    buffer[count] = '\0';
    return int(count);
}

HINSTANCE GetModuleHandle(const char* name)
{
    if (!name)
        return GetProgramInstance();
    // A module is named by its file name or by that name without its
    // extension ("MSGTAP" for MSGTAP.VBX), in any case.
    const std::string_view wanted = FileNameOf(name);
    auto matches = [&](std::string_view path) {
        std::string_view file = FileNameOf(path);
        if (EqualsIgnoringCase(file, wanted))
            return true;
        size_t dot = file.rfind('.');
        return dot != std::string_view::npos && dot > 0 && EqualsIgnoringCase(file.substr(0, dot), wanted);
    };
    HINSTANCE found = 0;
    State().table.ForEach([&](uint16_t slot, const Module& module) {
        if (!found && !module.isProgram && matches(module.path))
            found = HINSTANCE(slot + HandleOffset);
    });
    if (!found && matches(ProgramPath()))
        found = GetProgramInstance();
    return found;
}

const char* GetLastLoadError()
{
    return State().lastError.c_str();
}

HINSTANCE GetProgramInstance()
{
    ModuleState& state = State();
    if (state.program && Find(state.program))
        return state.program;
    auto module = std::make_unique<Module>();
    module->isProgram = true;
    module->path = ProgramPath();
    module->library = dlopen(nullptr, RTLD_NOW);
    module->base = module->library ? BaseOf(module->library) : nullptr;
    module->references = 1;
    state.program = Add(std::move(module));
    return state.program;
}
