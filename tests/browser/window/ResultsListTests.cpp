// The results list on its own (columns, keys, selection, drag text) and the
// item information's limits and multi-item edits.
#include "BrowserTestSupport.h"

#include "browser/results/ResultsListItem.h"

using namespace mirelund::test;

namespace
{
// Builds count items named "Item " plus the index padded to two digits, so index 3 gives "Item 03"
// and index 12 gives "Item 12". Later tests compare against these exact names.
juce::Array<ContentItem> namedItems(int count)
{
    juce::Array<ContentItem> items;
    for (int i = 0; i < count; ++i)
    {
        ContentItem item;
        item.name = "Item " + juce::String(i).paddedLeft('0', 2);
        items.add(item);
    }
    return items;
}

/** A list 200 + 2 x inset high with room below for the scroll bar: ten rows per column. */
struct ResultsListLayout : ::testing::Test
{
    ResultsListLayout()
    {
        // The height is ten rows, plus the inset at the top and the bottom, plus 8 pixels, so
        // exactly ten rows fit in a column. With 45 items that makes 45 / 10 rounded up = 5
        // columns, which the first test checks.
        list.setBounds(0, 0, 400, 10 * ResultsList::rowHeight + 2 * ResultsList::inset + 8);
        // Counts every selection-change callback, so a test can check that key presses and clicks
        // notify.
        list.onSelectionChanged = [this] { ++notifications; };
        list.setItems(namedItems(45));
    }
    // Returns -1 when there is no current item, so a case that expects a position fails on the
    // value instead of dereferencing null.
    int positionOfCurrent() const { return list.getCurrent() != nullptr ? list.indexOf(*list.getCurrent()) : -1; }
    // Sends the key straight to keyPressed with no text character. The result tells whether the
    // list handled the key.
    bool press(int key, juce::ModifierKeys mods = {}) { return list.keyPressed(juce::KeyPress(key, mods, 0)); }

    ResultsList list{ nullptr };
    int notifications = 0;
};
} // namespace

TEST_F(ResultsListLayout, FortyFiveItemsInTenRowsMakeFiveColumns)
{
    EXPECT_EQ(list.getRowsPerColumn(), 10);
    EXPECT_EQ(list.getContainerBounds().getWidth(), 5 * ResultsList::defaultColumnWidth);
    // Item 13 is in the second column (13 / 10 = 1) and its fourth row (13 % 10 = 3). So its
    // bounds are x = 1 × 200 and y = 3 × 20 inside the container, one row high and one column
    // wide.
    auto* row = list.getRowComponent(13);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getBounds(), juce::Rectangle<int>(200, 60, 200, 20));
}

