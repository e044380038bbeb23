#pragma once

#include "../../plugin/state/StateTestSupport.h"

#include "editor/BasePluginEditor.h"
#include "plugin/BasePlugin.h"
#include "FlangerTestSkin.h"
#include "skin/SkinTestPackage.h"
#include "support/MessageLoop.h"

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

    /** A real package signed with the build's key, holding one layout whose
        root panel has the given body (the panel's children). */
    bool addPackage (const juce::String& theme, const juce::String& size, int width, int height,
                     const juce::String& body = {}, SkinFiles files = {}, const juce::String& rootAttributes = {}) const
    {
        files.text ("main.t7rgui", layoutText ("<Panel name=\"Root\" w=\"" + juce::String (width) + "\" h=\""
                                               + juce::String (height) + "\" " + rootAttributes + "><controls>" + body
                                               + "</controls></Panel>"));
        const auto file = packageFile (theme, size);
        file.getParentDirectory().createDirectory();
        return buildSkinPackage (files, file, buildKeys());
    }

    /** The flanger test layout at a GUI scale of the 1180 pixel base width. */
    bool addFlangerPackage (const juce::String& theme, const juce::String& size, float scale, bool withSyncPanel = true) const
    {
        return addPackage (theme, size, juce::roundToInt (1180 * scale), juce::roundToInt (590 * scale),
                           flangerLayoutBody (scale, withSyncPanel), flangerSkinFiles (scale), "background=\"bg.png\"");
    }

    /** The key pair the build signs its packages with (the program checks with its public half). */
    static const SigningKeyPair& buildKeys()
    {
        static const auto keys = SigningKeyPair::load (juce::File (MIRELUND_SIGNING_KEY_PATH));
        return keys;
    }

private:
    juce::File folder;
};

/** Opens the editor as a host does (through the wrapper) and keeps the window. */
struct OpenEditor
{
    explicit OpenEditor (EditorInstance& instance) : wrapper (instance.processor.createEditor()) {}
    std::unique_ptr<juce::AudioProcessorEditor> wrapper;
};
} // namespace mirelund::test
