#pragma once

#include "content/AsyncNotification.h"
#include "content/PresetSlotHost.h"
#include "dsp/LiveReadouts.h"
#include "dsp/SampleRateContext.h"
#include "parameters/IndexRange.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"
#include "plugin/CoreParameterInbox.h"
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
#include <mutex>

class BasePluginCore;
class BasePluginEditor;
struct ContentItem;
class ContentSource;
class EnumParameter;
class PluginAudioProcessor;
class Preset;
class PresetSlotBinding;

/** The framework's product-neutral plug-in: parameters and their host
    slots, folders, the MIDI controller map, processing quality, the sample
    rate and the lock that serialises every call into the DSP core.

    `PluginAudioProcessor` owns one and forwards the host's calls to it. A
    product derives (through an effect flavour such as `LumenrailEffect`) and
    answers the identity and hook questions. The plug-in listens synchronously
    to every parameter: a change reaches the host from whichever thread made
    it, and is marked for the core, which takes it at the start of its next
    sub-block on the audio thread; no thread that changes a parameter ever
    waits for the audio thread, nor the audio thread for it.

    It is also the host of its preset slots for the content library: presets
    are filled from and applied to its slots, and it owns the "User" and
    "Factory" preset sources. */
class BasePlugin : public Parameter::Listener, public ProductIdentity, public PresetSlotHost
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

    /** Creates the editor component once; the plug-in keeps it for its whole
        life. Null means the product has no editor (hosts show their own controls). */
    virtual BasePluginEditor* createEditorComponent() { return nullptr; }

    //==============================================================================
    // The plug-in state: one "PluginState" document for the host's project, the
    // compiled-in factory default, the user's default state file and the dump.

    /** Saves createStateXml (false) in JUCE's binary XML container for the host's project. */
    virtual void getStateInformation (juce::MemoryBlock& destination);
    /** Restores a host chunk. Blocks of one byte or less, unreadable and
        foreign chunks are ignored and leave the state untouched. Any thread. */
    virtual void setStateInformation (const void* data, int sizeInBytes);

    /** True for a "PluginState" element whose "application" is this product (case ignored). */
    virtual bool isValidStateXml (const juce::XmlElement& element) const;
    /** The whole state as a document; the flag only matters to the editor's part. */
    virtual std::unique_ptr<juce::XmlElement> createStateXml (bool forDefaultState);
    /** Applies a state document. A foreign one is ignored as a whole; a
        missing section skips only its own step. */
    virtual void setStateFromXml (const juce::XmlElement& element);
    /** The user's default state file: product name + ".ini" in the user data folder. */
    virtual juce::File getDefaultStateFile() const;
    /** The compiled-in factory default state document, or null when the product has none. */
    virtual const char* getDefaultStateData() const { return nullptr; }
    /** Length in bytes of getDefaultStateData. */
    virtual int getDefaultStateSize() const { return 0; }
    /** Called after the factory default state was applied (start-up and restore). */
    virtual void factoryStateLoaded() {}
    /** Called after the user's default state file was applied at start-up. */
    virtual void userDefaultStateLoaded() {}

    /** Makes the current state the start point of new instances. The file is
        replaced through a temporary file, so a failed save keeps the old one;
        returns whether it was written. */
    bool saveDefaultState();
    /** Deletes the user's default state file and applies the factory default state. */
    void restoreFactoryDefaultState();
    /** The state dump of the "host.exe" host: product name + ".dump" in the user data folder. */
    juce::File getStateDumpFile() const;

    /** How often the host asked for and handed over a chunk (ignored ones included). */
    int getNumStateSaves() const noexcept { return numStateSaves.load(); }
    int getNumStateRestores() const noexcept { return numStateRestores.load(); }

    //==============================================================================
    // Preset slots and preset sources (message thread unless noted).

    ParameterManager& getParameterManager() override { return *manager; }
    /** The slot's current values, name parameter text, version and metadata. */
    void fillPresetFromSlot (Preset& preset, int slot) override;
    /** Applies the preset to the slot between the core's presetLoadStarted and
        presetLoadFinished hooks, with the slot marked as loading meanwhile. */
    void loadPresetIntoSlot (const Preset& preset, int slot, bool refillReference) override;
    juce::String getPresetSlotVersion (int slot) override;
    void setPresetSlotMetadata (int slot, const juce::StringArray& tags, const juce::String& author,
                                const juce::String& desc) override;

    /** The slot a preset is being applied to right now, or -1. Any thread. */
    int getLoadingPresetSlot() const noexcept { return loadingPresetSlot.load(); }
    /** The binding of slot 0 or 13; null for the unused slots. */
    PresetSlotBinding* getPresetSlotBinding (int slot) const;
    /** The preset file extension: "." + product code in lower case + "prs2". */
    virtual juce::String getPresetFileExtension() const;
    /** The parameters saved with the state but left out of presets (slot 13); none by default. */
    virtual IndexRanges getNotPresetableParameterRanges() const { return {}; }

    /** The user's preset folder source and the factory package source; either may be null. */
    ContentSource* getUserContentSource() const noexcept { return userContent.get(); }
    ContentSource* getFactoryContentSource() const noexcept { return factoryContent.get(); }
    /** The source a preset name resolves to for the slot: the user source
        when it has the name (case ignored), else the factory source. */
    ContentSource* findSourceOfItem (const juce::String& itemName, int slot);
    /** The item the name resolves to, or null. */
    ContentItem* findItemByName (const juce::String& itemName, int slot);
    /** Loads the preset the name resolves to; on success the slot's content
        changed flag is set and presetContentChanged follows asynchronously. */
    bool loadPresetByName (const juce::String& itemName, int slot);
    /** Reads the preset sources' items the first time any preset is looked up. */
    void scanContentSourcesOnce();
    /** True when a preset was loaded into the slot by name since the last call. */
    bool getAndClearPresetContentChanged (int slot) noexcept;

    /** Applies the slot's reference preset again, exactly as a preset load:
        every preset parameter returns to its value right after the last
        load, and the name loses its modified mark. */
    void reloadPreset (int slot);
    /** Returns one preset parameter to its value in the last loaded preset.
        Locked parameters and indexes outside the preset range are left alone. */
    void resetParameter (int index);
    /** The factory item the "Init" command loads. */
    virtual juce::String getInitPresetName() const { return "- Init -"; }
    /** The factory presets hosts list as the plug-in's programs, in menu
        order; empty when the product offers none. The list must stay the
        same for a build: LV2 presets name programs by their place in it. */
    virtual juce::StringArray getFactoryProgramNames() const { return {}; }
    /** Loads the factory preset of that name exactly as the preset browser
        does (same values, name shown and change mark) and lets the editor
        follow; false when the factory library lacks it. */
    bool loadFactoryPreset (const juce::String& itemName);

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
    /** The recursive lock around every core call that can overlap processing:
        only the thread that processes takes it while a host plays (parameter
        changes and readouts cross without it). */
    juce::CriticalSection& getCoreLock() noexcept { return coreLock; }
    /** The live values the audio side published after its last block (meters,
        product readouts); any thread reads them without a lock. */
    const LiveReadouts& getLiveReadouts() const noexcept { return liveReadouts; }
    /** The host-rate constants; changed only by prepareToPlay. */
    const SampleRateContext& getSampleRateContext() const noexcept { return sampleRateContext; }
    /** A preset slot descriptor (0 <= slot < numPresetSlots). */
    const PresetSlot& getPresetSlot (int slot) const { return presetSlots[(size_t) slot]; }
    /** The persistent editor, or null when the product has none. */
    BasePluginEditor* getEditor() const noexcept { return editor.get(); }
    /** True once the editor was deleted on the way to destruction. */
    bool isEditorDeleted() const noexcept { return editorDeleted; }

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

    /** Creates the "User" source over the user presets folder and the
        "Factory" source over the factory package, when there is one. Products
        with a preset class of their own override it. */
    virtual void createContentSources();
    /** Applies the compiled-in factory state and then the user's default state file. */
    virtual void applyDefaultStates();
    /** Refills the current-preset record (slot 0's reference preset) from the parameters. */
    virtual void refreshCurrentPreset();
    /** Loads ("host.exe" at start) and writes (at the end) the state dump of that host. */
    virtual void loadStateDump();
    virtual void writeStateDump();
    /** A preset was loaded by name: the editor and the browser follow here (message thread). */
    virtual void presetContentChanged() {}

    /** Hands the parameter changes marked since the last call to the core.
        Called by the thread that processes, at the start of each sub-block,
        and before the core is prepared. */
    void deliverParameterChanges (BasePluginCore& core) noexcept { coreInbox.deliverTo (core); }
    /** Where the audio side publishes the readouts (audio thread). */
    LiveReadouts& getLiveReadoutsToPublish() noexcept { return liveReadouts; }

    /** Whether the host executable is the state-dump host "host.exe". */
    static bool isStateDumpHost();

    /** Destroys the editor before anything it may point at; products call it
        first in their destructors when they own parts the editor uses. */
    void deleteEditor();

