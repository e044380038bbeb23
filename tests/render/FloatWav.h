#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

/** 32-bit float WAV files read and written without juce_audio_formats, for
    the host comparison test, whose JUCE (the test host's own) has no audio
    file formats. Only the plain float layouts are handled. */
namespace FloatWav
{
/** Writes IEEE float samples, all channels interleaved. False on I/O failure. */
bool write(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);

/** Reads a float WAV (plain or extensible header); empty when it is not one. */
juce::AudioBuffer<float> read(const juce::File& file);
} // namespace FloatWav
