// Names are identities: with names differing only in letter case side by
// side every operation acts on the exact one, nothing is ever renamed or
// written over another file, and names a folder cannot keep (hidden, too
// long for a file name) are refused before anything is written.
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"

#include "content/NoReplaceRename.h"
#include "content/PresetsContent.h"
#include "content/StaleDebris.h"
#include "content/UserAttributes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

using namespace mirelund::test;

namespace
{
using UserSource = PresetsDirectoryContent<Preset>;

struct LibraryNames : ::testing::Test
{
    // Creates the user folder on first use, then writes name plus .mrprs2 with the given Preamp
    // value and root attributes. It bypasses the source, so a source made earlier does not know
    // the file until it rescans.
    void writePreset(const juce::String& name, const juce::String& preamp, const juce::String& attributes = {})
    {
        userFolder.createDirectory();
        ASSERT_TRUE(userFolder.getChildFile(name + ".mrprs2")
                        .replaceWithText(presetText(attributes, {{"Preamp", preamp}})));
    }

    // Builds a source over the user folder, with its settings in a subfolder. refresh(true) scans
    // before returning, so files written beforehand are already items.
    std::unique_ptr<UserSource> makeUser()
    {
        auto source = std::make_unique<UserSource>(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
        source->refresh(true);
        return source;
    }

    juce::String preampIn(const juce::String& name) const
    {
        // Reads the file from disk rather than through the source, so checks see what was actually
        // written. The presets written here hold only Preamp, so entry 0 is its value.
        return Preset(userFolder.getChildFile(name + ".mrprs2"), host.manager, false).getEntries()[0].value;
    }

    int presetFileCount() const
    {
        // Counts only .mrprs2 files directly in the user folder, so the settings subfolder is not
        // counted.
        return userFolder.findChildFiles(juce::File::findFiles, false, "*.mrprs2").size();
    }

    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
};

/** One operation on the item named exactly "Lead" or "LEAD" while both exist. */
struct CasePairCase
{
    const char* what;
    const char* name;
    // Performs the operation on the named item and returns whether it took effect as expected. The
    // test then checks that the other spelling was left alone.
    std::function<bool(UserSource&, const juce::String&)> act;
};

class CasePair : public LibraryNames, public ::testing::WithParamInterface<CasePairCase>
{
};

TEST_P(CasePair, ActsOnTheExactNameAndLeavesTheOtherAlone)
{
    writePreset("Lead", "0.1");
    writePreset("LEAD", "0.9");
    auto user = makeUser();
    // Both spellings must be separate items, or the test would prove nothing about choosing
    // between them.
    ASSERT_EQ(user->getItems().size(), 2);

    const juce::String name(GetParam().name);
    const juce::String other(name == "Lead" ? "LEAD" : "Lead");
    // Captured before the operation, so a write that lands on the wrong file shows up as a changed
    // value.
    const auto otherPreamp = preampIn(other);
    // Neither file holds this value (they hold 0.1 and 0.9), so a save over the wrong spelling
    // would be visible.
    host.set("Preamp", "0.55");
    ASSERT_TRUE(GetParam().act(*user, name));
    // Lets work posted to the message thread finish before the checks run.
    drainMessageLoop();

    EXPECT_TRUE(userFolder.getChildFile(other + ".mrprs2").existsAsFile()) << "the other spelling keeps its file";
    EXPECT_EQ(preampIn(other), otherPreamp) << "and its values";
    ASSERT_NE(user->findItem(other), nullptr);
    EXPECT_EQ(user->findItem(other)->name, other);
    EXPECT_FALSE(user->findItem(other)->tags.contains("Marked"));
    EXPECT_FALSE(user->findItem(other)->favourite);
}

// Each case names one spelling. The load case also checks that no item is dropped. The delete case
// checks that the name then finds the other spelling under its own name. The tags and favourite
// cases check that the mark lands on the named item.
INSTANTIATE_TEST_SUITE_P(
    LeadAndLEAD, CasePair,
    ::testing::Values(
        CasePairCase{"load", "Lead",
                     [](UserSource& s, const juce::String& n)
                     { return s.loadItemByName(n) && s.getItems().size() == 2; }},
        CasePairCase{"load upper", "LEAD", [](UserSource& s, const juce::String& n) { return s.loadItemByName(n); }},
        CasePairCase{"delete", "Lead",
                     [](UserSource& s, const juce::String& n)
                     { return s.deleteItem(n) && s.findItem(n) != nullptr && s.findItem(n)->name != n; }},
        CasePairCase{"tags", "LEAD",
                     [](UserSource& s, const juce::String& n)
                     { return s.setItemTags(n, {"Marked"}) && s.findItem(n)->tags.contains("Marked"); }},
        CasePairCase{"save over", "Lead",
                     [](UserSource& s, const juce::String& n) { return s.saveCurrentAs(n); }},
        CasePairCase{"favourite", "Lead",
                     [](UserSource& s, const juce::String& n)
                     {
                         s.setFavourite(n, true);
                         return s.findItem(n)->favourite;
                     }}),
    [](const auto& info) { return juce::String(info.param.what).removeCharacters(" ").toStdString(); });

TEST_F(LibraryNames, LoadingAndSavingOverPickTheExactSpelling)
{
    writePreset("Lead", "0.1");
    writePreset("LEAD", "0.9");
    auto user = makeUser();

    ASSERT_TRUE(user->loadItemByName("Lead"));
    // Each load applies that file's own Preamp value, 0.1 or 0.9, so the exact spelling decides
    // which file is read.
    EXPECT_EQ(host.value("Preamp"), "0.1");
    ASSERT_TRUE(user->loadItemByName("LEAD"));
    EXPECT_EQ(host.value("Preamp"), "0.9");
    EXPECT_NE(user->findItem("lead"), nullptr) << "a spelling of neither still finds one of them";

    host.set("Preamp", "0.33");
    // Saving over "Lead" changes only that file: "LEAD" keeps 0.9 and no third file appears.
    ASSERT_TRUE(user->saveCurrentAs("Lead"));
    EXPECT_EQ(preampIn("Lead"), "0.33");
    EXPECT_EQ(preampIn("LEAD"), "0.9");
    EXPECT_EQ(presetFileCount(), 2);
}

TEST_F(LibraryNames, RenamesNeverReplaceAnotherFile)
{
    writePreset("Lead", "0.1");
    writePreset("LEAD", "0.9");
    writePreset("Pad", "0.5");
    auto user = makeUser();

    EXPECT_FALSE(user->renameItem("Lead", "LEAD")) << "another item has that name";
    EXPECT_FALSE(user->renameItem("Pad", "lead")) << "another item answers to it ignoring case";

    // A file another instance created after this one scanned: the move must not replace it.
    writePreset("Solo", "0.7");
    // Solo was written after the scan, so only the file move itself can notice that the name is
    // taken. The rename fails and both files keep their values.
    EXPECT_FALSE(user->renameItem("Pad", "Solo"));
    EXPECT_EQ(preampIn("Solo"), "0.7");
    EXPECT_EQ(preampIn("Pad"), "0.5");
    // The four files are Lead, LEAD, Pad and Solo, so the failed rename neither moved nor copied
    // Pad.
    EXPECT_EQ(presetFileCount(), 4);

    ASSERT_TRUE(user->renameItem("Pad", "pad")) << "a change of letter case alone is a rename";
    EXPECT_TRUE(userFolder.getChildFile("pad.mrprs2").existsAsFile());
}

TEST_F(LibraryNames, SavingANewNameNeverReplacesAFileThatAppearedMeanwhile)
{
    auto user = makeUser();
    // Written after makeUser scanned, so the source does not list Fresh and only the disk shows
    // that the name is taken.
    writePreset("Fresh", "0.7"); // another instance, after this one scanned
    host.set("Preamp", "0.2");
    EXPECT_FALSE(user->saveCurrentAs("Fresh"));
    EXPECT_EQ(preampIn("Fresh"), "0.7");

    const auto outside = temp.folder.getChildFile("Fresh.mrprs2");
    outside.replaceWithText(presetText({}, {{"Preamp", "0.3"}}));
    // importFile returns the name it stored under, so any result but "Fresh" shows the taken file
    // was not used.
    EXPECT_NE(user->importFile(outside), "Fresh") << "the name is taken on disk";
    EXPECT_EQ(preampIn("Fresh"), "0.7");
    // The ".*" pattern matches only names beginning with a dot, which is where a staging file
    // would be left.
    EXPECT_EQ(userFolder.findChildFiles(juce::File::findFiles, false, ".*").size(), 0) << "no staging file stays";
}

TEST(NoReplaceRenameTest, MovesOnlyWhereNoFileHasTheName)
{
    TemporaryFolder temp;
    const auto a = temp.folder.getChildFile("a"), b = temp.folder.getChildFile("b"), c = temp.folder.getChildFile("c");
    a.replaceWithText("A");
    b.replaceWithText("B");
    // The move fails when the target exists and leaves errno at EEXIST, so callers can tell a
    // taken name from other failures.
    EXPECT_FALSE(NoReplaceRename::move(a, b));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(a.loadFileAsString(), "A");
    EXPECT_EQ(b.loadFileAsString(), "B");
    ASSERT_TRUE(NoReplaceRename::move(a, c));
    EXPECT_FALSE(a.exists());
    EXPECT_EQ(c.loadFileAsString(), "A");
    EXPECT_FALSE(NoReplaceRename::move(a, temp.folder.getChildFile("d"))) << "nothing to move";
}

/** A name the prompt may offer, and whether the user folder can keep it. */
struct NameCase
{
    const char* what;
    juce::String name;
    // Refused names must fail every write; storable ones must survive a save, an edit and a
    // rescan.
    bool storable;
};

juce::String repeated(const char* utf8, int times)
{
    // Decoding with fromUTF8 makes times count characters, so the byte length depends on which
    // character is repeated.
    return juce::String::repeatedString(juce::String::fromUTF8(utf8), times);
}

class StorableNames : public LibraryNames, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(StorableNames, RefusedWithAReasonOrSavedListedAndEditable)
{
    const auto& name = GetParam().name;
    writePreset("Existing", "0.5");
    auto user = makeUser();
    // An empty reason means the name is accepted; any text is the reason it is refused.
    const auto reason = user->whyNameIsRefused(name);

