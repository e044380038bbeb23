/*
 * A three-frame rocker acts on mouse press. mouseDown picks the less or more half, shows its
 * pressed frame and fires the mapped event value at once. While dragging, the pressed frame shows
 * only while the pointer stays inside. Release always returns to rest. pressedFrame records an
 * accepted press; atRest means none (disabled or editor click), so dragging then changes nothing.
 */
#include "skin/controls/GFXRocker.h"

#include "skin/controls/ControlPlaceholder.h"

#include "skin/controls/EditorClick.h"

GFXRocker::GFXRocker(const juce::String& name) : juce::Component(name) {}

GFXRocker::~GFXRocker() = default;

void GFXRocker::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    BaseGFXController::initFromXml(element, skin);
    if (element == nullptr)
    {
        giveSizeIfEmpty(*this);
        return;
    }
    horizontal = element->getStringAttribute("type", "vertical") == "horizontal";
    // Three frames: less pressed, at rest, more pressed.
    if (hasImage())
    {
        setImage(getStrip().getImage(), 3);
        imageChanged();
    }
    // The rocker starts at the rest frame whether or not there is a strip.
    show(atRest);
    giveSizeIfEmpty(*this);
}

void GFXRocker::setEventValue(const juce::String& eventName, int value)
{
    if (eventName == "onLessClick")
        onLess = value;
    else if (eventName == "onMoreClick")
        onMore = value;
    else if (eventName == "onLessClickWithCtrl")
        onLessWithCtrl = value;
    else if (eventName == "onMoreClickWithCtrl")
        onMoreWithCtrl = value;
}

void GFXRocker::sizeChanged()
{
    setSize(getGfxBounds().getWidth(), getGfxBounds().getHeight());
}

void GFXRocker::positionChanged()
{
    setTopLeftPosition(getGfxBounds().getPosition());
}

void GFXRocker::imageChanged()
{
    BaseGFXController::imageChanged();
    sizeChanged();
}

void GFXRocker::show(int frame)
{
    shown = frame;
    ImageStripComponent::setFrame(frame);
    repaint();
}

void GFXRocker::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled() || isEditorClick(e))
    {
        // A rejected press leaves pressedFrame at rest, so mouseDrag ignores the drag.
        pressedFrame = atRest;
        return;
    }
    // The split is at half the size: with a width of 40, x = 19.5 is "less" and x = 20 is "more".
    const bool less = horizontal ? e.position.x < (float) getWidth() / 2.0f : e.position.y < (float) getHeight() / 2.0f;
    pressedFrame = less ? lessPressed : morePressed;
    show(pressedFrame);

    const bool ctrl = e.mods.isCommandDown();
    // With command held only the ctrl mappings count; an unset ctrl value fires nothing, with no
    // fallback to the plain one.
    const int value = less ? (ctrl ? onLessWithCtrl : onLess) : (ctrl ? onMoreWithCtrl : onMore);
    if (value != -1)
        notifyEvent(value);
}

void GFXRocker::mouseDrag(const juce::MouseEvent& e)
{
    if (pressedFrame != atRest)
        show(getLocalBounds().contains(e.getPosition()) ? pressedFrame : atRest);
}

void GFXRocker::mouseUp(const juce::MouseEvent&)
{
    // Release resets even after an ignored press.
    pressedFrame = atRest;
    show(atRest);
}

void GFXRocker::paint(juce::Graphics& g)
{
    if (hasImage())
    {
        drawFrame(g);
        return;
    }
    // Fallback: two halves with a 2-pixel gap, the pressed one highlighted.
    auto bounds = getLocalBounds().toFloat();
    // For a height of 20, the top half keeps y 0 to 9 and the bottom y 11 to 20, leaving the
    // 2-pixel gap.
    auto first = horizontal ? bounds.removeFromLeft(bounds.getWidth() / 2.0f).withTrimmedRight(1.0f)
                            : bounds.removeFromTop(bounds.getHeight() / 2.0f).withTrimmedBottom(1.0f);
    auto second = horizontal ? bounds.withTrimmedLeft(1.0f) : bounds.withTrimmedTop(1.0f);
    const juce::Colour normal(0xff808080), pressed(0xffd0d0d0);
    g.setColour(shown == lessPressed ? pressed : normal);
    g.fillRect(first);
    g.setColour(shown == morePressed ? pressed : normal);
    g.fillRect(second);
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), 1);
}
