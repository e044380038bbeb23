/*
 * A drawable toggle button bound to a Boolean parameter. A click flips the toggle and writes the
 * new state to the parameter inside a gesture, while changes from the parameter set the toggle
 * silently.
 */
#include "skin/controls/ToolbarDrawableButton.h"

#include "parameters/BoolParameter.h"

ToolbarDrawableButton::ToolbarDrawableButton(const juce::String& name, juce::DrawableButton::ButtonStyle style)
    : juce::DrawableButton(name, style)
{
    setClickingTogglesState(true);
    // A click leaves keyboard focus where it was.
    setMouseClickGrabsKeyboardFocus(false);
}

ToolbarDrawableButton::~ToolbarDrawableButton() = default;

bool ToolbarDrawableButton::acceptsParameter(Parameter* p)
{
    return dynamic_cast<BoolParameter*>(p) != nullptr;
}

void ToolbarDrawableButton::parameterAdded(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setTitle(p->getName());
}

void ToolbarDrawableButton::updateFromParameter(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setToggleState(p->getBoolValue(), juce::dontSendNotification);
}

void ToolbarDrawableButton::clicked()
{
    // The gesture encloses both the value write and the listener notification.
    beginGesture();
    setParameterBoolValue(getToggleState());
    notifyListeners();
    endGesture();
}
