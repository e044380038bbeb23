/*
 * Checks PopupMenuEx, a menu model with ids, ticks, disabled items and submenus, shown as a layer
 * of stacked level windows beside a target component. The fixture builds a quality menu with a
 * submenu and shows it from a combo placed in a TestEditor. It reaches each level window through
 * the shown layer to click rows, press keys or measure areas. The Recorder collects listener
 * calls. The tests check chosen ids and ticks, dismissal, opening submenus by hover, click or
 * keys, sizing, staying inside the editor at several GUI scales, deep copies, and a listener that
 * deletes the menu inside its callback.
 */
#include "windows/PopupMenuExWindow.h"
#include "windows/ScaledGUI.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

namespace
{
using mirelund::test::drainMessageLoop;
using mirelund::test::runMessageLoopUntil;
using mirelund::test::TestEditor;

// Keeps every chosen id with its tick state, in order, and counts dismissals.
struct Recorder : PopupMenuEx::Listener
{
    void itemSelected(PopupMenuEx&, int id, bool ticked) override { chosen.push_back({ id, ticked }); }
    void menuDismissed(PopupMenuEx&) override { ++dismissals; }
    std::vector<std::pair<int, bool>> chosen;
    int dismissals = 0;
};

// Top-level rows: 0 is Normal (11); 1 is High (12, added ticked); 2 is Unavailable (13, disabled);
// 3 is More qualities (14), which opens the More submenu holding 31 and 32.
PopupMenuEx makeQualityMenu()
{
    PopupMenuEx more("More");
    more.addItem(31, "Eco");
    more.addItem(32, "Ultra (offline rendering only)");
    PopupMenuEx menu("Quality");
    menu.addItem(11, "Normal");
    menu.addItem(12, "High", "Hi", true);
    menu.addItem(13, "Unavailable", {}, false, false);
    menu.addItem(14, "More qualities", {}, false, true, &more);
    return menu;
}

struct PopupMenuExTest : ::testing::Test
{
    // The combo sits at (300, 200), leaving the menu room on every side; the recorder listens to
    // the menu in every test.
    PopupMenuExTest()
    {
        combo.setBounds(300, 200, 160, 24);
        editor.addAndMakeVisible(combo);
        menu.addListener(&recorder);
    }
    // Restores the shared GUI scale, which the edge tests change.
    ~PopupMenuExTest() override { ScaledGUI::getInstance()->setScale(1.0f); }

    // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
    // returning void.
    PopupMenuEx::Window& level(int index)
    {
        auto* layer = menu.getShownLayer();
        EXPECT_NE(layer, nullptr);
        EXPECT_GT(layer->getNumLevels(), index);
        return *layer->getLevel(index);
    }
    int numLevels() { return menu.getShownLayer() != nullptr ? menu.getShownLayer()->getNumLevels() : 0; }
    // Converts a row's centre from the level window's coordinates to the editor's, where the
    // TestEditor clicks and moves the pointer.
    juce::Point<int> rowCentre(int levelIndex, int row)
    {
        auto& w = level(levelIndex);
        return editor.getLocalPoint(&w, w.getRowArea(row).getCentre());
    }

