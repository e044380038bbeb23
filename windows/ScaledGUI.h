#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The one process-wide GUI scale. Windows and menus that the framework opens
    outside the skin's component tree (front windows, menus, dialogs, the
    browser) read it so they appear at the same scale as the skin installed
    last. Message thread only. */
class ScaledGUI : private juce::DeletedAtShutdown
{
public:
    /** The process's instance, created on first use and deleted at shutdown. */
    static ScaledGUI* getInstance();

    /** The current scale (1.0 until an editor sets another one). */
    float getScale() const noexcept { return scale; }

    /** Sets the scale; values that are not finite or outside 0.25 to 8 are
        ignored, so a broken skin size cannot make windows vanish or explode. */
    void setScale(float newScale);

    /** Gives the component a uniform transform of the current scale. */
    void applyScale(juce::Component& component) const;

    /** Sets the component's bounds to area / scale (rounded outwards) and then
        applies the scale, so that on screen it covers area of its parent
        while laying itself out in unscaled units. */
    void setScaledBounds(juce::Component& component, juce::Rectangle<int> area) const;

    /** The component's width on screen at the current scale (rounded up). */
    int getScaledWidth(const juce::Component& component) const;

    /** An invisible, click-through component laid over another one inside the
        editor (the nearest modal desktop), at the GUI scale, so that a menu
        opened from it appears next to that component at the GUI scale. The
        caller removes it once the menu call returns. */
    class PopupMenuTargetComponent : public juce::Component
    {
    public:
        /** Attaches itself to the editor above over; stays unattached when over
            has no editor among its ancestors. */
        explicit PopupMenuTargetComponent(juce::Component* over);
        ~PopupMenuTargetComponent() override;

        /** Whether an editor was found and the target was added to it. */
        bool isAttached() const noexcept { return getParentComponent() != nullptr; }

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PopupMenuTargetComponent)
    };

    ~ScaledGUI() override;

private:
    ScaledGUI() = default;

    float scale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ScaledGUI)
};
