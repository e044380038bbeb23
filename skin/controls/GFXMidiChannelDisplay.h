#pragma once

#include "skin/binding/BaseGFXController.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A MIDI channel selector dragged vertically: "ALL" or channels 1 to 16
    along the parameter's normalised value, drawn from a strip (frame 0 for
    the disabled look) or as text. */
class GFXMidiChannelDisplay : public BaseGFXController, public juce::Slider
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using GUIController::addListener;
    using GUIController::removeListener;
    using juce::Slider::addListener;
    using juce::Slider::removeListener;

    explicit GFXMidiChannelDisplay(const juce::String& name);
    ~GFXMidiChannelDisplay() override;

    /** The controller part; the slider takes the stored position and size. */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** Slider value = normalised value, without writing back. */
    void updateFromParameter(Parameter* p) override;

    /** Frame 0 while disabled, else floor(value x (n - 2) + 0.5) + 1. */
    int frameForValue() const;
    /** "ALL" or the channel number. */
    juce::String channelText() const;

    void sizeChanged() override;
    void positionChanged() override;
    void imageChanged() override;
    void frameChanged() override { repaint(); }
    void paint(juce::Graphics& g) override;
    void valueChanged() override;
    void startedDragging() override;
    void stoppedDragging() override;
    void enablementChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  private:
    bool ignoringMouse = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GFXMidiChannelDisplay)
};
