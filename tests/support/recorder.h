#pragma once
// A window class whose windows record every message they receive, in order,
// and hand it to the test's handler (if it answers) or to DefWindowProc.
// One Recorder at a time: it registers its class with the running platform.

#include "platform/user.h"

#include <functional>
#include <optional>
#include <vector>

struct RecordedMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class Recorder {
public:
    static constexpr const char* ClassName = "SpRecorder";
    // What a test's handler answers for a message; nullopt hands it on.
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    explicit Recorder(UINT classStyle = CS_DBLCLKS, HBRUSH background = 0);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    HWND CreateTopLevel(int x, int y, int width, int height, LONG style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        DWORD exStyle = 0, HWND owner = 0);
    HWND CreateChild(HWND parent, int x, int y, int width, int height, UINT id = 1,
                     LONG style = WS_CHILD | WS_VISIBLE, DWORD exStyle = 0);

    // The message numbers one window received (all windows when hwnd is 0).
    std::vector<UINT> MessagesOf(HWND hwnd) const;
    // The messages one window received, only those among `interesting`.
    std::vector<UINT> MessagesOf(HWND hwnd, const std::vector<UINT>& interesting) const;
    int Count(HWND hwnd, UINT message) const;
    // The last message of that number to that window, if any.
    std::optional<RecordedMessage> Last(HWND hwnd, UINT message) const;
    void Clear() { messages.clear(); }

    std::vector<RecordedMessage> messages;
    Handler handler;

private:
    static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static Recorder* s_current;
};
