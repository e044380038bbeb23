#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Calls a stored function on the message thread. Any number of triggers
    between two message-loop cycles collapse into one call, which is what lets
    a burst of content changes cause a single refresh. */
class AsyncNotification : public juce::AsyncUpdater
{
  public:
    AsyncNotification() = default;

    /** The function must stay callable until this object is destroyed. */
    explicit AsyncNotification(std::function<void()> functionToCall) : function(std::move(functionToCall)) {}

    ~AsyncNotification() override { cancelPendingUpdate(); }

    /** Replaces the function; call on the message thread only. */
    void setFunction(std::function<void()> functionToCall) { function = std::move(functionToCall); }

    /** Safe from any thread: schedules one call on the message thread. */
    void trigger() { triggerAsyncUpdate(); }

    void handleAsyncUpdate() override
    {
        if (function)
            function();
    }

  private:
    std::function<void()> function;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AsyncNotification)
};
