#pragma once

#include "parameters/Parameter.h"

/** An integer in [minimum, maximum]. The bounds are stored as given (no reordering). */
class IntParameter : public Parameter
{
public:
    /** The default is clamped into [minimum, maximum]. */
    IntParameter (int index, const juce::String& name, int minimum, int maximum, int defaultValue);

    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;

    float getValue() const override;
    /** (value - minimum) / (maximum - minimum); 0 when the range is a single value. */
    float getNormalisedValue() const override;
    int getIntValue() const override;
    /** True when the value is not the minimum. */
    bool getBoolValue() const override;
    juce::String getValueText() const override;
    juce::var getValueAsVar() const override;

    void setValue (float newValue, bool notify) override;
    /** minimum + floor(n x (maximum - minimum) + 0.5): halves round up. */
    void setNormalisedValue (float newNormalisedValue, bool notify) override;
    void setIntValue (int newValue, bool notify) override;
    void setBoolValue (bool newValue, bool notify) override;
    void setValueFromText (const juce::String& text, bool notify) override;
    void setValueFrom (const Parameter& other, bool notify) override;

    /** Lowers/raises the minimum; ignored above the maximum. Re-clamps and notifies on a change. */
    void setMinimum (int newMinimum);
    /** Raises/lowers the maximum; ignored below the minimum. Re-clamps and notifies on a change. */
    void setMaximum (int newMaximum);

    int getMinimum() const noexcept { return minimum.load(); }
    int getMaximum() const noexcept { return maximum.load(); }

protected:
    /** Exchanges the stored value; notifies when it changed. Returns true on a change. */
    bool exchangeValue (int newValue, bool notify);
    /** Clamps into the current bounds. */
    int clampToRange (int v) const noexcept;
    /** Copies bounds and value into a clone (no notification). */
    void copyValueTo (IntParameter& target) const;

private:
    void reclampAfterBoundsChange();

    std::atomic<int> minimum;
    std::atomic<int> maximum;
    std::atomic<int> value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntParameter)
};
