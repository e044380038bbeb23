/*
 * Helpers for the preset content sources: a root-tag check on a bounded file read, and a name
 * match against the slot's current preset.
 */
#include "content/PresetsContent.h"

#include "content/Preset.h"
#include "content/UntrustedText.h"

bool PresetsContentDetail::isPresetFile(const juce::File& file)
{
    const auto root = UntrustedText::parseXml(UntrustedText::fromFile(file, Preset::maxPresetFileBytes), true);
    return root != nullptr && root->getTagName().equalsIgnoreCase("Preset");
}

bool PresetsContentDetail::isCurrentPreset(PresetSlotHost& host, int slot, const juce::String& itemName)
{
    Preset current;
    host.fillPresetFromSlot(current, slot);
    auto currentName = current.getName();
    // A modified name such as "*Pad" still matches the item "Pad"; case is ignored.
    if (currentName.startsWith("*"))
        currentName = currentName.substring(1);
    return currentName.equalsIgnoreCase(itemName);
}
