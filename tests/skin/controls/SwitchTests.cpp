/*
 * Exercises ImgSwitch, an image-strip control for stepped parameters, with the same flanger
 * parameters, in-memory skin and synthetic input as the knob tests. The fixture paints a grey
 * strip of the requested frame count and size and names it after them. It also adds any extra
 * layout properties to the node before building the switch. The checks cover which frame each
 * integer value shows and how imgFrames, an extra disabled frame and track borders change it. They
 * also check that drags, clicks, keys and accessibility changes each arrive inside gestures.
 */
#include "ControlTestSupport.h"
#include "skin/controls/ImgSwitch.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct SwitchFixture : ::testing::Test
{
    std::unique_ptr<ImgSwitch> makeSwitch(const char* param, int frames,
                                          std::initializer_list<std::pair<const char*, juce::var>> extra = {},
                                          int frameW = 30, int frameH = 30)
    {
        // Size and frame count go into the image name, the count after the underscore as with the
        // knob strips. Different strips therefore get different keys in the skin's image map.
        const auto image =
            "switch" + juce::String(frameW) + "x" + juce::String(frameH) + "_" + juce::String(frames) + ".png";
        skin.images[image] = greyStrip(frames, frameW, frameH);
        auto node = layoutNode("ImgSwitch", {{"name", "Switch"}, {"img", image}, {"param", param}});
        // Extra properties are set after the defaults, so a case can add style, borders, noDrag or
        // imgFrames.
        for (const auto& [name, value] : extra)
            node.setProperty(name, value, nullptr);
        return std::make_unique<ImgSwitch>(node, skin);
    }

    FlangerParameters params;
    InMemorySkin skin{&params.manager};
};
} // namespace

TEST_F(SwitchFixture, RotaryFramesFollowTheValue)
{
    struct Case
    {
        const char* param;
        int frames;
        const char* imgFrames;
        std::vector<int> framesForValues;
    };
    // Values spread over the frames the range allows: six values on eleven frames land on every
    // second frame, and three values on two frames put the middle value on frame 1. 2;4 limits
    // values to frames 1..3, and 4;2 and 0;9 behave like the ordered and clamped ranges of
    // rotaryRange.
    const Case cases[] = {
        {"LFO Sync", 4, "", {0, 1, 2, 3}},
        {"Low Cut", 2, "", {0, 1, 1}}, // three values on two frames
        {"LFO Voltage Curve", 5, "2;4", {1, 2, 3}},
        {"LFO Voltage Curve", 5, "3", {0, 2, 4}}, // one number: the whole strip
        {"LFO Voltage Curve", 5, "4;2", {1, 2, 3}},
        {"LFO Voltage Curve", 5, "0;9", {0, 2, 4}},
        {"BBD Length", 11, "", {0, 2, 4, 6, 8, 10}},
    };
    for (const auto& c : cases)
    {
        auto sw = makeSwitch(c.param, c.frames, {{"imgFrames", c.imgFrames}});
        auto& p = params[c.param];
        for (int value = 0; value < (int) c.framesForValues.size(); ++value)
        {
            p.setIntValue(value, true);
            drainMessageLoop();
            EXPECT_EQ(sw->getCurrentFrame(), c.framesForValues[(size_t) value]) << c.param << " " << c.imgFrames;
            EXPECT_EQ(frameShown(*sw), c.framesForValues[(size_t) value]);
        }
    }
}

TEST_F(SwitchFixture, LinearSwitchKeepsItsExtraFrameForTheDisabledLook)
{
    // Three values on four frames: the last frame is kept for the disabled look, and enabling
    // again returns to the value's frame 2.
    auto sw = makeSwitch("Low Cut", 4, {{"style", "Horizontal"}, {"imgHasExtraFrame", true}});
    auto& p = params["Low Cut"];
    for (int value = 0; value < 3; ++value)
    {
        p.setIntValue(value, true);
        drainMessageLoop();
        EXPECT_EQ(sw->getCurrentFrame(), value);
    }
    sw->setEnabled(false);
    EXPECT_EQ(sw->getCurrentFrame(), 3);
    sw->setEnabled(true);
    EXPECT_EQ(sw->getCurrentFrame(), 2);
}

TEST_F(SwitchFixture, RotaryDragStepsThroughTheValuesInsideOneGesture)
{
    auto sw = makeSwitch("BBD Length", 6);
    auto& p = params["BBD Length"];
    p.setIntValue(0, true);
    drainMessageLoop();
    GestureLog log(p);
    MouseDriver(*sw).dragBy({15.0f, 15.0f}, 0.0f, -125.0f); // half the toolkit's 250-pixel sweep
    // Half of the range 0..5 is 2.5, which the switch puts on value 3, and the frame follows to 3.
    EXPECT_EQ(p.getIntValue(), 3);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_EQ(log.changesOutsideGesture, 0);
    EXPECT_EQ(sw->getCurrentFrame(), 3);
}

