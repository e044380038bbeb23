/*
 * Feeds FiltersEditor a user filter file with malformed, foreign or oversized content. Each case
 * checks that the factory groups come through unchanged and that only the expected user groups are
 * loaded. Every HostileFile pairs a byte generator with the user group names expected after the
 * factory groups. The fixture writes those bytes over userFilterFile, builds an editor on it and
 * splits groupNames at the factory design's group count.
 */
#include "BrowserTestSupport.h"
#include "browser/filters/FilterDesignEdits.h"
#include "browser/filters/FiltersEditor.h"

using namespace mirelund::test;

namespace
{
struct HostileFile
{
    const char* what;
    std::function<juce::MemoryBlock()> bytes;
    juce::StringArray expectedUserGroups;
};

void PrintTo(const HostileFile& c, std::ostream* os)
{
    *os << c.what;
}

juce::MemoryBlock textBlock(const juce::String& text)
{
    // Copies the UTF-8 bytes without the terminating null, since getNumBytesAsUTF8 does not count
    // it.
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

juce::MemoryBlock manyTags(int count)
{
    juce::MemoryOutputStream out;
    // Tags are the hexadecimal forms of 0, 1, 2, … so they are all distinct. The trailing "After"
    // group shows whether anything after the long list survives: with 100,000 tags only "Many" is
    // expected.
    out << "<Filter><group name=\"Many\" tags=\"";
    for (int i = 0; i < count; ++i)
        out << (i > 0 ? "|" : "") << juce::String::toHexString(i);
    out << "\"/><group name=\"After\" tags=\"x\"/></Filter>";
    return out.getMemoryBlock();
}

juce::MemoryBlock deepNesting()
{
    juce::MemoryOutputStream out;
    // A valid group followed by 100,000 opening elements that are never closed. The expected
    // result is no user groups, so even the leading "Ok" group is not kept.
    out << "<Filter><group name=\"Ok\" tags=\"a\"/>";
    for (int i = 0; i < 100000; ++i)
        out << "<g>";
    return out.getMemoryBlock();
}

juce::MemoryBlock invalidUtf8()
{
    juce::MemoryOutputStream out;
    // The invalid bytes sit inside the first group's name attribute. The rest of the document,
    // including a second group, stays well-formed.
    out << "<Filter><group name=\"Bad";
    const unsigned char broken[] = { 0xc3, 0x28, 0xff, 0xfe, 0x80 };
    out.write(broken, sizeof(broken));
    out << "\" tags=\"Live|Studio\"/><group name=\"Good\" tags=\"Tape\"/></Filter>";
    return out.getMemoryBlock();
}

class FilterUserFileHostile : public BrowserSourcesFixture, public ::testing::WithParamInterface<HostileFile>
{
};

TEST_P(FilterUserFileHostile, LoadsWhatIsUsableOrNothingAndKeepsTheFactoryGroups)
{
    settingsFolder.createDirectory();
    const auto data = GetParam().bytes();
    ASSERT_TRUE(userFilterFile.replaceWithData(data.getData(), data.getSize()));

    FiltersEditor editor(userFilterFile);
    editor.setFactoryDesign(factoryDesign());
    const auto names = FilterDesignEdits::groupNames(editor.getDesign());
    juce::StringArray userGroups;
    // Names past the factory group count belong to the user file; the factory names are checked
    // separately below.
    for (int i = factoryDesign().groups.size(); i < names.size(); ++i)
        userGroups.add(names[i]);
    // Looks only at the first three names when at least three exist. A shorter list is compared
    // whole and fails there, rather than being read past its end.
    EXPECT_EQ(names.size() >= 3 ? juce::StringArray(names.begin(), 3) : names,
              juce::StringArray({ "Type", "Character", "Motion" }));
    EXPECT_EQ(userGroups, GetParam().expectedUserGroups) << userGroups.joinIntoString("/");
    // Even the 100,000-tag file may not leave the design much above FilterDesign::maxTags tags.
    EXPECT_LE(editor.getDesign().getAllTags().size(), FilterDesign::maxTags + 16);
}

// The two manyTags cases differ only in count: a million tags loads no user group at all, while a
// hundred thousand keeps "Many" but loses "After".
INSTANTIATE_TEST_SUITE_P(
    Files, FilterUserFileHostile,
    ::testing::Values(
        HostileFile { "unknown elements still give groups",
                      [] { return textBlock("<Filter><banana name=\"Use\" tags=\"Live\"/><x/></Filter>"); },
                      { "Use" } },
        HostileFile { "another root", [] { return textBlock("<Skin><group name=\"Use\" tags=\"Live\"/></Skin>"); }, {} },
        HostileFile { "truncated", [] { return textBlock("<Filter><group name=\"Use\" tags=\"Li"); }, {} },
        HostileFile { "not XML at all", [] { return textBlock("\x01\x02 PK zip?"); }, {} },
        HostileFile { "a million tags: too large to read", [] { return manyTags(1000000); }, {} },
        HostileFile { "a hundred thousand tags are cut", [] { return manyTags(100000); }, { "Many" } },
        HostileFile { "deep nesting", deepNesting, {} },
        // Each broken byte reads as U+FFFD; the name stays usable and nothing else is lost.
        HostileFile { "invalid UTF-8", invalidUtf8,
                      { juce::String(juce::CharPointer_UTF8("Bad\xef\xbf\xbd(\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd")),
                        "Good" } }),
    [](const auto& info) { return "case" + std::to_string(info.index); });
} // namespace
