#pragma once

#include <juce_core/juce_core.h>

class ParameterManager;
class Preset;

/** What content sources need from the plug-in they serve: presets filled
    from, and applied to, one of its preset slots. The plug-in implements it
    (with its core lock and loading marks around the application); tests use
    a small stand-in. */
class PresetSlotHost
{
  public:
    virtual ~PresetSlotHost() = default;

    /** The manager presets are read and written against. */
    virtual ParameterManager& getParameterManager() = 0;
    /** Fills the preset from the slot: its current values, the name parameter's
        text, the slot's version text and its remembered tags, author and desc. */
    virtual void fillPresetFromSlot(Preset& preset, int slot) = 0;
    /** Applies the preset to the slot (values in the slot's ranges, name,
        metadata); refillReference also makes it the slot's reference preset. */
    virtual void loadPresetIntoSlot(const Preset& preset, int slot, bool refillReference) = 0;
    /** The slot's version text stamped into imported presets (may be empty). */
    virtual juce::String getPresetSlotVersion(int slot) = 0;
    /** Remembers tags, author and desc as the slot's current metadata. */
    virtual void setPresetSlotMetadata(int slot, const juce::StringArray& tags, const juce::String& author,
                                       const juce::String& desc) = 0;
};
