/*
 * Carries one input through its three stages. prepare, on the message thread, builds and
 * configures a plug-in session and loads the input audio and MIDI, recording the first problem in
 * code and error through fail. startRendering then runs renderAndWrite on a RenderThread, which
 * renders, stages the encoded output and finally sets finished for the polling message thread. The
 * destructor waits for that thread, so the references it holds into the job stay valid.
 */
#include "tools/render/RenderJob.h"

// Returns false so the bool methods can end with return fail(...); renderAndWrite ignores the
// result.
bool RenderJob::fail(RenderExitCode failureCode, const juce::String& message)
{
    code = failureCode;
    error = message;
    return false;
}

bool RenderJob::prepare(const RenderOptions& options)
{
    // Mistakes in the command come first: a mistyped preset, parameter or
    // input name must be reported as such, not hidden behind "the output
    // file exists".
    juce::String creationError;
    session = PluginSession::create(creationError);
    if (session == nullptr)
        return fail(RenderExitCode::renderFailed, creationError);
    if (auto outcome = session->applySettings(options); !outcome.ok())
        return fail(outcome.code, outcome.message);
    // A folder given as input gets its own message rather than "not found".
    if (!input.existsAsFile())
        return fail(RenderExitCode::inputError, input.isDirectory()
                                                    ? "input is a folder, not an audio file: " + input.getFullPathName()
                                                    : "input file not found: " + input.getFullPathName());
    if (auto problem = checkOutputTarget(output, options.overwrite); problem.isNotEmpty())
        return fail(RenderExitCode::outputError, problem);
    try
    {
        // readInputAudio also fills in the sample rate that the MIDI load below depends on.
        if (auto problem = readInputAudio(input, audio); problem.isNotEmpty())
            return fail(RenderExitCode::inputError, problem);
    }
    catch (const std::bad_alloc&)
    {
        // Frees whatever was partly read before the failure is reported.
        audio.samples.setSize(0, 0);
        return fail(RenderExitCode::renderFailed, "not enough memory to read " + input.getFullPathName());
    }

    if (options.midiFile.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(options.midiFile);
        // Loaded at the input's sample rate, so this must come after readInputAudio.
        if (auto problem = midi.load(file, audio.sampleRate); problem.isNotEmpty())
            return fail(RenderExitCode::settingsError, problem);
        hasMidi = true;
        // Not an error (the map may be meant for another file), but a render
        // whose automation silently does nothing deserves a word.
        if (session->getNumControllerAssignments() == 0)
            warning = "the MIDI CC map assigns no controller, so " + file.getFileName() +
                      " changes nothing (use --map FILE.mrccmap)";
    }
    return true;
}

void RenderJob::renderAndWrite(const RenderOptions& options)
{
    RenderRequest request;
    // These point into the job itself and stay valid for the whole render because the destructor
    // waits for the thread.
    request.input = &audio.samples;
    request.sampleRate = audio.sampleRate;
    request.blockSize = options.blockSize;
    request.tailSeconds = options.tailSeconds;
    request.tempo = options.tempo;
    request.compensateLatency = options.compensateLatency;
    request.midi = hasMidi ? &midi : nullptr;
    // The message thread reads this atomic for the progress bar while the render runs.
    request.progress = &progress;

    // Running out of memory on this thread must end the job with an error: an
    // exception escaping it would end the thread without ever finishing the
    // job, and the message thread would wait for it forever.
    try
    {
        if (auto problem = OfflineRenderer::render(session->getProcessor(), request, rendered, statistics);
            problem.isNotEmpty())
            fail(RenderExitCode::renderFailed, problem);
        else
        {
            juce::String writeProblem;
            // Staged, not committed: the file goes in place only when the message thread commits
            // it.
            stagedOutput =
                stageOutputAudio(output, rendered, audio.sampleRate, options.encoding, options.overwrite, writeProblem);
            if (stagedOutput == nullptr)
                fail(RenderExitCode::outputError, writeProblem);
        }
    }
    catch (const std::bad_alloc&)
    {
        rendered.setSize(0, 0);
        fail(RenderExitCode::renderFailed, "not enough memory to render " + input.getFullPathName());
    }

    // Stored after code, error and stagedOutput are settled, because the message thread reads them
    // as soon as it sees true.
    finished.store(true);
}

namespace
{
// Runs one job's renderAndWrite; it holds references, so both the job and the options must outlive
// it.
class RenderThread final : public juce::Thread
{
  public:
    RenderThread(RenderJob& jobToRun, const RenderOptions& optionsToUse)
        : juce::Thread("mirelund render"), job(jobToRun), options(optionsToUse)
    {
    }
    void run() override { job.renderAndWrite(options); }

  private:
    RenderJob& job;
    const RenderOptions& options;
};
} // namespace

bool RenderJob::startRendering(const RenderOptions& options)
{
    try
    {
        worker = std::make_unique<RenderThread>(*this, options);
        // A thread that does not start and a bad_alloc while creating it both reach the failure
        // below.
        if (worker->startThread())
            return true;
    }
    catch (const std::bad_alloc&)
    {
    }
    worker.reset();
    return fail(RenderExitCode::renderFailed,
                "cannot start a render thread for " + input.getFullPathName() + " (out of memory?)");
}

RenderJob::~RenderJob()
{
    // Waits with no time limit; a job whose thread never started has no worker to wait for.
    if (worker != nullptr)
        worker->waitForThreadToExit(-1);
}

juce::String RenderJob::describeResult(OutputEncoding encoding) const
{
    // The -200 floor keeps a zero gain finite, but a zero peak is printed as "-inf" below instead;
    // a peak of 0.5 reads as -6.0 dBFS.
    const auto peakDb = juce::Decibels::gainToDecibels(statistics.peak, -200.0f);
    const auto factor = statistics.getRealtimeFactor();
    juce::String line;
    line << input.getFileName() << " -> " << output.getFullPathName() << ": "
         << juce::String(statistics.audioSeconds, 2) << " s, peak "
         << (statistics.peak > 0.0f ? juce::String(peakDb, 1) + " dBFS" : juce::String("-inf dBFS")) << ", "
         << (std::isfinite(factor) ? juce::String(factor, 1) + "x realtime" : juce::String("instant"));
    // Only float WAV keeps samples above 1.0, so any other format gets the clipping note; a peak
    // of 1.2 written as wav24 gets it.
    if (statistics.peak > 1.0f && encoding != OutputEncoding::wav32f)
        line << " (clipped in the file: use --format wav32f to keep peaks above 0 dBFS)";
    return line;
}
