#pragma once
// The one help window of the process: a sizable top-level window that shows
// a help document laid out to its width, with a vertical scroll bar. It
// scrolls by whole lines with the bar and the keys Up, Down, Page Up, Page
// Down, Home and End; a click on a topic of the contents list (or Tab to a
// topic and Enter) jumps to that topic's text; Esc closes the window. A new
// width lays the text out again and keeps the reader's place.

#include "help_document.h"
#include "help_layout.h"

#include "platform/types.h"

#include <memory>
#include <string>

namespace engine::help {

struct HelpFonts;

class HelpWindow {
public:
    // Shows `document` in the help window, making the window when there is
    // none, and brings it to the front. `topic` -1 shows the start (the
    // contents list), else that topic. Answers the window, 0 when it cannot
    // be made.
    // The window is owned by `owner` (the window that asked for help, 0 for
    // none) when it is made: it stays in front of that window, also when that
    // window is kept above all others.
    static HWND Show(Document document, const std::string& caption, int topic, HWND owner = 0);
    static void Close();
    static HelpWindow* Current();

    HWND Handle() const { return m_hwnd; }
    const Layout& CurrentLayout() const { return m_layout; }
    size_t FirstLine() const { return m_first; }
    int FocusedLink() const { return m_focusedLink; }
    // The topic of the contents list whose link lies under a client point, or -1.
    int LinkAt(POINT point) const;
    // A line's rectangle in client coordinates (possibly outside the client area).
    RECT LineRect(size_t line) const;

    ~HelpWindow();

private:
    HelpWindow();
    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

    void SetDocument(Document document);
    void OnPaint();
    void OnSize();
    void OnKeyDown(UINT key);
    void OnVScroll(WPARAM code, int position);
    void OnLeftButtonDown(POINT point);

    void Relayout();
    void ScrollTo(size_t first);
    void JumpToTopic(int topic);
    void FocusLink(int step);
    void ScrollIntoView(size_t line);
    void UpdateScrollBar();
    int ClientHeight() const;
    int TopOffset() const;
    size_t LastFirst() const;
    // The scroll bar's position of a first line, and the first line of one.
    int BarPosition(size_t line) const;
    size_t LineAtBar(int position) const;
    size_t PageDownFrom(size_t first) const;
    size_t PageUpFrom(size_t first) const;

    HWND m_hwnd = 0;
    Document m_document;
    Layout m_layout;
    size_t m_first = 0;
    int m_focusedLink = -1;
    bool m_layingOut = false;
    bool m_binding = false; // the window is being made
    std::unique_ptr<HelpFonts> m_fonts;
};

} // namespace engine::help
