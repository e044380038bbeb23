#include "DecoratedControl.h"
#include "skin/decorations/LabelContainer.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using mirelund::test::controlNode;
using mirelund::test::DecoratedControl;

namespace
{
// The offset is always written. Justification is left out when empty, so the default placement is
// what gets tested. The text is pasted in as is, with ';' separating caption lines.
juce::String labelNode(int w, int h, const char* justification, int offset, const char* text)
{
    juce::String xml;
    xml << "<ImgKnob x=\"200\" y=\"150\" w=\"" << w << "\" h=\"" << h << "\"><Container type=\"Label\" label=\""
        << text << "\" offset=\"" << offset << "\"";
    if (juce::String(justification).isNotEmpty())
        xml << " justification=\"" << justification << "\"";
    xml << "/></ImgKnob>";
    return xml;
}
} // namespace

TEST(LabelContainer, InsetsAndCaptionBoundsFollowTheLayoutRules)
{
    struct Case
    {
        int w, h;
        const char* justification;
        int offset;
        const char* text;
        int top, left, bottom, right;
        juce::Rectangle<int> label; // in the container
        int textJustification;
    };
    using J = juce::Justification;
    // Worked rules: the caption is 120 wide, so a 40-pixel control gets (120 − 40) / 2 = 40 on
    // each side. One line is 16 high with a gap of 4, giving 20 below; offset 6 makes it 26, with
    // the label at y = 40 + 4 + 6 = 50. Two lines above need 32 + 4 = 36. The caption's text is
    // justified toward the control.
    const Case cases[] = {
        // A 40-pixel knob with one line below: 40 each side, 16 + 4 below.
        { 40, 40, "", 0, "Rate", 0, 40, 20, 40, { 0, 44, 120, 16 }, J::centredTop },
        { 40, 40, "centredBottom", 6, "Rate", 0, 40, 26, 40, { 0, 50, 120, 16 }, J::centredTop },
        { 40, 40, "centredTop", 0, "Rate;L/M", 0 + 36, 40, 0, 40, { 0, 0, 120, 32 }, J::centredBottom },
        // Wider than the caption: no side insets, the caption spans the container.
        { 200, 30, "centredBottom", 0, "Depth", 0, 0, 20, 0, { 0, 34, 200, 16 }, J::centredTop },
        // Negative offsets pull the caption in, never beyond the far edge.
        { 40, 40, "centredTop", -10, "Rate", 10, 40, 0, 40, { 0, 0, 120, 16 }, J::centredBottom },
        { 40, 40, "centredTop", -100, "Rate", 0, 40, 0, 40, { 0, 0, 120, 16 }, J::centredBottom },
        // Beside the control: 120 wide, centred vertically on short controls.
        { 40, 10, "centredLeft", 0, "Mix", 3, 124, 3, 0, { 0, 0, 120, 16 }, J::centredRight },
        { 40, 40, "centredRight", 8, "Mix", 0, 0, 0, 132, { 52, 0, 120, 40 }, J::centredLeft },
        { 40, 40, "centredLeft", -500, "Mix", 0, 84, 0, 0, { 0, 0, 120, 40 }, J::centredRight },
        // An unknown keyword places the caption below.
        { 40, 40, "middle", 0, "Rate", 0, 40, 20, 40, { 0, 44, 120, 16 }, J::centredTop },
    };
    for (const auto& c : cases)
    {
        const auto xml = labelNode(c.w, c.h, c.justification, c.offset, c.text);
        DecoratedControl control(controlNode(xml));
        auto* container = dynamic_cast<LabelContainer*>(control.getContainer());
        ASSERT_NE(container, nullptr) << xml;
        juce::Component parent;
        // No message loop is drained here; the insets and label bounds are read straight after the
        // control joins a parent.
        parent.addAndMakeVisible(control);

        const auto insets = container->getInsets();
        EXPECT_EQ(insets.getTop(), c.top) << xml;
        EXPECT_EQ(insets.getLeft(), c.left) << xml;
        EXPECT_EQ(insets.getBottom(), c.bottom) << xml;
        EXPECT_EQ(insets.getRight(), c.right) << xml;
        EXPECT_EQ(container->getLabel().getBounds(), c.label) << xml;
        EXPECT_EQ(container->getLabel().getJustificationType().getFlags(), c.textJustification) << xml;
        EXPECT_TRUE(container->getLabel().isVisible()) << xml;
        // The caption never sits on the control unless the offset asks for it.
        if (c.offset >= 0)
        {
            EXPECT_FALSE(container->getLabel().getBounds().intersects(control.getBounds())) << xml;
        }
    }
}

