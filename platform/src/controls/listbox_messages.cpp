// The LB_ messages: each one checks its arguments, changes the model and
// answers as the 16-bit API does (LB_ERR -1, LB_ERRSPACE -2). None of them
// notifies the parent of a selection change: only the user's actions do.

#include "controls/listbox.h"

#include "platform/user.h"

#include <algorithm>
#include <cstring>

namespace platform::controls {

namespace {

std::string_view TextOf(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

LRESULT ListBox::AddString(const char* text)
{
    if (ConsumeInsertionFailure())
        return AnswerInsertion({InsertStatus::NoSpace, -1});
    return AnswerInsertion(m_model.Add(TextOf(text)));
}

LRESULT ListBox::InsertString(WPARAM index, const char* text)
{
    if (ConsumeInsertionFailure())
        return AnswerInsertion({InsertStatus::NoSpace, -1});
    return AnswerInsertion(m_model.Insert(index == 0xFFFF ? -1 : int(index), TextOf(text)));
}

LRESULT ListBox::AnswerInsertion(InsertResult result)
{
    switch (result.status) {
    case InsertStatus::Ok:
        return result.index;
    case InsertStatus::BadIndex:
        return LB_ERR;
    case InsertStatus::NoSpace:
        Notify(LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    return LB_ERR;
}

LRESULT ListBox::DeleteString(WPARAM index)
{
    if (!m_model.Delete(int(index)))
        return LB_ERR;
    return m_model.Count();
}

LRESULT ListBox::ResetContent()
{
    m_model.Clear();
    return LB_OKAY;
}

LRESULT ListBox::SetSel(bool selected, int index)
{
    if (!m_model.SetSelected(index, selected))
        return LB_ERR;
    // Selecting one item also gives it the focus rectangle, so that it is
    // where the keyboard and Shift+click carry on from.
    if (selected && index >= 0) {
        m_model.SetCaret(index);
        m_model.SetAnchor(index);
    }
    return LB_OKAY;
}

LRESULT ListBox::SetCurSel(int index)
{
    if (!m_model.Select(index))
        return LB_ERR;
    if (index < 0)
        return LB_ERR; // cleared: the API answers as if nothing could be selected
    m_model.EnsureVisible(index);
    return index;
}

LRESULT ListBox::GetSel(int index) const
{
    if (!m_model.IsValidIndex(index))
        return LB_ERR;
    return m_model.IsSelected(index) ? 1 : 0;
}

LRESULT ListBox::GetCurSel() const
{
    int index = m_model.IsMultiple() ? m_model.Caret() : m_model.Selection();
    return index >= 0 ? index : LB_ERR;
}

LRESULT ListBox::GetText(int index, char* buffer) const
{
    auto text = m_model.Text(index);
    if (!text || !buffer)
        return LB_ERR;
    std::memcpy(buffer, text->data(), text->size());
    buffer[text->size()] = '\0';
    return LRESULT(text->size());
}

LRESULT ListBox::GetTextLen(int index) const
{
    auto text = m_model.Text(index);
    return text ? LRESULT(text->size()) : LB_ERR;
}

LRESULT ListBox::SetTopIndex(int index)
{
    if (!m_model.IsValidIndex(index))
        return LB_ERR;
    m_model.SetTop(index);
    return LB_OKAY;
}

LRESULT ListBox::FindString(int after, const char* text, FindMode mode) const
{
    if (!text)
        return LB_ERR;
    int found = m_model.Find(text, after, mode);
    return found >= 0 ? found : LB_ERR;
}

LRESULT ListBox::SelectString(int after, const char* text)
{
    LRESULT found = FindString(after, text, FindMode::Prefix);
    if (found == LB_ERR)
        return LB_ERR;
    if (m_model.IsMultiple()) {
        m_model.SetSelected(found, true);
        m_model.SetCaret(found);
        m_model.SetAnchor(found);
    } else {
        m_model.Select(found);
    }
    m_model.EnsureVisible(found);
    return found;
}

LRESULT ListBox::GetSelCount() const
{
    return m_model.IsMultiple() ? m_model.SelectedCount() : LB_ERR;
}

LRESULT ListBox::GetSelItems(int maximum, WORD* buffer) const
{
    if (!m_model.IsMultiple() || !buffer)
        return LB_ERR;
    return m_model.SelectedItems(std::span<WORD>(buffer, size_t(std::max(maximum, 0))));
}

LRESULT ListBox::GetItemData(int index) const
{
    auto data = m_model.Data(index);
    return data ? static_cast<LRESULT>(*data) : LB_ERR;
}

LRESULT ListBox::SetItemData(int index, DWORD data)
{
    return m_model.SetData(index, data) ? LB_OKAY : LB_ERR;
}

// Tab stops arrive in dialog units (a quarter of the font's average character
// width); one stop means "every so many units", none the default of 32.
LRESULT ListBox::SetTabStops(int count, const int16_t* stops)
{
    if (count > 0 && !stops)
        return FALSE;
    m_tabStops.assign(stops, stops + std::max(count, 0));
    InvalidateWholeView();
    return TRUE;
}

LRESULT ListBox::GetItemRect(int index, RECT* rect) const
{
    if (!m_model.IsValidIndex(index) || !rect)
        return LB_ERR;
    *rect = RowRect(index);
    return LB_OKAY;
}

LRESULT ListBox::SetCaretIndex(int index)
{
    if (!m_model.IsValidIndex(index))
        return LB_ERR;
    m_model.SetCaret(index);
    m_model.EnsureVisible(index);
    return LB_OKAY;
}

LRESULT ListBox::SelItemRange(bool selected, int first, int last)
{
    return m_model.SetRangeSelected(first, last, selected) ? LB_OKAY : LB_ERR;
}

LRESULT ListBox::SetItemHeight(int height)
{
    if (height <= 0 || height > 255)
        return LB_ERR;
    m_itemHeight = height;
    UpdatePageRows();
    InvalidateWholeView();
    return LB_OKAY;
}

} // namespace platform::controls
