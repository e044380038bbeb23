#include "skin/decorations/ContainedComponent.h"

#include "skin/decorations/DecorationFactory.h"

ContainedComponent::ContainedComponent() = default;

ContainedComponent::~ContainedComponent()
{
    // The control's juce::Component part usually outlives this base: letting
    // go of it now would call back into a control that is half destroyed, so
    // the container waits for that part's deletion (see componentBeingDeleted).
    if (container != nullptr)
        container.release()->orphan();
}

void ContainedComponent::initContainer(const juce::ValueTree& node, juce::Component& control)
{
    // A control that is already placed keeps its place across the swap.
    juce::Component* parent = nullptr;
    juce::Point<int> position = control.getPosition();
    if (container != nullptr)
    {
        parent = container->getParentComponent();
        position = container->getRequestedPosition();
        container.reset();
    }
    else
    {
        parent = control.getParentComponent();
    }

    container = DecorationFactory::createContainer(node.getChildWithName("Container"), control);

    if (parent != nullptr && control.getParentComponent() != parent)
    {
        control.setTopLeftPosition(position);
        parent->addChildComponent(control);
    }
    else if (parent != nullptr && container != nullptr)
    {
        // Already in its parent: the new container takes its place now.
        container->componentParentHierarchyChanged(control);
    }
}

void ContainedComponent::initContainer(const juce::XmlElement& element, juce::Component& control)
{
    initContainer(juce::ValueTree::fromXml(element), control);
}

void ContainedComponent::deleteContainer()
{
    container.reset();
}

//==============================================================================
ContainedComponent::Container::Container(juce::Component& controlToWrap)
    : control(controlToWrap)
{
    setInterceptsMouseClicks(false, true);
    control.addComponentListener(this);
}

ContainedComponent::Container::~Container()
{
    cancelPendingUpdate();
    if (controlGone)
        return;
    control.removeComponentListener(this);
    if (control.getParentComponent() == this)
        removeChildComponent(&control);
}

void ContainedComponent::Container::orphan()
{
    if (controlGone)
    {
        delete this;
        return;
    }
    orphaned = true;
    cancelPendingUpdate();
}

void ContainedComponent::Container::componentBeingDeleted(juce::Component& component)
{
    if (&component != &control)
        return;

    // The control is now a plain juce::Component: taking it out is safe.
    control.removeComponentListener(this);
    if (control.getParentComponent() == this)
        removeChildComponent(&control);
    controlGone = true;
    if (orphaned)
        delete this;
}

juce::BorderSize<int> ContainedComponent::Container::getInsets() const
{
    return {};
}

void ContainedComponent::Container::updateLayout()
{
}

void ContainedComponent::Container::paintDecoration(juce::Graphics&)
{
}

void ContainedComponent::Container::updateVisibility()
{
}

void ContainedComponent::Container::paint(juce::Graphics& g)
{
    if (decorationVisible)
        paintDecoration(g);
}

void ContainedComponent::Container::setDecorationVisible(bool shouldBeVisible)
{
    if (decorationVisible == shouldBeVisible)
        return;
    decorationVisible = shouldBeVisible;
    updateVisibility();
    repaint();
}

void ContainedComponent::Container::componentParentHierarchyChanged(juce::Component& component)
{
    // Moving the control into this container passes through "no parent".
    if (&component != &control || adopting || orphaned)
        return;

    auto* parent = control.getParentComponent();
    if (parent == this)
        return;
    if (parent == nullptr)
    {
        // The control was taken out of the container: the decoration goes too.
        if (auto* ownParent = getParentComponent())
            ownParent->removeChildComponent(this);
        return;
    }
    adoptControl(*parent);
}

void ContainedComponent::Container::adoptControl(juce::Component& newParent)
{
    {
        const juce::ScopedValueSetter<bool> adoptingNow(adopting, true);
        setVisible(control.isVisible());
        newParent.addChildComponent(this);
        addChildComponent(control);
    }
    // The control's bounds still hold the position the layout gave it.
    componentMovedOrResized(control, true, true);
}

void ContainedComponent::Container::componentMovedOrResized(juce::Component& component, bool wasMoved,
                                                            bool wasResized)
{
    if (&component != &control || orphaned || control.getParentComponent() != this || placingControl)
        return;

    // Every move the control did not make itself is a new requested position;
    // the latest one wins when the deferred move runs.
    if (wasMoved)
    {
        requestedPosition = control.getPosition();
        laidOut = true;
    }
    if (wasResized)
    {
        updateLayout();
        const auto insets = getInsets();
        setSize(control.getWidth() + insets.getLeftAndRight(), control.getHeight() + insets.getTopAndBottom());
    }
    if (laidOut)
    {
        placeControl();
        triggerAsyncUpdate();
    }
}

void ContainedComponent::Container::placeControl()
{
    const juce::ScopedValueSetter<bool> placing(placingControl, true);
    const auto insets = getInsets();
    control.setTopLeftPosition(insets.getLeft(), insets.getTop());
}

void ContainedComponent::Container::componentVisibilityChanged(juce::Component& component)
{
    if (&component == &control && ! orphaned)
        setVisible(control.isVisible());
}

void ContainedComponent::Container::handleAsyncUpdate()
{
    const auto insets = getInsets();
    setTopLeftPosition(requestedPosition - juce::Point<int>(insets.getLeft(), insets.getTop()));
}

void ContainedComponent::Container::relayout()
{
    if (control.getParentComponent() != this)
    {
        updateLayout();
        return;
    }
    componentMovedOrResized(control, false, true);
}
