// The editor as the plug-in and the host see it: created once with the
// plug-in, lent to every host window, nothing built before it is shown, and
// its part of the state carried through saves made while it was never shown.
#include "EditorTestSupport.h"

#include "editor/BasePluginEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mirelund::test;

namespace
{
juce::String editorElementText (const juce::MemoryBlock& chunk)
{
    const auto document = documentOf (chunk);
    const auto* editor = document != nullptr ? document->getChildByName ("Editor") : nullptr;
    return editor != nullptr ? editor->toString() : juce::String();
}

int tooltipWindowsIn (const juce::Component& editor)
{
    int count = 0;
    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::TooltipWindow*> (child) != nullptr)
            ++count;
    return count;
}
} // namespace

TEST (EditorLifecycle, EveryInstanceHasAnEditorAndTheHostCanAlwaysCreateIt)
{
    TestFolders folders;
    EditorInstance instance (folders.roots());

    ASSERT_TRUE (instance.processor.hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> wrapper (instance.processor.createEditor());
    ASSERT_NE (wrapper, nullptr);
    EXPECT_EQ (wrapper->getIndexOfChildComponent (&instance.editor()), 0);
}

TEST (EditorLifecycle, NothingIsLoadedBeforeTheEditorIsFirstShown)
{
    TestFolders folders;
    SkinFolder skins (folders);
    skins.addPlaceholder (".", "1180");
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();

    // The skins folder is listed, but no package is opened yet.
    EXPECT_EQ (editor.getSkinTable().getEntries().size(), 1u);
    EXPECT_EQ (editor.getRequestedSkinId(), (SkinId { ".", "1180" }));
    EXPECT_TRUE (editor.getCurrentSkinId().isEmpty());
    EXPECT_FALSE (editor.hasBeenShown());
    EXPECT_EQ (editor.getNumChildComponents(), 0);

    // Ticks of the display timer do no work either.
    for (int i = 0; i < 4; ++i)
        editor.timerCallback();
    EXPECT_EQ (editor.getFrameCounter(), 0);
}

TEST (EditorLifecycle, ClosingAndReopeningKeepsTheOneEditor)
{
    TestFolders folders;
    EditorInstance instance (folders.roots());
    auto* editor = &instance.editor();

    for (int round = 0; round < 20; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> wrapper (instance.processor.createEditor());
        ASSERT_NE (wrapper, nullptr);
        EXPECT_EQ (wrapper->getChildComponent (0), editor);
        EXPECT_TRUE (editor->isVisible());
        EXPECT_EQ (wrapper->getWidth(), editor->getWidth());
        wrapper.reset();
        EXPECT_EQ (editor->getParentComponent(), nullptr);
        EXPECT_FALSE (editor->isVisible());
        EXPECT_EQ (instance.plugin().getEditor(), editor);
    }
    EXPECT_TRUE (editor->hasBeenShown());
}

TEST (EditorLifecycle, TheTooltipWindowLivesOnlyWhileTheEditorIsShown)
{
    // A tooltip window polls the pointer position through the window system
    // for as long as it exists; the editor lives on after its window closes.
    TestFolders folders;
    EditorInstance instance (folders.roots());
    auto& editor = instance.editor();
    EXPECT_EQ (tooltipWindowsIn (editor), 0) << "never shown";

    for (int round = 0; round < 3; ++round)
    {
        auto wrapper = std::unique_ptr<juce::AudioProcessorEditor> (instance.processor.createEditor());
        EXPECT_EQ (tooltipWindowsIn (editor), 1) << round;
        wrapper.reset();
        EXPECT_EQ (tooltipWindowsIn (editor), 0) << round;
    }
}

TEST (EditorLifecycle, EditorElementOfARestoredStateSurvivesASaveBeforeTheEditorIsShown)
{
    TestFolders folders;
    EditorInstance source (folders.roots());

    // A project saved on another machine: a theme and size this one lacks, a
    // system scale and browser settings of its own.
    auto document = documentOf (source.chunk());
    ASSERT_NE (document, nullptr);
    auto* editorElement = document->getChildByName ("Editor");
    ASSERT_NE (editorElement, nullptr);
    editorElement->setAttribute ("systemScale", "2.0");
    editorElement->getChildByName ("Skin")->setAttribute ("theme", "Dark");
    editorElement->getChildByName ("Skin")->setAttribute ("name", "1770");
    editorElement->getChildByName ("Browsers")->createNewChildElement ("ContentBrowser")->setAttribute ("leftPane", 321);
    const auto restoredText = editorElement->toString();

    EditorInstance target (folders.roots());
    target.restore (chunkOf (*document));
    EXPECT_EQ (editorElementText (target.chunk()), restoredText);
    EXPECT_FLOAT_EQ (target.editor().getSystemScale(), 2.0f);
}

TEST (EditorLifecycle, AfterShowingTheBrowsersPartIsStillCarried)
{
    TestFolders folders;
    EditorInstance instance (folders.roots());
    auto document = documentOf (instance.chunk());
    ASSERT_NE (document, nullptr);
    auto* browsers = document->getChildByName ("Editor")->getChildByName ("Browsers");
    browsers->createNewChildElement ("ContentBrowser")->setAttribute ("leftPane", 333);
    const auto browsersText = browsers->toString();

    instance.restore (chunkOf (*document));
    std::unique_ptr<juce::AudioProcessorEditor> wrapper (instance.processor.createEditor());
    wrapper.reset();

    const auto saved = documentOf (instance.chunk());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getChildByName ("Editor")->getChildByName ("Browsers")->toString(), browsersText);
}

