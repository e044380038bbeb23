#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <thread>

// Header-only and free of GoogleTest: the hosted-editor tests use it with the
// test host's own copy of JUCE, and the benchmarks share the message-loop
// helpers built on it. Tests use WaitFor.h, which says what never happened.
namespace mirelund::test
{
/** How long a test waits for something that should happen. Generous on
    purpose: a busy machine or a sanitizer build only makes a passing test
    slower, while a hang fails with a message instead of at ctest's
    timeout. */
inline constexpr std::chrono::milliseconds defaultWaitLimit{60000};

/** What the waiting thread does between two looks at the condition. */
enum class WhileWaiting
{
    /** Nothing: another thread or process makes the condition true. */
    sleep,
    /** Runs the JUCE message loop (call on the message thread): for conditions
        that asynchronous messages, timers or window events make true. */
    pumpMessages
};

/** Checks `done` until it holds or `limit` passes; the condition is always
    checked once more at the end. Returns its last value. */
template <typename Predicate>
bool waitUntil(Predicate&& done, WhileWaiting mode = WhileWaiting::sleep,
               std::chrono::milliseconds limit = defaultWaitLimit)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;)
    {
        const auto expired = std::chrono::steady_clock::now() - start > limit;
        if (done())
            return true;
        if (expired)
            return false;
        if (mode == WhileWaiting::pumpMessages)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace mirelund::test
