/*
 * Keeps one process-wide GUI scale in a singleton created on first call, and applies that scale to
 * components as a uniform transform. setScaledBounds sizes a component in unscaled units so that,
 * once transformed, it covers a given area of its parent. PopupMenuTargetComponent uses it to
 * cover another component inside that component's nearest desktop component.
 */
#include "windows/ScaledGUI.h"

#include "windows/ModalComponent.h"

#include <cmath>

namespace
{
ScaledGUI* theInstance = nullptr;

constexpr float smallestScale = 0.25f;
constexpr float largestScale = 8.0f;
} // namespace

ScaledGUI* ScaledGUI::getInstance()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (theInstance == nullptr)
        theInstance = new ScaledGUI();
    return theInstance;
}

ScaledGUI::~ScaledGUI()
{
    if (theInstance == this)
        theInstance = nullptr;
}

void ScaledGUI::setScale(float newScale)
{
    if (!std::isfinite(newScale) || newScale < smallestScale || newScale > largestScale)
        return;
    scale = newScale;
}

void ScaledGUI::applyScale(juce::Component& component) const
{
    component.setTransform(scale == 1.0f ? juce::AffineTransform() : juce::AffineTransform::scale(scale));
}

void ScaledGUI::setScaledBounds(juce::Component& component, juce::Rectangle<int> area) const
{
    // Clear the transform first: setBounds works in the parent's units only
    // once the old transform no longer applies.
    component.setTransform({});
    // At scale 2, an area {30, 20, 200, 100} becomes the bounds {15, 10, 100, 50}, which the
    // transform then draws back over the original area. Fractions are rounded outwards.
    const auto unscaled = area.toFloat() / scale;
    component.setBounds(unscaled.getSmallestIntegerContainer());
    applyScale(component);
}

int ScaledGUI::getScaledWidth(const juce::Component& component) const
{
    return (int) std::ceil((float) component.getWidth() * scale);
}

//==============================================================================
ScaledGUI::PopupMenuTargetComponent::PopupMenuTargetComponent(juce::Component* over)
{
    setInterceptsMouseClicks(false, false);
    // The search for the desktop component starts at over's parent.
    auto* editor = over != nullptr ? ModalComponent::findDesktopComponent(over->getParentComponent()) : nullptr;
    if (editor == nullptr)
        return;

    const auto areaInEditor = editor->getLocalArea(over, over->getLocalBounds());
    ScaledGUI::getInstance()->setScaledBounds(*this, areaInEditor);
    editor->addChildComponent(this);
    // It is sent behind the editor's other children, and because it passes clicks through, the
    // user never notices it.
    toBack();
}

ScaledGUI::PopupMenuTargetComponent::~PopupMenuTargetComponent()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
}
