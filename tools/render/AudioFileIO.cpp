#include "tools/render/AudioFileIO.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
std::unique_ptr<juce::AudioFormat> createFormatFor(OutputEncoding encoding)
{
    if (encoding == OutputEncoding::flac24)
        return std::make_unique<juce::FlacAudioFormat>();
    return std::make_unique<juce::WavAudioFormat>();
}

bool isCompleteAudioFile(const juce::File& file, int expectedLength, int expectedChannels)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    return reader != nullptr && reader->lengthInSamples == expectedLength &&
           (int) reader->numChannels == expectedChannels;
}

int bitsFor(OutputEncoding encoding)
{
    // 32 bits make JUCE's WAV writer store IEEE floats.
    return encoding == OutputEncoding::wav32f ? 32 : 24;
}
} // namespace

juce::String readInputAudio(const juce::File& file, InputAudio& audio)
{
    if (!file.exists())
        return "input file not found: " + file.getFullPathName();
    if (file.isDirectory())
        return "input is a folder, not an audio file: " + file.getFullPathName();

    juce::AudioFormatManager formats;
    formats.registerFormat(new juce::WavAudioFormat(), true);
    formats.registerFormat(new juce::AiffAudioFormat(), false);
    formats.registerFormat(new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return "cannot read " + file.getFullPathName() + ": not a readable WAV, AIFF or FLAC file";

    const auto channels = (int) reader->numChannels;
    if (channels < 1 || channels > 2)
        return file.getFileName() + " has " + juce::String(channels) +
               " channels; the renderer takes mono or stereo files";
    if (reader->sampleRate < minimumRenderSampleRate || reader->sampleRate > maximumRenderSampleRate)
        return file.getFileName() + " is at " + juce::String(reader->sampleRate, 0) +
               " Hz; the engine runs at 22050 to 352800 Hz";
    // An in-memory render keeps the code simple; refuse sizes that would not fit.
    if (reader->lengthInSamples > (juce::int64) std::numeric_limits<int>::max() - (juce::int64)(3600 * 352800))
        return file.getFileName() + " is too long to render in one piece";

    const auto length = (int) reader->lengthInSamples;
    audio.sampleRate = reader->sampleRate;
    audio.samples.setSize(channels, length);
    if (length > 0 && !reader->read(&audio.samples, 0, length, 0, true, true))
        return "cannot read the audio data of " + file.getFullPathName();
    return {};
}

juce::String checkOutputTarget(const juce::File& file, bool overwrite)
{
    if (file.isDirectory())
        return "the output is a folder: " + file.getFullPathName();
    if (file.existsAsFile() && !overwrite)
        return "the output file exists (use --overwrite to replace it): " + file.getFullPathName();
    if (!file.getParentDirectory().isDirectory())
        return "the output folder does not exist: " + file.getParentDirectory().getFullPathName();
    if (!file.getParentDirectory().hasWriteAccess())
        return "the output folder is not writable: " + file.getParentDirectory().getFullPathName();
    return {};
}

juce::String writeOutputAudio(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate,
                              OutputEncoding encoding, bool overwrite)
{
    if (auto problem = checkOutputTarget(file, overwrite); problem.isNotEmpty())
        return problem;

    // A hidden sibling in the same folder, so the final rename stays within
    // one file system and is atomic.
    const auto temporary = file.getParentDirectory().getNonexistentChildFile(
        "." + file.getFileNameWithoutExtension() + ".partial", file.getFileExtension(), false);
    auto failed = [&temporary](const juce::String& why)
    {
        temporary.deleteFile();
        return why;
    };

    {
        auto stream = std::make_unique<juce::FileOutputStream>(temporary);
        if (!stream->openedOk())
            return failed("cannot write in " + file.getParentDirectory().getFullPathName() + ": " +
                          stream->getStatus().getErrorMessage());

        auto format = createFormatFor(encoding);
        std::unique_ptr<juce::AudioFormatWriter> writer(format->createWriterFor(
            stream.get(), sampleRate, (unsigned int) audio.getNumChannels(), bitsFor(encoding), {}, 0));
        if (writer == nullptr)
            return failed("the " + format->getFormatName() + " writer refused " + juce::String(sampleRate, 0) +
                          " Hz, " + juce::String(audio.getNumChannels()) + " channels");
        stream.release(); // the writer owns the stream now

        if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
            return failed("writing " + file.getFullPathName() + " failed (disk full?)");
        writer.reset(); // flushes and finalises the header
    }

    // Buffered writes only fail when flushed inside the writer's destructor,
    // where nobody can report it: read the finished file back instead.
    if (!isCompleteAudioFile(temporary, audio.getNumSamples(), audio.getNumChannels()))
        return failed("writing " + file.getFullPathName() + " failed (disk full?)");
    if (!overwrite && file.exists())
        return failed("the output file appeared while rendering; not replaced: " + file.getFullPathName());
    if (!temporary.moveFileTo(file))
        return failed("cannot move the finished file to " + file.getFullPathName());
    return {};
}
