#include "parameters/RealtimeAsyncUpdater.h"

/** Hands triggers queued on other threads to JUCE on the message thread.
    One per process while any updater exists (shared resource). Pushing is a
    lock-free Treiber push; taking the list is one exchange, done under a lock
    that only non-audio threads take (the timer and dying updaters), so an
    updater is never triggered while it is being destroyed. */
class RealtimeTriggerRelay : private juce::Timer
{
public:
    // Often enough to stay well inside a display refresh; the tick itself is
    // an exchange of one pointer when nothing is queued.
    static constexpr int intervalMilliseconds = 10;

    RealtimeTriggerRelay() { startTimer (intervalMilliseconds); }
    ~RealtimeTriggerRelay() override { stopTimer(); }

    void push (RealtimeAsyncUpdater& updater) noexcept
    {
        if (updater.queued.exchange (true, std::memory_order_acq_rel))
            return;
        link (updater);
    }

    /** Takes a dying updater off the list if it is on it. */
    void remove (RealtimeAsyncUpdater& updater)
    {
        const juce::ScopedLock sl (drainLock);
        if (! updater.queued.load (std::memory_order_acquire))
            return;
        auto* item = top.exchange (nullptr, std::memory_order_acq_rel);
        while (item != nullptr)
        {
            auto* next = item->nextQueued;
            if (item != &updater)
                link (*item);
            item = next;
        }
        updater.queued.store (false, std::memory_order_release);
    }

    /** Takes the whole list and triggers each updater (message thread). */
    void handOver()
    {
        const juce::ScopedLock sl (drainLock);
        auto* item = top.exchange (nullptr, std::memory_order_acquire);
        while (item != nullptr)
        {
            auto* next = item->nextQueued; // read before a re-push may relink it
            item->queued.store (false, std::memory_order_release);
            item->triggerAsyncUpdate();
            item = next;
        }
    }

private:
    void link (RealtimeAsyncUpdater& updater) noexcept
    {
        auto* head = top.load (std::memory_order_relaxed);
        do
            updater.nextQueued = head;
        while (! top.compare_exchange_weak (head, &updater, std::memory_order_release, std::memory_order_relaxed));
    }

    void timerCallback() override { handOver(); }

    std::atomic<RealtimeAsyncUpdater*> top { nullptr };
    juce::CriticalSection drainLock;
};

RealtimeAsyncUpdater::RealtimeAsyncUpdater() = default;

RealtimeAsyncUpdater::~RealtimeAsyncUpdater()
{
    relay->remove (*this);
}

void RealtimeAsyncUpdater::triggerFromAnyThread() noexcept
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
    else
        relay->push (*this);
}

void RealtimeAsyncUpdater::handOverQueuedTriggers()
{
    juce::SharedResourcePointer<RealtimeTriggerRelay>()->handOver();
}
