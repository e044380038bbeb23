#pragma once

#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A rotary knob drawn from a film strip and bound to a float parameter.

    Vertical drags use the toolkit slider's sensitivity; holding Ctrl, Command
    or Alt while dragging moves ten times finer without a jump when the key
    goes down or up mid-drag. Shift and right clicks are left to the editor
    (reset and parameter menu). Clicks never take the keyboard focus, but Tab
    reaches the knob, and the arrow keys then step it (Shift: fine steps),
    each step one gesture so hosts record it. */
class ImgKnob : public juce::Slider,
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

    /** Reads "name", "x", "y", "img", "param" and the "Container" child. */
    ImgKnob(const juce::ValueTree& node, Skin& skin);
    /** A knob without layout (pitch bender, modulation wheel): set up in code. */
    explicit ImgKnob(const juce::String& name);
    ~ImgKnob() override;

    /** Fraction of the normal drag speed while a fine-drag key is held. */
    static constexpr double fineDragFactor = 0.1;
    /** Normalised arrow-key steps. */
    static constexpr double keyStep = 0.01;
    static constexpr double fineKeyStep = 0.001;
    static constexpr double pageKeyStep = 0.1;

    /** Only float parameters. */
    bool acceptsParameter(Parameter* p) override;
    /** Mirrors the normalised value without notification and selects the frame. */
    void updateFromParameter(Parameter* p) override;

    /** Selects a frame by setting the knob to that frame's value (asynchronously notified). */
    bool setFrame(int frameIndex) override;
    /** A tenth of the strip back, clamped. */
    int getPreviousFrame() const override;
    /** A tenth of the strip on, clamped. */
    int getNextFrame() const override;

    /** Replaces the strip from code (products, composite controls) and adapts the size. */
    void setStripImage(const juce::Image& image, int frameCount);

    void paint(juce::Graphics& g) override;
    void valueChanged() override;
    void startedDragging() override;
    void stoppedDragging() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    bool keyPressed(const juce::KeyPress& key) override;
    /** The parameter's display text for the current value. */
    juce::String getTextFromValue(double value) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

  protected:
    void frameChanged() override { repaint(); }
    void imageChanged() override;
    /** Writes a user change of the slider into the parameter; the bender overrides the mapping. */
    virtual void writeUserValue(double sliderValue);
    /** The slider's value for a parameter; the bender overrides the mapping. */
    virtual double sliderValueForParameter(const Parameter& p) const;
    /** Moves by a normalised amount inside one gesture (keyboard, accessibility). */
    void stepBy(double normalisedDelta);
    /** Sets a normalised position inside one gesture (keyboard, accessibility). */
    void setNormalisedAsUser(double normalised);

  private:
    void setUpSlider();
    void selectFrameForValue();
    static bool isFineDrag(const juce::ModifierKeys& mods);
    juce::MouseEvent withVirtualPosition(const juce::MouseEvent& e);

    bool ignoringMouse = false;
    juce::Point<float> lastMousePosition, virtualMousePosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgKnob)
};
