/*
 * Gives every core hook an empty default, so a product overrides only what it needs.
 * updateAllParameters replays each parameter's current value through parameterChanged, bracketed
 * by beginParameterUpdate and endParameterUpdate.
 */
#include "dsp/BasePluginCore.h"

#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"

BasePluginCore::BasePluginCore (ParameterManager& manager)
    : parameterManager (&manager)
{
}

void BasePluginCore::prepare (bool) {}
void BasePluginCore::parameterChanged (Parameter&) {}
void BasePluginCore::presetLoadStarted (int) {}
void BasePluginCore::presetLoadFinished (int) {}
void BasePluginCore::beginParameterUpdate (double) {}
void BasePluginCore::endParameterUpdate() {}

IndexRanges BasePluginCore::getParameterRanges()
{
    return {};
}

void BasePluginCore::updateAllParameters (double argument)
{
    beginParameterUpdate (argument);

    const auto ranges = getParameterRanges();

    // No ranges means every parameter, walked by position rather than by index.
    if (ranges.isEmpty())
    {
        for (int position = 0; position < parameterManager->getNumParameters(); ++position)
            if (auto* parameter = parameterManager->getParameterAt (position))
                parameterChanged (*parameter);
    }
    else
    {
        // Each range is half-open, start to end minus one; an index with no parameter is skipped.
        for (const auto& range : ranges)
            for (int index = range.start; index < range.end; ++index)
                if (auto* parameter = parameterManager->getParameter (index))
                    parameterChanged (*parameter);
    }

    endParameterUpdate();
}
