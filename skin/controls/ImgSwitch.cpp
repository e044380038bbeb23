/*
 * Builds a multi-position switch from a skin node and keeps a slider value, a film-strip frame and
 * an integer parameter in step. The constructor reads the style, drag, frame and border
 * attributes, then loads the image and binds the parameter. parameterAdded sets the slider range,
 * and updateFromParameter mirrors the value without notification. Every user change goes through
 * valueChanged, which selects the frame and writes the rounded value back inside a gesture. Rotary
 * switches map values to frames through SwitchFrames over the imgFrames range; linear ones use a
 * proportion of the usable frames, with the border ends shaping the drag track.
 */
#include "skin/controls/ImgSwitch.h"

#include "parameters/IntParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/ParameterAccessibility.h"

namespace
{
/** Two integers separated by ";"; a single one stands for both. */
std::pair<int, int> readPair(const juce::String& text)
{
    const auto parts = juce::StringArray::fromTokens(text, ";", {});
    // Empty text has no tokens and yields {0, 0}; "3" yields {3, 3}; " 2 ; 7 " yields {2, 7} after
    // trimming. Tokens after the second are ignored.
    const int a = parts.isEmpty() ? 0 : parts[0].trim().getIntValue();
    const int b = parts.size() < 2 ? a : parts[1].trim().getIntValue();
    return {a, b};
}
} // namespace

ImgSwitch::ImgSwitch(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);

    const auto style = ControlAttributes::text(node, "style", "Rotary");
    // Any other style text, including a missing attribute, makes the switch rotary.
    rotary = style != "Vertical" && style != "Horizontal";
    setSliderStyle(rotary                ? juce::Slider::RotaryVerticalDrag
                   : style == "Vertical" ? juce::Slider::LinearVertical
                                         : juce::Slider::LinearHorizontal);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    noDrag = ControlAttributes::boolean(node, "noDrag");
    hasExtraFrame = ControlAttributes::boolean(node, "imgHasExtraFrame");

    // The thumb size is clamped to 0..maxCoordinate before LF halves it into the thumb radius,
    // which sets where the slider track ends.
    const int thumb = juce::jlimit(0, ControlAttributes::maxCoordinate, ControlAttributes::integer(node, "thumb"));
    // The look-and-feel is owned by this switch. The destructor detaches it before the unique_ptr
    // member is destroyed.
    lookAndFeel = std::make_unique<LF>(thumb);
    setLookAndFeel(lookAndFeel.get());

    // imgFrames has no default, so a missing attribute gives first = last = 0.
    std::tie(imgFramesFirst, imgFramesLast) = readPair(ControlAttributes::text(node, "imgFrames"));
    std::tie(borderStart, borderEnd) = readPair(ControlAttributes::text(node, "border", "0;0"));
    borderStart = juce::jlimit(0, ControlAttributes::maxCoordinate, borderStart);
    borderEnd = juce::jlimit(0, ControlAttributes::maxCoordinate, borderEnd);

    // Until a parameter is bound, the switch has the two positions 0 and 1 in whole steps;
    // parameterAdded replaces this range.
    setRange(0.0, 1.0, 1.0);
    setValue(0.0, juce::dontSendNotification);
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);

    // imageChanged must follow loadImage: it sizes the component to one frame, shows or hides the
    // placeholder and selects the frame for the initial value 0.
    loadImage(node, skin);
    imageChanged();
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

ImgSwitch::~ImgSwitch()
{
    // The container and placeholder are removed first, and the look-and-feel is detached while
    // lookAndFeel still owns it.
    deleteContainer();
    removePlaceholder();
    setLookAndFeel(nullptr);
}

bool ImgSwitch::acceptsParameter(Parameter* p)
{
    // Only IntParameter and its subclasses pass; any other kind is refused.
    return dynamic_cast<IntParameter*>(p) != nullptr;
}

void ImgSwitch::parameterAdded(Parameter* p)
{
    // Parameters other than the bound one are ignored.
    if (auto* ip = dynamic_cast<IntParameter*>(p); ip != nullptr && p == getParameter())
    {
        // The bounds are ordered, so a reversed parameter range still gives low <= high. Example:
        // min 3 and max 3 give the slider range 3..4.
        const int low = juce::jmin(ip->getMinimum(), ip->getMaximum());
        const int high = juce::jmax(ip->getMinimum(), ip->getMaximum());
        // A one-item enumeration still needs a non-empty slider range.
        setRange((double) low, (double) juce::jmax(high, low + 1), 1.0);
    }
}

