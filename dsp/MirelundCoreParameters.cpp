/*
 * Moves each parameter value into the core's members through the MirelundCurves mappings. Smoothed
 * values, such as offsets, depths, feedback, gains and output, only reach the audio once
 * writeBankTargets runs at the start of the next block or in prepare. Rate, note, link and sync
 * changes are applied to the LFO clocks right away. Any change the right LFO may need to follow
 * goes through updateRightLfo. Feedback changes also keep the two auto-mix compensations in step
 * with the link.
 */
#include "dsp/MirelundCore.h"

#include "parameters/MirelundCurves.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"

#include <cmath>

// The hand-over from parameter values to the core's members. Runs under the
// plug-in's core lock, possibly on the audio thread: nothing here allocates.

namespace
{
using Index = MirelundParameterManager::Index;

double freeRateFromValue (double value) noexcept
{
    return MirelundCurves::lfoRateEngine (value);
}
} // namespace

void MirelundCore::parameterChanged (Parameter& parameter)
{
    const float value = parameter.getValue();

    switch (parameter.getIndex())
    {
        case Index::preamp: preampDb = MirelundCurves::preampDecibels (value); break;
        case Index::msMode: midSide = parameter.getBoolValue(); break;
        case Index::channelsCrossfade: crossfade = value; break;

        case Index::delayOffsetLM: offset.leftMid = value; break;
        case Index::delayOffsetRS: offset.rightSide = value; break;
        case Index::delayOffsetLink: offset.linked = parameter.getBoolValue(); break;

        case Index::lfoRateLM:
            lfoLeft.setFreeRate (freeRateFromValue (value));
            updateRightLfo();
            break;
        case Index::lfoRateRS:
            rateRS = freeRateFromValue (value);
            updateRightLfo();
            break;
        case Index::lfoNoteRateLM:
            // The parameter's item index is stored plus one, so item 0 becomes note index 1.
            lfoLeft.getClock().setNoteIndex (parameter.getIntValue() + 1);
            lfoLeft.recompute();
            updateRightLfo();
            break;
        case Index::lfoNoteRateRS:
            noteRS = parameter.getIntValue() + 1;
            updateRightLfo();
            break;
        case Index::lfoRateLink:
            rateLinked = parameter.getBoolValue();
            updateRightLfo();
            break;

        case Index::lfoDepthLM: depth.leftMid = value; break;
        case Index::lfoDepthRS: depth.rightSide = value; break;
        case Index::lfoDepthLink: depth.linked = parameter.getBoolValue(); break;

        case Index::feedbackLM:
        {
            // The amount can be negative; compensation is recomputed only for x ≥ 0, and the
            // auto-mix uses a fixed wet gain below zero.
            const float x = MirelundCurves::feedbackAmount (value);
            feedback.leftMid = x;
            if (x >= 0.0f)
                compensationLeft = (float) feedbackCompensation (x);
            // While linked, the right channel shares the left compensation.
            if (feedback.linked)
                compensationRight = compensationLeft;
            break;
        }
        case Index::feedbackRS:
        {
            const float x = MirelundCurves::feedbackAmount (value);
            feedback.rightSide = x;
            // A linked right setting is ignored here; its compensation comes from the left
            // channel.
            if (! feedback.linked && x >= 0.0f)
                compensationRight = (float) feedbackCompensation (x);
            break;
        }
        case Index::feedbackLink:
            feedback.linked = parameter.getBoolValue();
            // right() gives the left value while linked, so linking copies the left compensation.
            if (feedback.right() >= 0.0f)
                compensationRight = (float) feedbackCompensation (feedback.right());
            break;

        case Index::lfoSync: setSyncMode (parameter.getIntValue()); break;

        case Index::lfoPhaseShift:
            phaseShift = value;
            // Value 1 targets a phase offset of π, which is half a cycle.
            lfoRight.setPhaseOffsetTarget (value * juce::MathConstants<double>::pi);
            // An exact 0 also resets both tick phases and snaps the right LFO onto the left at
            // once.
            if (value == 0.0f)
            {
                bbdLeft.setTickPhase (0.0);
                bbdRight.setTickPhase (0.0);
                alignRightLfo();
            }
            break;

        case Index::lfoVoltageCurve: voltageCurve = juce::jlimit (0, 2, parameter.getIntValue()); break;

        case Index::bbdLength:
            stagesExponent = juce::jlimit (0, 5, parameter.getIntValue());
            // Exponents 0 … 5 give 16 … 512 stages; 256 stages makes stageRatio 0.5 and 512 makes
            // it 1.
            stages = 16 << stagesExponent;
            stageRatio = stages / 512.0;
            bbdLeft.setStagesExponent (stagesExponent);
            bbdRight.setStagesExponent (stagesExponent);
            break;

        case Index::bbdFrequencyRange: frequencyRange = MirelundCurves::clockRangeFactor (value); break;
        case Index::lowCut: lowCut = juce::jlimit (0, 2, parameter.getIntValue()); break;
        case Index::gainLM: gainLM = value; break;
        case Index::gainRS: gainRS = value; break;
        case Index::mistressAutoMixMode: autoMix = parameter.getBoolValue(); break;
        case Index::fxAmount: fxAmount = value; break;
        case Index::outputVolume:
            outputValue = value;
            outputGain = MirelundCurves::outputGain (value);
            break;

        case Index::processingQuality:
            bbdLeft.setQuality (parameter.getIntValue());
            bbdRight.setQuality (parameter.getIntValue());
            break;

        // Parameters with no case are ignored here.
        default: break; // read-only display values and framework parameters
    }
}

void MirelundCore::updateRightLfo() noexcept
{
    auto& rightClock = lfoRight.getClock();

    // Linked: the note is set before recompute, then rate, phase and smoothing state are copied,
    // so the right clock path can follow the left exactly.
    if (rateLinked)
    {
        rightClock.setNoteIndex (lfoLeft.getClock().getNoteIndex());
        lfoRight.recompute();
        lfoRight.setFreeRate (lfoLeft.getFreeRate());
        lfoRight.setPhase (lfoLeft.getPhase());
        lfoSmoothedRight = lfoSmoothedLeft;
    }
    else
    {
        // Unlinked: the right LFO takes its own note and rate and keeps its current phase.
        rightClock.setNoteIndex (noteRS);
        lfoRight.recompute();
        lfoRight.setFreeRate (rateRS);
    }
}

void MirelundCore::alignRightLfo() noexcept
{
    // A phase shift of exactly 0 must make the channels identical at once:
    // besides the phase, take the left LFO's smoothed output and end the
    // offset glide, which would otherwise keep them apart for a while.
    lfoRight.alignTo (lfoLeft);
    lfoSmoothedRight = lfoSmoothedLeft;
}

void MirelundCore::setSyncMode (int item) noexcept
{
    // Item 0, or any negative item, leaves both LFOs free-running.
    if (item <= 0)
    {
        lfoLeft.setSynced (false);
        lfoRight.setSynced (false);
        return;
    }

    // Items 1 "Triplet", 2 "Dotted", 3 "Full" are sync kinds 2, 1, 0.
    const int kind = juce::jlimit (0, 2, 3 - item);
    lfoLeft.setSynced (true);
    lfoRight.setSynced (true);
    // Each clock's kind is set before its recompute, so the synced rate is refreshed; item 1 gives
    // kind 2.
    lfoLeft.getClock().setSyncKind (kind);
    lfoLeft.recompute();
    lfoRight.getClock().setSyncKind (kind);
    lfoRight.recompute();
}