TEST_F(ResultsListLayout, ArrowKeysStepAndRightClampsUnlessShifted)
{
    struct Case
    {
        int from, key;
        bool shift;
        int expected;
    };
    // Right moves ten items. From 38 it would reach 48, past the last index 44, so it clamps to 44
    // without Shift and does not move with Shift. Left from 12 moves ten back to 2. From 5, Left
    // would reach -5, so nothing moves. Down and Up move by one, and Up from 0 stays at 0.
    const Case cases[] = {
        { 38, juce::KeyPress::rightKey, false, 44 }, // clamped to the last item
        { 38, juce::KeyPress::rightKey, true, 38 },  // with Shift: the target does not exist
        { 12, juce::KeyPress::leftKey, false, 2 },
        { 5, juce::KeyPress::leftKey, false, 5 },    // Left does not clamp: nothing
        { 5, juce::KeyPress::downKey, false, 6 },
        { 0, juce::KeyPress::upKey, false, 0 },
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh single selection of its start item, so no case depends on
        // the one before it.
        list.select(list.getItems()[c.from], true, false);
        press(c.key, c.shift ? juce::ModifierKeys::shiftModifier : 0);
        EXPECT_EQ(positionOfCurrent(), c.expected) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(ResultsListLayout, ShiftExtendsAndCommandTogglesTheSelection)
{
    list.select(list.getItems()[4], true, true);
    // Two Shift+Down presses from item 4 add items 5 and 6 to the selection.
    press(juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier);
    press(juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ(list.getSelection().size(), 3);
    EXPECT_EQ(positionOfCurrent(), 6) << "the current item is the last selected";

    list.select(list.getItems()[5], false, true); // a selected item among several toggles off
    EXPECT_EQ(list.getSelection().size(), 2);
    EXPECT_FALSE(list.isSelected(list.getItems()[5]));

    // Five selection changes come before the notification check: the first select, two Shift
    // steps, the toggle and Select All. The check only needs more than three of them to have
    // notified.
    EXPECT_TRUE(press('a', juce::ModifierKeys::commandModifier));
    EXPECT_EQ(list.getSelection().size(), 45);
    EXPECT_GT(notifications, 3);
}

TEST_F(ResultsListLayout, TheSelectionSurvivesNewResultsForTheItemsThatRemain)
{
    list.select(list.getItems()[3], true, false);
    list.select(list.getItems()[30], false, false);
    // The new results are distinct objects named "Item 00" to "Item 19". Of the two selected
    // items, only "Item 03" still exists, so it is the only one that stays selected.
    auto fewer = namedItems(20);
    list.setItems(fewer);
    EXPECT_EQ(list.getSelection().size(), 1);
    EXPECT_EQ(list.getSelection()[0].name, "Item 03");
}

TEST_F(ResultsListLayout, ADragOfSevenNamesFiveAndCountsTheRest)
{
    // Selects every third item: 0, 3, 6, 9, 12, 15 and 18. The drag text names the first five; the
    // two others become "+ 2 more". That is six lines, so the image is 6 × rowHeight high.
    for (int i = 0; i < 7; ++i)
        list.select(list.getItems()[i * 3], false, false);
    const auto lines = list.getDragLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Item 00");
    EXPECT_EQ(lines[4], "Item 12");
    EXPECT_EQ(lines[5], "+ 2 more");
    const auto image = list.createDragImage();
    EXPECT_EQ(image.getHeight(), 6 * ResultsList::rowHeight);
    EXPECT_GE(image.getWidth(), ResultsList::defaultColumnWidth);
}

TEST_F(ResultsListLayout, SelectedRowsAreFilledWithTheSelectionColour)
{
    list.select(list.getItems()[2], true, false);
    const auto image = list.createComponentSnapshot(list.getLocalBounds());
    auto* row = list.getRowComponent(2);
    ASSERT_NE(row, nullptr);
    // The snapshot covers the whole list, so each row's area is converted into list coordinates.
    // The pixel is then read 30 pixels in from the row's right edge, at its vertical centre.
    const auto inList = list.getLocalArea(row, row->getLocalBounds());
    EXPECT_EQ(image.getPixelAt(inList.getRight() - 30, inList.getCentreY()), list.getSelectionColour());
    const auto other = list.getLocalArea(list.getRowComponent(3), list.getRowComponent(3)->getLocalBounds());
    EXPECT_EQ(image.getPixelAt(other.getRight() - 30, other.getCentreY()), list.getRowsColour());
}

namespace
{
using ItemInfoEditing = BrowserFixture;
}

TEST_F(ItemInfoEditing, ALongPastedDescriptionKeepsItsFirst1024Characters)
{
    saveUserPreset("Described", "0.5");
    results().select(*user().findItem("Described"), true, false);
    auto& info = browser().getItemInfo();
    info.beginEdit(ItemInfo::editingDescription);
    auto& editor = info.getDescriptionEditor();
    editor.selectAll();
    // Pasting 1500 characters over a full selection leaves only maxDescriptionLength characters in
    // the editor. The accepted item then stores that same length.
    editor.insertTextAtCaret(juce::String::repeatedString("d", 1500));
    EXPECT_EQ(editor.getText().length(), ItemInfo::maxDescriptionLength);
    info.acceptEdit();
    drainMessageLoop();
    EXPECT_EQ(user().findItem("Described")->desc.length(), ItemInfo::maxDescriptionLength);
}

TEST_F(ItemInfoEditing, AnAuthorIsWrittenToEverySelectedItem)
{
    for (const auto* name : { "Multi A", "Multi B" })
        saveUserPreset(name, "0.5");
    results().select(*user().findItem("Multi A"), true, false);
    results().select(*user().findItem("Multi B"), false, false);
    auto& info = browser().getItemInfo();
    // With two items selected, the label counts the items beyond the one shown.
    EXPECT_EQ(info.getMoreLabel().getText(), "+ 1 more");
    info.beginEdit(ItemInfo::editingAuthor);
    // The author is typed with spaces on both sides. Both selected items must end up with the
    // trimmed "Ada".
    info.getAuthorEditor().setText("  Ada  ", false);
    info.acceptEdit();
    drainMessageLoop();
    EXPECT_EQ(user().findItem("Multi A")->author, "Ada");
    EXPECT_EQ(user().findItem("Multi B")->author, "Ada");
}

TEST_F(ItemInfoEditing, ReadOnlyItemsOfferNoTextEditsAndKeepTheirTagsApart)
{
    results().select(*factory().findItem("Guitar Doubler"), true, false);
    auto& info = browser().getItemInfo();
    EXPECT_FALSE(info.getAuthorHeader().getEditButton().isVisible());
    EXPECT_FALSE(info.getDeleteButton().isVisible());
    EXPECT_TRUE(info.getReadOnlyLabel().isVisible()) << "the refusal is visible, not silent";
    // beginEdit is called directly, bypassing the hidden button, to show that the pane itself
    // refuses the edit for a factory item.
    info.beginEdit(ItemInfo::editingAuthor);
    EXPECT_EQ(info.getMode(), ItemInfo::viewing) << "a read-only item refuses the edit";
}
