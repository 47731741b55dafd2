#pragma once
// A headless platform with one visible top-level parent window that records
// the notifications its list children send (WM_COMMAND) and the colour
// requests they make (WM_CTLCOLOR), and counts each list's WM_PAINTs through
// a subclass procedure.

#include "platform/gdi.h"
#include "platform/platform.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct Notification {
    HWND list = 0;
    int id = 0;
    int code = 0;
    bool operator==(const Notification&) const = default;
};

class ListBoxTest : public ::testing::Test {
protected:
    static constexpr int ListId = 7;

    void SetUp() override;
    void TearDown() override;

    // A visible list child of the parent, 200 pixels wide; its height is
    // `rows` rows of the system font plus `extraPixels`.
    HWND CreateList(LONG style, int rows = 5, int extraPixels = 0);
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(m_list, msg, wParam, lParam); }
    void Add(std::initializer_list<const char*> texts);
    std::string TextOf(int index);
    std::vector<int> Selected(); // every index whose LB_GETSEL is positive
    void Pump();

    // Notifications since the last call, and only their codes.
    std::vector<Notification> TakeNotifications();
    std::vector<int> TakeCodes();
    int Paints(HWND list) { return m_paints[list]; }

    int SystemFontHeight();

    HWND m_parent = 0;
    HWND m_list = 0;
    // Runs inside the parent's WM_COMMAND, after the notification is recorded.
    std::function<void(const Notification&)> m_onNotify;
    HBRUSH m_ctlColorBrush = 0; // what the parent answers to WM_CTLCOLOR
    int m_ctlColorRequests = 0;

private:
    static LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    static ListBoxTest* s_current;
    std::vector<Notification> m_notifications;
    std::map<HWND, int> m_paints;
    std::map<HWND, LONG> m_listProcs;
};

// RECT lives in the global namespace, so its test helpers do too.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

inline LPARAM TextParam(const char* text) { return reinterpret_cast<LPARAM>(text); }
