#pragma once

#include "parameters/IndexRange.h"

#include <juce_core/juce_core.h>

class Parameter;
class ParameterManager;

/** The product-neutral base of every DSP core.

    The plug-in owns the core, feeds it parameter changes and calls it under
    its recursive core lock. The hooks are empty here; a product overrides
    what it needs. */
class BasePluginCore
{
public:
    /** The manager is not owned; it must outlive the core. */
    explicit BasePluginCore (ParameterManager& manager);
    virtual ~BasePluginCore() = default;

    /** Called from prepareToPlay (never concurrently with processing). */
    virtual void prepare (bool sampleRateChanged);

    /** One parameter has a new value. May arrive on the audio thread: no allocation. */
    virtual void parameterChanged (Parameter& parameter);

    /** Brackets around loading a preset into the parameters of a preset slot. */
    virtual void presetLoadStarted (int slot);
    virtual void presetLoadFinished (int slot);

    /** Brackets around updateAllParameters. */
    virtual void beginParameterUpdate (double argument);
    virtual void endParameterUpdate();

    /** The index ranges the core wants to hear about; empty means every parameter. */
    virtual IndexRanges getParameterRanges();

    /** Hands every relevant parameter's current value to parameterChanged,
        once, right after the plug-in has created the core. */
    void updateAllParameters (double argument);

protected:
    ParameterManager& getParameterManager() const noexcept { return *parameterManager; }

private:
    ParameterManager* parameterManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BasePluginCore)
};
