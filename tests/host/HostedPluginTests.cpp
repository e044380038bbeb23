#include "HostSandbox.h"
#include "WrapperParameters.h"
#include "PluginAllocationGuard.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/vst2.x/aeffectx.h>

#include <gtest/gtest.h>

// The built plug-in binaries loaded the way a DAW loads them: through JUCE's
// hosting classes, checked only through what a host can see.
namespace mirelund::test
{
namespace
{
struct Format
{
    const char* formatName;
    juce::String fileOrIdentifier;
    /** LV2 parameters are properties without an order; hosts sort them as they like. */
    bool keepsParameterOrder;
};

std::ostream& operator<< (std::ostream& stream, const Format& format)
{
    return stream << format.formatName;
}

const Format vst2 { "VST", MIRELUND_VST2_BINARY, true };
// JUCE's VST3 host takes the bundle folder, not the binary inside it.
const Format vst3 {
    "VST3", juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName(),
    true
};
const Format lv2 { "LV2", MIRELUND_LV2_URI, false };

const juce::StringArray expectedNames {
    "Preamp",           "M/S Mode",          "Channels Crossfade", "Delay Offset L/M",       "Delay Offset R/S",
    "Delay Offset Link", "LFO Rate L/M",     "LFO Rate R/S",       "LFO Note Rate L/M",      "LFO Note Rate R/S",
    "LFO Rate Link",    "LFO Depth L/M",     "LFO Depth R/S",      "LFO Depth Link",         "Feedback L/M",
    "Feedback R/S",     "Feedback Link",     "LFO Sync",           "LFO Phase Shift",        "LFO Voltage Curve",
    "BBD Length",       "BBD Frequency Range", "Low Cut",          "Gain L/M",               "Gain R/S",
    "Mistress Auto Mix Mode", "FX Amount",   "Output Volume"
};

/** Loads one built binary through JUCE's plug-in format manager. */
class PluginLoader
{
protected:
    void load (const Format& wanted)
    {
        formats.addDefaultFormats();
        juce::AudioPluginFormat* format = nullptr;
        for (auto* candidate : formats.getFormats())
            if (candidate->getName() == wanted.formatName)
                format = candidate;
        ASSERT_NE (format, nullptr) << "JUCE host built without " << wanted.formatName;

        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, wanted.fileOrIdentifier);
        ASSERT_EQ (found.size(), 1) << wanted.fileOrIdentifier;
        description = *found[0];

        juce::String error;
        instance = formats.createPluginInstance (description, sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;
    }

    void unload()
    {
        if (instance != nullptr)
            instance->releaseResources();
        instance.reset();
    }

