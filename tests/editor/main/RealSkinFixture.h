#pragma once

// The flanger's editor over the artwork skins this build draws and signs,
// installed the way the installer lays them out.
#include "EditorTestSupport.h"

#include "editor/LumenrailEffectEditor.h"
#include "skin/PackageSkin.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
struct RealSkinEditor : ::testing::Test
{
    RealSkinEditor()
    {
        // The build's packages, installed the way the installer lays them out.
        juce::File (MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo (skins.getFolder());
        auto factory = folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (factory.getChildFile ("Presets.t7rpkg"));
        instance = std::make_unique<EditorInstance> (folders.roots());
        instance->processor.prepareToPlay (48000.0, 256);
        window = std::make_unique<OpenEditor> (*instance);
        drainMessageLoop();
    }
    ~RealSkinEditor() override
    {
        window.reset();
        instance->processor.releaseResources();
    }

    LumenrailEffectEditor& editor() const { return dynamic_cast<LumenrailEffectEditor&> (instance->editor()); }
    juce::Component* find (const char* name) const { return editor().getSkin()->findComponent (name); }
    juce::Image snapshot() const { return editor().createComponentSnapshot (editor().getLocalBounds()); }

    /** Asks for a skin and runs the message loop until it is installed. */
    bool install (const SkinId& id)
    {
        editor().requestSkin (id, false, false, false);
        return runMessageLoopUntil ([&] { return editor().getCurrentSkinId() == id && ! editor().isLoadingSkin(); },
                                    30000);
    }

    juce::MouseEvent mouseEvent (juce::Component& on, juce::Point<float> at, juce::Point<float> down,
                                 juce::ModifierKeys mods) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 0.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, &on, &on, now, down, now, 1, false);
    }

    TestFolders folders;
    SkinFolder skins { folders };
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
};
} // namespace mirelund::test
