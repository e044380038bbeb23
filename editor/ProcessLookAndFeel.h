#pragma once

#include "skin/theme/DefaultLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The product's look and feel as JUCE's default for the whole process, for as
    long as one editor lives: windows and widgets that nobody gave a look and
    feel (the standalone window, JUCE's own dialogs, components a host wrapper
    creates) then match the editor instead of JUCE's stock look.

    Hold it through juce::SharedResourcePointer<ProcessLookAndFeel>: the first
    holder installs it, the last one gives the default back. Several plug-in
    instances in one process share it, so closing one never leaves the others
    with a default that was deleted. Message thread only. */
class ProcessLookAndFeel
{
public:
    /** Makes the shared look and feel the default, remembering the one before. */
    ProcessLookAndFeel();
    /** Gives back the previous default, unless someone replaced ours meanwhile. */
    ~ProcessLookAndFeel();

    /** The look and feel installed as the default. */
    DefaultLookAndFeel& get() noexcept { return lookAndFeel; }

private:
    DefaultLookAndFeel lookAndFeel;
    // What was the default before; it may be deleted while ours is installed.
    juce::WeakReference<juce::LookAndFeel> previous;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessLookAndFeel)
};
