// Keyboard and mouse selection. The three styles share the navigation and
// differ in what reaching an item does:
//   single    the item becomes the selection;
//   multiple  the caret moves, Space and clicks toggle;
//   extended  the item alone is selected, Shift extends from the anchor,
//             Ctrl moves the caret only (keys) or toggles (Space, clicks).
// Every user action that changes the selection sends one LBN_SELCHANGE.

#include "controls/listbox.h"

#include "platform/user.h"

#include <algorithm>

namespace platform::controls {

namespace {

constexpr UINT AutoScrollTimerId = 0x4C42;
constexpr UINT AutoScrollIntervalMs = 60;

bool KeyIsDown(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

size_t Utf8SequenceLength(BYTE lead)
{
    if (lead >= 0xF0)
        return 4;
    return lead >= 0xE0 ? 3 : 2;
}

} // namespace

// --- Keyboard ---------------------------------------------------------------

void ListBox::OnKeyDown(UINT virtualKey)
{
    if (m_style & LBS_WANTKEYBOARDINPUT) {
        HWND parent = GetParent(m_hwnd);
        if (parent) {
            LRESULT answer = SendMessage(parent, WM_VKEYTOITEM, WPARAM(virtualKey),
                                         MakeLParam(m_hwnd, WORD(m_model.Caret())));
            if (Destroyed())
                return;
            int action = SignedLoWord(answer);
            if (action == -2) // the parent did all there was to do
                return;
            if (action >= 0)
                m_model.SetCaret(action); // carry out the key from that item
        }
    }
    if (m_model.Count() == 0)
        return;
    bool shift = KeyIsDown(VK_SHIFT);
    bool ctrl = KeyIsDown(VK_CONTROL);
    if (virtualKey == VK_SPACE) {
        SelectWithSpace(shift, ctrl);
        return;
    }
    int target = NavigationTarget(virtualKey);
    if (target >= 0)
        MoveCaretTo(target, shift, ctrl);
}

int ListBox::NavigationTarget(UINT virtualKey) const
{
    int caret = std::max(m_model.Caret(), 0);
    int page = m_model.PageRows();
    // With nothing selected in a single-selection list, the first arrow
    // selects the item under the caret rather than the one beyond it.
    int step = !m_model.IsMultiple() && m_model.Selection() < 0 ? 0 : 1;
    int target;
    switch (virtualKey) {
    case VK_UP:
    case VK_LEFT: target = caret - step; break;
    case VK_DOWN:
    case VK_RIGHT: target = caret + step; break;
    case VK_PRIOR: target = caret - page; break;
    case VK_NEXT: target = caret + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = m_model.Count() - 1; break;
    default: return -1;
    }
    return std::clamp(target, 0, m_model.Count() - 1);
}

void ListBox::MoveCaretTo(int index, bool shift, bool ctrl)
{
    uint32_t before = m_model.SelectionVersion();
    switch (m_model.Style()) {
    case SelectionStyle::Single:
        m_model.Select(index);
        break;
    case SelectionStyle::Multiple:
        m_model.SetCaret(index);
        break;
    case SelectionStyle::Extended:
        if (shift) {
            m_model.SetCaret(index);
            m_model.SelectRangeFromAnchor(index, ctrl ? ListBoxModel::Others::Keep : ListBoxModel::Others::Clear);
        } else if (ctrl) {
            m_model.SetCaret(index);
        } else {
            m_model.SelectOnly(index);
            m_model.SetCaret(index);
            m_model.SetAnchor(index);
        }
        break;
    }
    m_model.EnsureVisible(index);
    if (m_model.SelectionVersion() != before)
        Notify(LBN_SELCHANGE);
}

void ListBox::SelectWithSpace(bool shift, bool ctrl)
{
    int caret = m_model.Caret();
    uint32_t before = m_model.SelectionVersion();
    switch (m_model.Style()) {
    case SelectionStyle::Single:
        m_model.Select(caret);
        break;
    case SelectionStyle::Multiple:
        m_model.Toggle(caret);
        m_model.SetAnchor(caret);
        break;
    case SelectionStyle::Extended:
        if (shift) {
            m_model.SelectRangeFromAnchor(caret, ctrl ? ListBoxModel::Others::Keep : ListBoxModel::Others::Clear);
        } else if (ctrl) {
            m_model.Toggle(caret);
            m_model.SetAnchor(caret);
        } else {
            m_model.SelectOnly(caret);
            m_model.SetAnchor(caret);
        }
        break;
    }
    m_model.EnsureVisible(caret);
    if (m_model.SelectionVersion() != before)
        Notify(LBN_SELCHANGE);
}

// A typed character goes to the next item whose text begins with it. The
// bytes of a UTF-8 character arrive one WM_CHAR each and are searched for
// together; a byte that cannot start or continue UTF-8 stands for itself.
void ListBox::OnChar(BYTE character)
{
    if (character < 0x20)
        return; // control characters: their keys were handled as keys
    if (character == ' ' && m_model.IsMultiple())
        return; // Space toggled in WM_KEYDOWN
    if (character >= 0xC2 && character <= 0xF4) {
        m_typedBytes.assign(1, char(character));
        m_typedExpected = Utf8SequenceLength(character);
        return;
    }
    if (character >= 0x80 && character <= 0xBF && !m_typedBytes.empty()) {
        m_typedBytes.push_back(char(character));
        if (m_typedBytes.size() < m_typedExpected)
            return;
        std::string whole = std::move(m_typedBytes);
        m_typedBytes.clear();
        SearchTypedText(whole);
        return;
    }
    m_typedBytes.clear();
    SearchTypedText(std::string(1, char(character)));
}

void ListBox::SearchTypedText(const std::string& text)
{
    int after = m_model.Caret();
    // Nothing chosen yet: the caret item itself may match. A multiple list
    // selects nothing by typing, so there the search always moves on.
    if (m_model.Style() != SelectionStyle::Multiple && m_model.SelectedCount() == 0)
        after -= 1;
    int found = m_model.Find(text, after, FindMode::Prefix);
    if (found >= 0)
        MoveCaretTo(found, false, false);
}

// --- Mouse --------------------------------------------------------------------

void ListBox::OnButtonDown(int x, int y, WPARAM keys, bool doubleClick)
{
    if (GetFocus() != m_hwnd) {
        SetFocus(m_hwnd);
        if (Destroyed())
            return;
    }
    bool shift = keys & MK_SHIFT;
    bool ctrl = keys & MK_CONTROL;
    m_tracking = true;
    m_trackingKeepsOthers = ctrl;
    m_lastPointerY = y;
    SetCapture(m_hwnd);

    int index = ItemAtY(y);
    if (index < 0)
        return; // below the last item: nothing changes
    uint32_t before = m_model.SelectionVersion();
    // The second press of a double click selects as a click does but never
    // toggles back what the first press toggled.
    switch (m_model.Style()) {
    case SelectionStyle::Single:
        m_model.Select(index);
        break;
    case SelectionStyle::Multiple:
        if (!doubleClick)
            m_model.Toggle(index);
        m_model.SetCaret(index);
        m_model.SetAnchor(index);
        break;
    case SelectionStyle::Extended:
        if (shift) {
            m_model.SetCaret(index);
            m_model.SelectRangeFromAnchor(index, ctrl ? ListBoxModel::Others::Keep : ListBoxModel::Others::Clear);
        } else {
            if (!ctrl)
                m_model.SelectOnly(index);
            else if (!doubleClick)
                m_model.Toggle(index);
            m_model.SetCaret(index);
            m_model.SetAnchor(index);
        }
        break;
    }
    m_model.EnsureVisible(index);
    if (m_model.SelectionVersion() != before && !Notify(LBN_SELCHANGE))
        return;
    if (doubleClick)
        Notify(LBN_DBLCLK);
}

void ListBox::OnMouseMove(int x, int y)
{
    m_lastPointerY = y;
    TrackPointer(y);
}

// Over the list the item under the pointer is reached; above or below it the
// list scrolls a row at a time, now and on every tick of a timer until the
// pointer comes back or the button is released.
void ListBox::TrackPointer(int y)
{
    if (m_model.Count() == 0)
        return;
    int target;
    bool outside = y < 0 || y >= ClientHeight();
    if (y < 0)
        target = m_model.Top() - 1;
    else if (outside)
        target = m_model.Top() + m_model.PageRows();
    else
        target = ItemAtY(y);
    if (outside && !m_autoScrollTimer) {
        m_autoScrollTimer = SetTimer(m_hwnd, AutoScrollTimerId, AutoScrollIntervalMs, nullptr) != 0;
    } else if (!outside && m_autoScrollTimer) {
        KillTimer(m_hwnd, AutoScrollTimerId);
        m_autoScrollTimer = false;
    }
    if (target < 0)
        return; // over the empty part below the last item
    TrackTo(std::clamp(target, 0, m_model.Count() - 1));
}

void ListBox::TrackTo(int index)
{
    uint32_t before = m_model.SelectionVersion();
    switch (m_model.Style()) {
    case SelectionStyle::Single:
        m_model.Select(index);
        break;
    case SelectionStyle::Multiple:
        m_model.SetCaret(index);
        break;
    case SelectionStyle::Extended:
        m_model.SetCaret(index);
        m_model.SelectRangeFromAnchor(index, m_trackingKeepsOthers ? ListBoxModel::Others::Keep
                                                                   : ListBoxModel::Others::Clear);
        break;
    }
    m_model.EnsureVisible(index);
    if (m_model.SelectionVersion() != before)
        Notify(LBN_SELCHANGE);
}

void ListBox::OnButtonUp()
{
    StopTracking();
}

void ListBox::OnTimer(UINT id)
{
    if (id == AutoScrollTimerId && m_tracking)
        TrackPointer(m_lastPointerY);
}

void ListBox::StopTracking()
{
    if (m_autoScrollTimer) {
        KillTimer(m_hwnd, AutoScrollTimerId);
        m_autoScrollTimer = false;
    }
    if (!m_tracking)
        return;
    m_tracking = false;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

} // namespace platform::controls
