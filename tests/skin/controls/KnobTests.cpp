/*
 * Drives an ImgKnob, built from an in-memory layout node and skin and bound to a flanger parameter
 * set, through synthetic mouse, wheel, key and accessibility input. It then checks the parameter's
 * normalised value, the host gesture log, the frame the knob picks and the frame drawn. Every knob
 * comes from the fixture, so the skin and the knob share one parameter manager and a default
 * 101-frame strip. Values set from the test are followed by draining the message loop before
 * anything is read from the knob.
 */
#include "ControlTestSupport.h"
#include "skin/controls/ImgKnob.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct KnobFixture : ::testing::Test
{
    // Every knob starts on this strip of 101 frames of 40x40 unless a test adds its own image to
    // the skin.
    KnobFixture() { skin.images["knob_101.png"] = greyStrip(101, 40, 40); }

    std::unique_ptr<ImgKnob> makeKnob(const char* param = "Feedback L/M", const char* image = "knob_101.png")
    {
        // The layout puts the knob at 10,20; later tests expect its bounds to start there whether
        // it shows a frame or a placeholder.
        return std::make_unique<ImgKnob>(
            layoutNode("ImgKnob", {{"name", "Knob"}, {"x", 10}, {"y", 20}, {"img", image}, {"param", param}}), skin);
    }

    FlangerParameters params;
    // Declared after params because it takes the manager's address; members are built in
    // declaration order.
    InMemorySkin skin{&params.manager};
};

// Left button alone; cases add modifiers with withFlags so they still drag with the left button.
const juce::ModifierKeys left = juce::ModifierKeys::leftButtonModifier;
} // namespace

TEST_F(KnobFixture, VerticalDragMovesByTheSliderSensitivity)
{
    // The toolkit's rotary drag: 250 pixels for the whole range; Ctrl, Command
    // or Alt make it ten times finer.
    struct Case
    {
        float start, dy;
        juce::ModifierKeys mods;
        float expected;
    };
    // Worked: -50 pixels is 50/250 = 0.2 up, so 0.5 becomes 0.7, and +25 is 0.1 down. -500 and
    // +400 overshoot and clamp to 1 and 0. With Ctrl, -50 moves only 0.02; with Alt, +100 moves
    // 0.04 down to 0.46.
    const Case cases[] = {
        {0.5f, -50.0f, left, 0.7f},
        {0.5f, 25.0f, left, 0.4f},
        {0.5f, -500.0f, left, 1.0f},
        {0.2f, 400.0f, left, 0.0f},
        {0.5f, -50.0f, left.withFlags(juce::ModifierKeys::ctrlModifier), 0.52f},
        {0.5f, 100.0f, left.withFlags(juce::ModifierKeys::altModifier), 0.46f},
    };
    for (const auto& c : cases)
    {
        auto knob = makeKnob();
        auto& p = params["Feedback L/M"];
        p.setNormalisedValue(c.start, true);
        // Lets any queued parameter notification reach the knob before the drag starts from its
        // value.
        drainMessageLoop();
        // Presses at the knob's centre, moves by dy and releases, all with the case's modifiers.
        MouseDriver(*knob).dragBy({20.0f, 20.0f}, 0.0f, c.dy, c.mods);
        EXPECT_NEAR(p.getNormalisedValue(), c.expected, 1.0e-4) << "dy " << c.dy;
    }
}

TEST_F(KnobFixture, FineKeyPressedMidDragDoesNotJump)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    p.setNormalisedValue(0.5f, true);
    drainMessageLoop();

    // Measured from the press, the last point is 125 pixels up, which at normal speed would reach
    // 1.0. The result 0.82 only comes out if each segment keeps the sensitivity in force while it
    // was dragged: 0.5 + 0.2 + 0.02 + 0.1.
    MouseDriver mouse(*knob);
    mouse.press({20.0f, 20.0f});
    mouse.dragTo({20.0f, -30.0f}); // +0.2
    mouse.setModifiers(left.withFlags(juce::ModifierKeys::ctrlModifier));
    mouse.dragTo({20.0f, -80.0f}); // +0.02
    mouse.setModifiers(left);
    mouse.dragTo({20.0f, -105.0f}); // +0.1
    mouse.release();
    EXPECT_NEAR(p.getNormalisedValue(), 0.82f, 1.0e-4);
}

