#pragma once

#include <juce_core/juce_core.h>

/** One line of hover help per flanger parameter, in the parameter's own
    words: what the control does. Empty for an index without a control. */
juce::String mirelundControlHelp (int parameterIndex);
