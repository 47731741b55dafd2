// The WinHelp handler: reads the help file for each request that shows
// help (so a file edited meanwhile shows as it is now), and hands the
// document to the help window.

#include "engine/help_viewer.h"

#include "help_document.h"
#include "help_file.h"
#include "help_window.h"

#include "platform/user.h"

#include <cstdio>
#include <optional>

// The message box comes with the platform's system dialogs; a platform
// built without them still gets the message, on stderr.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) __attribute__((weak));

namespace engine::help {

namespace {

std::function<void(HWND, const std::string&)> g_reporter;

void Report(HWND owner, const std::string& text)
{
    if (g_reporter) {
        g_reporter(owner, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    if (&::MessageBox)
        ::MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
}

std::string BaseName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

BOOL ShowHelp(HWND owner, const char* file, int topic)
{
    if (!file || !*file) {
        Report(owner, "No help file was named.");
        return FALSE;
    }
    std::string reason;
    std::optional<std::string> bytes = ReadHelpFile(file, reason);
    if (!bytes) {
        Report(owner, std::string("Cannot open the help file \"") + file + "\": " + reason + ".");
        return FALSE;
    }
    Document document = ParseDocument(*bytes);
    std::string caption = document.title.empty() ? BaseName(file) : document.title;
    return HelpWindow::Show(std::move(document), caption, topic, owner) ? TRUE : FALSE;
}

BOOL OnWinHelp(HWND owner, const char* file, UINT command, DWORD data)
{
    try {
        switch (command) {
        case HELP_CONTENTS: return ShowHelp(owner, file, -1);
        case HELP_CONTEXT: return ShowHelp(owner, file, data >= 1 && data <= 0xFFFF ? int(data) - 1 : -1);
        case HELP_QUIT: HelpWindow::Close(); return TRUE;
        default: return FALSE;
        }
    } catch (...) {
        // WinHelp is a C boundary: nothing thrown goes back to the caller.
        return FALSE;
    }
}

} // namespace

void InstallViewer() { SetWinHelpHandler(&OnWinHelp); }

void RemoveViewer()
{
    HelpWindow::Close();
    WINHELPPROC previous = SetWinHelpHandler(nullptr);
    if (previous != &OnWinHelp)
        SetWinHelpHandler(previous); // another viewer's: it stays
}

HWND ViewerWindow()
{
    HelpWindow* window = HelpWindow::Current();
    return window && IsWindow(window->Handle()) ? window->Handle() : 0;
}

void SetMessageReporter(std::function<void(HWND owner, const std::string& text)> reporter)
{
    g_reporter = std::move(reporter);
}

} // namespace engine::help
