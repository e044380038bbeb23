/*
 * Three FloatParameter subclasses replace fromNormalised and toNormalised with fixed curves. Each
 * constructor calls resetNormalisedFromCurve because the base constructor worked out the
 * normalised default with the linear mapping. Each clone passes the range and the current value,
 * then copies the attributes and both stored values.
 */
#include "parameters/CommonFloatParameters.h"

#include <cmath>

namespace CommonFloatParameters
{
//==============================================================================
OutputVolume::OutputVolume (int parameterIndex, const juce::String& parameterName, float minimumValue,
                            float maximumValue, float defaultValue)
    : FloatParameter (parameterIndex, parameterName, minimumValue, maximumValue, defaultValue)
{
    // Inside this constructor the virtual call reaches the dB curve, replacing the linear position
    // from the base constructor.
    resetNormalisedFromCurve (defaultValue);
}

std::unique_ptr<Parameter> OutputVolume::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<OutputVolume> (newIndex, newName, getMinimum(), getMaximum(), getValue());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

float OutputVolume::fromNormalised (float normalised) const
{
    // Gain = 4 n^2, so n = 0.5 is unity (0 dB) and n = 1 is x4 (+12.04 dB).
    const auto gain = 4.0 * (double) normalised * (double) normalised;
    // With n = 0.5 the gain is 1, giving 0 dB; with n = 1 it is 4, giving 20·log10 4 ≈ 12.04 dB; a
    // gain at or below 1e-16 (−320 dB) returns −320 instead of taking the log of zero.
    return gain > 1.0e-16 ? (float) (20.0 * std::log10 (gain)) : -320.0f;
}

float OutputVolume::toNormalised (float realValue) const
{
    // The inverse of the curve above: gain = 10^(dB/20), then n = sqrt(gain/4), so 0 dB gives
    // sqrt(0.25) = 0.5.
    return (float) std::sqrt (std::pow (10.0, (double) realValue / 20.0) * 0.25);
}

//==============================================================================
AttDec1To500::AttDec1To500 (int parameterIndex, const juce::String& parameterName, float minimumValue,
                            float maximumValue, float defaultValue)
    : FloatParameter (parameterIndex, parameterName, minimumValue, maximumValue, defaultValue)
{
    resetNormalisedFromCurve (defaultValue);
}

std::unique_ptr<Parameter> AttDec1To500::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<AttDec1To500> (newIndex, newName, getMinimum(), getMaximum(), getValue());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

float AttDec1To500::fromNormalised (float normalised) const
{
    // With n = 0, exp is 1, so the time is 1; with n = 1, exp(k2) ≈ 638 and (1 − 638)·k1 + 1 ≈
    // 500.
    return (float) ((1.0 - std::exp (k2 * (double) normalised)) * k1 + 1.0);
}

float AttDec1To500::toNormalised (float realValue) const
{
    // Below about 0.22 the logarithm has no real value; such times sit at the bottom.
    const auto argument = 1.0 - ((double) realValue - 1.0) / k1;
    if (argument <= 0.0)
        return 0.0f;
    // 500 gives an argument of about 638, whose log divided by k2 is about 1.
    return (float) (std::log (argument) / k2);
}

//==============================================================================
Freq2To22kHz::Freq2To22kHz (int parameterIndex, const juce::String& parameterName, float minimumValue,
                            float maximumValue, float defaultValue)
    : FloatParameter (parameterIndex, parameterName, minimumValue, maximumValue, defaultValue)
{
    resetNormalisedFromCurve (defaultValue);
}

std::unique_ptr<Parameter> Freq2To22kHz::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<Freq2To22kHz> (newIndex, newName, getMinimum(), getMaximum(), getValue());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

float Freq2To22kHz::fromNormalised (float normalised) const
{
    // The ends map to 2 Hz and 22000 Hz; n = 0.5 gives 0.5^3.46074 ≈ 0.0908, about 2000 Hz.
    return (float) (std::pow ((double) normalised, 3.46074) * 21998.0 + 2.0);
}

float Freq2To22kHz::toNormalised (float realValue) const
{
    // 0.2889555413004155 = 1 / 3.46074; frequencies below 2 Hz sit at the bottom.
    const auto base = ((double) realValue - 2.0) / 21998.0;
    if (base <= 0.0)
        return 0.0f;
    // Nothing clamps the top end, so a frequency above 22 kHz gives a position above 1.
    return (float) std::pow (base, 0.2889555413004155);
}
} // namespace CommonFloatParameters