public:
    /** The editor state a host restored on another thread, handed to the
        editor on its own timer (message thread); null when none waits. */
    std::unique_ptr<juce::XmlElement> takePendingEditorState();

private:
    void createQualityClones();
    void rebuildHostSlots();
    void internalCreateBasePluginEditor();
    void createPresetSlotBindings();
    bool applyFactoryDefaultState();
    bool applyStateFile (const juce::File& file);
    void restoreEditorState (const juce::XmlElement& editorState);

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
    CoreParameterInbox coreInbox;
    LiveReadouts liveReadouts;

    PluginAudioProcessor* processor = nullptr;
    ProcessContext processContext;
    std::unique_ptr<BasePluginEditor> editor;
    bool editorDeleted = false;
    // Hosts may restore a state on any thread, and may destroy the instance on
    // one too: the editor's part is parked here by value instead of posting a
    // pointer to the editor that could outlive it.
    std::mutex pendingEditorStateLock;
    std::unique_ptr<juce::XmlElement> pendingEditorState;
    std::atomic<int> offline { 0 };
    bool isFruityLoopsHost = false;

    // Declared after the manager: the bindings' change detector and the
    // sources must be gone before the parameters are.
    std::array<std::unique_ptr<PresetSlotBinding>, numPresetSlots> slotBindings;
    std::unique_ptr<ContentSource> userContent, factoryContent;
    bool contentSourcesScanned = false;
    std::atomic<int> loadingPresetSlot { -1 };
    std::array<std::atomic<bool>, numPresetSlots> presetContentChangedFlags {};
    AsyncNotification contentChangeNotification;
    std::atomic<int> numStateSaves { 0 }, numStateRestores { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePlugin)
};
