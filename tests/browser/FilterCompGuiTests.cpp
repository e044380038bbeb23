/*
 * GUI tests of the browser's filter block, driven through a headless TestEditor by clicks and
 * right clicks on tags, group titles, menus and prompts. Results are checked through the sources'
 * item query, the filter state, and the user filter file as a fresh FiltersEditor rereads it.
 * FilterBlockFixture lays a user design with the groups Use and Mood over the factory design. Two
 * standalone tests cover FilterComp's row layout and its tag-assignment states. Messages are
 * drained after clicks that open menus or prompts, so those are shown before the test inspects
 * them.
 */
#include "BrowserGuiSupport.h"
#include "BrowserTestSupport.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FilterEditWiring.h"
#include "browser/filters/FiltersEditor.h"
#include "browser/sources/ContentBrowserLAF.h"
#include "browser/sources/SourcesManager.h"
#include "support/Screenshots.h"

using namespace mirelund::test;

namespace
{
/** The filter block of a browser over both sources, in a headless editor,
    with the design edits wired as the browser wires them. */
struct FilterBlockFixture : BrowserSourcesFixture
{
    FilterBlockFixture()
    {
        // The settings folder has to exist before the user filter file inside it is written.
        settingsFolder.createDirectory();
        // In the user design, Use holds the user tag Pads and Mood starts with no tags.
        userFilterFile.replaceWithText("<Filter><group name=\"Use\" tags=\"Pads\"/><group name=\"Mood\"/></Filter>");
        sources.addSources({ factory.get(), user.get() });
        filters = std::make_unique<FiltersEditor>(userFilterFile);
        filters->setFactoryDesign(factoryDesign());
        // The design is extended with the tags the sources carry; setDesign gets false here, while
        // the wired edits below pass true.
        filters->setDesign(FilterDesignEdits::withTagsInUse(filters->getDesign(), sources.getAllTags()), false);
        // Tests compare this count with the number of tag clicks that changed the filter.
        filters->onFilterChanged = [this] { ++filterChanges; };
        // Menu and prompt edits come back through this callback as a whole new design, which the
        // editor applies.
        wireFilterDesignEdits(filters->getFilterComp(), sources,
                              [this](const FilterDesign& design) { filters->setDesign(design, true); });
        filters->setWidth(220);
        filters->setTopLeftPosition(10, 10);
        window.addAndMakeVisible(*filters);
    }
    ~FilterBlockFixture() override
    {
        window.removeChildComponent(filters.get());
    }

