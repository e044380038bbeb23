#include "HostSandbox.h"
#include "ScreenInput.h"
#include "SkinLayoutProbe.h"
#include "support/Screenshots.h"
#include "support/WaitFor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

// The editor of the built plug-in binaries opened the way a DAW opens it:
// the host's window on a real X display with a window manager, the plug-in's
// own window inside it, the user's pointer moved and clicked through the X
// server. The host sees only what a host sees: the window's size and pixels
// and the parameters' values and gestures.
namespace mirelund::test
{
namespace
{
struct EditorFormat
{
    const char* formatName;
    juce::String fileOrIdentifier;
};

std::ostream& operator<< (std::ostream& stream, const EditorFormat& format)
{
    return stream << format.formatName;
}

const EditorFormat vst2Editor { "VST", MIRELUND_VST2_BINARY };
// JUCE's VST3 host takes the bundle folder, not the binary inside it.
const EditorFormat vst3Editor {
    "VST3", juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName()
};

/** The standard components every skin has, and the knob the test turns. */
const char* const standardComponents[] = { "Settings", "PresetName", "PresetPrevious", "PresetNext", "PresetSave",
                                           "MidiLearnButton" };
const char* const dragKnob = "FeedbackLMKnob";
const char* const dragParameter = "Feedback L/M";

/** Counts what the host hears about one parameter, from whichever thread the plug-in tells it on. */
struct ParameterWatch : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool starting) override { ++(starting ? gesturesStarted : gesturesEnded); }
    std::atomic<int> changes { 0 }, gesturesStarted { 0 }, gesturesEnded { 0 };
};

juce::Image imageOf (const std::vector<std::uint32_t>& pixels, int width, int height)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, width), juce::jmax (1, height), true);
    if ((int) pixels.size() != width * height)
        return image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour (pixels[(size_t) (y * width + x)]));
    return image;
}

int differingPixels (const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    if (a.size() != b.size())
        return (int) juce::jmax (a.size(), b.size());
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

/** True when the pixels hold a drawing rather than one flat fill. */
bool looksDrawn (const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return false;
    int differing = 0;
    for (auto pixel : pixels)
        differing += pixel != pixels.front() ? 1 : 0;
    return differing > (int) pixels.size() / 50;
}

/** Runs the message loop (the plug-in's window events included) until `done` holds. */
template <typename Predicate>
::testing::AssertionResult pumpUntil (const char* what, Predicate&& done)
{
    return waitFor (what, std::forward<Predicate> (done), WhileWaiting::pumpMessages);
}

/** Runs the message loop until everything posted to it so far was delivered. */
void drainMessages()
{
    auto reached = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([reached] { *reached = true; });
    EXPECT_TRUE (pumpUntil ("the message queue to drain", [&] { return *reached; }));
}

class HostedEditor : public ::testing::TestWithParam<EditorFormat>
{
protected:
    static void SetUpTestSuite()
    {
        // The build's skin packages, where an installer puts them.
        const auto skins = HostSandbox::getRoot().getChildFile ("machine/T7R Group/Mirelund/Skins");
        if (! skins.isDirectory())
            juce::File (MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo (skins);
    }

    void SetUp() override
    {
        ASSERT_TRUE (screen.isOpen()) << "needs an X display with the XTEST extension";
        if (! screen.hasWindowManager())
            GTEST_SKIP() << "no window manager runs on this X display, and JUCE's windows need one (without it "
                            "the first window ends the test with an X error): run the GUI tests under Xvfb with "
                            "openbox as the README shows";
        ASSERT_TRUE (layout.isValid());
        formats.addDefaultFormats();
        juce::AudioPluginFormat* format = nullptr;
        for (auto* candidate : formats.getFormats())
            if (candidate->getName() == GetParam().formatName)
                format = candidate;
        ASSERT_NE (format, nullptr);
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().fileOrIdentifier);
        ASSERT_EQ (found.size(), 1);
        juce::String error;
        instance = formats.createPluginInstance (*found[0], 44100.0, 256, error);
        ASSERT_NE (instance, nullptr) << error;
        instance->prepareToPlay (44100.0, 256);
        for (auto* p : instance->getParameters())
            if (p->getName (64) == dragParameter)
                watched = p;
        ASSERT_NE (watched, nullptr);
        watched->addListener (&watch);
    }

    void TearDown() override
    {
        closeEditor();
        if (watched != nullptr)
            watched->removeListener (&watch);
        if (instance != nullptr)
            instance->releaseResources();
        instance.reset();
        drainMessages();
    }

    /** Opens the editor in a window of its own, as a host does, and waits
        until the plug-in has drawn its skin into it. */
    ::testing::AssertionResult openEditor()
    {
        window.reset (instance->createEditorIfNeeded());
        if (window == nullptr)
            return ::testing::AssertionFailure() << "the plug-in made no editor";
        window->setTopLeftPosition (40, 40);
        // Above any other test's window, so the pointer lands on this one.
        window->setAlwaysOnTop (true);
        window->addToDesktop (0);
        window->setVisible (true);
        const auto panel = layout.getPanelBounds();
        return pumpUntil ("the editor to show the 1180 pixel skin", [&] {
            return window->getWidth() == panel.getWidth() && window->getHeight() == panel.getHeight()
                && looksDrawn (grabEditor());
        });
    }

    /** Closes the editor's window and waits until the screen no longer shows
        it, so the next window's pixels are never mistaken for this one's. */
    void closeEditor()
    {
        if (window == nullptr)
            return;
        const auto origin = editorOrigin();
        const auto size = window->getLocalBounds();
        const auto shown = grabEditor();
        window.reset();
        if (! looksDrawn (shown))
            return; // it never reached the screen (the test failed before)
        EXPECT_TRUE (pumpUntil ("the closed editor to leave the screen", [&] {
            const auto now = screen.grab (origin.x, origin.y, size.getWidth(), size.getHeight());
            return differingPixels (shown, now) > (int) shown.size() / 2;
        }));
    }

    ScreenInput::Point editorOrigin() const
    {
        auto* peer = window != nullptr ? window->getPeer() : nullptr;
        return peer != nullptr ? screen.screenPositionOf ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle())
                               : ScreenInput::Point();
    }

    std::vector<std::uint32_t> grab (juce::Rectangle<int> area) const
    {
        const auto origin = editorOrigin();
        return screen.grab (origin.x + area.getX(), origin.y + area.getY(), area.getWidth(), area.getHeight());
    }

    std::vector<std::uint32_t> grabEditor() const { return grab (window->getLocalBounds()); }

    /** The pointer to a point of the editor. The X server delivers the
        pointer's events to the plug-in's window in the order they were made,
        so a press or a move that follows is seen after this one; the test
        waits only for what the events must lead to. */
    void pointAt (juce::Point<int> inEditor)
    {
        const auto origin = editorOrigin();
        screen.moveTo ({ origin.x + inEditor.x, origin.y + inEditor.y });
    }

    void click (juce::Point<int> inEditor)
    {
        pointAt (inEditor);
        screen.pressButton (1);
        screen.releaseButton (1);
    }

    void saveEditorScreenshot (const juce::String& name)
    {
        saveScreenshot (imageOf (grabEditor(), window->getWidth(), window->getHeight()), name);
    }

    juce::String screenshotName (const juce::String& what) const
    {
        return "host-" + juce::String (GetParam().formatName).toLowerCase() + "-" + what;
    }

    ScreenInput screen;
    SkinLayoutProbe layout { juce::File (MIRELUND_SKIN_SOURCES_DIR).getChildFile ("Light/1180") };
    juce::AudioPluginFormatManager formats;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<juce::AudioProcessorEditor> window;
    juce::AudioProcessorParameter* watched = nullptr;
    ParameterWatch watch;
};
} // namespace

