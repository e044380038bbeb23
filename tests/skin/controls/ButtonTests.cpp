/*
 * Tests for the image button and the image animation control built from layout nodes against an
 * in-memory skin. Mouse presses and releases go through a driver, and a gesture log on the
 * parameter checks that each value change falls inside a begin and end pair. Frames are checked
 * both through getCurrentFrame and through frameShown, and host-side changes are checked after
 * draining the message loop.
 */
#include "ControlTestSupport.h"
#include "skin/controls/ImgAnim.h"
#include "skin/controls/ImgButton.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct ButtonFixture : ::testing::Test
{
    // The image name carries the frame count as its suffix, so the button reads the count from the
    // file name.
    std::unique_ptr<ImgButton> makeButton(int frames, bool toggle, const char* param = "M/S Mode")
    {
        const auto image = "button_" + juce::String(frames) + ".png";
        skin.images[image] = greyStrip(frames, 24, 16);
        auto button = std::make_unique<ImgButton>(
            layoutNode("ImgButton", {{"img", image}, {"toggle", toggle}, {"param", param}}), skin);
        button->setVisible(true); // the toolkit only presses visible buttons
        return button;
    }

    // params is declared before skin, so the manager exists when the skin is constructed with it.
    FlangerParameters params;
    InMemorySkin skin{&params.manager};
};
} // namespace

// Four frames show off, off pressed, on and on pressed. The value flips on release, each click is
// one gesture with no change outside it, a host-set value shows frame 2, and a disabled button
// shows frame 0.
TEST_F(ButtonFixture, ToggleFramesShowStateAndPress)
{
    auto button = makeButton(4, true);
    auto& p = params["M/S Mode"];
    GestureLog log(p);
    MouseDriver mouse(*button);

    EXPECT_EQ(button->getCurrentFrame(), 0);
    mouse.press({5.0f, 5.0f});
    EXPECT_EQ(button->getCurrentFrame(), 1); // off, pressed
    mouse.release();
    EXPECT_TRUE(p.getBoolValue());
    EXPECT_EQ(button->getCurrentFrame(), 2); // on
    EXPECT_EQ(frameShown(*button), 2);
    mouse.press({5.0f, 5.0f});
    EXPECT_EQ(button->getCurrentFrame(), 3); // on, pressed
    mouse.release();
    EXPECT_FALSE(p.getBoolValue());
    EXPECT_EQ(log.begins, 2);
    EXPECT_EQ(log.ends, 2);
    EXPECT_EQ(log.changesOutsideGesture, 0);

    p.setBoolValue(true, true);
    drainMessageLoop();
    EXPECT_EQ(button->getCurrentFrame(), 2);
    button->setEnabled(false);
    EXPECT_EQ(button->getCurrentFrame(), 0);
}

// A two-frame toggle shows frame 1 when on. A momentary button writes true on press and false on
// release inside a single gesture, so the log holds exactly those two values.
TEST_F(ButtonFixture, TwoFrameToggleAndMomentaryButtons)
{
    auto toggle = makeButton(2, true);
    params["M/S Mode"].setBoolValue(true, true);
    drainMessageLoop();
    EXPECT_EQ(toggle->getCurrentFrame(), 1);

    auto momentary = makeButton(2, false, "Feedback Link");
    auto& p = params["Feedback Link"];
    p.setBoolValue(false, true);
    drainMessageLoop();
    GestureLog log(p);
    MouseDriver mouse(*momentary);
    mouse.press({5.0f, 5.0f});
    EXPECT_TRUE(p.getBoolValue());
    EXPECT_EQ(momentary->getCurrentFrame(), 1);
    mouse.release();
    EXPECT_FALSE(p.getBoolValue());
    EXPECT_EQ(momentary->getCurrentFrame(), 0);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    ASSERT_EQ(log.values.size(), 2u) << ::testing::PrintToString(log.values);
}

// Shift-clicks and right-clicks neither change the value nor leave a gesture open. Parameters of a
// refused kind leave the button unbound.
TEST_F(ButtonFixture, ShiftAndRightClicksAndRefusedKindsChangeNothing)
{
    auto button = makeButton(4, true);
    auto& p = params["M/S Mode"];
    MouseDriver mouse(*button);
    for (auto mods : {juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier),
                      juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier)})
    {
        mouse.press({5.0f, 5.0f}, mods);
        mouse.release();
    }
    EXPECT_FALSE(p.getBoolValue());
    EXPECT_FALSE(p.isGestureActive());

    auto onFloat = makeButton(2, true, "Feedback L/M");
    EXPECT_EQ(onFloat->getParameter(), nullptr);
    auto onEnum = makeButton(2, true, "LFO Sync");
    EXPECT_EQ(onEnum->getParameter(), nullptr);
}

