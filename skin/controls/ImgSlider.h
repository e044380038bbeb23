#pragma once

#include "skin/binding/AnimatedComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/decorations/ContainedComponent.h"
#include "skin/theme/DefaultSliderLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A linear slider whose thumb is an image moving along an invisible track,
    bound to a float (normalised), integer or Boolean (discrete) parameter. */
class ImgSlider : public juce::Slider,
                  public ParameterController,
                  public ContainedComponent,
                  public ControlPlaceholder,
                  public AnimatedComponent
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using juce::Slider::addListener;
    using juce::Slider::removeListener;
    using ParameterController::addListener;
    using ParameterController::removeListener;

    /** Draws only the thumb image: no track, no toolkit thumb. */
    class LF : public DefaultSliderLAF
    {
      public:
        explicit LF(juce::Image thumbImage) : thumb(thumbImage) {}
        /** Half the thumb image along the track. */
        int getSliderThumbRadius(juce::Slider& slider) override;
        void drawLinearSliderBackground(juce::Graphics&, int, int, int, int, float, float, float,
                                        juce::Slider::SliderStyle, juce::Slider&) override
        {
        }
        /** The thumb image centred on the position, its other edge at the track's origin. */
        void drawLinearSliderThumb(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                   juce::Slider& slider) override;

      private:
        juce::Image thumb;
    };

    /** Reads "name", "x", "y", "thumb", "style", "dragOnly", "w" or "h",
        "param" and the "Container" child. */
    ImgSlider(const juce::ValueTree& node, Skin& skin);
    ~ImgSlider() override;

    /** Float, integer and Boolean parameters. */
    bool acceptsParameter(Parameter* p) override;
    /** Discrete range for integers and switches, [0, 1] for floats. */
    void parameterAdded(Parameter* p) override;
    void updateFromParameter(Parameter* p) override;

    /** True while the slider steps through integer values. */
    bool isDiscrete() const noexcept { return discrete; }

    int getCurrentFrame() const override;
    int getNumFrames() const override;
    /** Sets the value a frame stands for (asynchronously notified). */
    bool setFrame(int frameIndex) override;

    void valueChanged() override;
    void startedDragging() override;
    void stoppedDragging() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;
    juce::String getTextFromValue(double value) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  private:
    void setValueAsUser(double newValue);

    std::unique_ptr<LF> lookAndFeel;
    bool discrete = false;
    bool ignoringMouse = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgSlider)
};
