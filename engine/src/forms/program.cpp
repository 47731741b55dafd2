// The running program: its engine, forms, loop and End.

#include "forms/form_state.h"
#include "forms/platform_menus.h"

#include "controls/builtin.h"
#include "engine/files.h"
#include "engine/runtime.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

Program* g_program = nullptr;

// Far more than any form's work between two idle moments: a loop that
// never runs dry is a fault of the program, and DoEvents then returns.
constexpr int MaxMessagesPerDoEvents = 1000000;

// A form's icon file is outside input: only a regular file is read (a FIFO or
// a device is refused without waiting on it), and never more than this, far
// beyond an icon file with every size up to 256 x 256 pixels.
constexpr size_t MaxIconFileBytes = size_t(16) << 20;

// The bytes of the icon file at `path` (at most MaxIconFileBytes), or nothing
// when it is not a regular file or cannot be read.
std::vector<BYTE> ReadIconFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return {};
    std::vector<BYTE> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        bytes.resize(std::min(size_t(std::max<off_t>(info.st_size, 0)), MaxIconFileBytes));
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                done = 0;
                break;
            }
            if (n == 0)
                break;
            done += size_t(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return bytes;
}

HICON LoadFormIcon(const std::string& icon)
{
    if (icon.empty())
        return 0;
    if (icon[0] == '#')
        return LoadIcon(GetProgramInstance(), icon.c_str());
    std::string path = icon.find('/') == std::string::npos ? JoinPath(AppPath(), icon) : icon;
    try {
        std::vector<BYTE> bytes = ReadIconFile(path);
        return bytes.empty() ? 0 : LoadIconFromIcoData(bytes.data(), DWORD(bytes.size()), 32);
    } catch (const std::bad_alloc&) {
        return 0; // a form without its icon still opens
    }
}

} // namespace

Program::Program(ProgramOptions options) : m_engine(std::make_unique<Engine>(options.engine))
{
    if (g_program) {
        std::fprintf(stderr, "%s:%d: a second Program while one is running\n", __FILE__, __LINE__);
        std::abort();
    }
    g_program = this;
    m_builtIns = GetProgramInstance();
    if (!options.title.empty())
        SetAppTitle(options.title);
    m_engine->SetErrorReporter([](const RuntimeError& error) {
        std::string text = "Run-time error '" + std::to_string(error.Number()) + "':\n\n" + error.Text();
        std::fprintf(stderr, "%s\n", text.c_str());
        ::MessageBox(GetActiveWindow(), text.c_str(), AppTitle().c_str(), MB_OK | MB_ICONSTOP);
    });
}

Program::~Program()
{
    for (auto& form : m_forms) {
        FormState& s = form->State();
        if (s.loaded || s.hwnd) {
            s.loaded = false;
            DestroyControls(*form);
            DestroyFormWindow(*form);
        }
    }
    try {
        CloseAll();
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    m_forms.clear();
    m_engine->State().ForgetModels(m_builtIns);
    for (const std::string& name : m_classes)
        UnregisterClass(name.c_str(), GetProgramInstance());
    for (HICON icon : m_icons)
        if (PlatformIsRunning())
            DestroyIcon(icon);
    m_engine.reset();
    g_program = nullptr;
}

Program* Program::Current() { return g_program; }

LoadResult Program::LoadControlLibrary(const std::string& name) { return m_engine->LoadControlLibrary(name); }

Form& Program::AddForm(FormLayout layout)
{
    if (FindForm(layout.name))
        throw RuntimeError(HOST_ERR_INVALID_CALL, "a form named " + layout.name + " exists already");
    m_forms.push_back(std::make_unique<Form>(*this, std::move(layout)));
    return *m_forms.back();
}

Form* Program::FindForm(std::string_view name)
{
    for (auto& form : m_forms)
        if (SameName(form->Name(), name))
            return form.get();
    return nullptr;
}

Form& Program::GetForm(std::string_view name)
{
    if (Form* form = FindForm(name))
        return *form;
    throw RuntimeError(HOST_ERR_NO_SUCH_CONTROL, "no form named " + std::string(name));
}

Form* Program::FormOfWindow(HWND hwnd)
{
    for (HWND at = hwnd; at; at = GetParent(at))
        for (auto& form : m_forms)
            if (form->State().hwnd == at && form->State().loaded)
                return form.get();
    return nullptr;
}

std::vector<Form*> Program::Forms()
{
    std::vector<Form*> forms;
    for (auto& form : m_forms)
        forms.push_back(form.get());
    return forms;
}

int Program::LoadedFormCount() const
{
    int count = 0;
    for (const auto& form : m_forms)
        count += form->IsLoaded() ? 1 : 0;
    return count;
}

const char* Program::FormClass(Form& form)
{
    std::string name = "EngineForm." + form.Name();
    for (const std::string& known : m_classes)
        if (SameName(known, name))
            return known.c_str();
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &FormWindowProc;
    wc.hInstance = GetProgramInstance();
    wc.hIcon = LoadFormIcon(form.Layout().window.icon);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = name.c_str();
    if (!RegisterClass(&wc)) {
        WNDCLASS existing;
        if (!GetClassInfo(GetProgramInstance(), name.c_str(), &existing))
            throw RuntimeError(HOST_ERR_OUT_OF_MEMORY, "the window class of form " + form.Name() +
                                                           " cannot be registered");
    }
    if (wc.hIcon)
        m_icons.push_back(wc.hIcon);
    m_classes.push_back(name);
    return m_classes.back().c_str();
}

void Program::Report(const RuntimeError& error) { m_engine->State().Report(error); }

void Program::Guarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RuntimeError& error) {
        Report(error);
    } catch (const std::exception& error) {
        Report(RuntimeError(HOST_ERR_INTERNAL, error.what()));
    } catch (...) {
        Report(RuntimeError(HOST_ERR_INTERNAL));
    }
}

bool Program::PreTranslate(const MSG& msg)
{
    const bool formKey = msg.message == WM_KEYDOWN &&
                         (msg.wParam == VK_TAB || msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
    if (!formKey && msg.message != WM_SYSKEYDOWN)
        return false;
    Form* form = FormOfWindow(msg.hwnd);
    return form && TakeFormKey(*form, msg);
}

bool Program::RunOnce()
{
    MSG msg;
    if (!GetMessage(&msg, 0, 0, 0)) {
        // Left for the outermost loop, which ends the program.
        PostQuitMessage(int(msg.wParam));
        return false;
    }
    if (!PreTranslate(msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

int Program::DoEvents()
{
    int dispatched = 0;
    MSG msg;
    while (dispatched < MaxMessagesPerDoEvents && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        ++dispatched;
    }
    return dispatched;
}

int Program::Run(const std::function<void()>& startup)
{
    Guarded(startup);
    int code = 0;
    while (LoadedFormCount() > 0) {
        MSG msg;
        if (!GetMessage(&msg, 0, 0, 0)) {
            code = int(msg.wParam);
            // The loop is asked to end with forms still loaded: they unload as
            // at the end of a session.
            for (Form* form : Forms())
                UnloadForm(*form, true);
            break;
        }
        if (!PreTranslate(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    try {
        CloseAll();
    } catch (const RuntimeError& error) {
        Report(error);
    }
    return code;
}

void Program::End()
{
    // No handler runs from here on: files are closed (their contents are
    // what the program wrote) and the process ends.
    try {
        CloseAll();
    } catch (...) {
    }
    std::fflush(nullptr);
    ::_exit(0);
}

} // namespace engine