    if (!GetParam().storable)
    {
        EXPECT_TRUE(reason.isNotEmpty());
        EXPECT_FALSE(user->saveCurrentAs(name));
        EXPECT_FALSE(user->renameItem("Existing", name)) << "a rename into it is refused the same way";
        EXPECT_EQ(presetFileCount(), 1);
        EXPECT_EQ(userFolder.findChildFiles(juce::File::findFiles, false, ".*").size(), 0) << "nothing was written";
        return;
    }

    EXPECT_EQ(reason, juce::String());
    ASSERT_TRUE(user->saveCurrentAs(name));
    ASSERT_TRUE(user->setItemTags(name, {"Edited"})) << "every later edit of the file works too";
    // Rescans so the listing comes from the folder rather than from what the source held in
    // memory.
    user->refresh(true);
    ASSERT_NE(user->findItem(name), nullptr) << "listed after a rescan";
    EXPECT_EQ(user->findItem(name)->tags, juce::StringArray({"Edited"}));
}

// The long cases come in pairs, cjk80 with cjk71 and emoji60 with emoji53, one on each side of the
// byte limit for names. innerdot keeps a dot inside a name that is still accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, StorableNames,
    ::testing::Values(NameCase{"hidden", ".Hidden", false}, NameCase{"dot", ".", false},
                      NameCase{"dotdot", "..", false}, NameCase{"cjk80", repeated("\xe6\xbc\xa2", 80), false},
                      NameCase{"emoji60", repeated("\xf0\x9f\x8e\xb8", 60), false},
                      NameCase{"cjk71", repeated("\xe6\xbc\xa2", 71), true},
                      NameCase{"emoji53", repeated("\xf0\x9f\x8e\xb8", 53), true},
                      NameCase{"innerdot", "Lead.v2", true}, NameCase{"plain", "Lead", true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LibraryNames, TheLongestStorableNameLeavesRoomForTheWritersTemporary)
{
    auto user = makeUser();
    // The limit is in bytes, and "n" takes one byte in UTF-8, so limit copies make the longest
    // accepted name and one more copy is refused.
    const auto limit = user->getMaxItemNameBytes();
    const auto longest = juce::String::repeatedString("n", limit);
    EXPECT_EQ(user->whyNameIsRefused(longest), juce::String());
    EXPECT_NE(user->whyNameIsRefused(longest + "n"), juce::String());
    // The safe writer's temporary name is the longest name written into the folder.
    const auto temporary = StaleDebris::makePartialFileName(longest + ".mrprs2");
    // The temporary built from the longest name plus its extension must still fit
    // maxFileNameBytes, so saving and later rewrites of that name can go through the safe writer.
    EXPECT_LE((int) temporary.getNumBytesAsUTF8(), DirectoryContent::maxFileNameBytes);
    ASSERT_TRUE(user->saveCurrentAs(longest));
    // A metadata edit rewrites the file, so it goes through the temporary name again.
    EXPECT_TRUE(user->setItemAuthor(longest, "Me"));
}

TEST_F(LibraryNames, ImportedFilesGetAListedStorableName)
{
    auto user = makeUser();
    const auto outside = temp.folder.getChildFile("outside");
    outside.createDirectory();
    // Because of the leading dot this would be a hidden name; the import is expected to store it
    // as Name.
    const auto hidden = outside.getChildFile(".Name.mrprs2");
    hidden.replaceWithText(presetText({}, {{"Preamp", "0.3"}}));
    const auto longFile = outside.getChildFile(repeated("\xe6\xbc\xa2", 80) + ".mrprs2");
    {
        // Written in place: JUCE's own replaceWithText needs a longer temporary name.
        juce::FileOutputStream out(longFile);
        ASSERT_TRUE(out.openedOk());
        out.writeText(presetText({}, {{"Preamp", "0.4"}}), false, false, nullptr);
    }

    EXPECT_EQ(user->importFile(hidden), "Name");
    const auto longName = user->importFile(longFile);
    ASSERT_TRUE(longName.isNotEmpty());
    // An 80-character name does not fit, so the import shortens it but keeps at least the first 60
    // characters.
    EXPECT_TRUE(longName.startsWith(repeated("\xe6\xbc\xa2", 60)));
    EXPECT_EQ(user->whyNameIsRefused(longName), juce::String());
    EXPECT_FALSE(user->importFile(longFile).isEmpty()) << "a second import gets a numbered name that still fits";

    user->refresh(true);
    EXPECT_NE(user->findItem("Name"), nullptr) << "every imported item is listed";
    EXPECT_NE(user->findItem(longName), nullptr);
    // The three items are Name, the long name and the second import's name.
    EXPECT_EQ(user->getItems().size(), 3);
    EXPECT_TRUE(user->setItemTags(longName, {"Edited"}));
}
} // namespace