TEST_F(KnobFixture, OneGesturePerDragAndTheHostSeesEveryValue)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    // Records begin and end notifications, each value the host receives, and any change arriving
    // while no gesture is open.
    GestureLog log(p);

    MouseDriver(*knob).dragBy({20.0f, 20.0f}, 0.0f, -60.0f);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changesOutsideGesture, 0);
    ASSERT_FALSE(log.values.empty());
    // More than three values means the drag reached the host in steps, not only as its final
    // value.
    EXPECT_GT(log.values.size(), 3u);
    EXPECT_FLOAT_EQ(log.values.back(), p.getNormalisedValue());
    // The slider's own value must agree with the parameter after the drag.
    EXPECT_NEAR(knob->getValue(), p.getNormalisedValue(), 1.0e-6);
}

TEST_F(KnobFixture, ShiftAndRightClicksAreLeftToTheEditor)
{
    // Neither a Shift drag nor a right-button drag may move the parameter or open a gesture.
    const juce::ModifierKeys ignored[] = {
        left.withFlags(juce::ModifierKeys::shiftModifier),
        juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier),
    };
    for (auto mods : ignored)
    {
        auto knob = makeKnob();
        auto& p = params["Feedback L/M"];
        const float before = p.getNormalisedValue();
        GestureLog log(p);
        MouseDriver(*knob).dragBy({20.0f, 20.0f}, 0.0f, -80.0f, mods);
        EXPECT_EQ(p.getNormalisedValue(), before);
        EXPECT_EQ(log.begins, 0);
        EXPECT_EQ(log.ends, 0);
    }
}

TEST_F(KnobFixture, WheelStepsInsideAGesture)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    p.setNormalisedValue(0.5f, true);
    drainMessageLoop();
    GestureLog log(p);

    MouseDriver mouse(*knob);
    mouse.wheel({20.0f, 20.0f}, 0.5f); // the slider moves 0.15 per unit of wheel
    EXPECT_NEAR(p.getNormalisedValue(), 0.575f, 1.0e-4);
    mouse.wheel({20.0f, 20.0f}, -1.0f);
    EXPECT_NEAR(p.getNormalisedValue(), 0.425f, 1.0e-4);
    // Each wheel event opens and closes its own gesture, hence two of each. The -1 unit takes 0.15
    // off 0.575.
    EXPECT_EQ(log.begins, 2);
    EXPECT_EQ(log.ends, 2);
    EXPECT_EQ(log.changesOutsideGesture, 0);
}

TEST_F(KnobFixture, DoubleClickLeavesTheResetToTheEditorAndClosesItsGestures)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    p.setNormalisedValue(0.8f, true);
    drainMessageLoop();
    GestureLog log(p);

    // A double click must leave the value at 0.8 and no gesture open, even if its clicks opened
    // and closed some.
    MouseDriver(*knob).doubleClick({20.0f, 20.0f});
    EXPECT_FLOAT_EQ(p.getNormalisedValue(), 0.8f);
    EXPECT_EQ(log.begins, log.ends);
    EXPECT_FALSE(p.isGestureActive());
}

TEST_F(KnobFixture, FrameFollowsTheParameterAndIsDrawn)
{
    struct Case
    {
        int frames;
        float normalised;
        int frame;
    };
    // The frame is the normalised value times frames minus one, rounded: 0.25 of 100 is 25, and
    // 0.5 of 127 is 63.5, which gives 64. On two frames 0.49 gives 0 and 0.5 gives 1; a single
    // frame shows 0.
    const Case cases[] = {
        {101, 0.25f, 25}, {101, 0.0f, 0}, {101, 1.0f, 100}, {128, 0.5f, 64}, {2, 0.49f, 0}, {2, 0.5f, 1}, {1, 0.7f, 0},
    };
    for (const auto& c : cases)
    {
        const auto name = "knob_" + juce::String(c.frames) + ".png";
        skin.images[name] = greyStrip(c.frames, 30, 30);
        auto knob = makeKnob("LFO Depth L/M", name.toRawUTF8());
        params["LFO Depth L/M"].setNormalisedValue(c.normalised, true);
        drainMessageLoop();
        EXPECT_EQ(knob->getCurrentFrame(), c.frame) << c.frames << " frames at " << c.normalised;
        EXPECT_EQ(frameShown(*knob), c.frame);
        // The knob takes its size from one 30x30 frame of the strip, at the layout's position.
        EXPECT_EQ(knob->getBounds(), juce::Rectangle<int>(10, 20, 30, 30));
    }
}

