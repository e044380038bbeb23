/*
 * A display-only film strip is built from a layout node (name, position, image, binding,
 * container) or from a bare name in code. It ignores clicks for itself and its children. Its frame
 * follows the bound parameter's normalised value. Its size follows the strip's frame, with a
 * placeholder when there is no image.
 */
#include "skin/controls/ImgAnim.h"

#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/ParameterAccessibility.h"

ImgAnim::ImgAnim(const juce::ValueTree& node, Skin& skin)
{
    setInterceptsMouseClicks(false, false);
    ControlAttributes::applyNameAndPosition(*this, node);
    loadImage(node, skin);
    // This runs before binding, so the size and placeholder are settled before the first parameter
    // update.
    imageChanged();
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

ImgAnim::ImgAnim(const juce::String& name)
{
    setInterceptsMouseClicks(false, false);
    setName(name);
}

ImgAnim::~ImgAnim()
{
    deleteContainer();
    removePlaceholder();
}

void ImgAnim::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    setFrameProportion(p->getNormalisedValue());
}

void ImgAnim::setStripImage(const juce::Image& image, int frameCount)
{
    // The size and placeholder are refreshed only when setImage reports a change.
    if (setImage(image, frameCount))
        imageChanged();
}

void ImgAnim::imageChanged()
{
    if (hasImage())
        setSize(getStrip().getFrameWidth(), getStrip().getFrameHeight());
    showPlaceholder(*this, !hasImage(), "ImgAnim");
    repaint();
}

void ImgAnim::paint(juce::Graphics& g)
{
    if (hasImage())
        drawFrame(g);
}

std::unique_ptr<juce::AccessibilityHandler> ImgAnim::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    // The lambda reads the parameter on every call, so a later rebinding is seen.
    binding.parameter = [this] { return getParameter(); };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::progressBar,
                                                           std::move(binding));
}
