/*
 * Runs the core's per-sample stereo path. Each block first writes the smoothing-bank targets, then
 * runs one of two loops. The bypass loop only delays the dry input by one sample. The full loop
 * conditions the input, feeds it with the last wet sample into two bucket-brigade lines clocked
 * per chunk, filters and mixes their output against the dry history, and gates the result after
 * quiet stretches. Both loops advance the banks, meters and ring indexes once per sample and
 * publish the meter peaks at the end.
 */
#include "dsp/MirelundCore.h"
#include "dsp/MirelundCoreConstants.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

using namespace MirelundCoreConstants;

float MirelundCore::inputStage (int channel, float x) noexcept
{
    const auto c = (size_t) channel;

    // DC blocker (one zero at DC, pole at 71.2 Hz).
    const float h = (float) dcPole * dcOutput[c] + (float) dcGain * (x - dcInput[c]);
    // The input and output are kept for the next sample's difference, which cancels any constant
    // offset.
    dcInput[c] = x;
    dcOutput[c] = h;

    // Low-shelf boost from a 58.41 Hz one-pole lowpass.
    shelfState[c] = h - (float) shelfPole * (h - shelfState[c]);
    // Adding the lowpassed copy to the signal raises the band below the lowpass corner and leaves
    // higher frequencies near unity gain.
    const float s = h + 0.9639f * shelfState[c];

    return inputFilter.processTwice (channel, s);
}

void MirelundCore::processBypassed (const float* inLeft, const float* inRight, float* outLeft, float* outRight, int sampleCount) noexcept
{
    // Meters gather into a local accumulator for the block and are published once, after the loop.
    auto meters = beginMeters();

    for (int i = 0; i < sampleCount; ++i)
    {
        // The banks keep advancing in bypass, so they go on approaching the targets written at the
        // start of the block.
        advanceBanks();

        const float left = inLeft[i];
        // A null right input counts as silence, so a mono input gives a zero right channel.
        const float right = inRight != nullptr ? inRight[i] : 0.0f;
        dryLeft[(size_t) historyIndex] = left;
        dryRight[(size_t) historyIndex] = right;

        // One sample of delay, the latency the plug-in reports.
        const auto previous = (size_t) ((historyIndex - 1) & historyMask);
        outLeft[i] = dryLeft[previous];
        if (outRight != nullptr)
            outRight[i] = dryRight[previous];

        // The meters are fed silence in bypass, not the dry signal passed through.
        advanceMeters (meters, 0.0f, 0.0f);
        advanceIndexes();
    }

    endMeters (meters);
    setMeterLevels (peakLeft, peakRight);
    currentBbdFrequency.store (0.0f, std::memory_order_relaxed);
}