TEST_F(KnobFixture, ArrowKeysStepInsideGesturesAndClicksDoNotTakeFocus)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    p.setNormalisedValue(0.5f, true);
    drainMessageLoop();
    // The knob accepts keyboard focus, but a click must not take it.
    EXPECT_TRUE(knob->getWantsKeyboardFocus());
    EXPECT_FALSE(knob->getMouseClickGrabsKeyboardFocus());

    GestureLog log(p);
    struct Case
    {
        int key;
        juce::ModifierKeys mods;
        float expected;
    };
    // Arrows move by 0.01 and Shift makes it 0.001: 0.5 goes up to 0.51, right to 0.52, Shift-down
    // to 0.519 and left to 0.509.
    const Case cases[] = {
        {juce::KeyPress::upKey, {}, 0.51f},
        {juce::KeyPress::rightKey, {}, 0.52f},
        {juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0.519f},
        {juce::KeyPress::leftKey, {}, 0.509f},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(knob->keyPressed(juce::KeyPress(c.key, c.mods, 0)));
        EXPECT_NEAR(p.getNormalisedValue(), c.expected, 1.0e-5);
    }
    // Each key press is its own gesture. An unhandled key returns false, so the key event is
    // passed on.
    EXPECT_EQ(log.begins, 4);
    EXPECT_EQ(log.ends, 4);
    EXPECT_EQ(log.changesOutsideGesture, 0);
    EXPECT_FALSE(knob->keyPressed(juce::KeyPress('a')));
}

TEST_F(KnobFixture, PageKeysMoveATenthAndHomeAndEndGoToTheEnds)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    p.setNormalisedValue(0.5f, true);
    drainMessageLoop();

    GestureLog log(p);
    struct Case
    {
        int key;
        float expected;
    };
    // Page keys move 0.1, and End and Home jump to 1 and 0. A page step at an end clamps: Page Up
    // at 1.0 stays at 1.0, and Page Down at 0 stays at 0.
    const Case cases[] = {
        {juce::KeyPress::pageUpKey, 0.6f},  {juce::KeyPress::pageUpKey, 0.7f}, {juce::KeyPress::pageDownKey, 0.6f},
        {juce::KeyPress::endKey, 1.0f},     {juce::KeyPress::pageUpKey, 1.0f}, {juce::KeyPress::homeKey, 0.0f},
        {juce::KeyPress::pageDownKey, 0.0f},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(knob->keyPressed(juce::KeyPress(c.key)));
        EXPECT_NEAR(p.getNormalisedValue(), c.expected, 1.0e-5) << c.key;
    }
    // Each key is a gesture of its own, so hosts record it.
    EXPECT_EQ(log.begins, (int) std::size(cases));
    EXPECT_EQ(log.ends, (int) std::size(cases));
    EXPECT_EQ(log.changesOutsideGesture, 0);

    // A disabled knob refuses the key, returns false and leaves the value where Page Down put it.
    knob->setEnabled(false);
    EXPECT_FALSE(knob->keyPressed(juce::KeyPress(juce::KeyPress::endKey)));
    EXPECT_FLOAT_EQ(p.getNormalisedValue(), 0.0f);
}

TEST_F(KnobFixture, AccessibilityNamesTheParameterAndSetsItInsideAGesture)
{
    auto knob = makeKnob("Feedback R/S");
    auto& p = params["Feedback R/S"];
    // The toolkit only hands out handlers of components on screen; the test
    // asks the control directly.
    const auto handler = knob->createAccessibilityHandler();
    ASSERT_NE(handler, nullptr);
    // The handler presents the knob as a slider titled with the parameter name.
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::slider);
    EXPECT_EQ(handler->getTitle(), "Feedback R/S");
    auto* value = handler->getValueInterface();
    ASSERT_NE(value, nullptr);

    // Linked by default: the right value shows what the editor shows.
    EXPECT_EQ(value->getCurrentValueAsString(), "Inactive");
    params["Feedback Link"].setBoolValue(false, true);
    GestureLog log(p);
    // Setting through the accessibility value writes the normalised value inside one gesture, and
    // the text it reports is the parameter's own.
    value->setValue(0.75);
    EXPECT_FLOAT_EQ(p.getNormalisedValue(), 0.75f);
    EXPECT_EQ(value->getCurrentValueAsString(), "+50%");
    EXPECT_EQ(value->getCurrentValueAsString(), p.getText());
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changesOutsideGesture, 0);
}

