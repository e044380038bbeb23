/*
 * Builds the flanger's parameter manager from definition bytes compiled into the binary and serves
 * as the formatter for every parameter whose table entry has a product text form or a link.
 * formatValue looks the parameter up in MirelundParameterTable, turns its normalised value into
 * text through the shared curves in textOf, and swaps the result for "Inactive" when the linked
 * switch is on. parseText runs the other way: it reads a number from the text, maps it back with
 * valueOf and limits it to [0, 1].
 */
#include "parameters/MirelundParameterManager.h"

#include "parameters/MirelundCurves.h"
#include "parameters/MirelundParameterTable.h"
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
    // Rounds half up: n = 0.5 gives floor(50.5) = 50, shown as "50%".
    return juce::String ((int) std::floor ((double) n * 100.0 + 0.5)) + "%";
}

juce::String dryWet (float n, const char* suffix)
{
    const auto p = (int) std::floor ((double) n * 100.0 + 0.5);
    // The wet share is the second number: n = 0.3 gives "70/30%".
    return juce::String (100 - p) + "/" + juce::String (p) + suffix;
}

// Shown to three decimals.
juce::String lfoRate (float n)
{
    const auto rate = MirelundCurves::lfoRateDisplay ((double) n);
    // At n = 0 the curve gives about 0.025037 Hz, rounded to 0.025.
    return ValueFormats::plain (std::round (rate * 1000.0) / 1000.0) + "Hz";
}

// Single precision, as the engine computes the amount, so the text matches it.
juce::String feedbackAmount (float n)
{
    const auto f = (int) std::round (MirelundCurves::feedbackPercent (n));
    // n = 1 gives +100, n = 0.5 gives 0 and so no sign; negative values carry their own minus.
    return (f > 0 ? "+" : "") + juce::String (f) + "%";
}

juce::String outputLevel (float n)
{
    const auto gain = MirelundCurves::outputGain ((double) n);
    // n = 0 gives gain 0 and the "-Inf." text; n = 0.5 gives gain 1, 0 dB, and n = 1 gives gain 4,
    // about 12.04 dB.
    if (gain <= 1.0e-16 || 20.0 * std::log10 (gain) <= -320.0)
        return "-Inf.";
    const auto level = 20.0 * std::log10 (gain);
    return (level > 0.01 ? "+" : "") + ValueFormats::fixed (level, 1) + "dB";
}

juce::String bbdFrequency (float frequency)
{
    const auto v = (double) frequency;
    // Written as a negated comparison so NaN, zero and negative frequencies all give an empty
    // text.
    if (! (v > 0.0))
        return {};
    // Examples: 440 gives "  440", 35000 gives "35.0k", 150000 gives " 150k", 1230000 gives
    // "1.23M".
    if (v < 10000.0)
        return ValueFormats::plain (std::round (v)).paddedLeft (' ', 5);
    if (v < 99999.0)
        return ValueFormats::fixed (v / 1000.0, 1) + "k";
    if (v < 999999.0)
        return " " + ValueFormats::plain (std::floor (v / 1000.0)) + "k";
    return ValueFormats::fixed (v / 1000000.0, 2) + "M";
}

juce::String textOf (MirelundTextKind kind, const Parameter& parameter)
{
    const auto n = parameter.getNormalisedValue();
    switch (kind)
    {
        case MirelundTextKind::plain: return parameter.getValueText() + parameter.getUnit();
        case MirelundTextKind::decibels:
        {
            // n = 0.5 gives 12, shown as "+12.0dB".
            const auto x = MirelundCurves::preampDecibels ((double) n);
            return (x > 0.0 ? "+" : "") + ValueFormats::fixed (x, 1) + "dB";
        }
        case MirelundTextKind::crossfade: return dryWet (n, "%");
        case MirelundTextKind::percent: return percent (n);
        case MirelundTextKind::lfoRate: return lfoRate (n);
        case MirelundTextKind::feedback: return feedbackAmount (n);
        case MirelundTextKind::phase: return juce::String ((int) std::round (MirelundCurves::phaseDegrees ((double) n))) + " deg";
        case MirelundTextKind::rangeFactor:
            return "x " + ValueFormats::plain (std::round (MirelundCurves::clockRangeFactor ((double) n) * 100.0) / 100.0);
        case MirelundTextKind::dryWet: return dryWet (n, "% (Dry/Wet)");
        case MirelundTextKind::outputLevel: return outputLevel (n);
        // The clock frequency is shown from the real value, not the normalised one.
        case MirelundTextKind::clockFrequency: return bbdFrequency (parameter.getValue());
    }
    return {};
}

// n from a number typed in the text's own form; false where there is none.
bool valueOf (MirelundTextKind kind, double x, double& n)
{
    switch (kind)
    {
        // Each case inverts the matching text: "12" dB gives 0.5, "4" for the range factor gives
        // 0.6, "+100" feedback gives 1.
        case MirelundTextKind::decibels: n = x / MirelundCurves::preampDecibels (1.0); return true;
        case MirelundTextKind::crossfade:
        case MirelundTextKind::dryWet:
        case MirelundTextKind::percent: n = x / 100.0; return true;
        case MirelundTextKind::lfoRate:
            // The inverse takes a logarithm, so zero and negative rates have no n.
            if (! (x > 0.0))
                return false;
            n = MirelundCurves::lfoRateDisplay.inverse (x);
            return true;
        case MirelundTextKind::feedback: n = MirelundCurves::feedbackFromPercent (x); return true;
        case MirelundTextKind::phase: n = x / MirelundCurves::phaseDegrees (1.0); return true;
        case MirelundTextKind::rangeFactor: n = (x - 1.0) / 5.0; return true;
        case MirelundTextKind::outputLevel: n = MirelundCurves::outputFromDecibels (x); return true;
        case MirelundTextKind::plain:
        // These kinds have no numeric form here, so parseText reports failure for them.
        case MirelundTextKind::clockFrequency: return false;
    }
    return false;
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
    const auto* info = MirelundParameterTable::find (index);
    return info != nullptr && info->hasFormatter() ? this : nullptr;
}

juce::String MirelundParameterManager::inactiveOr (int linkIndex, const juce::String& text) const
{
    // The linked parameter is read as a switch; while it reads true the whole value text is
    // replaced.
    return getBoolValue (linkIndex) ? juce::String ("Inactive") : text;
}

juce::String MirelundParameterManager::formatValue (const Parameter& parameter) const
{
    const auto* info = MirelundParameterTable::find (parameter.getIndex());
    if (info == nullptr || ! info->hasFormatter())
        return {};
    const auto text = textOf (info->text, parameter);
    return info->linkIndex >= 0 ? inactiveOr (info->linkIndex, text) : text;
}

bool MirelundParameterManager::parseText (const Parameter& parameter, const juce::String& text, float& normalised) const
{
    const auto* info = MirelundParameterTable::find (parameter.getIndex());
    // Unlike formatValue this does not check hasFormatter; plain kinds fail later in valueOf.
    if (info == nullptr)
        return false;
    // Lower-cased only for the "-inf" check; the number itself is read from the original text.
    const auto lower = text.toLowerCase();
    double x = 0.0;

    // "-Inf." of the output level: silence.
    if (info->text == MirelundTextKind::outputLevel && lower.removeCharacters (" ").startsWith ("-inf"))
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
    if (! valueOf (info->text, x, n))
        return false;
    // Out-of-range input saturates: "150" percent gives 1 rather than failing.
    normalised = (float) juce::jlimit (0.0, 1.0, n);
    return true;
}
