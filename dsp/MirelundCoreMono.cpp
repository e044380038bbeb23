/*
 * Processes one mono block in place, using only the left and mid lanes of the banks. Per sample it
 * cleans the input, wakes the activity gate, takes the precomputed clock for that sample and
 * advances the banks. While the gate is active it then saturates input plus feedback into the
 * bucket line, ticks it, filters and taps its output, and mixes the delayed wet signal with the
 * dry one. A decaying envelope fades the output to silence, and the meters, the sample indexes and
 * the BBD frequency readout are updated as it goes.
 */
#include "dsp/MirelundCore.h"
#include "dsp/MirelundCoreConstants.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

// The mono chain: the left channel's settings, no mid/side or crossfade.

using namespace MirelundCoreConstants;

void MirelundCore::processMono (float* buffer, int sampleCount, bool bypassed)
{
    juce::ScopedNoDenormals noDenormals;
    writeBankTargets();

    if (bypassed)
    {
        processBypassed (buffer, nullptr, buffer, nullptr, sampleCount);
        // Both meters show the single channel's peak.
        setMeterLevels (peakLeft, peakLeft);
        return;
    }

    placeBlockFilters();

    ClockChunk clock;
    auto& gate = gates[0];
    NegativeFeedbackDryGain dryGain;
    // The targets only move between blocks: once reached, the banks stay put.
    const bool gliding = ! banksSettled();

    auto meters = beginMeters();

    for (int i = 0; i < sampleCount; ++i)
    {
        float input = finiteOrZero (buffer[i]);

        if (std::abs (input) > silenceThreshold)
            gate.wake();

        // A new chunk is worked out at samples 0, 64, 128 …; a 150-sample block gets chunks of 64,
        // 64 and 22 samples.
        const auto clockIndex = clockIndexOf<false> (clock, i, sampleCount);

        if (gliding)
            advanceBanks();

        float out = 0.0f;

        if (gate.active)
        {
            if (autoMix)
                input = inputStage (0, input);

            dryLeft[(size_t) historyIndex] = input;

            // The bias is added before the clipper and removed after it, so the linear range
            // becomes −0.95 … +0.65 of the input.
            const float bbdIn = lastWetLeft * bankC.current[1] + bankA.current[0] * input + bias;
            bbdLeft.writeInput (historyIndex, saturate (bbdIn) - bias);

            bbdLeft.processTicks (historyIndex, outputIndex, clock.incrementLeft[clockIndex]);
            // Records this sample's clock, so the readout shows the last processed sample, or 0 if
            // the gate stayed closed.
            clock.markProcessed (clockIndex);

            float y = bbdLeft.readOutput (outputIndex);
            if (lowCut != 0)
                y = lowCutFilter.process (0, y);
            bbdLeft.replaceOutput (outputIndex, y);
            lastWetLeft = feedbackTap (feedbackTapLeft, clock.tapRowLeft[clockIndex], y);

            // Wet is read two output slots behind the slot just replaced.
            float wet = bbdLeft.getReplacedOutput (outputIndex - 2);
            if (autoMix && lowCut == 2)
            {
                bassState[0] = wet - (float) bassPole * (wet - bassState[0]);
                wet += 20.0f * bassState[0];
            }

            // Dry is one history slot behind, the value written on the previous sample.
            const float dry = dryLeft[(size_t) ((historyIndex - 1) & historyMask)];

            if (! autoMix)
            {
                // FX 0 gives pure dry and FX 1 gives gainLM·wet; values in between crossfade
                // linearly.
                out = dry + bankC.current[3] * (bankB.current[2] * wet - dry);
            }
            else
            {
                const float feedback = bankC.current[1];
                // Positive feedback scales the wet signal by its compensation; negative feedback
                // scales dry by (1 + fb)^4 instead, so fb = −0.5 gives 0.0625.
                out = feedback >= 0.0f ? autoMixLevel * (bankD.current[0] * wet + dry)
                                       : autoMixLevel * (dry * dryGain (feedback) + negativeFeedbackWetGain * wet);
            }

            out *= bankD.current[2];
        }

        // The envelope decays on every sample, including inactive ones; once it falls below the
        // threshold a fade begins.
        gate.envelope *= envelopeDecay;
        if (gate.envelope < silenceThreshold)
            gate.startFade();
        out *= gate.nextFadeGain (fadeStep);

        buffer[i] = out;
        advanceMeters (meters, out, out);
        advanceIndexes();
    }

    endMeters (meters);
    // The single channel drives both meters.
    setMeterLevels (peakLeft, peakLeft);
    publishBbdFrequency (clock);
}
