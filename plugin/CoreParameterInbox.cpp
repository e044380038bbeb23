#include "plugin/CoreParameterInbox.h"

#include "dsp/BasePluginCore.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"

#include <algorithm>

void CoreParameterInbox::attach (const ParameterManager& manager)
{
    std::vector<Parameter*> all;
    for (int position = 0; position < manager.getNumParameters(); ++position)
        if (auto* parameter = manager.getParameterAt (position))
            all.push_back (parameter);
    std::sort (all.begin(), all.end(), [] (const Parameter* a, const Parameter* b) { return a->getIndex() < b->getIndex(); });

    parameters = std::move (all);
    indexes.clear();
    for (const auto* parameter : parameters)
        indexes.push_back (parameter->getIndex());
    marks = std::make_unique<std::atomic<bool>[]> (parameters.size());
    for (size_t i = 0; i < parameters.size(); ++i)
        marks[i].store (false, std::memory_order_relaxed);
    anyMarked.store (false, std::memory_order_release);
}

int CoreParameterInbox::positionOf (int parameterIndex) const noexcept
{
    const auto found = std::lower_bound (indexes.begin(), indexes.end(), parameterIndex);
    return (found != indexes.end() && *found == parameterIndex) ? (int) (found - indexes.begin()) : -1;
}

void CoreParameterInbox::markChanged (int parameterIndex) noexcept
{
    const int position = positionOf (parameterIndex);
    if (position < 0)
        return;
    // The mark goes up before the summary flag: a deliverer that sees the
    // flag also sees the mark (and the value, which was stored before).
    marks[(size_t) position].store (true, std::memory_order_release);
    anyMarked.store (true, std::memory_order_release);
}

void CoreParameterInbox::beginPresetLoad() noexcept
{
    presetLoadDepth.fetch_add (1, std::memory_order_acq_rel);
}

void CoreParameterInbox::endPresetLoad (int slot) noexcept
{
    finishedPresetSlot.store (slot, std::memory_order_release);
    presetLoadDepth.fetch_sub (1, std::memory_order_acq_rel);
}

void CoreParameterInbox::deliverTo (BasePluginCore& core) noexcept
{
    if (presetLoadDepth.load (std::memory_order_acquire) > 0)
        return;

    const int presetSlot = finishedPresetSlot.exchange (-1, std::memory_order_acq_rel);
    if (presetSlot >= 0)
        core.presetLoadStarted (presetSlot);

    // Cleared before the marks are read: a change made meanwhile raises the
    // flag again and is delivered next time (at worst once more than needed).
    if (anyMarked.exchange (false, std::memory_order_acq_rel))
        for (size_t position = 0; position < parameters.size(); ++position)
            if (marks[position].exchange (false, std::memory_order_acq_rel))
                core.parameterChanged (*parameters[position]);

    if (presetSlot >= 0)
        core.presetLoadFinished (presetSlot);
}