    FilterComp& comp() { return filters->getFilterComp(); }
    FilterTagComp& tag(const juce::String& name)
    {
        auto* found = comp().findTag(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Runs the active filter over both sources with the remaining query arguments empty or false,
    // then formats the hits with namesOf.
    juce::StringArray query() { return namesOf(sources.findItems(filters->getActiveFilter(), {}, false, false)); }
    /** The user file as a fresh filters editor reads it. */
    FilterDesign reread()
    {
        // A fresh editor knows only the file, so this shows what the edits saved, independent of
        // the editor under test.
        FiltersEditor fresh(userFilterFile);
        fresh.setFactoryDesign(factoryDesign());
        return fresh.getUserDesign();
    }
    void openGroupMenu(const juce::String& group)
    {
        auto* groupComp = comp().findGroup(group);
        ASSERT_NE(groupComp, nullptr) << group;
        // Clicking a group's title opens that group's menu; draining lets the menu appear before
        // the assertions.
        window.clickOn(groupComp->getTitle());
        drainMessageLoop();
        ASSERT_NE(comp().getMenu(), nullptr);
        ASSERT_TRUE(comp().getMenu()->isShowing());
    }

    TestEditor window;
    SourcesManager sources{ sourceSet };
    std::unique_ptr<FiltersEditor> filters;
    int filterChanges = 0;
};

TEST_F(FilterBlockFixture, ClickingATagSwitchesItAndTheResultsFollow)
{
    // With no tag switched on, the query returns every item; the list is kept to compare against
    // later.
    const auto everything = query();
    window.clickOn(tag("Flanger"));
    // From its off state 2, a click sets a tag to 1, and a further click returns it to 2, as Pads
    // shows below.
    EXPECT_EQ(tag("Flanger").getState(), 1);
    EXPECT_EQ(filterChanges, 1);
    // Flanger narrows the results to the two factory flangers and the user's My Jet, in the order
    // found.
    EXPECT_EQ(query(), juce::StringArray({ "F:Jet", "F:Zap", "U:My Jet" }));

    window.clickOn(tag("Pads")); // a user group's tag narrows across groups
    // Flanger and Pads sit in different groups and no preset carries both, so nothing is left.
    EXPECT_EQ(query(), juce::StringArray());
    window.clickOn(tag("Flanger"));
    EXPECT_EQ(query(), juce::StringArray({ "U:My Pad" }));
    window.clickOn(tag("Pads"));
    EXPECT_EQ(tag("Pads").getState(), 2);
    // Four clicks so far, each counted once.
    EXPECT_EQ(filterChanges, 4);
    // With every tag back off, the query equals the unfiltered list and the filter state holds no
    // group.
    EXPECT_EQ(query(), everything);
    EXPECT_TRUE(filters->getFilterState().groups.isEmpty());

    // Switched off (the block's eye), the block neither filters nor takes clicks.
    window.clickOn(tag("Comb"));
    // Comb alone matches only the factory preset Pipes.
    EXPECT_EQ(query(), juce::StringArray({ "F:Pipes" }));
    filters->setActive(false);
    EXPECT_EQ(query(), everything);
    window.clickOn(tag("Chorus"));
    // Chorus stays in its off state because the inactive block ignores the click.
    EXPECT_EQ(tag("Chorus").getState(), 2);
    filters->setActive(true);
    // Reactivating restores the Comb filter that was kept while the block was inactive.
    EXPECT_EQ(query(), juce::StringArray({ "F:Pipes" }));
}

TEST_F(FilterBlockFixture, TheOperatorToggleSwitchesAGroupBetweenAnyAndAll)
{
    // Classic and Dark share the Character group, and the default Any mode matches either: Glue
    // and Jet are Classic, and My Jet is Dark.
    window.clickOn(tag("Classic"));
    window.clickOn(tag("Dark"));
    EXPECT_EQ(query(), juce::StringArray({ "F:Glue", "F:Jet", "U:My Jet" }));

    auto& toggle = comp().findGroup("Character")->getOperator();
    ASSERT_TRUE(toggle.isShowing());
    EXPECT_EQ(toggle.getButtonText(), "Any");
    window.clickOn(toggle);
    EXPECT_EQ(comp().findGroup("Character")->getOperator().getButtonText(), "All");
    ASSERT_EQ(filters->getFilterState().groups.size(), 1);
    // After the click, the group's mode in the filter state is 1, shown as All.
    EXPECT_EQ(filters->getFilterState().groups[0].mode, 1);
    EXPECT_EQ(query(), juce::StringArray()); // nothing is both Classic and Dark
}

TEST_F(FilterBlockFixture, AFactoryTagsMenuHasEveryEntryDisabled)
{
    // A right click on a factory tag opens its menu with every row disabled, which menuRows shows
    // in parentheses.
    rightClickOn(window, tag("Flanger"));
    drainMessageLoop();
    ASSERT_NE(comp().getMenu(), nullptr);
    EXPECT_TRUE(comp().getMenu()->isShowing());
    EXPECT_EQ(menuRows(*comp().getMenu()), juce::StringArray({ "(Rename)", "(Move to)", "(Remove)" }));
    // Factory group titles are not clickable, so only user groups open a group menu.
    EXPECT_FALSE(comp().findGroup("Type")->getTitle().isClickable());
    EXPECT_TRUE(comp().findGroup("Use")->getTitle().isClickable());
}

TEST_F(FilterBlockFixture, GroupMenusKeepFactoryGroupsFirstAndUnassignedLast)
{
    // Use, first of the user groups, cannot move up past the factory groups; Mood, the last one,
    // cannot move down.
    openGroupMenu("Use");
    EXPECT_EQ(menuRows(*comp().getMenu()),
              juce::StringArray({ "Add tag", "Rename", "(Remove)", "(Move up)", "Move down" }));
    // The open menu is dismissed and drained before the next one opens.
    comp().getMenu()->dismiss();
    drainMessageLoop();
    openGroupMenu("Mood");
    EXPECT_EQ(menuRows(*comp().getMenu()), juce::StringArray({ "Add tag", "Rename", "Remove", "Move up", "(Move down)" }));
}

TEST_F(FilterBlockFixture, EveryMenuEditIsWrittenToTheUserFile)
{
    // The grouped form "Pads:Warm" typed into the prompt adds the tag Warm.
    openGroupMenu("Mood");
    chooseMenuRow(window, *comp().getMenu(), "Add tag");
    answerPrompt(window, comp().getOpenPrompt(), "Pads:Warm");
    EXPECT_FALSE(comp().findGroup("Mood")->getOperator().isVisible()); // one tag: nothing to combine
    openGroupMenu("Mood");
    chooseMenuRow(window, *comp().getMenu(), "Add tag");
    // A new tag's prompt starts with the text My Tag.
    EXPECT_EQ(comp().getOpenPrompt()->getText(), "My Tag");
    answerPrompt(window, comp().getOpenPrompt(), "Soft");
    // groups[1] of the reread user design is Mood, holding its tags in the order they were added.
    EXPECT_EQ(reread().groups[1].tags, juce::StringArray({ "Warm", "Soft" }));
    EXPECT_TRUE(comp().findGroup("Mood")->getOperator().isVisible());

    rightClickOn(window, tag("Warm"));
    drainMessageLoop();
    chooseMenuRow(window, *comp().getMenu(), "Rename");
    // A rename prompt starts with the tag's current name.
    EXPECT_EQ(comp().getOpenPrompt()->getText(), "Warm");
    answerPrompt(window, comp().getOpenPrompt(), "Hot");
    EXPECT_EQ(reread().groups[1].tags, juce::StringArray({ "Hot", "Soft" }));

    // Move "Hot" into Use through the "Move to" sub-menu.
    rightClickOn(window, tag("Hot"));
    drainMessageLoop();
    auto& menu = *comp().getMenu();
    chooseMenuRow(window, menu, "Move to");
    auto* layer = menu.getShownLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getNumLevels(), 2);
    auto& sub = *layer->getLevel(1);
    // The sub-menu lists only Use, the single user group other than the tag's own group Mood.
    ASSERT_EQ(sub.getMenu().getNumItems(), 1);
    EXPECT_EQ(sub.getMenu().getItem(0).text, "Use");
    // The sub-menu row is clicked directly, because chooseMenuRow only searches the first level.
    window.click(window.getLocalPoint(&sub, sub.getRowArea(0).getCentre()));
    drainMessageLoop();
    // A moved tag is appended to the end of the target group.
    EXPECT_EQ(reread().groups[0].tags, juce::StringArray({ "Pads", "Hot" }));

    rightClickOn(window, tag("Soft"));
    drainMessageLoop();
    chooseMenuRow(window, *comp().getMenu(), "Remove");
    EXPECT_TRUE(reread().groups[1].tags.isEmpty());
    EXPECT_EQ(comp().findTag("Soft"), nullptr); // no preset carries it: not kept as unassigned

    openGroupMenu("Mood");
    chooseMenuRow(window, *comp().getMenu(), "Rename");
    answerPrompt(window, comp().getOpenPrompt(), "Feel");
    openGroupMenu("Feel");
    // Moving Feel up puts it before Use in the saved order.
    chooseMenuRow(window, *comp().getMenu(), "Move up");
    EXPECT_EQ(FilterDesignEdits::groupNames(reread()), juce::StringArray({ "Feel", "Use" }));
    openGroupMenu("Feel");
    chooseMenuRow(window, *comp().getMenu(), "Remove");
    EXPECT_EQ(FilterDesignEdits::groupNames(reread()), juce::StringArray({ "Use" }));
    // After all the edits, the saved file and the editor's user design agree.
    EXPECT_EQ(reread(), filters->getUserDesign());
}

TEST_F(FilterBlockFixture, ARemovedTagThatPresetsCarryMovesToUnassigned)
{
    // Pads is carried by My Pad, so removing it from Use keeps it in a trailing group with an
    // empty name.
    rightClickOn(window, tag("Pads"));
    drainMessageLoop();
    chooseMenuRow(window, *comp().getMenu(), "Remove");
    const auto& design = filters->getDesign();
    ASSERT_TRUE(design.groups.getLast().name.isEmpty());
    EXPECT_TRUE(design.groups.getLast().tags.contains("Pads"));
    // Only the displayed design keeps Pads; the saved Use group is left empty.
    EXPECT_TRUE(reread().groups[0].tags.isEmpty());
}

TEST_F(FilterBlockFixture, PromptsRefuseExistingNamesIgnoringCase)
{
    // addGroup opens a name prompt filled with My Group.
    comp().addGroup();
    drainMessageLoop();
    auto* prompt = comp().getOpenPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getText(), "My Group");
    prompt->getEditor().selectAll();
    // "character" matches the factory group Character when case is ignored, so OK stays disabled.
    prompt->getEditor().insertTextAtCaret("character");
    drainMessageLoop();
    EXPECT_FALSE(prompt->getButtonForCode(T7R::AlertWindow::ok)->isEnabled());
    answerPrompt(window, prompt, "Genre");
    // The new group is appended after the existing user groups.
    EXPECT_EQ(FilterDesignEdits::groupNames(reread()), juce::StringArray({ "Use", "Mood", "Genre" }));
}

TEST_F(FilterBlockFixture, ScreenshotsInLightAndDark)
{
    // Holding the process-wide theme lets setTheme below switch the colours every holder sees.
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    ContentBrowserLAF lookAndFeel; // as in the browser window
    // The look and feel is set on filters only, and reset to nullptr at the end, before
    // lookAndFeel goes out of scope.
    filters->setLookAndFeel(&lookAndFeel);
    // Two tags on and Motion switched to All give the shots mixed states.
    window.clickOn(tag("Flanger"));
    window.clickOn(tag("Slow"));
    window.clickOn(comp().findGroup("Motion")->getOperator());
    for (const auto* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        // Draining lets theme change notifications reach the components before the snapshot.
        drainMessageLoop();
        const auto shot = paneSnapshot(*filters, 10);
        saveScreenshot(shot, juce::String("browser_filters_") + name);
        // Inside the pill, left of its text: switched on shows the tag-on colour, off the tag-off colour.
        for (const auto& [tagName, colourIndex] : { std::pair<const char*, int> { "Flanger", 18 }, { "Chorus", 17 } })
        {
            // The tag-local point (2, 8) is mapped into filters' space, then offset by the
            // 10-pixel margin that paneSnapshot adds on each side.
            const auto point = filters->getLocalPoint(&tag(tagName), juce::Point<int>(2, 8)) + juce::Point<int>(10, 10);
            EXPECT_EQ(shot.getPixelAt(point.x, point.y), theme->getColour(colourIndex)) << name << " " << tagName;
        }
    }
    // The theme is set back to Light so later tests start from the initial colours.
    theme->setTheme("Light");
    filters->setLookAndFeel(nullptr);
}
} // namespace

