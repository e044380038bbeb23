#pragma once

#include <juce_events/juce_events.h>

/** The frame-index interface every image control implements.

    A control shows one frame out of getNumFrames(); values, animations and
    the keyboard move between frames through these operations, so code that
    steps a control (arrow keys, the editor) needs no knowledge of its kind.
    The base holds no frames: frame 0 of 0. It is a timer so that animated
    controls can step their frames on their own. */
class AnimatedComponent : public juce::Timer
{
public:
    AnimatedComponent() = default;
    ~AnimatedComponent() override;

    /** Animation tick; nothing in the base. */
    void timerCallback() override {}
    /** The frame shown now. */
    virtual int getCurrentFrame() const { return 0; }
    /** Selects a frame; returns whether the shown frame changed. Nothing in the base. */
    virtual bool setFrame (int frameIndex);
    /** Selects the frame at a proportion of the strip (0 first, 1 last). */
    virtual void setFrameProportion (float proportion);
    /** Number of frames; 0 when there is nothing to show. */
    virtual int getNumFrames() const { return 0; }
    /** The frame before the current one, never below 0. */
    virtual int getPreviousFrame() const;
    /** The frame after the current one, never past the last. */
    virtual int getNextFrame() const;
    /** The frame of the previous value; controls with discrete values override it. */
    virtual int getPreviousStep() const { return getPreviousFrame(); }
    /** The frame of the next value; controls with discrete values override it. */
    virtual int getNextStep() const { return getNextFrame(); }
    /** The blink phase of a blinking control flipped; nothing in the base. */
    virtual void blinkStateChanged() {}

private:
    JUCE_DECLARE_NON_COPYABLE (AnimatedComponent)
};
