/*
 * Tests for image strips. Frame counts come from the last path component's suffix and frames are
 * stacked vertically. The tests cover how a component clamps frames, maps proportions onto frames,
 * loads a strip through a skin and draws only the current frame. Counting subclasses record change
 * hooks so each test can tell a real change from a repeated request.
 */
#include "skin/TestSkin.h"
#include "skin/binding/AnimatedComponent.h"
#include "skin/binding/ImageStripComponent.h"

#include <gtest/gtest.h>

using mirelund::test::solidImage;

// The count is the number after the last underscore of the file name, with the extension removed.
// Zero or negative counts, a number in a folder name, trailing letters, a missing underscore, a
// dot after the number and an empty name all give 1. A count too large for an int saturates at the
// int maximum.
TEST (ImageStrip, FrameCountComesFromTheNameSuffix)
{
    struct Case
    {
        const char* name;
        int frames;
    };
    const Case cases[] = {
        { "knob_128.png", 128 },   { "panel.png", 1 },        { "led_0.png", 1 },
        { "led_-3.png", 1 },       { "dir/sub_4/led_2.png", 2 }, { "dir_9/led.png", 1 },
        { "knob_12x.png", 1 },     { "a_3b2.png", 3 },        { "strip_7", 7 },
        { "2.png", 1 },            { "huge_99999999999999.png", std::numeric_limits<int>::max() },
        { "two_dots_5.old.png", 1 }, { "", 1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ImageStrip::frameCountFromName (c.name), c.frames) << c.name;
}

// The frame height is the integer quotient of the image height: 40 / 3 gives 13. A count above the
// height is cut to 40 frames of one pixel, and a count of 0 becomes one full frame.
TEST (ImageStrip, FramesAreStackedVertically)
{
    struct Case
    {
        const char* name;
        int frames, frameWidth, frameHeight;
    };
    // A 20 x 40 image under three names, plus counts the image cannot hold.
    const Case cases[] = {
        { "led_2.png", 2, 20, 20 }, { "led.png", 1, 20, 40 }, { "led_0.png", 1, 20, 40 },
        { "led_3.png", 3, 20, 13 }, { "led_1000.png", 40, 20, 1 },
    };
    for (const auto& c : cases)
    {
        ImageStrip strip;
        strip.set (solidImage (20, 40, juce::Colours::red), ImageStrip::frameCountFromName (c.name));
        EXPECT_EQ (strip.getNumFrames(), c.frames) << c.name;
        EXPECT_EQ (strip.getFrameWidth(), c.frameWidth) << c.name;
        EXPECT_EQ (strip.getFrameHeight(), c.frameHeight) << c.name;
    }

    ImageStrip strip;
    strip.set (solidImage (20, 40, juce::Colours::red), 2);
    // Index 7 is past the end and clamps to the last frame, so its top is still at y 20.
    EXPECT_EQ (strip.getFrameBounds (1), juce::Rectangle<int> (0, 20, 20, 20));
    EXPECT_EQ (strip.getFrameBounds (7), juce::Rectangle<int> (0, 20, 20, 20));
    // A null image makes the strip invalid with zero frames, whatever count is passed.
    strip.set ({}, 2);
    EXPECT_FALSE (strip.isValid());
    EXPECT_EQ (strip.getNumFrames(), 0);
}

namespace
{
// Counts the two hooks, so a test can check that a repaint happens only on a real change.
struct CountingStrip : ImageStripComponent
{
    void frameChanged() override { ++framesChanged; }
    void imageChanged() override { ++imagesChanged; }
    int framesChanged = 0, imagesChanged = 0;
};

// Keeps the frame state in two plain ints, so AnimatedComponent's own neighbour and proportion
// logic can be tested without an image.
struct FixedFrames : AnimatedComponent
{
    int getCurrentFrame() const override { return current; }
    int getNumFrames() const override { return count; }
    bool setFrame (int f) override
    {
        current = f;
        return true;
    }
    int current = 0, count = 0;
};
} // namespace

TEST (ImageStripComponent, ProportionsSelectTheNearestFrame)
{
    struct Case
    {
        int frames;
        float proportion;
        int frame;
    };
    const Case cases[] = {
        { 128, 0.5f, 64 }, { 128, 0.0f, 0 },  { 128, 1.0f, 127 }, { 128, 1.7f, 127 },
        { 128, -2.0f, 0 }, { 1, 0.5f, 0 },    { 5, 0.124f, 0 },   { 5, 0.126f, 1 },
        { 128, std::numeric_limits<float>::quiet_NaN(), 0 }, { 128, std::numeric_limits<float>::infinity(), 0 },
    };
    for (const auto& c : cases)
    {
        CountingStrip strip;
        strip.setImage (solidImage (8, 1024, juce::Colours::red), c.frames);
        strip.setFrame (3);
        strip.setFrameProportion (c.proportion);
        EXPECT_EQ (strip.getCurrentFrame(), c.frame) << c.frames << " frames at " << c.proportion;
    }

    // Without a strip, a proportion cannot move the frame, and every frame maps to proportion 0.
    CountingStrip empty;
    empty.setFrameProportion (0.7f);
    EXPECT_EQ (empty.getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ (empty.proportionOfFrame (3), 0.0f);

    CountingStrip strip;
    strip.setImage (solidImage (8, 1280, juce::Colours::red), 128);
    // The proportion is frame / (frames - 1), clamped: 127 / 127 is 1, 500 clamps to 1 and -1
    // clamps to 0.
    EXPECT_FLOAT_EQ (strip.proportionOfFrame (127), 1.0f);
    EXPECT_FLOAT_EQ (strip.proportionOfFrame (500), 1.0f);
    EXPECT_FLOAT_EQ (strip.proportionOfFrame (-1), 0.0f);
}

// setFrame clamps into the strip and returns true only when the shown frame changes, and
// frameChanged runs exactly then. Without a strip it returns false and the frame stays at 0.
TEST (ImageStripComponent, SetFrameClampsAndRepaintsOnlyOnChange)
{
    CountingStrip strip;
    EXPECT_FALSE (strip.setFrame (5)) << "no strip: frame 0 stays";
    strip.setImage (solidImage (8, 1280, juce::Colours::red), 128);

    struct Step
    {
        int request, shown;
        bool changed;
    };
    const Step steps[] = { { -3, 0, false }, { 500, 127, true }, { 500, 127, false }, { 10, 10, true }, { 10, 10, false } };
    auto expectedRepaints = 0;
    for (const auto& s : steps)
    {
        EXPECT_EQ (strip.setFrame (s.request), s.changed) << s.request;
        EXPECT_EQ (strip.getCurrentFrame(), s.shown) << s.request;
        expectedRepaints += s.changed ? 1 : 0;
        EXPECT_EQ (strip.framesChanged, expectedRepaints) << s.request;
    }

    // A shorter strip pulls the frame back inside it.
    strip.setImage (solidImage (8, 40, juce::Colours::red), 4);
    // Frame 127 is pulled back to 3, the last frame of the four-frame strip.
    EXPECT_EQ (strip.getCurrentFrame(), 3);
    // setImage reports a change only when the image or the count differs. Clearing to null counts
    // once; clearing again with another count does not.
    EXPECT_FALSE (strip.setImage (strip.getStrip().getImage(), 4)) << "same image and count";
    EXPECT_TRUE (strip.setImage ({}, 4));
    EXPECT_FALSE (strip.setImage ({}, 7)) << "still no strip";
    EXPECT_EQ (strip.getNumFrames(), 0);
    EXPECT_EQ (strip.getCurrentFrame(), 0);
}

// The img property names the skin image, and the name's suffix gives the frame count. A missing
// image or a missing property loads nothing and fires no imageChanged.
TEST (ImageStripComponent, LoadsTheNamedImageWithItsFrameCount)
{
    mirelund::test::InMemorySkin skin;
    skin.images["knob_4.png"] = solidImage (30, 120, juce::Colours::blue);

    struct Case
    {
        const char* img;
        bool loaded;
        int frames, imageChanges;
    };
    const Case cases[] = { { "knob_4.png", true, 4, 1 }, { "missing_4.png", false, 0, 0 }, { nullptr, false, 0, 0 } };
    for (const auto& c : cases)
    {
        CountingStrip strip;
        juce::ValueTree node ("ImgKnob");
        if (c.img != nullptr)
            node.setProperty ("img", c.img, nullptr);
        EXPECT_EQ (strip.loadImage (node, skin), c.loaded);
        EXPECT_EQ (strip.getNumFrames(), c.frames);
        EXPECT_EQ (strip.imagesChanged, c.imageChanges);
    }
}

// The previous frame clamps at 0 and the next at count - 1. A current frame past the end (20 of
// 10) gives 9 for both, and a count of 0 gives -1 as the next frame. The step methods must agree
// with these frames here.
TEST (AnimatedComponent, NeighbouringFramesStayInsideTheStrip)
{
    struct Case
    {
        int current, count, previous, next;
    };
    const Case cases[] = { { 0, 10, 0, 1 }, { 5, 10, 4, 6 }, { 9, 10, 8, 9 }, { 20, 10, 9, 9 }, { 0, 0, 0, -1 } };
    for (const auto& c : cases)
    {
        FixedFrames frames;
        frames.current = c.current;
        frames.count = c.count;
        EXPECT_EQ (frames.getPreviousFrame(), c.previous) << c.current << "/" << c.count;
        EXPECT_EQ (frames.getNextFrame(), c.next) << c.current << "/" << c.count;
        EXPECT_EQ (frames.getPreviousStep(), c.previous);
        EXPECT_EQ (frames.getNextStep(), c.next);
    }

    FixedFrames frames;
    frames.count = 10;
    // 0.44 * (10 - 1) = 3.96, which rounds to frame 4.
    frames.setFrameProportion (0.44f);
    EXPECT_EQ (frames.current, 4);
}

// The strip holds three 10-pixel bands of different colours. Each frame drawn on a 10 by 10 canvas
// must show its own band, so drawFrame offsets the source by frame times the frame height.
TEST (ImageStripComponent, DrawsOnlyTheCurrentFrame)
{
    juce::Image strip (juce::Image::ARGB, 10, 30, true);
    strip.clear ({ 0, 0, 10, 10 }, juce::Colours::red);
    strip.clear ({ 0, 10, 10, 10 }, juce::Colours::lime);
    strip.clear ({ 0, 20, 10, 10 }, juce::Colours::blue);

    CountingStrip component;
    component.setImage (strip, 3);
    for (int frame = 0; frame < 3; ++frame)
    {
        component.setFrame (frame);
        juce::Image canvas (juce::Image::ARGB, 10, 10, true);
        {
            juce::Graphics g (canvas);
            component.drawFrame (g);
        }
        EXPECT_EQ (canvas.getPixelAt (5, 5), strip.getPixelAt (5, frame * 10 + 5)) << frame;
    }
}
