/*
 * Tests the geometry and drawing of LinearScaleContainer and CircularScaleContainer. The Decorated
 * fixture builds a control from XML, casts its container, puts it in a 400x300 parent and drains
 * the message loop. It also maps rectangles given in control coordinates into the container
 * through the left and top insets. The linear tests work out tick positions from padding and
 * pattern length, and insets from the ScaleLayout font heights. They also check the background
 * colour's pixels. The circular tests check angle clamping, symmetric tick spread, the 32-position
 * cap, text placement clear of the knob and drawn pixels.
 */
#include "DecoratedControl.h"
#include "skin/LayoutValues.h"
#include "skin/decorations/CircularScaleContainer.h"
#include "skin/decorations/LinearScaleContainer.h"
#include "skin/decorations/ScaleLayout.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using mirelund::test::controlNode;
using mirelund::test::DecoratedControl;

namespace
{
// Members are initialised in declaration order, so control exists before its container is cast,
// and control is destroyed before parent.
template <typename ContainerType>
struct Decorated
{
    juce::Component parent;
    DecoratedControl control;
    ContainerType* container;

    explicit Decorated(const juce::String& xml)
        : control(controlNode(xml)),
          container(dynamic_cast<ContainerType*>(control.getContainer()))
    {
        parent.setSize(400, 300);
        parent.addAndMakeVisible(control);
        // Draining here means every test reads geometry after layout has run.
        mirelund::test::drainMessageLoop();
    }
    // A rectangle given in the control's coordinates, seen in the container's.
    juce::Rectangle<float> inContainer(juce::Rectangle<float> r) const
    {
        // A point at control x 0 sits at container x equal to the left inset, e.g. 30 for the
        // value-text scale below.
        const auto insets = container->getInsets();
        return r.translated((float) insets.getLeft(), (float) insets.getTop());
    }
    bool fitsInContainer(juce::Rectangle<float> r) const
    {
        // The 0.01 margin absorbs float rounding of boxes that touch the container's edge.
        return container->getLocalBounds().toFloat().expanded(0.01f).contains(inContainer(r));
    }
};
} // namespace

