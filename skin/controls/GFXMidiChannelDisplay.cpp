/*
 * A vertical-drag rotary slider over 0 to 1 stands for a MIDI channel, drawn as a strip frame or
 * as "ALL" or a channel number. Parameter updates set the slider value without notification, so
 * they never write back. A user change reaches valueChanged, which writes the normalised value to
 * the parameter and tells the controller listeners. Drag start and stop bracket the parameter's
 * change gesture, and editor clicks are held back from the slider from press to release.
 */
#include "skin/controls/GFXMidiChannelDisplay.h"

#include "skin/controls/ControlPlaceholder.h"

#include "skin/controls/EditorClick.h"

GFXMidiChannelDisplay::GFXMidiChannelDisplay(const juce::String& name) : juce::Slider(name)
{
    setSliderStyle(juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setRange(0.0, 1.0, 0.0);
    // Setting the value without notification keeps valueChanged from writing to a parameter during
    // construction.
    setValue(0.0, juce::dontSendNotification);
    setMouseClickGrabsKeyboardFocus(false);
}

GFXMidiChannelDisplay::~GFXMidiChannelDisplay() = default;

void GFXMidiChannelDisplay::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    BaseGFXController::initFromXml(element, skin);
    // The slider takes the bounds the controller stored from the layout.
    setBounds(getGfxBounds());
    ImageStripComponent::setFrame(frameForValue());
    giveSizeIfEmpty(*this);
}

void GFXMidiChannelDisplay::updateFromParameter(Parameter* p)
{
    // Only the bound parameter moves the slider; other or null parameters are ignored.
    if (p == nullptr || p != getParameter())
        return;
    // dontSendNotification keeps valueChanged from writing the same value back to the parameter.
    setValue((double) p->getNormalisedValue(), juce::dontSendNotification);
    ImageStripComponent::setFrame(frameForValue());
    repaint();
}

int GFXMidiChannelDisplay::frameForValue() const
{
    const int n = getNumFrames();
    // With fewer than two frames, or while disabled, frame 0 is shown; values use frames 1 to n-1.
    // With 18 frames, 0.5 gives floor(0.5 x 16 + 0.5) + 1 = 9, 0 gives 1 and 1 gives 17.
    if (!isEnabled() || n < 2)
        return 0;
    return (int) std::floor(juce::jlimit(0.0, 1.0, getValue()) * (n - 2) + 0.5) + 1;
}

juce::String GFXMidiChannelDisplay::channelText() const
{
    // The value is scaled to 0 to 16 and rounded: 0 shows "ALL", 0.0625 shows 1 and 1.0 shows 16.
    const int channel = (int) std::lround(juce::jlimit(0.0, 1.0, getValue()) * 16.0);
    return channel == 0 ? juce::String("ALL") : juce::String(channel);
}

void GFXMidiChannelDisplay::sizeChanged()
{
    // Any resize is undone by reapplying the stored layout size.
    setSize(getGfxBounds().getWidth(), getGfxBounds().getHeight());
}

void GFXMidiChannelDisplay::positionChanged()
{
    setTopLeftPosition(getGfxBounds().getPosition());
}

void GFXMidiChannelDisplay::imageChanged()
{
    BaseGFXController::imageChanged();
    sizeChanged();
}

void GFXMidiChannelDisplay::paint(juce::Graphics& g)
{
    if (hasImage())
    {
        drawFrame(g);
        return;
    }
    g.setColour(findColour(juce::Label::textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
    // The text is 80% of the component height, never below 1.
    g.setFont(juce::Font("Tahoma", juce::jmax(1.0f, (float) getHeight() * 0.8f), juce::Font::plain));
    g.drawText(channelText(), getLocalBounds(), juce::Justification::centred, false);
}

void GFXMidiChannelDisplay::valueChanged()
{
    ImageStripComponent::setFrame(frameForValue());
    if (auto* p = getParameter())
        p->setNormalisedValue((float) getValue(), true);
    notifyListeners();
    repaint();
}

void GFXMidiChannelDisplay::startedDragging()
{
    if (auto* p = getParameter())
        p->beginChangeGesture();
    notifyGestureStarted();
}

void GFXMidiChannelDisplay::stoppedDragging()
{
    if (auto* p = getParameter())
        p->endChangeGesture();
    notifyGestureEnded();
}

void GFXMidiChannelDisplay::enablementChanged()
{
    // The base runs first so the enabled state is current when frame 0 or the value's frame is
    // chosen.
    juce::Slider::enablementChanged();
    ImageStripComponent::setFrame(frameForValue());
}

void GFXMidiChannelDisplay::mouseDown(const juce::MouseEvent& e)
{
    ignoringMouse = isEditorClick(e);
    if (!ignoringMouse)
        juce::Slider::mouseDown(e);
}

void GFXMidiChannelDisplay::mouseDrag(const juce::MouseEvent& e)
{
    if (!ignoringMouse)
        juce::Slider::mouseDrag(e);
}

void GFXMidiChannelDisplay::mouseUp(const juce::MouseEvent& e)
{
    // std::exchange clears the flag, so the next press is judged afresh.
    if (!std::exchange(ignoringMouse, false))
        juce::Slider::mouseUp(e);
}
