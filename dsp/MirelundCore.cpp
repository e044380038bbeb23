/*
 * Sets up the flanger's rate-dependent constants and resets its state for playback, then turns
 * parameter members into smoothing-bank targets and passes host tempo and position to both LFOs.
 * The constructor must set the stage exponent before applySampleRate, because the lines take the
 * rate after their length. prepare recomputes rate constants only when the rate moved, but it
 * always rewrites and snaps the banks, so a block never starts by gliding away from stale values.
 */
#include "dsp/MirelundCore.h"

#include <cmath>

namespace
{
// The pole of a one-pole smoother, exp(−2π·hz/fs); at 0.72 Hz and 48 kHz this is about 0.999906,
// used as y = x − pole·(x − y).
double onePolePole (double hz, double sampleRate) noexcept
{
    return std::exp (-juce::MathConstants<double>::twoPi * hz / sampleRate);
}
} // namespace

MirelundCore::MirelundCore (ParameterManager& manager, const SampleRateContext& pluginContext, BasePlugin* plugin)
    : LumenrailEffectCore (manager, pluginContext, plugin),
      lfoLeft (pluginContext),
      lfoRight (pluginContext)
{
    bbdLeft.setStagesExponent (stagesExponent);
    bbdRight.setStagesExponent (stagesExponent);
    applySampleRate();
    lfoLeft.reset();
    lfoRight.reset();
}

double MirelundCore::feedbackCompensation (double x) noexcept
{
    return -2.2853994 * x * x + 3.0990567 * std::pow (x, 1.5) + 1.3748739;
}

void MirelundCore::setInstructionSet (BbdTickKernel::InstructionSet set) noexcept
{
    bbdLeft.setInstructionSet (set);
    bbdRight.setInstructionSet (set);
}

void MirelundCore::applySampleRate() noexcept
{
    const auto& context = getContext();
    const double fs = context.sampleRate;
    // Stored so that prepare can detect a rate change even when it is called with
    // sampleRateChanged false.
    preparedRate = fs;

    for (auto* bank : { &bankA, &bankB, &bankC, &bankD })
        bank->coefficient = (float) (0.002 * context.rateFactor);

    envelopeDecay = 1.0 - 0.0004 * context.rateFactor;
    // A phase step that covers π over 0.1 s of samples; at 48 kHz that is 4800 samples.
    fadeStep = juce::MathConstants<double>::pi / (0.1 * fs);

    // Rounded to float precision, then widened back to double.
    lfoSlew = (double) (float) onePolePole (0.72, fs);
    dcPole = onePolePole (71.2, fs);
    dcGain = (1.0 + dcPole) / 2.0;
    shelfPole = onePolePole (58.41, fs);
    bassPole = onePolePole (19.21, fs);

    // The input and low-cut filters are designed at twice the host rate.
    oversampledContext.setSampleRate (2.0 * fs);
    inputFilter.setDesignRate (oversampledContext);
    lowCutFilter.setDesignRate (oversampledContext);

    bbdLeft.setSampleRate (context);
    bbdRight.setSampleRate (context);
}

void MirelundCore::prepare (bool sampleRateChanged)
{
    if (sampleRateChanged || preparedRate != getContext().sampleRate)
    {
        applySampleRate();
        // Targets are written before snapping, so the banks jump straight to the current settings.
        writeBankTargets();
        for (auto* bank : { &bankA, &bankB, &bankC, &bankD })
            bank->snap();
        lfoLeft.reset();
        lfoRight.reset();
    }

    // Runs on every prepare, so banks that were still gliding are settled at their targets before
    // the next block.
    writeBankTargets();
    for (auto* bank : { &bankA, &bankB, &bankC, &bankD })
        bank->snap();

    lfoLeft.setShape (Lfo::triangle);
    lfoRight.setShape (Lfo::triangle);
    // Both smoothed LFO outputs restart at 0 and rise through the 0.72 Hz slew.
    lfoSmoothedLeft = lfoSmoothedRight = 0.0;

    dcInput.fill (0.0f);
    dcOutput.fill (0.0f);
    shelfState.fill (0.0f);
    bassState.fill (0.0f);
    inputFilter.reset();
    lowCutFilter.reset();
    lastWetLeft = lastWetRight = 0.0f;
    feedbackTapLeft.reset();
    feedbackTapRight.reset();
    peakLeft = peakRight = 0.0;

    for (auto* line : { &bbdLeft, &bbdRight })
    {
        line->reset();
        line->clearHeldOutput();
    }

    historyIndex = 0;
}

void MirelundCore::placeBlockFilters() noexcept
{
    // The input filter always takes position 1; "Low Cut" 2 places the low-cut filter at 1 and 1
    // places it at 0, while 0 leaves it untouched because processing then skips it.
    inputFilter.setPosition (1.0, 1.0);
    if (lowCut == 2)
        lowCutFilter.setPosition (1.0, 1.0);
    else if (lowCut == 1)
        lowCutFilter.setPosition (0.0, 0.0);
}

void MirelundCore::writeBankTargets() noexcept
{
    // Lane layout that processing reads: A = preamp gain (6 dB gives about 1.995), crossfade and
    // offsets; B = depths and gains; C = range, feedbacks and FX amount; D = compensations, output
    // gain and an unused 0.
    bankA.target = { std::pow (10.0f, preampDb / 20.0f), crossfade, offset.left(), offset.right() };
    bankB.target = { depth.left(), depth.right(), gainLM, gainRS };
    bankC.target = { frequencyRange, feedback.left(), feedback.right(), fxAmount };
    bankD.target = { compensationLeft, compensationRight, outputGain, 0.0f };
}

void MirelundCore::setTempo (double beatsPerMinute)
{
    // Hosts without a tempo report 0; the clocks keep the last real one.
    if (beatsPerMinute == tempo || ! std::isfinite (beatsPerMinute) || beatsPerMinute <= 0.0)
        return;

    tempo = beatsPerMinute;
    // The clock tempo must be set before recompute, so the LFO rates derived from it are
    // refreshed.
    lfoLeft.getClock().setTempo (beatsPerMinute);
    lfoRight.getClock().setTempo (beatsPerMinute);
    lfoLeft.recompute();
    lfoRight.recompute();
}

void MirelundCore::syncToPosition (double quarterNotePosition)
{
    if (! std::isfinite (quarterNotePosition))
        return;

    for (auto* lfo : { &lfoLeft, &lfoRight })
    {
        // Every clock learns the position, but only synced LFOs have their phase forced to it.
        lfo->getClock().setPosition (quarterNotePosition);

        if (lfo->isSynced())
        {
            // Example: 0.25 cycles per beat at quarter note 6 is 1.5 cycles; the fraction 0.5
            // gives phase π.
            const double cycles = lfo->getClock().getCyclesPerBeat() * quarterNotePosition;
            lfo->setPhase (juce::MathConstants<double>::twoPi * (cycles - std::floor (cycles)));
        }
    }
}