TEST_P (HostedEditor, OpensWithTheDefaultSkinAndItsNamedComponentsDrawn)
{
    ASSERT_TRUE (openEditor()) << "the editor never showed the 1180 pixel skin";
    saveEditorScreenshot (screenshotName ("editor"));

    for (const auto* name : standardComponents)
    {
        const auto bounds = layout.boundsOf (name);
        ASSERT_FALSE (bounds.isEmpty()) << name << " is missing from the layout";
        EXPECT_TRUE (window->getLocalBounds().contains (bounds)) << name;
        EXPECT_TRUE (looksDrawn (grab (bounds))) << name << " is not drawn where the layout puts it";
    }

    // The gear opens the settings menu over the editor; a click elsewhere closes it.
    const auto gear = layout.boundsOf ("Settings");
    const auto menuArea = juce::Rectangle<int> (gear.getRight() - 360, gear.getBottom(), 360, 240)
                              .getIntersection (window->getLocalBounds());
    const auto before = grab (menuArea);
    click (gear.getCentre());
    EXPECT_TRUE (pumpUntil ("a menu under the gear",
                            [&] { return differingPixels (before, grab (menuArea)) > menuArea.getWidth() * 20; }));
    saveEditorScreenshot (screenshotName ("settings-menu"));
    click ({ 4, window->getHeight() - 4 });
    EXPECT_TRUE (pumpUntil ("the menu to close",
                            [&] { return differingPixels (before, grab (menuArea)) < menuArea.getWidth(); }));
}

TEST_P (HostedEditor, DraggingAKnobChangesTheParameterTheHostSees)
{
    ASSERT_TRUE (openEditor());
    const auto knob = layout.boundsOf (dragKnob);
    ASSERT_FALSE (knob.isEmpty());
    const auto valueBefore = watched->getValue();

    // Straight up from the knob's centre, in small steps like a hand.
    const auto centre = knob.getCentre();
    pointAt (centre);
    screen.pressButton (1);
    for (int step = 1; step <= 12; ++step)
        pointAt (centre.translated (0, -5 * step));
    EXPECT_TRUE (pumpUntil ("the host to hear of a change", [&] { return watch.changes.load() > 0; }));
    saveEditorScreenshot (screenshotName ("knob-drag"));
    screen.releaseButton (1);

    EXPECT_TRUE (pumpUntil ("the gesture's end", [&] { return watch.gesturesEnded.load() > 0; }));
    EXPECT_GT (watched->getValue(), valueBefore + 0.01f) << "dragging up raises the value";
    EXPECT_EQ (watch.gesturesStarted.load(), watch.gesturesEnded.load());
}

TEST_P (HostedEditor, ClosingAndReopeningTwentyTimesKeepsTheEditorWorking)
{
    for (int round = 0; round < 20; ++round)
    {
        ASSERT_TRUE (openEditor()) << "round " << round;
        closeEditor();
    }

    // The twenty-first window still shows the skin and still drives the plug-in.
    ASSERT_TRUE (openEditor());
    const auto knob = layout.boundsOf (dragKnob).getCentre();
    const auto valueBefore = watched->getValue();
    pointAt (knob);
    screen.pressButton (1);
    for (int step = 1; step <= 8; ++step)
        pointAt (knob.translated (0, -5 * step));
    screen.releaseButton (1);
    EXPECT_TRUE (pumpUntil ("the gesture's end", [&] { return watch.gesturesEnded.load() > 0; }));
    EXPECT_GT (watched->getValue(), valueBefore + 0.01f);
}

INSTANTIATE_TEST_SUITE_P (BuiltEditors, HostedEditor, ::testing::Values (vst3Editor, vst2Editor));
} // namespace mirelund::test
