// The plug-in as the host of its preset slots: slot 0 for presets, slot 13
// for values saved with the state but not with presets, and the preset
// sources over the user's folder and the factory package.
#include "plugin/BasePlugin.h"

#include "content/ContentLookup.h"
#include "content/PackageSignature.h"
#include "content/PresetSlotBinding.h"
#include "content/PresetsContent.h"
#include "dsp/BasePluginCore.h"

void BasePlugin::createPresetSlotBindings()
{
    auto& notPresetable = presetSlots[(size_t) notPresetableSlot];
    notPresetable.nameParameterIndex = -1;
    notPresetable.ranges = getNotPresetableParameterRanges();

    for (const auto slot : { presetSlot, notPresetableSlot })
    {
        const auto& descriptor = presetSlots[(size_t) slot];
        auto binding = std::make_unique<PresetSlotBinding> (*manager, descriptor.nameParameterIndex, descriptor.ranges);
        if (slot == presetSlot && hasPresets())
            binding->enableChangeDetection();
        binding->refillReferencePreset();
        slotBindings[(size_t) slot] = std::move (binding);
    }

    contentChangeNotification.setFunction ([this] { presetContentChanged(); });
}

PresetSlotBinding* BasePlugin::getPresetSlotBinding (int slot) const
{
    return juce::isPositiveAndBelow (slot, numPresetSlots) ? slotBindings[(size_t) slot].get() : nullptr;
}

void BasePlugin::refreshCurrentPreset()
{
    if (auto* binding = getPresetSlotBinding (presetSlot))
        binding->refillReferencePreset();
}

juce::String BasePlugin::getPresetFileExtension() const
{
    return "." + getProductCode().toLowerCase() + "prs2";
}

//==============================================================================
void BasePlugin::fillPresetFromSlot (Preset& preset, int slot)
{
    if (auto* binding = getPresetSlotBinding (slot))
    {
        binding->fillPreset (preset);
        return;
    }
    preset.clear();
    preset.setName ({});
}

void BasePlugin::loadPresetIntoSlot (const Preset& preset, int slot, bool refillReference)
{
    auto* binding = getPresetSlotBinding (slot);
    if (binding == nullptr)
        return;

    // The core may hold back its reaction to each single value (a BBD
    // length change, say) until the whole preset is in: the changes wait in
    // the inbox and reach it between its presetLoadStarted and
    // presetLoadFinished hooks.
    coreInbox.beginPresetLoad();
    loadingPresetSlot.store (slot);
    binding->applyPreset (preset, refillReference);
    loadingPresetSlot.store (-1);
    coreInbox.endPresetLoad (slot);
}

juce::String BasePlugin::getPresetSlotVersion (int slot)
{
    auto* binding = getPresetSlotBinding (slot);
    return binding != nullptr ? binding->getVersion() : juce::String();
}

void BasePlugin::setPresetSlotMetadata (int slot, const juce::StringArray& tags, const juce::String& author,
                                        const juce::String& desc)
{
    if (auto* binding = getPresetSlotBinding (slot))
        binding->setMetadata (tags, author, desc);
}

//==============================================================================
void BasePlugin::createContentSources()
{
    const juce::File settingsFolder (getPresetSettingsFolder (presetSlot));
    const juce::File userFolder (getPresetsFolder (presetSlot));
    const auto extension = getPresetFileExtension();

    if (userFolder != juce::File())
        userContent = std::make_unique<PresetsDirectoryContent<Preset>> (*this, "User", presetSlot, userFolder,
                                                                         extension, settingsFolder);

    // Factory content is data installed beside the plug-in: without a
    // package there is simply no factory source.
    const auto package = PackageContent::findFactoryPackage (juce::File (getFolder ("AppData")).getChildFile ("Presets"));
    if (package != juce::File())
        factoryContent = std::make_unique<PresetsPackageContent<Preset>> (*this, "Factory", presetSlot, package,
                                                                          extension, settingsFolder,
                                                                          PackageSignature::getPackagePublicKey(),
                                                                          ContentPackage::Kind::presets (getProductName()));
}

void BasePlugin::scanContentSourcesOnce()
{
    // Scanning reads every preset header, so it waits until someone looks a
    // preset up; afterwards the sources rescan themselves after each change.
    if (contentSourcesScanned)
        return;
    contentSourcesScanned = true;
    for (auto* source : { userContent.get(), factoryContent.get() })
        if (source != nullptr)
            source->refresh (false);
}

ContentSource* BasePlugin::findSourceOfItem (const juce::String& itemName, int slot)
{
    if (slot != presetSlot)
        return nullptr;
    scanContentSourcesOnce();
    return ContentLookup::findSourceOfItem (userContent.get(), factoryContent.get(), itemName);
}

ContentItem* BasePlugin::findItemByName (const juce::String& itemName, int slot)
{
    if (slot != presetSlot)
        return nullptr;
    scanContentSourcesOnce();
    return ContentLookup::findItemByName (userContent.get(), factoryContent.get(), itemName);
}

bool BasePlugin::loadPresetByName (const juce::String& itemName, int slot)
{
    if (slot != presetSlot)
        return false;
    scanContentSourcesOnce();
    if (! ContentLookup::loadPresetByName (userContent.get(), factoryContent.get(), itemName))
        return false;

    presetContentChangedFlags[(size_t) slot].store (true);
    contentChangeNotification.trigger();
    return true;
}

bool BasePlugin::loadFactoryPreset (const juce::String& itemName)
{
    // The browser loads a factory row through the factory source itself, so
    // a user preset of the same name never stands in for it here either.
    scanContentSourcesOnce();
    if (factoryContent == nullptr || ! factoryContent->loadItemByName (itemName))
        return false;

    presetContentChangedFlags[(size_t) presetSlot].store (true);
    contentChangeNotification.trigger();
    return true;
}

bool BasePlugin::getAndClearPresetContentChanged (int slot) noexcept
{
    return juce::isPositiveAndBelow (slot, numPresetSlots) && presetContentChangedFlags[(size_t) slot].exchange (false);
}

//==============================================================================
void BasePlugin::reloadPreset (int slot)
{
    auto* binding = getPresetSlotBinding (slot);
    if (binding == nullptr)
        return;
    // A copy: applying refills the reference preset it is read from.
    const Preset reference (binding->getReferencePreset());
    loadPresetIntoSlot (reference, slot, true);
}

void BasePlugin::resetParameter (int index)
{
    if (manager->isParameterLocked (index))
        return;
    if (! hasPresets() || index < 0 || index >= getNumPresetParameters())
        return;

    auto* binding = getPresetSlotBinding (presetSlot);
    if (binding == nullptr)
        return;
    for (const auto& entry : binding->getReferencePreset().getEntries())
    {
        if (entry.index == index)
        {
            manager->setValueFromText (index, entry.value);
            return;
        }
    }
}
