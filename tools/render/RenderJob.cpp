#include "tools/render/RenderJob.h"

bool RenderJob::fail(RenderExitCode failureCode, const juce::String& message)
{
    code = failureCode;
    error = message;
    return false;
}

bool RenderJob::prepare(const RenderOptions& options)
{
    // Cheap checks first: a refused output should not cost a plug-in instance.
    if (auto problem = checkOutputTarget(output, options.overwrite); problem.isNotEmpty())
        return fail(RenderExitCode::outputError, problem);
    if (auto problem = readInputAudio(input, audio); problem.isNotEmpty())
        return fail(RenderExitCode::inputError, problem);

    juce::String creationError;
    session = PluginSession::create(creationError);
    if (session == nullptr)
        return fail(RenderExitCode::renderFailed, creationError);
    if (auto outcome = session->applySettings(options); !outcome.ok())
        return fail(outcome.code, outcome.message);

    if (options.midiFile.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(options.midiFile);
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
    request.input = &audio.samples;
    request.sampleRate = audio.sampleRate;
    request.blockSize = options.blockSize;
    request.tailSeconds = options.tailSeconds;
    request.tempo = options.tempo;
    request.compensateLatency = options.compensateLatency;
    request.midi = hasMidi ? &midi : nullptr;
    request.progress = &progress;

    if (auto problem = OfflineRenderer::render(session->getProcessor(), request, rendered, statistics);
        problem.isNotEmpty())
        fail(RenderExitCode::renderFailed, problem);
    else if (auto writeProblem =
                 writeOutputAudio(output, rendered, audio.sampleRate, options.encoding, options.overwrite);
             writeProblem.isNotEmpty())
        fail(RenderExitCode::outputError, writeProblem);

    finished.store(true);
}

juce::String RenderJob::describeResult(OutputEncoding encoding) const
{
    const auto peakDb = juce::Decibels::gainToDecibels(statistics.peak, -200.0f);
    const auto factor = statistics.getRealtimeFactor();
    juce::String line;
    line << input.getFileName() << " -> " << output.getFullPathName() << ": "
         << juce::String(statistics.audioSeconds, 2) << " s, peak "
         << (statistics.peak > 0.0f ? juce::String(peakDb, 1) + " dBFS" : juce::String("-inf dBFS")) << ", "
         << (std::isfinite(factor) ? juce::String(factor, 1) + "x realtime" : juce::String("instant"));
    if (statistics.peak > 1.0f && encoding != OutputEncoding::wav32f)
        line << " (clipped in the file: use --format wav32f to keep peaks above 0 dBFS)";
    return line;
}