void ImgSwitch::updateFromParameter(Parameter* p)
{
    // Null and foreign parameters are ignored.
    if (p == nullptr || p != getParameter())
        return;
    // Without notification valueChanged does not run, so nothing is written back to the parameter
    // and the frame has to be selected explicitly.
    setValue((double) p->getIntValue(), juce::dontSendNotification);
    selectFrame();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

SwitchFrames::FrameRange ImgSwitch::getFrameRange() const
{
    // Computed on each call from the current frame count and the imgFrames pair.
    return SwitchFrames::rotaryRange(getNumFrames(), imgFramesFirst, imgFramesLast);
}

int ImgSwitch::frameForValue(double value) const
{
    const int low = (int) getMinimum(), high = (int) getMaximum();
    if (rotary)
        return SwitchFrames::rotaryFrame((int) std::lround(value), low, high, getFrameRange());

    // Example: range 0..4 and value 3 give 0.75. Values outside the range are clamped first, and a
    // single-valued range gives 0. linearFrame also receives the extra-frame flag and the enabled
    // state.
    const double proportion =
        high > low ? (juce::jlimit((double) low, (double) high, value) - low) / (high - low) : 0.0;
    return SwitchFrames::linearFrame(proportion, getNumFrames(), hasExtraFrame, isEnabled());
}

double ImgSwitch::valueOfFrame(int frame) const
{
    const int low = (int) getMinimum(), high = (int) getMaximum();
    if (rotary)
        return (double) SwitchFrames::rotaryValueOfFrame(frame, low, high, getFrameRange());

    // Example: 5 frames without the extra frame leave 4 usable steps, so with range 0..2 frame 2
    // gives proportion 0.5 and value 1. A strip too short for any step maps every frame to low.
    const int usable = getNumFrames() - (hasExtraFrame ? 2 : 1);
    if (usable <= 0)
        return low;
    const double proportion = juce::jlimit(0.0, 1.0, (double) frame / usable);
    return (double) std::lround(low + proportion * (high - low));
}

void ImgSwitch::selectFrame()
{
    // The call is qualified so that it only shows a frame and does not reach this class's setFrame
    // override, which would set the value again.
    ImageStripComponent::setFrame(frameForValue(getValue()));
}

bool ImgSwitch::setFrame(int frameIndex)
{
    // The index is clamped into the strip (0 when there are no frames). The shown frame is the one
    // the resulting value maps to, so a request can snap to a neighbouring frame. valueChanged and
    // the parameter write run later through the asynchronous notification.
    const double value = valueOfFrame(juce::jlimit(0, juce::jmax(0, getNumFrames() - 1), frameIndex));
    setValue(value, juce::sendNotificationAsync);
    return ImageStripComponent::setFrame(frameForValue(value));
}

int ImgSwitch::getPreviousFrame() const
{
    const auto range = getFrameRange();
    // A rotary switch with more than one frame in its range steps within that range; otherwise the
    // strip's own neighbour is used.
    if (rotary && range.first != range.last)
        return SwitchFrames::previousFrameInRange(getCurrentFrame(), range);
    return ImageStripComponent::getPreviousFrame();
}

int ImgSwitch::getNextFrame() const
{
    const auto range = getFrameRange();
    if (rotary && range.first != range.last)
        return SwitchFrames::nextFrameInRange(getCurrentFrame(), range);
    return ImageStripComponent::getNextFrame();
}

int ImgSwitch::getPreviousStep() const
{
    // The step starts from the value of the frame currently shown, not from getValue, and is
    // clamped to the minimum before it is mapped back to a frame.
    const double value = juce::jmax(getMinimum(), valueOfFrame(getCurrentFrame()) - 1.0);
    return frameForValue(value);
}

int ImgSwitch::getNextStep() const
{
    // Same as getPreviousStep, but one value up and clamped to the maximum.
    const double value = juce::jmin(getMaximum(), valueOfFrame(getCurrentFrame()) + 1.0);
    return frameForValue(value);
}

int ImgSwitch::trackLength() const
{
    // The track runs along the frame height for the vertical style and along the frame width
    // otherwise. Only linear styles reach this method.
    if (getSliderStyle() == juce::Slider::LinearVertical)
        return getStrip().getFrameHeight();
    return getStrip().getFrameWidth();
}

double ImgSwitch::proportionOfLengthToValue(double proportion)
{
    // A rotary switch keeps the slider's standard mapping. A linear one maps over the track length
    // in pixels, minus the border ends, onto the value range.
    if (rotary)
        return juce::Slider::proportionOfLengthToValue(proportion);
    return SwitchFrames::valueFromTrackProportion(proportion, trackLength(), borderStart, borderEnd, getMinimum(),
                                                  getMaximum());
}

double ImgSwitch::valueToProportionOfLength(double value)
{
    if (rotary)
        return juce::Slider::valueToProportionOfLength(value);
    return SwitchFrames::trackProportionFromValue(value, trackLength(), borderStart, borderEnd, getMinimum(),
                                                  getMaximum());
}

void ImgSwitch::valueChanged()
{
    selectFrame();
    // Changes without a drag (setFrame) get a gesture of their own.
    auto* p = getParameter();
    // During a drag, startedDragging has already opened a gesture, so no second one is nested.
    // Without a parameter, no gesture is opened.
    const bool ownGesture = p != nullptr && !p->isGestureActive();
    if (ownGesture)
        beginGesture();
    // The slider value is rounded to the nearest integer before it reaches the parameter.
    setParameterIntValue((int) std::lround(getValue()));
    notifyListeners();
    if (ownGesture)
        endGesture();
}

void ImgSwitch::startedDragging()
{
    // Opens the gesture that stoppedDragging closes and that valueChanged relies on during the
    // drag.
    beginGesture();
}

void ImgSwitch::stoppedDragging()
{
    endGesture();
}

void ImgSwitch::enablementChanged()
{
    juce::Slider::enablementChanged();
    // linearFrame receives isEnabled, so the frame is recomputed when the enabled state changes
    // and the strip carries the extra frame.
    if (hasExtraFrame)
        selectFrame();
}

void ImgSwitch::imageChanged()
{
    // With an image, the component takes the size of one frame. Without one, the size is kept and
    // the placeholder stands in.
    if (hasImage())
        setSize(getStrip().getFrameWidth(), getStrip().getFrameHeight());
    showPlaceholder(*this, !hasImage(), "ImgSwitch");
    selectFrame();
    repaint();
}

void ImgSwitch::paint(juce::Graphics& g)
{
    // Nothing is drawn without an image; the placeholder covers that case.
    if (hasImage())
        drawFrame(g);
}

void ImgSwitch::mouseDown(const juce::MouseEvent& e)
{
    // An editor click is swallowed for the whole press: the flag blocks mouseDrag and mouseUp
    // until mouseUp clears it.
    ignoringMouse = isEditorClick(e);
    if (!ignoringMouse)
        juce::Slider::mouseDown(e);
}

void ImgSwitch::mouseDrag(const juce::MouseEvent& e)
{
    // noDrag stops dragging only for linear styles; a rotary switch always drags.
    if (ignoringMouse || (noDrag && !rotary))
        return;
    juce::Slider::mouseDrag(e);
}

void ImgSwitch::mouseUp(const juce::MouseEvent& e)
{
    // std::exchange clears the flag and returns its old value, so the release of an ignored press
    // is not forwarded.
    if (!std::exchange(ignoringMouse, false))
        juce::Slider::mouseUp(e);
}

void ImgSwitch::setValueAsUser(double newValue)
{
    // The scoped notification calls startedDragging and stoppedDragging around the change, and the
    // synchronous notification runs valueChanged before this method returns.
    const juce::Slider::ScopedDragNotification gesture(*this);
    setValue(juce::jlimit(getMinimum(), getMaximum(), newValue), juce::sendNotificationSync);
}

bool ImgSwitch::keyPressed(const juce::KeyPress& key)
{
    const auto step = ArrowKeyStep::fromKey(key);
    // Returning false lets the key reach other handlers when it is not an arrow step or the switch
    // is disabled.
    if (step.direction == 0 || !isEnabled())
        return false;
    // A switch has no finer step than one position.
    setValueAsUser(getValue() + step.direction);
    // At either end the clamp leaves the value unchanged, but the key is still consumed.
    return true;
}

juce::String ImgSwitch::getTextFromValue(double value)
{
    // With a bound parameter, the text is the parameter's own text whatever value is passed in.
    if (auto* p = getParameter())
        return p->getText();
    return juce::Slider::getTextFromValue(value);
}

std::unique_ptr<juce::AccessibilityHandler> ImgSwitch::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    binding.setNormalised = [this](double n)
    { setValueAsUser(std::round(getMinimum() + n * (getMaximum() - getMinimum()))); };
    // One position as a fraction of the span. Example: range 0..4 gives 0.25; a span below 1 is
    // treated as 1.
    binding.step = [this] { return 1.0 / juce::jmax(1.0, getMaximum() - getMinimum()); };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::slider, std::move(binding));
}
