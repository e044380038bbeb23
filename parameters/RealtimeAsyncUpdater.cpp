#include "parameters/RealtimeAsyncUpdater.h"

/** Hands triggers queued on other threads to JUCE on the message thread.
    One per process while any updater exists (shared resource). Pushing is a
    lock-free Treiber push; taking the list is one exchange, done under a lock
    that only non-audio threads take (the timer and dying updaters), so an
    updater is never triggered while it is being destroyed. */
class RealtimeTriggerRelay : private juce::Timer
{
public:
    // Often enough to stay well inside a display refresh while changes come
    // in. After half a second with nothing queued the relay rests at a slower
    // pace: every tick wakes JUCE's timer thread and the message thread, and
    // an idle plug-in (a host's paused session, an open editor on a held note)
    // should cost next to nothing. The first change after a rest waits one
    // resting tick at most, then the relay is back at its working pace.
    static constexpr int workingIntervalMilliseconds = 10;
    static constexpr int restingIntervalMilliseconds = 40;
    static constexpr int quietTicksBeforeResting = 50;

    RealtimeTriggerRelay() { startTimer (workingIntervalMilliseconds); }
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

    /** Takes the whole list and triggers each updater (message thread);
        false when nothing was queued. */
    bool handOver()
    {
        const juce::ScopedLock sl (drainLock);
        auto* item = top.exchange (nullptr, std::memory_order_acquire);
        const bool any = item != nullptr;
        while (item != nullptr)
        {
            auto* next = item->nextQueued; // read before a re-push may relink it
            item->queued.store (false, std::memory_order_release);
            item->triggerAsyncUpdate();
            item = next;
        }
        return any;
    }

    bool isResting() const { return getTimerInterval() == restingIntervalMilliseconds; }

private:
    void link (RealtimeAsyncUpdater& updater) noexcept
    {
        auto* head = top.load (std::memory_order_relaxed);
        do
            updater.nextQueued = head;
        while (! top.compare_exchange_weak (head, &updater, std::memory_order_release, std::memory_order_relaxed));
    }

    void timerCallback() override
    {
        if (handOver())
        {
            quietTicks = 0;
            if (getTimerInterval() != workingIntervalMilliseconds)
                startTimer (workingIntervalMilliseconds);
        }
        else if (quietTicks < quietTicksBeforeResting && ++quietTicks == quietTicksBeforeResting)
        {
            startTimer (restingIntervalMilliseconds);
        }
    }

    std::atomic<RealtimeAsyncUpdater*> top { nullptr };
    juce::CriticalSection drainLock;
    int quietTicks = 0; // message thread only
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

bool RealtimeAsyncUpdater::isRelayResting()
{
    return juce::SharedResourcePointer<RealtimeTriggerRelay>()->isResting();
}
