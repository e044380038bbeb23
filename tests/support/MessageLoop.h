#pragma once

#include <functional>

namespace mirelund::test
{
/** Runs the JUCE message loop on the calling (message) thread until every
    message already posted has been delivered. */
void drainMessageLoop();

/** Runs the message loop until the predicate holds or the limit passes;
    returns the predicate's last value. The default limit is the suite's
    usual deadline (see WaitUntil.h): generous, so a busy machine never fails
    a test that passes. */
bool runMessageLoopUntil(const std::function<bool()>& done, int limitMilliseconds = 60000);
} // namespace mirelund::test
