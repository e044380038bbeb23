/*
 * Checks the factory preset package exactly as the build produced it. The tests cover its
 * signature against the compiled-in key, its metadata, and every preset's values, tags and
 * uniqueness. They also compare the Cords preset with the factory default state file and each
 * preset's tags with the package's filter design. The FactoryLibrary fixture opens the package for
 * each test and offers two helpers: factoryDesign reads the package's single .filter entry, and
 * read parses a preset entry against the test host's parameter manager.
 */
#include "ContentTestSupport.h"

#include "content/FilterDesign.h"
#include "content/PackageSignature.h"

#include <gtest/gtest.h>

#include <set>

using namespace mirelund::test;

namespace
{
/** The package the build made from presets/Factory, opened with the key compiled into the program. */
class FactoryLibrary : public ::testing::Test
{
  protected:
    ContentPackage package{juce::File(MIRELUND_FACTORY_PACKAGE), PackageSignature::getPackagePublicKey(), testKind()};
    TestPresetHost host;

    FilterDesign factoryDesign() const
    {
        // Asking for up to 2 matches lets the check below see a second .filter entry instead of
        // stopping at the first.
        const auto filters = package.findEntries("*.filter", 2);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_EQ(filters.size(), 1);
        juce::MemoryBlock bytes;
        package.readEntry(filters[0], bytes);
        return FilterDesign::fromText(bytes.toString());
    }

