// Every reader of outside XML in the content layer against the same table of
// damaged and hostile documents, and against paths that are not files.
#include "ContentTestSupport.h"

#include "content/ContentSource.h"
#include "content/FilterDesign.h"
#include "content/Preset.h"
#include "content/UntrustedText.h"
#include "content/UserAttributes.h"
#include "content/UserTagging.h"
#include "support/HostileXml.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** One reader: writes its good document, and says whether a file reads as
    that document (true) or was refused (false). */
struct Reader
{
    const char* name;
    const char* extension;
    // goodDocument returns a valid document's text and may write a scratch file in the given
    // folder along the way.
    std::function<juce::String(const juce::File& folder)> goodDocument;
    // Each reads checks one fact the good document carries: 28 preset entries, two tags on "Jet
    // Stream", "Jet Stream" among the favourites, or two filter tags.
    std::function<bool(const juce::File& file)> reads;
    /** The reader's own nesting limit. */
    int maxDepth = UntrustedText::maxXmlDepth;
};

// Several readers capture host by reference, so the returned list must not outlive it; both tests
// keep host alive through their loops.
std::vector<Reader> contentReaders(TestPresetHost& host)
{
    return {
        {"preset", ".mrprs2",
         [&host](const juce::File&)
         {
             Preset preset;
             // The good preset is the slot's current state, that is, the values TestPresetHost
             // loaded.
             host.fillPresetFromSlot(preset, 0);
             return preset.toXmlText(host.manager);
         },
         [&host](const juce::File& file) { return Preset(file, host.manager, false).getEntries().size() == 28; }},
        {"user tagging", ".tagging",
         [](const juce::File& folder)
         {
             // The scratch file is named write.tagging, separate from the doc file the test
             // overwrites with each variant.
             const auto file = folder.getChildFile("write.tagging");
             ContentSource::UserTagging tagging(file);
             tagging.setTags("Jet Stream", {"Wide", "Slow"});
             EXPECT_TRUE(tagging.save());
             return file.loadFileAsString();
         },
         [](const juce::File& file)
         {
             ContentSource::UserTagging tagging(file);
             tagging.load({});
             return tagging.getTags("Jet Stream").size() == 2;
         }},
        {"favourites", ".favorites",
         [](const juce::File& folder)
         {
             const auto file = folder.getChildFile("write.favorites");
             ContentSource::UserAttributes favourites("Favorites", file, true);
             favourites.add("Jet Stream");
             EXPECT_TRUE(favourites.save());
             return file.loadFileAsString();
         },
         [](const juce::File& file)
         {
             ContentSource::UserAttributes favourites("Favorites", file, true);
             favourites.load({});
             return favourites.contains("Jet Stream");
         }},
        {"filter", ".filter",
         [](const juce::File&) {
             return FilterDesign::fromText("<Filter><group name=\"Speed\" tags=\"Slow|Fast\"/></Filter>")
                 .toXml()
                 ->toString();
         },
         [](const juce::File& file) { return FilterDesign::loadFromFile(file).getAllTags().size() == 2; },
         FilterDesign::maxNesting},
    };
}

TEST(HostileReaders, EveryContentReaderRefusesDamagedAndHostileDocumentsWhole)
{
    TemporaryFolder temp;
    TestPresetHost host;
    for (const auto& reader : contentReaders(host))
    {
        const auto good = reader.goodDocument(temp.folder);
        const auto file = temp.folder.getChildFile(juce::String("doc") + reader.extension);
        ASSERT_TRUE(file.replaceWithText(good));
        // The good document must read first; otherwise refusing every variant would prove nothing.
        ASSERT_TRUE(reader.reads(file)) << reader.name << ": the good document itself";

        // Each hostile variant must be refused as a whole, with no partial result.
        for (const auto& variant : hostileVariantsOf(good))
        {
            ASSERT_TRUE(file.replaceWithText(variant.text));
            EXPECT_FALSE(reader.reads(file)) << reader.name << ": " << variant.what;
        }
        // Harmless variants, nested up to the reader's limit, must still read as the good
        // document.
        for (const auto& variant : harmlessVariantsOf(good, reader.maxDepth))
        {
            ASSERT_TRUE(file.replaceWithText(variant.text));
            EXPECT_TRUE(reader.reads(file)) << reader.name << ": " << variant.what;
        }
    }
}

TEST(HostileReaders, EveryContentReaderReadsOnlyRegularFiles)
{
    TemporaryFolder temp;
    TestPresetHost host;
    for (const auto& reader : contentReaders(host))
        for (const auto& [what, path] : wrongKindsOfFile(temp.folder, reader.extension))
            EXPECT_FALSE(reader.reads(path)) << reader.name << ": " << what; // returns: nothing blocked
}
} // namespace
