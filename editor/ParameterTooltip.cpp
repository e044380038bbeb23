#include "editor/ParameterTooltip.h"

#include "editor/BasePluginEditor.h"
#include "windows/ScaledGUI.h"

namespace
{
// The vertical mirror of an anchor: the tooltip's bottom meets the control's top.
int mirrorVertically (int anchor)
{
    const int top = juce::Justification::top, bottom = juce::Justification::bottom;
    if ((anchor & top) != 0)
        return (anchor & ~top) | bottom;
    if ((anchor & bottom) != 0)
        return (anchor & ~bottom) | top;
    return anchor;
}
} // namespace

ParameterTooltip::ParameterTooltip (BasePluginEditor& ownerEditor, Parameter& parameter, juce::Component& controlToFollow)
    : editor (ownerEditor), control (&controlToFollow)
{
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (fontHeight));
    label.setColour (juce::Label::backgroundColourId, editor.getTooltipBackgroundColour());
    label.setColour (juce::Label::textColourId, editor.getTooltipTextColour());
    label.setColour (juce::Label::outlineColourId, editor.getTooltipOutlineColour());
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    setInterceptsMouseClicks (false, false);

    targetAnchor = editor.getTooltipAnchor (parameter.getIndex());
    windowAnchor = mirrorVertically (targetAnchor);
    ScaledGUI::getInstance()->applyScale (*this);
    // Binding mirrors the value once at once; the tooltip appears with the
    // first real change of the drag.
    addParameter (&parameter);
}

ParameterTooltip::~ParameterTooltip()
{
    editor.hide (this);
}

void ParameterTooltip::updateFromParameter (Parameter* parameter)
{
    if (firstUpdate)
    {
        firstUpdate = false;
        return;
    }
    if (parameter == nullptr || control == nullptr)
        return;

    const auto text = editor.getParameterText (*parameter);
    label.setText (text, juce::dontSendNotification);
    if (text.isEmpty())
        setSize (0, 0);
    else
        setSize (juce::Font (fontHeight).getStringWidth (text) + 10, 20);

    editor.showAt (&editor, this, control.getComponent(), windowAnchor, targetAnchor,
                   editor.getTooltipOffset (parameter->getIndex()), FrontWindow::transient);
    setVisible (text.isNotEmpty());
}

void ParameterTooltip::parameterGestureEnded (Parameter&)
{
    editor.hide (this);
    if (onClose)
        onClose();
}

void ParameterTooltip::resized()
{
    label.setBounds (getLocalBounds());
}
