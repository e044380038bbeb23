/*
 * Ties a product's parameter manager to its host: it builds the quality clones, the preset slot,
 * folders and host slots, and relays parameter changes. The constructor, initialise and
 * completeInitialisation must run in that order, and the processor calls setProcessor before
 * initialise. Each parameter change is marked in the core inbox, may update latency or the active
 * quality, and reaches the host through the slot table unless the host made it. Teardown removes
 * the editor, then the content pieces, then the listener.
 */
#include "plugin/BasePlugin.h"

#include "content/ContentSource.h"
#include "content/PresetSlotBinding.h"
#include "content/StaleDebris.h"
#include "dsp/BasePluginCore.h"
#include "editor/BasePluginEditor.h"
#include "parameters/EnumParameter.h"
#include "plugin/PluginAudioProcessor.h"

BasePlugin::BasePlugin (std::unique_ptr<ParameterManager> parameterManager, const FolderRoots& folderRoots)
    : roots (folderRoots), manager (std::move (parameterManager)), midiControlMap (*manager)
{
    jassert (manager != nullptr);
    // The definition must be loaded before the quality clones are looked up, and the defaults are
    // stored only once the clones exist.
    manager->loadDefinition();
    createQualityClones();
    manager->addSyncListenerToAll (this);
    manager->storeDefaults();
    isFruityLoopsHost = juce::PluginHostType().isFruityLoops();
}

BasePlugin::~BasePlugin()
{
    deleteEditor();
    // The sources apply presets through this plug-in and the bindings listen
    // to the parameters: both go before anything else is torn down.
    contentChangeNotification.cancelPendingUpdate();
    userContent.reset();
    factoryContent.reset();
    for (auto& binding : slotBindings)
        binding.reset();
    manager->removeSyncListenerFromAll (this);
}

void BasePlugin::createQualityClones()
{
    // Products without an enum "Processing Quality" get no clones, and every quality pointer stays
    // null.
    auto* quality = dynamic_cast<EnumParameter*> (manager->getParameter ("Processing Quality"));
    if (quality == nullptr)
        return;

    // The manager owns the clones; the plug-in keeps plain pointers to them.
    manager->addParameter (quality->clone (realtimeQualityIndex, "Real-time Processing Quality"));
    manager->addParameter (quality->clone (offlineQualityIndex, "Offline Processing Quality"));
    qualityParameter = quality;
    realtimeQuality = manager->getParameter (realtimeQualityIndex);
    offlineQuality = manager->getParameter (offlineQualityIndex);
    // All three pointers are set or all three are null, so code elsewhere need only test
    // qualityParameter.
    if (realtimeQuality == nullptr || offlineQuality == nullptr)
        qualityParameter = realtimeQuality = offlineQuality = nullptr;
}

void BasePlugin::initialise()
{
    folders.initialise (roots, getProductName(), getBuildId());

    if (hasPresets())
    {
        // Slot 0 carries parameters 0 to N-1 as one range, so with 12 preset parameters it holds
        // {0, 12}. clearQuick keeps a second initialise from stacking ranges.
        auto& slot = presetSlots[(size_t) presetSlot];
        slot.nameParameterIndex = ParameterManager::presetNameIndex;
        slot.ranges.clearQuick();
        slot.ranges.add ({ 0, getNumPresetParameters() });
        slot.name = "Presets";

        // getPresetsFolder reads this key, so both preset folders stay empty until the
        // registration succeeds.
        registerFolder ("UserPresets", juce::File (getFolder ("UserStore")).getChildFile ("Presets"), true);
        // What killed writers left beside the user's presets and their settings.
        for (const auto& folder : { getPresetsFolder (presetSlot), getPresetSettingsFolder (presetSlot) })
            StaleDebris::removeDeadPartialFiles (juce::File (folder));
    }

    createPresetSlotBindings();
    if (hasPresets())
        createContentSources();

    midiControlMap.setName (getProductName());
    // The host slots come last because getHostParameterRanges reads the ranges just set on slot 0.
    rebuildHostSlots();
}

void BasePlugin::rebuildHostSlots()
{
    // Slots are packed densely and non-automatable parameters are skipped. With range {0, 5} and
    // index 2 not automatable, slots 0 to 3 hold indexes 0, 1, 3 and 4.
    hostSlots.clear();
    int used = 0;
    for (const auto& range : getHostParameterRanges())
    {
        // Filling stops at HostSlotTable::maxSlots, even partway through a range. The table is
        // built without notify, so the host is not asked to re-read anything.
        for (int index = range.start; index < range.end && used < HostSlotTable::maxSlots; ++index)
        {
            auto* parameter = manager->getParameter (index);
            if (parameter != nullptr && parameter->isAutomatable())
                setHostSlot (used++, parameter, false);
        }
    }
    hostSlots.setNumSlots (used);
}

IndexRanges BasePlugin::getHostParameterRanges() const
{
    return hasPresets() ? presetSlots[(size_t) presetSlot].ranges : IndexRanges();
}

void BasePlugin::setHostSlot (int slot, Parameter* parameter, bool notify)
{
    hostSlots.assign (slot, parameter);
    if (! notify)
        return;

    if (processor != nullptr)
        processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails()
                                          .withLatencyChanged (true)
                                          .withParameterInfoChanged (true)
                                          .withProgramChanged (true));
    hostSlotBroadcaster.sendChangeMessage();
}

