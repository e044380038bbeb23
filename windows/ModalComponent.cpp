/*
 * Shows a component above the rest of the nearest Desktop ancestor by moving it onto a
 * CoveringWindow that fills that ancestor's modal area. The covering window is created with the
 * component and owned by it, attached on the first showAt and reused afterwards. It follows the
 * Desktop's size through a component listener and asks the component to place itself again
 * whenever it is resized. Hiding leaves the component on the covering window and only hides both.
 */
#include "windows/ModalComponent.h"

#include "windows/ScaledGUI.h"

#include <cmath>

/** Fills the editor's modal area at the GUI scale, so that whatever it holds
    is laid out in unscaled units and appears at the skin's scale. */
class ModalComponent::CoveringWindow : public juce::Component, private juce::ComponentListener
{
public:
    explicit CoveringWindow(ModalComponent& ownerToUse) : owner(ownerToUse)
    {
        // The window itself lets clicks through to the editor; only its children, such as the
        // shown component, take them.
        setInterceptsMouseClicks(false, true);
    }

    ~CoveringWindow() override { detach(); }

    void attachTo(juce::Component& desktopComponent)
    {
        detach();
        // Held through a SafePointer, so a deleted desktop reads as null in detach and
        // followDesktop.
        desktop = &desktopComponent;
        desktop->addComponentListener(this);
        desktop->addChildComponent(this);
        followDesktop();
    }

    void detach()
    {
        if (desktop != nullptr)
        {
            desktop->removeComponentListener(this);
            desktop->removeChildComponent(this);
        }
        desktop = nullptr;
    }

    void followDesktop()
    {
        auto* d = dynamic_cast<Desktop*>(desktop.getComponent());
        // Without a Desktop the current bounds stay.
        if (d == nullptr)
            return;
        // The largest whole-unit area that stays inside the modal area at the
        // GUI scale: rounding outwards would let menus poke past the editor.
        const auto scale = ScaledGUI::getInstance()->getScale();
        // A modal area of 801 by 601 at scale 2 gives 400.5 by 300.5, floored to 400 by 300, which
        // scales back to 800 by 600 inside the editor; jmax keeps the size from going negative.
        const auto area = d->getModalArea().toFloat() / scale;
        const auto left = std::ceil(area.getX()), top = std::ceil(area.getY());
        const auto right = std::floor(area.getRight()), bottom = std::floor(area.getBottom());
        setTransform({});
        setBounds(juce::Rectangle<float>::leftTopRightBottom(left, top, juce::jmax(left, right), juce::jmax(top, bottom))
                      .toNearestInt());
        ScaledGUI::getInstance()->applyScale(*this);
    }

    void paint(juce::Graphics& g) override
    {
        if (owner.wantsDimming())
            g.fillAll(juce::Colours::black.withAlpha(0.25f));
    }

    // Every resize, including those from followDesktop, lets the owner place itself again.
    void resized() override { owner.positionComponent(); }

private:
    void componentMovedOrResized(juce::Component&, bool, bool wasResized) override
    {
        // Only size changes are followed; the modal area is read in the desktop's own coordinates,
        // which a move leaves unchanged.
        if (wasResized)
            followDesktop();
    }

    void componentBeingDeleted(juce::Component&) override
    {
        // The shown component is hidden and the desktop forgotten; the component stays a child of
        // this window.
        owner.setVisible(false);
        detach();
    }

    ModalComponent& owner;
    juce::Component::SafePointer<juce::Component> desktop;
};

ModalComponent::ModalComponent() : coveringWindow(std::make_unique<CoveringWindow>(*this)) {}

ModalComponent::~ModalComponent()
{
    // The component leaves the covering window before that window is destroyed, and resetting it
    // then detaches it from the desktop.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
    coveringWindow.reset();
}

juce::Component* ModalComponent::findDesktopComponent(juce::Component* start)
{
    for (auto* c = start; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<Desktop*>(c) != nullptr)
            return c;
    return nullptr;
}

juce::Component* ModalComponent::getCoveringWindow() const noexcept
{
    // Null before the first showAt and after the desktop was deleted, since the window then has no
    // parent.
    return coveringWindow->getParentComponent() != nullptr ? coveringWindow.get() : nullptr;
}

bool ModalComponent::showAt(juce::Point<int> position, juce::Component* relativeTo)
{
    // Already on the covering window: attaching is skipped, but storing the position and showing
    // still run.
    if (getParentComponent() != coveringWindow.get())
    {
        // The desktop is looked for from the current parent first, then from relativeTo.
        auto* desktop = findDesktopComponent(getParentComponent());
        if (desktop == nullptr && relativeTo != nullptr)
            desktop = findDesktopComponent(relativeTo);
        if (desktop == nullptr)
            return false;
        coveringWindow->attachTo(*desktop);
        coveringWindow->addChildComponent(this);
    }

    // Converted after attaching, so the covering window's place inside the editor is already set.
    storedPosition = relativeTo != nullptr ? coveringWindow->getLocalPoint(relativeTo, position) : position;
    coveringWindow->followDesktop();
    coveringWindow->setVisible(true);
    coveringWindow->toFront(false);
    positionComponent();
    setVisible(true);
    return true;
}

void ModalComponent::hide()
{
    setVisible(false);
    coveringWindow->setVisible(false);
    coveringWindow->toBack();
}

void ModalComponent::positionComponent()
{
    if (placementMode == 1)
        setTopLeftPosition(storedPosition);
}
