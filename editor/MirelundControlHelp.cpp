/*
 * Gives the one-line help text for a parameter index of MirelundParameterManager, each text being
 * the control's name, a colon and what it does; the texts are fixed literals, so the ranges and
 * units they quote are not read from the parameters themselves.
 */
#include "editor/MirelundControlHelp.h"

#include "parameters/MirelundParameterManager.h"

juce::String mirelundControlHelp (int index)
{
    using P = MirelundParameterManager;
    // Case labels must be distinct enumerator values; two enumerators sharing a value would not
    // compile here.
    switch (index)
    {
        // A quoted range such as 0 to +24 dB has to be changed here by hand if the parameter's
        // range changes, since nothing ties the text to it.
        case P::preamp: return "Preamp: drives the input into the bucket-brigade line, 0 to +24 dB";
        case P::msMode: return "M/S Mode: flange left and right (L/R), or mid and side (M/S)";
        case P::channelsCrossfade: return "Channels Crossfade: feeds each channel's line with some of the other channel";
        case P::delayOffsetLM: return "Delay Offset L/M: the delay the sweep starts from, left or mid channel";
        case P::delayOffsetRS: return "Delay Offset R/S: the delay the sweep starts from, right or side channel";
        // The other Link entries use the same wording: on, the right or side channel copies the
        // L/M value.
        case P::delayOffsetLink: return "Delay Offset Link: on, the right/side channel follows the L/M offset";
        case P::lfoRateLM: return "LFO Rate L/M: sweep speed of the left or mid channel, 0.025 to 40 Hz";
        case P::lfoRateRS: return "LFO Rate R/S: sweep speed of the right or side channel, 0.025 to 40 Hz";
        case P::lfoNoteRateLM: return "LFO Note Rate L/M: sweep length in notes of the host tempo, left or mid channel";
        case P::lfoNoteRateRS: return "LFO Note Rate R/S: sweep length in notes of the host tempo, right or side channel";
        case P::lfoRateLink: return "LFO Rate Link: on, the right/side sweep runs at the L/M rate";
        case P::lfoDepthLM: return "LFO Depth L/M: how far the sweep moves the delay, left or mid channel";
        case P::lfoDepthRS: return "LFO Depth R/S: how far the sweep moves the delay, right or side channel";
        case P::lfoDepthLink: return "LFO Depth Link: on, the right/side channel sweeps as deep as L/M";
        case P::feedbackLM: return "Feedback L/M: how much of the delayed sound goes round again, left or mid (negative inverts it)";
        case P::feedbackRS: return "Feedback R/S: how much of the delayed sound goes round again, right or side (negative inverts it)";
        case P::feedbackLink: return "Feedback Link: on, the right/side channel takes the L/M feedback";
        case P::lfoSync: return "LFO Sync: free-running sweep (Off), or locked to the host tempo in triplet, dotted or full notes";
        case P::lfoPhaseShift: return "LFO Phase Shift: offsets the right/side sweep from the left/mid one, 0 to 180 degrees";
        case P::lfoVoltageCurve: return "LFO Voltage Curve: how the sweep's control voltage maps to the BBD clock";
        case P::bbdLength: return "BBD Length: number of buckets in the line; fewer buckets sound grainier";
        case P::bbdFrequencyRange: return "BBD Frequency Range: multiplies the BBD clock, x 1 to x 6; higher is shorter and cleaner";
        case P::lowCut: return "Low Cut: removes low frequencies from the delayed sound";
        // The Gain, FX Amount and Auto Mix texts name each other, so renaming Auto Mix means
        // changing all four.
        case P::gainLM: return "Gain L/M: level of the delayed sound, left or mid channel (inactive with Auto Mix)";
        case P::gainRS: return "Gain R/S: level of the delayed sound, right or side channel (inactive with Auto Mix)";
        case P::mistressAutoMixMode: return "Auto Mix: balances dry and delayed sound from the feedback setting";
        case P::fxAmount: return "FX Amount: mix of dry and flanged sound (inactive with Auto Mix)";
        case P::outputVolume: return "Output Volume: level of the plug-in's output";
        // Unlike the others this entry describes a readout rather than a setting, hence the note
        // that it changes live while audio flows.
        case P::currentBbdFrequency: return "BBD Clock: the bucket-brigade clock the settings give, live while audio flows";
        // Any other index, negative or out of range included, yields an empty string, so a caller
        // can treat empty as no help for that control.
        default: return {};
    }
}
