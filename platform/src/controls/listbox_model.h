#pragma once
// The contents and selection state of one list box, without any window: the
// items (text bytes and a 32-bit value each), which of them are selected, the
// caret (the item with the focus rectangle), the anchor (where an extended
// selection grows from), and the top index with the number of whole rows the
// view shows, so that scrolling stays within 0 .. count - rows.
//
// Every change records which item rows it touched (ListBoxDamage), so that the
// window can invalidate exactly those rows; a change of the top index touches
// the whole view. Indices are plain ints here; the window maps them to the
// 16-bit answers of the message interface. The model holds at most MaxItems
// items, the most a 16-bit index can reach.

#include "platform/types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

enum class SelectionStyle {
    Single,   // at most one selected item; the caret follows it
    Multiple, // every item toggles on its own
    Extended, // one item or a range from the anchor, with Ctrl adding items
};

enum class Sorting { Unsorted, Sorted };

enum class FindMode { Prefix, WholeText };

enum class InsertStatus { Ok, BadIndex, NoSpace };

struct InsertResult {
    InsertStatus status = InsertStatus::Ok;
    int index = -1; // where the item went, when status is Ok
};

// Item rows a change touched: first..last (item indices, last may be past the
// end to mean "down to the bottom"), or the whole view.
struct ListBoxDamage {
    int first = -1;
    int last = -1;
    bool wholeView = false;

    bool Empty() const { return !wholeView && first < 0; }
};

class ListBoxModel {
public:
    static constexpr int MaxItems = 32767;
    static constexpr int ToBottom = MaxItems + 1; // a damage `last` for "every row from first down"

    ListBoxModel(SelectionStyle style, Sorting sorting);

    SelectionStyle Style() const { return m_style; }
    bool IsSorted() const { return m_sorting == Sorting::Sorted; }
    bool IsMultiple() const { return m_style != SelectionStyle::Single; }
    int Count() const { return int(m_items.Size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

    // --- Items -------------------------------------------------------------
    // In a sorted list the item goes after every item whose text equals it
    // without regard to case (so equal texts keep the order they came in);
    // otherwise it is appended.
    InsertResult Add(std::string_view text);
    // At `index` (-1 = at the end) whether sorted or not; index > Count() is
    // BadIndex.
    InsertResult Insert(int index, std::string_view text);
    bool Delete(int index);
    void Clear();
    std::optional<std::string_view> Text(int index) const;
    std::optional<DWORD> Data(int index) const;
    bool SetData(int index, DWORD data);
    // The first item after `after` (wrapping round; -1 or an index outside the
    // list searches from the start) whose text begins with, or equals, `text`
    // without regard to case; -1 when none does.
    int Find(std::string_view text, int after, FindMode mode) const;

    // --- Selection ---------------------------------------------------------
    bool IsSelected(int index) const;
    // Single selection: the selected item or -1.
    int Selection() const { return m_selection; }
    int SelectedCount() const;
    // Writes up to out.size() selected indices in ascending order; answers how many.
    int SelectedItems(std::span<WORD> out) const;

    // Single selection: selects `index` (-1 clears) and puts the caret on it.
    // Answers false, changing nothing, for an index outside the list.
    bool Select(int index);
    // Multiple and extended: sets one item's state (index -1 = every item).
    bool SetSelected(int index, bool selected);
    // Multiple and extended: sets the state of first..last (either order,
    // clipped to the list); false when no item of the range exists.
    bool SetRangeSelected(int first, int last, bool selected);
    // The item alone is selected (every style).
    void SelectOnly(int index);
    // Multiple and extended: selects anchor..index; without keepOthers every
    // other item is deselected.
    enum class Others { Clear, Keep };
    void SelectRangeFromAnchor(int index, Others others);
    void Toggle(int index);

    int Caret() const { return m_caret; }
    void SetCaret(int index);
    int Anchor() const { return m_anchor; }
    void SetAnchor(int index);
    // Grows on every real change of any item's selection state, so callers
    // can tell whether an action changed the selection.
    uint32_t SelectionVersion() const { return m_selectionVersion; }

    // --- View --------------------------------------------------------------
    int Top() const { return m_top; }
    // How many whole rows the view shows (at least 1 for the arithmetic).
    void SetPageRows(int rows);
    int PageRows() const { return m_pageRows; }
    int MaxTop() const;
    // Scrolls as near to `top` as the list allows; answers whether it moved.
    bool SetTop(int top);
    // Scrolls the least that brings `index` into the view.
    void EnsureVisible(int index);

    ListBoxDamage TakeDamage();

private:
    struct Item {
        std::string text;
        DWORD data = 0;
        bool selected = false;
    };
    // The items, held by pointer in blocks of at most MaxBlock pointers, each
    // block knowing the index of its first item. An insertion or deletion
    // anywhere then moves at most one block's pointers and counts the blocks
    // after it on by one, instead of moving every pointer behind it, so a
    // 32767-item list fills from the top or in sorted order without the cost
    // growing with the square of its length.
    class ItemStore {
    public:
        ItemStore() = default;
        ItemStore(ItemStore&& other) noexcept;
        ItemStore& operator=(ItemStore&& other) noexcept;
        ~ItemStore() { Clear(); }

        size_t Size() const { return m_size; }
        Item& operator[](size_t index);
        const Item& operator[](size_t index) const;
        // Throws std::bad_alloc, leaving the store as it was.
        void Insert(size_t index, std::string_view text);
        void Erase(size_t index);
        void Clear();
        // The first position whose text sorts after `text` (binary search).
        size_t UpperBound(std::string_view text) const;

    private:
        static constexpr size_t MaxBlock = 512;
        struct Place {
            size_t block = 0;
            size_t offset = 0;
        };
        // Where item `index` lies; for index == Size(), the end of the last block.
        Place Locate(size_t index) const;
        void SplitBlock(size_t block);

        std::vector<std::vector<Item*>> m_blocks;
        std::vector<size_t> m_starts; // the index of each block's first item
        size_t m_size = 0;
    };

    InsertResult InsertAt(int index, std::string_view text);
    void SetItemSelected(int index, bool selected);
    void MarkRow(int index) { MarkRows(index, index); }
    void MarkRows(int first, int last);
    void MarkWholeView() { m_damage.wholeView = true; }

    SelectionStyle m_style;
    Sorting m_sorting;
    ItemStore m_items;
    int m_selectedCount = 0; // multiple and extended
    int m_selection = -1;    // single
    int m_caret = -1;        // -1 only while the list is empty
    int m_anchor = -1;       // likewise
    // Until the caret or anchor is put somewhere they stay on the first row;
    // after that they follow their items through insertions.
    bool m_caretPlaced = false;
    int m_top = 0;
    int m_pageRows = 1;
    uint32_t m_selectionVersion = 0;
    ListBoxDamage m_damage;
};

// Byte-wise comparison without regard to ASCII case, as the list sorts and
// searches; bytes above 0x7F compare by value.
int CompareWithoutCase(std::string_view a, std::string_view b);
bool StartsWithWithoutCase(std::string_view text, std::string_view prefix);

} // namespace platform::controls
