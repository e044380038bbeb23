/*
 * Drives the product through a RecordingProcessor, whose recorder logs the calls that reach the
 * DSP core. It checks what a host sees: 28 automatable slots in parameter index order, their texts
 * and defaults, latency, bus layouts, identity values and elapsed time. Host writes and changes
 * made inside the product travel in opposite directions. A host write reaches the core at the next
 * block and is not reported back, while an inside change is reported to host listeners once.
 * Offline rendering switches the active quality between its real-time and offline settings.
 */
#include "RecordingPlugin.h"
#include "TestFolders.h"

#include "parameters/MirelundParameterManager.h"
#include "plugin/BuildInfo.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
namespace
{
using Kind = RecordingCore::Kind;

/** Counts what the plug-in tells the host about its parameters. */
struct HostListener : juce::AudioProcessorListener
{
    // Records every value change the processor reports; the automation test expects none after a
    // host's own write and exactly one after an inside change.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { begun.push_back (index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ended.push_back (index); }

    std::vector<std::pair<int, float>> changes;
    std::vector<int> begun, ended;
};

class ProcessorTest : public ::testing::Test
{
protected:
    // The host parameter by slot, next to the product's own Parameter by index; for the 28 host
    // slots the two numbers are the same.
    juce::AudioProcessorParameter& hostParameter (int slot) const { return *host.processor.getParameters()[slot]; }
    Parameter& parameter (int index) const { return *host.plugin->getParameterManager().getParameter (index); }

