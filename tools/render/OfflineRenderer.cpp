/*
 * Renders an input buffer offline through an AudioProcessor. RenderPlayHead reports a fixed-tempo
 * 4/4 transport at the position render sets for each block. render chooses the bus layout and
 * prepares the processor. It then feeds the input, followed by a silent tail and extra samples for
 * latency, in blocks. It drops the first latency samples of output, keeps the rest in a stereo
 * buffer, and fills in timing and peak statistics.
 */
#include "tools/render/OfflineRenderer.h"

namespace
{
/** A song transport that starts at bar 1 when the render starts and plays at
    a fixed tempo in 4/4, as a host bouncing a project from the start does. */
class RenderPlayHead final : public juce::AudioPlayHead
{
  public:
    RenderPlayHead(double bpmToUse, double rate) : bpm(bpmToUse), sampleRate(rate) {}

    void setSamplePosition(juce::int64 position) { samplePosition = position; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        // At 48000 Hz and 120 bpm, sample 96000 is 2 s, or 4 quarter notes, so the last bar
        // started at 4 and the bar count is 1.
        const auto seconds = (double) samplePosition / sampleRate;
        const auto quarterNotes = seconds * bpm / 60.0;
        info.setBpm(bpm);
        info.setTimeSignature(TimeSignature{4, 4});
        info.setTimeInSamples(samplePosition);
        info.setTimeInSeconds(seconds);
        info.setPpqPosition(quarterNotes);
        info.setPpqPositionOfLastBarStart(std::floor(quarterNotes / 4.0) * 4.0);
        info.setBarCount((juce::int64) std::floor(quarterNotes / 4.0));
        info.setIsPlaying(true);
        return info;
    }

  private:
    double bpm;
    double sampleRate;
    juce::int64 samplePosition = 0;
};
} // namespace

double RenderStatistics::getRealtimeFactor() const
{
    // Zero measured time gives infinity instead of a division by zero.
    if (processingSeconds <= 0.0)
        return std::numeric_limits<double>::infinity();
    return audioSeconds / processingSeconds;
}

bool OfflineRenderer::configureBuses(juce::AudioProcessor& processor, int inputChannels)
{
    juce::AudioProcessor::BusesLayout layout;
    // Any channel count other than one is requested as stereo.
    layout.inputBuses.add(inputChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
    layout.outputBuses.add(juce::AudioChannelSet::stereo());
    return processor.setBusesLayout(layout);
}

juce::String OfflineRenderer::render(juce::AudioProcessor& processor, const RenderRequest& request,
                                     juce::AudioBuffer<float>& output, RenderStatistics& statistics)
{
    jassert(request.input != nullptr && request.blockSize > 0);
    const auto& input = *request.input;
    const auto inputChannels = input.getNumChannels();
    if (!configureBuses(processor, inputChannels))
        return "the plug-in does not accept " + juce::String(inputChannels == 1 ? "mono" : "stereo") +
               " input with stereo output";

    // The play head is owned here and must outlive processing; it is detached before this function
    // returns.
    std::unique_ptr<RenderPlayHead> playHead;
    if (request.tempo > 0.0)
        playHead = std::make_unique<RenderPlayHead>(request.tempo, request.sampleRate);
    processor.setPlayHead(playHead.get());

    const auto blockSize = request.blockSize;
    // The non-realtime flag and the rate are set before prepareToPlay, so the plug-in prepares
    // with them already known.
    processor.setNonRealtime(true);
    processor.setRateAndBufferSizeDetails(request.sampleRate, blockSize);
    processor.prepareToPlay(request.sampleRate, blockSize);

    statistics = {};
    statistics.latencySamples = processor.getLatencySamples();
    statistics.latencyCompensated = request.compensateLatency;
    // Negative latency is treated as none.
    const auto skip = request.compensateLatency ? juce::jmax(0, statistics.latencySamples) : 0;
    const auto inputLength = input.getNumSamples();
    // A 48000-sample input with a 0.5 s tail at 48000 Hz gives 72000 output samples; with 64
    // samples of latency, 72064 are fed.
    const auto outputLength = inputLength + (int) std::llround(request.tailSeconds * request.sampleRate);
    const auto totalToFeed = outputLength + skip;

    output.setSize(2, outputLength);
    output.clear();
    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize(4096);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    for (int fed = 0; fed < totalToFeed; fed += blockSize)
    {
        const auto n = juce::jmin(blockSize, totalToFeed - fed);
        block.clear();
        // Once `fed` passes the input's end, fromInput is 0 and the block stays silent, which
        // makes up the tail.
        const auto fromInput = juce::jlimit(0, n, inputLength - fed);
        for (int ch = 0; ch < inputChannels; ++ch)
            if (fromInput > 0)
                block.copyFrom(ch, 0, input, ch, fed, fromInput);

        if (request.midi != nullptr)
            request.midi->fillBlock(midi, fed, n);
        if (playHead != nullptr)
            playHead->setSamplePosition(fed);

        // A view of the first n samples: the last block is shorter, and the
        // plug-in must see exactly the samples that exist.
        juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), 2, n);
        processor.processBlock(view, midi);

        // Output sample k of this block belongs at fed + k - skip.
        const auto firstKept = juce::jmax(0, skip - fed);
        // With skip 64 and 512-sample blocks, the block at 0 keeps samples 64 to 511 at
        // destination 0, and the next block starts at 448.
        const auto destination = fed + firstKept - skip;
        // The count never runs past outputLength, so the extra samples fed for latency end exactly
        // at the buffer's end.
        const auto count = juce::jmin(n - firstKept, outputLength - destination);
        for (int ch = 0; count > 0 && ch < 2; ++ch)
            output.copyFrom(ch, destination, view, ch, firstKept, count);

        if (request.progress != nullptr)
            request.progress->store((float) (fed + n) / (float) totalToFeed, std::memory_order_relaxed);
    }
    statistics.processingSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;

    // The processor is released and the play head detached before the local play head is
    // destroyed.
    processor.releaseResources();
    processor.setPlayHead(nullptr);

    statistics.audioSeconds = outputLength / request.sampleRate;
    // The peak is the larger of the two channels' magnitudes, and 0 for an empty output.
    statistics.peak = outputLength > 0
                          ? juce::jmax(output.getMagnitude(0, 0, outputLength), output.getMagnitude(1, 0, outputLength))
                          : 0.0f;
    if (request.progress != nullptr)
        request.progress->store(1.0f);
    return {};
}
