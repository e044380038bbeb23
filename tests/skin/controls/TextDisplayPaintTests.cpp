// The text display keeps its text laid out between paints (a live readout
// repaints on nearly every frame): it must still draw exactly what JUCE's
// drawText and fillRoundedRectangle draw, and lay out again whenever the
// text or the size changes.
#include "ControlTestSupport.h"
#include "skin/controls/DisplayStyle.h"
#include "skin/controls/TextDisplay.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** The display drawn the way JUCE draws it without any kept layout. */
juce::Image referenceDrawing(const TextDisplay& display, const juce::String& shadow)
{
    juce::Image image(juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
    juce::Graphics g(image);
    const auto area = display.getLocalBounds();
    g.setColour(display.findColour(DisplayStyle::backgroundColourId));
    g.fillRoundedRectangle(area.toFloat(), 3.5f);
    g.setFont(display.getFont());
    g.setColour(display.findColour(DisplayStyle::shadowColourId));
    g.drawText(shadow, area, display.getJustification(), false);
    g.setColour(display.findColour(DisplayStyle::textColourId));
    g.drawText(display.getText().isEmpty() ? display.getPlaceholder() : display.getText(), area,
               display.getJustification(), false);
    return image;
}

/** Pixels where the two images differ. */
int differingPixels(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return a.getWidth() * a.getHeight();
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                ++count;
    return count;
}

/** Counts the pixels of exactly this colour. */
int pixelsNear(const juce::Image& image, juce::Colour colour)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getPixelARGB().getNativeARGB() == colour.getPixelARGB().getNativeARGB())
                ++count;
    return count;
}

juce::Image paintedDisplay(TextDisplay& display)
{
    return display.createComponentSnapshot(display.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST(TextDisplayPaint, DrawsExactlyWhatJuceDrawTextDraws)
{
    TestParameters parameters;
    InMemorySkin skin{&parameters.manager};
    struct Case
    {
        const char* justification;
        const char* text;
        const char* shadowColour;
        const char* shadow;
    };
    const Case cases[] = {
        {"centred", "45.3k", "00000000", ""},
        {"centredRight", " 1234", "40FFFFFF", "88888"},
        {"centredLeft", "-Inf.", "00000000", ""},
        {"centred", "a text far longer than the display is wide", "00000000", ""},
        {"centredRight", "", "30FFFFFF", "88888"}, // the placeholder
    };
    for (const auto& c : cases)
    {
        TextDisplay display(layoutNode("TextDisplay", {{"w", 88},
                                                       {"h", 24},
                                                       {"bkgCol", "FF2A2825"},
                                                       {"txtCol", "FFFFA066"},
                                                       {"shdCol", c.shadowColour},
                                                       {"shadow", c.shadow},
                                                       {"placeholder", "---"},
                                                       {"justification", c.justification}}),
                            skin);
        display.setText(c.text);
        // Twice: the second paint draws from the kept layout.
        const auto first = paintedDisplay(display);
        const auto second = paintedDisplay(display);
        const auto reference = referenceDrawing(display, c.shadow);
        EXPECT_EQ(differingPixels(first, reference), 0) << c.text << " / " << c.justification;
        EXPECT_EQ(differingPixels(second, reference), 0) << c.text << " / " << c.justification;
    }
}

TEST(TextDisplayPaint, LaysOutAgainOnlyForANewTextOrSize)
{
    TestParameters parameters;
    InMemorySkin skin{&parameters.manager};
    TextDisplay display(layoutNode("TextDisplay", {{"w", 88},
                                                   {"h", 24},
                                                   {"bkgCol", "FF2A2825"},
                                                   {"txtCol", "FFFFA066"},
                                                   {"justification", "centredRight"}}),
                        skin);
    const auto& layout = display.getTextLayout();
    display.setText("45.3k");
    paintedDisplay(display);
    EXPECT_EQ(layout.getLayoutCount(), 1);

    // Frames of an unchanged readout draw the kept layout.
    paintedDisplay(display);
    paintedDisplay(display);
    EXPECT_EQ(layout.getLayoutCount(), 1);

    display.setText("45.4k");
    const auto newText = paintedDisplay(display);
    EXPECT_EQ(layout.getLayoutCount(), 2);
    EXPECT_EQ(differingPixels(newText, referenceDrawing(display, {})), 0);

    // A wider display moves right-justified text: the old layout must not be reused.
    display.setSize(120, 24);
    const auto wider = paintedDisplay(display);
    EXPECT_EQ(layout.getLayoutCount(), 3);
    EXPECT_EQ(differingPixels(wider, referenceDrawing(display, {})), 0);
    EXPECT_GT(pixelsNear(wider, juce::Colour(0xff2a2825)), pixelsNear(newText, juce::Colour(0xff2a2825)))
        << "the background follows the new size as well";
    saveScreenshot(wider, "controls-text-display-readout");
}
