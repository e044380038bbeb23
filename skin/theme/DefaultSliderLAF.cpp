/*
 * Draws the framework's default linear sliders on top of LookAndFeel_V3. A fixed-width band in
 * trackColour is drawn behind the track. For the horizontal single-value and two-value styles,
 * drawHorizontalThumb draws a small rounded gradient thumb, sized from getSliderThumbRadius and
 * the slider's height. Every other style falls back to the toolkit's thumb. The
 * increment/decrement style swaps its text box font for the embedded bold face.
 */
#include "skin/theme/DefaultSliderLAF.h"

#include "skin/theme/EmbeddedFonts.h"

DefaultSliderLAF::DefaultSliderLAF()
{
    // These are registered on the look and feel, so rotary sliders drawn by the toolkit use them
    // unless a slider sets its own colour for these ids.
    setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(trackColour));
}

void DefaultSliderLAF::drawLinearSliderBackground(juce::Graphics& g, int x, int y, int width, int height, float,
                                                  float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // This is the band thickness in pixels, centred on the track area; for example, a 100 x 20
    // horizontal area gives a 100 x 6 band starting 7 pixels down.
    constexpr float band = 6.0f;
    const auto area = juce::Rectangle<int>(x, y, width, height).toFloat();
    g.setColour(juce::Colour(trackColour));
    if (slider.isHorizontal())
        g.fillRect(area.withSizeKeepingCentre(area.getWidth(), band));
    else
        g.fillRect(area.withSizeKeepingCentre(band, area.getHeight()));
}

void DefaultSliderLAF::drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height,
                                             float sliderPos, float minSliderPos, float maxSliderPos,
                                             juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // For horizontal styles the position arguments are pixel x coordinates, so they go straight to
    // the thumb's centre.
    if (style == juce::Slider::LinearHorizontal)
    {
        drawHorizontalThumb(g, sliderPos, y, height, slider);
        return;
    }
    if (style == juce::Slider::TwoValueHorizontal)
    {
        drawHorizontalThumb(g, minSliderPos, y, height, slider);
        drawHorizontalThumb(g, maxSliderPos, y, height, slider);
        return;
    }
    // Vertical, three-value and other styles keep the toolkit's thumb.
    LookAndFeel_V3::drawLinearSliderThumb(g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style,
                                          slider);
}

void DefaultSliderLAF::drawHorizontalThumb(juce::Graphics& g, float centreX, int y, int height, juce::Slider& slider)
{
    // With the fixed radius of 10, the thumb is 8 wide and min(height, 20) high. For example, a
    // 14-pixel-high slider gets an 8 x 14 rectangle, which reduced(0.5f) shrinks to 7 x 13.
    const float thumbWidth = (float) juce::jmin(getSliderThumbRadius(slider), 8);
    const float thumbHeight = (float) juce::jmin(height, 2 * getSliderThumbRadius(slider));
    const auto thumb = juce::Rectangle<float>(centreX - thumbWidth * 0.5f, (float) y, thumbWidth, (float) height)
                           .withSizeKeepingCentre(thumbWidth, thumbHeight)
                           .reduced(0.5f);
    // A disabled slider draws its thumb at half its colour's alpha.
    const auto colour = slider.findColour(juce::Slider::thumbColourId)
                            .withMultipliedAlpha(slider.isEnabled() ? 1.0f : 0.5f);

    // The gradient is lighter at the thumb's top edge and darker at its bottom edge.
    g.setGradientFill(juce::ColourGradient::vertical(colour.brighter(0.2f), thumb.getY(), colour.darker(0.25f),
                                                     thumb.getBottom()));
    g.fillRoundedRectangle(thumb, 2.0f);
    g.setColour(juce::Colours::white.withAlpha(0.6f));
    g.drawRoundedRectangle(thumb, 2.0f, 0.8f);
}

int DefaultSliderLAF::getSliderThumbRadius(juce::Slider&)
{
    return 10;
}

juce::Label* DefaultSliderLAF::createSliderTextBox(juce::Slider& slider)
{
    auto* label = LookAndFeel_V3::createSliderTextBox(slider);
    // Only the increment/decrement style is re-fonted, and the bold face keeps the label's current
    // height.
    if (slider.getSliderStyle() == juce::Slider::IncDecButtons)
        label->setFont(EmbeddedFonts::bold(label->getFont().getHeight()));
    return label;
}
