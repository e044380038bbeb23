#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Mixin of every skin control that may carry a decoration (a frame, a
    caption label or a printed scale). The decoration is a separate
    component, the container, that takes the control's place in its parent,
    wraps the control and grows around it, so the control itself stays
    exactly where the layout put it.

    A control calls initContainer from its constructor with its layout node,
    passing itself as the control. The container is destroyed with the
    control: it lets go of the control only once the control is down to a
    plain juce::Component, so no callback reaches a half-destroyed control
    whatever the order of its base classes. */
class ContainedComponent
{
public:
    class Container;

    ContainedComponent();
    virtual ~ContainedComponent();

    /** Reads the first "Container" child of the control's layout node and
        creates the matching decoration for `control`; an unknown or missing
        "type" gives no decoration. Replaces an earlier container. */
    void initContainer(const juce::ValueTree& node, juce::Component& control);

    /** Same, from the layout element itself. */
    void initContainer(const juce::XmlElement& element, juce::Component& control);

    /** The decoration, or null when the control has none. */
    Container* getContainer() const noexcept { return container.get(); }

    /** Destroys the decoration now, for a control that drops its decoration
        while it lives on; the control is left without a parent. */
    void deleteContainer();

private:
    std::unique_ptr<Container> container;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ContainedComponent)
};

/** The base of every decoration: it follows the wrapped control. When the
    control is added to a parent, the container puts itself there instead
    and adopts the control; it keeps the control at (left inset, top inset)
    inside itself and moves itself so the control appears where the layout
    asked; it takes the control's visibility. Clicks go to the control.

    The control's position is read in its parent's coordinates, so a move to
    exactly the place the control already has inside the container (its
    left and top insets) cannot be told from no move at all. */
class ContainedComponent::Container : public juce::Component,
                                      public juce::ComponentListener,
                                      public juce::AsyncUpdater
{
public:
    /** Listens to `control` (not owned) from now on. */
    explicit Container(juce::Component& control);
    ~Container() override;

    /** The wrapped control. */
    juce::Component& getControl() const noexcept { return control; }

    /** Space the decoration needs around the control (top, left, bottom, right). */
    virtual juce::BorderSize<int> getInsets() const;

    /** Recomputes the insets and places the decoration's own children. */
    virtual void updateLayout();

    /** Paints the decoration (only while the decoration is visible). */
    virtual void paintDecoration(juce::Graphics& g);

    /** Shows or hides the decoration's own children after a visibility change. */
    virtual void updateVisibility();

    /** Follows the control into a new parent. */
    void componentParentHierarchyChanged(juce::Component& component) override;
    /** Follows the control's size and position. */
    void componentMovedOrResized(juce::Component& component, bool wasMoved, bool wasResized) override;
    /** Takes the control's visibility. */
    void componentVisibilityChanged(juce::Component& component) override;
    /** Lets go of a control that is being deleted (and deletes an orphaned container). */
    void componentBeingDeleted(juce::Component& component) override;

    /** Called by the owner when it goes away before the control's
        juce::Component part: the container stays until that part is deleted
        too, then deletes itself. */
    void orphan();
    /** Moves the container so the control sits at its requested position. */
    void handleAsyncUpdate() override;

    /** Shows or hides the decoration while the control stays as it is. */
    void setDecorationVisible(bool shouldBeVisible);
    /** Whether the decoration is drawn. */
    bool isDecorationVisible() const noexcept { return decorationVisible; }

    /** Where the control asked to be, in its parent's coordinates. */
    juce::Point<int> getRequestedPosition() const noexcept { return requestedPosition; }

    /** Calls paintDecoration while the decoration is visible. */
    void paint(juce::Graphics& g) override;

protected:
    /** Re-runs the layout for the control's current size and position; for
        subclasses whose attributes changed after construction. */
    void relayout();

private:
    void adoptControl(juce::Component& newParent);
    void controlResized();
    void controlMoved();
    void placeControl();

    juce::Component& control;
    juce::Point<int> requestedPosition;
    bool laidOut = false;
    bool decorationVisible = true;
    bool placingControl = false;
    bool adopting = false;
    bool controlGone = false;
    bool orphaned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Container)
};
