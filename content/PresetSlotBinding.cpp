/*
 * Moves presets in both directions between the parameter manager and one slot's index ranges and
 * name parameter. Outside its ranges a preset never touches the parameters. The tags, author and
 * desc kept here travel with each filled preset.
 */
#include "content/PresetSlotBinding.h"

#include "parameters/ParameterManager.h"

PresetSlotBinding::PresetSlotBinding(ParameterManager& parameterManager, int nameIndex, const IndexRanges& slotRanges)
    : manager(parameterManager), nameParameterIndex(nameIndex), ranges(slotRanges)
{
}

PresetSlotBinding::~PresetSlotBinding() = default;

void PresetSlotBinding::enableChangeDetection()
{
    // Repeated calls reuse the first detector rather than registering another listener on every
    // parameter.
    if (changeDetector == nullptr)
        changeDetector = std::make_unique<PresetChangeDetector>(manager, nameParameterIndex, ranges);
}

void PresetSlotBinding::fillPreset(Preset& preset) const
{
    manager.fillPreset(preset, ranges);
    preset.setName(manager.getValueText(nameParameterIndex));
    // With no slot version, whatever version the preset already carries is written unchanged.
    if (version.isNotEmpty())
        preset.setVersion(version);
    preset.setTags(tags);
    preset.setAuthor(author);
    preset.setDescription(desc);
}

void PresetSlotBinding::applyPreset(const Preset& preset, bool refillReference)
{
    // Held off first, because loadValues and the name change below raise parameterChanged
    // synchronously.
    if (changeDetector != nullptr)
        changeDetector->suppress();

    manager.loadValues(preset, ranges);
    manager.setValueFromText(nameParameterIndex, preset.getName());
    // Refilled after the values and name are set, so the reference holds what the parameters
    // actually took after range and text conversion.
    if (refillReference)
        refillReferencePreset();
    setMetadata(preset.getTags(), preset.getAuthor(), preset.getDescription());

    // Clearing pending here also cancels a mark queued by changes made before this load.
    if (changeDetector != nullptr)
        changeDetector->reset();
}

void PresetSlotBinding::setMetadata(const juce::StringArray& newTags, const juce::String& newAuthor,
                                    const juce::String& newDesc)
{
    tags = newTags;
    author = newAuthor;
    desc = newDesc;
}

void PresetSlotBinding::refillReferencePreset()
{
    fillPreset(referencePreset);
}
