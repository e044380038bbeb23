#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

/** What one host block hands down to the plug-in's process call. A member of
    the plug-in, refilled for every block, so the audio path builds nothing. */
struct ProcessContext
{
    juce::AudioBuffer<float>* buffer = nullptr;
    juce::MidiBuffer* midi = nullptr;
    /** Channel counts of the active bus layout (not of the buffer, which may hold more). */
    int numInputChannels = 0;
    int numOutputChannels = 0;
    juce::AudioPlayHead* playHead = nullptr;
    /** The host bypasses the plug-in; the core still runs and crossfades itself. */
    bool bypassed = false;
};
