/*
 * Tests where an instance's state comes from. They check the compiled-in factory document, fresh
 * instances starting with the "Cords" values and reporting them as host defaults, and a user
 * default saved to a file that later instances load. Restoring the factory default deletes that
 * file, and an unusable file is ignored. The state dump is touched only through the dump steps.
 * Each test gets its own TestFolders tree, so every file lands in a throw-away folder.
 * factoryValues reads the resource from the source tree to give the expected values.
 */
#include "StateTestSupport.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
// Read from the source tree at test time, so the compiled-in copy can be compared against it.
const juce::File factoryDocumentFile { MIRELUND_SOURCE_DIR "/resources/FactoryDefaultState.xml" };

class DefaultStateTest : public ::testing::Test
{
protected:
    /** The "Cords" values as the factory document lists them, by parameter name. */
    static juce::StringPairArray factoryValues()
    {
        juce::StringPairArray values;
        const auto document = juce::parseXML (factoryDocumentFile);
        const auto* parameters =
            document->getChildByName ("ParametersState")->getChildByName ("Preset")->getChildByName ("Parameters");
        for (auto* param : parameters->getChildIterator())
            values.set (param->getStringAttribute ("name"), param->getStringAttribute ("value"));
        return values;
    }

    static void expectFactoryValues (const Instance& instance)
    {
        const auto values = factoryValues();
        // ASSERT only leaves this helper. 28 matches the host slots checked in the next test.
        ASSERT_EQ (values.size(), 28);
        for (const auto& name : values.getAllKeys())
            EXPECT_EQ (instance.text (name), values[name]) << name;
        EXPECT_EQ (instance.text ("Preset Name"), "Cords");
        EXPECT_EQ (instance.text ("Real-time Processing Quality"), "Normal");
        EXPECT_EQ (instance.text ("Offline Processing Quality"), "Normal");
    }

    juce::File userDataFile (const char* name) const
    {
        // Both the user default (Mirelund.ini) and the dump (Mirelund.dump) live in this folder.
        return folders.roots().userApplicationData.getChildFile ("T7R Group/Mirelund").getChildFile (name);
    }

    TestFolders folders;
};

TEST_F (DefaultStateTest, TheCompiledInDocumentIsTheResourceByteForByte)
{
    Instance instance (folders.roots());
    juce::MemoryBlock resource;
    ASSERT_TRUE (factoryDocumentFile.loadFileAsData (resource));
    // Checked first so the MemoryBlock below copies exactly that many bytes from
    // getDefaultStateData.
    ASSERT_EQ (instance.plugin().getDefaultStateSize(), 2924);
    EXPECT_EQ (resource, juce::MemoryBlock (instance.plugin().getDefaultStateData(), 2924));
}

TEST_F (DefaultStateTest, AFreshInstanceStartsWithCordsAndItsValuesAreTheHostDefaults)
{
    Instance instance (folders.roots());
    expectFactoryValues (instance);

    // The defaults snapshot comes after the default state, so a host's
    // "reset parameter" goes back to Cords, not to the definition.
    const auto& hostParameters = instance.processor.getParameters();
    // In a fresh instance each slot's current value is its host default, because the snapshot is
    // taken after the factory state is applied.
    for (int slot = 0; slot < 28; ++slot)
        EXPECT_EQ (hostParameters[slot]->getDefaultValue(), hostParameters[slot]->getValue()) << "slot " << slot;
    EXPECT_NE (instance.manager().getDefaultNormalisedValue (20), 0.8f) << "BBD Length 512, not the definition's 256";
}

