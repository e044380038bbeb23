/*
 * Two ImgKnob controls that reject text parameters and spring back to 0 after a drag. The pitch
 * bender maps its -1..1 knob onto the parameter's normalised 0..1.
 */
#include "skin/controls/PerformanceKnobs.h"

#include "parameters/StringParameter.h"

PitchBender::PitchBender(const juce::String& name) : ImgKnob(name)
{
    setRange(-1.0, 1.0, 0.0);
    setValue(0.0, juce::dontSendNotification);
}

bool PitchBender::acceptsParameter(Parameter* p)
{
    return p != nullptr && dynamic_cast<StringParameter*>(p) == nullptr;
}

double PitchBender::sliderValueForParameter(const Parameter& p) const
{
    // Normalised 0.75 becomes knob value 0.5, and 0.5 becomes the centre 0.
    return 2.0 * (double) p.getNormalisedValue() - 1.0;
}

void PitchBender::writeUserValue(double sliderValue)
{
    // The inverse: knob value -1 writes 0 and knob value 1 writes 1.
    setParameterNormalisedValue((float) ((sliderValue + 1.0) / 2.0));
}

void PitchBender::stoppedDragging()
{
    ImgKnob::stoppedDragging();
    // The spring-back arrives on the next message cycle as a change of its own.
    setValue(0.0, juce::sendNotificationAsync);
}

ModWheel::ModWheel(const juce::String& name) : ImgKnob(name) {}

bool ModWheel::acceptsParameter(Parameter* p)
{
    return p != nullptr && dynamic_cast<StringParameter*>(p) == nullptr;
}

void ModWheel::stoppedDragging()
{
    ImgKnob::stoppedDragging();
    setValue(0.0, juce::sendNotificationAsync);
}
