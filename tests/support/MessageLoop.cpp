#include "support/MessageLoop.h"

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
    auto* mm = juce::MessageManager::getInstance();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) limitMilliseconds;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        mm->runDispatchLoopUntil(1);
    }
    return true;
}
} // namespace mirelund::test
