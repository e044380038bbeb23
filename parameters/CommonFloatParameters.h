#pragma once

#include "parameters/FloatParameter.h"

/** Float parameters with fixed curves between value and normalised value.
    Each keeps the range given to it; only the mapping differs. */
namespace CommonFloatParameters
{
/** A level in dB with a gain-shaped curve: 0.5 is 0 dB, 1 is about +12.04 dB, 0 is -320 dB. */
class OutputVolume : public FloatParameter
{
public:
    OutputVolume (int index, const juce::String& name, float minimum, float maximum, float defaultValue);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    float fromNormalised (float normalised) const override;
    float toNormalised (float realValue) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputVolume)
};

/** A time from 1 to 500 with an exponential curve (attack/decay style). */
class AttDec1To500 : public FloatParameter
{
public:
    AttDec1To500 (int index, const juce::String& name, float minimum, float maximum, float defaultValue);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    float fromNormalised (float normalised) const override;
    float toNormalised (float realValue) const override;

private:
    const double k1 = -0.7830802603036866;
    const double k2 = 6.458694249470994;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttDec1To500)
};

/** A frequency from 2 Hz to 22 kHz with a power curve (n^3.46074). */
class Freq2To22kHz : public FloatParameter
{
public:
    Freq2To22kHz (int index, const juce::String& name, float minimum, float maximum, float defaultValue);
    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;
    float fromNormalised (float normalised) const override;
    float toNormalised (float realValue) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Freq2To22kHz)
};
} // namespace CommonFloatParameters
