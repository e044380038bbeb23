/*
 * Builds a throw-away folder under TMPDIR (or /tmp), points HOME, TMPDIR and MIRELUND_DATA_ROOT
 * into it and copies the LV2 bundle there; the static getters read a file-scope copy of the root,
 * so they work only after a constructor ran.
 */
#include "HostSandbox.h"

#include <cstdlib>

namespace mirelund::test
{
namespace
{
// Empty until a HostSandbox is constructed.
juce::File sandboxRoot;
}

HostSandbox::HostSandbox()
{
    const char* systemTemp = std::getenv ("TMPDIR");
    // Read before TMPDIR is replaced below; an unset or relative value falls back to /tmp.
    const juce::File base (systemTemp != nullptr && juce::File::isAbsolutePath (systemTemp) ? systemTemp : "/tmp");
    root = base.getChildFile ("mirelund-host-test-" + juce::Uuid().toDashedString());
    sandboxRoot = root;

    const auto home = root.getChildFile ("home");
    const auto temp = root.getChildFile ("tmp");
    home.createDirectory();
    temp.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::setenv ("TMPDIR", temp.getFullPathName().toRawUTF8(), 1);
    ::setenv ("MIRELUND_DATA_ROOT", root.getChildFile ("machine").getFullPathName().toRawUTF8(), 1);

    // getLv2Bundle reads sandboxRoot, so this copy must follow its assignment.
    const juce::File builtBundle (MIRELUND_LV2_BUNDLE);
    builtBundle.copyDirectoryTo (getLv2Bundle());
}

HostSandbox::~HostSandbox()
{
    root.deleteRecursively (false);
}

juce::File HostSandbox::getRoot()
{
    return sandboxRoot;
}

juce::File HostSandbox::getLv2Bundle()
{
    return sandboxRoot.getChildFile ("home/.lv2").getChildFile (juce::File (MIRELUND_LV2_BUNDLE).getFileName());
}
} // namespace mirelund::test
