#pragma once

#include "parameters/Parameter.h"

/** A switch holding 0 or 1, written "true"/"false".

    Text input accepts the keywords true/1/on/yes and false/0/off/no exactly;
    any other text is read as a normalised number (so "0.7" switches on). The
    subclasses below only change the words they read and write. */
class BoolParameter : public Parameter
{
public:
    /** Starts off, then applies the default text with the rules of the class
        being constructed (subclasses re-apply it in their own constructors). */
    BoolParameter (int index, const juce::String& name, const juce::String& defaultText);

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

protected:
    /** For subclasses: starts off without reading a default text; the subclass
        applies the default with its own text rules. */
    struct NoDefaultText
    {
    };
    BoolParameter (int index, const juce::String& name, NoDefaultText);

    /** Copies the value into a clone (no notification). */
    void copyValueTo (BoolParameter& target) const;
    /** Exchanges the stored 0/1; notifies when it changed. */
    void exchangeValue (bool newValue, bool notify);

private:
    std::atomic<int> value { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoolParameter)
};

/** A switch written "1"/"0". */
class LogicParameter : public BoolParameter
{
public:
    LogicParameter (int index, const juce::String& name, const juce::String& defaultText);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    juce::String getValueText() const override;
    /** Exactly "1" or "0"; otherwise the general switch rule. */
    void setValueFromText (const juce::String& text, bool notify) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogicParameter)
};

/** A switch written "On"/"Off". */
class StateParameter : public BoolParameter
{
public:
    StateParameter (int index, const juce::String& name, const juce::String& defaultText);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    juce::String getValueText() const override;
    /** "on"/"off" in any letter case; otherwise the general switch rule. */
    void setValueFromText (const juce::String& text, bool notify) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateParameter)
};

/** A switch written "yes"/"no". */
class AnswerParameter : public BoolParameter
{
public:
    AnswerParameter (int index, const juce::String& name, const juce::String& defaultText);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    juce::String getValueText() const override;
    /** Exactly "yes" or "no"; otherwise the general switch rule. */
    void setValueFromText (const juce::String& text, bool notify) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnswerParameter)
};
