#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class BasePluginEditor;

/** The value tooltip of a control being dragged: the parameter's display
    text on a small label above the control, shown as a transient front
    window of the editor. It follows every value change and closes itself
    when the change gesture ends, or, for wheel steps (which end their
    gesture at once), a moment after the last step. */
class ParameterTooltip : public juce::Component, public ParameterController, private juce::Timer
{
public:
    /** Font height of the text; the label is 10 wider than the text and 20 high. */
    static constexpr float fontHeight = 20.0f;

    ParameterTooltip (BasePluginEditor& editor, Parameter& parameter, juce::Component& control);
    ~ParameterTooltip() override;

    /** Called once the gesture has ended and the tooltip is hidden; the editor deletes it here. */
    std::function<void()> onClose;

    /** How long the tooltip stays after the last wheel step. */
    static constexpr int wheelHoldMs = 1200;

    /** Shows the current value now and keeps it up until wheelHoldMs after
        the last call; gesture ends no longer close it. */
    void showForWheel();

    /** The text shown now. */
    juce::String getText() const { return label.getText(); }
    juce::Component& getControl() const noexcept { return *control; }

    void updateFromParameter (Parameter* parameter) override;
    void parameterGestureEnded (Parameter& parameter) override;
    void resized() override;

private:
    void timerCallback() override;
    void show (Parameter& parameter);
    void close();

    BasePluginEditor& editor;
    Parameter& parameter;
    bool wheel = false;
    juce::Component::SafePointer<juce::Component> control;
    juce::Label label;
    bool firstUpdate = true;
    int targetAnchor = 0, windowAnchor = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterTooltip)
};
