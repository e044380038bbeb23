#pragma once

#include "parameters/Parameter.h"

/** A text value (e.g. the preset name), guarded by a read/write lock.

    Not for the audio thread: every access copies a juce::String. Numeric
    reads parse the text. */
class StringParameter : public Parameter
{
public:
    StringParameter (int index, const juce::String& name, const juce::String& defaultText);

    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;

    /** The text parsed as a float (0 when it does not start with a number). */
    float getValue() const override;
    /** The text parsed as a float, clamped to [0, 1]. */
    float getNormalisedValue() const override;
    int getIntValue() const override;
    /** True for "true", "on", "yes" (any case) or a number >= 0.5. */
    bool getBoolValue() const override;
    /** The text itself. */
    juce::String getValueText() const override;
    juce::var getValueAsVar() const override;

    void setValue (float newValue, bool notify) override;
    void setNormalisedValue (float newNormalisedValue, bool notify) override;
    void setIntValue (int newValue, bool notify) override;
    void setBoolValue (bool newValue, bool notify) override;
    void setValueFromText (const juce::String& text, bool notify) override;
    void setValueFrom (const Parameter& other, bool notify) override;

private:
    void exchangeText (const juce::String& newText, bool notify);

    juce::String text;
    mutable juce::ReadWriteLock textLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringParameter)
};