// Even with offset 20 on top, an empty caption adds no insets, leaves the container at the
// control's 40-pixel width and keeps the label hidden.
TEST(LabelContainer, EmptyCaptionNeedsNoRoomAndShowsNothing)
{
    DecoratedControl control(controlNode(labelNode(40, 40, "centredTop", 20, "")));
    auto* container = dynamic_cast<LabelContainer*>(control.getContainer());
    ASSERT_NE(container, nullptr);
    juce::Component parent;
    parent.addAndMakeVisible(control);
    EXPECT_TRUE(container->getInsets().isEmpty());
    EXPECT_EQ(container->getBounds().getWidth(), 40);
    EXPECT_FALSE(container->getLabel().isVisible());
}

TEST(LabelContainer, HidingTheDecorationHidesTheCaptionOnly)
{
    DecoratedControl control(controlNode(labelNode(40, 40, "", 0, "Rate")));
    // The control is made visible explicitly, so the later check shows that hiding the decoration
    // left it unchanged.
    control.setVisible(true);
    auto* container = dynamic_cast<LabelContainer*>(control.getContainer());
    ASSERT_NE(container, nullptr);
    // setDecorationVisible toggles the caption label; the control's visibility is checked
    // separately below.
    container->setDecorationVisible(false);
    EXPECT_FALSE(container->getLabel().isVisible());
    EXPECT_TRUE(control.isVisible());
    container->setDecorationVisible(true);
    EXPECT_TRUE(container->getLabel().isVisible());
}

// A 5000-line caption with a two-billion offset must still give a bottom inset no larger than the
// class's largest offset, plus the gap, plus its maximum number of lines of lineHeight each.
TEST(LabelContainer, HostileCaptionsStayBounded)
{
    juce::String manyLines;
    for (int i = 0; i < 5000; ++i)
        manyLines << "x;";
    // The raw pointer stays valid because manyLines outlives the call.
    DecoratedControl control(controlNode(labelNode(40, 40, "", 2000000000, manyLines.toRawUTF8())));
    auto* container = dynamic_cast<LabelContainer*>(control.getContainer());
    ASSERT_NE(container, nullptr);
    EXPECT_LE(container->getInsets().getBottom(),
              LabelContainer::maximumOffset + LabelContainer::gap + LabelContainer::maximumLines * LabelContainer::lineHeight);
}

TEST(LabelContainer, CaptionIsDrawnInItsTextColourBelowTheControl)
{
    juce::Component parent;
    parent.setSize(240, 160);
    // The control sits at (100, 40) and is 40 square, so its bottom is at 80 and the caption
    // starts at 84 after the 4-pixel gap.
    DecoratedControl control(controlNode(
        R"(<ImgKnob x="100" y="40" w="40" h="40"><Container type="Label" label="WWWW;Rate" txtCol="FFFF0000"/></ImgKnob>)"));
    parent.addAndMakeVisible(control);
    mirelund::test::drainMessageLoop();

    const auto image = parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    mirelund::test::saveScreenshot(image, "decoration_label");

    // (120, 60) is the control's centre, so the caption must not cover it.
    EXPECT_EQ(image.getPixelAt(120, 60).getARGB(), juce::Colours::blue.getARGB()); // the control
    int redPixels = 0, redAboveOrBeside = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            // A loose test for red that also counts anti-aliased glyph edges.
            if (p.getRed() > 150 && p.getGreen() < 80 && p.getBlue() < 80)
            {
                ++redPixels;
                // Any red pixel above row 84 would mean the caption strayed beside or above the
                // control.
                if (y < 84)
                    ++redAboveOrBeside;
            }
        }
    EXPECT_GT(redPixels, 40);
    EXPECT_EQ(redAboveOrBeside, 0);
}
