/*
 * Builds an image-thumb slider from a layout node and binds it to one parameter; the LF
 * look-and-feel draws only the thumb. parameterAdded picks the range: integer and Boolean
 * parameters make the slider discrete over the parameter's own integers, while floats use [0, 1]
 * as the normalised value. User changes reach the parameter in valueChanged, wrapped in a gesture
 * unless a drag or key step already holds one. Parameter changes return silently through
 * updateFromParameter. As animation frames it offers integer steps when discrete, otherwise one
 * frame per pixel of track.
 */
#include "skin/controls/ImgSlider.h"

#include "parameters/BoolParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/ParameterAccessibility.h"

int ImgSlider::LF::getSliderThumbRadius(juce::Slider& slider)
{
    // Half the thumb along the track keeps the toolkit's end positions a thumb radius inside each
    // end, so the thumb is never clipped.
    return (slider.isHorizontal() ? thumb.getWidth() : thumb.getHeight()) / 2;
}

void ImgSlider::LF::drawLinearSliderThumb(juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    if (!thumb.isValid())
        return;
    // The cross-axis offset is 0 because the constructor makes the component exactly as wide (or
    // high) as the thumb across the track.
    if (slider.isHorizontal())
        g.drawImageAt(thumb, juce::roundToInt(sliderPos - (float) thumb.getWidth() / 2.0f), 0);
    else
        g.drawImageAt(thumb, 0, juce::roundToInt(sliderPos - (float) thumb.getHeight() / 2.0f));
}

