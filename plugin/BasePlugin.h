#pragma once

#include "dsp/SampleRateContext.h"
#include "parameters/IndexRange.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"
#include "plugin/HostSlotTable.h"
#include "plugin/MidiControlMap.h"
#include "plugin/PluginFolders.h"
#include "plugin/PresetSlot.h"
#include "plugin/ProcessContext.h"
#include "plugin/ProductIdentity.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <memory>

class BasePluginCore;
class EnumParameter;
class PluginAudioProcessor;

/** The framework's product-neutral plug-in: parameters and their host
    slots, folders, the MIDI controller map, processing quality, the sample
    rate and the lock that serialises every call into the DSP core.

    `PluginAudioProcessor` owns one and forwards the host's calls to it. A
    product derives (through an effect flavour such as `LumenrailEffect`) and
    answers the identity and hook questions. The plug-in listens synchronously
    to every parameter: a change reaches the core and the host from whichever
    thread made it. */
class BasePlugin : public Parameter::Listener, public ProductIdentity
{
public:
    static constexpr int numPresetSlots = 16;
    /** The slot of the normal presets, and the one for values presets do not carry. */
    static constexpr int presetSlot = 0;
    static constexpr int notPresetableSlot = 13;
    static constexpr int realtimeQualityIndex = 100009;
    static constexpr int offlineQualityIndex = 100010;

    /** Takes the product's parameter manager, reads its definition and adds the
        two processing-quality clones. The roots locate every folder (see
        FolderRoots::fromSystem for the platform's). Call setProcessor and
        initialise before use; the processor does both. */
    BasePlugin (std::unique_ptr<ParameterManager> parameterManager, const FolderRoots& folderRoots);
    ~BasePlugin() override;

    //==============================================================================
    // Parameter::Listener: every parameter reports here on its changing thread.
    void parameterChanged (Parameter& parameter) override;
    void parameterGestureStarted (Parameter& parameter) override;
    void parameterGestureEnded (Parameter& parameter) override;

    //==============================================================================
    // Hooks of the plug-in flavour and product.

    /** Whether the plug-in sends MIDI to the host. */
    virtual bool producesMidi() const { return false; }
    /** The latency the host must compensate, in samples at the host rate. */
    virtual int getLatency() const { return 0; }
    /** Whether a main input/output pair of channel sets can be processed. */
    virtual bool isBusesLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output) const;
    /** Whether the product has presets (and thus preset slot 0 and the preset folders). */
    virtual bool hasPresets() const { return false; }
    /** How many parameters, from index 0, a preset carries; they are also the host's. */
    virtual int getNumPresetParameters() const { return 0; }
    /** Creates the DSP core (replacing any earlier one). Message thread, outside the core lock. */
    virtual void initCore() {}
    /** The host (re)prepared playback; called without the core lock. */
    virtual void prepare (bool sampleRateChanged, bool blockSizeChanged);
    /** The host released playback resources. */
    virtual void release() {}
    /** Processes one host block (audio thread, denormals off). */
    virtual void process (ProcessContext& context);
    /** The core, or null before initCore. */
    virtual BasePluginCore* getCore() const { return nullptr; }
    /** Whether a mono input may feed a mono output. */
    virtual bool supportsMonoToMono() const { return false; }
    /** Whether process should read the host's tempo and position. */
    virtual bool needsTransportInfo() const { return false; }
    /** The host tempo changed (audio thread). */
    virtual void tempoChanged (float newTempo, float oldTempo) { juce::ignoreUnused (newTempo, oldTempo); }
    /** The parameter indexes the host sees, in slot order: preset slot 0's ranges when the product has presets. */
    virtual IndexRanges getHostParameterRanges() const;

    /** Creates the editor component once; the plug-in keeps it for its whole life.
        The skinned editor plugs in here; until then there is none. */
    virtual juce::Component* createEditorComponent() { return nullptr; }

    /** Saves the plug-in state for the host's project. The state document is
        added together with the default-state handling; until then the host gets no chunk. */
    virtual void getStateInformation (juce::MemoryBlock& destination) { juce::ignoreUnused (destination); }
    /** Restores a state saved by getStateInformation; nothing is restored yet. */
    virtual void setStateInformation (const void* data, int sizeInBytes) { juce::ignoreUnused (data, sizeInBytes); }

    //==============================================================================
    // Lifecycle, driven by PluginAudioProcessor.

    /** The processor that owns this plug-in; needed before initialise. */
    void setProcessor (PluginAudioProcessor* owner) noexcept { processor = owner; }
    PluginAudioProcessor* getProcessor() const noexcept { return processor; }
    /** Works out the folders, sets up the preset slot and builds the host slots. */
    void initialise();
    /** The steps after the core exists: the core hears every value, the editor
        is created, default states apply and the manager stores the defaults. */
    void completeInitialisation();
    /** The steps before destruction that still need the whole product: the
        state dump of the "host.exe" host is written and the editor deleted. */
    void shutdown();

    /** Host prepare: sample rate, block size, offline flag and quality, then prepare(). */
    void prepareToPlay (double sampleRate, int maximumBlockSize);
    /** Host release: marks the plug-in unprepared, then release(). */
    void releaseResources();
    /** Host block (audio thread): quality switching, context, process(), elapsed time. */
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool bypassed);

    //==============================================================================
    // Host parameter slots.

    /** The slot table; PluginAudioProcessor's parameters read and write it. */
    HostSlotTable& getHostSlots() noexcept { return hostSlots; }
    const HostSlotTable& getHostSlots() const noexcept { return hostSlots; }
    /** Number of host parameters. */
    int getNumHostParameters() const noexcept { return hostSlots.getNumSlots(); }
    /** Puts a parameter in a slot. With notify the host re-reads its parameter
        information and the slot broadcaster fires (message thread). */
    void setHostSlot (int slot, Parameter* parameter, bool notify);
    /** Fires whenever the slot table changes. */
    juce::ChangeBroadcaster& getHostSlotBroadcaster() noexcept { return hostSlotBroadcaster; }

    //==============================================================================
    // Folders: fixed once initialise has run.

    /** Registers a named folder; see PluginFolders::registerFolder. */
    bool registerFolder (const juce::String& key, const juce::File& folder, bool createIfMissing);
    /** The folder registered under the key, or the empty text. */
    juce::String getFolder (const juce::String& key) const { return folders.getFolder (key); }
    juce::File getUserDataFolder() const { return folders.getUserDataFolder(); }
    juce::File getCommonDataFolder() const { return folders.getCommonDataFolder(); }
    juce::File getInstanceTempFolder() const { return folders.getInstanceTempFolder(); }
    /** The user presets folder of a preset slot; empty for other slots or without presets. */
    juce::String getPresetsFolder (int slot) const;
    /** The presets folder's "settings" subfolder (tags, favourites, filters); empty likewise. */
    juce::String getPresetSettingsFolder (int slot) const;

    //==============================================================================
    // Shared pieces.

    ParameterManager& getParameterManager() const noexcept { return *manager; }
    MidiControlMap& getMidiControlMap() noexcept { return midiControlMap; }
    /** The recursive lock around every core call that can overlap processing. */
    juce::CriticalSection& getCoreLock() noexcept { return coreLock; }
    /** The host-rate constants; changed only by prepareToPlay. */
    const SampleRateContext& getSampleRateContext() const noexcept { return sampleRateContext; }
    /** A preset slot descriptor (0 <= slot < numPresetSlots). */
    const PresetSlot& getPresetSlot (int slot) const { return presetSlots[(size_t) slot]; }
    /** The persistent editor component, or null while there is none. */
    juce::Component* getEditorComponent() const noexcept { return editor.get(); }

    /** Seconds of audio processed since construction. */
    double getElapsedSeconds() const noexcept { return elapsedSeconds.load(); }
    /** True between prepareToPlay and releaseResources. */
    bool isPrepared() const noexcept { return prepared.load() != 0; }
    /** True while the host renders offline. */
    bool isOffline() const noexcept { return offline.load() != 0; }
    /** The prepared maximum block size; 0 before the first prepare. */
    int getBlockSize() const noexcept { return blockSize; }
    /** Whether the host is FL Studio (it needs state-change notifications suppressed). */
    bool isHostFruityLoops() const noexcept { return isFruityLoopsHost; }

    /** "Processing Quality" and its real-time and offline settings; null when the product has none. */
    Parameter* getQualityParameter() const noexcept { return qualityParameter; }
    Parameter* getRealtimeQuality() const noexcept { return realtimeQuality; }
    Parameter* getOfflineQuality() const noexcept { return offlineQuality; }

