/*
 * Runs the pure edit functions of FilterDesignEdits on designs written in a compact text form, so
 * each expectation reads as text. designOf parses "Name:tag|tag;..." into TagGroups, and textOf
 * prints a design back in the same form. The parameterised table applies each case's edit lambda
 * and checks two things: the returned "changed" flag and the resulting text. The remaining tests
 * check uniqueName, restrictState, withTagsInUse and userPart, mostly through the same textOf
 * form.
 */
#include "browser/filters/FilterDesignEdits.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** "Genre:a|b;Mood:c;:d" -> groups Genre (a, b), Mood (c) and the unassigned group (d). */
FilterDesign designOf(const juce::String& text)
{
    // An entry without ":" becomes a group with that whole text as its name and no tags. An entry
    // starting with ":" becomes the group with an empty name, which the tests treat as the
    // unassigned group.
    FilterDesign design;
    for (const auto& entry : juce::StringArray::fromTokens(text, ";", {}))
    {
        TagGroup group;
        group.name = entry.upToFirstOccurrenceOf(":", false, false);
        group.tags = juce::StringArray::fromTokens(entry.fromFirstOccurrenceOf(":", false, false), "|", {});
        // For "Style:" the tag text after the colon is empty. Dropping empty strings keeps such a
        // group tagless, so textOf prints it back as "Style:".
        group.tags.removeEmptyStrings();
        design.groups.add(group);
    }
    return design;
}

juce::String textOf(const FilterDesign& design)
{
    juce::StringArray entries;
    for (const auto& group : design.groups)
        entries.add(group.name + ":" + group.tags.joinIntoString("|"));
    return entries.joinIntoString(";");
}

struct EditCase
{
    const char* what;
    const char* before;
    // Returns whether the edit reported a change. The case's changes field is the expected value
    // of that flag.
    std::function<bool(FilterDesign&)> edit;
    bool changes;
    const char* after;
};

// GoogleTest finds this overload for the parameter type, so a failing case is reported by its
// description rather than as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.what;
}

class FilterDesignEditTable : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(FilterDesignEditTable, EditsKeepTheDesignInvariants)
{
    const auto& c = GetParam();
    auto design = designOf(c.before);
    // Both the flag and the text are checked, so a refused edit has to return false and also leave
    // the design exactly as it was.
    EXPECT_EQ(c.edit(design), c.changes);
    EXPECT_EQ(textOf(design), juce::String(c.after));
}

// Holds four groups: two with tags, a tagless Style and the unassigned group. It lives for the
// whole run, so the raw UTF-8 pointers the cases take from it stay valid.
const juce::String base = "Genre:Pop|Rock;Mood:Warm;Style:;:Odd";
using E = FilterDesignEdits;

