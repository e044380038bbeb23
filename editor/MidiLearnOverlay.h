#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The cover of MIDI learn mode: lies over the panel, outlines the control
    under the mouse and hands the next click to the editor instead of the
    control, so picking a control to learn never changes its value. Clicks on
    the components it leaves free (the MIDI button) pass through. */
class MidiLearnOverlay : public juce::Component
{
public:
    /** panel: the tree whose controls are picked (not owned).
        findControl: the control a component belongs to, or null. */
    MidiLearnOverlay (juce::Component& panel, std::function<juce::Component*(juce::Component*)> findControl);

    /** Components whose clicks pass through the cover. */
    void setPassThrough (juce::Array<juce::Component*> components) { passThrough = std::move (components); }
    /** The colour of the hover outline. */
    void setOutlineColour (juce::Colour colour) { outline = colour; repaint(); }

    /** A left click landed on a control (the control, never null). */
    std::function<void (juce::Component&)> onControlPicked;
    /** A click landed where there is no control. */
    std::function<void()> onMissed;

    /** The control under a point of this component, or null. */
    juce::Component* controlAt (juce::Point<int> position) const;
    juce::Component* getHoveredControl() const noexcept { return hovered.getComponent(); }

    bool hitTest (int x, int y) override;
    void paint (juce::Graphics& g) override;
    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    juce::Component& panel;
    std::function<juce::Component*(juce::Component*)> findControl;
    juce::Array<juce::Component*> passThrough;
    juce::Component::SafePointer<juce::Component> hovered;
    juce::Colour outline { 0xff3d8bd9 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnOverlay)
};
