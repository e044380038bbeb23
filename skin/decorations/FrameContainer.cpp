/*
 * Wraps a control in a frame component drawn behind it. The frame's own insets are the room added
 * around the control, and each layout pass sizes the frame to the control plus those insets.
 */
#include "skin/decorations/FrameContainer.h"

FrameContainer::FrameContainer(const juce::ValueTree& node, juce::Component& control)
    : Container(control),
      frame(node)
{
    frame.setInterceptsMouseClicks(false, false);
    // Index 0 puts the frame first in z-order, so children added later paint over it.
    addAndMakeVisible(frame, 0);
    relayout();
}

juce::BorderSize<int> FrameContainer::getInsets() const
{
    return frame.getInsets();
}

void FrameContainer::updateLayout()
{
    const auto insets = getInsets();
    frame.setBounds(0, 0, getControl().getWidth() + insets.getLeftAndRight(),
                    getControl().getHeight() + insets.getTopAndBottom());
}

void FrameContainer::updateVisibility()
{
    frame.setVisible(isDecorationVisible());
}

void FrameContainer::resized()
{
    frame.setBounds(getLocalBounds());
}
