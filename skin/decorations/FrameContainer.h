#pragma once

#include "skin/FrameComponent.h"
#include "skin/decorations/ContainedComponent.h"

/** A frame with an optional title around a control ("Frame" decorations):
    the frame fills the container behind the control and its insets are the
    room the container adds around the control. */
class FrameContainer : public ContainedComponent::Container
{
public:
    /** Builds the frame from the "Container" node's frame attributes ("name",
        "header", "hdrPos", "hdrJust", "border", "bkgCol", "borderCol",
        "textCol"). */
    FrameContainer(const juce::ValueTree& containerNode, juce::Component& control);

    /** The frame drawn behind the control. */
    FrameComponent& getFrame() noexcept { return frame; }

    juce::BorderSize<int> getInsets() const override;
    void updateLayout() override;
    void updateVisibility() override;
    /** Keeps the frame on the whole container. */
    void resized() override;

private:
    FrameComponent frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FrameContainer)
};