namespace
{
/** Tags wrap into rows inside a group: 5 pixels from either edge, 5 apart, rows 21 apart. */
TEST(FilterGroupLayout, TagsWrapIntoRowsWithinTheGroupWidth)
{
    FilterDesign design;
    // The widths vary so the tags wrap, and the last tag is longer than any row can hold.
    design.groups.add(TagGroup { 0, "Mood", { "Warm", "Dark and brooding", "Soft", "Glassy", "Airy", "Dusty", "Lush",
                                             "A tag far too long to fit in one row of a narrow group" } });
    design.groups.add(TagGroup { 0, "Empty", {} });
    FilterComp comp;
    comp.setWidth(220);
    // A width of 220 puts the right margin at 215.
    comp.setDesign(design);

    auto& group = *comp.getGroup(0);
    int rows = 1;
    for (int i = 0; i < group.getNumTags(); ++i)
    {
        const auto bounds = group.getTag(i)->getBounds();
        EXPECT_GE(bounds.getX(), 5);
        EXPECT_LE(bounds.getRight(), 215) << group.getTag(i)->getTag();
        EXPECT_EQ(bounds.getHeight(), FilterTagComp::height);
        if (i == 0)
        {
            // The first tag sits 5 in and 26 down, below the group's 26-pixel header.
            EXPECT_EQ(bounds.getPosition(), juce::Point<int>(5, 26));
            continue;
        }
        const auto previous = group.getTag(i - 1)->getBounds();
        if (bounds.getY() == previous.getY())
            EXPECT_EQ(bounds.getX(), previous.getRight() + 5);
        else
        {
            // A new row only when the tag would have passed the right margin.
            EXPECT_EQ(bounds.getY(), previous.getY() + 21);
            EXPECT_EQ(bounds.getX(), 5);
            EXPECT_GT(previous.getRight() + 5 + group.getTag(i)->getFittedWidth(), 215);
            ++rows;
        }
    }
    EXPECT_GE(rows, 3);
    // The overlong last tag is cut to 220 minus two 5-pixel margins, which is 210.
    EXPECT_EQ(group.getTag(group.getNumTags() - 1)->getWidth(), 210); // cut to the group's width
    // The height is the 26-pixel header plus 21 per row; for example, 3 rows give 89.
    EXPECT_EQ(group.getHeight(), 26 + 21 * rows);
    // Groups stack 10 apart; the empty one is just its header.
    EXPECT_EQ(comp.getGroup(1)->getY(), group.getHeight() + 10);
    EXPECT_EQ(comp.getGroup(1)->getHeight(), 26);
    // Each group is followed by a 10-pixel gap; with three rows the total is 89 + 10 + 26 + 10 =
    // 135.
    EXPECT_EQ(comp.getHeight(), group.getHeight() + 10 + 26 + 10);
}
} // namespace

