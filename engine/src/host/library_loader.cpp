// Loading and unloading control libraries. The platform's LoadLibrary runs
// the library's LibMain; then VBINITCC registers its models with this host's
// version and run-time flag. A library that lacks VBINITCC, or whose VBINITCC
// answers 0, is not loaded: whatever models it registered are forgotten and
// it is freed again (without VBTERMCC, since it never started).

#include "host_state.h"

#include "platform/kernel.h"

namespace engine {

namespace {

std::string FileName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

LoadResult HostState::LoadLibrary(const std::string& path)
{
    const std::string name = FileName(path);
    HINSTANCE module = ::LoadLibrary(path.c_str());
    if (module < 32) {
        const char* reason = GetLastLoadError();
        return {0, "cannot load " + name + ": " + (reason && *reason ? reason : "error " + std::to_string(module))};
    }
    for (const auto& library : m_libraries) {
        if (library.module == module) {
            FreeLibrary(module); // drop the reference this call took
            return {module, ""};
        }
    }
    auto init = reinterpret_cast<HostInitProc>(GetProcAddress(module, "VBINITCC"));
    if (!init) {
        FreeLibrary(module);
        return {0, name + " is not a control library: it has no VBINITCC"};
    }
    m_loading = module;
    m_registrationError.clear();
    BOOL loaded = FALSE;
    try {
        loaded = init(Version(), RunTime() ? TRUE : FALSE);
    } catch (...) {
        loaded = FALSE;
    }
    m_loading = 0;
    if (!loaded) {
        std::string reason = name + " did not load: its VBINITCC answered 0";
        if (!m_registrationError.empty())
            reason += " (" + m_registrationError + ")";
        ForgetModels(module);
        FreeLibrary(module);
        return {0, reason};
    }
    m_libraries.push_back({module, path, reinterpret_cast<HostTermProc>(GetProcAddress(module, "VBTERMCC"))});
    return {module, ""};
}

void HostState::UnloadLibrary(HINSTANCE module)
{
    auto library = m_libraries.begin();
    while (library != m_libraries.end() && library->module != module)
        ++library;
    if (library == m_libraries.end())
        return;
    std::vector<HCTL> doomed;
    for (const auto& [handle, control] : m_controls)
        if (!control->ended && control->model->library == module)
            doomed.push_back(handle);
    for (HCTL handle : doomed)
        DestroyControl(handle);
    LoadedLibrary gone = *library;
    m_libraries.erase(library);
    if (gone.term) {
        try {
            gone.term();
        } catch (...) {
        }
    }
    ForgetModels(module);
    FreeLibrary(module);
}

void HostState::UnloadAll()
{
    while (!m_libraries.empty())
        UnloadLibrary(m_libraries.back().module);
}

} // namespace engine
