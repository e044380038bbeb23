/*
 * Tests a single content source of either kind: a writable source over a folder of preset files,
 * and a read-only source read from a package file. The fixture writes a package whose archive
 * mixes four presets with a nested entry, a name with parent-directory steps, a name with a
 * backslash and a non-preset file. Its helpers return sources that are already refreshed. The
 * tests cover naming, exporting, importing, renaming and saving, the favourites and pins files in
 * the shared settings folder, user tags on factory items, metadata edits, text round trips and tag
 * queries. Many tests drain the message loop, because marks are written and changes are reported
 * only after the loop runs.
 */
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"
#include "support/PermissionChecks.h"

#include "content/ContentLookup.h"
#include "content/PresetsContent.h"
#include "content/UserAttributes.h"
#include "content/UserTagging.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
using UserSource = PresetsDirectoryContent<Preset>;
using FactorySource = PresetsPackageContent<Preset>;

/** A user folder, its settings folder and a factory package with four presets. */
struct ContentFixture : public ::testing::Test
{
    ContentFixture()
    {
        userFolder.createDirectory();
        // The names expected below show how these entries are read: Jets/Jet becomes Jet,
        // ../../Escape becomes Escape, and Bad\Name and Readme.txt give no item. Each preset has a
        // different Preamp value, so a load can be traced back to its entry.
        const auto content = makeArchive({
            {"Cords.mrprs2", presetText("tags=\"Flanger|Neutral\"", {{"Preamp", "0.02"}})},
            {"Jets/Jet.mrprs2", presetText("tags=\"Flanger|Resonant\"", {{"Preamp", "0.1"}})},
            {"Chorus.mrprs2", presetText("tags=\"Chorus|Warm\"", {{"Preamp", "0.2"}})},
            {"Both.mrprs2", presetText("tags=\"Flanger|Chorus\"", {{"Preamp", "0.3"}})},
            {"../../Escape.mrprs2", presetText("tags=\"Flanger\"", {})},
            {"Bad\\Name.mrprs2", presetText({}, {})},
            {"Readme.txt", "not a preset"},
            {"__desc__", descriptionFor(testKind())},
        });
        const auto package = makePackage(content);
        packageFile.replaceWithData(package.getData(), package.getSize());
    }

    // Every user preset stores Preamp 0.4, a value no factory preset uses. The shadowing test
    // relies on this to see which preset loaded.
    void writeUserPreset(const juce::String& name, const juce::String& attributes = {})
    {
        userFolder.getChildFile(name + ".mrprs2").replaceWithText(presetText(attributes, {{"Preamp", "0.4"}}));
    }

