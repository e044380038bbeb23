#pragma once

#include "tools/render/RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

class BasePlugin;
class Parameter;

/** One instance of the plug-in exactly as a host gets it (through the
    plug-in factory function), plus the framework calls the command line
    needs that the host interface does not offer: parameters by name through
    the plug-in's parameter manager, presets through its content sources, the
    MIDI CC map's file loading.

    Create, configure and destroy it on the message thread; its processor may
    render on another thread in between, as a host's audio thread would. */
class PluginSession
{
  public:
    /** A result: an empty message means success. */
    struct Outcome
    {
        RenderExitCode code = RenderExitCode::success;
        juce::String message;
        bool ok() const { return message.isEmpty(); }
    };

    /** Creates the plug-in; null (with the reason) when that fails. */
    static std::unique_ptr<PluginSession> create(juce::String& error);
    ~PluginSession();

    /** The host-facing processor, for rendering. */
    juce::AudioProcessor& getProcessor() noexcept { return *processor; }

    /** Applies the command line's settings in order: state, preset or preset
        file, each --set, --quality, the CC map. Stops at the first failure. */
    Outcome applySettings(const RenderOptions& options);

    /** A saved state: a host chunk as getStateInformation writes it, or the
        plain "PluginState" XML text (a user default state file). */
    Outcome applyStateFile(const juce::File& file);
    /** A preset by name as the browser finds it (user shadows factory). */
    Outcome loadPresetByName(const juce::String& name);
    /** A preset file, loaded as the user presets folder loads its files. */
    Outcome loadPresetFile(const juce::File& file);
    /** "Parameter Name=value text", checked strictly before it is applied. */
    Outcome setParameter(const juce::String& assignment);
    /** The offline quality, which the plug-in activates when rendering offline. */
    Outcome setOfflineQuality(const juce::String& quality);
    /** Replaces the CC map with a ".mrccmap" file. */
    Outcome loadControlMap(const juce::File& file);
    /** How many controllers the plug-in's MIDI CC map assigns. */
    int getNumControllerAssignments() const;
    /** Writes the current state as "PluginState" XML text. */
    Outcome saveStateXml(const juce::File& file, bool overwrite);

    /** Why the factory package was refused, naming it; empty when it opened
        (or none was found). */
    juce::String describeRefusedFactoryPackage() const;

    /** Lines for --list-presets: source, name, tags. */
    juce::StringArray describePresets();
    /** Lines for --list-params: name, value text, display text, accepted values. */
    juce::StringArray describeParameters();

  private:
    PluginSession() = default;
    Parameter* findParameter(const juce::String& name) const;
    juce::File getFactoryPresetFolder() const;

    std::unique_ptr<juce::AudioProcessor> processor;
    BasePlugin* plugin = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginSession)
};
