/*
 * Tests that a ContentSourceSet joins a read-only factory package source and a writable user
 * folder source into one queryable collection. The fixture builds both sources over a temporary
 * folder, refreshes them, adds them to a set and counts the set's change notifications. The
 * parameterised cases set pins and favourites and then compare the findItems results, prefixed F:
 * or U:. In every expected list the factory items come before the user items, and the items of
 * each source are sorted by name. The other tests check the set's bookkeeping, deactivating a
 * source, removing a source, and that edits in both sources arrive as a single asynchronous
 * notification.
 */
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"

#include "content/ContentSourceSet.h"
#include "content/PresetsContent.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** A factory package and a user folder, both in one set as the browser has them. */
struct SourceSetFixture : public ::testing::Test
{
    // Both sources are refreshed before they join the set, so their items exist when the queries
    // run. The onContentChanged hook is set last, so the counter only sees changes that the tests
    // make.
    SourceSetFixture()
    {
        userFolder.createDirectory();
        // The four presets have overlapping tags so that the tag rows can tell them apart: only
        // Both carries Flanger and Chorus together.
        const auto package = makePackage(makeArchive({
            {"Cords.mrprs2", presetText("tags=\"Flanger|Neutral\"", {})},
            {"Jet.mrprs2", presetText("tags=\"Flanger|Resonant\"", {})},
            {"Chorus.mrprs2", presetText("tags=\"Chorus|Warm\"", {})},
            {"Both.mrprs2", presetText("tags=\"Flanger|Chorus\"", {})},
            {"__desc__", descriptionFor(testKind())},
        }));
        packageFile.replaceWithData(package.getData(), package.getSize());
        // Plain has an empty tag list, so it can only match queries that have no tag row.
        for (const auto& [name, tags] : {std::pair<const char*, const char*>{"Warm Pad", "Chorus|Warm|Pads"},
                                         {"Jet Copy", "Flanger|Dark"},
                                         {"Plain", ""}})
            userFolder.getChildFile(juce::String(name) + ".mrprs2")
                .replaceWithText(presetText("tags=\"" + juce::String(tags) + "\"", {}));

        factory = std::make_unique<PresetsPackageContent<Preset>>(host, "Factory", 0, packageFile, ".mrprs2",
                                                                  settingsFolder, testKeys().publicKey, testKind());
        user = std::make_unique<PresetsDirectoryContent<Preset>>(host, "User", 0, userFolder, ".mrprs2",
                                                                 settingsFolder);
        factory->refresh(true);
        user->refresh(true);
        set = std::make_unique<ContentSourceSet>();
        // The null pointer and the second factory pointer let the bookkeeping test expect exactly
        // two sources. Their order, factory then user, matches the F-before-U order of every
        // expected result.
        set->addSources({factory.get(), nullptr, user.get(), factory.get()});
        set->onContentChanged = [this] { ++notifications; };
    }

    /** Each found item as "F:name" or "U:name", in the order found. */
    juce::StringArray find(const FilterDesign& state, const juce::String& search = {}, bool favourites = false,
                           bool pinned = false) const
    {
        juce::StringArray names;
        // The prefix comes from comparing the item's source pointer with factory, so any source
        // that is not factory is labelled U.
        for (const auto& item : set->findItems(state, search, favourites, pinned))
            names.add((item.source == factory.get() ? "F:" : "U:") + item.name);
        return names;
    }

    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
    juce::File packageFile = temp.folder.getChildFile("Presets.t7rpkg");
    // Both are held as ContentSource base pointers, so the tests reach only the interface that the
    // set itself uses.
    std::unique_ptr<ContentSource> factory, user;
    std::unique_ptr<ContentSourceSet> set;
    int notifications = 0;
};

// One findItems query: its tag rows, search text and favourites and pinned flags, plus the
// expected F:/U: names. The what field names the case in test output through PrintTo.
struct QueryCase
{
    const char* what;
    std::vector<TagGroup> rows;
    const char* search;
    bool favourites, pinned;
    juce::StringArray expected;
};

void PrintTo(const QueryCase& c, std::ostream* os)
{
    *os << c.what;
}

class SourceSetQueries : public SourceSetFixture, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(SourceSetQueries, FindAcrossBothSourcesInSourceOrder)
{
    const auto& c = GetParam();
    // These marks hold for every case: F:Jet and U:Plain are pinned, and F:Chorus and U:Warm Pad
    // are favourites.
    factory->setPinned("Jet", true);
    factory->setFavourite("Chorus", true);
    user->setPinned("Plain", true);
    user->setFavourite("Warm Pad", true);

    FilterDesign state;
    state.name = "State";
    for (const auto& row : c.rows)
        state.groups.add(row);
    EXPECT_EQ(find(state, c.search, c.favourites, c.pinned), c.expected);
}

