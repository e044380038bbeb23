#pragma once

#include <juce_events/juce_events.h>

/** A blink timer for controls that flash (a learning MIDI button, an armed
    switch). Each tick flips the phase and calls blinkStateChanged, where the
    control repaints; it keeps its own timer so that a control may also be a
    juce::Timer for other purposes. */
class BlinkingComponent
{
public:
    BlinkingComponent();
    virtual ~BlinkingComponent();

    /** Starts (or restarts) blinking with the given half period. */
    void startBlinking (int intervalMs);
    /** Stops blinking; the phase stays where it is. */
    void stopBlinking();
    /** True while the blink timer runs. */
    bool isBlinking() const;
    /** The current phase: flips on every tick. */
    bool getBlinkState() const noexcept { return blinkPhase; }

    /** The phase flipped; the control repaints here. Nothing by default. */
    virtual void blinkStateChanged() {}

private:
    struct BlinkTimer : juce::Timer
    {
        explicit BlinkTimer (BlinkingComponent& o) : owner (o) {}
        void timerCallback() override;
        BlinkingComponent& owner;
    };

    BlinkTimer blinkTimer;
    bool blinkPhase = false;

    JUCE_DECLARE_NON_COPYABLE (BlinkingComponent)
};