TEST_F(KnobFixture, BadLayoutInputGivesAPlaceholderOrAClampedStrip)
{
    skin.images["tall_100000.png"] = greyStrip(40, 20, 1); // 40 rows, asks for 100000 frames
    skin.images["uneven_3.png"] = greyStrip(1, 20, 40);    // 40 rows in 3 frames
    skin.images["none_0.png"] = greyStrip(1, 20, 20);      // frame count 0 reads as 1

    struct Case
    {
        const char* image;
        const char* param;
        bool placeholder;
        int frames;
        bool bound;
    };
    // Missing or empty image names give a placeholder. Otherwise the frame count from the name is
    // clamped to the strip's rows (100000 on 40 rows gives 40), kept when it does not divide the
    // rows (3 on 40), and 0 reads as 1. Switch, enumeration and unknown parameters leave the knob
    // unbound.
    const Case cases[] = {
        {"missing.png", "Feedback L/M", true, 0, true},
        {"", "Feedback L/M", true, 0, true},
        {"tall_100000.png", "Feedback L/M", false, 40, true},
        {"uneven_3.png", "Feedback L/M", false, 3, true},
        {"none_0.png", "Feedback L/M", false, 1, true},
        {"knob_101.png", "M/S Mode", false, 101, false},          // a switch parameter is refused
        {"knob_101.png", "LFO Note Rate L/M", false, 101, false}, // so is an enumeration
        {"knob_101.png", "No Such Parameter", false, 101, false},
    };
    for (const auto& c : cases)
    {
        auto knob = makeKnob(c.param, c.image);
        EXPECT_EQ(knob->isShowingPlaceholder(), c.placeholder) << c.image;
        EXPECT_EQ(knob->getNumFrames(), c.frames) << c.image;
        EXPECT_EQ(knob->getParameter() != nullptr, c.bound) << c.param;
        if (c.placeholder)
        {
            // The placeholder is 60x60 at the layout's position.
            EXPECT_EQ(knob->getBounds(), juce::Rectangle<int>(10, 20, 60, 60));
        }

        // Dragging still works or writes nowhere; drawing reads inside the strip.
        MouseDriver(*knob).dragBy({5.0f, 5.0f}, 0.0f, -300.0f);
        (void) knob->createComponentSnapshot(knob->getLocalBounds());
        // The frame stays inside the strip, or at 0 for a placeholder with no frames.
        EXPECT_LE(knob->getCurrentFrame(), juce::jmax(0, knob->getNumFrames() - 1));
    }
    // The drag on the knob that refused M/S Mode wrote nothing to it.
    EXPECT_FLOAT_EQ(params["M/S Mode"].getNormalisedValue(), 0.0f);
}

TEST_F(KnobFixture, SetFrameMovesTheParameterAndTheStepsSpanATenthOfTheStrip)
{
    auto knob = makeKnob();
    auto& p = params["Feedback L/M"];
    // On 101 frames, frame 30 is 30/100 = 0.3. The next and previous frames lie a tenth of the
    // strip, 10 frames, away.
    knob->setFrame(30);
    drainMessageLoop();
    EXPECT_NEAR(p.getNormalisedValue(), 0.3f, 1.0e-6);
    EXPECT_EQ(knob->getNextFrame(), 40);
    EXPECT_EQ(knob->getPreviousFrame(), 20);
    // A frame past the end clamps to 100, and the next frame can go no further.
    knob->setFrame(500);
    drainMessageLoop();
    EXPECT_EQ(knob->getCurrentFrame(), 100);
    EXPECT_EQ(knob->getNextFrame(), 100);
}