namespace
{
/** The tag-assignment form of the item information: mixed tags cycle
    mixed, assign, remove; marks show what changed; locked tags stay. */
TEST(FilterTagAssignment, MixedTagsCycleAndMarksShowChanges)
{
    TestEditor window;
    FilterComp comp;
    comp.setDesign(FilterDesign::fromText("<Filter><group name=\"Mood\" tags=\"Warm|Dark|Soft\"/></Filter>"));
    // As the checks below bear out, Warm is carried, Dark is mixed at state 0, and Soft is locked
    // with a padlock.
    comp.setTagStates(true, true, { "Warm" }, { "Dark" }, { "Soft" });
    comp.setWidth(300);
    comp.setTopLeftPosition(10, 10);
    window.addAndMakeVisible(comp);
    int changes = 0;
    comp.onTagStateChanged = [&] { ++changes; };

    auto& dark = *comp.findTag("Dark");
    EXPECT_EQ(dark.getState(), 0); // carried by some of the selected items
    EXPECT_FALSE(dark.isMarkShown());
    std::vector<int> seen;
    // The mark is expected exactly while the mixed tag is away from state 0.
    for (int i = 0; i < 3; ++i)
    {
        window.clickOn(dark);
        seen.push_back(dark.getState());
        EXPECT_EQ(dark.isMarkShown(), dark.getState() != 0);
    }
    EXPECT_EQ(seen, std::vector<int>({ 1, 2, 0 }));
    EXPECT_FALSE(dark.isMarkShown());
    EXPECT_EQ(changes, 3);

    window.clickOn(*comp.findTag("Warm")); // on -> remove
    // Soft is already in state 2 before any click on it.
    EXPECT_EQ(comp.getTagsInState(2), juce::StringArray({ "Warm", "Soft" }));
    EXPECT_EQ(comp.getTagsInState(0), juce::StringArray({ "Dark" }));

    auto& soft = *comp.findTag("Soft");
    EXPECT_TRUE(soft.isMarkShown()); // the padlock
    window.clickOn(soft);
    EXPECT_EQ(soft.getState(), 2);
    // The count is 4, not 5: the Warm click counted, and the click on the locked Soft did not.
    EXPECT_EQ(changes, 4);
    window.removeChildComponent(&comp);
}
} // namespace