TEST_F(SwitchFixture, ClicksOnALinearTrackHonourTheBorders)
{
    // A vertical track of 60 pixels with 10-pixel margins at both ends; the
    // top is the maximum.
    struct Case
    {
        float y;
        int expected;
    };
    // The usable track runs 40 pixels from y 10 to y 50, measured upward. y 30 is halfway and
    // gives value 1, y 18 is 0.8 up and gives 2, and y 45 is 0.125 up and gives 0. Clicks inside a
    // margin (5 and 55) pick the end next to it.
    const Case cases[] = {{5.0f, 2}, {30.0f, 1}, {55.0f, 0}, {18.0f, 2}, {45.0f, 0}};
    for (const auto& c : cases)
    {
        auto sw = makeSwitch("Low Cut", 3, {{"style", "Vertical"}, {"border", "10;10"}}, 20, 60);
        auto& p = params["Low Cut"];
        p.setIntValue(1, true);
        drainMessageLoop();
        MouseDriver mouse(*sw);
        mouse.press({10.0f, c.y});
        mouse.release();
        EXPECT_EQ(p.getIntValue(), c.expected) << "click at " << c.y;
    }
}

TEST_F(SwitchFixture, NoDragSwitchOnlyTakesClicksAndRightClicksAreIgnored)
{
    // With noDrag, a drag from bottom to top must not move the value and a right click is ignored.
    // Only a plain left click near the top sets 2.
    auto sw = makeSwitch("Low Cut", 3, {{"style", "Vertical"}, {"noDrag", true}}, 20, 60);
    auto& p = params["Low Cut"];
    p.setIntValue(0, true);
    drainMessageLoop();

    MouseDriver mouse(*sw);
    mouse.press({10.0f, 58.0f});
    mouse.dragTo({10.0f, 2.0f});
    mouse.release();
    EXPECT_EQ(p.getIntValue(), 0);

    mouse.press({10.0f, 2.0f}, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    mouse.release();
    EXPECT_EQ(p.getIntValue(), 0);

    mouse.press({10.0f, 2.0f});
    mouse.release();
    EXPECT_EQ(p.getIntValue(), 2);
}

TEST_F(SwitchFixture, StepsAndKeysMoveOneValue)
{
    // With 2;4 the frames are 1..3, so value 0 shows frame 1 and the previous frame cannot leave
    // the range.
    auto sw = makeSwitch("LFO Voltage Curve", 5, {{"imgFrames", "2;4"}});
    auto& p = params["LFO Voltage Curve"];
    p.setIntValue(0, true);
    drainMessageLoop();
    EXPECT_EQ(sw->getCurrentFrame(), 1);
    EXPECT_EQ(sw->getPreviousFrame(), 1);
    EXPECT_EQ(sw->getNextFrame(), 2);
    EXPECT_EQ(sw->getNextStep(), 2);
    EXPECT_EQ(sw->getPreviousStep(), 1);

    GestureLog log(p);
    // Three presses from 0 end on the top value, 2. Every press is its own gesture, the Shift one
    // included.
    EXPECT_TRUE(sw->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_TRUE(sw->keyPressed(juce::KeyPress(juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_TRUE(sw->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(p.getIntValue(), 2);
    EXPECT_EQ(log.begins, 3);
    EXPECT_EQ(log.ends, 3);
    EXPECT_EQ(log.changesOutsideGesture, 0);

    // Frame 1 is the first frame of the range, which maps back to value 0.
    sw->setFrame(1);
    drainMessageLoop();
    EXPECT_EQ(p.getIntValue(), 0);
}

TEST_F(SwitchFixture, AccessibilityReportsTheItem)
{
    auto sw = makeSwitch("LFO Note Rate L/M", 11);
    const auto handler = sw->createAccessibilityHandler();
    EXPECT_EQ(handler->getTitle(), "LFO Note Rate L/M");
    // The reported text is the parameter's item text, and a normalised 1.0 selects the item the
    // parameter shows as 1/32.
    EXPECT_EQ(handler->getValueInterface()->getCurrentValueAsString(), "1/4");
    handler->getValueInterface()->setValue(1.0);
    EXPECT_EQ(params["LFO Note Rate L/M"].getValueText(), "1/32");
}

TEST_F(SwitchFixture, RefusedParametersAndMissingImagesLeaveAUsableSwitch)
{
    // A float parameter and M/S Mode are both refused, leaving the switch unbound.
    auto floatSwitch = makeSwitch("Feedback L/M", 3);
    EXPECT_EQ(floatSwitch->getParameter(), nullptr);
    auto stateSwitch = makeSwitch("M/S Mode", 2);
    EXPECT_EQ(stateSwitch->getParameter(), nullptr);

    // With no image found, the switch shows a 60-pixel placeholder on frame 0 but still steps its
    // parameter from the keyboard, from 0 to 1.
    ImgSwitch noImage(layoutNode("ImgSwitch", {{"img", "nothing_4.png"}, {"param", "LFO Sync"}}), skin);
    EXPECT_TRUE(noImage.isShowingPlaceholder());
    EXPECT_EQ(noImage.getWidth(), 60);
    EXPECT_EQ(noImage.getCurrentFrame(), 0);
    EXPECT_TRUE(noImage.keyPressed(juce::KeyPress(juce::KeyPress::upKey)));
    EXPECT_EQ(params["LFO Sync"].getIntValue(), 1);
}
