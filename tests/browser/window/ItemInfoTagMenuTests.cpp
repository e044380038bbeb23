// Tag and group edits from the item information pane: the Tags title's menu,
// the group and tag menus of the assignment form, and a right click on a tag
// of the display form, with the refusals the filter block's menus have.
#include "BrowserTestSupport.h"

#include "browser/filters/FilterComp.h"
#include "browser/filters/FilterGroupComp.h"
#include "browser/filters/FilterTagComp.h"

using namespace mirelund::test;

namespace
{
struct ItemInfoTagMenus : BrowserFixture
{
    ItemInfoTagMenus()
    {
        saveUserPreset("Mine", "0.5");
        openStrip();
        results().select(*user().findItem("Mine"), true, true);
        drainMessageLoop();
    }

    ItemInfo& info() const { return browser().getItemInfo(); }
    FilterComp& tags() const { return info().getTagsEditor(); }

    /** Answers the open prompt of the tags editor with text and OK. */
    void answer(const juce::String& text)
    {
        auto* prompt = tags().getOpenPrompt();
        ASSERT_NE(prompt, nullptr) << "no prompt open";
        ASSERT_TRUE(typeInto(*prompt, text)) << "prompt refuses " << text;
        click(*prompt->getButtonForCode(T7R::AlertWindow::ok));
    }

    /** A group of the user's own through the Tags title's menu. */
    void addGroupFromTheTitle(const juce::String& name)
    {
        ASSERT_TRUE(info().getTagsHeader().getTitleLabel().isClickable());
        click(info().getTagsHeader().getTitleLabel());
        ASSERT_NE(info().getTagsMenu(), nullptr);
        EXPECT_EQ(rowsOf(*info().getTagsMenu()), juce::StringArray("Add group"));
        choose(*info().getTagsMenu(), "Add group");
        EXPECT_EQ(info().getMode(), ItemInfo::editingTags) << "groups are added in the assignment form";
        answer(name);
    }

    /** A tag of the user's own in a user group, through the group's menu; the edit stays open. */
    void addTagFromTheGroupMenu(const juce::String& group, const juce::String& tag)
    {
        auto* groupComp = tags().findGroup(group);
        ASSERT_NE(groupComp, nullptr) << group;
        // The new group sits at the end of a long design, below what the pane shows:
        // opened as its clickable title opens it.
        ASSERT_TRUE(groupComp->getTitle().isClickable());
        tags().showGroupMenu(*groupComp);
        drainMessageLoop();
        ASSERT_NE(tags().getMenu(), nullptr);
        ASSERT_TRUE(tags().getMenu()->isShowing());
        choose(*tags().getMenu(), "Add tag");
        answer(tag);
    }
};
} // namespace

TEST_F(ItemInfoTagMenus, TheTagsTitleMenuAddsAGroupToTheBrowsersDesign)
{
    addGroupFromTheTitle("Textures");
    EXPECT_NE(tags().findGroup("Textures"), nullptr);
    EXPECT_GE(browser().getFiltersEditor().getDesign().indexOfGroup("Textures"), 0)
        << "the filter block shows the new group too";
    click(info().getTagsHeader().getCancelButton());
    EXPECT_EQ(info().getMode(), ItemInfo::viewing);
    EXPECT_GE(browser().getFiltersEditor().getDesign().indexOfGroup("Textures"), 0) << "design edits are kept";
}

TEST_F(ItemInfoTagMenus, ATagAddedAndRenamedInThePaneIsWhatThePresetCarries)
{
    addGroupFromTheTitle("Textures");
    addTagFromTheGroupMenu("Textures", "Velvet");
    EXPECT_TRUE(tags().getTagsInState(1).contains("Velvet")) << "a tag added while assigning is for the edited preset";
    click(info().getTagsHeader().getOkButton());
    ASSERT_EQ(info().getMode(), ItemInfo::viewing);
    ASSERT_TRUE(user().findItem("Mine")->tags.contains("Velvet"));

    // In the display form the tag's menu (what a right click on it asks for; the
    // tag sits below what the pane shows) opens on the whole design.
    auto* shown = tags().findTag("Velvet");
    ASSERT_NE(shown, nullptr);
    tags().showTagMenu(shown);
    drainMessageLoop();
    EXPECT_EQ(info().getMode(), ItemInfo::editingTags);
    ASSERT_NE(tags().getMenu(), nullptr);
    ASSERT_TRUE(tags().getMenu()->isShowing());
    EXPECT_EQ(rowsOf(*tags().getMenu()), juce::StringArray({"Rename", "(Move to)", "Remove"}))
        << "no other group of the user's to move to";
    choose(*tags().getMenu(), "Rename");
    auto* prompt = tags().getOpenPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getText(), "Velvet");
    EXPECT_FALSE(typeInto(*prompt, "Soft: Velvet")) << "a renamed tag cannot hold the group label's \":\"";
    EXPECT_TRUE(prompt->getErrorLabel().getText().contains("\":\"")) << prompt->getErrorLabel().getText();
    answer("Plush");
    EXPECT_TRUE(tags().getTagsInState(1).contains("Plush")) << "the renamed tag stays switched on";
    click(info().getTagsHeader().getOkButton());

    const auto carried = user().findItem("Mine")->tags;
    EXPECT_TRUE(carried.contains("Plush"));
    EXPECT_FALSE(carried.contains("Velvet")) << "accepting the edit did not write the old name back";
    EXPECT_FALSE(userFile("Mine").loadFileAsString().contains("Velvet"));
}

TEST_F(ItemInfoTagMenus, FactoryTagsShowTheirMenuWithEveryEditRefused)
{
    results().select(*factory().findItem("Guitar Doubler"), true, true);
    drainMessageLoop();
    const auto carried = factory().findItem("Guitar Doubler")->tags;
    ASSERT_FALSE(carried.isEmpty());
    auto* shown = tags().findTag(carried[0]);
    ASSERT_NE(shown, nullptr);
    rightClick(*shown);
    ASSERT_NE(tags().getMenu(), nullptr);
    ASSERT_TRUE(tags().getMenu()->isShowing());
    EXPECT_EQ(rowsOf(*tags().getMenu()), juce::StringArray({"(Rename)", "(Move to)", "(Remove)"}));
    tags().getMenu()->dismiss();
    click(info().getTagsHeader().getCancelButton());
    EXPECT_EQ(factory().findItem("Guitar Doubler")->tags, carried);
}
