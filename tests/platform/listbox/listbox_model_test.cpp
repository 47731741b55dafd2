// The list model on its own: item order, selection in the three styles,
// caret and anchor following insertions and deletions, searching, the top
// index and the rows each change reports as touched.

#include "controls/listbox_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace platform::controls;

namespace {

// Each index stays below Count(), so the optional that Text returns can be dereferenced without a
// check.
std::vector<std::string> Texts(const ListBoxModel& model)
{
    std::vector<std::string> texts;
    for (int i = 0; i < model.Count(); ++i)
        texts.emplace_back(*model.Text(i));
    return texts;
}

// Builds an unsorted model, so Add appends and an item's index is its place in the list given:
// {"a", "b", "c"} puts "c" at 2.
ListBoxModel Filled(SelectionStyle style, std::initializer_list<const char*> texts)
{
    ListBoxModel model(style, Sorting::Unsorted);
    for (const char* text : texts)
        model.Add(text);
    // Filling leaves rows reported as touched. Taking that report here means a test that reads
    // damage later sees nothing of the setup.
    model.TakeDamage();
    return model;
}

} // namespace

TEST(ListBoxModel, SortedAddIgnoresCaseAndKeepsEqualTextsInArrivalOrder)
{
    ListBoxModel model(SelectionStyle::Single, Sorting::Sorted);
    // The index Add answers is the place at the time of the call, not the final one. "banana" gets
    // 0, then "Apple" also gets 0 and pushes it down. "APPLE" gets 2, behind "Apple" and "apple",
    // because a text goes after its equals. "apples" comes last and gets 4, after the empty text
    // and the three apples.
    std::vector<int> answers;
    for (const char* text : {"banana", "Apple", "cherry", "apple", "APPLE", "Banana", "", "apples"})
        answers.push_back(model.Add(text).index);

    EXPECT_EQ(Texts(model),
              (std::vector<std::string>{"", "Apple", "apple", "APPLE", "apples", "banana", "Banana", "cherry"}));
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 2, 1, 2, 4, 0, 4}));
}

TEST(ListBoxModel, InsertHonoursTheIndexEvenWhenSortedAndRefusesBeyondTheEnd)
{
    ListBoxModel model(SelectionStyle::Single, Sorting::Sorted);
    model.Add("b");
    model.Add("d");
    // Into "b", "d" the "z" goes to the front although it sorts last. An index of -1 appends, here
    // at 3, and an index equal to the count, 4, is also accepted as the end. With five items, 6 is
    // refused and so is -2, and the final list shows that neither refusal left anything behind.
    EXPECT_EQ(model.Insert(0, "z").index, 0);
    EXPECT_EQ(model.Insert(-1, "a").index, 3);
    EXPECT_EQ(model.Insert(4, "y").index, 4);
    EXPECT_EQ(model.Insert(6, "x").status, InsertStatus::BadIndex);
    EXPECT_EQ(model.Insert(-2, "x").status, InsertStatus::BadIndex);
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"z", "b", "d", "a", "y"}));
}

