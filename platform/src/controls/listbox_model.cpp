/*
 * Keeps a list's items in blocks of pointers and holds the selection, caret, anchor and top index
 * in step as items come and go. Add and Insert both end in InsertAt, which stores the text first
 * and then shifts the indices at or behind it; Delete shifts them back and clamps the top index
 * again. Single style keeps the selection as one index, the other styles as a flag in each item
 * with a running count, so many methods branch on IsMultiple. Touched rows gather in m_damage
 * until TakeDamage hands them over.
 */
#include "controls/listbox_model.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace platform::controls {

namespace {

unsigned char FoldCase(char c)
{
    // The cast comes before the comparison because a signed char above 0x7F would be negative and
    // sort ahead of the letters.
    auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

} // namespace

int CompareWithoutCase(std::string_view a, std::string_view b)
{
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        unsigned char ca = FoldCase(a[i]);
        unsigned char cb = FoldCase(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool StartsWithWithoutCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && CompareWithoutCase(text.substr(0, prefix.size()), prefix) == 0;
}

// --- Item store ------------------------------------------------------------------

ListBoxModel::ItemStore::ItemStore(ItemStore&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_starts(std::move(other.m_starts)), m_size(std::exchange(other.m_size, 0))
{
    // The blocks own their items through raw pointers, and the destructor deletes whatever they
    // hold, so the source has to end up empty or the same items would be deleted twice.
    other.m_blocks.clear();
    other.m_starts.clear();
}

ListBoxModel::ItemStore& ListBoxModel::ItemStore::operator=(ItemStore&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_blocks = std::move(other.m_blocks);
        m_starts = std::move(other.m_starts);
        m_size = std::exchange(other.m_size, 0);
        other.m_blocks.clear();
        other.m_starts.clear();
    }
    return *this;
}

ListBoxModel::ItemStore::Place ListBoxModel::ItemStore::Locate(size_t index) const
{
    // An index at the end means appending to the last block, which needs at least one block to
    // exist; Insert creates the first before it asks.
    if (index >= m_size)
        return {m_blocks.size() - 1, m_blocks.back().size()};
    // Finds the first block that starts behind the index and steps back one. With starts 0, 256,
    // 700 and index 300 that is block 1, offset 44. It works because the first start is 0 and the
    // starts strictly ascend.
    auto after = std::upper_bound(m_starts.begin(), m_starts.end(), index);
    size_t block = size_t(after - m_starts.begin()) - 1;
    return {block, index - m_starts[block]};
}

ListBoxModel::Item& ListBoxModel::ItemStore::operator[](size_t index)
{
    Place place = Locate(index);
    return *m_blocks[place.block][place.offset];
}

const ListBoxModel::Item& ListBoxModel::ItemStore::operator[](size_t index) const
{
    Place place = Locate(index);
    return *m_blocks[place.block][place.offset];
}

// Moves the upper half of a full block into a new block after it. Every
// allocation comes first, so a failure leaves the store as it was.
void ListBoxModel::ItemStore::SplitBlock(size_t block)
{
    m_blocks.reserve(m_blocks.size() + 1);
    m_starts.reserve(m_starts.size() + 1);
    // Taken only after the reserve above, which may move the blocks and leave an earlier reference
    // dangling.
    std::vector<Item*>& full = m_blocks[block];
    const size_t half = full.size() / 2;
    std::vector<Item*> upper;
    upper.reserve(MaxBlock);
    upper.assign(full.begin() + std::ptrdiff_t(half), full.end());
    full.resize(half);
    const size_t upperStart = m_starts[block] + half;
    m_blocks.insert(m_blocks.begin() + std::ptrdiff_t(block) + 1, std::move(upper));
    m_starts.insert(m_starts.begin() + std::ptrdiff_t(block) + 1, upperStart);
}

void ListBoxModel::ItemStore::Insert(size_t index, std::string_view text)
{
    auto item = std::make_unique<Item>(Item{std::string(text), 0, false});
    if (m_blocks.empty()) {
        std::vector<Item*> first;
        first.reserve(MaxBlock);
        // Room for the start is made before the block goes in, so the two vectors cannot end up
        // with different lengths when an allocation fails.
        m_starts.reserve(1);
        m_blocks.push_back(std::move(first));
        m_starts.push_back(0);
    }
    Place place = Locate(index);
    if (m_blocks[place.block].size() >= MaxBlock) {
        SplitBlock(place.block);
        // The split may have put the position in the new block: index 300 in a full block starting
        // at 0 is now offset 44 of the block after it.
        place = Locate(index);
    }
    std::vector<Item*>& block = m_blocks[place.block];
    block.insert(block.begin() + std::ptrdiff_t(place.offset), item.get());
    item.release();
    ++m_size;
    for (size_t b = place.block + 1; b < m_starts.size(); ++b)
        ++m_starts[b];
}

void ListBoxModel::ItemStore::Erase(size_t index)
{
    Place place = Locate(index);
    std::vector<Item*>& block = m_blocks[place.block];
    delete block[place.offset];
    block.erase(block.begin() + std::ptrdiff_t(place.offset));
    --m_size;
    for (size_t b = place.block + 1; b < m_starts.size(); ++b)
        --m_starts[b];
    // An empty block would share its start with the one behind it and break the search in Locate.
    // After the last item no block is left, and the next Insert begins anew.
    if (block.empty()) {
        m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(place.block));
        m_starts.erase(m_starts.begin() + std::ptrdiff_t(place.block));
    }
}

void ListBoxModel::ItemStore::Clear()
{
    for (std::vector<Item*>& block : m_blocks)
        for (Item* item : block)
            delete item;
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
}

size_t ListBoxModel::ItemStore::UpperBound(std::string_view text) const
{
    // Bisection over the item indices, as over one flat sequence.
    size_t first = 0;
    size_t count = m_size;
    while (count > 0) {
        size_t step = count / 2;
        size_t middle = first + step;
        // Equal texts send the search to the right, so the result lies behind them. For "B" in a,
        // B, b, c the middle is b, then c, and the answer is 3.
        if (CompareWithoutCase(text, (*this)[middle].text) < 0) {
            count = step;
        } else {
            first = middle + 1;
            count -= step + 1;
        }
    }
    return first;
}

// --- Model ---------------------------------------------------------------------

ListBoxModel::ListBoxModel(SelectionStyle style, Sorting sorting) : m_style(style), m_sorting(sorting) {}

// --- Items -------------------------------------------------------------------

InsertResult ListBoxModel::Add(std::string_view text)
{
    return InsertAt(IsSorted() ? int(m_items.UpperBound(text)) : Count(), text);
}

InsertResult ListBoxModel::Insert(int index, std::string_view text)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return {InsertStatus::BadIndex, -1};
    return InsertAt(index, text);
}

