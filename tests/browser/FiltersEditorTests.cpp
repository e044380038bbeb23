/*
 * Drives FiltersEditor over the factory and user sources of BrowserSourcesFixture. The tests cover
 * which items a filter state lets through, how the user filter file merges behind the factory
 * design, state round trips, and what a failed write of the user file leaves behind. stateTree
 * builds a state tree from a compact text, and makeEditor gives each test an editor holding the
 * factory design plus every tag the sources use. query runs the editor's active filter over both
 * sources and returns the item names.
 */
#include "BrowserTestSupport.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FiltersEditor.h"
#include "support/MessageLoop.h"
#include "support/PermissionChecks.h"
#include "support/TestEditor.h"

using namespace mirelund::test;

namespace
{
/** A filter state tree as the plug-in state holds it: "Group=all?:a|b" entries separated by ";". */
juce::ValueTree stateTree(const juce::String& groups, bool active = true)
{
    FilterDesign state;
    state.name = "State";
    for (const auto& entry : juce::StringArray::fromTokens(groups, ";", {}))
    {
        TagGroup group;
        // Trims an "=all" suffix from the group name. For example, "Motion=all:Slow" gives the
        // name Motion, mode 1 and the tag Slow, while ":Pads" gives the empty-named group holding
        // Pads.
        group.name = entry.upToFirstOccurrenceOf(":", false, false).upToFirstOccurrenceOf("=", false, false);
        // Mode 1 is what the "all of" cases use; any other entry gets mode 0, which the "any of"
        // cases use.
        group.mode = entry.upToFirstOccurrenceOf(":", false, false).endsWith("=all") ? 1 : 0;
        group.tags = juce::StringArray::fromTokens(entry.fromFirstOccurrenceOf(":", false, false), "|", {});
        state.groups.add(group);
    }
    // The tree carries the "active" flag plus the design's XML as a child. A tree of another type
    // is ignored, as the ContentBrowser test below shows.
    juce::ValueTree tree("FiltersEditor");
    tree.setProperty("active", active, nullptr);
    tree.appendChild(juce::ValueTree::fromXml(*state.toXml()), nullptr);
    return tree;
}

struct FiltersEditorFixture : BrowserSourcesFixture
{
    FiltersEditorFixture()
    {
        // Both sources are registered, so getAllTags and findItems cover factory and user presets
        // alike.
        sourceSet.addSources({ factory.get(), user.get() });
    }

    std::unique_ptr<FiltersEditor> makeEditor()
    {
        auto editor = std::make_unique<FiltersEditor>(userFilterFile);
        editor->setFactoryDesign(factoryDesign());
        // Tags used by presets but held by no group land in the unassigned group; this is where
        // "Pads" comes from. The write tests pass true here instead of false.
        editor->setDesign(FilterDesignEdits::withTagsInUse(editor->getDesign(), sourceSet.getAllTags()), false);
        editor->setWidth(220);
        return editor;
    }

