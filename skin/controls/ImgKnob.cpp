#include "skin/controls/ImgKnob.h"

#include "parameters/FloatParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/ParameterAccessibility.h"

ImgKnob::ImgKnob(const juce::ValueTree& node, Skin& skin)
{
    setUpSlider();
    ControlAttributes::applyNameAndPosition(*this, node);
    loadImage(node, skin);
    imageChanged();
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

ImgKnob::ImgKnob(const juce::String& name)
{
    setName(name);
    setUpSlider();
    imageChanged();
}

ImgKnob::~ImgKnob()
{
    deleteContainer();
    removePlaceholder();
}

void ImgKnob::setUpSlider()
{
    setSliderStyle(juce::Slider::RotaryVerticalDrag);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setRange(0.0, 1.0, 0.0);
    setValue(0.0, juce::dontSendNotification);
    // Clicks leave the focus where it is (the host's keyboard shortcuts keep
    // working); Tab still reaches the knob for keyboard and screen-reader use.
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);
}

bool ImgKnob::acceptsParameter(Parameter* p)
{
    return dynamic_cast<FloatParameter*>(p) != nullptr;
}

double ImgKnob::sliderValueForParameter(const Parameter& p) const
{
    return (double) p.getNormalisedValue();
}

void ImgKnob::writeUserValue(double sliderValue)
{
    setParameterNormalisedValue((float) sliderValue);
}

void ImgKnob::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    setValue(sliderValueForParameter(*p), juce::dontSendNotification);
    selectFrameForValue();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

void ImgKnob::selectFrameForValue()
{
    // Not setFrameProportion: that goes through setFrame, which for a knob
    // also moves the value (and would round it to the nearest frame).
    const int count = getNumFrames();
    const double proportion = juce::jlimit(0.0, 1.0, valueToProportionOfLength(getValue()));
    ImageStripComponent::setFrame(count > 0 ? (int) std::floor(proportion * (count - 1) + 0.5) : 0);
}

void ImgKnob::valueChanged()
{
    selectFrameForValue();
    // Changes that arrive without a drag (setFrame, a spring-back) are
    // bracketed here, so hosts always see a gesture around user values.
    auto* p = getParameter();
    const bool ownGesture = p != nullptr && !p->isGestureActive();
    if (ownGesture)
        beginGesture();
    writeUserValue(getValue());
    notifyListeners();
    if (ownGesture)
        endGesture();
}

void ImgKnob::startedDragging()
{
    beginGesture();
}

void ImgKnob::stoppedDragging()
{
    endGesture();
}

bool ImgKnob::setFrame(int frameIndex)
{
    const bool changed = ImageStripComponent::setFrame(frameIndex);
    setValue(proportionOfLengthToValue((double) proportionOfFrame(getCurrentFrame())), juce::sendNotificationAsync);
    return changed;
}

int ImgKnob::getPreviousFrame() const
{
    const int n = getNumFrames();
    return juce::jlimit(0, juce::jmax(0, n - 1), getCurrentFrame() - n / 10);
}

int ImgKnob::getNextFrame() const
{
    const int n = getNumFrames();
    return juce::jlimit(0, juce::jmax(0, n - 1), getCurrentFrame() + n / 10);
}

void ImgKnob::setStripImage(const juce::Image& image, int frameCount)
{
    if (setImage(image, frameCount))
        imageChanged();
}

void ImgKnob::imageChanged()
{
    if (hasImage())
        setSize(getStrip().getFrameWidth(), getStrip().getFrameHeight());
    showPlaceholder(*this, !hasImage(), "ImgKnob");
    repaint();
}

void ImgKnob::paint(juce::Graphics& g)
{
    if (hasImage())
        drawFrame(g);
}

bool ImgKnob::isFineDrag(const juce::ModifierKeys& mods)
{
    return mods.isCtrlDown() || mods.isCommandDown() || mods.isAltDown();
}

juce::MouseEvent ImgKnob::withVirtualPosition(const juce::MouseEvent& e)
{
    // The slider sees a pointer that moves slower while a fine-drag key is
    // held. Accumulating deltas (instead of scaling the distance from the
    // click) keeps the value from jumping when the key changes mid-drag.
    const auto delta = e.position - lastMousePosition;
    lastMousePosition = e.position;
    virtualMousePosition += delta * (float) (isFineDrag(e.mods) ? fineDragFactor : 1.0);

    // Without the keys the slider would switch to its velocity mode.
    return {e.source,
            virtualMousePosition,
            e.mods.withOnlyMouseButtons(),
            e.pressure,
            e.orientation,
            e.rotation,
            e.tiltX,
            e.tiltY,
            e.eventComponent,
            e.originalComponent,
            e.eventTime,
            e.mouseDownPosition,
            e.mouseDownTime,
            e.getNumberOfClicks(),
            e.mouseWasDraggedSinceMouseDown()};
}

void ImgKnob::mouseDown(const juce::MouseEvent& e)
{
    ignoringMouse = isEditorClick(e);
    if (ignoringMouse)
        return;

    lastMousePosition = virtualMousePosition = e.position;
    juce::Slider::mouseDown(withVirtualPosition(e));
}

void ImgKnob::mouseDrag(const juce::MouseEvent& e)
{
    if (!ignoringMouse)
        juce::Slider::mouseDrag(withVirtualPosition(e));
}

void ImgKnob::mouseUp(const juce::MouseEvent& e)
{
    if (std::exchange(ignoringMouse, false))
        return;
    juce::Slider::mouseUp(withVirtualPosition(e));
}

void ImgKnob::mouseDoubleClick(const juce::MouseEvent& e)
{
    // Reset-to-default belongs to the editor, which listens to every control
    // and asks the plug-in for the default; the knob itself stays put.
    juce::ignoreUnused(e);
}

void ImgKnob::setNormalisedAsUser(double normalised)
{
    const juce::Slider::ScopedDragNotification gesture(*this);
    setValue(proportionOfLengthToValue(juce::jlimit(0.0, 1.0, normalised)), juce::sendNotificationSync);
}

void ImgKnob::stepBy(double normalisedDelta)
{
    setNormalisedAsUser(valueToProportionOfLength(getValue()) + normalisedDelta);
}

bool ImgKnob::keyPressed(const juce::KeyPress& key)
{
    if (!isEnabled())
        return false;
    // Page keys move a tenth of the range, Home and End go to the ends, as in text and lists.
    const auto code = key.getKeyCode();
    if (code == juce::KeyPress::pageUpKey || code == juce::KeyPress::pageDownKey)
    {
        stepBy(code == juce::KeyPress::pageUpKey ? pageKeyStep : -pageKeyStep);
        return true;
    }
    if (code == juce::KeyPress::homeKey || code == juce::KeyPress::endKey)
    {
        setNormalisedAsUser(code == juce::KeyPress::homeKey ? 0.0 : 1.0);
        return true;
    }
    const auto step = ArrowKeyStep::fromKey(key);
    if (step.direction == 0)
        return false;
    stepBy(step.direction * (step.fine ? fineKeyStep : keyStep));
    return true;
}

juce::String ImgKnob::getTextFromValue(double value)
{
    if (auto* p = getParameter())
        return p->getText();
    return juce::Slider::getTextFromValue(value);
}

std::unique_ptr<juce::AccessibilityHandler> ImgKnob::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    binding.setNormalised = [this](double n) { setNormalisedAsUser(n); };
    binding.step = [] { return keyStep; };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::slider, std::move(binding));
}