TEST(LinearScaleContainer, TicksAreSpreadEvenlyWithTheirBandOnEachSide)
{
    struct Case
    {
        const char* position;
        const char* scale;
        const char* values;
        const char* padding;
        int bandDepth;
        int tickCount;
    };
    // The band is 12 deep when the pattern has a '-', 9 when it has only '.', and 0 with no
    // pattern. The tick count is the pattern length, cut to 32 for the long pattern. Values alone
    // add no ticks.
    const Case cases[] = {
        { "bottom", "-.-.-", "0;25;50;75;100", "0", 12, 5 },
        { "top", "-...-", "", "4", 12, 5 },
        { "left", ".....", "lo;;hi", "2;3;4;5", 9, 5 },
        { "right", "-.-", "-12;0;12;24", "0;6;0;6", 12, 3 },
        { "", "..", "", "0", 9, 2 },
        { "bottom", "", "a;b;c", "0", 0, 0 },
        { "bottom", "-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-.-", "", "0", 12, 32 },
    };
    // Horizontal scales get a 160x24 control, vertical ones 24x160.
    constexpr float w = 160.0f, h = 24.0f, wv = 24.0f, hv = 160.0f;
    for (const auto& c : cases)
    {
        // Only left and right are vertical; an empty position is checked as a scale below the
        // control.
        const bool vertical = juce::String(c.position) == "left" || juce::String(c.position) == "right";
        juce::String xml;
        xml << "<ImgSlider x=\"100\" y=\"60\" w=\"" << (vertical ? wv : w) << "\" h=\"" << (vertical ? hv : h)
            << "\"><Container type=\"LinearScale\" position=\"" << c.position << "\" scale=\"" << c.scale
            << "\" values=\"" << c.values << "\" padding=\"" << c.padding << "\"/></ImgSlider>";
        Decorated<LinearScaleContainer> d(xml);
        ASSERT_NE(d.container, nullptr) << xml;
        const auto& ticks = d.container->getTicks();
        EXPECT_EQ(d.container->getBandDepth(), c.bandDepth) << xml;
        ASSERT_EQ((int) ticks.size(), c.tickCount) << xml;

        const auto pad = LayoutValues::readFourSides(c.padding);
        const float cw = vertical ? wv : w, ch = vertical ? hv : h;
        // Positions are spaced by the larger of the capped pattern length and the value count. So
        // "-.-" with four values puts three ticks on the first three of four slots. With "-.-.-"
        // and no padding the centres land at 0, 40, 80, 120 and 160.
        const int count = juce::jmax(juce::String(c.scale).substring(0, 32).length(),
                                     LayoutValues::readTextList(c.values).size() * (juce::String(c.values).isNotEmpty() ? 1 : 0));
        const float start = (float) (vertical ? pad.getTop() : pad.getLeft());
        const float end = vertical ? ch - (float) pad.getBottom() : cw - (float) pad.getRight();
        for (int i = 0; i < (int) ticks.size(); ++i)
        {
            const auto& t = ticks[(size_t) i];
            // Each tick's length follows its own pattern character: '-' is long, anything else
            // short.
            const bool isLong = c.scale[i] == '-';
            const float expectedPosition = start + (float) i * (end - start) / (float) (count - 1);
            // Centred on its position, 2 thick, 12 or 9 long, touching the control-side band edge.
            if (vertical)
            {
                EXPECT_FLOAT_EQ(t.getCentreY(), expectedPosition) << xml << " tick " << i;
                EXPECT_FLOAT_EQ(t.getHeight(), 2.0f);
                EXPECT_FLOAT_EQ(t.getWidth(), isLong ? 12.0f : 9.0f);
                // The tick's edge nearest the control lies on the band's inner edge, pushed out by
                // the padding on that side.
                const float bandEdge = juce::String(c.position) == "left" ? t.getRight() : t.getX();
                EXPECT_FLOAT_EQ(bandEdge, juce::String(c.position) == "left" ? (float) -pad.getLeft()
                                                                             : cw + (float) pad.getRight())
                    << xml;
            }
            else
            {
                EXPECT_FLOAT_EQ(t.getCentreX(), expectedPosition) << xml << " tick " << i;
                EXPECT_FLOAT_EQ(t.getWidth(), 2.0f);
                EXPECT_FLOAT_EQ(t.getHeight(), isLong ? 12.0f : 9.0f);
                const float bandEdge = juce::String(c.position) == "top" ? t.getBottom() : t.getY();
                EXPECT_FLOAT_EQ(bandEdge, juce::String(c.position) == "top" ? (float) -pad.getTop()
                                                                            : ch + (float) pad.getBottom())
                    << xml;
            }
            EXPECT_TRUE(d.fitsInContainer(t)) << xml << " tick " << i;
        }
        // Value texts fit in the container and stay off the control.
        const auto controlArea = juce::Rectangle<float>(0.0f, 0.0f, cw, ch);
        // Value texts are given in control coordinates and must stay inside the container and off
        // the control's own area.
        for (const auto& value : d.container->getValueTexts())
        {
            EXPECT_TRUE(d.fitsInContainer(value.box)) << xml << " " << value.text;
            EXPECT_FALSE(value.box.intersects(controlArea)) << xml << " " << value.text;
        }
        // The control itself still shows where the layout put it.
        EXPECT_EQ(d.parent.getLocalPoint(&d.control, juce::Point<int>()), juce::Point<int>(100, 60)) << xml;
    }
}

// Three values and a two-line caption under a 100x20 slider. The value boxes reach 30 past each
// end. The bottom inset is band 12, gap 2, one value line, gap 2 and two caption lines, with line
// heights rounded up.
TEST(LinearScaleContainer, BottomScaleInsetsHoldBandValuesAndCaption)
{
    Decorated<LinearScaleContainer> d(
        R"(<ImgSlider x="50" y="50" w="100" h="20"><Container type="LinearScale" scale="-.-" values="0;5;10" label="Cut;Hz"/></ImgSlider>)");
    ASSERT_NE(d.container, nullptr);
    const auto insets = d.container->getInsets();
    const float valueHeight = std::ceil(ScaleLayout::valueFont().getHeight());
    const float captionHeight = 2.0f * std::ceil(ScaleLayout::captionFont().getHeight());
    // Value boxes reach 30 pixels beyond the ends.
    EXPECT_EQ(insets.getLeft(), 30);
    EXPECT_EQ(insets.getRight(), 30);
    EXPECT_EQ(insets.getTop(), 0);
    EXPECT_EQ(insets.getBottom(), (int) std::ceil(12.0f + 2.0f + valueHeight + 2.0f + captionHeight));
    EXPECT_TRUE(d.fitsInContainer(d.container->getCaptionBox()));
    // The caption starts below the control's 20, the 12-pixel band and the value row.
    EXPECT_GT(d.container->getCaptionBox().getY(), 20.0f + 12.0f + valueHeight);
}

