/*
 * Shows a dragged control's value as a small label in a transient front window placed against the
 * control. The constructor fixes where it anchors; each parameter change after the first reshows
 * and resizes it through show(), and the end of the change gesture closes it. For wheel steps
 * showForWheel() swaps the gesture end for a timer that closes it wheelHoldMs after the last step.
 * close() hides the window and hands over to onClose, which may delete the tooltip.
 */
#include "editor/ParameterTooltip.h"

#include "editor/BasePluginEditor.h"
#include "windows/ScaledGUI.h"

namespace
{
// The vertical mirror of an anchor: the tooltip's bottom meets the control's top.
int mirrorVertically (int anchor)
{
    // Swaps top for bottom or the reverse and keeps the horizontal bits; with neither flag the
    // anchor stays as it is.
    const int top = juce::Justification::top, bottom = juce::Justification::bottom;
    if ((anchor & top) != 0)
        return (anchor & ~top) | bottom;
    if ((anchor & bottom) != 0)
        return (anchor & ~bottom) | top;
    return anchor;
}
} // namespace

ParameterTooltip::ParameterTooltip (BasePluginEditor& ownerEditor, Parameter& parameterToShow, juce::Component& controlToFollow)
    : editor (ownerEditor), parameter (parameterToShow), control (&controlToFollow)
{
    label.setJustificationType (juce::Justification::centred);
    label.setFont (juce::Font (fontHeight));
    label.setColour (juce::Label::backgroundColourId, editor.getTooltipBackgroundColour());
    label.setColour (juce::Label::textColourId, editor.getTooltipTextColour());
    label.setColour (juce::Label::outlineColourId, editor.getTooltipOutlineColour());
    label.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (label);
    setInterceptsMouseClicks (false, false);

    // Takes the control's anchor from the editor and mirrors it for the window, so for a control
    // anchored at its top the tooltip's bottom edge meets that top.
    targetAnchor = editor.getTooltipAnchor (parameterToShow.getIndex());
    windowAnchor = mirrorVertically (targetAnchor);
    ScaledGUI::getInstance()->applyScale (*this);
    // Binding mirrors the value once at once; the tooltip appears with the
    // first real change of the drag.
    addParameter (&parameterToShow);
}

ParameterTooltip::~ParameterTooltip()
{
    stopTimer();
    editor.hide (this);
}

void ParameterTooltip::showForWheel()
{
    wheel = true;
    firstUpdate = false;
    show (parameter);
    // Restarting the timer on every step moves the close to wheelHoldMs after the last one.
    startTimer (wheelHoldMs);
}

void ParameterTooltip::timerCallback()
{
    stopTimer();
    close();
}

void ParameterTooltip::updateFromParameter (Parameter* changed)
{
    // Skips the one update that binding sends, so the tooltip waits for a real change.
    if (firstUpdate)
    {
        firstUpdate = false;
        return;
    }
    if (changed != nullptr)
        show (*changed);
}

void ParameterTooltip::show (Parameter& shown)
{
    if (control == nullptr)
        return;

    const auto text = editor.getParameterText (shown);
    label.setText (text, juce::dontSendNotification);
    // An empty text shrinks the window to nothing and hides it instead of showing an empty box.
    if (text.isEmpty())
        setSize (0, 0);
    else
        setSize (juce::Font (fontHeight).getStringWidth (text) + 10, 20);

    editor.showAt (&editor, this, control.getComponent(), windowAnchor, targetAnchor,
                   editor.getTooltipOffset (shown.getIndex()), FrontWindow::transient);
    setVisible (text.isNotEmpty());
}

void ParameterTooltip::parameterGestureEnded (Parameter&)
{
    // A wheel step's gesture ends at once; the timer closes the tooltip.
    if (! wheel)
        close();
}

void ParameterTooltip::close()
{
    // Hides before onClose, because onClose may delete the tooltip.
    editor.hide (this);
    if (onClose)
        onClose();
}

void ParameterTooltip::resized()
{
    label.setBounds (getLocalBounds());
}
