#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class BasePluginCore;
class Parameter;
class ParameterManager;

/** Parameter changes on their way to the DSP core, without a lock.

    Any thread marks a parameter as changed; the thread that runs the core
    (the audio thread, or prepare while the host does not process) hands each
    marked parameter's current value to the core at the start of the next
    sub-block. A value changed several times in between reaches the core once,
    with its latest value, in index order. While a preset is being applied the
    marks wait, so that the core hears the whole preset at once between its
    presetLoadStarted and presetLoadFinished hooks, as it did when each value
    went straight in. */
class CoreParameterInbox
{
public:
    CoreParameterInbox() = default;

    /** Takes the manager's parameters (message thread, before processing
        starts). Changes of parameters added later are not delivered. */
    void attach (const ParameterManager& manager);

    /** Marks a parameter by index. Any thread; no lock, no allocation.
        Indexes the inbox does not know are ignored. */
    void markChanged (int parameterIndex) noexcept;

    /** Brackets the application of a preset to a slot (any thread that loads
        presets). Loads may nest; marks are delivered after the last ends. */
    void beginPresetLoad() noexcept;
    void endPresetLoad (int slot) noexcept;

    /** Hands every marked parameter to the core. Only one thread at a time
        may deliver: the one that processes (or prepares) the core. */
    void deliverTo (BasePluginCore& core) noexcept;

    /** True when some change waits for delivery. */
    bool hasPendingChanges() const noexcept { return anyMarked.load (std::memory_order_acquire); }

private:
    int positionOf (int parameterIndex) const noexcept;

    std::vector<int> indexes; // ascending
    std::vector<Parameter*> parameters;
    std::unique_ptr<std::atomic<bool>[]> marks;
    std::atomic<bool> anyMarked { false };
    std::atomic<int> presetLoadDepth { 0 };
    std::atomic<int> finishedPresetSlot { -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CoreParameterInbox)
};
