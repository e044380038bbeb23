/*
 * Tests how FilterDesign, a named list of tag groups, reads XML, inserts groups, writes files and
 * copes with damaged input. Reading drops any group whose name repeats another one ignoring case
 * or whose tag another group already uses, and it keeps the unnamed group last. It also honours
 * limits on groups, tags, name length, nesting and file size. Each parameterised case writes a
 * damaged file, loads it, compares the group names it yields and round-trips the result through
 * toXml.
 */
#include "ContentTestSupport.h"

#include "content/FilterDesign.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
// Text that does not parse gives a null pointer, which is passed straight on; fromXml must then
// yield no groups, as the "garbage" case checks.
FilterDesign parse(const juce::String& text)
{
    const auto xml = juce::XmlDocument::parse(text);
    return FilterDesign::fromXml(xml.get());
}

TEST(FilterDesign, ReadingDropsGroupsThatBreakTheInvariants)
{
    // Of the four elements, two survive: the second repeats "Genre" ignoring case and the third
    // reuses Pop. The fourth is not a group element yet still counts, and the text up to the colon
    // in "Type:Warm" is dropped.
    const auto design = parse("<Filter name=\"Factory\">"
                              "<group name=\"Genre\" tags=\"Rock|Pop\" all=\"1\"/>"
                              "<group name=\"genre\" tags=\"Jazz\"/>"              // same name ignoring case
                              "<group name=\"Mood\" tags=\"Dark|Pop\"/>"           // Pop already used
                              "<anything name=\"Style\" tags=\"Type:Warm|Cold\"/>" // any tag, grouped text
                              "</Filter>");
    EXPECT_EQ(design.name, "Factory");
    ASSERT_EQ(design.groups.size(), 2);
    // all="1" reads as mode 1, and a group without the attribute is mode 0.
    EXPECT_EQ(design.groups[0].mode, 1);
    EXPECT_EQ(design.groups[0].tags, juce::StringArray({"Rock", "Pop"}));
    EXPECT_EQ(design.groups[1].name, "Style");
    EXPECT_EQ(design.groups[1].mode, 0);
    EXPECT_EQ(design.groups[1].tags, juce::StringArray({"Warm", "Cold"}));

    // A root other than Filter yields nothing, even when it holds well-formed groups.
    EXPECT_TRUE(parse("<NotFilter><group name=\"A\" tags=\"B\"/></NotFilter>").groups.isEmpty());
    EXPECT_TRUE(parse("garbage").groups.isEmpty());
}

TEST(FilterDesign, InsertionKeepsTheUnassignedGroupLast)
{
    FilterDesign design;
    // The group fields are given in the order mode, name, tags.
    ASSERT_TRUE(design.addGroup({0, "A", {"x"}}));
    // The unnamed group goes in second, yet B ends up before it: addGroup places named groups
    // ahead of the unnamed one.
    ASSERT_TRUE(design.addGroup({0, "", {"loose"}}));
    ASSERT_TRUE(design.addGroup({0, "B", {"y"}}));
    // Both are refused: "b" equals "B" ignoring case, and "x" already belongs to A.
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
    // Mode 1 is written as all="1", mode 0 leaves the attribute out, and tags are joined with "|".
    EXPECT_TRUE(text.contains("<group name=\"Mood\" tags=\"Dark|Warm\" all=\"1\"/>"));
    EXPECT_TRUE(text.contains("<group name=\"Use\" tags=\"Pads\"/>"));
    EXPECT_TRUE(text.contains("\r\n"));

    const auto loaded = FilterDesign::loadFromFile(file);
    EXPECT_EQ(loaded, design);
    EXPECT_EQ(loaded.name, "User");
    // A missing file loads as an empty design.
    EXPECT_TRUE(FilterDesign::loadFromFile(temp.folder.getChildFile("missing.filter")).groups.isEmpty());
}
} // namespace

