#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class ParameterManager;

/** The plug-in's two preset sources ("User" over the user presets folder,
    "Factory" over the signed factory package in the machine-wide data
    folder), built from the content library over the plug-in's own folders
    and parameter manager, for preset slot 0 ([0, number of preset
    parameters), name in "Preset Name").

    Lookups follow the preset browser's rule: a user preset shadows a factory
    preset of the same name, letter case ignored. Presets are applied while
    holding the plug-in's core lock, as the plug-in applies them. Message
    thread only. */
class PresetLibrary
{
  public:
    /** What the library needs from the plug-in; everything must outlive it. */
    struct PluginFacts
    {
        ParameterManager& manager;
        juce::CriticalSection& coreLock;
        int numPresetParameters;
        juce::File userPresetFolder;
        juce::File presetSettingsFolder;
        juce::File commonDataFolder;
    };

    explicit PresetLibrary(const PluginFacts& plugin);
    ~PresetLibrary();

    /** Loads a preset by name; false when no source has it. */
    bool loadByName(const juce::String& name);
    /** Loads a preset file as the user source loads its files; false when the
        file is not a preset. */
    bool loadFile(const juce::File& file);
    /** "Source<TAB>Name<TAB>tags" lines: user presets, then the factory
        presets that no user preset shadows, each in browser order. */
    juce::StringArray describe();
    /** The folder the factory package is looked for in (for messages). */
    juce::File getFactoryFolder() const;

  private:
    // Kept out of the header: the content library's preset slot and the
    // plug-in's slot descriptor share a name and must not meet in one file.
    struct Impl;
    std::unique_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetLibrary)
};