TEST (EditorLifecycle, HostileSystemScalesAreClamped)
{
    TestFolders folders;
    EditorInstance instance (folders.roots());
    struct Case
    {
        const char* stored;
        float applied;
    };
    for (const auto& c : { Case { "0.5", 1.0f }, Case { "7.0", 4.0f }, Case { "nan", 1.0f }, Case { "inf", 1.0f },
                           Case { "-3", 1.0f }, Case { "1.5", 1.5f } })
    {
        instance.editor().setSystemScale (1.0f, true, true);
        juce::XmlElement element ("Editor");
        element.setAttribute ("systemScale", c.stored);
        instance.editor().restoreState (element);
        EXPECT_FLOAT_EQ (instance.editor().getSystemScale(), c.applied) << c.stored;
    }
}

// Hosts restore states and destroy instances on threads of their own while
// the message thread keeps running the editor's timer.
TEST (EditorLifecycle, AStateRestoredOnAnotherThreadReachesTheEditorOnItsTimer)
{
    TestFolders folders;
    EditorInstance instance (folders.roots());
    auto document = documentOf (instance.chunk());
    ASSERT_NE (document, nullptr);
    document->getChildByName ("Editor")->setAttribute ("systemScale", "1.5");
    const auto editorText = document->getChildByName ("Editor")->toString();

    std::thread host ([&] { instance.restore (chunkOf (*document)); });
    host.join();

    // Saved before the editor took it over, the state is still the restored one.
    EXPECT_EQ (editorElementText (instance.chunk()), editorText);
    EXPECT_FLOAT_EQ (instance.editor().getSystemScale(), 1.0f);
    instance.editor().timerCallback();
    EXPECT_FLOAT_EQ (instance.editor().getSystemScale(), 1.5f);
    EXPECT_EQ (instance.plugin().takePendingEditorState(), nullptr);
}

TEST (EditorLifecycle, AnInstanceDestroyedOnAnotherThreadTakesItsEditorWithTheMessageThreadHeld)
{
    TestFolders folders;
    for (int round = 0; round < 5; ++round)
    {
        auto instance = std::make_unique<EditorInstance> (folders.roots());
        std::unique_ptr<juce::AudioProcessorEditor> wrapper (instance->processor.createEditor());
        wrapper.reset();
        const auto chunk = instance->chunk();

        std::atomic<bool> gone { false };
        std::thread host ([&] {
            instance->restore (chunk);
            instance.reset();
            gone = true;
        });
        // The message thread keeps ticking the editor until the host is done.
        EXPECT_TRUE (runMessageLoopUntil ([&] { return gone.load(); }));
        host.join();
    }
}
