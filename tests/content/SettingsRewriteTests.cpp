// The small settings files beside the user presets (favourites, user tags on
// read-only presets, the user's filter design) are only replaced by content
// their own reader takes back: escaping ("&" becomes "&amp;") can grow an edit
// past the read limit, and such a file would lose every record it held.
#include "ContentTestSupport.h"

#include "content/FilterDesign.h"
#include "content/UserAttributes.h"
#include "content/UserTagging.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mirelund::test;

namespace
{
/** Texts of "&" that escape to five times their length: their raw bytes are
    well within the file's read limit, the escaped file is not. */
juce::StringArray escapingTexts(int count, int length)
{
    juce::StringArray texts;
    for (int i = 0; i < count; ++i)
        texts.add(juce::String::repeatedString("&", length) + juce::String(i));
    return texts;
}

/** One settings file: how an edit storing the texts is saved (false when the
    save failed), and what the file reads back as (the stored texts, sorted). */
struct SettingsFile
{
    const char* fileName;
    std::function<bool(const juce::File&, const juce::StringArray&)> save;
    std::function<juce::StringArray(const juce::File&)> read;
    int count, length; // texts that escape past this file's read limit
    bool editAdds;     // the edit adds to what the file held (else it replaces it)
};

juce::StringArray sortedCopy(juce::StringArray texts)
{
    texts.sort(false);
    return texts;
}

const SettingsFile settingsFiles[] = {
    {"User.favorites",
     [](const juce::File& file, const juce::StringArray& texts)
     {
         ContentSource::UserAttributes set("favorites", file, true);
         for (const auto& text : texts)
             set.add(text);
         return set.save();
     },
     [](const juce::File& file)
     {
         ContentSource::UserAttributes set("favorites", file, true);
         set.load({});
         return sortedCopy(set.getNames());
     },
     4, 1024 * 1024, true},
    {"Factory.tagging",
     [](const juce::File& file, const juce::StringArray& texts)
     {
         ContentSource::UserTagging tagging(file);
         tagging.setTags("Item", texts);
         return tagging.save();
     },
     [](const juce::File& file)
     {
         ContentSource::UserTagging tagging(file);
         tagging.load({});
         return sortedCopy(tagging.getTags("Item"));
     },
     4, 1024 * 1024, false},
    {"User.filter",
     [](const juce::File& file, const juce::StringArray& texts)
     {
         FilterDesign design;
         design.addGroup(TagGroup{0, "Mine", texts});
         return design.saveToFile(file);
     },
     [](const juce::File& file)
     {
         const auto design = FilterDesign::loadFromFile(file);
         return design.groups.isEmpty() ? juce::StringArray() : sortedCopy(design.groups.getFirst().tags);
     },
     1000, 250, false},
};

class SettingsRewrite : public ::testing::TestWithParam<SettingsFile>
{
  protected:
    TemporaryFolder temp;
    juce::File file = temp.folder.getChildFile(GetParam().fileName);
};

TEST_P(SettingsRewrite, AnEditThatEscapesPastTheReadLimitIsRefusedAndKeepsTheOldFile)
{
    const auto& settings = GetParam();
    ASSERT_TRUE(settings.save(file, {"Before"}));
    juce::MemoryBlock before;
    ASSERT_TRUE(file.loadFileAsData(before));

    const auto grown = escapingTexts(settings.count, settings.length);
    EXPECT_FALSE(settings.save(file, grown));

    juce::MemoryBlock after;
    ASSERT_TRUE(file.loadFileAsData(after));
    EXPECT_TRUE(after == before) << "the old file is untouched";
    EXPECT_EQ(settings.read(file), juce::StringArray({"Before"}));
    EXPECT_EQ(temp.folder.findChildFiles(juce::File::findFiles, false, "*").size(), 1)
        << "no temporary is left behind";
}

TEST_P(SettingsRewrite, AnEditWhoseEscapedTextFitsIsWrittenAndReadsBack)
{
    const auto& settings = GetParam();
    ASSERT_TRUE(settings.save(file, {"Before"}));

    // Half as many texts: the escaped file stays within the read limit.
    const auto fitting = escapingTexts(settings.count / 2, settings.length);
    ASSERT_TRUE(settings.save(file, fitting));
    auto expected = fitting;
    if (settings.editAdds)
        expected.add("Before");
    EXPECT_EQ(settings.read(file), sortedCopy(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsRewrite, ::testing::ValuesIn(settingsFiles),
                         [](const auto& info)
                         { return juce::String(info.param.fileName).replaceCharacter('.', '_').toStdString(); });
} // namespace
