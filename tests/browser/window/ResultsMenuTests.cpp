// The results menu offers only the mark changes that would change something.
#include "BrowserTestSupport.h"

using namespace mirelund::test;

namespace
{
// One parameterised case: a label used as the printed name, the preset names to select in order,
// and the mark rows the menu should list after its first three rows.
struct MarksCase
{
    const char* what;
    juce::StringArray selected; // the first is the clicked one
    juce::StringArray expectedMarkRows;
};

// Lets GoogleTest print a case by its label instead of dumping the struct's bytes.
void PrintTo(const MarksCase& c, std::ostream* os)
{
    *os << c.what;
}

class ResultsMenuMarks : public BrowserFixture, public ::testing::WithParamInterface<MarksCase>
{
};

using ResultsMenu = BrowserFixture;
} // namespace

TEST_P(ResultsMenuMarks, OnlyTheChangesThatApplyAreOffered)
{
    for (const auto* name : {"Plain", "Pinned", "Loved"})
        saveUserPreset(name, "0.5");
    openStrip(); // the browser's stored state brings its pins: mark after it opened
    user().setPinned("Pinned", true);
    user().setFavourite("Loved", true);
    // Refreshes so the listed items carry the pin and favourite set after the browser opened.
    browser().refresh();
    drainMessageLoop();

    const auto& names = GetParam().selected;
    for (int i = 0; i < names.size(); ++i)
    {
        const auto position = positionOf(names[i]);
        ASSERT_GE(position, 0) << names[i];
        // The first name replaces the selection (true) and the others add to it. This keeps the
        // clicked item in the selection when the menu is shown for it.
        results().select(results().getItems()[position], i == 0, false);
    }
    results().showItemMenu(results().getItems()[positionOf(names[0])]);
    drainMessageLoop();
    auto* menu = results().getItemMenu();
    ASSERT_NE(menu, nullptr);
    auto rows = rowsOf(*menu);
    rows.removeRange(0, 3); // "Select All", "Rename", "Delete" come first
    EXPECT_EQ(rows, GetParam().expectedMarkRows) << rows.joinIntoString(",");
    menu->dismiss();
    drainMessageLoop();
}

// A mixed selection gets both Pin and Unpin, because each would change at least one item.
// Parameter names are built from the index, since the labels contain spaces, which GoogleTest
// parameter names cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Selections, ResultsMenuMarks,
    ::testing::Values(MarksCase{"unmarked", {"Plain"}, {"Pin", "Set favorite"}},
                      MarksCase{"pinned", {"Pinned"}, {"Unpin", "Set favorite"}},
                      MarksCase{"favourite", {"Loved"}, {"Pin", "Clear favorite"}},
                      MarksCase{"mixed", {"Pinned", "Loved"}, {"Pin", "Unpin", "Set favorite", "Clear favorite"}},
                      MarksCase{"pinned and unmarked", {"Plain", "Pinned"}, {"Pin", "Unpin", "Set favorite"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ResultsMenu, AMarkSetFromTheMenuIsNotOfferedAgain)
{
    saveUserPreset("Plain", "0.5");
    openStrip();
    results().select(results().getItems()[positionOf("Plain")], true, false);
    results().showItemMenu(*results().getCurrent());
    drainMessageLoop();
    ASSERT_NE(results().getItemMenu(), nullptr);
    // After choosing Pin, the menu reopened for the same item must offer Unpin and no longer Pin.
    choose(*results().getItemMenu(), "Pin");
    EXPECT_TRUE(user().findItem("Plain")->pinned);
    results().showItemMenu(*results().getCurrent());
    drainMessageLoop();
    const auto rows = rowsOf(*results().getItemMenu());
    EXPECT_TRUE(rows.contains("Unpin"));
    EXPECT_FALSE(rows.contains("Pin"));
    results().getItemMenu()->dismiss();
    drainMessageLoop();
}