namespace
{
// One damaged file: a label, the file's text and the group names loading should yield, in order.
struct HostileFilterCase
{
    const char* what;
    juce::String text;
    juce::StringArray expectedGroups;
};

// gtest prints parameters through PrintTo, so failure messages show only the label and not file
// texts that run to megabytes.
void PrintTo(const HostileFilterCase& c, std::ostream* os)
{
    *os << c.what;
}

// Built in a std::string and converted once: these cases are made when the
// tests are listed, and appending to a juce::String copies it every time.
juce::String repeated(const juce::String& piece, int count)
{
    // The buffer is reserved once for the full length; for example, "t|" repeated 600000 times
    // reserves 1.2 million bytes.
    const auto bytes = piece.toStdString();
    std::string text;
    text.reserve(bytes.size() * (size_t) count);
    for (int i = 0; i < count; ++i)
        text += bytes;
    // The length is passed explicitly, so the byte count is not measured again.
    return juce::String::fromUTF8(text.data(), (int) text.size());
}

juce::StringArray groupNames(const FilterDesign& design)
{
    juce::StringArray names;
    for (const auto& group : design.groups)
        names.add(group.name);
    return names;
}

class HostileFilterFiles : public ::testing::TestWithParam<HostileFilterCase>
{
};

// Whatever a damaged file yields must keep the design invariants and write
// back to a file that reads as the same design.
TEST_P(HostileFilterFiles, LoadWhatIsUsableOrNothing)
{
    const auto& c = GetParam();
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile("User.filter");
    ASSERT_TRUE(file.replaceWithText(c.text));

    const auto design = FilterDesign::loadFromFile(file);
    EXPECT_EQ(groupNames(design), c.expectedGroups);
    // Loading a damaged file must leave its text exactly as written.
    EXPECT_EQ(file.loadFileAsString(), c.text) << "reading never touches the file";

    // The design that survived is written out and parsed again; it must read back equal, showing
    // the kept groups still satisfy every rule reading enforces.
    const auto again = FilterDesign::fromText(design.toXml()->toString());
    EXPECT_EQ(again, design);
}

// Several cases yield nothing at all, even though an earlier group is well formed: a truncated
// file, nesting too deep, a document type, and a file over the size limit ("t|" × 600000 is 1.2 MB
// of tag text). Damage that breaks the whole document loses every group, while an over-long name
// loses only its own group.
INSTANTIATE_TEST_SUITE_P(
    FilterDesign, HostileFilterFiles,
    ::testing::Values(
        HostileFilterCase{"empty file", "", {}},
        HostileFilterCase{"not XML", "\x01\x02 this is not a filter", {}},
        HostileFilterCase{"truncated inside a group",
                          "<Filter><group name=\"A\" tags=\"x|y\"/><group name=\"B\" tags=\"z", {}},
        HostileFilterCase{"unknown elements still yield groups, nested content ignored",
                          "<Filter><group name=\"A\" tags=\"x\"><inner><more/></inner></group>"
                          "<mystery name=\"B\" tags=\"y\" colour=\"red\"/></Filter>",
                          {"A", "B"}},
        HostileFilterCase{"an element without name joins as the unassigned group, kept last",
                          "<Filter><other/><group name=\"A\" tags=\"x\"/></Filter>", {"A", ""}},
        HostileFilterCase{"deep nesting is refused before parsing",
                          "<Filter><group name=\"A\" tags=\"x\"/>" + repeated("<a>", 200000) + "</Filter>", {}},
        HostileFilterCase{"quoted markup cannot hide nesting",
                          "<Filter><group name=\"A\" tags=\"x\"/>" + repeated("<a b=\"/>\">", 100) + "</Filter>", {}},
        HostileFilterCase{"document types and entities are refused",
                          "<!DOCTYPE Filter [<!ENTITY e \"eeeeeeee\">]><Filter><group name=\"&e;\" tags=\"x\"/>"
                          "</Filter>",
                          {}},
        HostileFilterCase{"an over-long group name drops that group only",
                          "<Filter><group name=\"" + repeated("n", 300) + "\" tags=\"x\"/>"
                                                                         "<group name=\"B\" tags=\"y\"/></Filter>",
                          {"B"}},
        HostileFilterCase{"more groups than allowed are cut",
                          [] {
                              juce::String text("<Filter>");
                              // 400 groups exceed FilterDesign::maxGroups; the expected names run
                              // from G0 to maxGroups−1, so the earliest groups are kept.
                              for (int i = 0; i < 400; ++i)
                                  text << "<group name=\"G" << i << "\" tags=\"t" << i << "\"/>";
                              return text + "</Filter>";
                          }(),
                          [] {
                              juce::StringArray names;
                              for (int i = 0; i < FilterDesign::maxGroups; ++i)
                                  names.add("G" + juce::String(i));
                              return names;
                          }()},
        HostileFilterCase{"a file over the size limit reads as nothing",
                          "<Filter><group name=\"A\" tags=\"" + repeated("t|", 600000) + "\"/></Filter>", {}}));

TEST(FilterDesign, AMillionTagsAreCutAndRepeatsInAGroupDropped)
{
    juce::StringArray tags;
    // i % 500000 makes each of t0 to t499999 appear twice, so the first maxTags tags are distinct
    // and in order, as the last check expects.
    for (int i = 0; i < 1000000; ++i)
        tags.add("t" + juce::String(i % 500000));
    juce::XmlElement root("Filter");
    auto* big = root.createNewChildElement("group");
    big->setAttribute("name", "Big");
    big->setAttribute("tags", tags.joinIntoString("|"));
    auto* after = root.createNewChildElement("group");
    after->setAttribute("name", "After");
    after->setAttribute("tags", "late");

    const auto design = FilterDesign::fromXml(&root);
    ASSERT_EQ(design.groups.size(), 1) << "reading stops once the tag limit is reached";
    EXPECT_EQ(design.groups[0].tags.size(), FilterDesign::maxTags);
    EXPECT_EQ(design.groups[0].tags[FilterDesign::maxTags - 1], "t" + juce::String(FilterDesign::maxTags - 1));

    juce::XmlElement repeats("Filter");
    auto* group = repeats.createNewChildElement("group");
    group->setAttribute("name", "R");
    // The repeated a and b are dropped within the group, and so is the 300-character tag.
    group->setAttribute("tags", "a|b|a|" + repeated("x", 300) + "|b|c");
    EXPECT_EQ(FilterDesign::fromXml(&repeats).groups[0].tags, juce::StringArray({"a", "b", "c"}));
}

TEST(FilterDesign, InvalidUtf8KeepsTheReadableGroups)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile("Broken.filter");
    // The name holds one invalid byte, and the tags and the file's end hold cut-off multi-byte
    // sequences.
    const char bytes[] = "<Filter><group name=\"Mo\xff" "od\" tags=\"Warm|D\xc3\"/><group name=\"B\" tags=\"y\xe2\x82\"/>"
                         "</Filter>\xf0\x9f";
    // sizeof − 1 leaves out the literal's terminating zero.
    ASSERT_TRUE(file.replaceWithData(bytes, sizeof(bytes) - 1));

    const auto design = FilterDesign::loadFromFile(file);
    ASSERT_EQ(design.groups.size(), 2);
    // The invalid byte becomes a single U+FFFD replacement character, while the surrounding "Mo"
    // and "od" are kept.
    EXPECT_EQ(design.groups[0].name, juce::String::fromUTF8("Mo\xef\xbf\xbdod"));
    EXPECT_EQ(design.groups[0].tags[0], "Warm");
    EXPECT_EQ(design.groups[1].name, "B");
}
} // namespace
