#include "HostSandbox.h"
#include "WrapperParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

// The plug-in's state as a host keeps it in a project: saved through one
// loaded binary, restored into a second instance of it.
namespace mirelund::test
{
namespace
{
struct StateFormat
{
    const char* formatName;
    juce::String fileOrIdentifier;
};

std::ostream& operator<< (std::ostream& stream, const StateFormat& format)
{
    return stream << format.formatName;
}

const StateFormat vst2State { "VST", MIRELUND_VST2_BINARY };
// JUCE's VST3 host takes the bundle folder, not the binary inside it.
const StateFormat vst3State {
    "VST3", juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName()
};

class HostedState : public ::testing::TestWithParam<StateFormat>
{
protected:
    void SetUp() override { formats.addDefaultFormats(); }

    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::AudioPluginFormat* format = nullptr;
        for (auto* candidate : formats.getFormats())
            if (candidate->getName() == GetParam().formatName)
                format = candidate;
        if (format == nullptr)
            return nullptr;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().fileOrIdentifier);
        if (found.size() != 1)
            return nullptr;
        juce::String error;
        return formats.createPluginInstance (*found[0], 44100.0, 256, error);
    }

    /** The plug-in's own parameters: not the hidden MIDI controller ones JUCE's VST3 wrapper adds. */
    static juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioPluginInstance& instance)
    {
        juce::Array<juce::AudioProcessorParameter*> result;
        for (auto* p : instance.getParameters())
            if (! isAddedByTheWrapper (instance, *p))
                result.add (p);
        return result;
    }

    juce::AudioPluginFormatManager formats;
};

TEST_P (HostedState, StateSavedByOneInstanceRestoresIntoAnother)
{
    auto saved = createInstance();
    auto restored = createInstance();
    auto fresh = createInstance();
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (restored, nullptr);
    ASSERT_NE (fresh, nullptr);
    const auto savedParameters = pluginParameters (*saved);
    const auto restoredParameters = pluginParameters (*restored);
    const auto freshParameters = pluginParameters (*fresh);
    ASSERT_EQ (savedParameters.size(), 28);
    ASSERT_EQ (restoredParameters.size(), 28);

    juce::Random random (4711);
    for (auto* p : savedParameters)
        p->setValueNotifyingHost (random.nextFloat());

    juce::MemoryBlock state;
    saved->getStateInformation (state);
    ASSERT_GT (state.getSize(), 100u);
    restored->setStateInformation (state.getData(), (int) state.getSize());

    // The restored instance holds exactly the saved state: saving it again
    // gives the same bytes (all values, qualities, CC map and preset name).
    juce::MemoryBlock again;
    restored->getStateInformation (again);
    EXPECT_EQ (again, state);

    // What the host sees of it. The saving side's host keeps the raw values it
    // sent (switches and lists included); it learns the plug-in's own
    // reading of them when it gets its state back.
    saved->setStateInformation (state.getData(), (int) state.getSize());
    int changedFromStart = 0;
    for (int i = 0; i < savedParameters.size(); ++i)
    {
        auto* expected = savedParameters[i];
        auto* actual = restoredParameters[i];
        ASSERT_EQ (actual->getName (64), expected->getName (64));
        EXPECT_EQ (actual->getValue(), expected->getValue()) << expected->getName (64);
        EXPECT_EQ (actual->getCurrentValueAsText(), expected->getCurrentValueAsText()) << expected->getName (64);
        if (actual->getValue() != freshParameters[i]->getValue())
            ++changedFromStart;
    }
    EXPECT_GE (changedFromStart, 24) << "the restore really moved the parameters away from the default state";

    for (auto* instance : { saved.get(), restored.get(), fresh.get() })
        instance->releaseResources();
}

// A host that restores a project and closes it again at once (a session
// loaded and abandoned, a plug-in scan that restores a state) destroys
// instances while the plug-in's own message thread still reports the
// restore's changes to the host's wrapper.
TEST_P (HostedState, InstancesClosedRightAfterARestoreGoCleanly)
{
    juce::MemoryBlock state;
    {
        auto source = createInstance();
        ASSERT_NE (source, nullptr);
        juce::Random random (99);
        for (auto* p : pluginParameters (*source))
            p->setValueNotifyingHost (random.nextFloat());
        source->getStateInformation (state);
    }
    ASSERT_GT (state.getSize(), 100u);

    for (int round = 0; round < 10; ++round)
    {
        auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        instance->setStateInformation (state.getData(), (int) state.getSize());
        juce::MemoryBlock again;
        instance->getStateInformation (again);
        EXPECT_EQ (again, state) << "round " << round;
        instance.reset();
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedState, ::testing::Values (vst2State, vst3State),
                          [] (const auto& info) { return juce::String (info.param.formatName).toStdString(); });
} // namespace
} // namespace mirelund::test
