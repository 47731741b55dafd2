/*
 * Messages arrive at the static Procedure, which has no object of its own and finds the Recorder
 * through s_current. It appends each one to `messages`, then lets `handler` answer. The
 * constructor registers the class and sets s_current, so a Recorder must exist before its windows
 * are created; the query methods just search the recorded list.
 */
#include "support/recorder.h"

#include <algorithm>
#include <stdexcept>

Recorder* Recorder::s_current = nullptr;

Recorder::Recorder(UINT classStyle, HBRUSH background)
{
    WNDCLASS wc;
    wc.style = classStyle;
    wc.lpfnWndProc = Procedure;
    wc.hbrBackground = background;
    wc.lpszClassName = ClassName;
    // The destructor leaves the class registered, so a later Recorder on the same platform may
    // fail to register it; finding it already there is good enough.
    if (!RegisterClass(&wc) && !GetClassInfo(0, ClassName, &wc))
        throw std::runtime_error("the recorder class could not be registered");
    s_current = this;
}

Recorder::~Recorder()
{
    // A newer Recorder may have taken over s_current, and destroying an older one must not
    // disconnect it.
    if (s_current == this)
        s_current = nullptr;
}

LRESULT Recorder::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Recorder* self = s_current;
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    // Recorded before the handler runs, so messages the handler itself sends come after the one
    // that caused them.
    self->messages.push_back({hwnd, message, wParam, lParam});
    if (self->handler)
        if (std::optional<LRESULT> answer = self->handler(hwnd, message, wParam, lParam))
            return *answer;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND Recorder::CreateTopLevel(int x, int y, int width, int height, LONG style, DWORD exStyle, HWND owner)
{
    return CreateWindowEx(exStyle, ClassName, "Recorder", style, x, y, width, height, owner, 0, 0, nullptr);
}

HWND Recorder::CreateChild(HWND parent, int x, int y, int width, int height, UINT id, LONG style, DWORD exStyle)
{
    // For a child window the menu argument carries the control id.
    return CreateWindowEx(exStyle, ClassName, "", style | WS_CHILD, x, y, width, height, parent, HMENU(id), 0,
                          nullptr);
}

std::vector<UINT> Recorder::MessagesOf(HWND hwnd) const
{
    std::vector<UINT> out;
    for (const auto& m : messages)
        if (hwnd == 0 || m.hwnd == hwnd)
            out.push_back(m.message);
    return out;
}

std::vector<UINT> Recorder::MessagesOf(HWND hwnd, const std::vector<UINT>& interesting) const
{
    std::vector<UINT> out;
    for (const auto& m : messages)
        if ((hwnd == 0 || m.hwnd == hwnd) &&
            std::find(interesting.begin(), interesting.end(), m.message) != interesting.end())
            out.push_back(m.message);
    return out;
}

// Here a hwnd of 0 is no wildcard, unlike in MessagesOf.
int Recorder::Count(HWND hwnd, UINT message) const
{
    return int(std::count_if(messages.begin(), messages.end(),
                             [&](const RecordedMessage& m) { return m.hwnd == hwnd && m.message == message; }));
}

std::optional<RecordedMessage> Recorder::Last(HWND hwnd, UINT message) const
{
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->hwnd == hwnd && it->message == message)
            return *it;
    return std::nullopt;
}
