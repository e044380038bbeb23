// Two instances' filter editors over one "User.filter": group and tag edits
// made in turn, each without looking at the other's first, all end up in the
// file and in both editors.
#include "BrowserTestSupport.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FiltersEditor.h"
#include "support/MessageLoop.h"

using namespace mirelund::test;

namespace
{
struct SharedFilterFile : BrowserSourcesFixture
{
    // Unlike the editor tests, no tags in use are added here, so the user part holds only what the
    // two editors write.
    std::unique_ptr<FiltersEditor> makeEditor()
    {
        auto editor = std::make_unique<FiltersEditor>(userFilterFile);
        editor->setFactoryDesign(factoryDesign());
        return editor;
    }

    /** Applies an edit to the editor's current design and writes it, as the browser adopts an edit. */
    static void edit(FiltersEditor& editor, const std::function<bool(FilterDesign&)>& change)
    {
        // Starts from the editor's own current design, without reading the other instance's writes
        // first.
        auto design = editor.getDesign();
        // An ASSERT inside a helper returns from the helper only. The calling test goes on
        // running, with the failure recorded.
        ASSERT_TRUE(change(design));
        ASSERT_TRUE(editor.setDesign(design, true));
    }

    static juce::String describeUserPart(const FiltersEditor& editor)
    {
        // Prints the user groups as "name=tag|tag" rows joined by ";", so the expectations compare
        // the user part in one string.
        juce::StringArray rows;
        for (const auto& group : editor.getUserDesign().groups)
            rows.add(group.name + "=" + group.tags.joinIntoString("|"));
        return rows.joinIntoString(";");
    }
};

TEST_F(SharedFilterFile, EditsMadeInTurnByTwoInstancesAllSurvive)
{
    auto a = makeEditor();
    auto b = makeEditor();
    // Neither editor has written yet, so there is no change in the file for a to follow.
    EXPECT_FALSE(a->followUserFile()) << "nothing changed yet";

    edit(*a, [](FilterDesign& d) { return FilterDesignEdits::addTags(d, "Mine A", {"Alpha"}); });
    // b writes without having read a's change. The expectation below holds only if a write with
    // true merges the user file's current groups rather than replacing them.
    edit(*b, [](FilterDesign& d) { return FilterDesignEdits::addTags(d, "Mine B", {"Beta"}); });
    EXPECT_EQ(describeUserPart(*b), "Mine A=Alpha;Mine B=Beta") << "b's write kept a's group";
    EXPECT_GE(b->getDesign().indexOfGroup("Mine A"), 0) << "and b shows it";

    edit(*a, [](FilterDesign& d) { return FilterDesignEdits::addTags(d, "Mine A", {"Gamma"}); });
    edit(*b, [](FilterDesign& d) { return FilterDesignEdits::renameGroup(d, "Mine B", "Group B"); });

    const auto onDisk = FilterDesign::loadFromFile(userFilterFile);
    // The rename keeps Group B in its place after Mine A, and Gamma joins Alpha in Mine A.
    ASSERT_EQ(onDisk.groups.size(), 2);
    EXPECT_EQ(onDisk.groups[0].name, "Mine A");
    EXPECT_EQ(onDisk.groups[0].tags, juce::StringArray({"Alpha", "Gamma"}));
    EXPECT_EQ(onDisk.groups[1].name, "Group B");
    EXPECT_EQ(onDisk.groups[1].tags, juce::StringArray({"Beta"}));

    // a last read the file before b's rename, so it has a change to follow. b made that write
    // itself and has none.
    EXPECT_TRUE(a->followUserFile()) << "a sees b's last write";
    EXPECT_FALSE(b->followUserFile()) << "b wrote it itself";
    for (auto* editor : {a.get(), b.get()})
    {
        EXPECT_EQ(describeUserPart(*editor), "Mine A=Alpha|Gamma;Group B=Beta");
        EXPECT_GE(editor->getDesign().indexOfGroup("Group B"), 0);
        EXPECT_LT(editor->getDesign().indexOfGroup("Mine B"), 0);
    }
}
} // namespace
