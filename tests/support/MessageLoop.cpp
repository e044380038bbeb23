#include "support/MessageLoop.h"
#include "support/WaitUntil.h"

#include <juce_events/juce_events.h>

namespace mirelund::test
{
void drainMessageLoop()
{
    // A marker posted now is delivered after everything posted before it.
    bool reached = false;
    juce::MessageManager::callAsync([&reached] { reached = true; });
    runMessageLoopUntil([&reached] { return reached; });
}

bool runMessageLoopUntil(const std::function<bool()>& done, int limitMilliseconds)
{
    return waitUntil(done, WhileWaiting::pumpMessages, std::chrono::milliseconds(limitMilliseconds));
}
} // namespace mirelund::test