// bkgState 1 with bkgInset −6 fills a background reaching 6 pixels beyond the control. Its colour
// comes from brighterByHalf applied to the text colour and is pinned here to exact components.
TEST(LinearScaleContainer, BackgroundDefaultsToTheTextColourMadeHalfBrighter)
{
    juce::Component parent;
    parent.setSize(200, 80);
    DecoratedControl control(controlNode(
        R"(<ImgSlider x="40" y="10" w="100" h="20"><Container type="LinearScale" scale="-.-.-" txtCol="FF204060" bkgState="1" bkgInset="-6"/></ImgSlider>)"));
    parent.addAndMakeVisible(control);
    mirelund::test::drainMessageLoop();
    const auto image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    mirelund::test::saveScreenshot(image, "decoration_linear_background");

    const auto expected = ScaleLayout::brighterByHalf(juce::Colour(0xFF204060));
    EXPECT_EQ(expected.getARGB(), juce::Colour((juce::uint8) 106, 128, 149).getARGB());
    // (37, 20) is 3 pixels left of the control's edge at x 40, within the margin.
    EXPECT_EQ(image.getPixelAt(37, 20).getARGB(), expected.getARGB()); // inside the 6-pixel margin
    EXPECT_EQ(image.getPixelAt(90, 20).getARGB(), juce::Colours::blue.getARGB()); // the control covers the rest
    // With no padding the first long tick is centred on x 40, and y 36 lies inside the band under
    // the control's bottom at 30.
    EXPECT_EQ(image.getPixelAt(40, 36).getARGB(), 0xFF204060u);                    // first long tick
}

// The start angle defaults to −150 and is clamped to −180..0, so "10" becomes 0. Eleven ticks run
// from the start to its mirror in steps of 2|start| / 10. With −90 they fall at −90, −72, … 90,
// and with 0 all point straight up.
TEST(CircularScaleContainer, AngleIsClampedAndTicksRunSymmetricallyFromStraightUp)
{
    struct Case
    {
        const char* angle;
        float start;
    };
    const Case cases[] = { { "", -150.0f }, { "-200", -180.0f }, { "10", 0.0f }, { "-90", -90.0f }, { "-135", -135.0f } };
    for (const auto& c : cases)
    {
        juce::String xml;
        xml << R"(<ImgKnob x="150" y="100" w="48" h="48"><Container type="CircularScale")";
        if (juce::String(c.angle).isNotEmpty())
            xml << " angle=\"" << c.angle << "\"";
        xml << "/></ImgKnob>";
        Decorated<CircularScaleContainer> d(xml);
        ASSERT_NE(d.container, nullptr) << xml;
        EXPECT_FLOAT_EQ(d.container->getStartAngle(), c.start) << xml;
        const auto& ticks = d.container->getTicks();
        ASSERT_EQ(ticks.size(), 11u) << xml; // default pattern "-....-....-"
        // A 48-pixel knob gives a radius of (48 + 16) / 2 = 32, that is 8 beyond its edge.
        const float r = (48.0f + 16.0f) / 2.0f;
        EXPECT_FLOAT_EQ(d.container->getRadius(), r);
        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const float a = juce::degreesToRadians(c.start + (float) i * std::abs(2.0f * c.start) / 10.0f);
            const auto endPoint = ticks[i].line.getEnd();
            // Angle 0 is straight up and positive angles turn clockwise, since y grows downward.
            // At −90° the end is at (24 − 32, 24) = (−8, 24), which needs the left inset to fit.
            EXPECT_NEAR(endPoint.x, 24.0f + std::sin(a) * r, 1e-3f) << xml << " tick " << i;
            EXPECT_NEAR(endPoint.y, 24.0f - std::cos(a) * r, 1e-3f) << xml << " tick " << i;
            // Ticks 0, 5 and 10 are the '-' positions of the default pattern and are 3 thick; the
            // rest are 1.2.
            EXPECT_FLOAT_EQ(ticks[i].thickness, (i % 5 == 0) ? 3.0f : 1.2f);
            EXPECT_TRUE(d.fitsInContainer(juce::Rectangle<float>(ticks[i].line.getStart(), endPoint))) << xml;
        }
        EXPECT_EQ(d.parent.getLocalPoint(&d.control, juce::Point<int>()), juce::Point<int>(150, 100)) << xml;
    }
}