    Preset read(const juce::String& entryName) const
    {
        auto stream = package.createEntryStream(entryName);
        // The preset takes the entry name minus its last extension, so "Cords.mrprs2" is named
        // "Cords".
        return Preset(*stream, host.manager, false, entryName.upToLastOccurrenceOf(".", false, false));
    }
};

TEST_F(FactoryLibrary, BuiltPackageVerifiesWithTheCompiledInKey)
{
    ASSERT_TRUE(package.isValid());
    EXPECT_EQ(package.getProduct(), "Mirelund");
    EXPECT_EQ(package.getAuthor(), "T7R Group");
    EXPECT_TRUE(package.hasEntry("- Init -.mrprs2"));
    EXPECT_TRUE(package.hasEntry("Cords.mrprs2"));
    // The library must hold at least 32 presets.
    EXPECT_GE(package.findEntries("*.mrprs2", 1000).size(), 32);
}

TEST_F(FactoryLibrary, EveryPresetIsCompleteTaggedFromTheFilterDesignAndDistinct)
{
    const auto design = factoryDesign();
    ASSERT_GE(design.groups.size(), 4);

    std::set<std::string> valueSets;
    const auto entries = package.findEntries("*.mrprs2", 1000);
    for (const auto& entryName : entries)
    {
        SCOPED_TRACE(entryName.toStdString());
        const auto preset = read(entryName);
        // A complete preset has exactly 28 entries, and the loop requires them in index order 0 to
        // 27.
        ASSERT_EQ(preset.getEntries().size(), 28);
        for (int i = 0; i < 28; ++i)
        {
            const auto& entry = preset.getEntries()[i];
            EXPECT_EQ(entry.index, i);
            // Each text must survive the parameter's own parsing unchanged.
            auto* parameter = host.manager.getParameter(entry.index);
            // Setting the stored text and reading it back catches any value the parameter would
            // round, clamp or reword, so the preset must hold exactly the text the parameter
            // itself produces.
            parameter->setValueFromText(entry.value, false);
            EXPECT_EQ(parameter->getValueText(), entry.value) << parameter->getName();
        }
        EXPECT_EQ(preset.getAuthor(), "T7R Group");
        EXPECT_TRUE(preset.getDescription().isNotEmpty());
        EXPECT_GE(preset.getTags().size(), 2);
        for (const auto& tag : preset.getTags())
            EXPECT_TRUE(design.containsTag(tag)) << tag;

        // All 28 value texts joined with ";" form one key per sound; if two presets share every
        // value, the set ends up smaller than the entry count.
        juce::String values;
        for (const auto& entry : preset.getEntries())
            values << entry.value << ";";
        valueSets.insert(values.toStdString());
    }
    EXPECT_EQ(valueSets.size(), (size_t) entries.size()) << "no two presets sound the same";
}

TEST_F(FactoryLibrary, CordsHoldsTheFactoryDefaultValues)
{
    // The expected values come from the source tree's default state file, not from the package, so
    // Cords is compared with an independent source.
    const auto state =
        juce::XmlDocument::parse(juce::File(MIRELUND_SOURCE_DIR).getChildFile("resources/FactoryDefaultState.xml"));
    ASSERT_NE(state, nullptr);
    // The Preset element under ParametersState holds the default values and tags.
    const auto* defaults = state->getChildByName("ParametersState")->getChildByName("Preset");
    Preset expected;
    expected.readFromXml(defaults, host.manager, false);

    const auto cords = read("Cords.mrprs2");
    ASSERT_EQ(expected.getEntries().size(), 28);
    ASSERT_EQ(cords.getEntries().size(), 28);
    for (int i = 0; i < 28; ++i)
    {
        EXPECT_EQ(cords.getEntries()[i].index, expected.getEntries()[i].index);
        EXPECT_EQ(cords.getEntries()[i].value, expected.getEntries()[i].value);
    }
    EXPECT_EQ(cords.getTags(), juce::StringArray({"Flanger", "Neutral", "Free running", "Medium"}));
    // The tags must also equal those in the default state file, which ties the two sources
    // together.
    EXPECT_EQ(cords.getTags(), expected.getTags()) << "the default state names the preset as it is";
}

// The browse groups only help when every preset can be found through them:
// each preset names its type, its character and its motion, and exactly one
// depth that matches how far its LFO actually sweeps.
TEST_F(FactoryLibrary, EveryPresetCarriesItsTypeAndTheDepthItsLfoSweeps)
{
    const auto design = factoryDesign();
    const auto typeGroup = design.indexOfGroup("Type");
    const auto depthGroup = design.indexOfGroup("Depth");
    ASSERT_GE(typeGroup, 0);
    ASSERT_GE(depthGroup, 0);
    EXPECT_EQ(design.groups[depthGroup].tags, juce::StringArray({"Shallow", "Medium", "Deep"}));
    // Only the left/mid LFO depth decides which depth tag is correct.
    const auto depthIndex = host.manager.getIndexOf("LFO Depth L/M");

    for (const auto& entryName : package.findEntries("*.mrprs2", 1000))
    {
        SCOPED_TRACE(entryName.toStdString());
        const auto preset = read(entryName);
        juce::StringArray types, depths;
        for (const auto& tag : preset.getTags())
        {
            if (design.groups[typeGroup].tags.contains(tag))
                types.add(tag);
            if (design.groups[depthGroup].tags.contains(tag))
                depths.add(tag);
        }
        EXPECT_FALSE(types.isEmpty());
        for (const auto* groupName : {"Character", "Motion"})
        {
            const auto group = design.indexOfGroup(groupName);
            ASSERT_GE(group, 0) << groupName;
            auto found = false;
            for (const auto& tag : preset.getTags())
                found = found || design.groups[group].tags.contains(tag);
            EXPECT_TRUE(found) << "no " << groupName << " tag";
        }
        // Exactly one depth tag is allowed, whereas type tags may be several.
        ASSERT_EQ(depths.size(), 1);

        // -1 marks "not found": real depths are at least 0, so the ASSERT below fails if no entry
        // has the depth index.
        double depth = -1.0;
        for (const auto& entry : preset.getEntries())
            if (entry.index == depthIndex)
                depth = entry.value.getDoubleValue();
        ASSERT_GE(depth, 0.0);
        // The depth is parsed from the stored text; below 0.25 is Shallow, below 0.6 is Medium and
        // the rest is Deep, so 0.25 is Medium and 0.6 is Deep.
        EXPECT_EQ(depths[0], depth < 0.25 ? "Shallow" : depth < 0.6 ? "Medium" : "Deep") << depth;
    }
}
} // namespace
