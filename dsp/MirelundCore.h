#pragma once

#include "dsp/ActivityGate.h"
#include "dsp/BbdLine.h"
#include "dsp/FeedbackTapFilter.h"
#include "dsp/FilterSection.h"
#include "dsp/Lfo.h"
#include "dsp/LumenrailEffectCore.h"
#include "dsp/ParameterSmoother.h"
#include "dsp/PreciseTanh.h"

#include <cmath>

/** The flanger: a stereo emulation of an analog bucket-brigade flanger.

    Per channel a triangle LFO sets a control voltage, a voltage-to-clock
    curve turns it into the BBD clock, and the clocked bucket line delays the
    saturated input plus feedback. Optional circuit-model filters, mid/side
    operation and a manual or automatic dry/wet stage complete the chain.

    Everything is allocated at construction; processing and parameter
    changes are real-time safe. */
class MirelundCore : public LumenrailEffectCore
{
public:
    MirelundCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* plugin);

    /** Resets filters, lines and LFO smoothing; rate-dependent constants when the rate changed. */
    void prepare (bool sampleRateChanged) override;
    /** Takes one parameter's new value (indexes 0 … 29; others are ignored). */
    void parameterChanged (Parameter& parameter) override;
    /** Gives the tempo to both LFO clocks; an unchanged tempo does nothing. */
    void setTempo (double beatsPerMinute) override;
    /** Re-locks synced LFO phases to the host position (quarter notes). */
    void syncToPosition (double quarterNotePosition) override;
    void processStereo (float* inLeft, float* inRight, float* outLeft, float* outRight, int sampleCount, bool bypassed) override;
    void processMono (float* buffer, int sampleCount, bool bypassed) override;

    /** The live-readout slot of the BBD tick rate (see publishReadouts). */
    static constexpr int bbdFrequencyReadout = 0;
    /** The meters, and the BBD tick rate into its slot. */
    void publishReadouts (LiveReadouts& readouts) const noexcept override
    {
        LumenrailEffectCore::publishReadouts (readouts);
        readouts.setValue (bbdFrequencyReadout, getCurrentBbdFrequency());
    }

    /** The BBD tick rate in Hz at the end of the last block, 0 when idle or bypassed. */
    float getCurrentBbdFrequency() const noexcept { return currentBbdFrequency.load (std::memory_order_relaxed); }

    /** A voltage-to-clock curve: clock = numerator / (voltage + pole) − offset. */
    struct ClockCurve
    {
        double numerator, pole, offset;
    };
    /** 0 "Mistress", 1 "Linear", 2 "Concave". */
    static constexpr ClockCurve clockCurves[3] = { { 563517.1467566676, 0.1729133168329759, 0.0 },
                                                   { 2778006.238290379, 3.1122172430134554, 60493.38578282923 },
                                                   { 124090556.52786241, 62.61962227335039, 1285206.6415424007 } };

    /** BBD clock in Hz of a control voltage (0.661 … 32.661) for a curve 0 "Mistress", 1 "Linear", 2 "Concave". */
    static double voltageToClock (int curve, double voltage) noexcept
    {
        const auto& c = clockCurves[juce::jlimit (0, 2, curve)];
        return c.numerator / (voltage + c.pole) - c.offset;
    }
    /** The BBD tick rate in Hz that the settings give with the LFO at the centre
        of its sweep, by the clock path's own mapping: what a clock readout shows
        while no audio flows. Arguments are the parameter values of "Voltage Curve",
        "BBD Length", "BBD Frequency Range", "Delay Offset L/M" and "LFO Depth L/M". */
    static double settingsBbdFrequency (int curve, int lengthIndex, float range, float offset, float depth) noexcept;
    /** The auto-mix wet gain for a positive feedback amount x (0 … 0.95). */
    static double feedbackCompensation (double x) noexcept;
    /** The soft clipper before the BBD: linear within ±0.8, tanh knee beyond. */
    static float saturate (float value) noexcept
    {
        if (value > 0.8f)
            return 0.8f + preciseTanh (5.0f * (value - 0.8f)) / 5.0f;
        if (value < -0.8f)
            return -0.8f + preciseTanh (5.0f * (value + 0.8f)) / 5.0f;
        return value;
    }

    /** Read access for tests and displays (not thread-safe against the audio thread). */
    const Lfo& getLfo (int channel) const noexcept { return channel == 0 ? lfoLeft : lfoRight; }
    const BbdLine& getBbdLine (int channel) const noexcept { return channel == 0 ? bbdLeft : bbdRight; }
    /** Picks both lines' tick-loop instruction set (for tests and benchmarks; default: the best available). */
    void setInstructionSet (BbdTickKernel::InstructionSet set) noexcept;
    /** Takes the lowpass off the feedback tap (on by default). Only for
        measurements that compare the loop with and without it. */
    void setFeedbackTapFiltered (bool shouldFilter) noexcept { feedbackTapFiltered = shouldFilter; }

    std::atomic<float> currentBbdFrequency { 0.0f };

    static constexpr float silenceThreshold = ActivityGate::threshold;

