#include "HostSandbox.h"
#include "HostedInstance.h"
#include "WrapperParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// An LV2 host knows the plug-in's parameter values only from what the plug-in
// sends it: the values shown after instantiation and after a session's state
// is restored must be the plug-in's, not the host's last guess.
namespace mirelund::test
{
namespace
{
class HostedLv2Values : public ::testing::Test
{
protected:
    void SetUp() override { formats.addDefaultFormats(); }

    std::unique_ptr<juce::AudioPluginInstance> createInstance (const char* formatName, const juce::String& identifier)
    {
        return createPreparedInstance (formats, formatName, identifier);
    }

    static void runBlock (juce::AudioPluginInstance& instance) { runSilentBlock (instance); }

    /** Parameter values by name (LV2 hosts order properties as they like). */
    static std::map<juce::String, float> valuesByName (juce::AudioPluginInstance& instance)
    {
        std::map<juce::String, float> values;
        for (auto* p : instance.getParameters())
            if (! isAddedByTheWrapper (instance, *p))
                values[p->getName (64)] = p->getValue();
        return values;
    }

    juce::AudioPluginFormatManager formats;
};

TEST_F (HostedLv2Values, HostSeesThePluginsValuesAfterInstantiationAndRestore)
{
    auto saved = createInstance ("LV2", MIRELUND_LV2_URI);
    auto restored = createInstance ("LV2", MIRELUND_LV2_URI);
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (restored, nullptr);

    // After instantiation: the values of a fresh VST3 instance of the same plug-in.
    const auto vst3Bundle = juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    auto reference = createInstance ("VST3", vst3Bundle.getFullPathName());
    ASSERT_NE (reference, nullptr);
    runBlock (*restored);
    const auto expectedFresh = valuesByName (*reference);
    const auto freshValues = valuesByName (*restored);
    ASSERT_EQ (freshValues.size(), 28u);
    for (const auto& [name, value] : expectedFresh)
        EXPECT_NEAR (freshValues.at (name), value, 1.0e-6f) << name;

    // Values set through the host, saved, restored into the other instance.
    juce::Random random (99);
    for (auto* p : saved->getParameters())
        p->setValueNotifyingHost (random.nextFloat());
    runBlock (*saved);
    runBlock (*saved);
    juce::MemoryBlock state;
    saved->getStateInformation (state);
    ASSERT_GT (state.getSize(), 100u);

    restored->setStateInformation (state.getData(), (int) state.getSize());
    runBlock (*restored);

    // The plug-in's reading of the saved values (switches and lists snap to
    // their steps): what the saving instance reports once it has run.
    const auto expected = valuesByName (*saved);
    const auto actual = valuesByName (*restored);
    int moved = 0;
    for (const auto& [name, value] : expected)
    {
        EXPECT_NEAR (actual.at (name), value, 1.0e-6f) << name;
        if (std::abs (actual.at (name) - freshValues.at (name)) > 1.0e-3f)
            ++moved;
    }
    EXPECT_GE (moved, 20) << "the restore moved the values away from the defaults";

    for (auto* instance : { saved.get(), restored.get(), reference.get() })
        instance->releaseResources();
}

// The LV2 description's defaults are written at build time from a plug-in
// instance: they must be the factory defaults a fresh instance has (here, as
// in a user's first session, with no saved default state), never the
// defaults the person building it saved for themselves.
TEST_F (HostedLv2Values, DescriptionDefaultsAreAFreshInstancesDefaults)
{
    auto lv2 = createInstance ("LV2", MIRELUND_LV2_URI);
    const auto vst3Bundle = juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
    auto reference = createInstance ("VST3", vst3Bundle.getFullPathName());
    ASSERT_NE (lv2, nullptr);
    ASSERT_NE (reference, nullptr);

    std::map<juce::String, float> described;
    for (auto* p : lv2->getParameters())
        described[p->getName (64)] = p->getDefaultValue();
    int compared = 0;
    for (auto* p : reference->getParameters())
    {
        // JUCE's VST3 wrapper adds its bypass, MIDI controller and program parameters.
        if (isAddedByTheWrapper (*reference, *p))
            continue;
        ASSERT_EQ (described.count (p->getName (64)), 1u) << p->getName (64);
        EXPECT_NEAR (described.at (p->getName (64)), p->getDefaultValue(), 1.0e-6f) << p->getName (64);
        ++compared;
    }
    EXPECT_EQ (compared, 28);

    for (auto* instance : { lv2.get(), reference.get() })
        instance->releaseResources();
}
} // namespace
} // namespace mirelund::test