    TestEditor editor;
    juce::Component combo;
    PopupMenuEx menu = makeQualityMenu();
    Recorder recorder;
};

struct RowCase
{
    int row;
    int expectedId;
    bool expectedTicked;
};

class PopupMenuExChoice : public PopupMenuExTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(PopupMenuExChoice, AClickedItemReportsItsIdAndTick)
{
    // Choosing an item closes the menu and drops its layer; row 1 reports ticked because High was
    // added ticked.
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    editor.click(rowCentre(0, GetParam().row));
    ASSERT_EQ(recorder.chosen.size(), 1u);
    EXPECT_EQ(recorder.chosen[0].first, GetParam().expectedId);
    EXPECT_EQ(recorder.chosen[0].second, GetParam().expectedTicked);
    EXPECT_FALSE(menu.isShowing());
    EXPECT_EQ(menu.getShownLayer(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupMenuExChoice, ::testing::Values(RowCase { 0, 11, false }, RowCase { 1, 12, true }),
                         [](const auto& info) { return "row" + std::to_string(info.param.row); });

TEST_F(PopupMenuExTest, DisabledItemsIgnoreClicksAndAnOutsideClickDismisses)
{
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    // Row 2 is disabled, so clicking it chooses nothing and leaves the menu open.
    editor.click(rowCentre(0, 2));
    EXPECT_TRUE(recorder.chosen.empty());
    EXPECT_TRUE(menu.isShowing());

    editor.click({ 5, 5 });
    EXPECT_EQ(recorder.dismissals, 1);
    EXPECT_FALSE(menu.isShowing());
    EXPECT_EQ(editor.controlClicks, 0); // the dismissing click is the menu's
}

TEST_F(PopupMenuExTest, ASubmenuOpensAfterTheMouseRestsOnItsRowOrAtOnceOnAClick)
{
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    // Hovering row 3 opens the submenu only after a delay, so the loop runs until a second level
    // appears.
    editor.moveTo(rowCentre(0, 3));
    EXPECT_EQ(numLevels(), 1); // not before the pointer has rested
    EXPECT_TRUE(runMessageLoopUntil([&] { return numLevels() == 2; }));
    EXPECT_EQ(level(1).getMenu().getName(), "More");
    EXPECT_GE(level(1).getX(), level(0).getRight()); // at the right of its row

    // Moving to a plain row closes it again after the delay.
    editor.moveTo(rowCentre(0, 0));
    EXPECT_TRUE(runMessageLoopUntil([&] { return numLevels() == 1; }));

    // A click on the submenu row opens the submenu at once, and row 1 of that level picks id 32.
    editor.click(rowCentre(0, 3));
    ASSERT_EQ(numLevels(), 2);
    editor.click(rowCentre(1, 1));
    ASSERT_EQ(recorder.chosen.size(), 1u);
    EXPECT_EQ(recorder.chosen[0].first, 32);
}

TEST_F(PopupMenuExTest, KeysMoveTheHighlightOpenSubmenusChooseAndDismiss)
{
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    auto* layer = menu.getShownLayer();
    ASSERT_TRUE(layer->hasKeyboardFocus(false));
    editor.press(juce::KeyPress(juce::KeyPress::downKey));
    editor.press(juce::KeyPress(juce::KeyPress::downKey));
    editor.press(juce::KeyPress(juce::KeyPress::downKey)); // skips the disabled row
    EXPECT_EQ(level(0).getHighlightedRow(), 3);
    // Right opens the submenu with its first row highlighted, and left closes it again. Two
    // presses of up from row 3 skip the disabled row and reach row 0, and Return then chooses 11.
    editor.press(juce::KeyPress(juce::KeyPress::rightKey));
    ASSERT_EQ(numLevels(), 2);
    EXPECT_EQ(level(1).getHighlightedRow(), 0);
    editor.press(juce::KeyPress(juce::KeyPress::leftKey));
    EXPECT_EQ(numLevels(), 1);
    editor.press(juce::KeyPress(juce::KeyPress::upKey));
    editor.press(juce::KeyPress(juce::KeyPress::upKey));
    editor.press(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_EQ(recorder.chosen.size(), 1u);
    EXPECT_EQ(recorder.chosen[0].first, 11);

    // The menu can be shown again after a choice, and Escape dismisses it.
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    editor.press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(recorder.dismissals, 1);
}

// A ten-item level is 168 pixels high, and its width is the widest label's width rounded up, plus
// 36.
TEST_F(PopupMenuExTest, TenItemsMake168PixelsAndLevelsSizeToTheirText)
{
    PopupMenuEx ten;
    for (int i = 0; i < 10; ++i)
        ten.addItem(i + 1, "Item " + juce::String(i + 1));
    ASSERT_TRUE(ten.show(&combo, combo.getLocalBounds()));
    auto& w = *ten.getShownLayer()->getLevel(0);
    EXPECT_EQ(w.getHeight(), 168);
    const auto widest = w.getItemFont().getStringWidthFloat("Item 10");
    EXPECT_EQ(w.getWidth(), (int) std::ceil(widest) + 36);
}

struct EdgeCase
{
    float scale;
    juce::Rectangle<int> combo;
};

class PopupMenuExEdges : public PopupMenuExTest, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(PopupMenuExEdges, EveryLevelStaysInsideTheEditor)
{
    // The scale is set on the shared ScaledGUI, so the fixture's destructor resets it.
    ScaledGUI::getInstance()->setScale(GetParam().scale);
    combo.setBounds(GetParam().combo);
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    // Clicking row 3 opens the submenu at once, so both levels can be checked without waiting.
    editor.click(rowCentre(0, 3));
    ASSERT_EQ(numLevels(), 2);
    for (int i = 0; i < 2; ++i)
    {
        const auto area = editor.areaOf(level(i));
        EXPECT_TRUE(editor.getLocalBounds().contains(area)) << "level " << i << ": " << area.toString();
        EXPECT_NEAR(area.getHeight(), level(i).getHeight() * GetParam().scale, 1.0); // drawn at the GUI scale
    }
    // The submenu sits beside the top level, never on top of it.
    EXPECT_FALSE(editor.areaOf(level(0)).reduced(2).intersects(editor.areaOf(level(1)).reduced(2)));
}

// The later combos sit at the bottom-right corner, the top-left corner and along the top-right
// edge of the 944-wide editor, so the levels must shift or flip to fit. The generated names read
// like scale15_at_860_530.
INSTANTIATE_TEST_SUITE_P(ScalesAndEdges, PopupMenuExEdges,
                         ::testing::Values(EdgeCase { 1.0f, { 300, 200, 160, 24 } },
                                           EdgeCase { 1.5f, { 300, 200, 160, 24 } },
                                           EdgeCase { 2.0f, { 300, 200, 160, 24 } },
                                           EdgeCase { 1.0f, { 860, 530, 84, 30 } },
                                           EdgeCase { 1.5f, { 860, 530, 84, 30 } },
                                           EdgeCase { 2.0f, { 860, 530, 84, 30 } },
                                           EdgeCase { 2.0f, { 0, 0, 40, 20 } },
                                           EdgeCase { 2.0f, { 700, 0, 244, 20 } }),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return "scale" + std::to_string(int(c.scale * 10)) + "_at_" + std::to_string(c.combo.getX())
                                    + "_" + std::to_string(c.combo.getY());
                         });

TEST_F(PopupMenuExTest, ASubmenuWithoutRoomOnTheRightOpensToTheLeftOfItsRow)
{
    // The combo's right edge touches the editor's, leaving no room for the submenu on the right.
    combo.setBounds(editor.getWidth() - 200, 100, 200, 24);
    ASSERT_TRUE(menu.show(&combo, combo.getLocalBounds()));
    editor.click(rowCentre(0, 3));
    ASSERT_EQ(numLevels(), 2);
    EXPECT_LE(level(1).getRight(), level(0).getX());
}

TEST_F(PopupMenuExTest, TicksAreExclusiveOnRequestAndCopiesAreDeep)
{
    // The third argument makes the tick exclusive, clearing the tick High was added with;
    // getShortText then gives Normal.
    menu.setTicked(11, true, true);
    EXPECT_TRUE(menu.findItem(11)->ticked);
    EXPECT_FALSE(menu.findItem(12)->ticked);
    EXPECT_EQ(menu.getShortText(), "Normal");

    // Ticking 31 in the copy marks the copy's submenu row as holding a ticked child, while the
    // original menu and its submenu stay unticked, so the copy has its own submenus.
    PopupMenuEx copy(menu);
    copy.setTicked(31, true, false);
    EXPECT_TRUE(copy.getItem(3).hasTickedChild);
    EXPECT_FALSE(menu.getItem(3).hasTickedChild);
    EXPECT_FALSE(menu.findItem(31)->ticked);
    EXPECT_EQ(copy.getItem(3).submenu->getDepth(), 1);

    // Adding the menu as a submenu nests it one level deeper, so the inner More menu reports depth
    // 2. findItem searches every level for choosable items and skips rows that only open a
    // submenu.
    PopupMenuEx outer;
    outer.addItem(1, "Quality", {}, false, true, &menu);
    EXPECT_EQ(outer.getItem(0).submenu->getItem(3).submenu->getDepth(), 2);
    EXPECT_EQ(outer.findItem(32)->text, "Ultra (offline rendering only)");
    EXPECT_EQ(outer.findItem(14), nullptr); // submenu entries are not choices
}

TEST_F(PopupMenuExTest, AListenerMayDeleteTheMenuFromItsCallback)
{
    // Deletes the menu that is calling it, so the menu must not touch itself or call further
    // listeners after this returns.
    struct Deleter : PopupMenuEx::Listener
    {
        void itemSelected(PopupMenuEx&, int id, bool) override
        {
            chosen = id;
            owned.reset();
        }
        std::unique_ptr<PopupMenuEx> owned;
        int chosen = 0;
    } deleter;
    deleter.owned = std::make_unique<PopupMenuEx>(makeQualityMenu());
    deleter.owned->addListener(&recorder);
    deleter.owned->addListener(&deleter); // called first
    ASSERT_TRUE(deleter.owned->show(&combo, combo.getLocalBounds()));
    auto& w = *deleter.owned->getShownLayer()->getLevel(0);
    editor.click(editor.getLocalPoint(&w, w.getRowArea(0).getCentre()));
    EXPECT_EQ(deleter.chosen, 11);
    EXPECT_EQ(deleter.owned, nullptr);
    EXPECT_TRUE(recorder.chosen.empty()); // the menu was gone before its turn
}

TEST_F(PopupMenuExTest, AMenuOutsideAnEditorDoesNotShow)
{
    // A component outside any editor leaves the menu nowhere to show.
    juce::Component loose;
    loose.setSize(100, 20);
    EXPECT_FALSE(menu.show(&loose, loose.getLocalBounds()));
    EXPECT_FALSE(menu.isShowing());
}
} // namespace