TEST(ListBoxModel, ThousandsOfInsertionsAndDeletionsAnywhereKeepOrderAndValues)
{
    // Enough items, put and taken at scattered places, to cross the item
    // store's inner block boundaries many times; a plain vector says what the
    // list must hold.
    std::mt19937 random(7);
    ListBoxModel model(SelectionStyle::Multiple, Sorting::Unsorted);
    std::vector<std::pair<std::string, DWORD>> expected;
    for (int step = 0; step < 6000; ++step) {
        // About one step in three deletes, and an empty list is never asked to. The rest insert,
        // so the list grows by roughly a third of an item per step.
        const bool remove = !expected.empty() && random() % 3 == 0;
        if (remove) {
            int index = int(random() % expected.size());
            ASSERT_TRUE(model.Delete(index));
            expected.erase(expected.begin() + index);
        } else {
            // One insertion in five appends through -1. The others choose from 0 up to and
            // including the size, so inserting exactly at the end by number happens too.
            int index = random() % 5 == 0 ? -1 : int(random() % (expected.size() + 1));
            std::string text = "item " + std::to_string(step);
            InsertResult result = model.Insert(index, text);
            ASSERT_EQ(result.status, InsertStatus::Ok);
            int at = index < 0 ? int(expected.size()) : index;
            ASSERT_EQ(result.index, at);
            // The step number is both in the text and in the data. An insertion or deletion that
            // moved texts but not values, or the other way round, would show up as a mismatched
            // pair in the final comparison.
            ASSERT_TRUE(model.SetData(at, DWORD(step)));
            expected.insert(expected.begin() + at, {text, DWORD(step)});
        }
    }
    // 6000 steps with a net gain of about a third each leave around 2000 items. This bound makes
    // sure the list really became large, since a short one would prove little.
    ASSERT_GT(expected.size(), 1500u);
    ASSERT_EQ(model.Count(), int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(*model.Text(int(i)), expected[i].first) << "at " << i;
        ASSERT_EQ(*model.Data(int(i)), expected[i].second) << "at " << i;
    }
    // Taking the middle item each time empties the list from the inside instead of from an end.
    // Afterwards index 0 has no text, and the emptied model must still accept a new first item.
    while (model.Count() > 0)
        ASSERT_TRUE(model.Delete(model.Count() / 2));
    EXPECT_FALSE(model.Text(0));
    EXPECT_EQ(model.Add("again").index, 0);

    // Random texts in a sorted list come out in the order a stable sort gives.
    ListBoxModel sorted(SelectionStyle::Single, Sorting::Sorted);
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        // One to three letters out of a, b and c give only 3 + 9 + 27 = 39 texts when case is
        // ignored. 3000 items therefore hold many equal ones, and their differing case shows
        // whether equals kept their order of arrival.
        std::string text(1 + random() % 3, 'a');
        for (char& c : text)
            c = "aAbBcC"[random() % 6];
        texts.push_back(text);
        sorted.Add(text);
    }
    // The comparison is the model's own idea of order, and stable_sort leaves equal texts in the
    // order they were pushed. That is the same result as adding each one behind its equals.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const std::string& a, const std::string& b) { return CompareWithoutCase(a, b) < 0; });
    EXPECT_EQ(Texts(sorted), texts);
}

TEST(ListBoxModel, TextsAreBytesKeptWhole)
{
    ListBoxModel model(SelectionStyle::Single, Sorting::Unsorted);
    // Line breaks, a tab and bytes above 0x7F must come back unchanged; the model neither splits
    // nor converts them.
    std::string text = "line one\r\nline two\t\xE9\xFF";
    model.Add(text);
    // All bits set is an ordinary value here. Data answers an optional, so a missing item is told
    // apart by the empty optional and not by a reserved number.
    model.SetData(0, 0xFFFFFFFFu);
    EXPECT_EQ(*model.Text(0), text);
    EXPECT_EQ(*model.Data(0), 0xFFFFFFFFu);
    EXPECT_FALSE(model.Text(1).has_value());
    EXPECT_FALSE(model.Data(-1).has_value());
    EXPECT_FALSE(model.SetData(1, 5));
}

TEST(ListBoxModel, RefusesTheItemAfterTheLastSixteenBitIndex)
{
    ListBoxModel model(SelectionStyle::Single, Sorting::Sorted);
    // Insert with -1 appends even in a sorted list, so filling it to the limit needs no search for
    // a place.
    for (int i = 0; i < ListBoxModel::MaxItems; ++i)
        ASSERT_EQ(model.Insert(-1, "x").status, InsertStatus::Ok);
    EXPECT_EQ(model.Add("y").status, InsertStatus::NoSpace);
    // Index 0 is a valid place, so NoSpace here comes from the full list and not from the index.
    // Both ways of adding must refuse, and the count must stay at MaxItems.
    EXPECT_EQ(model.Insert(0, "y").status, InsertStatus::NoSpace);
    EXPECT_EQ(model.Count(), ListBoxModel::MaxItems);
}

