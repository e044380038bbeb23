/*
 * Connects one preset slot to the parameter manager. fillPreset copies the slot's ranges, name
 * text, version and remembered metadata into a preset, and applyPreset writes a preset back into
 * the parameters. The optional change detector is held off while applyPreset runs, so values set
 * there never mark the name with "*".
 */
#include "content/PresetSlot.h"

#include "parameters/ParameterManager.h"

PresetSlot::PresetSlot(ParameterManager& parameterManager, int nameIndex, const IndexRanges& slotRanges)
    : manager(parameterManager), nameParameterIndex(nameIndex), ranges(slotRanges)
{
}

PresetSlot::~PresetSlot() = default;

void PresetSlot::enableChangeDetection()
{
    // A second call keeps the existing detector, so the parameters do not get a second listener.
    if (changeDetector == nullptr)
        changeDetector = std::make_unique<PresetChangeDetector>(manager, nameParameterIndex, ranges);
}

void PresetSlot::fillPreset(Preset& preset) const
{
    manager.fillPreset(preset, ranges);
    preset.setName(manager.getValueText(nameParameterIndex));
    // An empty slot version leaves the preset's own version text untouched.
    if (version.isNotEmpty())
        preset.setVersion(version);
    preset.setTags(tags);
    preset.setAuthor(author);
    preset.setDescription(desc);
}

void PresetSlot::applyPreset(const Preset& preset, bool refillReference)
{
    // Suppressing before loadValues makes the synchronous parameterChanged calls from this load
    // return early.
    if (changeDetector != nullptr)
        changeDetector->suppress();

    manager.loadValues(preset, ranges);
    manager.setValueFromText(nameParameterIndex, preset.getName());
    if (refillReference)
        refillReferencePreset();
    setMetadata(preset.getTags(), preset.getAuthor(), preset.getDescription());

    // reset also clears a pending mark from edits made before the load, so an already queued
    // update renames nothing.
    if (changeDetector != nullptr)
        changeDetector->reset();
}

void PresetSlot::setMetadata(const juce::StringArray& newTags, const juce::String& newAuthor,
                             const juce::String& newDesc)
{
    tags = newTags;
    author = newAuthor;
    desc = newDesc;
}

void PresetSlot::refillReferencePreset()
{
    fillPreset(referencePreset);
}
