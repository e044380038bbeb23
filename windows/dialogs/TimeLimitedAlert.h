#pragma once

#include "windows/dialogs/AlertWindow.h"

namespace T7R
{
/** A question that answers "Cancel" (0) by itself when nobody answers within
    its time: "Cancel" (escape) and "OK" (default) under the message, which
    ends in the remaining seconds and counts down once a second. */
class TimeLimitedAlert : public AlertWindow, private juce::Timer
{
public:
    /** Builds the alert and shows it over parent's editor (see
        AlertWindow::show); seconds below 1 count as 1. */
    TimeLimitedAlert(Caller* caller, const juce::String& title, const juce::String& message, int seconds,
                     juce::Component* parent = nullptr);
    ~TimeLimitedAlert() override;

    /** The seconds still to go. */
    int getRemainingSeconds() const noexcept { return remaining; }

    /** One second passes: the count and the message go down by one, and at
        zero the alert closes with 0. The timer calls it every second. */
    void tick();

    /** The message for a count: text, a space, the count and " seconds." (or
        " second." for exactly one). */
    static juce::String composeMessage(const juce::String& text, int seconds);

protected:
    void closing() override;

private:
    void timerCallback() override { tick(); }

    juce::String text;
    int remaining = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimeLimitedAlert)
};
} // namespace T7R