// A keyboard click runs a whole gesture of its own. The button takes the parameter's name as its
// title and does not take focus on click.
TEST_F(ButtonFixture, KeyboardClickIsItsOwnGestureAndTheTitleIsTheParameter)
{
    auto button = makeButton(4, true);
    auto& p = params["M/S Mode"];
    GestureLog log(p);
    button->triggerClick();
    drainMessageLoop();
    EXPECT_TRUE(p.getBoolValue());
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changesOutsideGesture, 0);
    EXPECT_EQ(button->getTitle(), "M/S Mode");
    EXPECT_FALSE(button->getMouseClickGrabsKeyboardFocus());
    // The toolkit's toggle-button accessibility reports the toggle state.
    EXPECT_TRUE(button->getToggleState());
}

// The meter ignores clicks. The cases fit a linear map from 0 to 4054500 onto 101 frames: half
// gives 50, 40545 (1%) gives 1, and larger values clamp to 100.
TEST(ImgAnim, MeterFramesFollowTheNormalisedValue)
{
    FlangerParameters params;
    InMemorySkin skin{&params.manager};
    skin.images["meter_101.png"] = greyStrip(101, 10, 50);
    ImgAnim meter(layoutNode("ImgAnim", {{"img", "meter_101.png"}, {"param", "Current BBD Frequency"}}), skin);
    bool clicksOnMeter = true, clicksOnChildren = true;
    meter.getInterceptsMouseClicks(clicksOnMeter, clicksOnChildren);
    EXPECT_FALSE(clicksOnMeter);

    struct Case
    {
        float value;
        int frame;
    };
    const Case cases[] = {{0.0f, 0}, {4054500.0f, 100}, {2027250.0f, 50}, {40545.0f, 1}, {1.0e9f, 100}};
    for (const auto& c : cases)
    {
        params["Current BBD Frequency"].setValue(c.value, true);
        drainMessageLoop();
        EXPECT_EQ(meter.getCurrentFrame(), c.frame) << c.value;
        EXPECT_EQ(frameShown(meter), c.frame);
    }

    // Any kind is shown: a switch parameter moves between the first and last frame.
    ImgAnim lamp(layoutNode("ImgAnim", {{"img", "meter_101.png"}, {"param", "M/S Mode"}}), skin);
    // A switch at true maps to the last frame, and the accessibility value reads On.
    params["M/S Mode"].setBoolValue(true, true);
    drainMessageLoop();
    EXPECT_EQ(lamp.getCurrentFrame(), 100);
    EXPECT_EQ(lamp.createAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(), "On");
}

// The 24-pixel strip splits at x 12: a click left of it writes off and a click right of it writes
// on, so clicking the lit half again keeps it. Every click is still one gesture, which is why
// begins equals the number of clicks.
TEST_F(ButtonFixture, ASegmentedToggleTakesTheHalfThatIsClicked)
{
    // Two segments, off on the left and on on the right: the lit one clicked again stays lit.
    skin.images["segments.png"] = greyStrip(4, 24, 16);
    ImgButton button(layoutNode("ImgButton", {{"img", "segments.png"}, {"toggle", true}, {"segmented", true},
                                              {"param", "M/S Mode"}}),
                     skin);
    button.setVisible(true);
    ASSERT_TRUE(button.isSegmented());
    auto& p = params["M/S Mode"];
    p.setBoolValue(false, true);
    drainMessageLoop();

    struct Case
    {
        float x;
        bool expected;
    };
    const Case clicks[] = {{5.0f, false}, {19.0f, true}, {19.0f, true}, {13.0f, true}, {11.0f, false}, {1.0f, false}};
    GestureLog log(p);
    MouseDriver mouse(button);
    for (const auto& c : clicks)
    {
        mouse.press({c.x, 5.0f});
        mouse.release();
        EXPECT_EQ(p.getBoolValue(), c.expected) << c.x;
        EXPECT_EQ(button.getToggleState(), c.expected) << c.x;
    }
    EXPECT_EQ(log.changesOutsideGesture, 0);
    EXPECT_EQ(log.begins, (int) std::size(clicks));

    // Without a mouse (keyboard, screen reader) there is no half: the click flips.
    button.triggerClick();
    // The keyboard click flips off to on, but only after the loop runs, so the test waits for the
    // value.
    ASSERT_TRUE(runMessageLoopUntil([&] { return p.getBoolValue(); }));
}
