#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace mirelund::test
{
/** Whether a hosted parameter is one that JUCE's plug-in wrappers add beside
    the plug-in's own: a host's bypass switch, the hidden parameters through
    which the VST3 wrapper receives MIDI controllers (VST3 has no controller
    events; the MIDI map needs them), and the VST3 wrapper's program number,
    through which VST3 hosts choose the plug-in's programs. */
inline bool isAddedByTheWrapper (juce::AudioPluginInstance& instance, juce::AudioProcessorParameter& parameter)
{
    const auto name = parameter.getName (64);
    return &parameter == instance.getBypassParameter() || name.startsWith ("MIDI CC ") || name == "Program";
}
} // namespace mirelund::test
