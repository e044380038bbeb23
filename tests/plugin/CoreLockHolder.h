#pragma once

#include "support/WaitUntil.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace mirelund::test
{
/** Holds a lock on a thread of its own, as the audio thread holds the core
    lock while it processes, until released or until the suite's deadline
    passes. Whatever the test thread does meanwhile must not need the lock:
    if it did, it would only finish after the deadline, and release() says so. */
class LockHolder
{
public:
    explicit LockHolder (juce::CriticalSection& lockToHold)
    {
        thread = std::thread ([this, &lockToHold]
                              {
                                  const juce::ScopedLock sl (lockToHold);
                                  std::unique_lock<std::mutex> guard (mutex);
                                  held = true;
                                  changed.notify_all();
                                  releasedInTime = changed.wait_for (guard, defaultWaitLimit, [this] { return released; });
                              });
        std::unique_lock<std::mutex> guard (mutex);
        changed.wait (guard, [this] { return held; });
    }

    ~LockHolder() { release(); }

    /** Lets the lock go; true when the lock was still held at this call, so
        everything done since construction ran without it. */
    bool release()
    {
        {
            const std::lock_guard<std::mutex> guard (mutex);
            released = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.join();
        return releasedInTime;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, released = false, releasedInTime = false;
    std::thread thread;
};
} // namespace mirelund::test
