#include "DecoratedControl.h"
#include "skin/decorations/FrameContainer.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using mirelund::test::controlNode;
using mirelund::test::DecoratedControl;

// A single border value applies to all four sides; four values map to top;left;bottom;right. A
// header makes its side 20 in place of the border, on top unless hdrPos names another side. No
// attributes give zero insets.
TEST(FrameContainer, InsetsAreTheFramesAndTheFrameFillsTheContainer)
{
    struct Case
    {
        const char* attributes;
        int top, left, bottom, right;
    };
    const Case cases[] = {
        { R"(border="3")", 3, 3, 3, 3 },
        { R"(border="1;2;3;4")", 1, 2, 3, 4 },
        { R"(border="2" header="DELAY")", 20, 2, 2, 2 },
        { R"(border="0" header="LFO" hdrPos="left")", 0, 20, 0, 0 },
        { R"(border="4" header="OUT" hdrPos="bottom")", 4, 4, 20, 4 },
        { R"()", 0, 0, 0, 0 },
    };
    for (const auto& c : cases)
    {
        juce::Component parent;
        const juce::String xml = juce::String("<ImgKnob x=\"60\" y=\"40\" w=\"50\" h=\"30\"><Container type=\"Frame\" ")
                                 + c.attributes + "/></ImgKnob>";
        DecoratedControl control(controlNode(xml));
        // The cast gives null when the node built another container type or none, and ASSERT stops
        // that case.
        auto* container = dynamic_cast<FrameContainer*>(control.getContainer());
        ASSERT_NE(container, nullptr) << xml;
        parent.addAndMakeVisible(control);
        mirelund::test::drainMessageLoop();

        const auto insets = container->getInsets();
        EXPECT_EQ(insets, juce::BorderSize<int>(c.top, c.left, c.bottom, c.right)) << xml;
        // The container is the control's bounds grown by the insets. For border 2 with a top
        // header that is (58, 20, 54, 52).
        EXPECT_EQ(container->getBounds(),
                  juce::Rectangle<int>(60 - c.left, 40 - c.top, 50 + c.left + c.right, 30 + c.top + c.bottom))
            << xml;
        // The frame is sized to the whole container, border bands and header included.
        EXPECT_EQ(container->getFrame().getBounds(), container->getLocalBounds()) << xml;
        // Behind the control, which keeps its place.
        EXPECT_LT(container->getIndexOfChildComponent(&container->getFrame()),
                  container->getIndexOfChildComponent(&control));
        // The control still reports its XML position in the parent's coordinates, whatever the
        // insets.
        EXPECT_EQ(parent.getLocalPoint(&control, juce::Point<int>()), juce::Point<int>(60, 40)) << xml;
    }
}

// Border 4 with a top header makes the container run from (56, 20) to (114, 74). So x 58 lies in
// the left band, y 72 in the bottom band, and (85, 55) on the control.
TEST(FrameContainer, FrameIsDrawnAroundTheControlAndHidesWithIt)
{
    juce::Component parent;
    parent.setSize(200, 120);
    DecoratedControl control(controlNode(
        R"(<ImgKnob x="60" y="40" w="50" h="30"><Container type="Frame" border="4" header="MIX" borderCol="FF00FF00" textCol="FFFFFFFF" bkgCol="FF000000"/></ImgKnob>)"));
    parent.addAndMakeVisible(control);
    mirelund::test::drainMessageLoop();
    auto image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    mirelund::test::saveScreenshot(image, "decoration_frame");

    EXPECT_EQ(image.getPixelAt(58, 55).getARGB(), 0xFF00FF00u);           // left border band
    EXPECT_EQ(image.getPixelAt(85, 55).getARGB(), juce::Colours::blue.getARGB()); // the control
    EXPECT_EQ(image.getPixelAt(85, 72).getARGB(), 0xFF00FF00u);           // bottom band

    // The parent paints nothing itself, so a transparent pixel means the frame was hidden along
    // with the control.
    control.setVisible(false);
    image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE(image.getPixelAt(58, 55).isTransparent());
}
