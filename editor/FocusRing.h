#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The visible keyboard focus: a ring in the accent colour around the
    focused control. Lives as a child of the editor on top of the panel,
    takes no clicks, and follows the focus wherever Tab takes it. */
class FocusRing : public juce::Component, private juce::FocusChangeListener
{
public:
    /** shows: whether a focused component gets the ring (the editor's own controls do). */
    explicit FocusRing (std::function<bool (juce::Component&)> shows);
    ~FocusRing() override;

    void setRingColour (juce::Colour colour);
    /** The component the ring is around, or null when hidden. */
    juce::Component* getTarget() const noexcept { return target.getComponent(); }
    /** Places the ring around the focused component (or hides it). */
    void update();

    void paint (juce::Graphics& g) override;

    static constexpr int margin = 3;

private:
    void globalFocusChanged (juce::Component* focused) override;

    std::function<bool (juce::Component&)> shows;
    juce::Component::SafePointer<juce::Component> target;
    juce::Colour colour { 0xff3d8bd9 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusRing)
};
