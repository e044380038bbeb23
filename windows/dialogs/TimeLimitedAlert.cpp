/*
 * Counts down a confirm alert: the constructor adds Cancel and OK, starts a one-second timer,
 * writes the first message and shows the window; each tick lowers the count and rewrites the
 * message until zero closes it with Cancel. For 3 seconds the message reads 3 seconds, 2 seconds,
 * 1 second, then the alert closes.
 */
#include "windows/dialogs/TimeLimitedAlert.h"

namespace T7R
{
TimeLimitedAlert::TimeLimitedAlert(Caller* callerToUse, const juce::String& title, const juce::String& message,
                                   int seconds, juce::Component* parent)
    : AlertWindow(callerToUse, title, {}), text(message), remaining(juce::jmax(1, seconds))
{
    addButton(cancel, true, false);
    addButton(ok, false, true);
    startTimer(1000);
    // The longest message (the first count) sizes the alert.
    setMessage(composeMessage(text, remaining));
    show(parent);
}

TimeLimitedAlert::~TimeLimitedAlert()
{
    stopTimer();
}

juce::String TimeLimitedAlert::composeMessage(const juce::String& message, int seconds)
{
    return message + " " + juce::String(seconds) + (seconds == 1 ? " second." : " seconds.");
}

void TimeLimitedAlert::tick()
{
    // closing() sets remaining to 0, so a tick arriving after the alert closed does nothing.
    if (remaining <= 0)
        return;
    --remaining;
    if (remaining == 0)
    {
        closeWith(cancel); // may delete this
        return;
    }
    setMessage(composeMessage(text, remaining));
}

void TimeLimitedAlert::closing()
{
    stopTimer();
    remaining = 0;
}
} // namespace T7R
