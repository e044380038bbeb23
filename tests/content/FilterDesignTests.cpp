#include "ContentTestSupport.h"

#include "content/FilterDesign.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
FilterDesign parse(const juce::String& text)
{
    const auto xml = juce::XmlDocument::parse(text);
    return FilterDesign::fromXml(xml.get());
}

TEST(FilterDesign, ReadingDropsGroupsThatBreakTheInvariants)
{
    const auto design = parse("<Filter name=\"Factory\">"
                              "<group name=\"Genre\" tags=\"Rock|Pop\" all=\"1\"/>"
                              "<group name=\"genre\" tags=\"Jazz\"/>"              // same name ignoring case
                              "<group name=\"Mood\" tags=\"Dark|Pop\"/>"           // Pop already used
                              "<anything name=\"Style\" tags=\"Type:Warm|Cold\"/>" // any tag, grouped text
                              "</Filter>");
    EXPECT_EQ(design.name, "Factory");
    ASSERT_EQ(design.groups.size(), 2);
    EXPECT_EQ(design.groups[0].mode, 1);
    EXPECT_EQ(design.groups[0].tags, juce::StringArray({"Rock", "Pop"}));
    EXPECT_EQ(design.groups[1].name, "Style");
    EXPECT_EQ(design.groups[1].mode, 0);
    EXPECT_EQ(design.groups[1].tags, juce::StringArray({"Warm", "Cold"}));

    EXPECT_TRUE(parse("<NotFilter><group name=\"A\" tags=\"B\"/></NotFilter>").groups.isEmpty());
    EXPECT_TRUE(parse("garbage").groups.isEmpty());
}

TEST(FilterDesign, InsertionKeepsTheUnassignedGroupLast)
{
    FilterDesign design;
    ASSERT_TRUE(design.addGroup({0, "A", {"x"}}));
    ASSERT_TRUE(design.addGroup({0, "", {"loose"}}));
    ASSERT_TRUE(design.addGroup({0, "B", {"y"}}));
    EXPECT_FALSE(design.addGroup({0, "b", {"z"}}));
    EXPECT_FALSE(design.addGroup({0, "C", {"x"}}));
    ASSERT_EQ(design.groups.size(), 3);
    EXPECT_EQ(design.groups[1].name, "B");
    EXPECT_EQ(design.groups[2].name, "");
}

TEST(FilterDesign, FileRoundTripWritesAllOnlyForModeOne)
{
    TemporaryFolder temp;
    FilterDesign design;
    design.name = "User";
    design.addGroup({1, "Mood", {"Dark", "Warm"}});
    design.addGroup({0, "Use", {"Pads"}});
    const auto file = temp.folder.getChildFile("User.filter");
    ASSERT_TRUE(design.saveToFile(file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.contains("<group name=\"Mood\" tags=\"Dark|Warm\" all=\"1\"/>"));
    EXPECT_TRUE(text.contains("<group name=\"Use\" tags=\"Pads\"/>"));
    EXPECT_TRUE(text.contains("\r\n"));

    const auto loaded = FilterDesign::loadFromFile(file);
    EXPECT_EQ(loaded, design);
    EXPECT_EQ(loaded.name, "User");
    EXPECT_TRUE(FilterDesign::loadFromFile(temp.folder.getChildFile("missing.filter")).groups.isEmpty());
}
} // namespace
