#include "tools/render/AudioFileIO.h"

#include "tools/render/FlacInspection.h"

#include "content/RegularFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
std::unique_ptr<juce::AudioFormat> createFormatFor(OutputEncoding encoding)
{
    if (encoding == OutputEncoding::flac24)
        return std::make_unique<juce::FlacAudioFormat>();
    return std::make_unique<juce::WavAudioFormat>();
}

/** Hands a writer that wants to own its stream a view of one it must not delete. */
class ForwardingStream final : public juce::OutputStream
{
  public:
    explicit ForwardingStream(juce::OutputStream& destination) : out(destination) {}
    void flush() override { out.flush(); }
    bool setPosition(juce::int64 position) override { return out.setPosition(position); }
    juce::int64 getPosition() override { return out.getPosition(); }
    bool write(const void* data, size_t numBytes) override { return out.write(data, numBytes); }

  private:
    juce::OutputStream& out;
};

bool isFlac(const juce::AudioFormatReader& reader)
{
    return reader.getFormatName().containsIgnoreCase("FLAC");
}

/** Passes reads through and remembers when one came back shorter than asked:
    JUCE's WAV and AIFF readers fill what is missing with silence and report
    success. */
class ShortReadWatch final : public juce::InputStream
{
  public:
    explicit ShortReadWatch(std::unique_ptr<juce::InputStream> source) : input(std::move(source)) {}

    juce::int64 getTotalLength() override { return input->getTotalLength(); }
    bool isExhausted() override { return input->isExhausted(); }
    juce::int64 getPosition() override { return input->getPosition(); }
    bool setPosition(juce::int64 position) override { return input->setPosition(position); }
    int read(void* destination, int maxBytes) override
    {
        const auto numRead = input->read(destination, maxBytes);
        if (numRead < maxBytes)
            ranShort = true;
        return numRead;
    }

    bool ranShort = false;

  private:
    std::unique_ptr<juce::InputStream> input;
};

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
    // Regular files only: a FIFO or a device would block or never end.
    auto stream = RegularFile::openForReading(file);
    if (stream == nullptr)
        return "cannot read " + file.getFullPathName() + ": not a readable regular file";
    const auto fileBytes = stream->getTotalLength();
    auto watched = std::make_unique<ShortReadWatch>(std::move(stream));
    auto* watch = watched.get();

    juce::AudioFormatManager formats;
    formats.registerFormat(new juce::WavAudioFormat(), true);
    formats.registerFormat(new juce::AiffAudioFormat(), false);
    formats.registerFormat(new juce::FlacAudioFormat(), false);

    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(std::move(watched)));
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

    // The header's length is only a claim: check it against what the file
    // holds before anything is allocated for it.
    const auto claimed = reader->lengthInSamples;
    const auto truncated = [&](juce::int64 holds)
    {
        return file.getFullPathName() + " is truncated or damaged: its header claims " + juce::String(claimed) +
               " samples, the file holds " + (holds >= 0 ? juce::String(holds) : juce::String("fewer")) +
               " (not rendered)";
    };
    if (isFlac(*reader))
    {
        auto again = RegularFile::openForReading(file);
        if (again == nullptr)
            return "cannot read " + file.getFullPathName();
        const auto inspection = inspectFlac(*again);
        if (!inspection.isComplete())
            return truncated(inspection.decodedSamples);
    }
    else
    {
        const auto bytesPerFrame = (juce::int64) channels * (juce::int64) juce::jmax(1u, reader->bitsPerSample / 8);
        if (claimed > fileBytes / bytesPerFrame)
            return truncated(fileBytes / bytesPerFrame);
    }

    const auto length = (int) claimed;
    audio.sampleRate = reader->sampleRate;
    audio.samples.setSize(channels, length); // may throw std::bad_alloc: the caller reports it
    watch->ranShort = false;
    if (length > 0 && !reader->read(&audio.samples, 0, length, 0, true, true))
        return "cannot read the audio data of " + file.getFullPathName();
    // Uncompressed data is read in exactly the claimed amount: a short read
    // means the file ended early and the reader padded it with silence.
    if (!isFlac(*reader) && watch->ranShort)
        return truncated(-1);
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

std::unique_ptr<SafeFileWriter::StagedFile> stageOutputAudio(const juce::File& file,
                                                             const juce::AudioBuffer<float>& audio, double sampleRate,
                                                             OutputEncoding encoding, bool overwrite,
                                                             juce::String& problem)
{
    problem = checkOutputTarget(file, overwrite);
    if (problem.isNotEmpty())
        return nullptr;

    auto format = createFormatFor(encoding);
    juce::String writerProblem;
    auto staged = std::make_unique<SafeFileWriter::StagedFile>(
        file,
        [&](juce::OutputStream& out)
        {
            // The writer owns what it is given and rewrites its header when it
            // is destroyed; the staged file's own stream sees every byte.
            std::unique_ptr<juce::AudioFormatWriter> writer(
                format->createWriterFor(new ForwardingStream(out), sampleRate, (unsigned int) audio.getNumChannels(),
                                        bitsFor(encoding), {}, 0));
            if (writer == nullptr)
            {
                writerProblem = "the " + format->getFormatName() + " writer refused " + juce::String(sampleRate, 0) +
                                " Hz, " + juce::String(audio.getNumChannels()) + " channels";
                return false;
            }
            const auto written = writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
            writer.reset(); // finalises the header
            return written;
        },
        overwrite);
    if (staged->getResult().failed())
    {
        problem = writerProblem.isNotEmpty() ? writerProblem : staged->getResult().getErrorMessage();
        return nullptr;
    }
    return staged;
}
