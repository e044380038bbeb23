/*
 * Supplies the frame-stepping defaults that image controls override, for a base that has no
 * frames, and stops the timer on destruction so no more ticks reach the object.
 */
#include "skin/binding/AnimatedComponent.h"

AnimatedComponent::~AnimatedComponent()
{
    stopTimer();
}

bool AnimatedComponent::setFrame (int frameIndex)
{
    juce::ignoreUnused (frameIndex);
    return false;
}

void AnimatedComponent::setFrameProportion (float proportion)
{
    if (! std::isfinite (proportion))
        proportion = 0.0f;
    // Scales by the frame count after treating a non-finite value as 0. With 10 frames, 0.5 asks
    // for frame 5; here setFrame does nothing.
    setFrame (juce::roundToInt ((float) getNumFrames() * juce::jlimit (-1.0f, 2.0f, proportion)));
}

int AnimatedComponent::getPreviousFrame() const
{
    const auto current = getCurrentFrame();
    // With 0 frames and current 0 this gives 0, and a current frame past the end steps back from
    // the last frame.
    return current < 1 ? 0 : juce::jmin (current, getNumFrames()) - 1;
}

int AnimatedComponent::getNextFrame() const
{
    const auto next = getCurrentFrame() + 1;
    return next < getNumFrames() ? next : getNumFrames() - 1;
}
