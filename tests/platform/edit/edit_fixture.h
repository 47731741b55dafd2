#pragma once
// A headless platform with one visible top-level parent window for editing
// boxes. The parent records the notifications its boxes send (with the box's
// text at that moment) and can run a test's own code inside them, answers
// WM_CTLCOLOR with a chosen brush, and a box can get a key filter in front of
// its procedure, as a form's key-press handler sits in front of a text box.

#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Notification {
    int id = 0;
    int code = 0;
    std::string text; // the box's text when it was sent
    bool operator==(const Notification&) const = default;
};

struct Selection {
    int start = 0;
    int end = 0;
    bool operator==(const Selection&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Selection& s)
{
    return out << "(" << s.start << ", " << s.end << ")";
}

class EditTest : public ::testing::Test {
protected:
    static constexpr int EditId = 5;
    static constexpr int MarginX = 2; // the text's inset in the client area
    static constexpr int MarginY = 1;

    void SetUp() override;
    void TearDown() override;

    // A visible box child of the parent at (10, 10). With `fixedFont` it
    // shows the fixed-pitch stock font, so positions are whole characters.
    HWND CreateEdit(LONG style, const char* text = "", int width = 200, int height = 100, bool fixedFont = true);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(m_edit, msg, wParam, lParam); }
    std::string Text() { return TextOf(m_edit); }
    static std::string TextOf(HWND edit);
    void SetText(const char* text) { Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    Selection Sel();
    void SetSel(int start, int end) { Send(EM_SETSEL, 0, MakeLParam(WORD(start), WORD(end))); }

    // Gives the box the focus and forgets the notifications that caused.
    void Focus();
    void Press(UINT virtualKey, unsigned mods = 0);
    void Type(const char* utf8);
    void Pump() { headless::Pump(); }

    // Pixels: one character of the fixed font, a row, and the point on the
    // screen (or in the parent's presented frame) of a box position.
    int CharWidth() const { return m_charWidth; }
    int LineHeight() const { return m_lineHeight; }
    POINT ScreenPointOf(int column, int row);
    COLORREF Pixel(int clientX, int clientY); // in the box's client area, as presented

    std::vector<Notification> TakeNotifications() { return std::exchange(m_notifications, {}); }
    std::vector<int> TakeCodes();

    // Runs inside the parent's WM_COMMAND from a box, after it is recorded.
    std::function<void(HWND edit, int code)> m_onNotify;
    // Drops the characters (WM_CHAR) it answers true for, before the box sees them.
    void FilterCharacters(std::function<bool(BYTE)> drop);

    HWND m_parent = 0;
    HWND m_edit = 0;
    HBRUSH m_ctlColorBrush = 0;

private:
    static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT FilterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    static EditTest* s_current;
    std::vector<Notification> m_notifications;
    std::function<bool(BYTE)> m_drop;
    LONG m_editProc = 0;
    int m_charWidth = 8;
    int m_lineHeight = 16;
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline LPARAM TextParam(const char* text) { return reinterpret_cast<LPARAM>(text); }