void MirelundCore::processStereo (float* inLeft, float* inRight, float* outLeft, float* outRight, int sampleCount, bool bypassed)
{
    // Denormal flushing lasts only for this call, while filter and feedback states decay towards
    // zero.
    juce::ScopedNoDenormals noDenormals;
    // Targets are written before the bypass check, so both paths glide towards the same values.
    writeBankTargets();

    if (bypassed)
    {
        processBypassed (inLeft, inRight, outLeft, outRight, sampleCount);
        return;
    }

    placeBlockFilters();

    // The chunk holds per-sample increments and tap rows that clockIndexOf selects;
    // publishBbdFrequency reads it after the loop.
    ClockChunk clock;
    NegativeFeedbackDryGain dryGainLeft, dryGainRight;
    // The targets only move between blocks: once reached, the banks stay put.
    const bool gliding = ! banksSettled();

    auto meters = beginMeters();

    for (int i = 0; i < sampleCount; ++i)
    {
        // A NaN or infinite sample would stay in the filter, feedback and
        // bucket states for good; it is taken as silence instead.
        float left = finiteOrZero (inLeft[i]), right = finiteOrZero (inRight[i]);

        // Input above the threshold on either channel wakes both gates, which keeps the two
        // channels in step.
        if (std::abs (left) > silenceThreshold || std::abs (right) > silenceThreshold)
        {
            gates[0].wake();
            gates[1].wake();
        }

        const auto clockIndex = clockIndexOf<true> (clock, i, sampleCount);

        if (gliding)
            advanceBanks();

        float outL = 0.0f, outR = 0.0f;

        // While both gates are asleep the wet path is skipped entirely and the output stays at
        // zero.
        if (gates[0].active || gates[1].active)
        {
            if (autoMix)
            {
                left = inputStage (0, left);
                right = inputStage (1, right);
            }

            // The dry history is written after input conditioning, so in auto-mix mode the dry
            // signal is the filtered one.
            const auto x = (size_t) historyIndex;
            dryLeft[x] = left;
            dryRight[x] = right;

            // Pre-BBD mix: preamp, mid/side, crossfade, feedback, biased clipper.
            const float preamp = bankA.current[0];
            const float fade = bankA.current[1];
            left *= preamp;
            right *= preamp;
            // Mid and side are halved here; the decode at the wet output uses the plain sum and
            // difference, so left and right come back at unit gain.
            if (midSide)
            {
                const float mid = (left + right) * 0.5f;
                const float side = (left - right) * 0.5f;
                left = mid;
                right = side;
            }

            // fade crossfades each side towards the other: 0 keeps the channels apart, 1 swaps
            // them, and 0.5 feeds both the mono average. bankC lanes 1 and 2 scale the last wet
            // sample back in as feedback.
            const float bbdInLeft = lastWetLeft * bankC.current[1] + (left + (right - left) * fade) + bias;
            const float bbdInRight = lastWetRight * bankC.current[2] + (right + (left - right) * fade) + bias;
            // The bias is added before saturate and subtracted after it, so the clipper works
            // off-centre while the constant bias itself is not written into the line.
            bbdLeft.writeInput (historyIndex, saturate (bbdInLeft) - bias);
            bbdRight.writeInput (historyIndex, saturate (bbdInRight) - bias);

            // The bucket brigades.
            const double incrementLeft = clock.incrementLeft[clockIndex];
            const double incrementRight = clock.incrementRight[clockIndex];
            // Equal increments let one call clock both lines together; otherwise each line is
            // clocked on its own.
            if (incrementLeft == incrementRight)
            {
                BbdLine::processTicks (bbdLeft, bbdRight, historyIndex, outputIndex, incrementLeft);
            }
            else
            {
                bbdLeft.processTicks (historyIndex, outputIndex, incrementLeft);
                bbdRight.processTicks (historyIndex, outputIndex, incrementRight);
            }
            clock.markProcessed (clockIndex);

            float yLeft = bbdLeft.readOutput (outputIndex);
            float yRight = bbdRight.readOutput (outputIndex);
            if (lowCut != 0)
            {
                yLeft = lowCutFilter.process (0, yLeft);
                yRight = lowCutFilter.process (1, yRight);
            }
            // Writing the filtered value back means every later read at this position, including
            // the delayed wet read below, sees the low-cut result.
            bbdLeft.replaceOutput (outputIndex, yLeft);
            bbdRight.replaceOutput (outputIndex, yRight);
            // The next sample's feedback comes from the current output through this sample's tap
            // row.
            lastWetLeft = feedbackTap (feedbackTapLeft, clock.tapRowLeft[clockIndex], yLeft);
            lastWetRight = feedbackTap (feedbackTapRight, clock.tapRowRight[clockIndex], yRight);

            // The wet path runs two samples behind the feedback path.
            float wetLeft = bbdLeft.getReplacedOutput (outputIndex - 2);
            float wetRight = bbdRight.getReplacedOutput (outputIndex - 2);

            if (! autoMix)
            {
                // Without auto-mix, bankB lanes 2 and 3 set each channel's wet level.
                wetLeft *= bankB.current[2];
                wetRight *= bankB.current[3];
            }
            else if (lowCut == 2)
            {
                // With lowCut 2 in auto-mix, 20 times a one-pole lowpass of the wet signal is
                // added back, a strong bass lift.
                bassState[0] = wetLeft - (float) bassPole * (wetLeft - bassState[0]);
                bassState[1] = wetRight - (float) bassPole * (wetRight - bassState[1]);
                wetLeft += 20.0f * bassState[0];
                wetRight += 20.0f * bassState[1];
            }

            if (midSide)
            {
                const float sum = wetLeft + wetRight;
                const float difference = wetLeft - wetRight;
                wetLeft = sum;
                wetRight = difference;
            }

            // The dry sample is read one step behind, which matches the one-sample delay of the
            // bypass path.
            const auto previous = (size_t) ((historyIndex - 1) & historyMask);
            const float dryL = dryLeft[previous];
            const float dryR = dryRight[previous];

            if (! autoMix)
            {
                // amount 0 gives dry only and 1 gives wet only; 0.5 gives their average.
                const float amount = bankC.current[3];
                outL = dryL + amount * (wetLeft - dryL);
                outR = dryR + amount * (wetRight - dryR);
            }
            else
            {
                const float feedbackL = bankC.current[1];
                const float feedbackR = bankC.current[2];
                // Non-negative feedback adds full dry to wet scaled by bankD. Negative feedback
                // instead weights the dry by a gain derived from the feedback amount and the wet
                // by a fixed gain.
                outL = feedbackL >= 0.0f ? autoMixLevel * (bankD.current[0] * wetLeft + dryL)
                                         : autoMixLevel * (dryL * dryGainLeft (feedbackL) + negativeFeedbackWetGain * wetLeft);
                outR = feedbackR >= 0.0f ? autoMixLevel * (bankD.current[1] * wetRight + dryR)
                                         : autoMixLevel * (dryR * dryGainRight (feedbackR) + negativeFeedbackWetGain * wetRight);
            }

            // bankD lane 2 is one output gain shared by both channels.
            outL *= bankD.current[2];
            outR *= bankD.current[2];
        }

        // Activity gate: after a silent stretch both channels fade out together.
        gates[0].envelope *= envelopeDecay;
        gates[1].envelope *= envelopeDecay;
        // The fade starts only when both envelopes are under the threshold, so one active channel
        // keeps both playing.
        if (gates[0].envelope < silenceThreshold && gates[1].envelope < silenceThreshold)
        {
            gates[0].startFade();
            gates[1].startFade();
        }
        outL *= gates[0].nextFadeGain (fadeStep);
        outR *= gates[1].nextFadeGain (fadeStep);

        outLeft[i] = outL;
        outRight[i] = outR;
        // The meters see the final, gated output.
        advanceMeters (meters, outL, outR);
        advanceIndexes();
    }

    endMeters (meters);
    setMeterLevels (peakLeft, peakRight);
    // The clock frequency is published once per block, after the loop.
    publishBbdFrequency (clock);
}