TEST_F (DefaultStateTest, SavedDefaultStateIsWhereNewInstancesStart)
{
    juce::String savedFeedback, savedOutput;
    {
        Instance instance (folders.roots());
        // Values, both quality settings and a MIDI mapping are changed, so the saved file must
        // carry all of them.
        instance.set ("Feedback L/M", "0.75");
        instance.set ("Output Volume", "0.25");
        instance.set ("Real-time Processing Quality", "Draft");
        instance.set ("Offline Processing Quality", "Ultra");
        instance.plugin().getMidiControlMap().assign (&instance.parameter ("LFO Depth L/M"), 1);
        savedFeedback = instance.text ("Feedback L/M");
        savedOutput = instance.text ("Output Volume");
        ASSERT_TRUE (instance.plugin().saveDefaultState());
    }

    const auto file = userDataFile ("Mirelund.ini");
    ASSERT_TRUE (file.existsAsFile());
    // The file is XML despite its .ini name.
    EXPECT_TRUE (file.loadFileAsString().startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    Instance next (folders.roots());
    EXPECT_EQ (next.text ("Feedback L/M"), savedFeedback);
    EXPECT_EQ (next.text ("Output Volume"), savedOutput);
    EXPECT_EQ (next.text ("Real-time Processing Quality"), "Draft");
    EXPECT_EQ (next.text ("Offline Processing Quality"), "Ultra");
    // Expects the real-time choice, Draft, rather than the offline Ultra.
    EXPECT_EQ (next.text ("Processing Quality"), "Draft");
    EXPECT_EQ (next.plugin().getMidiControlMap().getParameter (1), &next.parameter ("LFO Depth L/M"));
    // Slot 27 is Output Volume; its saved value becomes its host default.
    EXPECT_EQ (next.manager().getDefaultNormalisedValue (27), next.parameter ("Output Volume").getNormalisedValue())
        << "the user's default is also the host's default value";
}

TEST_F (DefaultStateTest, RestoringTheFactoryDefaultDeletesTheFileAndNewInstancesStartWithCords)
{
    Instance instance (folders.roots());
    instance.set ("Feedback L/M", "0.9");
    instance.set ("Offline Processing Quality", "High");
    ASSERT_TRUE (instance.plugin().saveDefaultState());

    // Deletes the file and also resets the live instance, which is why the same instance is
    // checked right after.
    instance.plugin().restoreFactoryDefaultState();
    EXPECT_FALSE (userDataFile ("Mirelund.ini").exists());
    expectFactoryValues (instance);

    Instance next (folders.roots());
    expectFactoryValues (next);
}

TEST_F (DefaultStateTest, AnUnusableUserDefaultFileLeavesTheFactoryDefaultInForce)
{
    juce::String cordsText;
    {
        Instance instance (folders.roots());
        // A fresh instance's own state text serves as a valid template for the broken variants.
        cordsText = instance.plugin().createStateXml (true)->toString();
    }
    // Feedback is also changed to 0.9, so accepting the foreign state would show in the value read
    // back.
    const auto foreign = cordsText.replace ("application=\"Mirelund\"", "application=\"Elsewhere\"")
                             .replace ("value=\"0.012\"", "value=\"0.9\"");
    const std::pair<const char*, juce::String> cases[] {
        { "empty", "" },
        { "not XML", "Mirelund defaults" },
        { "truncated", cordsText.replace ("value=\"0.012\"", "value=\"0.9\"").dropLastCharacters (40) },
        { "another product's state", foreign },
    };
    for (const auto& [label, content] : cases)
    {
        // Each case overwrites the same file before a new instance starts, so the cases do not
        // affect one another.
        ASSERT_TRUE (userDataFile ("Mirelund.ini").replaceWithText (content)) << label;
        Instance instance (folders.roots());
        EXPECT_EQ (instance.text ("Feedback L/M"), "0.012") << label;
    }
}

/** The product with the dump steps callable, as the "host.exe" host runs them. */
class DumpingMirelund : public Mirelund
{
public:
    using Mirelund::Mirelund;
    using Mirelund::loadStateDump;
    using Mirelund::writeStateDump;
};

TEST_F (DefaultStateTest, TheStateDumpCarriesTheWholeStateToTheNextRun)
{
    {
        auto product = std::make_unique<DumpingMirelund> (folders.roots());
        auto* dumping = product.get();
        Instance instance (std::move (product));
        instance.set ("Feedback L/M", "0.3");
        instance.set ("Offline Processing Quality", "Draft");
        // Written explicitly here; the test then checks that it creates the dump but no user
        // default.
        dumping->writeStateDump();
    }
    EXPECT_TRUE (userDataFile ("Mirelund.dump").existsAsFile());
    EXPECT_FALSE (userDataFile ("Mirelund.ini").exists()) << "the dump is not the user's default";

    auto product = std::make_unique<DumpingMirelund> (folders.roots());
    auto* dumping = product.get();
    Instance instance (std::move (product));
    // A new instance ignores the dump and starts at the factory's 0.012 until loadStateDump is
    // called.
    EXPECT_EQ (instance.text ("Feedback L/M"), "0.012");
    dumping->loadStateDump();
    EXPECT_EQ (instance.text ("Feedback L/M"), "0.3");
    EXPECT_EQ (instance.text ("Offline Processing Quality"), "Draft");
}

TEST_F (DefaultStateTest, OnlyTheHostExeHostTouchesTheStateDump)
{
    const auto dump = userDataFile ("Mirelund.dump");
    ASSERT_TRUE (dump.getParentDirectory().createDirectory());
    {
        Instance instance (folders.roots());
        instance.set ("Feedback L/M", "0.9");
        // The dump is written by hand with Feedback at 0.9, so reading it would show as 0.9
        // instead of 0.012.
        ASSERT_TRUE (dump.replaceWithText (instance.plugin().createStateXml (false)->toString()));
    }
    const auto dumpText = dump.loadFileAsString();

    {
        Instance instance (folders.roots());
        EXPECT_EQ (instance.text ("Feedback L/M"), "0.012") << "this test program is not host.exe";
        instance.set ("Feedback L/M", "0.5");
    }
    // The text is compared whole, so any write when the instance is destroyed, even of the same
    // values, would show up.
    EXPECT_EQ (dump.loadFileAsString(), dumpText) << "nor does it write the dump when an instance goes";
}
} // namespace
} // namespace mirelund::test
