/*
 * Holds an integer parameter as three atomics (minimum, maximum, value), each read and written on
 * its own, so a reader may pair a value with bounds from another moment. Every setter converts its
 * input to an int, clamps it into the current bounds and passes it to exchangeValue, which stores
 * it and notifies only when it differs. Bound changes re-clamp the stored value and notify when it
 * moves.
 */
#include "parameters/IntParameter.h"

#include <cmath>
#include <limits>

namespace
{
// Below the minimum gives the minimum, above the maximum the maximum (in that
// order, so an inverted range resolves to its minimum like everywhere else).
int clampBetween (int v, int low, int high) noexcept
{
    return v < low ? low : (v > high ? high : v);
}

// Compares in double before the cast, so a float far beyond the int range, or infinity, becomes
// the nearest bound before any conversion to int.
int clampDoubleBetween (double v, int low, int high) noexcept
{
    return v < (double) low ? low : (v > (double) high ? high : (int) v);
}
} // namespace

IntParameter::IntParameter (int parameterIndex, const juce::String& parameterName, int minimumValue,
                            int maximumValue, int defaultValue)
    : Parameter (parameterIndex, parameterName),
      minimum (minimumValue),
      maximum (maximumValue),
      value (clampBetween (defaultValue, minimumValue, maximumValue))
{
}

std::unique_ptr<Parameter> IntParameter::clone (int newIndex, const juce::String& newName) const
{
    // The constructor clamps the default; copyValueTo then overwrites bounds and value with the
    // exact stored triple.
    auto copy = std::make_unique<IntParameter> (newIndex, newName, getMinimum(), getMaximum(), value.load());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

void IntParameter::copyValueTo (IntParameter& target) const
{
    target.minimum.store (minimum.load());
    target.maximum.store (maximum.load());
    target.value.store (value.load());
}

int IntParameter::clampToRange (int v) const noexcept
{
    return clampBetween (v, minimum.load(), maximum.load());
}

bool IntParameter::exchangeValue (int newValue, bool notify)
{
    // exchange returns the previous value, so writing the same value neither notifies nor reports
    // a change; the callers here ignore the returned flag.
    if (value.exchange (newValue) == newValue)
        return false;
    if (notify)
        notifyValueChanged();
    return true;
}

float IntParameter::getValue() const
{
    return (float) value.load();
}

float IntParameter::getNormalisedValue() const
{
    const auto low = minimum.load();
    const auto high = maximum.load();
    // Example: bounds -10..10 and value 5 give 15 / 20 = 0.75.
    if (high == low)
        return 0.0f;
    // In double: the full int range would overflow the int difference.
    return (float) (((double) value.load() - low) / ((double) high - low));
}

int IntParameter::getIntValue() const
{
    return value.load();
}

bool IntParameter::getBoolValue() const
{
    // With bounds 0..1, 0 reads false and 1 true; any value other than the minimum counts as on.
    return value.load() != minimum.load();
}

juce::String IntParameter::getValueText() const
{
    return juce::String (value.load());
}

juce::var IntParameter::getValueAsVar() const
{
    return juce::var (value.load());
}

void IntParameter::setValue (float newValue, bool notify)
{
    if (std::isnan (newValue))
        return;
    // trunc rounds toward zero: 3.7 gives 3 and -3.7 gives -3 before clamping; NaN leaves the
    // value untouched.
    exchangeValue (clampDoubleBetween (std::trunc ((double) newValue), minimum.load(), maximum.load()), notify);
}

void IntParameter::setNormalisedValue (float newNormalisedValue, bool notify)
{
    if (std::isnan (newNormalisedValue))
        return;

    const auto low = minimum.load();
    const auto high = maximum.load();
    // The step count is taken in single precision on purpose: 0.45 of 10 steps
    // must land on 5 (halves go up) although 0.45f is slightly below 0.45.
    const auto span = (float) ((double) high - (double) low);
    // Example: bounds 2..6 and n = 0.3 give span 4 and floor(1.2 + 0.5) = 1, so the value becomes
    // 3; n outside [0, 1] is first limited to it.
    const auto steps = std::floor (juce::jlimit (0.0f, 1.0f, newNormalisedValue) * span + 0.5f);
    exchangeValue (clampDoubleBetween ((double) low + (double) steps, low, high), notify);
}

void IntParameter::setIntValue (int newValue, bool notify)
{
    exchangeValue (clampToRange (newValue), notify);
}

void IntParameter::setBoolValue (bool newValue, bool notify)
{
    exchangeValue (newValue ? maximum.load() : minimum.load(), notify);
}

void IntParameter::setValueFromText (const juce::String& text, bool notify)
{
    exchangeValue (clampToRange (text.getIntValue()), notify);
}

void IntParameter::setValueFrom (const Parameter& other, bool notify)
{
    exchangeValue (clampToRange (other.getIntValue()), notify);
}

void IntParameter::setMinimum (int newMinimum)
{
    // A minimum equal to the maximum is accepted, leaving a single-value range; an unchanged
    // minimum returns early so nothing is notified.
    if (newMinimum > maximum.load() || newMinimum == minimum.load())
        return;
    minimum.store (newMinimum);
    reclampAfterBoundsChange();
}

void IntParameter::setMaximum (int newMaximum)
{
    if (newMaximum < minimum.load() || newMaximum == maximum.load())
        return;
    maximum.store (newMaximum);
    reclampAfterBoundsChange();
}

void IntParameter::reclampAfterBoundsChange()
{
    // A bounds change that moves the value is a real change: always notify.
    exchangeValue (clampToRange (value.load()), true);
}
