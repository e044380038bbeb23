#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <thread>

namespace mirelund::test
{
/** What a child process printed, and whether it ended by itself in time. */
struct ChildOutput
{
    juce::String text;
    bool timedOut = false;
};

/** Reads everything the child prints until it ends. JUCE's read blocks until
    the child closes its output, so a hung child would stall the test until
    ctest's timeout; a watchdog kills it at the deadline instead, which ends
    the read, and the result says so. */
inline ChildOutput readChildOutputWithin (juce::ChildProcess& child,
                                          std::chrono::milliseconds limit = std::chrono::minutes (2))
{
    ChildOutput result;
    juce::WaitableEvent readingDone;
    std::thread watchdog (
        [&] {
            if (! readingDone.wait ((int) limit.count()))
            {
                result.timedOut = true;
                child.kill();
            }
        });
    auto text = child.readAllProcessOutput();
    readingDone.signal();
    watchdog.join();
    result.text = result.timedOut ? text + "\n(killed: still running after " + juce::String (limit.count()) + " ms)"
                                  : text;
    return result;
}
} // namespace mirelund::test
