#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A labelled tick box bound to a Boolean parameter: the box is drawn by the
    look and feel, the tick is a vector drawing shown while the state is on. */
class CheckBox : public juce::TextButton, public ParameterController
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using juce::Button::addListener;
    using juce::Button::removeListener;
    using ParameterController::addListener;
    using ParameterController::removeListener;

    /** Reads "name", "x", "y", "w", "h", "text" and "param". */
    CheckBox(const juce::ValueTree& node, Skin& skin);
    ~CheckBox() override;

    /** Boolean kinds only. */
    bool acceptsParameter(Parameter* p) override;
    void parameterAdded(Parameter* p) override;
    /** The toggle state, without writing back. */
    void updateFromParameter(Parameter* p) override;

    /** The tick drawing (a child that ignores the mouse). */
    juce::Component& getCheckMark() noexcept { return *checkMark; }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    void resized() override;
    void clicked() override;
    void buttonStateChanged() override;
    void enablementChanged() override;

  private:
    void updateCheckMark();

    std::unique_ptr<juce::DrawablePath> checkMark;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CheckBox)
};
