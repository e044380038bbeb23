#pragma once

#include <functional>

namespace mirelund::test
{
/** Runs the JUCE message loop on the calling (message) thread until every
    message already posted has been delivered. */
void drainMessageLoop();

/** Runs the message loop until the predicate holds or the limit passes;
    returns the predicate's last value. */
bool runMessageLoopUntil(const std::function<bool()>& done, int limitMilliseconds = 5000);
} // namespace mirelund::test
