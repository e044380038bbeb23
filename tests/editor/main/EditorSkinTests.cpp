// Skins found on disk, chosen, loaded and replaced, with real signed packages
// in a throw-away skins folder.
#include "EditorTestSupport.h"

#include "editor/LumenrailEffectEditor.h"
#include "editor/SkinLoader.h"
#include "windows/dialogs/AlertWindow.h"
#include "windows/dialogs/TimeLimitedAlert.h"
#include "skin/Panel.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
// Pumps the message loop until the current skin is the given one and no load is running, so a
// match seen while a load is still in progress is not accepted. The result is
// runMessageLoopUntil's, which callers assert.
bool waitForSkin (BasePluginEditor& editor, const SkinId& id)
{
    return runMessageLoopUntil ([&] { return editor.getCurrentSkinId() == id && ! editor.isLoadingSkin(); });
}

// Returns an empty string when the component is null or not an AlertWindow, so a later endsWith
// check fails rather than dereferencing a bad pointer.
juce::String alertText (juce::Component* alert)
{
    auto* window = dynamic_cast<T7R::AlertWindow*> (alert);
    return window != nullptr ? window->getMessage() : juce::String();
}

// folders is declared before skins and so is built first, since SkinFolder takes its root from it.
// Each test fills the folder before creating the instance.
struct SkinnedEditor : ::testing::Test
{
    TestFolders folders;
    SkinFolder skins { folders };
};
} // namespace

// With both 1180 and 1770 present, 1180 is the default. Nothing is built before the window opens,
// so there is no root panel yet.
TEST_F (SkinnedEditor, TheBaseWidthSkinIsTheDefaultAndLoadsWhenFirstShown)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "1770", 1770, 885));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    EXPECT_EQ (editor.getDefaultSkinId(), (SkinId { ".", "1180" }));
    EXPECT_EQ (editor.getRootPanel(), nullptr);

    OpenEditor window (instance);
    // The first opening builds the skin at once, with no overlay step.
    EXPECT_EQ (editor.getCurrentSkinId(), (SkinId { ".", "1180" }));
    ASSERT_NE (editor.getRootPanel(), nullptr);
    EXPECT_EQ (editor.getBounds().getWidth(), 1180);
    EXPECT_EQ (editor.getHeight(), 590);
    // The GUI scale matches width / 1180, here 1; the host wrapper takes on the editor's width.
    EXPECT_FLOAT_EQ (editor.getGuiScale(), 1.0f);
    EXPECT_EQ (window.wrapper->getWidth(), 1180);
    EXPECT_EQ (editor.getSkinLoader().getParentComponent(), nullptr);
}

TEST_F (SkinnedEditor, ALargerSizeScalesTheGuiAndTheAboutArea)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "1770", 1770, 885));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    OpenEditor window (instance);

    // Unlike the first build this load is asynchronous, so the test waits first for loading to
    // start and then for the new skin.
    editor.requestSkin ({ ".", "1770" }, false, false, false);
    // Later loads run on the loader thread under the overlay.
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.isLoadingSkin(); }));
    EXPECT_EQ (editor.getSkinLoader().getMessage(), "LOADING SKIN");
    EXPECT_TRUE (editor.getSkinLoader().isVisible());
    ASSERT_TRUE (waitForSkin (editor, { ".", "1770" }));

    // 1770 / 1180 = 1.5; the 1180 skin is recorded as the previous one.
    EXPECT_FLOAT_EQ (editor.getGuiScale(), 1.5f);
    EXPECT_EQ (editor.getAboutBounds(), juce::Rectangle<int> (0, 0, 1425, 480));
    EXPECT_EQ (editor.getWidth(), 1770);
    EXPECT_EQ (window.wrapper->getWidth(), 1770);
    EXPECT_EQ (editor.getPreviousSkinId(), (SkinId { ".", "1180" }));
}