// In these cases a row's leading 0 matches any listed tag, 1 needs all of them, and every row must
// hold. Example "search and an all row": Flanger alone keeps Both, Cords, Jet and Jet Copy; the
// search "o" ignores case and drops Jet, which leaves F:Both, F:Cords and U:Jet Copy.
INSTANTIATE_TEST_SUITE_P(
    ContentSourceSet, SourceSetQueries,
    ::testing::Values(
        QueryCase{"everything", {}, "", false, false,
                  {"F:Both", "F:Chorus", "F:Cords", "F:Jet", "U:Jet Copy", "U:Plain", "U:Warm Pad"}},
        QueryCase{"search ignores case", {}, "jET", false, false, {"F:Jet", "U:Jet Copy"}},
        QueryCase{"any of two tags", {{0, "Mood", {"Warm", "Dark"}}}, "", false, false,
                  {"F:Chorus", "U:Jet Copy", "U:Warm Pad"}},
        QueryCase{"all of two tags", {{1, "Type", {"Chorus", "Warm"}}}, "", false, false,
                  {"F:Chorus", "U:Warm Pad"}},
        QueryCase{"every row must hold",
                  {{0, "Type", {"Flanger"}}, {0, "Character", {"Dark", "Neutral"}}}, "", false, false,
                  {"F:Cords", "U:Jet Copy"}},
        QueryCase{"tags compare case-sensitively", {{0, "Type", {"flanger"}}}, "", false, false, {}},
        QueryCase{"pinned only", {}, "", false, true, {"F:Jet", "U:Plain"}},
        QueryCase{"favourites only", {}, "", true, false, {"F:Chorus", "U:Warm Pad"}},
        QueryCase{"favourites and a tag", {{0, "Use", {"Pads"}}}, "", true, false, {"U:Warm Pad"}},
        QueryCase{"search and an all row", {{1, "Type", {"Flanger"}}}, "o", false, false,
                  {"F:Both", "F:Cords", "U:Jet Copy"}},
        QueryCase{"a tag no item carries", {{0, "Use", {"Missing"}}}, "", false, false, {}}));

TEST_F(SourceSetFixture, SetKnowsItsSourcesTagsAndWritableSource)
{
    EXPECT_EQ(set->getSources().size(), 2) << "nulls and repeats are skipped";
    EXPECT_EQ(set->getWritableSource(), user.get());
    EXPECT_EQ(set->getAllItems().size(), 7);
    // Tags are listed once each, in first-seen order, walking the factory items by name and then
    // the user items. Both gives Flanger and Chorus, Chorus adds Warm, Cords adds Neutral, Jet
    // adds Resonant, then Jet Copy adds Dark and Warm Pad adds Pads.
    EXPECT_EQ(set->getAllTags().joinIntoString(","),
              "Flanger,Chorus,Warm,Neutral,Resonant,Dark,Pads");

    // The inactive factory stays in the set but contributes no results.
    factory->setActive(false);
    EXPECT_EQ(find({}), juce::StringArray({"U:Jet Copy", "U:Plain", "U:Warm Pad"}));

    // Only the first removal finds the source. Once the user source is gone, no writable source
    // remains.
    EXPECT_TRUE(set->removeSource(user.get()));
    EXPECT_FALSE(set->removeSource(user.get()));
    EXPECT_EQ(set->getWritableSource(), nullptr);
}

TEST_F(SourceSetFixture, RenamesAndTagChangesShowAfterOneNotification)
{
    // No item carries Bright until the edits below add it.
    const FilterDesign bright{"State", {{0, "Character", {"Bright"}}}};
    ASSERT_TRUE(user->renameItem("Plain", "Plainer"));
    ASSERT_TRUE(user->setItemTags("Jet Copy", {"Flanger", "Bright"}));
    ASSERT_TRUE(factory->setItemTags("Cords", {"Flanger", "Neutral", "Bright"}));
    factory->setFavourite("Jet", true);
    EXPECT_EQ(notifications, 0) << "sources report asynchronously";

    drainMessageLoop();
    EXPECT_EQ(notifications, 1) << "changes in both sources within one cycle";
    // After the notification the changed flag still reads true.
    EXPECT_TRUE(set->getAndClearContentChanged());
    EXPECT_EQ(find({}, "plain"), juce::StringArray({"U:Plainer"}));
    EXPECT_EQ(find(bright), juce::StringArray({"F:Cords", "U:Jet Copy"}));
    // F:Jet is the only favourite, because this fixture sets no other marks.
    EXPECT_EQ(find({}, {}, true), juce::StringArray({"F:Jet"}));

    // A set that is gone no longer hears from its sources.
    set.reset();
    // The rename goes back from Plainer, the name set earlier in this test.
    ASSERT_TRUE(user->renameItem("Plainer", "Plain"));
    drainMessageLoop();
    EXPECT_EQ(notifications, 1);
}
} // namespace