    std::unique_ptr<UserSource> makeUser()
    {
        auto source = std::make_unique<UserSource>(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
        source->refresh(true);
        return source;
    }

    // The factory source uses the same settings folder as the user source, so files such as
    // Factory.tagging and User.favorites sit side by side.
    std::unique_ptr<FactorySource> makeFactory()
    {
        auto source = std::make_unique<FactorySource>(host, "Factory", 0, packageFile, ".mrprs2", settingsFolder,
                                                      testKeys().publicKey, testKind());
        source->refresh(true);
        return source;
    }

    // Keeps the names in the order the source returns them, so the tests also check that order.
    static juce::StringArray namesOf(const juce::Array<ContentItem>& items)
    {
        juce::StringArray names;
        for (const auto& item : items)
            names.add(item.name);
        return names;
    }

    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
    // The settings folder lies inside the user folder, while the package sits beside the user
    // folder in the temporary root.
    juce::File packageFile = temp.folder.getChildFile("Presets.t7rpkg");
};

TEST_F(ContentFixture, FactoryItemsComeFromPresetEntriesOnlyNamedByTheirFileName)
{
    auto factory = makeFactory();
    EXPECT_EQ(namesOf(factory->getItems()), juce::StringArray({"Both", "Chorus", "Cords", "Escape", "Jet"}));
    // Built-in tags follow archive order (Cords, Jet, Chorus, Both), not the name-sorted item
    // order that the set's getAllTags walks.
    EXPECT_EQ(factory->getBuiltInTags(), juce::StringArray({"Flanger", "Neutral", "Resonant", "Chorus", "Warm"}));
    EXPECT_FALSE(factory->isWritable());

    // The name lookup ignores case: "jet" loads Jet, which the preset name and its Preamp value of
    // 0.1 confirm.
    ASSERT_TRUE(factory->loadItemByName("jet"));
    EXPECT_EQ(host.presetName(), "Jet");
    EXPECT_EQ(host.value("Preamp"), "0.1");
}

TEST_F(ContentFixture, ExportsStayInsideTheChosenFolder)
{
    auto factory = makeFactory();
    const auto exportFolder = temp.folder.getChildFile("export");
    // The export goes into a subfolder named after the source. The parent-directory steps in the
    // entry name leave no file above the temporary folder, and a requested name that contains path
    // steps returns an empty File.
    const auto written = factory->exportItem("Escape", exportFolder);
    EXPECT_EQ(written, exportFolder.getChildFile("Factory/Escape.mrprs2"));
    EXPECT_TRUE(written.existsAsFile());
    EXPECT_FALSE(temp.folder.getParentDirectory().getChildFile("Escape.mrprs2").exists());
    EXPECT_EQ(factory->exportItem("../Escape", exportFolder), juce::File());

    writeUserPreset("Mine");
    auto user = makeUser();
    // User exports likewise go under a folder named after their source, "User".
    EXPECT_EQ(user->exportItem("Mine", exportFolder), exportFolder.getChildFile("User/Mine.mrprs2"));
}

TEST_F(ContentFixture, TamperedPackageShowsNoItems)
{
    juce::MemoryBlock bytes;
    packageFile.loadFileAsData(bytes);
    // Flip a byte inside the stored "content" entry (after its local header).
    static_cast<char*>(bytes.getData())[200] ^= 0x20;
    // makeFactory refreshes from the altered file. The test expects no items and a failing load,
    // rather than partial content.
    packageFile.replaceWithData(bytes.getData(), bytes.getSize());

    auto factory = makeFactory();
    EXPECT_TRUE(factory->getItems().isEmpty());
    EXPECT_FALSE(factory->loadItemByName("Cords"));
}

TEST_F(ContentFixture, ImportingTheSameFileTwiceMakesAUniqueName)
{
    auto user = makeUser();
    const auto source = temp.folder.getChildFile("Sweep.mrprs2");
    source.replaceWithText(presetText("author=\"Someone\"", {{"Preamp", "0.6"}}));

    // Each repeated import takes the next free " (n)" suffix and returns the new item name. That
    // name is also the file name on disk.
    EXPECT_EQ(user->importFile(source), "Sweep");
    EXPECT_EQ(user->importFile(source), "Sweep (1)");
    EXPECT_EQ(user->importFile(source), "Sweep (2)");
    EXPECT_TRUE(userFolder.getChildFile("Sweep (1).mrprs2").existsAsFile());
    // findItem ignores case, and the import keeps the author attribute from the source file.
    EXPECT_EQ(user->findItem("sweep (1)")->author, "Someone");

    const auto notAPreset = temp.folder.getChildFile("Notes.mrprs2");
    notAPreset.replaceWithText("hello");
    EXPECT_EQ(user->importFile(notAPreset), juce::String()) << "files that are not presets are refused";
    EXPECT_EQ(makeFactory()->importFile(source), juce::String()) << "read-only sources refuse imports";
}

TEST_F(ContentFixture, RenamingOntoAnotherItemFailsAndChangesNothing)
{
    writeUserPreset("Alpha");
    writeUserPreset("Beta");
    auto user = makeUser();

    // A target that matches an existing name (ignoring case) or contains a path step is refused.
    // Afterwards both files and the item list are checked to be unchanged.
    EXPECT_FALSE(user->renameItem("Alpha", "Beta"));
    EXPECT_FALSE(user->renameItem("Alpha", "beta")) << "another item answers to the name ignoring case";
    EXPECT_FALSE(user->renameItem("Alpha", "../Alpha"));
    EXPECT_FALSE(user->renameItem("Alpha", "a/b"));
    EXPECT_TRUE(userFolder.getChildFile("Alpha.mrprs2").existsAsFile());
    EXPECT_TRUE(userFolder.getChildFile("Beta.mrprs2").existsAsFile());
    EXPECT_EQ(namesOf(user->getItems()), juce::StringArray({"Alpha", "Beta"}));

    user->setPinned("Beta", true);
    ASSERT_TRUE(user->renameItem("Alpha", "Gamma"));
    // Pins are kept by name, so renaming an unpinned item leaves Beta's pin alone.
    EXPECT_EQ(user->getPinned().getNames(), juce::StringArray({"Beta"})) << "an unpinned rename leaves the pins";
    EXPECT_TRUE(userFolder.getChildFile("Gamma.mrprs2").existsAsFile());
}

TEST_F(ContentFixture, SavingADifferentlyCasedNameOverwritesAndRenamesWithMarks)
{
    writeUserPreset("lead");
    auto user = makeUser();
    user->setFavourite("lead", true);
    user->setPinned("lead", true);
    // Draining first means the marks on "lead" are stored before the save that renames it.
    drainMessageLoop();

    host.set("Preamp", "0.77");
    // Saving as "Lead" replaces the item "lead" instead of adding a second file. The favourite and
    // pin move to the new spelling, and the favourites file records it.
    ASSERT_TRUE(user->saveCurrentAs("Lead"));
    drainMessageLoop();

    EXPECT_EQ(namesOf(user->getItems()), juce::StringArray({"Lead"}));
    EXPECT_EQ(userFolder.findChildFiles(juce::File::findFiles, false, "*.mrprs2").size(), 1);
    EXPECT_EQ(Preset(userFolder.getChildFile("Lead.mrprs2"), host.manager, false).getEntries()[0].value, "0.77");
    EXPECT_EQ(user->getFavourites().getNames(), juce::StringArray({"Lead"}));
    EXPECT_EQ(user->getPinned().getNames(), juce::StringArray({"Lead"}));
    EXPECT_TRUE(settingsFolder.getChildFile("User.favorites").loadFileAsString().contains("name=\"Lead\""));
}

TEST_F(ContentFixture, UnsafeNamesAreRefusedBeforeAnyFileIsTouched)
{
    auto user = makeUser();
    // Empty, blank and dot names, names with either path separator, and a name with a tab are all
    // refused. No file containing "evil" appears anywhere below temp, and the list stays empty.
    for (const auto* name : {"", " ", ".", "..", "../evil", "a/b", "a\\b", "tab\there"})
        EXPECT_FALSE(user->saveCurrentAs(name)) << name;
    EXPECT_EQ(temp.folder.findChildFiles(juce::File::findFiles, true, "*evil*").size(), 0);
    EXPECT_TRUE(user->getItems().isEmpty());
}

TEST_F(ContentFixture, UserPresetsShadowFactoryPresetsOfTheSameName)
{
    // "CORDS" matches the factory's Cords when case is ignored. The lookups prefer the user source
    // when both sources hold a name and fall back to the factory otherwise. A name in neither
    // source gives nullptr.
    writeUserPreset("CORDS");
    auto user = makeUser();
    auto factory = makeFactory();

    EXPECT_EQ(ContentLookup::findSourceOfItem(user.get(), factory.get(), "Cords"), user.get());
    EXPECT_EQ(ContentLookup::findSourceOfItem(user.get(), factory.get(), "Jet"), factory.get());
    ASSERT_TRUE(ContentLookup::loadPresetByName(user.get(), factory.get(), "cords"));
    EXPECT_EQ(host.value("Preamp"), "0.4") << "the user's preset was loaded";
    EXPECT_EQ(ContentLookup::findItemByName(user.get(), factory.get(), "Nowhere"), nullptr);
}

TEST_F(ContentFixture, FavouritesMarkedInOneCycleAreWrittenOnceInNaturalOrder)
{
    // Favourites are stored in natural order, so "Preset 2" comes before "Preset 10". Two changes
    // in one cycle lead to a single save, and "Preset 1" is never marked.
    for (const auto* name : {"Preset 10", "Preset 2", "Preset 1"})
        writeUserPreset(name);
    auto user = makeUser();

    int saves = 0;
    user->getFavourites().onChanged = [&] { ++saves; };
    user->setFavourite("Preset 10", true);
    user->toggleFavourite("Preset 2");
    drainMessageLoop();

    EXPECT_EQ(saves, 1);
    const auto text = settingsFolder.getChildFile("User.favorites").loadFileAsString();
    EXPECT_TRUE(text.contains("<UserAttributes name=\"favorites\">"));
    EXPECT_LT(text.indexOf("Preset 2"), text.indexOf("Preset 10"));
    EXPECT_FALSE(text.contains("\"Preset 1\""));
    EXPECT_TRUE(user->findItem("Preset 2")->favourite);

    // Deleting a favourite removes it from the favourites file, which costs a second save.
    ASSERT_TRUE(user->deleteItem("Preset 2"));
    drainMessageLoop();
    EXPECT_FALSE(settingsFolder.getChildFile("User.favorites").loadFileAsString().contains("Preset 2"));
    EXPECT_EQ(saves, 2);
}

TEST_F(ContentFixture, FavouritesFilesOfAnotherKindOrMissingLoadEmpty)
{
    writeUserPreset("One");
    settingsFolder.createDirectory();
    // A root element other than UserAttributes is ignored, so One loads unmarked.
    settingsFolder.getChildFile("User.favorites")
        .replaceWithText("<Other name=\"favorites\"><item name=\"One\"/></Other>");
    EXPECT_FALSE(makeUser()->findItem("One")->favourite);

    // Entries for items that do not exist, such as Gone, are dropped when the file is loaded.
    settingsFolder.getChildFile("User.favorites")
        .replaceWithText(
            "<UserAttributes name=\"favorites\"><item name=\"One\"/><item name=\"Gone\"/></UserAttributes>");
    auto user = makeUser();
    EXPECT_TRUE(user->findItem("One")->favourite);
    EXPECT_EQ(user->getFavourites().getNames(), juce::StringArray({"One"})) << "pruned to existing items";
}

TEST_F(ContentFixture, ASourceDestroyedUnusedLeavesTheFavouritesFile)
{
    settingsFolder.createDirectory();
    const auto file = settingsFolder.getChildFile("User.favorites");
    file.replaceWithText("<UserAttributes name=\"favorites\"><item name=\"One\"/></UserAttributes>");
    {
        // This source is constructed and destroyed without a refresh, and the favourites file must
        // come through with its contents intact.
        UserSource neverRefreshed(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
    }
    EXPECT_TRUE(file.loadFileAsString().contains("One"));
}

TEST_F(ContentFixture, UserTagsOnFactoryItemsKeepOnlyWhatThePackageDoesNotUse)
{
    auto factory = makeFactory();
    const auto taggingFile = settingsFolder.getChildFile("Factory.tagging");

    // Only tags the package uses elsewhere: nothing to store.
    ASSERT_TRUE(factory->setItemTags("Cords", {"Flanger", "Neutral", "Warm"}));
    drainMessageLoop();
    EXPECT_FALSE(taggingFile.existsAsFile() && taggingFile.loadFileAsString().contains("<item"));

    // Remove a package tag, add a new one and one used only on another item.
    ASSERT_TRUE(factory->setItemTags("Cords", {"Neutral", "Dark", "Resonant"}));
    drainMessageLoop();
    const auto text = taggingFile.loadFileAsString();
    EXPECT_EQ(text.indexOf("<item"), text.lastIndexOf("<item")) << "exactly one item record";
    EXPECT_TRUE(text.contains("tags=\"Dark\""));

    factory->refresh(true);
    const auto& tags = factory->findItem("Cords")->tags;
    EXPECT_TRUE(tags.contains("Flanger")) << "the package's own tag comes back";
    EXPECT_TRUE(tags.contains("Dark")) << "the user's new tag stays";
    EXPECT_FALSE(tags.contains("Resonant")) << "a tag the package uses only elsewhere is gone";
    EXPECT_EQ(factory->getUserTags(), juce::StringArray({"Dark"}));
    EXPECT_TRUE(factory->getAllTags().contains("Dark"));

    // A read-only source refuses author changes, deletes, renames and saves.
    EXPECT_FALSE(factory->setItemAuthor("Cords", "Me")) << "read-only items keep their author";
    EXPECT_FALSE(factory->deleteItem("Cords"));
    EXPECT_FALSE(factory->renameItem("Cords", "Other"));
    EXPECT_FALSE(factory->saveCurrentAs("Cords"));
}

TEST_F(ContentFixture, UserItemTagsAuthorAndDescriptionGoIntoTheFile)
{
    // Mine starts with the tag Old and Preamp 0.4. The edits below rewrite the file but must keep
    // that one value entry.
    writeUserPreset("Mine", "tags=\"Old\"");
    auto user = makeUser();
    ASSERT_TRUE(user->setItemTags("Mine", {"New", "Flanger"}));
    ASSERT_TRUE(user->setItemAuthor("Mine", "Me"));
    ASSERT_TRUE(user->setItemDescription("Mine", "Words"));

    const Preset stored(userFolder.getChildFile("Mine.mrprs2"), host.manager, false);
    EXPECT_EQ(stored.getTags(), juce::StringArray({"New", "Flanger"}));
    EXPECT_EQ(stored.getAuthor(), "Me");
    EXPECT_EQ(stored.getDescription(), "Words");
    EXPECT_EQ(stored.getEntries().size(), 1) << "values are kept";

    // renameTag replaces the tag in place and keeps its position in the list.
    user->renameTag("New", "Renamed");
    EXPECT_EQ(user->findItem("Mine")->tags, juce::StringArray({"Renamed", "Flanger"}));
    EXPECT_FALSE(user->setItemTags("Missing", {"X"}));
}

TEST_F(ContentFixture, EditingMetadataUpdatesTheSlotOnlyForTheLoadedPreset)
{
    writeUserPreset("Loaded", "author=\"A\"");
    writeUserPreset("Other", "author=\"B\"");
    auto user = makeUser();
    // Loading copies the preset's metadata into host.slot, as author "A" shows.
    ASSERT_TRUE(user->loadItemByName("Loaded"));
    EXPECT_EQ(host.slot->getAuthor(), "A");

    ASSERT_TRUE(user->setItemTags("Other", {"Elsewhere"}));
    EXPECT_TRUE(host.slot->getTags().isEmpty()) << "another item's edit must not reach the next save";

    // Only an edit to the loaded item reaches the slot, so the next saveCurrentAs copies its tags
    // together with the loaded author "A".
    ASSERT_TRUE(user->setItemTags("Loaded", {"Mine"}));
    EXPECT_EQ(host.slot->getTags(), juce::StringArray({"Mine"}));
    ASSERT_TRUE(user->saveCurrentAs("Copy"));
    EXPECT_EQ(user->findItem("Copy")->tags, juce::StringArray({"Mine"}));
    EXPECT_EQ(user->findItem("Copy")->author, "A");
}

TEST_F(ContentFixture, TextRoundTripAndImportStampsTheSlotVersion)
{
    auto user = makeUser();
    host.set("LFO Sync", "Dotted");
    // getCurrentText serialises the host's current values, and loadText below puts them back.
    const auto text = user->getCurrentText();
    EXPECT_TRUE(text.contains("name=\"LFO Sync\" value=\"Dotted\""));

    host.set("LFO Sync", "Off");
    ASSERT_TRUE(user->loadText(text));
    EXPECT_EQ(host.value("LFO Sync"), "Dotted");

    // The import stamps the slot's version, 2.0, over the file's own 1.0. getItemText then returns
    // the stored file's text exactly as written.
    host.slot->setVersion("2.0");
    const auto source = temp.folder.getChildFile("Old.mrprs2");
    source.replaceWithText(presetText("version=\"1.0\"", {{"Preamp", "0.6"}}));
    ASSERT_EQ(user->importFile(source), "Old");
    EXPECT_EQ(Preset(userFolder.getChildFile("Old.mrprs2"), host.manager, true).getVersion(), "2.0");
    EXPECT_EQ(user->getItemText("Old"), userFolder.getChildFile("Old.mrprs2").loadFileAsString());
}

// One single-row query: the row's tags, its mode (0 any, 1 all), the search text and the expected
// names in order.
struct FindCase
{
    std::vector<const char*> rowTags;
    int mode;
    const char* search;
    std::vector<const char*> expected;
};

void PrintTo(const FindCase& c, std::ostream* os)
{
    *os << "mode " << c.mode << " with " << c.rowTags.size() << " tags, search \"" << c.search << '"';
}

class FindItems : public ContentFixture, public ::testing::WithParamInterface<FindCase>
{
};

TEST_P(FindItems, RowsNeedAllOrAnyTagAndTheSearchText)
{
    const auto& c = GetParam();
    auto factory = makeFactory();

    FilterDesign state;
    TagGroup row;
    row.mode = c.mode;
    for (auto* tag : c.rowTags)
        row.tags.add(tag);
    state.groups.add(row);

    juce::StringArray expected;
    for (auto* name : c.expected)
        expected.add(name);
    EXPECT_EQ(namesOf(factory->findItems(state, c.search, false, false)), expected);
}

// "CO" with Flanger keeps only Cords, because Chorus has no Flanger and Both lacks "co". An empty
// all-row matches everything, and a lowercase tag matches nothing because tags compare with case.
INSTANTIATE_TEST_SUITE_P(
    ContentSource, FindItems,
    ::testing::Values(FindCase{{"Flanger", "Chorus"}, 1, "", {"Both"}},
                      FindCase{{"Flanger", "Chorus"}, 0, "", {"Both", "Chorus", "Cords", "Escape", "Jet"}},
                      FindCase{{"Flanger"}, 0, "CO", {"Cords"}},
                      FindCase{{}, 1, "", {"Both", "Chorus", "Cords", "Escape", "Jet"}},
                      FindCase{{"flanger"}, 0, "", {}}));

TEST_F(ContentFixture, FindItemsHonoursPinsFavouritesAndTheActiveSwitch)
{
    auto factory = makeFactory();
    factory->setPinned("Jet", true);
    factory->setFavourite("Chorus", true);
    EXPECT_EQ(namesOf(factory->findItems({}, {}, false, true)), juce::StringArray({"Jet"}));
    EXPECT_EQ(namesOf(factory->findItems({}, {}, true, false)), juce::StringArray({"Chorus"}));

    // toValueTree captures the pins. Restoring it after unpinning Jet pins Jet again.
    const auto pins = factory->toValueTree();
    factory->setPinned("Jet", false);
    factory->fromValueTree(pins);
    EXPECT_TRUE(factory->findItem("Jet")->pinned);

    factory->setActive(false);
    // An inactive source returns no items, whatever the query.
    EXPECT_TRUE(factory->findItems({}, {}, false, false).isEmpty());
}

TEST_F(ContentFixture, ChangesInOneCycleCauseOneRefresh)
{
    for (const auto* name : {"A", "B"})
        writeUserPreset(name);
    auto user = makeUser();
    int refreshes = 0;
    user->onContentChanged = [&] { ++refreshes; };

    user->setFavourite("A", true);
    user->setPinned("B", true);
    ASSERT_TRUE(user->renameItem("A", "C"));
    // The flag is already set before the loop runs, while the refresh callback waits for the drain
    // and then fires once for all three changes. The favourite follows the item through the rename
    // from A to C.
    EXPECT_TRUE(user->getAndClearContentChanged());
    drainMessageLoop();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(user->findItem("C")->favourite);
}

TEST_F(ContentFixture, ReadOnlyPresetFolderFailsCleanly)
{
    writeUserPreset("Existing");
    auto user = makeUser();
    const ScopedPermissionChecks permissionsApplyToRootToo;
    // If this folder were exempt from permission checks, the read-only calls below would prove
    // nothing, so the test stops here.
    ASSERT_FALSE(permissionsAreIgnored(temp.folder)) << "a read-only folder stays writable here";

    const auto before = userFolder.getChildFile("Existing.mrprs2").loadFileAsString();
    // Both saves and the rename must fail. The folder is made writable again before the existing
    // file and the item list are checked against their earlier state.
    userFolder.setReadOnly(true, false);
    EXPECT_FALSE(user->saveCurrentAs("New"));
    EXPECT_FALSE(user->saveCurrentAs("Existing"));
    EXPECT_FALSE(user->renameItem("Existing", "Other"));
    userFolder.setReadOnly(false, false);
    EXPECT_EQ(userFolder.getChildFile("Existing.mrprs2").loadFileAsString(), before);
    EXPECT_EQ(namesOf(user->getItems()), juce::StringArray({"Existing"}));
}

TEST(ContentSourceStatics, FactoryPackageLookupPrefersPresetsThenFactoryPattern)
{
    TemporaryFolder temp;
    // With no package in the folder the lookup returns an empty File. The later checks show that a
    // name containing "Factory" is found, and that Presets.t7rpkg takes priority once it exists.
    EXPECT_EQ(PackageContent::findFactoryPackage(temp.folder), juce::File());
    temp.folder.getChildFile("Old Factory Set.t7rpkg").create();
    EXPECT_EQ(PackageContent::findFactoryPackage(temp.folder), temp.folder.getChildFile("Old Factory Set.t7rpkg"));
    temp.folder.getChildFile("Presets.t7rpkg").create();
    EXPECT_EQ(PackageContent::findFactoryPackage(temp.folder), temp.folder.getChildFile("Presets.t7rpkg"));
}
} // namespace