ImgSlider::ImgSlider(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    // Any style other than "Horizontal" gives a vertical slider.
    const bool horizontal = ControlAttributes::text(node, "style", "Vertical") == "Horizontal";
    setSliderStyle(horizontal ? juce::Slider::LinearHorizontal : juce::Slider::LinearVertical);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setSliderSnapsToMousePosition(!ControlAttributes::boolean(node, "dragOnly"));
    setWantsKeyboardFocus(true);
    // Tab can reach the slider for arrow keys, but clicks leave the focus where it is.
    setMouseClickGrabsKeyboardFocus(false);

    const auto thumbName = ControlAttributes::text(node, "thumb");
    const auto thumb = thumbName.isNotEmpty() ? skin.getImage(thumbName) : juce::Image();
    lookAndFeel = std::make_unique<LF>(thumb);
    setLookAndFeel(lookAndFeel.get());

    // Example: a 20x10 thumb on a vertical slider with h = 150 gives a 20x150 component.
    const int w = horizontal ? ControlAttributes::coordinate(node, "w") : thumb.getWidth();
    const int h = horizontal ? thumb.getHeight() : ControlAttributes::coordinate(node, "h");
    if (w < 1 || h < 1 || !thumb.isValid())
        showPlaceholder(*this, true, "ImgSlider");
    else
        setSize(w, h);

    // This range holds until parameterAdded replaces it for the bound parameter.
    setRange(0.0, 1.0, 0.0);
    setValue(0.0, juce::dontSendNotification);
    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

ImgSlider::~ImgSlider()
{
    deleteContainer();
    removePlaceholder();
    // lookAndFeel is destroyed after this body but before the Slider base, so the slider is
    // detached from it first.
    setLookAndFeel(nullptr);
}

bool ImgSlider::acceptsParameter(Parameter* p)
{
    return dynamic_cast<FloatParameter*>(p) != nullptr || dynamic_cast<IntParameter*>(p) != nullptr ||
           dynamic_cast<BoolParameter*>(p) != nullptr;
}

void ImgSlider::parameterAdded(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    if (auto* ip = dynamic_cast<IntParameter*>(p))
    {
        discrete = true;
        // A reversed minimum and maximum are sorted, and the range is kept at least one wide:
        // minimum = maximum = 3 gives 3..4 and two frames.
        const int low = juce::jmin(ip->getMinimum(), ip->getMaximum());
        const int high = juce::jmax(ip->getMinimum(), ip->getMaximum());
        setRange((double) low, (double) juce::jmax(high, low + 1), 1.0);
    }
    else if (dynamic_cast<BoolParameter*>(p) != nullptr)
    {
        discrete = true;
        setRange(0.0, 1.0, 1.0);
    }
    else
    {
        discrete = false;
        setRange(0.0, 1.0, 0.0);
    }
}

void ImgSlider::updateFromParameter(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    setValue(discrete ? (double) p->getIntValue() : (double) p->getNormalisedValue(), juce::dontSendNotification);
    repaint();
}

int ImgSlider::getNumFrames() const
{
    // Example: an integer range 0..7 gives 8 frames; a continuous 150-pixel track gives 150.
    if (discrete)
        return (int) (getMaximum() - getMinimum()) + 1;
    return juce::jmax(1, isHorizontal() ? getWidth() : getHeight());
}

int ImgSlider::getCurrentFrame() const
{
    if (discrete)
        return (int) std::lround(getValue() - getMinimum());
    // The 1e-12 floor avoids dividing by a zero range.
    const double proportion = (getValue() - getMinimum()) / juce::jmax(1.0e-12, getMaximum() - getMinimum());
    return (int) std::lround((getNumFrames() - 1) * proportion);
}

bool ImgSlider::setFrame(int frameIndex)
{
    const int before = getCurrentFrame();
    const int count = getNumFrames();
    const int frame = juce::jlimit(0, count - 1, frameIndex);
    // Example: a continuous 150-frame slider maps frame 75 to 75 / 149, about 0.503.
    const double value =
        discrete ? getMinimum() + frame
                 : getMinimum() + (count > 1 ? (double) frame / (count - 1) : 0.0) * (getMaximum() - getMinimum());
    setValue(value, juce::sendNotificationAsync);
    // setValue updates the value at once and only its notification is deferred, so the frame can
    // be compared here.
    return getCurrentFrame() != before;
}

void ImgSlider::valueChanged()
{
    auto* p = getParameter();
    // Drags and setValueAsUser already hold a gesture. Other changes, such as a deferred setFrame
    // notification, get their own gesture around this single write.
    const bool ownGesture = p != nullptr && !p->isGestureActive();
    if (ownGesture)
        beginGesture();
    if (discrete)
        setParameterIntValue((int) getValue());
    else
        setParameterNormalisedValue((float) getValue());
    notifyListeners();
    if (ownGesture)
        endGesture();
}

void ImgSlider::startedDragging()
{
    beginGesture();
}

void ImgSlider::stoppedDragging()
{
    endGesture();
}

void ImgSlider::mouseDown(const juce::MouseEvent& e)
{
    // An editor click is ignored for its whole press; mouseUp clears the flag.
    ignoringMouse = isEditorClick(e);
    if (!ignoringMouse)
        juce::Slider::mouseDown(e);
}

void ImgSlider::mouseDrag(const juce::MouseEvent& e)
{
    if (!ignoringMouse)
        juce::Slider::mouseDrag(e);
}

void ImgSlider::mouseUp(const juce::MouseEvent& e)
{
    if (!std::exchange(ignoringMouse, false))
        juce::Slider::mouseUp(e);
}

void ImgSlider::setValueAsUser(double newValue)
{
    // The scoped notification calls startedDragging and stoppedDragging, so one key or
    // accessibility change is one gesture.
    const juce::Slider::ScopedDragNotification gesture(*this);
    setValue(juce::jlimit(getMinimum(), getMaximum(), newValue), juce::sendNotificationSync);
}

bool ImgSlider::keyPressed(const juce::KeyPress& key)
{
    const auto step = ArrowKeyStep::fromKey(key);
    if (step.direction == 0 || !isEnabled())
        return false;
    const double range = getMaximum() - getMinimum();
    // Discrete sliders move one integer whether fine or not; continuous ones move 1% or 0.1% of
    // the range.
    const double amount = discrete ? 1.0 : range * (step.fine ? 0.001 : 0.01);
    setValueAsUser(getValue() + step.direction * amount);
    return true;
}

juce::String ImgSlider::getTextFromValue(double value)
{
    // The bound parameter's own text is used, whatever value is passed.
    if (auto* p = getParameter())
        return p->getText();
    return juce::Slider::getTextFromValue(value);
}

std::unique_ptr<juce::AccessibilityHandler> ImgSlider::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    binding.setNormalised = [this](double n)
    {
        // Example: on a 0..7 range, n = 0.5 gives 3.5, rounded to 4.
        const double value = getMinimum() + n * (getMaximum() - getMinimum());
        setValueAsUser(discrete ? std::round(value) : value);
    };
    // One integer as a normalised fraction: a 0..7 range steps by 1/7.
    binding.step = [this] { return discrete ? 1.0 / juce::jmax(1.0, getMaximum() - getMinimum()) : 0.01; };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::slider, std::move(binding));
}
