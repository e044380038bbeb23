/*
 * A button shows one state index from 0 to states - 1, taken from the bound parameter or from
 * setState. Its frame combines the state, the press in "3D" style and the blink phase. A click
 * never changes the state; it fires the event value mapped to it through notifyEvent. initFromXml
 * reads the layout, reloads the strip with the right frame count, and only then syncs to the
 * parameter, so the state is quantised against the final state count. Editor clicks never reach
 * the button.
 */
#include "skin/controls/GFXMultiStateButton.h"

#include "skin/controls/ControlPlaceholder.h"

#include "skin/LayoutValues.h"
#include "skin/controls/EditorClick.h"

namespace
{
/** A layout may ask for many states; more than this is nonsense for a button. */
constexpr int maxStates = 256;
} // namespace

GFXMultiStateButton::GFXMultiStateButton(const juce::String& name) : juce::Button(name)
{
    setName(name);
    setWantsKeyboardFocus(false);
}

GFXMultiStateButton::~GFXMultiStateButton() = default;

void GFXMultiStateButton::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    BaseGFXController::initFromXml(element, skin);
    if (element == nullptr)
    {
        giveSizeIfEmpty(*this);
        return;
    }

    threeD = element->getStringAttribute("style", "2D") == "3D";
    const int requested = LayoutValues::readInt(element->getStringAttribute("states", "2"));
    // Fewer than two requested states become 2 and more than 256 are capped: "1" gives 2 and
    // "1000" gives 256.
    states = requested > 1 ? juce::jmin(requested, maxStates) : 2;
    setTriggeredOnMouseDown(element->getStringAttribute("clickEvent", "onRelease") == "onPress");
    setRadioGroupId(LayoutValues::readInt(element->getStringAttribute("radioGroupId")));

    // The strip holds one frame per state, or two ("3D": released, pressed).
    if (hasImage())
    {
        // With 4 states, a "3D" strip is cut into 8 frames and a "2D" strip into 4.
        setImage(getStrip().getImage(), threeD ? 2 * states : states);
        imageChanged();
    }
    // The sync comes after states is set, because the state is rounded against the state count.
    if (auto* p = getParameter())
        updateFromParameter(p);
    refreshFrame();
    giveSizeIfEmpty(*this);
}

void GFXMultiStateButton::setEventValue(const juce::String& eventName, int value)
{
    // Unknown event names are ignored.
    if (eventName == "onClick")
        onClick = value;
    else if (eventName == "onClickWithCtrl")
        onClickWithCtrl = value;
    else if (eventName == "onClickWithShift")
        onClickWithShift = value;
    else if (eventName == "onRightClick")
        onRightClick = value;
}

void GFXMultiStateButton::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    setTitle(p->getName());
    const float n = juce::jlimit(0.0f, 1.0f, p->getNormalisedValue());
    // With 5 states, 0.6 gives floor(2.4 + 0.5) = 2 and 0.7 gives floor(2.8 + 0.5) = 3.
    state = (int) std::floor(n * (float) (states - 1) + 0.5f);
    refreshFrame();
}

void GFXMultiStateButton::setState(int newState)
{
    // setState(7) with 4 states shows state 3.
    state = juce::jlimit(0, states - 1, newState);
    refreshFrame();
}

int GFXMultiStateButton::frameForState() const
{
    int shown = state;
    if (isBlinking() && !getBlinkState())
        shown = state == 0 ? states - 1 : 0;
    // In "3D" style, state 2 held down gives frame 2 x 2 + 1 = 5.
    return threeD ? 2 * shown + (isDown() ? 1 : 0) : shown;
}

void GFXMultiStateButton::refreshFrame()
{
    ImageStripComponent::setFrame(frameForState());
    repaint();
}

void GFXMultiStateButton::sizeChanged()
{
    setSize(getGfxBounds().getWidth(), getGfxBounds().getHeight());
}

void GFXMultiStateButton::positionChanged()
{
    setTopLeftPosition(getGfxBounds().getPosition());
}

void GFXMultiStateButton::imageChanged()
{
    BaseGFXController::imageChanged();
    sizeChanged();
}

void GFXMultiStateButton::blinkStateChanged()
{
    refreshFrame();
}

void GFXMultiStateButton::buttonStateChanged()
{
    refreshFrame();
}

void GFXMultiStateButton::paintButton(juce::Graphics& g, bool, bool down)
{
    if (hasImage())
    {
        drawFrame(g);
        return;
    }
    // Fallback without an image: a small square with a dot growing with the state.
    const auto square = getLocalBounds().toFloat().withSizeKeepingCentre(16.0f, 16.0f);
    g.setColour(down ? juce::Colour(0xff505050) : juce::Colour(0xff909090));
    g.fillRect(square);
    g.setColour(juce::Colours::black);
    g.drawRect(square, 1.0f);
    // The dot grows from 2 pixels at state 0 to 12 at the last state.
    const float diameter = (float) state / (float) juce::jmax(1, states - 1) * 10.0f + 2.0f;
    g.setColour(juce::Colours::white);
    g.fillEllipse(square.withSizeKeepingCentre(diameter, diameter));
}

void GFXMultiStateButton::clicked(const juce::ModifierKeys& modifiers)
{
    // A command-down click fires the ctrl value only when it is mapped; otherwise it falls back to
    // onClick.
    if (modifiers.isCommandDown() && onClickWithCtrl != -1)
        notifyEvent(onClickWithCtrl);
    else if (onClick != -1)
        notifyEvent(onClick);
}

void GFXMultiStateButton::mouseDown(const juce::MouseEvent& e)
{
    ignoringMouse = isEditorClick(e);
    if (!ignoringMouse)
        juce::Button::mouseDown(e);
}

void GFXMultiStateButton::mouseUp(const juce::MouseEvent& e)
{
    // The flag is cleared on release, so an ignored press never blocks the next one.
    if (!std::exchange(ignoringMouse, false))
        juce::Button::mouseUp(e);
}
