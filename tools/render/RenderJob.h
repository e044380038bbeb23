#pragma once

#include "tools/render/AudioFileIO.h"
#include "tools/render/OfflineRenderer.h"
#include "tools/render/PluginSession.h"

#include <atomic>

/** One input file's way through the renderer. The message thread prepares it
    (reads the input, creates and configures a plug-in instance, places the
    MIDI), a worker renders and writes it, the message thread reports and
    destroys it. */
struct RenderJob
{
    juce::File input;
    juce::File output;

    InputAudio audio;
    std::unique_ptr<PluginSession> session;
    MidiAutomation midi;
    bool hasMidi = false;

    juce::AudioBuffer<float> rendered;
    // The encoded output, complete but not yet in place: the message thread
    // commits it once the job's pictures are written too.
    std::unique_ptr<SafeFileWriter::StagedFile> stagedOutput;
    RenderStatistics statistics;
    std::atomic<float> progress{0.0f};
    std::atomic<bool> finished{false};

    RenderExitCode code = RenderExitCode::success;
    juce::String error;
    juce::String warning; // shown, but the job goes on

    /** Message thread: everything up to the render. False (with code and
        error set) when the job cannot start. */
    bool prepare(const RenderOptions& options);

    /** Worker thread: renders and stages the output, then sets `finished`. */
    void renderAndWrite(const RenderOptions& options);

    /** Message thread: starts renderAndWrite on a thread of its own. False
        (with code and error set) when no thread could be started, as happens
        when memory runs out; `options` must outlive the job's thread. */
    bool startRendering(const RenderOptions& options);

    /** Waits for the job's thread, if any, to end. */
    ~RenderJob();

    /** The summary line: files, duration, peak, realtime factor, and a
        warning when an integer format clipped the output. */
    juce::String describeResult(OutputEncoding encoding) const;

  private:
    bool fail(RenderExitCode failureCode, const juce::String& message);

    std::unique_ptr<juce::Thread> worker;
};