    TestFolders folders;
    RecordingProcessor host { folders.roots() };
};

TEST_F (ProcessorTest, HostSeesTheTwentyEightPresetParametersInIndexOrder)
{
    const auto& hostParameters = host.processor.getParameters();
    ASSERT_EQ (hostParameters.size(), 28);

    // A separately loaded definition supplies the expected names, so the order is checked slot by
    // slot.
    MirelundParameterManager definition;
    definition.loadDefinition();
    for (int slot = 0; slot < 28; ++slot)
        EXPECT_EQ (hostParameters[slot]->getName (100), definition.getNameOf (slot)) << "slot " << slot;

    EXPECT_EQ (hostParameters[0]->getName (100), "Preamp");
    EXPECT_EQ (hostParameters[27]->getName (100), "Output Volume");
    // Limited to 6 characters, the host name shortens to "Output".
    EXPECT_EQ (hostParameters[27]->getName (6), "Output");
    // Indices 28 and 29 have no slot, so hosts never see them.
    EXPECT_EQ (host.plugin->getHostSlots().getSlotOfIndex (28), -1) << "Current BBD Frequency is display-only";
    EXPECT_EQ (host.plugin->getHostSlots().getSlotOfIndex (29), -1) << "Processing Quality is not automated";
}

TEST_F (ProcessorTest, HostTextsAreTheParametersDisplayTexts)
{
    struct Case
    {
        int slot;
        float value;
        const char* text;
    };
    // Each case sets the value through the host and reads its text back. For example, a quarter on
    // Output Volume gives -12.0dB, zero gives -Inf., and a half on Preamp gives +12.0dB.
    const Case cases[] { { 27, 0.25f, "-12.0dB" }, { 27, 0.0f, "-Inf." }, { 0, 0.5f, "+12.0dB" },
                         { 14, 1.0f, "+100%" },    { 18, 1.0f, "180 deg" }, { 1, 1.0f, "On" } };
    for (const auto& c : cases)
    {
        hostParameter (c.slot).setValue (c.value);
        EXPECT_EQ (hostParameter (c.slot).getText (hostParameter (c.slot).getValue(), 0), c.text) << "slot " << c.slot;
    }

    // A host asking about a value other than the current one (VST3 and LV2
    // hosts do) gets that value's text, and the live value stays.
    hostParameter (27).setValue (0.5f);
    // The text for 0.25 is computed without setting that value, so the live value stays at 0.5.
    EXPECT_EQ (hostParameter (27).getText (0.25f, 0), "-12.0dB");
    EXPECT_FLOAT_EQ (parameter (27).getNormalisedValue(), 0.5f);
    // A length limit of 3 shortens the same value's text to "0.0".
    EXPECT_EQ (hostParameter (27).getText (0.5f, 3), "0.0");
}

TEST_F (ProcessorTest, LatencyIsOneSampleAfterConstructionAndEveryPrepare)
{
    // Latency is one sample even before any prepare, and it stays one for a new rate or a repeated
    // prepare.
    EXPECT_EQ (host.processor.getLatencySamples(), 1);
    for (double rate : { 44100.0, 96000.0, 96000.0 })
    {
        host.processor.prepareToPlay (rate, 256);
        EXPECT_EQ (host.processor.getLatencySamples(), 1) << rate;
    }
}

TEST_F (ProcessorTest, BusLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto disabled = juce::AudioChannelSet::disabled();
    struct Case
    {
        juce::AudioChannelSet input, output;
        bool supported;
    };
    // Mono or stereo in with stereo out, and mono to mono, are supported. Stereo to mono, a
    // disabled bus on either side, and a 5.1 input are refused.
    const Case cases[] { { mono, stereo, true },      { stereo, stereo, true },
                         { mono, mono, true },        { stereo, mono, false },
                         { disabled, stereo, false }, { juce::AudioChannelSet::create5point1(), stereo, false },
                         { stereo, disabled, false } };
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (host.processor.checkBusesLayoutSupported (layout), c.supported)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST_F (ProcessorTest, HostAutomationReachesTheCoreAndIsNotEchoed)
{
    HostListener listener;
    host.processor.prepareToPlay (44100.0, 32);
    host.processor.addListener (&listener);
    host.recorder().clear();

    // setValue writes the normalised value; for this on/off parameter 0 means off.
    hostParameter (5).setValue (0.0f); // "Delay Offset Link" Off, as a host's automation writes it
    // The parameter's own value changes at once, before any processing.
    EXPECT_FALSE (parameter (5).getBoolValue());
    // The core takes the change at the start of the next block, before its audio.
    juce::AudioBuffer<float> buffer (2, 32);
    buffer.clear();
    juce::MidiBuffer midi;
    host.processor.processBlock (buffer, midi);
    // The core hears of the change exactly once during the block.
    const auto told = host.recorder().calls ({ Kind::parameter });
    ASSERT_EQ (told.size(), 1u);
    EXPECT_EQ (told[0].parameterIndex, 5);
    const auto calls = host.recorder().calls ({ Kind::parameter, Kind::stereo });
    ASSERT_EQ (calls.size(), 2u);
    // The parameter call comes before the stereo audio call, so the block's audio already uses the
    // new value.
    EXPECT_EQ (calls[0].kind, Kind::parameter);
    EXPECT_TRUE (listener.changes.empty()) << "the host's own change came back to it";

    // A change made inside the plug-in (editor, MIDI) is reported once.
    parameter (3).setNormalisedValue (0.3f, true);
    // The change is reported with its index and normalised value, and the host parameter reads the
    // same value.
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0].first, 3);
    EXPECT_FLOAT_EQ (listener.changes[0].second, 0.3f);
    EXPECT_FLOAT_EQ (hostParameter (3).getValue(), 0.3f);
    host.processor.removeListener (&listener);
}

TEST_F (ProcessorTest, GesturesReachTheHostParameterOfTheSlot)
{
    HostListener listener;
    host.processor.addListener (&listener);
    parameter (11).beginChangeGesture();
    parameter (11).endChangeGesture();
    // Parameter 29 has no host slot, so its gesture reaches no listener.
    parameter (29).beginChangeGesture(); // no host slot: nothing to tell
    parameter (29).endChangeGesture();
    EXPECT_EQ (listener.begun, std::vector<int> { 11 });
    EXPECT_EQ (listener.ended, std::vector<int> { 11 });
    host.processor.removeListener (&listener);
}

