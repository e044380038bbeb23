#include "skin/controls/ImgButton.h"

#include "parameters/BoolParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"

ImgButton::ImgButton(const juce::ValueTree& node, Skin& skin) : juce::Button(juce::String())
{
    ControlAttributes::applyNameAndPosition(*this, node);
    setClickingTogglesState(ControlAttributes::boolean(node, "toggle"));
    segmented = isToggleButton() && ControlAttributes::boolean(node, "segmented");
    setTriggeredOnMouseDown(ControlAttributes::boolean(node, "clickOnPress"));
    // Space and Return press a focused button; a click never moves the focus.
    setMouseClickGrabsKeyboardFocus(false);

    loadImage(node, skin);
    imageChanged();
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

ImgButton::~ImgButton()
{
    deleteContainer();
    removePlaceholder();
}

bool ImgButton::acceptsParameter(Parameter* p)
{
    return dynamic_cast<BoolParameter*>(p) != nullptr;
}

void ImgButton::parameterAdded(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setTitle(p->getName());
}

void ImgButton::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;

    const juce::ScopedValueSetter<bool> guard(mirroring, true);
    if (isToggleButton())
        setToggleState(p->getBoolValue(), juce::dontSendNotification);
    else if (!isDown())
        setState(p->getBoolValue() ? juce::Button::buttonDown : juce::Button::buttonNormal);
    refreshFrame();
}

int ImgButton::frameForState() const
{
    if (!isEnabled())
        return 0;
    if (isToggleButton())
    {
        const int on = getToggleState() ? 1 : 0;
        if (getNumFrames() >= 3)
            return 2 * on + (isOver() && isDown() ? 1 : 0);
        return on;
    }
    return isDown() ? 1 : 0;
}

void ImgButton::refreshFrame()
{
    ImageStripComponent::setFrame(frameForState());
}

void ImgButton::paintButton(juce::Graphics& g, bool, bool)
{
    refreshFrame();
    if (hasImage())
        drawFrame(g);
}

void ImgButton::clicked()
{
    if (mouseGesture)
    {
        // Two segments: a click picks the half it lands on, so the lit
        // one clicked again stays lit.
        if (segmented)
            setToggleState(pressOnRight, juce::dontSendNotification);
        refreshFrame();
        if (isToggleButton())
            writeDown(getToggleState());
        return;
    }
    refreshFrame();

    // A click from the keyboard or a screen reader has no mouse gesture
    // around it: it is its own gesture, so hosts still record it. A
    // momentary button gives one press-and-release pulse.
    beginGesture();
    if (isToggleButton())
    {
        writeDown(getToggleState());
    }
    else
    {
        writeDown(true);
        writeDown(false);
    }
    endGesture();
}

void ImgButton::buttonStateChanged()
{
    refreshFrame();
    // A momentary button follows the mouse held on it. The toolkit also
    // flashes the button after quick clicks and on key presses: those state
    // changes are only a look and write nothing.
    if (isToggleButton() || mirroring || !mouseGesture || releasing)
        return;
    if (isDown() != lastWrittenDown)
        writeDown(isDown());
}

void ImgButton::writeDown(bool down)
{
    lastWrittenDown = down;
    setParameterBoolValue(down);
    notifyListeners();
}

void ImgButton::enablementChanged()
{
    juce::Button::enablementChanged();
    refreshFrame();
}

void ImgButton::imageChanged()
{
    if (hasImage())
        setSize(getStrip().getFrameWidth(), getStrip().getFrameHeight());
    showPlaceholder(*this, !hasImage(), "ImgButton");
    refreshFrame();
    repaint();
}

void ImgButton::mouseDown(const juce::MouseEvent& e)
{
    ignoringMouse = isEditorClick(e);
    if (ignoringMouse)
        return;
    mouseGesture = true;
    pressOnRight = e.x >= getWidth() / 2;
    beginGesture();
    juce::Button::mouseDown(e);
}

void ImgButton::mouseDrag(const juce::MouseEvent& e)
{
    if (!ignoringMouse)
        juce::Button::mouseDrag(e);
}

void ImgButton::mouseUp(const juce::MouseEvent& e)
{
    if (std::exchange(ignoringMouse, false))
        return;
    {
        const juce::ScopedValueSetter<bool> release(releasing, true);
        juce::Button::mouseUp(e);
    }
    if (!isToggleButton() && lastWrittenDown)
        writeDown(false);
    if (std::exchange(mouseGesture, false))
        endGesture();
}
