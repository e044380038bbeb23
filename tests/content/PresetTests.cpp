/*
 * Tests how a Preset reads and writes its XML text. Tags in the plain or the grouped form are read
 * and always written back plain, and a rating is kept only from 1 to 5. Saving writes CRLF lines,
 * no name attribute and author first, and a reloaded preset takes its name from the file. Reading
 * keeps duplicate entries in order, skips unknown parameter names, accepts an older flat layout,
 * and yields no entries for foreign, broken or oversized input; header-only reads skip the values.
 * A failed save leaves the earlier file in place, and TagText's split keeps empty pieces.
 */
#include "ContentTestSupport.h"
#include "support/PermissionChecks.h"

#include "content/TagText.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct TagCase
{
    const char* text;
    std::vector<const char*> tags;
    const char* writtenBack;
};

// When a PrintTo overload exists, gtest uses it to print the parameter, so failures show the tag
// text.
void PrintTo(const TagCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TagForms : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(TagForms, ReadInEitherFormAndWrittenPlain)
{
    const auto& c = GetParam();
    TestPresetHost host;
    const Preset preset(presetText(juce::String("tags=\"") + c.text + "\"", {}), host.manager, false, "T");

    juce::StringArray expected;
    for (auto* tag : c.tags)
        expected.add(tag);
    EXPECT_EQ(preset.getTags(), expected);

    const auto xml = preset.createXml(host.manager, false);
    EXPECT_EQ(xml->getStringAttribute("tags"), juce::String(c.writtenBack));
    // An empty tag list writes no tags attribute at all, while a list holding an empty tag, as in
    // A||B, still writes one.
    EXPECT_EQ(xml->hasAttribute("tags"), !c.tags.empty());
}

// Type:Flanger|Chorus;Mood:Dark gives Flanger, Chorus and Dark, written back joined with "|". The
// group prefixes are not kept, and the Type:A:ignored|B;Mood: case keeps only A.
INSTANTIATE_TEST_SUITE_P(
    Preset, TagForms,
    ::testing::Values(TagCase{"Flanger|Chorus", {"Flanger", "Chorus"}, "Flanger|Chorus"},
                      TagCase{"Type:Flanger|Chorus;Mood:Dark", {"Flanger", "Chorus", "Dark"}, "Flanger|Chorus|Dark"},
                      TagCase{"A||B", {"A", "", "B"}, "A||B"}, TagCase{"Type:A:ignored|B;Mood:", {"A"}, "A"},
                      TagCase{"", {}, ""}, TagCase{"Solo", {"Solo"}, "Solo"}));

struct RatingCase
{
    const char* attribute;
    int rating;
    bool hasRating;
};

void PrintTo(const RatingCase& c, std::ostream* os)
{
    *os << c.attribute;
}

class Ratings : public ::testing::TestWithParam<RatingCase>
{
};

TEST_P(Ratings, OnlyOneToFiveIsTakenAndWrittenBack)
{
    const auto& c = GetParam();
    TestPresetHost host;
    // true reads only the header, and the rating comes from a root attribute.
    const Preset preset(presetText(c.attribute, {}), host.manager, true, "R");
    EXPECT_EQ(preset.getRating(), c.rating);
    EXPECT_EQ(preset.hasRatingValue(), c.hasRating);

    const auto xml = preset.createXml(host.manager, false);
    EXPECT_EQ(xml->hasAttribute("rating"), c.hasRating);
    if (c.hasRating)
    {
        EXPECT_EQ(xml->getIntAttribute("rating"), c.rating);
    }
}

// A rating of 7, a rating of 0 and a missing rating all read as 3 with hasRatingValue false, and
// then no rating attribute is written.
INSTANTIATE_TEST_SUITE_P(Preset, Ratings,
                         ::testing::Values(RatingCase{"rating=\"7\"", 3, false}, RatingCase{"rating=\"0\"", 3, false},
                                           RatingCase{"rating=\"1\"", 1, true}, RatingCase{"rating=\"5\"", 5, true},
                                           RatingCase{"author=\"x\"", 3, false}));

TEST(Preset, SavedFileHasNoNameUsesCrLfAndReloadsWithTheFileName)
{
    TemporaryFolder temp;
    TestPresetHost host;
    host.set("Feedback L/M", "0.75");
    host.set("BBD Length", "64");

    Preset preset;
    host.fillPresetFromSlot(preset, 0);
    // The name set here is not saved: on reload the file name supplies it.
    preset.setName("ignored");
    preset.setAuthor("Me");
    preset.setTags({"Flanger", "Dark"});
    const auto file = temp.folder.getChildFile("My Sweep.mrprs2");
    ASSERT_TRUE(preset.saveToFile(file, host.manager));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_FALSE(text.contains("name=\"ignored\""));
    // Once every CRLF is removed no bare LF remains, so every line ends in CRLF.
    EXPECT_FALSE(text.replace("\r\n", "").containsChar('\n'));
    // "<Preset " is 8 characters, so author must start right after the root tag name, ahead of
    // tags.
    EXPECT_EQ(text.indexOf("author="), text.indexOf("<Preset ") + 8) << "attribute order: author before tags";

    const Preset reloaded(file, host.manager, false);
    EXPECT_EQ(reloaded.getName(), "My Sweep");
    EXPECT_EQ(reloaded.getAuthor(), "Me");
    ASSERT_EQ(reloaded.getEntries().size(), 28);
    // All 28 slot parameters are written in index order with the manager's value text.
    for (int i = 0; i < 28; ++i)
    {
        EXPECT_EQ(reloaded.getEntries()[i].index, i);
        EXPECT_EQ(reloaded.getEntries()[i].value, host.manager.getValueText(i));
    }
}

TEST(Preset, DuplicateEntriesApplyInOrderSoTheLastWins)
{
    TestPresetHost host;
    const Preset preset(presetText({}, {{"Feedback L/M", "0.1"}, {"Preamp", "0.5"}, {"Feedback L/M", "0.9"}}),
                        host.manager, false, "Dup");
    // Duplicates are not merged on reading: all three entries stay.
    ASSERT_EQ(preset.getEntries().size(), 3);
    host.loadPresetIntoSlot(preset, 0, true);
    // Entries are applied in order, so the later Feedback L/M value 0.9 wins over 0.1.
    EXPECT_EQ(host.value("Feedback L/M"), "0.9");
    EXPECT_EQ(host.value("Preamp"), "0.5");
}

TEST(Preset, PartialPresetLeavesOtherParametersAlone)
{
    TestPresetHost host;
    host.set("LFO Depth L/M", "0.123");
    host.set("Low Cut", "Off");
    const Preset preset(presetText({}, {{"Preamp", "0.25"}}), host.manager, false, "Partial");
    host.loadPresetIntoSlot(preset, 0, true);
    // Only Preamp changes; the values set before the load stay.
    EXPECT_EQ(host.value("Preamp"), "0.25");
    EXPECT_EQ(host.value("LFO Depth L/M"), "0.123");
    EXPECT_EQ(host.value("Low Cut"), "Off");
    EXPECT_EQ(host.presetName(), "Partial");
}

TEST(Preset, ReadsOlderFlatFilesAnyChildTagAndSkipsUnknownNames)
{
    TestPresetHost host;
    const Preset flat("<PRESET><param name=\"Preamp\" value=\"0.3\"/><param name=\"Nope\" value=\"1\"/></PRESET>",
                      host.manager, false, "Flat");
    // Nope is not a parameter, so only Preamp, index 0, is read from the flat layout.
    ASSERT_EQ(flat.getEntries().size(), 1);
    EXPECT_EQ(flat.getEntries()[0].index, 0);

    const Preset anyTag("<Preset><Parameters><value name=\"Gain R/S\" value=\"0.4\"/></Parameters>"
                        "<param name=\"Preamp\" value=\"0.9\"/></Preset>",
                        host.manager, false, "Any");
    ASSERT_EQ(anyTag.getEntries().size(), 1) << "with Parameters present, root param children are not read";
    // The child's tag name, value, does not matter; Gain R/S is parameter 24.
    EXPECT_EQ(anyTag.getEntries()[0].index, 24);
    EXPECT_EQ(anyTag.getEntries()[0].value, "0.4");
}

TEST(Preset, ForeignOrBrokenDocumentsYieldNoEntriesAndKeepTheOtherFields)
{
    TestPresetHost host;
    for (const auto* text : {"<Other author=\"x\"><param name=\"Preamp\" value=\"1\"/></Other>", "<Preset><unclosed",
                             "", "\xff\xfe\x00garbage"})
    {
        // The inputs are a foreign root, unclosed XML, empty text and bytes that are not a
        // document. Each is loaded into a preset that already has entries and an author, which
        // shows what a failed read clears.
        Preset preset(presetText("author=\"Kept\"", {{"Preamp", "0.5"}}), host.manager, false, "P");
        preset.loadFromText(text, host.manager, false);
        EXPECT_TRUE(preset.getEntries().isEmpty()) << text;
        EXPECT_EQ(preset.getAuthor(), "Kept") << text;
    }
}

TEST(Preset, HeaderOnlyReadsAttributesButNoValues)
{
    TestPresetHost host;
    const Preset preset(presetText("author=\"A\" desc=\"D\" tags=\"X\"", {{"Preamp", "0.5"}}), host.manager, true, "H");
    EXPECT_EQ(preset.getAuthor(), "A");
    EXPECT_EQ(preset.getDescription(), "D");
    EXPECT_TRUE(preset.getEntries().isEmpty());
}

TEST(Preset, OversizedStreamIsRefusedUnread)
{
    TestPresetHost host;
    // The block is zero-filled past a valid preset at its start, so the size check must refuse the
    // stream before parsing and even the author stays empty.
    juce::MemoryBlock huge((size_t) Preset::maxPresetFileBytes + 10, true);
    const auto head = presetText("author=\"Big\"", {{"Preamp", "0.5"}});
    huge.copyFrom(head.toRawUTF8(), 0, head.getNumBytesAsUTF8());
    juce::MemoryInputStream stream(huge, false);
    const Preset preset(stream, host.manager, false, "Huge");
    EXPECT_TRUE(preset.getEntries().isEmpty());
    EXPECT_TRUE(preset.getAuthor().isEmpty());
}

TEST(Preset, FailedSaveKeepsThePreviousFile)
{
    TemporaryFolder temp;
    TestPresetHost host;
    Preset preset;
    host.fillPresetFromSlot(preset, 0);

    // A missing parent folder fails the save rather than being created.
    EXPECT_FALSE(preset.saveToFile(temp.folder.getChildFile("missing/folder/X.mrprs2"), host.manager));
    // A folder standing where the file should be cannot be replaced.
    EXPECT_FALSE(preset.saveToFile(temp.folder, host.manager));

    const ScopedPermissionChecks permissionsApplyToRootToo;
    ASSERT_FALSE(permissionsAreIgnored(temp.folder)) << "a read-only folder stays writable here";

    const auto file = temp.folder.getChildFile("Keep.mrprs2");
    ASSERT_TRUE(file.replaceWithText("previous"));
    // A read-only folder stops the replacing write, and the earlier content read back shows that
    // the failed save removed nothing.
    temp.folder.setReadOnly(true, false);
    EXPECT_FALSE(preset.saveToFile(file, host.manager));
    temp.folder.setReadOnly(false, false);
    EXPECT_EQ(file.loadFileAsString(), "previous");
}

TEST(TagText, SplitKeepsEmptyPiecesAndEmptyTextGivesNone)
{
    // Leading and trailing separators give empty pieces, while empty text gives no pieces rather
    // than one empty piece.
    EXPECT_EQ(TagText::splitKeepingEmpty("|a|", '|'), juce::StringArray({"", "a", ""}));
    EXPECT_TRUE(TagText::splitKeepingEmpty("", '|').isEmpty());
}
} // namespace
