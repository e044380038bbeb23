#pragma once

#include "skin/controls/ImgKnob.h"

/** A spring-loaded pitch bender: the knob runs from -1 to 1 around its
    centre, writes the parameter's normalised value (value + 1) / 2 and
    springs back to the centre when the drag ends. A product sets its image,
    position and parameter in code. */
class PitchBender : public ImgKnob
{
  public:
    explicit PitchBender(const juce::String& name);

    /** Accepts any numeric parameter (the bend is a normalised position). */
    bool acceptsParameter(Parameter* p) override;
    void stoppedDragging() override;

  protected:
    void writeUserValue(double sliderValue) override;
    double sliderValueForParameter(const Parameter& p) const override;
};

/** A modulation wheel that returns to 0 when the drag ends. */
class ModWheel : public ImgKnob
{
  public:
    explicit ModWheel(const juce::String& name);

    /** Accepts any numeric parameter (the wheel is a normalised position). */
    bool acceptsParameter(Parameter* p) override;
    void stoppedDragging() override;
};