TEST_F (SkinnedEditor, AnUnconfirmedSizeChangeIsRevertedUnderTheRestoringMessage)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "1770", 1770, 885));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    OpenEditor window (instance);

    // Setting the third flag makes the editor ask for confirmation through a countdown alert once
    // the new skin is in place.
    editor.requestSkin ({ ".", "1770" }, false, true, false);
    ASSERT_TRUE (waitForSkin (editor, { ".", "1770" }));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getSizeChangeAlert() != nullptr; }));
    auto* countdown = dynamic_cast<T7R::TimeLimitedAlert*> (editor.getSizeChangeAlert());
    ASSERT_NE (countdown, nullptr);
    EXPECT_TRUE (alertText (countdown).endsWith (" 15 seconds."));

    // The countdown starts at 15 seconds. 14 ticks leave " 1 second." in the singular, and the
    // 15th expires it, starting a load labelled RESTORING SKIN back to 1180.
    for (int second = 0; second < 14; ++second)
        countdown->tick();
    EXPECT_TRUE (alertText (countdown).endsWith (" 1 second."));
    countdown->tick();

    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.isLoadingSkin(); }));
    EXPECT_EQ (editor.getSkinLoader().getMessage(), "RESTORING SKIN");
    ASSERT_TRUE (waitForSkin (editor, { ".", "1180" }));
    EXPECT_FLOAT_EQ (editor.getGuiScale(), 1.0f);
    // Draining runs the queued messages first, so an alert posted after the revert would already
    // exist here.
    drainMessageLoop();
    // The revert asks nothing further.
    EXPECT_EQ (editor.getSizeChangeAlert(), nullptr);
}

TEST_F (SkinnedEditor, AConfirmedSizeChangeStays)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "1770", 1770, 885));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    OpenEditor window (instance);
    int stateChanges = 0;
    editor.requestSkin ({ ".", "1770" }, false, true, false);
    ASSERT_TRUE (waitForSkin (editor, { ".", "1770" }));
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getSizeChangeAlert() != nullptr; }));
    // Messages from the load are drained before the counter is hooked up, so stateChanges counts
    // only what confirming with ok triggers: exactly one change, with 1770 kept.
    drainMessageLoop();
    editor.onStateChanged = [&] { ++stateChanges; };
    auto* countdown = dynamic_cast<T7R::AlertWindow*> (editor.getSizeChangeAlert());
    ASSERT_NE (countdown, nullptr);
    countdown->closeWith (T7R::AlertWindow::ok);
    drainMessageLoop();
    EXPECT_EQ (editor.getSizeChangeAlert(), nullptr);
    EXPECT_EQ (editor.getCurrentSkinId(), (SkinId { ".", "1770" }));
    EXPECT_EQ (stateChanges, 1);
}

// Requesting the skin that is already current starts no load and keeps the same root panel. With
// the second flag set the request is forced, and the rebuilt root is a different object.
TEST_F (SkinnedEditor, RequestingTheCurrentSkinDoesNothingUnlessForced)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    OpenEditor window (instance);
    auto* firstRoot = editor.getRootPanel();

    editor.requestSkin ({ ".", "1180" }, false, false, false);
    drainMessageLoop();
    EXPECT_FALSE (editor.isLoadingSkin());
    EXPECT_EQ (editor.getRootPanel(), firstRoot);

    editor.requestSkin ({ ".", "1180" }, true, false, false);
    ASSERT_TRUE (runMessageLoopUntil ([&] { return editor.getRootPanel() != firstRoot && ! editor.isLoadingSkin(); }));
}

// No package here carries the 1180 name, and the editor picks _prototype_ over _base_.
TEST_F (SkinnedEditor, FallsBackToThePrototypeSkin)
{
    ASSERT_TRUE (skins.addPackage (".", "_prototype_", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "_base_", 900, 400));
    EditorInstance instance (folders.roots());
    OpenEditor window (instance);
    EXPECT_EQ (instance.editor().getCurrentSkinId(), (SkinId { ".", "_prototype_" }));
}

