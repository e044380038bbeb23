// Several instances over one library: favourites, user tags on factory
// presets and preset files written by one instance are merged, never
// overwritten, by the next write of another, and each instance's view
// follows the files when it looks.
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"
#include "support/PermissionChecks.h"

#include "content/FilterDesignMerge.h"
#include "content/PresetsContent.h"
#include "content/UserAttributes.h"
#include "content/UserTagging.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
using UserSource = PresetsDirectoryContent<Preset>;
using FactorySource = PresetsPackageContent<Preset>;

// A shared library on disk: four untagged user presets, a settings folder beside them, and a
// factory package holding two tagged presets; every Instance built from it reads the same folders.
struct SharedLibrary : ::testing::Test
{
    SharedLibrary()
    {
        settingsFolder.createDirectory();
        for (const auto* name : {"One", "Two", "Three", "Four"})
            userFolder.getChildFile(juce::String(name) + ".mrprs2").replaceWithText(presetText({}, {{"Preamp", "0.4"}}));
        // The package holds two presets plus a "__desc__" entry made from testKind(); the factory
        // source opens it with testKeys().publicKey and the same kind.
        const auto package = makePackage(makeArchive({
            {"Cords.mrprs2", presetText("tags=\"Flanger|Neutral\"", {})},
            {"Chorus.mrprs2", presetText("tags=\"Chorus|Warm\"", {})},
            {"__desc__", descriptionFor(testKind())},
        }));
        packageFile.replaceWithData(package.getData(), package.getSize());
    }

    /** One plug-in instance's two sources over the shared folders. */
    struct Instance
    {
        // Each instance owns its host and both sources, so two Instances share only the files,
        // never in-memory state.
        explicit Instance(SharedLibrary& library)
            : user(host, "User", 0, library.userFolder, ".mrprs2", library.settingsFolder),
              factory(host, "Factory", 0, library.packageFile, ".mrprs2", library.settingsFolder,
                      testKeys().publicKey, testKind())
        {
            // Refreshing at construction takes each instance's view before any edits, so neither
            // sees the other's writes until it calls followOutsideChanges.
            user.refresh(true);
            factory.refresh(true);
        }

        // Names of the user items marked favourite, in the order getItems yields them.
        juce::StringArray favourites()
        {
            juce::StringArray names;
            for (const auto& item : user.getItems())
                if (item.favourite)
                    names.add(item.name);
            return names;
        }

        TestPresetHost host;
        UserSource user;
        FactorySource factory;
    };

    TemporaryFolder temp;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
    juce::File packageFile = temp.folder.getChildFile("Presets.t7rpkg");
};

TEST_F(SharedLibrary, TwoInstancesEditingFavouritesAndTagsInTurnLoseNothing)
{
    // Both instances read the files before either writes, so b's first save starts from a view
    // that lacks a's "One".
    Instance a(*this), b(*this);

    // Each edit is saved before the other instance makes its own, and neither
    // has looked at the other's file in between.
    a.user.setFavourite("One", true);
    // Draining the message loop after each edit lets its save finish before the other instance
    // edits.
    drainMessageLoop();
    b.user.setFavourite("Two", true);
    drainMessageLoop();
    // a removes "One" after b has written; a merge that replayed b's file as it stands would bring
    // "One" back.
    a.user.setFavourite("One", false);
    a.user.setFavourite("Three", true);
    drainMessageLoop();
    b.user.setFavourite("Four", true);
    drainMessageLoop();

    ASSERT_TRUE(a.factory.setItemTags("Cords", {"Flanger", "Neutral", "Dusty"}));
    drainMessageLoop();
    ASSERT_TRUE(b.factory.setItemTags("Chorus", {"Chorus", "Warm", "Glassy"}));
    drainMessageLoop();
    // a edits Chorus without having reread b's file, so its write must keep b's Glassy as well as
    // add Wide.
    ASSERT_TRUE(a.factory.setItemTags("Chorus", {"Chorus", "Warm", "Glassy", "Wide"}));
    drainMessageLoop();

    // The favourites file is checked as text for quoted names before either view reloads, so the
    // test sees what the writes merged rather than what a view assumes.
    const auto favouritesText = settingsFolder.getChildFile("User.favorites").loadFileAsString();
    for (const auto* kept : {"Two", "Three", "Four"})
        EXPECT_TRUE(favouritesText.contains("\"" + juce::String(kept) + "\"")) << kept;
    EXPECT_FALSE(favouritesText.contains("\"One\"")) << "a's removal stays removed";

    // Both views follow the files.
    a.user.followOutsideChanges();
    b.user.followOutsideChanges();
    a.factory.followOutsideChanges();
    b.factory.followOutsideChanges();
    const juce::StringArray expected{"Four", "Three", "Two"};
    EXPECT_EQ(a.favourites(), expected);
    EXPECT_EQ(b.favourites(), expected);
    for (auto* instance : {&a, &b})
    {
        EXPECT_TRUE(instance->factory.findItem("Cords")->tags.contains("Dusty"));
        EXPECT_EQ(instance->factory.findItem("Chorus")->tags, juce::StringArray({"Chorus", "Warm", "Glassy", "Wide"}));
    }
}