TEST(ListBoxModel, FindSearchesAfterTheGivenItemAndWrapsRound)
{
    // The search begins at the item after the given one, goes on past the end to the start, and
    // looks at the given item last. For "c" after 0 it passes 1, 2 and 3 and then finds "cherry"
    // at 0 again.
    ListBoxModel model = Filled(SelectionStyle::Single, {"cherry", "Abacus", "about", "ab"});
    struct Case {
        const char* text;
        int after;
        FindMode mode;
        int expected;
    } cases[] = {
        {"ab", -1, FindMode::Prefix, 1},
        {"AB", 1, FindMode::Prefix, 2},
        {"ab", 3, FindMode::Prefix, 1},       // after the last item: from the start
        {"ab", 99, FindMode::Prefix, 1},      // outside the list: from the start
        {"ab", -1, FindMode::WholeText, 3},
        {"ABOUT", 2, FindMode::WholeText, 2}, // wraps round to the item itself
        {"c", 0, FindMode::Prefix, 0},
        {"", 0, FindMode::Prefix, 1},         // every text begins with nothing
        {"zz", -1, FindMode::Prefix, -1},
        {"abo", -1, FindMode::WholeText, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.Find(c.text, c.after, c.mode), c.expected) << c.text << " after " << c.after;
    // An empty text matches any item as a prefix, but an empty list has no item to match, so the
    // answer is still -1.
    EXPECT_EQ(ListBoxModel(SelectionStyle::Single, Sorting::Unsorted).Find("", -1, FindMode::Prefix), -1);
}

TEST(ListBoxModel, SingleSelectionFollowsItsItemThroughInsertionsAndDeletions)
{
    ListBoxModel model = Filled(SelectionStyle::Single, {"a", "b", "c", "d"});
    EXPECT_TRUE(model.Select(2));
    EXPECT_EQ(model.Caret(), 2);

    // An item put in front moves "c" from 2 to 3, and deleting "a" at 1 brings it back to 2.
    // Selection and caret must shift together, or they would point at a neighbour.
    model.Insert(0, "new");
    EXPECT_EQ(model.Selection(), 3);
    EXPECT_EQ(model.Caret(), 3);
    model.Delete(1);
    EXPECT_EQ(model.Selection(), 2);
    EXPECT_EQ(*model.Text(model.Selection()), "c");

    // Deleting the selected item clears the selection; it does not pass to the item that moves up
    // into the row.
    model.Delete(2);
    EXPECT_EQ(model.Selection(), -1);
    EXPECT_EQ(model.Caret(), 2); // the caret stays on the row, now "d"

    EXPECT_FALSE(model.Select(4)); // out of range changes nothing
    EXPECT_FALSE(model.Select(-2));
    EXPECT_TRUE(model.Select(0));
    // Three items are left, so 3 is just past the end. The refused call must leave the earlier
    // selection of 0 in place.
    EXPECT_FALSE(model.Select(3));
    EXPECT_EQ(model.Selection(), 0);
    // -1 is a valid request that removes the selection, unlike -2, which is refused.
    EXPECT_TRUE(model.Select(-1));
    EXPECT_EQ(model.Selection(), -1);
    EXPECT_FALSE(model.SetSelected(0, true)); // a multiple-selection operation
}

TEST(ListBoxModel, CaretAndAnchorStayInsideTheList)
{
    ListBoxModel model(SelectionStyle::Extended, Sorting::Unsorted);
    // An empty list has no caret row. The first item added gives both caret and anchor a row,
    // without a call to place them.
    EXPECT_EQ(model.Caret(), -1);
    model.Add("a");
    EXPECT_EQ(model.Caret(), 0);
    EXPECT_EQ(model.Anchor(), 0);
    model.Add("b");
    model.Add("c");
    model.SetCaret(2);
    model.SetAnchor(2);
    // The deleted item was the last and held both marks. Index 2 no longer exists, so both drop to
    // the new last row, 1.
    model.Delete(2);
    EXPECT_EQ(model.Caret(), 1);
    EXPECT_EQ(model.Anchor(), 1);
    // With two items, a caret asked for at 7 ends on the last row.
    model.SetCaret(7);
    EXPECT_EQ(model.Caret(), 1);
    model.Delete(0);
    model.Delete(0);
    EXPECT_EQ(model.Caret(), -1);
    EXPECT_EQ(model.Anchor(), -1);
}

TEST(ListBoxModel, TheCaretKeepsToTheFirstRowUntilPlacedThenFollowsItsItem)
{
    ListBoxModel model(SelectionStyle::Multiple, Sorting::Sorted);
    // Each of these texts sorts before the one already there. A caret that followed its item would
    // end on "m" at 2; one not yet placed stays at 0.
    for (const char* text : {"m", "c", "a"})
        model.Add(text);
    EXPECT_EQ(model.Caret(), 0);
    EXPECT_EQ(model.Anchor(), 0);
    model.SetCaret(1); // "c"
    // "b" lands between "a" and "c". The caret moves from 1 to 2 to stay on "c", while the anchor
    // at 0 lies before the insertion and stays.
    model.Add("b");
    EXPECT_EQ(*model.Text(model.Caret()), "c");
    EXPECT_EQ(*model.Text(model.Anchor()), "a"); // placed with the caret, it follows "a"
    // Clearing also forgets that the caret was placed, so "y" going in before "z" leaves it on the
    // first row again.
    model.Clear();
    model.Add("z");
    model.Add("y");
    EXPECT_EQ(model.Caret(), 0);
}

TEST(ListBoxModel, MultipleSelectionStatesCountsAndRanges)
{
    ListBoxModel model = Filled(SelectionStyle::Multiple, {"a", "b", "c", "d", "e"});
    // An index of -1 means every item. The two range calls then take away 1 to 3 and 4, which
    // leaves item 0 alone selected.
    EXPECT_TRUE(model.SetSelected(-1, true));
    EXPECT_EQ(model.SelectedCount(), 5);
    EXPECT_TRUE(model.SetRangeSelected(3, 1, false)); // either order
    EXPECT_TRUE(model.SetRangeSelected(4, 40, false)); // clipped to the list
    EXPECT_FALSE(model.SetRangeSelected(5, 9, true)); // nothing of it exists
    EXPECT_FALSE(model.SetSelected(5, true));

    WORD items[4] = {};
    EXPECT_EQ(model.SelectedItems(items), 1);
    EXPECT_EQ(items[0], 0);
    // Toggling works on each item's own state: 2 goes on and 0 goes off, so the count stays at 1
    // but the item differs.
    model.Toggle(2);
    model.Toggle(0);
    EXPECT_EQ(model.SelectedItems(items), 1);
    EXPECT_EQ(items[0], 2);

    model.SetSelected(-1, true);
    // All five are selected, but the span has room for two, so the answer is the number written,
    // with the lowest indices first.
    EXPECT_EQ(model.SelectedItems(std::span<WORD>(items, 2)), 2); // never more than asked
    EXPECT_EQ(items[1], 1);

    // Deleting a selected item must lower the selected count as well, from 5 to 4.
    model.Delete(0);
    EXPECT_EQ(model.SelectedCount(), 4);
    model.Clear();
    EXPECT_EQ(model.SelectedCount(), 0);
}

TEST(ListBoxModel, ExtendedRangesGrowFromTheAnchor)
{
    ListBoxModel model = Filled(SelectionStyle::Extended, {"a", "b", "c", "d", "e", "f"});
    model.SelectOnly(0);
    model.SetAnchor(3);
    // The end given lies before the anchor, so the range runs from 1 to 3. Clear drops item 0,
    // which was selected before.
    model.SelectRangeFromAnchor(1, ListBoxModel::Others::Clear);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model.IsSelected(i), i >= 1 && i <= 3) << i;

    // SelectOnly leaves the anchor at 3. The next range therefore covers 3 and 4, and Keep lets
    // item 5 stay selected, which gives 3 to 5.
    model.SelectOnly(5);
    model.SelectRangeFromAnchor(4, ListBoxModel::Others::Keep);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(model.IsSelected(i), i >= 3) << i;
}

