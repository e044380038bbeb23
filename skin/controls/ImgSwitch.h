#pragma once

#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/controls/SwitchFrames.h"
#include "skin/decorations/ContainedComponent.h"
#include "skin/theme/DefaultSliderLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A multi-position switch drawn from a film strip, bound to an integer,
    enumeration or note parameter: rotary (dragged vertically) or linear
    (clicked or dragged along its track).

    Like the knob, it leaves Shift and right clicks to the editor, does not
    take the focus on click, and steps one value per arrow key when Tab has
    focused it. */
class ImgSwitch : public juce::Slider,
                  public ImageStripComponent,
                  public ParameterController,
                  public ContainedComponent,
                  public ControlPlaceholder
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using juce::Slider::addListener;
    using juce::Slider::removeListener;
    using ParameterController::addListener;
    using ParameterController::removeListener;

    /** Only the thumb size differs from the slider look: it sets the track ends. */
    class LF : public DefaultSliderLAF
    {
      public:
        explicit LF(int thumbSizeInPixels) : thumbSize(thumbSizeInPixels) {}
        /** Half the "thumb" attribute. */
        int getSliderThumbRadius(juce::Slider&) override { return thumbSize / 2; }

      private:
        int thumbSize;
    };

    /** Reads "name", "x", "y", "img", "style", "noDrag", "imgHasExtraFrame",
        "thumb", "imgFrames", "border", "param" and the "Container" child. */
    ImgSwitch(const juce::ValueTree& node, Skin& skin);
    ~ImgSwitch() override;

    /** Integer kinds only (integers, enumerations, notes). */
    bool acceptsParameter(Parameter* p) override;
    /** The parameter's range with step 1. */
    void parameterAdded(Parameter* p) override;
    /** Mirrors the integer value without notification and selects the frame. */
    void updateFromParameter(Parameter* p) override;

    /** Selects the value a frame stands for (asynchronously notified). */
    bool setFrame(int frameIndex) override;
    int getPreviousFrame() const override;
    int getNextFrame() const override;
    /** The frame of the value below the current one. */
    int getPreviousStep() const override;
    /** The frame of the value above the current one. */
    int getNextStep() const override;

    /** True for the rotary style. */
    bool isRotaryStyle() const noexcept { return rotary; }
    /** The frames a rotary switch uses. */
    SwitchFrames::FrameRange getFrameRange() const;

    void paint(juce::Graphics& g) override;
    void valueChanged() override;
    void startedDragging() override;
    void stoppedDragging() override;
    void enablementChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;
    juce::String getTextFromValue(double value) override;
    double proportionOfLengthToValue(double proportion) override;
    double valueToProportionOfLength(double value) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  protected:
    void frameChanged() override { repaint(); }
    void imageChanged() override;

  private:
    int frameForValue(double value) const;
    double valueOfFrame(int frame) const;
    void selectFrame();
    void setValueAsUser(double newValue);
    int trackLength() const;

    std::unique_ptr<LF> lookAndFeel;
    bool rotary = true;
    bool noDrag = false;
    bool hasExtraFrame = false;
    int imgFramesFirst = 0, imgFramesLast = 0;
    int borderStart = 0, borderEnd = 0;
    bool ignoringMouse = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgSwitch)
};
