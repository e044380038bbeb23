#pragma once

#include "plugin/PluginFolders.h"

#include <juce_core/juce_core.h>

namespace mirelund::test
{
/** A throw-away folder tree standing in for the user's, the machine's and
    the temporary roots, removed again when the test ends. Tests never touch
    the real ~/.config, /opt or /usr/share. */
class TestFolders
{
public:
    TestFolders()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("mirelund-plugin-test-" + juce::Uuid().toDashedString()))
    {
        base.createDirectory();
    }

    ~TestFolders() { base.deleteRecursively (false); }

    juce::File getBase() const { return base; }

    FolderRoots roots() const
    {
        FolderRoots r;
        r.userApplicationData = base.getChildFile ("config");
        r.commonApplicationData = base.getChildFile ("opt");
        r.temporary = base.getChildFile ("tmp");
        r.packagedApplicationData = base.getChildFile ("share");
        return r;
    }

private:
    juce::File base;

    JUCE_DECLARE_NON_COPYABLE (TestFolders)
};
} // namespace mirelund::test
