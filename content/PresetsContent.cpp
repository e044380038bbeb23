#include "content/PresetsContent.h"

#include "content/Preset.h"

bool PresetsContentDetail::isPresetFile(const juce::File& file)
{
    if (!file.existsAsFile() || file.getSize() > Preset::maxPresetFileBytes)
        return false;
    juce::XmlDocument document(file);
    const auto root = document.getDocumentElement(true);
    return root != nullptr && root->getTagName().equalsIgnoreCase("Preset");
}

bool PresetsContentDetail::isCurrentPreset(PresetSlotHost& host, int slot, const juce::String& itemName)
{
    Preset current;
    host.fillPresetFromSlot(current, slot);
    auto currentName = current.getName();
    if (currentName.startsWith("*"))
        currentName = currentName.substring(1);
    return currentName.equalsIgnoreCase(itemName);
}
