#pragma once

#include <juce_core/juce_core.h>

namespace mirelund::test
{
/** A throw-away home for the test host process: HOME, TMPDIR and the
    machine-wide data root (MIRELUND_DATA_ROOT) point into a fresh folder, so
    hosted plug-ins never touch the real user's or machine's folders. The
    built LV2 bundle is copied to its ~/.lv2, the only place besides the
    system folders where JUCE's LV2 host looks. Removed at the end. */
class HostSandbox
{
public:
    HostSandbox();
    ~HostSandbox();

    /** The sandbox's root folder (the process's HOME lies inside it). */
    static juce::File getRoot();
    /** The LV2 bundle inside the sandbox's ~/.lv2. */
    static juce::File getLv2Bundle();

private:
    juce::File root;

    JUCE_DECLARE_NON_COPYABLE (HostSandbox)
};
} // namespace mirelund::test