protected:
    /** Tells the host the current getLatency(). */
    void updateLatency();
    /** Copies the real-time or offline setting (by the offline flag) into the active quality. */
    void applyActiveQuality();

    /** Content sources over the user presets and the factory package: the
        preset library plugs in here; until then the plug-in has none. */
    virtual void createContentSources() {}
    /** Applies the compiled-in factory state and then the user's default state
        file. Both arrive with the state document; until then the definition's
        values stay in force. */
    virtual void applyDefaultStates() {}
    /** Refills the current-preset record from the parameters; the preset
        record plugs in here. */
    virtual void refreshCurrentPreset() {}
    /** Loads ("host.exe" at start) and writes (at the end) the state dump of
        the test host; arrives with the state document. */
    virtual void loadStateDump() {}
    virtual void writeStateDump() {}

    /** Whether the host executable is the state-dump host "host.exe". */
    static bool isStateDumpHost();

    /** Destroys the editor before anything it may point at; products call it
        first in their destructors when they own parts the editor uses. */
    void deleteEditor();

private:
    void createQualityClones();
    void rebuildHostSlots();
    void internalCreateBasePluginEditor();

    PluginFolders folders;
    FolderRoots roots;
    std::unique_ptr<ParameterManager> manager;
    HostSlotTable hostSlots;
    juce::ChangeBroadcaster hostSlotBroadcaster;
    MidiControlMap midiControlMap;

    std::atomic<int> prepared { 0 };
    std::atomic<double> elapsedSeconds { 0.0 };
    std::array<PresetSlot, numPresetSlots> presetSlots;

    Parameter* qualityParameter = nullptr;
    Parameter* realtimeQuality = nullptr;
    Parameter* offlineQuality = nullptr;

    SampleRateContext sampleRateContext;
    int blockSize = 0;
    bool preparedOnce = false;
    juce::CriticalSection coreLock;

    PluginAudioProcessor* processor = nullptr;
    ProcessContext processContext;
    std::unique_ptr<juce::Component> editor;
    bool editorDeleted = false;
    std::atomic<int> offline { 0 };
    bool isFruityLoopsHost = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePlugin)
};
