#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace mirelund::test
{
/** The plug-in in one format, created and prepared as a host does (44.1 kHz,
    blocks of 256), or null when the binary is missing or refuses. */
inline std::unique_ptr<juce::AudioPluginInstance> createPreparedInstance (juce::AudioPluginFormatManager& formats,
                                                                          const juce::String& formatName,
                                                                          const juce::String& fileOrIdentifier)
{
    for (auto* format : formats.getFormats())
        if (format->getName() == formatName)
        {
            juce::OwnedArray<juce::PluginDescription> found;
            format->findAllTypesForFile (found, fileOrIdentifier);
            if (found.size() != 1)
                return nullptr;
            juce::String error;
            auto instance = formats.createPluginInstance (*found[0], 44100.0, 256, error);
            if (instance != nullptr)
                instance->prepareToPlay (44100.0, 256);
            return instance;
        }
    return nullptr;
}

/** One silent stereo block: the host passes queued values in and reads what the plug-in reports. */
inline void runSilentBlock (juce::AudioPluginInstance& instance)
{
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processBlock (buffer, midi);
}
} // namespace mirelund::test