    juce::StringArray query(const FiltersEditor& editor)
    {
        // namesOf marks items as "F:" or "U:", telling factory and user presets apart in the
        // expected lists.
        return namesOf(sourceSet.findItems(editor.getActiveFilter(), {}, false, false));
    }
};

struct QueryCase
{
    const char* what;
    const char* state;
    bool active;
    juce::StringArray expected;
};

void PrintTo(const QueryCase& c, std::ostream* os)
{
    *os << c.what;
}

class FilterQueries : public FiltersEditorFixture, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(FilterQueries, TheFilterStateNarrowsTheItemsOfBothSources)
{
    const auto& c = GetParam();
    auto editor = makeEditor();
    editor->setState(stateTree(c.state, c.active));
    EXPECT_EQ(query(*editor), c.expected);
}

// Within a group the mode picks "any" or "all"; across groups every switched-on group must match.
// So "Type:Flanger|Chorus;Motion:Fast" yields only F:Zap and U:My Pad. Tags and groups unknown to
// the design are dropped, so the last case acts as Type:Comb alone.
INSTANTIATE_TEST_SUITE_P(
    Groups, FilterQueries,
    ::testing::Values(
        QueryCase { "nothing switched on", "", true, { "F:Glue", "F:Jet", "F:Pipes", "F:Zap", "U:Bare", "U:My Jet", "U:My Pad" } },
        QueryCase { "one tag", "Type:Flanger", true, { "F:Jet", "F:Zap", "U:My Jet" } },
        QueryCase { "any of two tags", "Type:Flanger|Comb", true, { "F:Jet", "F:Pipes", "F:Zap", "U:My Jet" } },
        QueryCase { "all of two tags", "Character=all:Classic|Extreme", true, {} },
        QueryCase { "groups combine", "Type:Flanger|Chorus;Motion:Fast", true, { "F:Zap", "U:My Pad" } },
        QueryCase { "all within one group", "Motion=all:Slow;Character=all:Dark", true, { "U:My Jet" } },
        QueryCase { "an unassigned user tag", ":Pads", true, { "U:My Pad" } },
        QueryCase { "inactive filter shows all", "Type:Comb", false,
                    { "F:Glue", "F:Jet", "F:Pipes", "F:Zap", "U:Bare", "U:My Jet", "U:My Pad" } },
        QueryCase { "tags no longer in the design are dropped", "Type:Comb|Gone;Mood:Lost", true, { "F:Pipes" } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(FiltersEditorFixture, TheUserFileMergesAfterTheFactoryGroupsWithoutFactoryNamesOrTags)
{
    settingsFolder.createDirectory();
    // The user file repeats the factory name "Type", uses "motion" in another case, and puts the
    // factory tag Flanger into its own "Use" group.
    userFilterFile.replaceWithText("<Filter><group name=\"Type\" tags=\"Mine\"/>"
                                   "<group name=\"motion\" tags=\"Wobble\"/>"
                                   "<group name=\"Use\" tags=\"Flanger|Live|Studio\" all=\"1\"/></Filter>");
    auto editor = makeEditor();
    const auto& design = editor->getDesign();
    // "Type" is dropped by name; "motion" is not a factory name but clashes ignoring case.
    EXPECT_EQ(FilterDesignEdits::groupNames(design),
              juce::StringArray({ "Type", "Character", "Motion", "Use", "" }));
    EXPECT_EQ(design.groups[3].tags, juce::StringArray({ "Live", "Studio" })); // the factory tag is not the user's
    // Index 4 is the empty-named unassigned group. It holds Pads, a tag the user presets use that
    // no group lists.
    EXPECT_EQ(design.groups[4].tags, juce::StringArray({ "Pads" }));
}

TEST_F(FiltersEditorFixture, TheFilterStateSurvivesAStateRoundTrip)
{
    auto editor = makeEditor();
    editor->setState(stateTree("Type:Flanger;Motion=all:Fast|Slow", false));
    const auto saved = editor->getState();

    auto restored = makeEditor();
    int changes = 0;
    // Counts notifications, to prove that restoring a state announces the new filter.
    restored->onFilterChanged = [&] { ++changes; };
    restored->setState(saved);
    EXPECT_EQ(restored->getFilterState(), editor->getFilterState());
    EXPECT_FALSE(restored->isActive());
    EXPECT_GT(changes, 0);
    EXPECT_EQ(restored->getFilterState().groups[1].mode, 1);
    // The shown "All" toggle follows the restored state.
    EXPECT_EQ(restored->getFilterComp().findGroup("Motion")->getGroup().mode, 1);
    // The order is Slow before Fast, although the state text lists Fast first.
    EXPECT_EQ(restored->getFilterComp().getTagsInState(1), juce::StringArray({ "Flanger", "Slow", "Fast" }));
}

TEST_F(FiltersEditorFixture, AStateForAnotherKindOfTreeIsIgnored)
{
    auto editor = makeEditor();
    editor->setState(stateTree("Type:Flanger"));
    juce::ValueTree other("ContentBrowser");
    // A copy of a filter child under a root of another type. setState ignores it, so the Flanger
    // state from the previous call remains.
    other.appendChild(stateTree("Type:Comb").getChild(0).createCopy(), nullptr);
    editor->setState(other);
    EXPECT_EQ(editor->getFilterState().getAllTags(), juce::StringArray("Flanger"));
}

TEST_F(FiltersEditorFixture, AcceptedDesignsAreWrittenAndAFailedWriteChangesNothing)
{
    TestEditor window;
    auto editor = makeEditor();
    // The editor sits in a visible window, so the write-failure alert can be shown and checked
    // below.
    window.addAndMakeVisible(*editor);

    auto edited = editor->getDesign();
    ASSERT_TRUE(FilterDesignEdits::addTags(edited, "Use", { "Live" }));
    ASSERT_TRUE(editor->setDesign(edited, true));
    const auto written = userFilterFile.loadFileAsString();
    // The file holds exactly the user part of the design after a write with true.
    EXPECT_EQ(FilterDesign::loadFromFile(userFilterFile), editor->getUserDesign());
    EXPECT_TRUE(written.contains("name=\"Use\"") && written.contains("tags=\"Live\""));
    EXPECT_FALSE(written.contains("Flanger")); // neither factory groups nor the unassigned group
    EXPECT_FALSE(written.contains("Pads"));

    // The file's place taken by a folder: no write can succeed there.
    ASSERT_TRUE(userFilterFile.deleteFile());
    ASSERT_TRUE(userFilterFile.createDirectory());
    const auto before = editor->getDesign();
    auto refused = before;
    ASSERT_TRUE(FilterDesignEdits::addTags(refused, "Use", { "Studio" }));
    // setDesign refuses the edit. The accepted design, the shown design and the alert, which names
    // the file's path, are all checked below.
    EXPECT_FALSE(editor->setDesign(refused, true));
    EXPECT_EQ(editor->getDesign(), before);
    EXPECT_EQ(editor->getFilterComp().getShownDesign().getAllTags(), before.getAllTags());
    ASSERT_NE(editor->getWriteFailedAlert(), nullptr);
    EXPECT_TRUE(editor->getWriteFailedAlert()->isShowing());
    EXPECT_TRUE(editor->getWriteFailedAlert()->getMessage().contains(userFilterFile.getFullPathName()));
    window.removeChildComponent(editor.get());
}

TEST_F(FiltersEditorFixture, AFailedWriteKeepsTheOldFile)
{
    auto editor = makeEditor();
    auto first = editor->getDesign();
    FilterDesignEdits::addTags(first, "Use", { "Live" });
    ASSERT_TRUE(editor->setDesign(first, true));
    const auto oldText = userFilterFile.loadFileAsString();
    // Without permission checks in force, the read-only folder would still accept the write and no
    // failure could be observed; the assertion below stops the test in that case.
    const ScopedPermissionChecks permissionsApplyToRootToo;
    ASSERT_FALSE(permissionsAreIgnored(temp.folder)) << "a read-only folder stays writable here";

    // Makes only the folder itself read-only, not its contents.
    settingsFolder.setReadOnly(true, false);
    auto second = first;
    FilterDesignEdits::addTags(second, "Use", { "Studio" });
    EXPECT_FALSE(editor->setDesign(second, true));
    // Write access is restored straight after the failed attempt, so nothing later runs against a
    // read-only folder.
    settingsFolder.setReadOnly(false, false);
    // The earlier file text is intact, and the editor keeps the first design it wrote.
    EXPECT_EQ(userFilterFile.loadFileAsString(), oldText);
    EXPECT_EQ(editor->getDesign(), first);
}
} // namespace
