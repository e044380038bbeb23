#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slider drawing every framework slider starts from: a thin grey track
    and a small gradient thumb. The image sliders and switches derive their
    own look and feel from it. */
class DefaultSliderLAF : public juce::LookAndFeel_V3
{
public:
    /** Sets the rotary outline (black) and fill (grey) defaults. */
    DefaultSliderLAF();
    ~DefaultSliderLAF() override = default;

    /** A 6-pixel grey band centred across the track. */
    void drawLinearSliderBackground(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                                    float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                    juce::Slider&) override;

    /** Horizontal sliders get a narrow gradient thumb; other styles keep the toolkit's. */
    void drawLinearSliderThumb(juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;

    /** 10 pixels for every slider. */
    int getSliderThumbRadius(juce::Slider&) override;

    /** The toolkit's text box; in the increment/decrement style its text is bold. */
    juce::Label* createSliderTextBox(juce::Slider&) override;

    /** Track colour of the band behind linear sliders. */
    static constexpr juce::uint32 trackColour = 0xFF808080;

private:
    void drawHorizontalThumb(juce::Graphics&, float centreX, int y, int height, juce::Slider&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DefaultSliderLAF)
};
