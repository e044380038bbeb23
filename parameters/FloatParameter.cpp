#include "parameters/FloatParameter.h"

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
float clamp01 (float n) noexcept
{
    return juce::jlimit (0.0f, 1.0f, n);
}

// Value texts are what presets and the host's project store. The familiar
// six-digit form is kept whenever it reads back to the same float (so the
// texts of existing files do not change); otherwise the shortest longer form
// that does, so that saving and restoring never moves a value.
juce::String roundTripText (float v)
{
    juce::String text (v);
    if (! std::isfinite (v) || text.getFloatValue() == v)
        return text;

    for (int digits = 7; digits <= 9; ++digits)
    {
        std::ostringstream stream;
        stream.imbue (std::locale::classic());
        stream << std::setprecision (digits) << v;
        text = stream.str();
        if (text.getFloatValue() == v)
            break;
    }
    return text;
}
} // namespace

FloatParameter::FloatParameter (int parameterIndex, const juce::String& parameterName, float minimumValue,
                                float maximumValue, float defaultValue)
    : Parameter (parameterIndex, parameterName),
      minimum (juce::jmin (minimumValue, maximumValue)),
      maximum (juce::jmax (minimumValue, maximumValue)),
      value (clampToRange (std::isnan (defaultValue) ? minimum : defaultValue)),
      normalisedValue (clamp01 (FloatParameter::toNormalised (value.load())))
{
}

std::unique_ptr<Parameter> FloatParameter::clone (int newIndex, const juce::String& newName) const
{
    auto copy = std::make_unique<FloatParameter> (newIndex, newName, minimum, maximum, value.load());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

void FloatParameter::resetNormalisedFromCurve (float defaultValue)
{
    // Called from the curve subclasses' constructors, where the virtual call
    // already reaches their own mapping.
    // Left unclamped, as the curve gives it; only a non-finite result (an
    // absurd default far outside the curve) is brought back to an end.
    const auto n = toNormalised (defaultValue);
    normalisedValue.store (std::isfinite (n) ? n : (n > 0.0f ? 1.0f : 0.0f));
}

void FloatParameter::copyValueTo (FloatParameter& target) const
{
    target.value.store (value.load());
    target.normalisedValue.store (normalisedValue.load());
}

float FloatParameter::clampToRange (float v) const noexcept
{
    return juce::jlimit (minimum, maximum, v);
}

float FloatParameter::fromNormalised (float normalised) const
{
    // In double, so that a range as wide as the float type does not overflow.
    const auto v = (double) minimum + ((double) maximum - (double) minimum) * (double) normalised;
    return (float) juce::jlimit ((double) minimum, (double) maximum, v);
}

float FloatParameter::toNormalised (float realValue) const
{
    // A range of one value has no meaningful position; 0 avoids a division by zero.
    if (maximum <= minimum)
        return 0.0f;
    return (float) (((double) realValue - (double) minimum) / ((double) maximum - (double) minimum));
}

float FloatParameter::getValue() const
{
    return value.load();
}

float FloatParameter::getNormalisedValue() const
{
    return normalisedValue.load();
}

int FloatParameter::getIntValue() const
{
    // Truncation toward zero, kept inside int so that huge ranges do not overflow.
    const auto v = (double) value.load();
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                               std::trunc (v));
}

bool FloatParameter::getBoolValue() const
{
    return normalisedValue.load() >= 0.5f;
}

juce::String FloatParameter::getValueText() const
{
    return roundTripText (value.load());
}

juce::var FloatParameter::getValueAsVar() const
{
    return juce::var ((double) value.load());
}

void FloatParameter::setValue (float newValue, bool notify)
{
    // NaN has no place in a range; a host or text that sends one changes nothing.
    if (std::isnan (newValue))
        return;

    const auto clamped = clampToRange (newValue);
    if (value.exchange (clamped) == clamped)
        return;

    normalisedValue.store (clamp01 (toNormalised (clamped)));
    if (notify)
        notifyValueChanged();
}

void FloatParameter::setNormalisedValue (float newNormalisedValue, bool notify)
{
    if (std::isnan (newNormalisedValue))
        return;

    const auto n = clamp01 (newNormalisedValue);
    const auto newValue = clampToRange (fromNormalised (n));
    if (std::isnan (newValue) || value.exchange (newValue) == newValue)
        return;

    normalisedValue.store (n);
    if (notify)
        notifyValueChanged();
}

void FloatParameter::setIntValue (int newValue, bool notify)
{
    setValue ((float) newValue, notify);
}

void FloatParameter::setBoolValue (bool newValue, bool notify)
{
    const auto newReal = newValue ? maximum : minimum;
    if (value.exchange (newReal) == newReal)
        return;

    normalisedValue.store (newValue ? 1.0f : 0.0f);
    if (notify)
        notifyValueChanged();
}

void FloatParameter::setValueFromText (const juce::String& text, bool notify)
{
    setValue (text.getFloatValue(), notify);
}

void FloatParameter::setValueFrom (const Parameter& other, bool notify)
{
    setValue (other.getValue(), notify);
}