// A lone 944 package does not count as usable. The error box appears only once the editor is shown
// and names the skins folder, while the editor stays at 800 by 600 with no root panel.
TEST_F (SkinnedEditor, NoUsableSkinShowsTheSkinErrorBox)
{
    ASSERT_TRUE (skins.addPackage (".", "944", 944, 472));
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    EXPECT_EQ (editor.getErrorBox(), nullptr) << "nobody to tell before the editor is shown";

    OpenEditor window (instance);
    auto* box = dynamic_cast<T7R::AlertWindow*> (editor.getErrorBox());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getTitle(), "Skin error");
    EXPECT_EQ (box->getMessage(), "Plugin skins not found in directory:\n" + skins.getFolder().getFullPathName()
                                      + "\nPlease reinstall to repair.");
    EXPECT_EQ (editor.getRootPanel(), nullptr);
    EXPECT_EQ (editor.getWidth(), 800);
    EXPECT_EQ (editor.getHeight(), 600);
}

// A placeholder is listed but cannot be loaded, so the title differs from the missing-skin case
// and the message ends with the failing package's path.
TEST_F (SkinnedEditor, ABrokenPackageReportsTheSkinLoadingError)
{
    skins.addPlaceholder (".", "1180");
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    OpenEditor window (instance);

    auto* box = dynamic_cast<T7R::AlertWindow*> (editor.getErrorBox());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getTitle(), "Skin loading error");
    EXPECT_TRUE (box->getMessage().endsWith ("\n" + skins.packageFile (".", "1180").getFullPathName()));
    EXPECT_EQ (editor.getRootPanel(), nullptr);
    EXPECT_TRUE (editor.getCurrentSkinId().isEmpty());
}

// The first instance is saved and destroyed inside the block before a fresh one restores the
// chunk. The scale and requested skin return before showing, and the skin is built on opening.
TEST_F (SkinnedEditor, EditorSettingsRoundTripThroughTheState)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage ("Dark", "1770", 1770, 885));
    juce::MemoryBlock chunk;
    {
        EditorInstance instance (folders.roots());
        OpenEditor window (instance);
        instance.editor().setSystemScale (1.25f, false, true);
        instance.editor().requestSkin ({ "Dark", "1770" }, false, false, false);
        ASSERT_TRUE (waitForSkin (instance.editor(), { "Dark", "1770" }));
        chunk = instance.chunk();
    }
    EditorInstance restored (folders.roots());
    restored.restore (chunk);
    EXPECT_FLOAT_EQ (restored.editor().getSystemScale(), 1.25f);
    EXPECT_EQ (restored.editor().getRequestedSkinId(), (SkinId { "Dark", "1770" }));
    OpenEditor window (restored);
    EXPECT_EQ (restored.editor().getCurrentSkinId(), (SkinId { "Dark", "1770" }));
}

TEST_F (SkinnedEditor, AStateNamingAMissingThemeKeepsItsSizeInTheDefaultTheme)
{
    ASSERT_TRUE (skins.addPackage (".", "1180", 1180, 590));
    ASSERT_TRUE (skins.addPackage (".", "1770", 1770, 885));
    EditorInstance instance (folders.roots());
    struct Case
    {
        const char* theme;
        const char* name;
        SkinId expected;
    };
    const Case cases[] = {
        { "Gone", "1770", { ".", "1770" } },
        { "../..", "1770", { ".", "1770" } },
        { "Gone", "9999", { ".", "1770" } }, // unknown everywhere: the request is ignored
        { ".", "1180", { ".", "1180" } },
    };
    // A missing theme, even one written as ../.., keeps the size in the default theme. An unknown
    // size leaves the request unchanged, so the third case expects the { ".", "1770" } left by the
    // second, and the order matters.
    for (const auto& c : cases)
    {
        juce::XmlElement element ("Editor");
        auto* skin = element.createNewChildElement ("Skin");
        skin->setAttribute ("theme", c.theme);
        skin->setAttribute ("name", c.name);
        instance.editor().restoreState (element);
        EXPECT_EQ (instance.editor().getRequestedSkinId(), c.expected) << c.theme << "/" << c.name;
    }
}
