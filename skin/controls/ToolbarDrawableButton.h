#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A drawable toggle button bound to a Boolean parameter (toolbars of the
    framework's windows). */
class ToolbarDrawableButton : public juce::DrawableButton, public ParameterController
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using juce::Button::addListener;
    using juce::Button::removeListener;
    using ParameterController::addListener;
    using ParameterController::removeListener;

    ToolbarDrawableButton(const juce::String& name, juce::DrawableButton::ButtonStyle style);
    ~ToolbarDrawableButton() override;

    /** Boolean kinds only. */
    bool acceptsParameter(Parameter* p) override;
    void parameterAdded(Parameter* p) override;
    /** The toggle state, without writing back. */
    void updateFromParameter(Parameter* p) override;
    void clicked() override;

  private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ToolbarDrawableButton)
};