// Every tag the prompts accept reads back as the same tag from the user file:
// a new tag's text is read as a tag list (a grouped label dropped, pieces
// trimmed), and a renamed tag with the grouped form's ":" is refused.
TEST_F(FilterBlockFixture, TagPromptsOnlyAcceptTagsThatReadBackTheSame)
{
    openGroupMenu("Mood");
    chooseMenuRow(window, *comp().getMenu(), "Add tag");
    answerPrompt(window, comp().getOpenPrompt(), "Mood: Dusky");
    // groups[1] is Mood, which now holds only Dusky.
    EXPECT_EQ(reread().groups[1].tags, juce::StringArray({ "Dusky" }));

    rightClickOn(window, tag("Dusky"));
    drainMessageLoop();
    chooseMenuRow(window, *comp().getMenu(), "Rename");
    auto* prompt = comp().getOpenPrompt();
    ASSERT_NE(prompt, nullptr);
    prompt->getEditor().selectAll();
    prompt->getEditor().insertTextAtCaret("Mood: Dark");
    drainMessageLoop();
    // The refused prompt stays open with its error text, so the same prompt then takes an accepted
    // name.
    EXPECT_FALSE(prompt->getButtonForCode(T7R::AlertWindow::ok)->isEnabled());
    EXPECT_TRUE(prompt->getErrorLabel().getText().contains("\":\"")) << prompt->getErrorLabel().getText();
    answerPrompt(window, prompt, "Dark Mood");
    // The accepted name replaces Dusky in place within Mood.
    EXPECT_EQ(reread().groups[1].tags, juce::StringArray({ "Dark Mood" }));
}