InsertResult ListBoxModel::InsertAt(int index, std::string_view text)
{
    if (Count() >= MaxItems)
        return {InsertStatus::NoSpace, -1};
    try {
        m_items.Insert(size_t(index), text);
    } catch (const std::bad_alloc&) {
        return {InsertStatus::NoSpace, -1};
    }
    // The selected item moves down when the new one goes in at or above it: 4 becomes 5 for an
    // insertion at 4. The version stays, as the same item is still selected.
    if (m_selection >= index)
        ++m_selection;
    auto follow = [&](int& position) {
        if (position < 0 || !m_caretPlaced)
            position = std::max(position, 0);
        else if (position >= index)
            ++position;
    };
    follow(m_caret);
    follow(m_anchor);
    MarkRows(index, ToBottom);
    return {InsertStatus::Ok, index};
}

bool ListBoxModel::Delete(int index)
{
    if (!IsValidIndex(index))
        return false;
    if (m_items[size_t(index)].selected) {
        --m_selectedCount;
        ++m_selectionVersion;
    }
    m_items.Erase(size_t(index));
    if (m_selection == index) {
        m_selection = -1;
        ++m_selectionVersion;
    } else if (m_selection > index) {
        --m_selection;
    }
    // Count() is already the smaller number here. A caret on the deleted row keeps its index and
    // so lands on the next item, or on the new last one; with nothing left it becomes -1.
    auto follow = [&](int& position) {
        if (position > index)
            --position;
        position = std::min(position, Count() - 1);
    };
    follow(m_caret);
    follow(m_anchor);
    MarkRows(index, ToBottom);
    SetTop(m_top);
    return true;
}

