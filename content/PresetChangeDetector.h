#pragma once

#include "parameters/IndexRange.h"
#include "parameters/Parameter.h"
#include "parameters/RealtimeAsyncUpdater.h"

#include <juce_events/juce_events.h>

#include <atomic>

class ParameterManager;
class StringParameter;

/** Marks the current preset as modified: the first change of a parameter in
    the slot's ranges after a preset load puts a leading "*" before the
    preset name.

    parameterChanged may run on any thread (host automation arrives on the
    audio thread), so it only touches atomics and triggers an asynchronous
    update; the renaming happens on the message thread. */
class PresetChangeDetector : public Parameter::Listener, private RealtimeAsyncUpdater
{
  public:
    /** Listens synchronously to every parameter in the ranges. A missing name
        parameter, or one that is not a StringParameter, disables the marking. */
    PresetChangeDetector(ParameterManager& manager, int nameParameterIndex, const IndexRanges& ranges);
    /** Removes itself from every parameter. */
    ~PresetChangeDetector() override;

    /** Ignore changes until reset: call before applying a preset of the slot. */
    void suppress() noexcept { suppressed = 1; }
    /** Call after a preset was applied: the next change marks it again. */
    void reset() noexcept
    {
        pending = 0;
        suppressed = 0;
    }

    void parameterChanged(Parameter& parameter) override;

  private:
    void handleAsyncUpdate() override;

    ParameterManager& manager;
    StringParameter* nameParameter = nullptr;
    std::atomic<int> pending{0}, suppressed{0};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PresetChangeDetector)
};
