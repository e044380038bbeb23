#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A component shown above everything else inside the nearest editor, on a
    full-size transparent covering window. Pop-up menus are built on it; a
    plug-in cannot rely on top-level windows of its own. */
class ModalComponent : public juce::Component
{
public:
    /** Implemented by the editor component: the component whose area the
        covering windows of modal components fill. */
    class Desktop
    {
    public:
        virtual ~Desktop() = default;

        /** The area, in the editor's own coordinates, that modal layers cover. */
        virtual juce::Rectangle<int> getModalArea() = 0;
    };

    ModalComponent();
    ~ModalComponent() override;

    /** Moves this component onto a covering window inside the nearest Desktop
        ancestor (on the first call), stores the position (in relativeTo's
        coordinates when given, else the covering window's) and shows the
        layer. Returns false when no Desktop ancestor exists. */
    bool showAt(juce::Point<int> position, juce::Component* relativeTo = nullptr);

    /** Hides this component and its covering window. */
    void hide();

    /** Whether the covering window paints a dim layer under the component. */
    virtual bool wantsDimming() { return false; }

    /** Places the component on the covering window; the default puts its
        top-left at the stored position. Called again whenever the covering
        window changes size. */
    virtual void positionComponent();

    /** The stored position, in the covering window's coordinates. */
    juce::Point<int> getStoredPosition() const noexcept { return storedPosition; }

    /** The covering window, or null before the first showAt. */
    juce::Component* getCoveringWindow() const noexcept;

    /** The nearest component, from start upwards, that implements Desktop. */
    static juce::Component* findDesktopComponent(juce::Component* start);

private:
    class CoveringWindow;
    std::unique_ptr<CoveringWindow> coveringWindow;
    int placementMode = 1;
    juce::Point<int> storedPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModalComponent)
};