void ListBoxModel::Clear()
{
    if (m_selectedCount > 0 || m_selection >= 0)
        ++m_selectionVersion;
    m_items.Clear();
    m_selectedCount = 0;
    m_selection = -1;
    m_caret = -1;
    m_anchor = -1;
    m_caretPlaced = false;
    m_top = 0;
    MarkWholeView();
}

std::optional<std::string_view> ListBoxModel::Text(int index) const
{
    if (!IsValidIndex(index))
        return std::nullopt;
    // The view points into the item's own string. Items are held by pointer, so it survives
    // changes to other items but not the deletion of this one.
    return std::string_view(m_items[size_t(index)].text);
}

std::optional<DWORD> ListBoxModel::Data(int index) const
{
    if (!IsValidIndex(index))
        return std::nullopt;
    return m_items[size_t(index)].data;
}

bool ListBoxModel::SetData(int index, DWORD data)
{
    if (!IsValidIndex(index))
        return false;
    m_items[size_t(index)].data = data;
    return true;
}

int ListBoxModel::Find(std::string_view text, int after, FindMode mode) const
{
    int count = Count();
    // With 5 items and after = 3 the order is 4, 0, 1, 2, 3, so the starting item is tried last.
    // An empty list skips the loop and with it the division by zero.
    int start = after >= 0 && after < count ? after + 1 : 0;
    for (int k = 0; k < count; ++k) {
        int index = (start + k) % count;
        std::string_view itemText = m_items[size_t(index)].text;
        bool match = mode == FindMode::Prefix ? StartsWithWithoutCase(itemText, text)
                                              : CompareWithoutCase(itemText, text) == 0;
        if (match)
            return index;
    }
    return -1;
}

// --- Selection -----------------------------------------------------------------

bool ListBoxModel::IsSelected(int index) const
{
    if (!IsValidIndex(index))
        return false;
    return IsMultiple() ? m_items[size_t(index)].selected : index == m_selection;
}

int ListBoxModel::SelectedCount() const
{
    if (IsMultiple())
        return m_selectedCount;
    return m_selection >= 0 ? 1 : 0;
}

int ListBoxModel::SelectedItems(std::span<WORD> out) const
{
    size_t written = 0;
    for (int i = 0; i < Count() && written < out.size(); ++i)
        if (IsSelected(i))
            out[written++] = WORD(i);
    return int(written);
}

// Keeps flag, count and version together; the index must be valid. An item already in the wanted
// state is left alone, so callers can sweep the whole list and the version still counts only real
// changes.
void ListBoxModel::SetItemSelected(int index, bool selected)
{
    Item& item = m_items[size_t(index)];
    if (item.selected == selected)
        return;
    item.selected = selected;
    m_selectedCount += selected ? 1 : -1;
    ++m_selectionVersion;
    MarkRow(index);
}

bool ListBoxModel::Select(int index)
{
    if (IsMultiple() || index < -1 || index >= Count())
        return false;
    if (index != m_selection) {
        if (m_selection >= 0)
            MarkRow(m_selection);
        m_selection = index;
        ++m_selectionVersion;
        if (index >= 0)
            MarkRow(index);
    }
    if (index >= 0)
        SetCaret(index);
    return true;
}