private:
    void updateRightLfo() noexcept;
    void alignRightLfo() noexcept;
    void setSyncMode (int item) noexcept;
    void writeBankTargets() noexcept;
    void applySampleRate() noexcept;
    void processBypassed (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int sampleCount) noexcept;
    float inputStage (int channel, float x) noexcept;
    /** Peak-hold meters with a slow decay. The loops keep the peaks in
        locals (MeterPeaks) and store them once per block: as members they
        would go through memory on every sample. */
    struct MeterPeaks
    {
        double left, right, decay;
    };
    MeterPeaks beginMeters() const noexcept { return { peakLeft, peakRight, getContext().decaySlow }; }
    void advanceMeters (MeterPeaks& peaks, float left, float right) const noexcept
    {
        peaks.left = juce::jmax (meterPosition (left), peaks.left) * peaks.decay;
        peaks.right = juce::jmax (meterPosition (right), peaks.right) * peaks.decay;
    }
    void endMeters (const MeterPeaks& peaks) noexcept
    {
        peakLeft = peaks.left;
        peakRight = peaks.right;
    }
    void advanceIndexes() noexcept
    {
        historyIndex = (historyIndex + 1) & (BbdLine::historySize - 1);
        outputIndex = (outputIndex + 1) & (BbdLine::outputRingSize - 1);
    }
    /** One sample of every smoothing bank. */
    void advanceBanks() noexcept
    {
        bankA.advance();
        bankB.advance();
        bankC.advance();
        bankD.advance();
    }
    /** True when every bank sits on its targets (advancing would change nothing). */
    bool banksSettled() const noexcept { return bankA.isSettled() && bankB.isSettled() && bankC.isSettled() && bankD.isSettled(); }

    // The clock path (LFOs, control voltages, tick increments) of a stretch
    // of samples, worked out ahead of the audio path: it does not depend on
    // the audio, and computed apart its long chains (divisions, LFO state)
    // overlap from sample to sample instead of stalling the tick loops.
    static constexpr int clockChunkSize = 64;
    struct ClockChunk
    {
        std::array<double, clockChunkSize> incrementLeft, incrementRight, voltageLeft, tickRateScale;
        // The feedback tap filter's cut-off row per sample (half the tick rate).
        std::array<int, clockChunkSize> tapRowLeft, tapRowRight;

        // The clock of the last sample the audio path processed, for display.
        bool anyProcessed = false;
        double lastVoltage = 0.0, lastScale = 0.0;

        /** The audio path processed the chunk's sample `index`. */
        void markProcessed (size_t index) noexcept
        {
            anyProcessed = true;
            lastVoltage = voltageLeft[index];
            lastScale = tickRateScale[index];
        }
    };
    /** The chunk index of block sample `sample`; at the first sample of every
        chunk the next one is worked out. */
    template <bool stereo>
    size_t clockIndexOf (ClockChunk& chunk, int sample, int sampleCount) noexcept
    {
        const auto index = (size_t) (sample % clockChunkSize);
        if (index == 0)
            computeClockChunk<stereo> (chunk, juce::jmin (clockChunkSize, sampleCount - sample));
        return index;
    }
    /** Fills the next `count` samples of the chunk (count <= clockChunkSize); the
        smoothing banks are advanced on copies, the audio path advances its own. */
    template <bool stereo>
    void computeClockChunk (ClockChunk& chunk, int count) noexcept;
    /** True when the right channel's clock path would repeat the left's exactly (linked, in phase). */
    bool rightClockFollowsLeft (const ParameterSmoother& offsets, const ParameterSmoother& depths) const noexcept;
    /** Publishes the tick rate of the last processed sample (0 when the block processed none). */
    void publishBbdFrequency (const ClockChunk& chunk) noexcept
    {
        const double frequency = chunk.anyProcessed ? voltageToClock (voltageCurve, chunk.lastVoltage) * chunk.lastScale : 0.0;
        currentBbdFrequency.store ((float) frequency, std::memory_order_relaxed);
    }
    /** The feedback source of the next sample: the wet sample through the tap filter at the row's cut-off. */
    float feedbackTap (FeedbackTapFilter& filter, int row, float wet) noexcept
    {
        return feedbackTapFiltered ? filter.process (feedbackTapRows[row], wet) : wet;
    }
    /** Places the input and low-cut filters for the block (they only move with "Low Cut"). */
    void placeBlockFilters() noexcept;

    /** Readies samplesPerTick for a tick-rate scale (range × stage ratio);
        divides only when the scale or the rate has moved. */
    void setTickRateScale (double scale) noexcept
    {
        const double rate = getContext().sampleRate;
        if (scale != tickRateScale || rate != tickScaleRate)
        {
            tickRateScale = scale;
            tickScaleRate = rate;
            samplesPerTickScale = rate / scale;
            mistressSamplesPerVolt = samplesPerTickScale / clockCurves[0].numerator;
        }
    }

    /** Host samples per BBD tick, fs / (voltageToClock (voltage) · scale),
        rearranged as (v + pole) · (fs / scale) / (numerator − offset · (v + pole))
        so that a sample costs one division ("Mistress": a multiplication). */
    double samplesPerTick (double voltage) const noexcept
    {
        const auto& c = clockCurves[voltageCurve];
        const double shifted = voltage + c.pole;
        if (voltageCurve == 0)
            return shifted * mistressSamplesPerVolt;
        return shifted * samplesPerTickScale / (c.numerator - c.offset * shifted);
    }

    // Parameter-derived values.
    float preampDb = 0.0f;
    bool midSide = false;
    float crossfade = 0.0f;
    /** A left/mid and a right/side setting with their link: while linked,
        the right channel takes the left/mid value. */
    struct LinkedPair
    {
        float leftMid = 0.0f, rightSide = 0.0f;
        bool linked = true;

        float left() const noexcept { return leftMid; }
        float right() const noexcept { return linked ? leftMid : rightSide; }
    };
    LinkedPair offset, depth, feedback;
    float compensationLeft = 1.3748739f, compensationRight = 1.3748739f;
    bool rateLinked = true;
    double rateRS = 0.123;
    int noteRS = 8;
    float phaseShift = 0.0f;
    int voltageCurve = 0;
    int stagesExponent = 4;
    int stages = 256;
    double stageRatio = 0.5;
    double tickRateScale = 0.0, tickScaleRate = 0.0, samplesPerTickScale = 0.0, mistressSamplesPerVolt = 0.0;
    float frequencyRange = 1.0f;
    int lowCut = 0;
    float gainLM = 1.0f, gainRS = 1.0f;
    bool autoMix = false;
    float fxAmount = 0.5f;
    float outputValue = 0.5f, outputGain = 1.0f;
    double tempo = 1.0;

    ParameterSmoother bankA, bankB, bankC, bankD;

    Lfo lfoLeft, lfoRight;
    double lfoSmoothedLeft = 0.0, lfoSmoothedRight = 0.0;

    BbdLine bbdLeft, bbdRight;
    std::array<float, BbdLine::historySize> dryLeft {}, dryRight {};
    int historyIndex = 0;
    int outputIndex = 0;

    // Circuit-model state per channel.
    std::array<float, 2> dcInput {}, dcOutput {}, shelfState {}, bassState {};
    FilterSection inputFilter { FilterSection::lowpass, 11816.0, 11816.0, 0.91972, 0.91972 };
    FilterSection lowCutFilter { FilterSection::highpass, 51.0, 101.0, 0.160932, 0.160932 };
    float lastWetLeft = 0.0f, lastWetRight = 0.0f;
    FeedbackTapFilter feedbackTapLeft, feedbackTapRight;
    const FeedbackTapFilter::Coefficients* feedbackTapRows = FeedbackTapFilter::getRows();
    bool feedbackTapFiltered = true;

    std::array<ActivityGate, 2> gates;
    double envelopeDecay = 0.9996;
    double fadeStep = 0.0;

    double peakLeft = 0.0, peakRight = 0.0;

    SampleRateContext oversampledContext;
    double preparedRate = 0.0;
    double lfoSlew = 0.0, dcPole = 0.0, dcGain = 0.0, shelfPole = 0.0, bassPole = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirelundCore)
};
