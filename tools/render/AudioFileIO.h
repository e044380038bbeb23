#pragma once

#include "tools/render/RenderOptions.h"

#include "content/SafeFileWriter.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Decoded audio of an input file. */
struct InputAudio
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
};

/** The sample-rate range the engine runs at; files outside it are refused
    rather than resampled. */
constexpr double minimumRenderSampleRate = 22050.0;
constexpr double maximumRenderSampleRate = 352800.0;

/** Reads a WAV, AIFF or FLAC file with one or two channels into memory.
    Returns an empty text on success, otherwise a message naming the file and
    the problem (missing, not a file, unknown format, channel count, rate). */
juce::String readInputAudio(const juce::File& file, InputAudio& audio);

/** Checks that an output can be written before any rendering work is done:
    an existing file needs `overwrite`, the folder must exist. Returns the
    problem as text, empty when fine. */
juce::String checkOutputTarget(const juce::File& file, bool overwrite);

/** Encodes the buffer in the chosen encoding into a staged file: complete in
    an exclusive temporary beside the destination, which appears only when
    the caller commits it (after the job's pictures, say). A failure (disk
    full, file-size limit, interruption) never leaves a half-written output
    and never destroys the previous file. Null, with the problem as text,
    when anything failed. */
std::unique_ptr<SafeFileWriter::StagedFile> stageOutputAudio(const juce::File& file,
                                                             const juce::AudioBuffer<float>& audio, double sampleRate,
                                                             OutputEncoding encoding, bool overwrite,
                                                             juce::String& problem);
