#pragma once

#include "parameters/ParameterFormatter.h"
#include "parameters/ParameterManager.h"

/** The flanger's parameter set: the compiled-in definition (30 parameters),
    and the display text of every parameter that has one.

    It is its own formatter: getFormatter hands out this object for the
    parameters with a product-specific text, formatValue produces it. */
class MirelundParameterManager : public ParameterManager, public ParameterFormatter
{
public:
    /** Indexes of the product parameters; presets store [0, numPresetParameters). */
    enum Index : int
    {
        preamp = 0,
        msMode = 1,
        channelsCrossfade = 2,
        delayOffsetLM = 3,
        delayOffsetRS = 4,
        delayOffsetLink = 5,
        lfoRateLM = 6,
        lfoRateRS = 7,
        lfoNoteRateLM = 8,
        lfoNoteRateRS = 9,
        lfoRateLink = 10,
        lfoDepthLM = 11,
        lfoDepthRS = 12,
        lfoDepthLink = 13,
        feedbackLM = 14,
        feedbackRS = 15,
        feedbackLink = 16,
        lfoSync = 17,
        lfoPhaseShift = 18,
        lfoVoltageCurve = 19,
        bbdLength = 20,
        bbdFrequencyRange = 21,
        lowCut = 22,
        gainLM = 23,
        gainRS = 24,
        mistressAutoMixMode = 25,
        fxAmount = 26,
        outputVolume = 27,
        currentBbdFrequency = 28,
        processingQuality = 29,
        numPresetParameters = 28,
        numDefinitionParameters = 30,
        /** The two clones of "Processing Quality" the plug-in shell adds. */
        realtimeProcessingQuality = 100009,
        offlineProcessingQuality = 100010
    };

    /** Uses the compiled-in definition; call loadDefinition to read it. */
    MirelundParameterManager();

    /** This object for the parameters with a product text, null for the others. */
    ParameterFormatter* getFormatter (int index) override;
    /** The product display text by index; empty for an index without one. */
    juce::String formatValue (const Parameter& parameter) const override;
    /** Reads the product display forms back (dB, %, Hz, deg, dry/wet, "x" range). */
    bool parseText (const Parameter& parameter, const juce::String& text, float& normalised) const override;

    /** The compiled-in definition document (UTF-8, CR LF line ends). */
    static const char* getDefinitionData() noexcept;
    /** Its size in bytes. */
    static size_t getDefinitionSize() noexcept;

private:
    juce::String inactiveOr (int linkIndex, const juce::String& text) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MirelundParameterManager)
};