// Two traces. Adding {Dark, Warm, ""} to Mood:Warm skips the existing Warm and the empty string,
// giving Mood:Warm|Dark. Moving Mood by 1 in base swaps it with Style and leaves the unassigned
// group last. Case names use the index, because the descriptions contain spaces that GoogleTest
// does not accept in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Edits, FilterDesignEditTable,
    ::testing::Values(
        EditCase { "add tags to a group", "Mood:Warm", [](auto& d) { return E::addTags(d, "Mood", { "Dark", "Warm", "" }); },
                   true, "Mood:Warm|Dark" },
        EditCase { "tags of another group are left out", "Genre:Pop;Mood:Warm",
                   [](auto& d) { return E::addTags(d, "Mood", { "Pop" }); }, false, "Genre:Pop;Mood:Warm" },
        EditCase { "adding to a missing group creates it before the unassigned group", "Mood:Warm;:Odd",
                   [](auto& d) { return E::addTags(d, "Style", { "Lead" }); }, true, "Mood:Warm;Style:Lead;:Odd" },
        EditCase { "group found by exact name only: mood is another name", "Mood:Warm",
                   [](auto& d) { return E::addTags(d, "mood", { "Dark" }); }, false, "Mood:Warm" },
        EditCase { "rename a group ignoring case", "Mood:Warm;Style:",
                   [](auto& d) { return E::renameGroup(d, "mood", "Feel"); }, true, "Feel:Warm;Style:" },
        EditCase { "rename onto another group's name is refused", "Mood:Warm;Style:",
                   [](auto& d) { return E::renameGroup(d, "Style", "MOOD"); }, false, "Mood:Warm;Style:" },
        EditCase { "a change of case is a rename", "Mood:Warm", [](auto& d) { return E::renameGroup(d, "Mood", "mood"); },
                   true, "mood:Warm" },
        EditCase { "rename a tag in place", "Mood:Warm|Dark|Soft",
                   [](auto& d) { return E::renameTag(d, "Dark", "Gloomy"); }, true, "Mood:Warm|Gloomy|Soft" },
        EditCase { "rename onto a tag of another group is refused", "Genre:Pop;Mood:Warm",
                   [](auto& d) { return E::renameTag(d, "Warm", "Pop"); }, false, "Genre:Pop;Mood:Warm" },
        EditCase { "move a tag to another group", "Mood:Warm|Dark;Style:Lead",
                   [](auto& d) { return E::moveTag(d, "Dark", "style"); }, true, "Mood:Warm;Style:Lead|Dark" },
        EditCase { "remove a tag with every spelling of its case", "Mood:Warm|warm|Dark",
                   [](auto& d) { return E::moveTag(d, "Warm", {}); }, true, "Mood:Dark" },
        EditCase { "remove an empty group", base.toRawUTF8(), [](auto& d) { return E::removeGroup(d, "style"); }, true,
                   "Genre:Pop|Rock;Mood:Warm;:Odd" },
        EditCase { "a group with tags is not removed", base.toRawUTF8(),
                   [](auto& d) { return E::removeGroup(d, "Mood"); }, false, base.toRawUTF8() },
        EditCase { "move a group down", base.toRawUTF8(), [](auto& d) { return E::moveGroup(d, "Mood", 1); }, true,
                   "Genre:Pop|Rock;Style:;Mood:Warm;:Odd" },
        EditCase { "the first group cannot move up", base.toRawUTF8(),
                   [](auto& d) { return E::moveGroup(d, "Genre", -1); }, false, base.toRawUTF8() }),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FilterDesignNames, UniqueProposalsCountUpFromTheBase)
{
    EXPECT_EQ(E::uniqueName("My Group", { "Genre" }), "My Group");
    // "My Group" and "My Group (1)" are both taken, so the count goes on to (2).
    EXPECT_EQ(E::uniqueName("My Group", { "My Group", "My Group (1)" }), "My Group (2)");
    EXPECT_EQ(E::uniqueName("My Tag", { "my tag" }), "My Tag"); // proposals compare case-sensitively
}

TEST(FilterDesignState, AStateIsRestrictedToTheTagsOfTheDesign)
{
    auto state = designOf("Mood:Warm|Gone;Style:Vanished");
    // Gives the state's Mood group a non-default mode, to see whether restricting carries the mode
    // over.
    state.groups.getReference(0).mode = 1;
    // Only Warm is in both the state and the design. Gone drops out, and Style loses its only tag
    // and disappears as a group, leaving one group.
    const auto restricted = E::restrictState(state, designOf("Mood:Warm|Dark"));
    ASSERT_EQ(restricted.groups.size(), 1);
    EXPECT_EQ(restricted.groups[0].mode, 1);
    EXPECT_EQ(restricted.groups[0].tags, juce::StringArray("Warm"));
}

TEST(FilterDesignState, TagsInUseMissingFromTheDesignGoToTheUnassignedGroup)
{
    // Warm is already placed and the empty tag is ignored. Odd, listed twice, is added once, in a
    // newly created unassigned group at the end.
    EXPECT_EQ(textOf(E::withTagsInUse(designOf("Mood:Warm"), { "Warm", "Odd", "", "Odd" })), "Mood:Warm;:Odd");
    // When an unassigned group already exists, new tags are appended to it rather than creating a
    // second one.
    EXPECT_EQ(textOf(E::withTagsInUse(designOf("Mood:Warm;:Odd"), { "New" })), "Mood:Warm;:Odd|New");
    EXPECT_EQ(textOf(E::withTagsInUse(designOf("Mood:Warm;:"), { "Warm" })), "Mood:Warm"); // empty one dropped
}

TEST(FilterDesignState, TheUserPartLeavesFactoryGroupsTagsAndTheUnassignedGroupOut)
{
    const auto factory = designOf("Genre:Pop|Rock");
    // "genre" is not a factory name (exact comparison); it only loses the factory tag.
    const auto user = E::userPart(designOf("Genre:Pop|Rock;genre:Pop|Indie;Mood:Warm;:Odd"), factory);
    EXPECT_EQ(textOf(user), "genre:Indie;Mood:Warm");
}
} // namespace