TEST(CircularScaleContainer, LongPatternsUseTheirFirst32Positions)
{
    // 20 repeats give a 40-character pattern, of which only the first 32 characters become ticks.
    const juce::String pattern = juce::String::repeatedString("-.", 20);
    Decorated<CircularScaleContainer> d("<ImgKnob w=\"40\" h=\"40\"><Container type=\"CircularScale\" scale=\"" +
                                        pattern + "\"/></ImgKnob>");
    ASSERT_NE(d.container, nullptr);
    EXPECT_EQ(d.container->getTicks().size(), 32u);
}

// Min, mid and max give three texts. Each box's nearest point to the knob centre, found by
// clamping the centre into the box, must be more than the 24-pixel knob radius away.
TEST(CircularScaleContainer, TextsAndCaptionFitAroundTheKnobWithoutCoveringIt)
{
    Decorated<CircularScaleContainer> d(
        R"(<ImgKnob x="150" y="100" w="48" h="48"><Container type="CircularScale" min="0" mid="50" max="100" label="Feedback;L/M"/></ImgKnob>)");
    ASSERT_NE(d.container, nullptr);
    ASSERT_EQ(d.container->getTexts().size(), 3u);
    for (const auto& text : d.container->getTexts())
    {
        EXPECT_TRUE(d.fitsInContainer(text.box)) << text.text;
        // Clear of the round knob (the texts sit at the ends of the tick ring).
        const juce::Point<float> centre(24.0f, 24.0f);
        const juce::Point<float> nearest(juce::jlimit(text.box.getX(), text.box.getRight(), centre.x),
                                         juce::jlimit(text.box.getY(), text.box.getBottom(), centre.y));
        EXPECT_GT(nearest.getDistanceFrom(centre), 24.0f) << text.text;
    }
    // The caption goes below the knob, at least 120 wide and centred on the knob's x of 24.
    const auto caption = d.container->getCaptionBox();
    EXPECT_TRUE(d.fitsInContainer(caption));
    EXPECT_GE(caption.getY(), 48.0f);
    EXPECT_GE(caption.getWidth(), 120.0f);
    EXPECT_FLOAT_EQ(caption.getCentreX(), 24.0f);
    EXPECT_EQ(d.parent.getLocalPoint(&d.control, juce::Point<int>()), juce::Point<int>(150, 100));
}

// The control spans x 120..180 and y 60..120. So (150, 56) is 4 pixels above its top on the middle
// tick pointing straight up, and (150, 90) is its centre.
TEST(CircularScaleContainer, TicksAreDrawnInTheTextColourOutsideTheKnob)
{
    juce::Component parent;
    parent.setSize(300, 200);
    DecoratedControl control(controlNode(
        R"(<ImgKnob x="120" y="60" w="60" h="60"><Container type="CircularScale" txtCol="FFFF0000" min="0" mid="5" max="10" label="Rate"/></ImgKnob>)"));
    parent.addAndMakeVisible(control);
    mirelund::test::drainMessageLoop();
    const auto image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    mirelund::test::saveScreenshot(image, "decoration_circular_scale");

    // The middle long tick points straight up from the knob's top edge.
    const auto tick = image.getPixelAt(150, 60 - 4);
    EXPECT_GT(tick.getRed(), 200);
    EXPECT_LT(tick.getGreen(), 60);
    EXPECT_EQ(image.getPixelAt(150, 90).getARGB(), juce::Colours::blue.getARGB());
}
