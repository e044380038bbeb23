#pragma once

#include "skin/binding/BaseGFXController.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A button with several looks, one per state of its parameter ("2D": one
    frame per state; "3D": a released and a pressed frame per state). It does
    not toggle: a click fires the event values the product mapped to it. */
class GFXMultiStateButton : public BaseGFXController, public juce::Button
{
  public:
    /** Both bases take listeners; the argument type picks the one meant. */
    using GUIController::addListener;
    using GUIController::removeListener;
    using juce::Button::addListener;
    using juce::Button::removeListener;

    explicit GFXMultiStateButton(const juce::String& name);
    ~GFXMultiStateButton() override;

    /** The controller part, then "style", "states", "clickEvent" and "radioGroupId". */
    void initFromXml(const juce::XmlElement* element, Skin* skin) override;
    /** "onClick", "onClickWithCtrl", "onClickWithShift", "onRightClick"; -1 unsets. */
    void setEventValue(const juce::String& eventName, int value) override;
    /** state = floor(normalised x (states - 1) + 0.5). */
    void updateFromParameter(Parameter* p) override;

    int getState() const noexcept { return state; }
    /** Shows a state (clamped to the states there are) without a parameter: for
        buttons whose state is the editor's, such as MIDI learn mode. */
    void setState(int newState);
    int getNumStates() const noexcept { return states; }
    bool isThreeD() const noexcept { return threeD; }
    /** The frame for the state, the press and the blink phase. */
    int frameForState() const;

    void sizeChanged() override;
    void positionChanged() override;
    void blinkStateChanged() override;
    void imageChanged() override;
    void frameChanged() override { repaint(); }
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    void buttonStateChanged() override;
    void clicked(const juce::ModifierKeys& modifiers) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;

  private:
    void refreshFrame();

    bool threeD = false;
    int states = 2;
    int state = 0;
    int onClick = -1, onClickWithCtrl = -1, onClickWithShift = -1, onRightClick = -1;
    bool ignoringMouse = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GFXMultiStateButton)
};