TEST_F(SharedLibrary, AViewFollowsFilesAnotherInstanceWrote)
{
    Instance a(*this), b(*this);
    // With no writes since construction, followOutsideChanges reports false.
    EXPECT_FALSE(a.factory.followOutsideChanges()) << "nothing changed";

    b.user.setFavourite("Two", true);
    b.factory.setItemTags("Cords", {"Flanger", "Neutral", "Dusty"});
    // b saves a new preset "Five" from its own host; a can only find it by listing the folder
    // again.
    b.host.set("Preamp", "0.8");
    ASSERT_TRUE(b.user.saveCurrentAs("Five"));
    drainMessageLoop();

    // The callback is set after b's writes and before a looks, so it counts only what a's
    // following reports; the test requires at least one.
    int notifications = 0;
    a.user.onContentChanged = [&] { ++notifications; };
    EXPECT_TRUE(a.user.followOutsideChanges());
    EXPECT_TRUE(a.factory.followOutsideChanges());
    EXPECT_GE(notifications, 1);
    EXPECT_TRUE(a.user.findItem("Two")->favourite);
    ASSERT_NE(a.user.findItem("Five"), nullptr) << "a preset another instance saved is listed";
    EXPECT_TRUE(a.factory.findItem("Cords")->tags.contains("Dusty"));
    // getUserTags of the factory source includes "Dusty", a tag from the tagging file that no
    // factory preset carries.
    EXPECT_TRUE(a.factory.getUserTags().contains("Dusty"));
}

TEST_F(SharedLibrary, AFailedSaveKeepsItsEditsThroughReloadsUntilASaveWorks)
{
    // The refused write must happen as root too (CI runs as root): this
    // thread, which saves while it runs the message loop, obeys permissions.
    const ScopedPermissionChecks permissionsApplyToRootToo;
    Instance a(*this);
    const auto favourites = settingsFolder.getChildFile("User.favorites");
    settingsFolder.setReadOnly(true, false);
    // A probe write into the read-only folder; if it succeeds, permissions are not enforced, so
    // the folder is made writable again and the test is skipped.
    if (favourites.replaceWithText("probe"))
    {
        settingsFolder.setReadOnly(false, false);
        GTEST_SKIP() << "running with rights that ignore folder permissions (root)";
    }
    a.user.setFavourite("One", true);
    drainMessageLoop();
    EXPECT_TRUE(a.user.getFavourites().hasUnsavedChanges());
    // A reload from disk alone would show "One" unmarked; the check requires the unsaved edit to
    // be applied again on top.
    a.user.refresh(true);
    EXPECT_TRUE(a.user.findItem("One")->favourite) << "the reload applies the unsaved edit again";

    // Once the folder is writable again, an explicit save must write the edit that was kept.
    settingsFolder.setReadOnly(false, false);
    ASSERT_TRUE(a.user.getFavourites().save());
    EXPECT_TRUE(favourites.loadFileAsString().contains("\"One\""));
}

/** A filter design from "name=tags" rows ("Mood=Dark|Bright"). */
FilterDesign design(std::initializer_list<const char*> rows)
{
    // Each row becomes one group with id 0: "Mood=Dark|Bright" gives group "Mood" with tags "Dark"
    // and "Bright".
    FilterDesign result;
    for (const auto* row : rows)
    {
        const juce::String text(row);
        result.groups.add(TagGroup{0, text.upToFirstOccurrenceOf("=", false, false),
                                   juce::StringArray::fromTokens(text.fromFirstOccurrenceOf("=", false, false), "|", {})});
    }
    return result;
}

// A three-way merge case: the common base, this instance's design, the other instance's design,
// and the expected result.
struct MergeCase
{
    const char* what;
    FilterDesign base, mine, theirs, expected;
};

class FilterMerge : public ::testing::TestWithParam<MergeCase>
{
};

TEST_P(FilterMerge, KeepsBothInstancesEdits)
{
    const auto& c = GetParam();
    const auto merged = FilterDesignMerge::merge(c.base, c.mine, c.theirs);
    EXPECT_EQ(merged, c.expected) << c.what;
    // Besides the exact result, no tag may sit in two groups, as could happen when mine moves "b"
    // into B while theirs keeps it in A.
    std::unordered_set<juce::String> seen;
    for (const auto& tag : merged.getAllTags())
        EXPECT_TRUE(seen.insert(tag).second) << "a tag in two groups: " << tag;
}

// In the expected results, their new groups come before mine. Mine's removals win over tags they
// kept. A group they removed is dropped even if mine edited it. "Mood" and "mood" become one group
// carrying their name, with their tags first. Mine's order is kept, and their new groups are
// appended after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterMerge,
    ::testing::Values(
        MergeCase{"both add groups", design({"A=a"}), design({"A=a", "Mine=m"}), design({"A=a", "Theirs=t"}),
                  design({"A=a", "Theirs=t", "Mine=m"})},
        MergeCase{"both add tags to one group", design({"A=a"}), design({"A=a|m"}), design({"A=a|t"}),
                  design({"A=a|t|m"})},
        MergeCase{"mine removes a tag they kept", design({"A=a|b"}), design({"A=a"}), design({"A=a|b|t"}),
                  design({"A=a|t"})},
        MergeCase{"mine moves a tag into another group", design({"A=a|b", "B=c"}), design({"A=a", "B=c|b"}),
                  design({"A=a|b|t", "B=c"}), design({"A=a|t", "B=c|b"})},
        MergeCase{"mine removes a group", design({"A=a", "B=b"}), design({"A=a"}), design({"A=a", "B=b", "C=c"}),
                  design({"A=a", "C=c"})},
        MergeCase{"they removed a group mine left alone", design({"A=a", "B=b"}), design({"A=a|m", "B=b"}),
                  design({"A=a"}), design({"A=a|m"})},
        MergeCase{"both name a new group alike", design({}), design({"Mood=dark"}), design({"mood=bright"}),
                  design({"mood=bright|dark"})},
        MergeCase{"mine reorders", design({"A=a", "B=b"}), design({"B=b", "A=a"}), design({"A=a", "B=b", "C=c"}),
                  design({"B=b", "A=a", "C=c"})}),
    [](const auto& info) { return juce::String(info.param.what).removeCharacters(" ").toStdString(); });
} // namespace
