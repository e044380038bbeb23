#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class RealtimeTriggerRelay;

/** A juce::AsyncUpdater that may be triggered from the audio thread.

    JUCE's own trigger posts a message into the message queue, and on Linux
    that queue grows its storage for the first message after every drain: an
    allocation under a lock. On the message thread that is harmless; on the
    audio thread (MIDI-mapped changes, host automation) it is not. Triggers
    from any other thread therefore go onto a lock-free intrusive list that a
    message-thread timer hands to JUCE; the message thread itself triggers
    directly, so its changes arrive within the same loop cycle as before.
    Coalescing is unchanged: an updater sits on the list at most once. */
class RealtimeAsyncUpdater : public juce::AsyncUpdater
{
public:
    RealtimeAsyncUpdater();
    ~RealtimeAsyncUpdater() override;

    /** Schedules handleAsyncUpdate on the message thread; safe and allocation-free
        on any thread. Do not call it on an updater that is being destroyed. */
    void triggerFromAnyThread() noexcept;

    /** Hands every trigger queued on other threads to JUCE now instead of at
        the next timer tick (message thread): for callers that must see
        cross-thread changes delivered within the next message-loop cycle. */
    static void handOverQueuedTriggers();

    /** True once the relay has slowed to its resting pace after a quiet
        spell (message thread); lets callers wait for that state instead of
        guessing how long it takes. */
    static bool isRelayResting();

private:
    friend class RealtimeTriggerRelay;

    std::atomic<bool> queued { false };
    RealtimeAsyncUpdater* nextQueued = nullptr;
    juce::SharedResourcePointer<RealtimeTriggerRelay> relay;

    JUCE_DECLARE_NON_COPYABLE (RealtimeAsyncUpdater)
};
