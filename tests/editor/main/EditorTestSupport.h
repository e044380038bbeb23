#pragma once

#include "../../plugin/state/StateTestSupport.h"

#include "editor/BasePluginEditor.h"
#include "plugin/BasePlugin.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace mirelund::test
{
/** A plug-in instance on throw-away folders together with its editor. */
struct EditorInstance : Instance
{
    using Instance::Instance;

    BasePluginEditor& editor() const
    {
        auto* e = plugin().getEditor();
        jassert (e != nullptr);
        return *e;
    }
};

/** The machine-wide "Skins" folder under a test's roots, to fill before the
    instance is created (the editor lists it at start-up). */
class SkinFolder
{
public:
    explicit SkinFolder (const TestFolders& folders)
        : folder (folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Skins"))
    {
        folder.createDirectory();
    }

    juce::File getFolder() const { return folder; }
    juce::File packageFile (const juce::String& theme, const juce::String& size) const
    {
        return (theme == "." ? folder : folder.getChildFile (theme)).getChildFile (size + ".t7rskin");
    }

    /** A file that only has a package's name: enough for listing, not for loading. */
    void addPlaceholder (const juce::String& theme, const juce::String& size) const
    {
        const auto file = packageFile (theme, size);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("not a package");
    }

private:
    juce::File folder;
};
} // namespace mirelund::test
