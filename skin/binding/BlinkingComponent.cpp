/*
 * Runs a timer owned by the component that flips blinkPhase on each tick and calls the virtual
 * blinkStateChanged.
 */
#include "skin/binding/BlinkingComponent.h"

BlinkingComponent::BlinkingComponent() : blinkTimer (*this) {}

BlinkingComponent::~BlinkingComponent()
{
    // Stopping here keeps a pending tick from calling into a component that is being destroyed.
    blinkTimer.stopTimer();
}

void BlinkingComponent::startBlinking (int intervalMs)
{
    // An interval of 0 or less still starts a 1 ms timer instead of being rejected.
    blinkTimer.startTimer (juce::jmax (1, intervalMs));
}

void BlinkingComponent::stopBlinking()
{
    blinkTimer.stopTimer();
}

bool BlinkingComponent::isBlinking() const
{
    return blinkTimer.isTimerRunning();
}

void BlinkingComponent::BlinkTimer::timerCallback()
{
    owner.blinkPhase = ! owner.blinkPhase;
    owner.blinkStateChanged();
}