TEST(ListBoxModel, SelectionVersionMovesOnlyOnRealChanges)
{
    ListBoxModel model = Filled(SelectionStyle::Extended, {"a", "b", "c"});
    model.SelectOnly(1);
    uint32_t version = model.SelectionVersion();
    // These three calls leave the set of selected items as it was: item 1 is already the only one,
    // and moving the caret selects nothing.
    model.SelectOnly(1);
    model.SetSelected(1, true);
    model.SetCaret(2);
    EXPECT_EQ(model.SelectionVersion(), version);
    // The range reaches item 2, which was not selected, so this is a real change and the version
    // must differ. By how much is left open.
    model.SelectRangeFromAnchor(2, ListBoxModel::Others::Keep);
    EXPECT_NE(model.SelectionVersion(), version);
}

TEST(ListBoxModel, TopIndexStaysWithinTheScrollableRange)
{
    ListBoxModel model = Filled(SelectionStyle::Single, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    model.SetPageRows(4);
    // Ten items less four visible rows give 6 as the highest top. SetTop answers whether the top
    // moved: 9 is cut to 6 and counts as a move, a second 6 does not.
    EXPECT_EQ(model.MaxTop(), 6);
    EXPECT_TRUE(model.SetTop(9));
    EXPECT_EQ(model.Top(), 6);
    EXPECT_FALSE(model.SetTop(6));

    // The view scrolls no further than needed. Going up, item 2 becomes the top row; going down,
    // item 8 becomes the bottom row, so the top is 8 - 4 + 1 = 5.
    model.EnsureVisible(2);
    EXPECT_EQ(model.Top(), 2);
    model.EnsureVisible(5); // already in view
    EXPECT_EQ(model.Top(), 2);
    model.EnsureVisible(8);
    EXPECT_EQ(model.Top(), 5);

    // With eight items left the highest top is 4, so a top of 5 has to come down by itself. A page
    // of 20 rows holds everything and brings it to 0.
    model.Delete(9);
    model.Delete(8);
    EXPECT_EQ(model.Top(), 4);
    model.SetPageRows(20);
    EXPECT_EQ(model.Top(), 0);
    model.SetPageRows(0); // a view shorter than a row still counts one row
    EXPECT_EQ(model.PageRows(), 1);
}

TEST(ListBoxModel, ChangesReportOnlyTheRowsTheyTouch)
{
    ListBoxModel model = Filled(SelectionStyle::Multiple, {"a", "b", "c", "d", "e", "f"});
    model.SetPageRows(3);
    model.TakeDamage();

    // Row 4 is below the three visible rows and is still reported. Damage is given in item indices
    // and is not cut to the view.
    model.SetSelected(4, true);
    ListBoxDamage damage = model.TakeDamage();
    EXPECT_FALSE(damage.wholeView);
    EXPECT_EQ(damage.first, 4);
    EXPECT_EQ(damage.last, 4);

    model.SetSelected(4, true); // no change, no damage
    EXPECT_TRUE(model.TakeDamage().Empty());

    // Everything from the insertion down moves by one row, so the range is open at its lower end
    // and covers the empty space too.
    model.Insert(2, "new");
    damage = model.TakeDamage();
    EXPECT_EQ(damage.first, 2);
    EXPECT_EQ(damage.last, ListBoxModel::ToBottom);

    model.SetCaret(3);
    damage = model.TakeDamage();
    EXPECT_EQ(damage.first, 0); // the old caret row and the new one
    EXPECT_EQ(damage.last, 3);

    // Scrolling moves every visible row, so the whole view is reported instead of a range.
    model.SetTop(2);
    EXPECT_TRUE(model.TakeDamage().wholeView);
}