bool ListBoxModel::SetSelected(int index, bool selected)
{
    if (!IsMultiple() || index < -1 || index >= Count())
        return false;
    if (index == -1) {
        for (int i = 0; i < Count(); ++i)
            SetItemSelected(i, selected);
    } else {
        SetItemSelected(index, selected);
    }
    return true;
}

bool ListBoxModel::SetRangeSelected(int first, int last, bool selected)
{
    if (!IsMultiple())
        return false;
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, Count() - 1);
    if (first > last)
        return false;
    for (int i = first; i <= last; ++i)
        SetItemSelected(i, selected);
    return true;
}

void ListBoxModel::SelectOnly(int index)
{
    if (!IsValidIndex(index))
        return;
    if (!IsMultiple()) {
        Select(index);
        return;
    }
    for (int i = 0; i < Count(); ++i)
        SetItemSelected(i, i == index);
}

void ListBoxModel::SelectRangeFromAnchor(int index, Others others)
{
    if (!IsMultiple() || !IsValidIndex(index))
        return;
    // The anchor itself stays put, so repeated calls with Others::Clear swing the range around it:
    // anchor 6 with index 3 selects 3..6, then index 8 selects 6..8.
    int anchor = IsValidIndex(m_anchor) ? m_anchor : index;
    int low = std::min(anchor, index);
    int high = std::max(anchor, index);
    for (int i = 0; i < Count(); ++i) {
        bool inRange = i >= low && i <= high;
        if (inRange || others == Others::Clear)
            SetItemSelected(i, inRange);
    }
}

void ListBoxModel::Toggle(int index)
{
    if (!IsValidIndex(index))
        return;
    if (IsMultiple())
        SetItemSelected(index, !m_items[size_t(index)].selected);
    else
        Select(index == m_selection ? -1 : index);
}

void ListBoxModel::SetCaret(int index)
{
    if (!IsValidIndex(index))
        return;
    // Set before the early return, so placing the caret on the row it already occupies still makes
    // it follow insertions.
    m_caretPlaced = true;
    if (index == m_caret)
        return;
    MarkRow(m_caret);
    m_caret = index;
    MarkRow(m_caret);
}

void ListBoxModel::SetAnchor(int index)
{
    if (!IsValidIndex(index))
        return;
    m_anchor = index;
    m_caretPlaced = true;
}

// --- View ----------------------------------------------------------------------

void ListBoxModel::SetPageRows(int rows)
{
    m_pageRows = std::max(rows, 1);
    // A taller view lowers MaxTop: 20 items with top 15 fall back to 12 when the page grows from 5
    // rows to 8.
    SetTop(m_top);
}

int ListBoxModel::MaxTop() const
{
    return std::max(Count() - m_pageRows, 0);
}

bool ListBoxModel::SetTop(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return false;
    m_top = top;
    MarkWholeView();
    return true;
}

void ListBoxModel::EnsureVisible(int index)
{
    if (!IsValidIndex(index))
        return;
    // A row below the view becomes its last one: with 5 rows, index 12 gives top 8. A row already
    // in view scrolls nothing.
    if (index < m_top)
        SetTop(index);
    else if (index >= m_top + m_pageRows)
        SetTop(index - m_pageRows + 1);
}

void ListBoxModel::MarkRows(int first, int last)
{
    if (first < 0)
        return;
    // One span covers all touched rows, so marking 2..3 and then 9 gives 2..9, including the
    // untouched rows between.
    if (m_damage.first < 0) {
        m_damage.first = first;
        m_damage.last = last;
    } else {
        m_damage.first = std::min(m_damage.first, first);
        m_damage.last = std::max(m_damage.last, last);
    }
}

ListBoxDamage ListBoxModel::TakeDamage()
{
    ListBoxDamage damage = m_damage;
    m_damage = {};
    return damage;
}

} // namespace platform::controls
