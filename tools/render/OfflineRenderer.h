#pragma once

#include "tools/render/MidiAutomation.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** What one offline render of a prepared input needs. */
struct RenderRequest
{
    const juce::AudioBuffer<float>* input = nullptr; // one or two channels
    double sampleRate = 44100.0;
    int blockSize = 512;
    double tailSeconds = 0.0;
    double tempo = 0.0;                     // > 0: a playing transport at this tempo
    bool compensateLatency = true;          // drop the plug-in's latency from the output
    MidiAutomation* midi = nullptr;         // optional
    std::atomic<float>* progress = nullptr; // optional, 0..1, written by the rendering thread
};

/** Measured facts of a finished render. */
struct RenderStatistics
{
    double audioSeconds = 0.0;
    double processingSeconds = 0.0;
    float peak = 0.0f;      // linear, over all output channels
    int latencySamples = 0; // what the plug-in reported
    bool latencyCompensated = false;

    /** Audio time per processing time (infinite for an empty render). */
    double getRealtimeFactor() const;
};

/** Drives a juce::AudioProcessor the way an offline-bouncing host does:
    non-realtime flag set before prepareToPlay, fixed-size blocks of audio and
    MIDI, then release. The output is stereo, as long as the input plus the
    tail; with latency compensation the plug-in is fed `latency` extra samples
    of silence and the first `latency` output samples are dropped, so the
    output lines up with the input. */
class OfflineRenderer
{
  public:
    /** Renders into `output`. Returns an empty text on success, otherwise why
        the plug-in refused the job (for example the channel layout). */
    static juce::String render(juce::AudioProcessor& processor, const RenderRequest& request,
                               juce::AudioBuffer<float>& output, RenderStatistics& statistics);

    /** Sets the plug-in's buses for an input of `inputChannels` channels and a
        stereo output; false when the plug-in refuses that layout. */
    static bool configureBuses(juce::AudioProcessor& processor, int inputChannels);
};
