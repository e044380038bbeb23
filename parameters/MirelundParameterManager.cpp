#include "parameters/MirelundParameterManager.h"

#include "parameters/ParameterTextParser.h"
#include "parameters/ValueFormats.h"

#include <cmath>

// The definition bytes are generated from resources/ParameterDefinition.xml at
// configure time (see this folder's CMakeLists.txt).
namespace MirelundDefinitionResource
{
extern const char data[];
extern const size_t size;
} // namespace MirelundDefinitionResource

namespace
{
juce::String percent (float n)
{
    return juce::String ((int) std::floor ((double) n * 100.0 + 0.5)) + "%";
}

juce::String dryWet (float n, const char* suffix)
{
    const auto p = (int) std::floor ((double) n * 100.0 + 0.5);
    return juce::String (100 - p) + "/" + juce::String (p) + suffix;
}

// 0.025 Hz to 40 Hz on an exponential curve, shown to three decimals.
juce::String lfoRate (float n)
{
    const auto rate = 0.025037454253099462 * std::exp (7.37626162510092 * (double) n);
    return ValueFormats::plain (std::round (rate * 1000.0) / 1000.0) + "Hz";
}

// -100% .. +100% around the middle; the factor 1.0526316 (= 1 / 0.95) and the
// single precision are what the engine uses, so the text matches its amount.
juce::String feedbackAmount (float n)
{
    const float amount = (n * 1.9f - 0.95f) * 1.0526316f * 100.0f;
    const auto f = (int) std::round (amount);
    return (f > 0 ? "+" : "") + juce::String (f) + "%";
}

juce::String outputLevel (float n)
{
    const auto gain = 4.0 * (double) n * (double) n;
    if (gain <= 1.0e-16 || 20.0 * std::log10 (gain) <= -320.0)
        return "-Inf.";
    const auto level = 20.0 * std::log10 (gain);
    return (level > 0.01 ? "+" : "") + ValueFormats::fixed (level, 1) + "dB";
}

juce::String bbdFrequency (float frequency)
{
    const auto v = (double) frequency;
    if (! (v > 0.0))
        return {};
    if (v < 10000.0)
        return ValueFormats::plain (std::round (v)).paddedLeft (' ', 5);
    if (v < 99999.0)
        return ValueFormats::fixed (v / 1000.0, 1) + "k";
    if (v < 999999.0)
        return " " + ValueFormats::plain (std::floor (v / 1000.0)) + "k";
    return ValueFormats::fixed (v / 1000000.0, 2) + "M";
}
} // namespace

MirelundParameterManager::MirelundParameterManager()
    : ParameterManager (getDefinitionData(), getDefinitionSize())
{
}

const char* MirelundParameterManager::getDefinitionData() noexcept
{
    return MirelundDefinitionResource::data;
}

size_t MirelundParameterManager::getDefinitionSize() noexcept
{
    return MirelundDefinitionResource::size;
}

ParameterFormatter* MirelundParameterManager::getFormatter (int index)
{
    switch (index)
    {
        case preamp:
        case channelsCrossfade:
        case delayOffsetLM:
        case delayOffsetRS:
        case lfoRateLM:
        case lfoRateRS:
        case lfoNoteRateRS:
        case lfoDepthLM:
        case lfoDepthRS:
        case feedbackLM:
        case feedbackRS:
        case lfoPhaseShift:
        case bbdFrequencyRange:
        case gainLM:
        case gainRS:
        case fxAmount:
        case outputVolume:
        case currentBbdFrequency:
            return this;
        default:
            return nullptr;
    }
}

juce::String MirelundParameterManager::inactiveOr (int linkIndex, const juce::String& text) const
{
    return getBoolValue (linkIndex) ? juce::String ("Inactive") : text;
}

juce::String MirelundParameterManager::formatValue (const Parameter& parameter) const
{
    const auto n = parameter.getNormalisedValue();

    switch (parameter.getIndex())
    {
        case preamp:
        {
            const auto x = (double) n * 24.0;
            return (x > 0.0 ? "+" : "") + ValueFormats::fixed (x, 1) + "dB";
        }
        case channelsCrossfade:
            return dryWet (n, "%");
        case delayOffsetLM:
        case lfoDepthLM:
            return percent (n);
        case delayOffsetRS:
            return inactiveOr (delayOffsetLink, percent (n));
        case lfoDepthRS:
            return inactiveOr (lfoDepthLink, percent (n));
        case lfoRateLM:
            return lfoRate (n);
        case lfoRateRS:
            return inactiveOr (lfoRateLink, lfoRate (n));
        case lfoNoteRateRS:
            // The rate link ties both rate forms, free and tempo-synchronised.
            return inactiveOr (lfoRateLink, parameter.getValueText() + parameter.getUnit());
        case feedbackLM:
            return feedbackAmount (n);
        case feedbackRS:
            return inactiveOr (feedbackLink, feedbackAmount (n));
        case lfoPhaseShift:
            return juce::String ((int) std::round ((double) n * 180.0)) + " deg";
        case bbdFrequencyRange:
            return "x " + ValueFormats::plain (std::round (((double) n * 5.0 + 1.0) * 100.0) / 100.0);
        case gainLM:
        case gainRS:
            return inactiveOr (mistressAutoMixMode, percent (n));
        case fxAmount:
            return inactiveOr (mistressAutoMixMode, dryWet (n, "% (Dry/Wet)"));
        case outputVolume:
            return outputLevel (n);
        case currentBbdFrequency:
            return bbdFrequency (parameter.getValue());
        default:
            return {};
    }
}

bool MirelundParameterManager::parseText (const Parameter& parameter, const juce::String& text, float& normalised) const
{
    const auto lower = text.toLowerCase();
    double x = 0.0;

    // "-Inf." of the output level: silence.
    if (parameter.getIndex() == outputVolume && lower.removeCharacters (" ").startsWith ("-inf"))
    {
        normalised = 0.0f;
        return true;
    }
    if (! ParameterTextParser::readNumber (text, x))
        return false;

    // Dry/wet forms give the wet share: "30/70%" and "70" both mean 70 % wet.
    if (text.containsChar ('/'))
        if (! ParameterTextParser::readNumber (text.fromFirstOccurrenceOf ("/", false, false), x))
            return false;

    double n = 0.0;
    switch (parameter.getIndex())
    {
        case preamp: n = x / 24.0; break;
        case channelsCrossfade:
        case fxAmount:
        case delayOffsetLM:
        case delayOffsetRS:
        case lfoDepthLM:
        case lfoDepthRS:
        case gainLM:
        case gainRS: n = x / 100.0; break;
        case lfoRateLM:
        case lfoRateRS:
            if (! (x > 0.0))
                return false;
            n = std::log (x / 0.025037454253099462) / 7.37626162510092;
            break;
        case feedbackLM:
        case feedbackRS: n = (x / 100.0 * 0.95 + 0.95) / 1.9; break;
        case lfoPhaseShift: n = x / 180.0; break;
        case bbdFrequencyRange: n = (x - 1.0) / 5.0; break;
        case outputVolume: n = std::sqrt (std::pow (10.0, x / 20.0) / 4.0); break;
        default: return false;
    }
    normalised = (float) juce::jlimit (0.0, 1.0, n);
    return true;
}