void BasePlugin::completeInitialisation()
{
    // From here on every change is marked for the core; the values so far
    // reach it at once (nothing processes yet).
    coreInbox.attach (*manager);
    if (auto* core = getCore())
    {
        // The lock is still taken here because every core call is made under coreLock.
        const juce::ScopedLock sl (coreLock);
        core->updateAllParameters (0.0);
    }

    internalCreateBasePluginEditor();
    applyDefaultStates();
    // Host default values and resets follow the default state, not the definition.
    manager->storeDefaults();
    refreshCurrentPreset();
    if (isStateDumpHost())
        loadStateDump();
}

void BasePlugin::shutdown()
{
    if (isStateDumpHost())
        writeStateDump();
    deleteEditor();
}

void BasePlugin::internalCreateBasePluginEditor()
{
    editor.reset (createEditorComponent());
    // The flag is reset even when the product has no editor, so isEditorDeleted reports false
    // until deleteEditor runs on a live editor.
    editorDeleted = false;
    if (editor == nullptr)
        return;

    // The callback captures this, which is sound because the plug-in owns the editor and
    // deleteEditor resets it before the plug-in goes.
    editor->onStateChanged = [this] {
        if (processor != nullptr)
            processor->updateHostDisplay (juce::AudioProcessor::ChangeDetails()
                                              .withLatencyChanged (true)
                                              .withParameterInfoChanged (true)
                                              .withProgramChanged (true));
    };
    editor->initialiseEditor();
    editor->startTimer (BasePluginEditor::refreshIntervalMs);
}

void BasePlugin::deleteEditor()
{
    if (editor == nullptr)
        return;

    // Hosts destroy instances on threads of their own while the message
    // thread may be inside the editor's timer or an asynchronous call into it:
    // the editor goes while that thread is held.
    std::unique_ptr<juce::MessageManagerLock> messageThreadHeld;
    // No lock is taken on the message thread itself or when no MessageManager exists. The timer
    // stops before the reset, so no further tick reaches a dying editor.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr
        && ! juce::MessageManager::existsAndIsCurrentThread())
        messageThreadHeld = std::make_unique<juce::MessageManagerLock>();

    editor->stopTimer();
    editor.reset();
    editorDeleted = true;
}

bool BasePlugin::isStateDumpHost()
{
    // Only the executable's file name is compared, with case ignored, so the folder it runs from
    // does not matter.
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath)
        .getFileName()
        .equalsIgnoreCase ("host.exe");
}

//==============================================================================
void BasePlugin::parameterChanged (Parameter& parameter)
{
    // The index is marked before anything else, so the core receives every change, including those
    // the host made.
    coreInbox.markChanged (parameter.getIndex());

    // A change to the active quality or to a latency-affecting parameter re-reports latency; a
    // change to a stored clone goes to the else branch.
    if (&parameter == qualityParameter || parameter.affectsLatency())
    {
        updateLatency();
    }
    else if (qualityParameter != nullptr
             && (parameter.getIndex() == realtimeQualityIndex || parameter.getIndex() == offlineQualityIndex))
    {
        // A stored setting changed (state restore, settings menu): re-derive
        // the active quality, whichever of the two is in use.
        applyActiveQuality();
    }

    const int slot = hostSlots.getSlotOfIndex (parameter.getIndex());
    // The host is notified only when the slot holds this very parameter object, not just a
    // parameter with the same index.
    if (slot < 0 || processor == nullptr || hostSlots.getParameter (slot) != &parameter)
        return;
    // A change that came from the host is not echoed back to it.
    if (! hostSlots.isSetByHost (slot))
        processor->notifyHostOfSlotChange (slot, parameter.getNormalisedValue());
}

void BasePlugin::parameterGestureStarted (Parameter& parameter)
{
    const int slot = hostSlots.getSlotOfIndex (parameter.getIndex());
    if (slot >= 0 && processor != nullptr)
        processor->beginSlotGesture (slot);
}

void BasePlugin::parameterGestureEnded (Parameter& parameter)
{
    const int slot = hostSlots.getSlotOfIndex (parameter.getIndex());
    if (slot >= 0 && processor != nullptr)
        processor->endSlotGesture (slot);
}

void BasePlugin::updateLatency()
{
    if (processor != nullptr)
        processor->setLatencySamples (getLatency());
}

void BasePlugin::applyActiveQuality()
{
    if (qualityParameter == nullptr)
        return;
    // The offline flag picks which stored setting the active quality copies.
    qualityParameter->setValueFrom (offline.load() != 0 ? *offlineQuality : *realtimeQuality, true);
}

//==============================================================================
bool BasePlugin::registerFolder (const juce::String& key, const juce::File& folder, bool createIfMissing)
{
    return folders.registerFolder (key, folder, createIfMissing);
}

juce::String BasePlugin::getPresetsFolder (int slot) const
{
    // Only slot 0 has a presets folder, and only when the product has presets.
    return (slot == presetSlot && hasPresets()) ? getFolder ("UserPresets") : juce::String();
}

juce::String BasePlugin::getPresetSettingsFolder (int slot) const
{
    const auto presets = getPresetsFolder (slot);
    // An empty presets folder passes through, so slots without presets also get no settings
    // folder.
    return presets.isEmpty() ? presets : juce::File (presets).getChildFile ("settings").getFullPathName();
}

bool BasePlugin::isBusesLayoutSupported (const juce::AudioChannelSet& input, const juce::AudioChannelSet& output) const
{
    // The main input and output sets must match and be enabled, so stereo to stereo passes while
    // mono to stereo fails.
    return input == output && ! input.isDisabled();
}

void BasePlugin::prepare (bool sampleRateChanged, bool blockSizeChanged)
{
    juce::ignoreUnused (sampleRateChanged, blockSizeChanged);
}

void BasePlugin::process (ProcessContext& context)
{
    juce::ignoreUnused (context);
}
