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
    ContentPackage package{juce::File(MIRELUND_FACTORY_PACKAGE), PackageSignature::getPackagePublicKey()};
    TestPresetHost host;

    FilterDesign factoryDesign() const
    {
        const auto filters = package.findEntries("*.filter", 2);
        EXPECT_EQ(filters.size(), 1);
        juce::MemoryBlock bytes;
        package.readEntry(filters[0], bytes);
        const auto xml = juce::XmlDocument::parse(bytes.toString());
        return FilterDesign::fromXml(xml.get());
    }

    Preset read(const juce::String& entryName) const
    {
        auto stream = package.createEntryStream(entryName);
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
        ASSERT_EQ(preset.getEntries().size(), 28);
        for (int i = 0; i < 28; ++i)
        {
            const auto& entry = preset.getEntries()[i];
            EXPECT_EQ(entry.index, i);
            // Each text must survive the parameter's own parsing unchanged.
            auto* parameter = host.manager.getParameter(entry.index);
            parameter->setValueFromText(entry.value, false);
            EXPECT_EQ(parameter->getValueText(), entry.value) << parameter->getName();
        }
        EXPECT_EQ(preset.getAuthor(), "T7R Group");
        EXPECT_TRUE(preset.getDescription().isNotEmpty());
        EXPECT_GE(preset.getTags().size(), 2);
        for (const auto& tag : preset.getTags())
            EXPECT_TRUE(design.containsTag(tag)) << tag;

        juce::String values;
        for (const auto& entry : preset.getEntries())
            values << entry.value << ";";
        valueSets.insert(values.toStdString());
    }
    EXPECT_EQ(valueSets.size(), (size_t) entries.size()) << "no two presets sound the same";
}

TEST_F(FactoryLibrary, CordsHoldsTheFactoryDefaultValues)
{
    const auto state =
        juce::XmlDocument::parse(juce::File(MIRELUND_SOURCE_DIR).getChildFile("resources/FactoryDefaultState.xml"));
    ASSERT_NE(state, nullptr);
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
    EXPECT_EQ(cords.getTags(), juce::StringArray({"Flanger", "Neutral", "Free running"}));
}
} // namespace
