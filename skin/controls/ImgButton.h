#pragma once

#include "skin/binding/ImageStripComponent.h"
#include "skin/binding/ParameterController.h"
#include "skin/controls/ControlPlaceholder.h"
#include "skin/decorations/ContainedComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** A button drawn from a film strip and bound to a Boolean parameter:
    either a toggle (each click flips the parameter) or momentary (the
    parameter is true while the button is held down). */
class ImgButton : public juce::Button,
                  public ImageStripComponent,
                  public ParameterController,
                  public ContainedComponent,
                  public ControlPlaceholder
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using juce::Button::addListener;
    using juce::Button::removeListener;
    using ParameterController::addListener;
    using ParameterController::removeListener;

    /** Reads "name", "x", "y", "img", "toggle", "segmented", "clickOnPress", "param" and the
        "Container" child. A segmented toggle is drawn as two segments, off on the left and
        on on the right: a click sets the half it lands on instead of flipping. */
    ImgButton(const juce::ValueTree& node, Skin& skin);
    ~ImgButton() override;

    /** Boolean kinds only. */
    bool acceptsParameter(Parameter* p) override;
    /** Screen readers announce the parameter's name as the button's title. */
    void parameterAdded(Parameter* p) override;
    /** Toggle: the toggle state; momentary: the "down" look while the value is true. */
    void updateFromParameter(Parameter* p) override;

    /** The frame for the current state, toggle, hover and enablement. */
    int frameForState() const;
    bool isToggleButton() const noexcept { return getClickingTogglesState(); }
    bool isSegmented() const noexcept { return segmented; }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    void clicked() override;
    void buttonStateChanged() override;
    void enablementChanged() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  protected:
    void frameChanged() override { repaint(); }
    void imageChanged() override;

  private:
    void refreshFrame();
    void writeDown(bool down);

    bool ignoringMouse = false;
    bool mouseGesture = false;
    bool mirroring = false;
    bool releasing = false;
    bool lastWrittenDown = false;
    bool segmented = false;
    bool pressOnRight = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImgButton)
};
