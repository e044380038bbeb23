/*
 * Builds up to two preset sources for preset slot 0 and lets the render tool load presets by name
 * or file and list them. Impl owns the sources and is also the PresetSlotHost they call back into.
 * A source that loads a preset calls loadPresetIntoSlot, which applies it through the
 * PresetSlotBinding under the core lock. Reads of the slot's current state go through the same
 * binding. Each source is refreshed in the constructor, before any public method can reach it.
 */
#include "tools/render/PresetLibrary.h"

#include "content/ContentLookup.h"
#include "content/PackageSignature.h"
#include "content/PresetSlotBinding.h"
#include "content/PresetSlotHost.h"
#include "content/PresetsContent.h"
#include "parameters/ParameterManager.h"

namespace
{
constexpr int slotIndex = 0;
const juce::String presetExtension = ".mrprs2";

// A single range starting at parameter 0 and spanning all preset parameters; with 120 preset
// parameters it is {0, 120}.
IndexRanges presetRange(int numPresetParameters)
{
    IndexRanges ranges;
    ranges.add({0, numPresetParameters});
    return ranges;
}
} // namespace

struct PresetLibrary::Impl : public PresetSlotHost
{
    explicit Impl(const PluginFacts& facts)
        : plugin(facts), slot(facts.manager, ParameterManager::presetNameIndex, presetRange(facts.numPresetParameters)),
          factoryFolder(facts.commonDataFolder.getChildFile("Presets"))
    {
        // With no user folder (a default File) there is no user source, so lookups and listings
        // see only the factory presets.
        if (plugin.userPresetFolder != juce::File())
            userSource = std::make_unique<PresetsDirectoryContent<Preset>>(
                *this, "User", slotIndex, plugin.userPresetFolder, presetExtension, plugin.presetSettingsFolder);
        // The factory source exists only when a package is found in the Presets child of the
        // common data folder, and it is handed the package public key.
        const auto package = PackageContent::findFactoryPackage(factoryFolder);
        if (package != juce::File())
            factorySource = std::make_unique<PresetsPackageContent<Preset>>(
                *this, "Factory", slotIndex, package, presetExtension, plugin.presetSettingsFolder,
                PackageSignature::getPackagePublicKey());
        // The list may hold nulls because either source can be missing; only existing sources are
        // refreshed.
        for (auto* source : {userSource.get(), factorySource.get()})
            if (source != nullptr)
                source->refresh(true);
    }

    ParameterManager& getParameterManager() override { return plugin.manager; }
    // The slot index is ignored in every override because this host serves slot 0 only.
    void fillPresetFromSlot(Preset& preset, int) override { slot.fillPreset(preset); }
    juce::String getPresetSlotVersion(int) override { return slot.getVersion(); }

    void loadPresetIntoSlot(const Preset& preset, int, bool refillReference) override
    {
        // The plug-in's parameter listener takes the core lock for each value;
        // holding it across the preset keeps a running render from seeing it
        // half applied.
        const juce::ScopedLock lock(plugin.coreLock);
        slot.applyPreset(preset, refillReference);
    }

    void setPresetSlotMetadata(int, const juce::StringArray& tags, const juce::String& author,
                               const juce::String& desc) override
    {
        slot.setMetadata(tags, author, desc);
    }

    PluginFacts plugin;
    PresetSlotBinding slot;
    juce::File factoryFolder;
    // The sources are declared last, so they are built after plugin and slot (their host's state)
    // and destroyed before them, while the references to *this they were given are still good.
    std::unique_ptr<ContentSource> userSource;
    std::unique_ptr<ContentSource> factorySource;
};

PresetLibrary::PresetLibrary(const PluginFacts& plugin) : impl(std::make_unique<Impl>(plugin)) {}

PresetLibrary::~PresetLibrary() = default;

bool PresetLibrary::loadByName(const juce::String& name)
{
    // The user source is passed first and the factory source second; either may be null when its
    // folder or package is absent.
    return ContentLookup::loadPresetByName(impl->userSource.get(), impl->factorySource.get(), name);
}

bool PresetLibrary::loadFile(const juce::File& file)
{
    // Anything that is not a preset file is refused before a Preset is constructed from it.
    if (!PresetsContentDetail::isPresetFile(file))
        return false;
    Preset preset(file, impl->plugin.manager, false);
    // Goes through loadPresetIntoSlot, so the core lock is held exactly as for presets found by
    // name.
    impl->loadPresetIntoSlot(preset, slotIndex, true);
    return true;
}

juce::StringArray PresetLibrary::describe()
{
    juce::StringArray lines;
    auto* user = impl->userSource.get();
    for (auto* source : {user, impl->factorySource.get()})
    {
        if (source == nullptr)
            continue;
        for (auto& item : source->getItems())
        {
            // A factory item is skipped whenever the user source finds an item of that name;
            // without a user source nothing is skipped.
            if (source != user && user != nullptr && user->findItem(item.name) != nullptr)
                continue; // shadowed: --preset loads the user's one
            // One tab-separated line per item, e.g. "Factory", "Warm Room" and tags joined with
            // '|' as "ambient|dark".
            lines.add(source->getName() + "\t" + item.name + "\t" + item.tags.joinIntoString("|"));
        }
    }
    return lines;
}

juce::File PresetLibrary::getFactoryFolder() const
{
    // Returned even when no package was found there, so messages can name where it was looked for.
    return impl->factoryFolder;
}
