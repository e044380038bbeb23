// Tag lists read back as the tags that were stored: in preset files, in the
// tagging store of a read-only source and in filter files; the grouped form
// "Label:tags" of older files reads as before.
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"

#include "content/FilterDesign.h"
#include "content/PresetsContent.h"
#include "content/TagText.h"
#include "content/UserTagging.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct ParseCase
{
    const char* text;
    juce::StringArray tags;
};

class TagListText : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(TagListText, ReadsAsTheListedTags)
{
    EXPECT_EQ(TagText::parse(juce::String::fromUTF8(GetParam().text)), GetParam().tags) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, TagListText,
    ::testing::Values(ParseCase{"Lead|Dark|Bright", {"Lead", "Dark", "Bright"}},
                      ParseCase{"", {}},
                      ParseCase{"a||b", {"a", "", "b"}},
                      // The grouped form as written by earlier versions and other tools.
                      ParseCase{"Type:A|B;Mood:C", {"A", "B", "C"}},
                      ParseCase{"Type:A|B;stray;Mood:C", {"A", "B", "C"}},
                      ParseCase{"Type:A:ignored", {"A"}},
                      // A plain list whose tags carry ":" (written before the prompt refused it).
                      ParseCase{"Lead|Mood: Dark|Bright", {"Lead", "Mood: Dark", "Bright"}},
                      ParseCase{"A|B:C", {"A", "B:C"}}));

TEST(TagTextTyped, TypedTagsAreTrimmedAndTheGroupedLabelDropped)
{
    EXPECT_EQ(TagText::parseTyped("Mood: Dark"), juce::StringArray({"Dark"}));
    EXPECT_EQ(TagText::parseTyped("Pads:Warm"), juce::StringArray({"Warm"}));
    EXPECT_EQ(TagText::parseTyped(" Soft "), juce::StringArray({"Soft"}));
    EXPECT_TRUE(TagText::parseTyped("Mood:").isEmpty());
}

TEST(TagTextStorable, SeparatorsAreNotStorableInATag)
{
    for (const auto* tag : {"Dark", "Mood Dark", "R&B", "Caf\xc3\xa9", "50%"})
        EXPECT_TRUE(TagText::isStorableTag(juce::String::fromUTF8(tag))) << tag;
    for (const auto* tag : {"", "Mood: Dark", "A|B", ":"})
        EXPECT_FALSE(TagText::isStorableTag(tag)) << tag;
}

/** Tags the tag prompt accepts (no separators, no quotes or angle brackets,
    trimmed), including characters that XML escapes. */
juce::StringArray promptTags()
{
    return {"Dark", "Mood Dark", "R&B", juce::String::fromUTF8("Caf\xc3\xa9"), "50%", "A=B", "x.y",
            juce::String::fromUTF8("\xe6\xbc\xa2\xe5\xad\x97"), juce::String::fromUTF8("\xf0\x9f\x8e\xb8"), "(1)"};
}

TEST(TagRoundTrip, EveryAcceptedTagReadsBackTheSameInEveryStore)
{
    TemporaryFolder temp;
    TestPresetHost host;
    const auto userFolder = temp.folder.getChildFile("Presets");
    const auto settingsFolder = userFolder.getChildFile("settings");
    userFolder.createDirectory();
    userFolder.getChildFile("Mine.mrprs2").replaceWithText(presetText({}, {{"Preamp", "0.4"}}));
    const auto packageFile = temp.folder.getChildFile("Presets.t7rpkg");
    const auto package = makePackage(makeArchive({{"Cords.mrprs2", presetText("tags=\"Flanger\"", {})},
                                                  {"__desc__", descriptionFor(testKind())}}));
    packageFile.replaceWithData(package.getData(), package.getSize());

    const auto tags = promptTags();
    {
        PresetsDirectoryContent<Preset> user(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
        PresetsPackageContent<Preset> factory(host, "Factory", 0, packageFile, ".mrprs2", settingsFolder,
                                              testKeys().publicKey, testKind());
        user.refresh(true);
        factory.refresh(true);
        ASSERT_TRUE(user.setItemTags("Mine", tags));
        auto factoryTags = tags;
        factoryTags.insert(0, "Flanger");
        ASSERT_TRUE(factory.setItemTags("Cords", factoryTags));
        drainMessageLoop();
    }

    // Read back by fresh sources, as the next session would.
    PresetsDirectoryContent<Preset> user(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
    PresetsPackageContent<Preset> factory(host, "Factory", 0, packageFile, ".mrprs2", settingsFolder,
                                          testKeys().publicKey, testKind());
    user.refresh(true);
    factory.refresh(true);
    EXPECT_EQ(user.findItem("Mine")->tags, tags) << "preset file";
    EXPECT_EQ(factory.getUserTags(), tags) << "tagging store";

    FilterDesign filter;
    filter.groups.add(TagGroup{1, "Mine", tags});
    const auto filterFile = settingsFolder.getChildFile("User.filter");
    ASSERT_TRUE(filter.saveToFile(filterFile));
    EXPECT_EQ(FilterDesign::loadFromFile(filterFile), filter) << "filter file";
}
} // namespace