TEST_F (ProcessorTest, HostDefaultValuesAreTheStoredDefaults)
{
    auto& manager = host.plugin->getParameterManager();
    for (int slot : { 0, 6, 8, 27 })
        EXPECT_FLOAT_EQ (hostParameter (slot).getDefaultValue(), manager.getDefaultNormalisedValue (slot));
    // Later changes do not move the defaults a host resets to.
    const float before = hostParameter (6).getDefaultValue();
    hostParameter (6).setValue (0.9f);
    // setValue moves only the current value; the default a host resets to stays put.
    EXPECT_FLOAT_EQ (hostParameter (6).getDefaultValue(), before);
}

TEST_F (ProcessorTest, OfflineRenderingSwitchesTheActiveQuality)
{
    // The active quality parameter copies either the real-time or the offline setting, depending
    // on the processor's mode.
    auto* active = host.plugin->getQualityParameter();
    ASSERT_NE (active, nullptr);
    host.plugin->getRealtimeQuality()->setValueFromText ("Draft", true);
    host.plugin->getOfflineQuality()->setValueFromText ("Ultra", true);

    juce::AudioBuffer<float> buffer (2, 32);
    buffer.clear();
    juce::MidiBuffer midi;
    host.processor.prepareToPlay (44100.0, 32);
    // prepareToPlay in real-time mode applies the real-time setting.
    EXPECT_EQ (active->getValueText(), "Draft");

    host.processor.setNonRealtime (true);
    // After the switch to non-real-time, the first block processed applies the offline setting.
    host.processor.processBlock (buffer, midi);
    EXPECT_EQ (active->getValueText(), "Ultra") << "first offline block";

    // Changing the offline setting during the render applies at once.
    host.plugin->getOfflineQuality()->setValueFromText ("High", true);
    EXPECT_EQ (active->getValueText(), "High");

    host.processor.setNonRealtime (false);
    host.processor.processBlock (buffer, midi);
    EXPECT_EQ (active->getValueText(), "Draft") << "back to real time";

    host.processor.setNonRealtime (true);
    // Preparing in offline mode applies the offline setting, which by now is High.
    host.processor.prepareToPlay (44100.0, 32);
    EXPECT_EQ (active->getValueText(), "High") << "offline prepare";
}

TEST_F (ProcessorTest, IdentityValues)
{
    const auto& p = *host.plugin;
    EXPECT_EQ (host.processor.getName(), "Mirelund");
    EXPECT_EQ (p.getDescription(), "Analog BBD Stereo Flanger");
    // Version, build id and date come from the build (see BuildInfoTests).
    EXPECT_EQ (p.getVersion(), juce::String (BuildInfo::getVersion()));
    EXPECT_EQ (p.getBuildDate(), juce::String (BuildInfo::getBuildDate()));
    EXPECT_EQ (p.getBuildId(), juce::String (BuildInfo::getBuildId()));
    EXPECT_EQ (p.getBuildBranch(), "master");
    EXPECT_EQ (p.getFirstYear(), "2013");
    EXPECT_EQ (p.getArchitecture(), "64bit");
    // The product code gives the same ".mrccmap" extension that the map tests use.
    EXPECT_EQ (MidiControlMap::getFileExtension (p.getProductCode()), ".mrccmap");
    EXPECT_EQ (host.processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (host.processor.acceptsMidi());
    EXPECT_FALSE (host.processor.producesMidi());
    // No bypass parameter is offered to the host.
    EXPECT_EQ (host.processor.getBypassParameter(), nullptr);
}

TEST_F (ProcessorTest, ElapsedSecondsCountProcessedAudio)
{
    host.processor.prepareToPlay (48000.0, 480);
    juce::AudioBuffer<float> buffer (2, 480);
    buffer.clear();
    juce::MidiBuffer midi;
    for (int i = 0; i < 150; ++i)
        host.processor.processBlock (buffer, midi);
    // 150 blocks of 480 samples make 72000 samples, which at 48000 Hz is exactly 1.5 seconds.
    EXPECT_NEAR (host.plugin->getElapsedSeconds(), 1.5, 1e-9);
}
} // namespace
} // namespace mirelund::test
