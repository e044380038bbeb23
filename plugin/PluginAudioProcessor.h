#pragma once

#include "plugin/BasePlugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** What the host's plug-in wrapper talks to: a juce::AudioProcessor that owns
    one BasePlugin and forwards every host call to it. One stereo input bus
    "Input", one stereo output bus "Output"; one host parameter per host slot
    of the plug-in. */
class PluginAudioProcessor : public juce::AudioProcessor
{
public:
    /** The host-visible face of one host slot. Its slot number is fixed at creation. */
    class PluginAudioProcessorParameter;

    /** Takes the plug-in, initialises it and creates the host parameters and the core. */
    explicit PluginAudioProcessor (std::unique_ptr<BasePlugin> pluginToOwn);
    ~PluginAudioProcessor() override;

    BasePlugin& getPlugin() const noexcept { return *plugin; }

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    /** The host bypasses: the core still runs and fades itself out. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    bool canAddBus (bool) const override { return false; }
    bool canRemoveBus (bool) const override { return false; }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return plugin->producesMidi(); }
    bool supportsMPE() const override { return false; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override { return nullptr; }

    /** A new host wrapper around the plug-in's persistent editor; null exactly
        when hasEditor is false. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return plugin->getEditor() != nullptr; }

    /** The programs are the product's factory presets (one nameless program
        when it has none), so hosts list them in their own preset menus. */
    int getNumPrograms() override;
    /** The program last chosen, or the one whose preset a restored state
        holds; 0 when it holds none of them. */
    int getCurrentProgram() override;
    /** Loads the program's factory preset as the preset browser does. */
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    /** Factory presets keep their names. */
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Reports a plug-in-side change of a slot's parameter to the host. Any thread. */
    void notifyHostOfSlotChange (int slot, float normalisedValue);
    /** Opens and closes a host change gesture on a slot. */
    void beginSlotGesture (int slot);
    void endSlotGesture (int slot);

private:
    void createHostParameters();
    PluginAudioProcessorParameter* getSlotParameter (int slot) const noexcept;
    /** Under LV2: tells the host every host parameter's current value. */
    void reportValuesToLv2Host();
    /** The program whose factory preset the preset name shows, or 0. */
    int findProgramOfCurrentPreset() const;

    std::unique_ptr<BasePlugin> plugin;
    juce::Array<PluginAudioProcessorParameter*> slotParameters;
    const juce::StringArray programNames;
    // Hosts ask for it from any thread, the audio thread included.
    std::atomic<int> currentProgram { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginAudioProcessor)
};

/** One host parameter: reads and writes the parameter in its slot, or a
    stored value when the slot is empty. Changes from the host are marked so
    that the plug-in does not report them back.

    Its ID, "p" followed by the parameter's index, is what VST3 and LV2 hosts
    store automation and port values under; it must never change. */
class PluginAudioProcessor::PluginAudioProcessorParameter : public juce::AudioProcessorParameterWithID
{
public:
    PluginAudioProcessorParameter (BasePlugin& owner, int slotNumber, bool numericText);

    /** The stable host ID of the parameter in a slot ("p" + index; "slot" + slot number when empty). */
    static juce::String makeParameterID (const BasePlugin& owner, int slotNumber);

    int getSlot() const noexcept { return slot; }

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override { return {}; }
    juce::String getText (float value, int maximumStringLength) const override;
    /** The value a typed text stands for (its display forms, item names, any
        case); the current value when the text means nothing. */
    float getValueForText (const juce::String& text) const override;
    bool isAutomatable() const override { return true; }
    bool isMetaParameter() const override;
    /** Switches and enumerations report their steps (and item names through
        getText) to VST3 and LV2 hosts; VST2 keeps JUCE's continuous default. */
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;

private:
    /** Steps of the slot's switch or enumeration, 0 for continuous parameters. */
    int getDiscreteSteps() const;

    BasePlugin& plugin;
    const int slot;
    const bool useNumericText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginAudioProcessorParameter)
};
