#pragma once

#include "parameters/Parameter.h"

/** A float in [minimum, maximum] with its normalised value.

    value and normalisedValue are separate atomics: a reader may briefly see a
    new value with the old normalised value. Subclasses change only the curve
    between the two (fromNormalised / toNormalised), never the range. */
class FloatParameter : public Parameter
{
public:
    /** The bounds may come in either order; the default is clamped into them. */
    FloatParameter (int index, const juce::String& name, float minimum, float maximum, float defaultValue);

    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;

    float getValue() const override;
    float getNormalisedValue() const override;
    int getIntValue() const override;
    bool getBoolValue() const override;
    juce::String getValueText() const override;
    juce::var getValueAsVar() const override;

    void setValue (float newValue, bool notify) override;
    void setNormalisedValue (float newNormalisedValue, bool notify) override;
    void setIntValue (int newValue, bool notify) override;
    void setBoolValue (bool newValue, bool notify) override;
    void setValueFromText (const juce::String& text, bool notify) override;
    void setValueFrom (const Parameter& other, bool notify) override;

    /** Maps a normalised value to a real one (linear here). */
    virtual float fromNormalised (float normalised) const;
    /** Maps a real value to a normalised one (linear here). */
    virtual float toNormalised (float realValue) const;

    float getMinimum() const noexcept { return minimum; }
    float getMaximum() const noexcept { return maximum; }

protected:
    /** For the curve subclasses: normalisedValue = their own toNormalised of the default, unclamped. */
    void resetNormalisedFromCurve (float defaultValue);
    /** Copies value and normalised value exactly, so that a clone reports the same pair. */
    void copyValueTo (FloatParameter& target) const;

private:
    float clampToRange (float v) const noexcept;

    float minimum;
    float maximum;
    std::atomic<float> value;
    std::atomic<float> normalisedValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FloatParameter)
};
