#pragma once

#include "content/Preset.h"
#include "content/PresetChangeDetector.h"
#include "parameters/IndexRange.h"

#include <memory>

class ParameterManager;

/** One preset slot of a plug-in: the parameters a preset of the slot covers
    (its index ranges), the parameter holding the preset's name, the version
    text stamped into imported presets, the metadata remembered for the preset
    last loaded or saved, and the reference preset that "Reload" and
    per-parameter reset use.

    fillPreset and applyPreset are the two directions between the plug-in and
    a preset. The plug-in wraps applyPreset with its core lock hooks and its
    loading mark. Message thread. Destroy it before the parameter manager:
    its change detector unregisters from the parameters. */
class PresetSlotBinding
{
  public:
    PresetSlotBinding(ParameterManager& manager, int nameParameterIndex, const IndexRanges& ranges);
    ~PresetSlotBinding();

    /** Starts marking the name with "*" when a covered parameter changes. */
    void enableChangeDetection();
    PresetChangeDetector* getChangeDetector() noexcept { return changeDetector.get(); }

    /** The slot's current values (sorted by index), name, version and metadata. */
    void fillPreset(Preset& preset) const;
    /** Applies values in the ranges (others are left alone), the name and the
        metadata, with change detection held off meanwhile; refillReference
        makes the now current values the reference preset. */
    void applyPreset(const Preset& preset, bool refillReference);

    /** Remembers tags, author and desc for the preset the slot holds. */
    void setMetadata(const juce::StringArray& tags, const juce::String& author, const juce::String& desc);
    const juce::StringArray& getTags() const noexcept { return tags; }
    const juce::String& getAuthor() const noexcept { return author; }
    const juce::String& getDescription() const noexcept { return desc; }

    void setVersion(const juce::String& newVersion) { version = newVersion; }
    const juce::String& getVersion() const noexcept { return version; }
    int getNameParameterIndex() const noexcept { return nameParameterIndex; }
    const IndexRanges& getRanges() const noexcept { return ranges; }
    const Preset& getReferencePreset() const noexcept { return referencePreset; }
    /** Makes the current values the reference preset. */
    void refillReferencePreset();

  private:
    ParameterManager& manager;
    const int nameParameterIndex;
    const IndexRanges ranges;
    juce::String version;
    juce::StringArray tags;
    juce::String author, desc;
    Preset referencePreset;
    std::unique_ptr<PresetChangeDetector> changeDetector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetSlotBinding)
};