    /** The plug-in's own parameters, without those JUCE's wrappers add. */
    juce::Array<juce::AudioProcessorParameter*> pluginParameters() const
    {
        juce::Array<juce::AudioProcessorParameter*> result;
        for (auto* p : instance->getParameters())
            if (! isAddedByTheWrapper (*instance, *p))
                result.add (p);
        return result;
    }

    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const
    {
        for (auto* p : pluginParameters())
            if (p->getName (64) == name)
                return p;
        return nullptr;
    }

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 256;
    juce::AudioPluginFormatManager formats;
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

class HostedPlugin : public ::testing::TestWithParam<Format>, protected PluginLoader
{
protected:
    void SetUp() override { load (GetParam()); }
    void TearDown() override { unload(); }
};

class HostedPluginTexts : public HostedPlugin
{
};

TEST_P (HostedPlugin, DescribesItself)
{
    EXPECT_EQ (instance->getName(), "Mirelund");
    EXPECT_EQ (description.manufacturerName, "T7R Group Audio Software");
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_FALSE (description.isInstrument);
}

class HostedVst2 : public ::testing::Test, protected PluginLoader
{
protected:
    void SetUp() override { load (vst2); }
    void TearDown() override { unload(); }
};

TEST_F (HostedVst2, AnswersTheIdentityQueries)
{
    // Straight to the plug-in's VST2 entry points, as a VST2 host asks.
    struct EffectFinder : juce::ExtensionsVisitor
    {
        void visitVSTClient (const VSTClient& client) override { effect = static_cast<AEffect*> (client.getAEffectPtr()); }
        AEffect* effect = nullptr;
    } finder;
    instance->getExtensions (finder);
    auto* effect = finder.effect;
    ASSERT_NE (effect, nullptr);
    EXPECT_EQ (effect->uniqueID, 0x4d724c33) << "unique id MrL3";
    EXPECT_EQ (effect->dispatcher (effect, effGetVendorVersion, 0, 0, nullptr, 0.0f), 0x10302);

    char text[256] {};
    effect->dispatcher (effect, effGetVendorString, 0, 0, text, 0.0f);
    EXPECT_STREQ (text, "T7R Group Audio Software");
    std::fill (std::begin (text), std::end (text), 0);
    effect->dispatcher (effect, effGetEffectName, 0, 0, text, 0.0f);
    EXPECT_STREQ (text, "Mirelund");
}

TEST_P (HostedPlugin, ExposesTheTwentyEightParameters)
{
    const auto parameters = pluginParameters();
    ASSERT_EQ (parameters.size(), expectedNames.size());
    juce::StringArray names;
    for (auto* p : parameters)
        names.add (p->getName (64));

    if (! GetParam().keepsParameterOrder)
    {
        names.sort (false);
        auto sortedExpectation = expectedNames;
        sortedExpectation.sort (false);
        EXPECT_EQ (names, sortedExpectation);
        return;
    }
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ (names[i], expectedNames[i]) << "parameter " << i;
}

// LV2 has no way to ask a plug-in for a value's text, so this runs for VST2 and VST3.
TEST_P (HostedPluginTexts, ShowsDisplayTextsForValues)
{
    struct Case
    {
        const char* name;
        float value;
        const char* text;
    };
    const Case cases[] { { "Output Volume", 0.25f, "-12.0dB" },
                         { "Output Volume", 0.0f, "-Inf." },
                         { "Channels Crossfade", 0.25f, "75/25%" },
                         { "LFO Phase Shift", 0.5f, "90 deg" },
                         { "M/S Mode", 1.0f, "On" } };
    for (const auto& c : cases)
    {
        auto* parameter = parameterNamed (c.name);
        ASSERT_NE (parameter, nullptr) << c.name;
        parameter->setValueNotifyingHost (c.value);
        EXPECT_EQ (parameter->getCurrentValueAsText(), c.text) << c.name << " at " << c.value;
    }

    // VST3 hosts also ask about values the parameter does not hold.
    if (juce::String (GetParam().formatName) == "VST3")
    {
        auto* volume = parameterNamed ("Output Volume");
        volume->setValueNotifyingHost (0.5f);
        EXPECT_EQ (volume->getText (0.25f, 64), "-12.0dB");
        EXPECT_EQ (volume->getText (0.5f, 64), "0.0dB");
    }
}

// Before activation (JUCE's VST2 host reads it with the instance; its VST3
// host asks only when it prepares, its LV2 host reads a port after a run),
// after activation, and after a second one at another rate.
TEST_P (HostedPlugin, ReportsOneSampleOfLatency)
{
    if (juce::String (GetParam().formatName) == "VST")
    {
        EXPECT_EQ (instance->getLatencySamples(), 1) << "before activation";
    }

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    for (const double rate : { sampleRate, 96000.0 })
    {
        instance->prepareToPlay (rate, blockSize);
        buffer.clear();
        instance->processBlock (buffer, midi);
        EXPECT_EQ (instance->getLatencySamples(), 1) << "after activation at " << rate << " Hz";
        instance->releaseResources();
    }
}

// The whole process call of each format, the client wrapper included, must
// not allocate inside the plug-in binary (JUCE's own hosting code around it
// may; it is not counted).
TEST_P (HostedPlugin, ProcessCallAllocatesNothingInThePlugin)
{
    instance->prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    juce::Random random (5);
    const auto fill = [&]
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 0.5f - 0.25f);
    };
    for (int block = 0; block < 4; ++block)
    {
        fill();
        instance->processBlock (buffer, midi);
    }

    size_t allocations = 0;
    for (int block = 0; block < 16; ++block)
    {
        fill();
        PluginAllocationGuard guard;
        instance->processBlock (buffer, midi);
        allocations += guard.getCount();
    }
    EXPECT_EQ (allocations, 0u);

    // The guard sees the plug-in's allocations: saving the state allocates.
    PluginAllocationGuard guard;
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    EXPECT_GT (guard.getCount(), 0u) << "the guard must see allocations made inside the plug-in";
}

TEST_P (HostedPlugin, StereoAudioPassesWithOneSampleOfDelayWhenSetDry)
{
    // Auto mix off and FX Amount 0 leave only the dry path at unity gain
    // (Output Volume 0.5 is 0 dB): what comes out is what went in, one
    // sample later.
    const std::vector<std::pair<const char*, float>> drySettings { { "Mistress Auto Mix Mode", 0.0f },
                                                                  { "FX Amount", 0.0f },
                                                                  { "Output Volume", 0.5f } };
    for (const auto& [name, value] : drySettings)
    {
        auto* parameter = parameterNamed (name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    instance->prepareToPlay (sampleRate, blockSize);
    juce::Random random (42);
    juce::MidiBuffer midi;
    float previous[2] {};
    const int blocks = (int) sampleRate / blockSize; // one second: smoothed values have settled
    for (int block = 0; block <= blocks; ++block)
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, (random.nextFloat() - 0.5f) * (ch == 0 ? 0.8f : 0.5f));
        const juce::AudioBuffer<float> input (buffer);
        instance->processBlock (buffer, midi);

        if (block == blocks)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                {
                    const float expected = i == 0 ? previous[ch] : input.getSample (ch, i - 1);
                    ASSERT_NEAR (buffer.getSample (ch, i), expected, 1.0e-5f) << "channel " << ch << " sample " << i;
                }
        for (int ch = 0; ch < 2; ++ch)
            previous[ch] = input.getSample (ch, blockSize - 1);
    }
}

const auto formatName = [] (const auto& info) { return juce::String (info.param.formatName).toStdString(); };
INSTANTIATE_TEST_SUITE_P (BuiltFormats, HostedPlugin, ::testing::Values (vst2, vst3, lv2), formatName);
INSTANTIATE_TEST_SUITE_P (BuiltFormats, HostedPluginTexts, ::testing::Values (vst2, vst3), formatName);
} // namespace
} // namespace mirelund::test
