/*
 * Builds a digit-column readout from a skin node and keeps its value, its formatted text and an
 * optional bound parameter in step. setRange rebuilds the NumericDisplayFormat, measures the sign,
 * integer, point and decimal widths with the font, and resizes the component to fit them. setValue
 * clamps through that format, writes back and notifies only when asked to, and repaints only when
 * the text changes. A mouse drag takes a place value from the column under the press and adds it
 * once per 10 pixels upward. The wheel and accessibility changes each run inside their own
 * gesture.
 */
#include "skin/controls/NumericDisplay.h"

#include "parameters/FloatParameter.h"
#include "parameters/IntParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/DisplayStyle.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/ParameterAccessibility.h"

namespace
{
/** Decimals a float parameter's format code shows. */
int decimalsOfFormat(int formatCode)
{
    switch (formatCode)
    {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 0;
    case 5:
        return 1;
    case 6:
        return 2;
    case 7:
        return 3;
    default:
        return 0;
    }
}
} // namespace

NumericDisplay::NumericDisplay(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    font = DisplayStyle::readFont(node, skin);
    DisplayStyle::readColours(*this, node);
    // These are set after readColours, so both fills are off by default: paint skips transparent
    // colours.
    setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    continuous = ControlAttributes::boolean(node, "continous");

    const auto minText = ControlAttributes::text(node, "min", "0");
    const auto maxText = ControlAttributes::text(node, "max", "0");
    // The decimals come from the min and max texts. Missing attributes give the range 0..0 until a
    // parameter supplies one.
    setRange(NumericDisplayFormat::decimalsOfTexts(minText, maxText), minText.getDoubleValue(),
             maxText.getDoubleValue());
    // The value starts at 0 when the range contains it, otherwise at the minimum. Without notify,
    // nothing is written back.
    setValue(false, format.getMinimum() <= 0.0 && format.getMaximum() >= 0.0 ? 0.0 : format.getMinimum());

    bindFromNode(node, skin.getParameterManager());
    initContainer(node, *this);
}

NumericDisplay::~NumericDisplay()
{
    deleteContainer();
}

bool NumericDisplay::acceptsParameter(Parameter* p)
{
    return dynamic_cast<FloatParameter*>(p) != nullptr || dynamic_cast<IntParameter*>(p) != nullptr;
}

void NumericDisplay::parameterAdded(Parameter* p)
{
    if (p == nullptr || p != getParameter())
        return;
    if (auto* fp = dynamic_cast<FloatParameter*>(p))
        setRange(decimalsOfFormat(fp->getFormat()), fp->getMinimum(), fp->getMaximum());
    else if (auto* ip = dynamic_cast<IntParameter*>(p))
        setRange(0, ip->getMinimum(), ip->getMaximum());
}

void NumericDisplay::updateFromParameter(Parameter* p)
{
    if (p != nullptr && p == getParameter())
        setValue(false, p->getValue());
}

float NumericDisplay::widthOf(const juce::String& s) const
{
    return font.getStringWidthFloat(s);
}

void NumericDisplay::setRange(int decimals, double a, double b)
{
    format = NumericDisplayFormat(decimals, a, b);
    signWidth = format.hasSign() ? widthOf("-") : 0.0f;
    // The integer width is measured on a run of nines. Example: 3 integer digits measure "999".
    integerWidth = widthOf(juce::String::repeatedString("9", format.getIntegerDigits()));
    pointWidth = format.getDecimals() > 0 ? widthOf(".") : 0.0f;
    const float decimalsWidth =
        format.getDecimals() > 0 ? widthOf(juce::String::repeatedString("9", format.getDecimals())) : 0.0f;
    // The size is rounded up to whole pixels, and the height follows the font.
    setSize((int) std::ceil(signWidth + integerWidth + pointWidth + decimalsWidth), (int) std::ceil(font.getHeight()));
    // The current value is re-clamped into the new range and its text rebuilt, without
    // notification.
    value = format.clamp(value);
    valueText = format.formatValue(value);
    repaint();
}

void NumericDisplay::setValue(bool notify, double newValue)
{
    const double clamped = format.clamp(newValue);
    // An unchanged value skips notification, but the text is still rebuilt, since the format may
    // have changed.
    if (clamped != value)
    {
        value = clamped;
        if (notify)
        {
            setParameterValue((float) value);
            notifyListeners();
            // Listeners are called from last to first.
            for (int i = listeners.size(); --i >= 0;)
                if (auto* l = listeners[i])
                    l->numericDisplayValueChanged(*this);
        }
    }
    const auto text = format.formatValue(value);
    // Repaint and the accessibility event happen only when the visible text changes.
    if (text != valueText)
    {
        valueText = text;
        repaint();
        if (auto* handler = getAccessibilityHandler())
            handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
    }
}

int NumericDisplay::columnAtX(float x) const
{
    const int integerDigits = format.getIntegerDigits();
    const int decimals = format.getDecimals();
    // Column 0 covers both the sign area and the first integer digit. Example: 3 integer digits
    // over 30 px give 10 px columns, so x = 25 past the sign is column 2.
    if (x < signWidth)
        return 0;
    x -= signWidth;
    if (x < integerWidth)
        return juce::jlimit(0, integerDigits - 1, (int) (x / (integerWidth / (float) integerDigits)));
    // Without decimals, everything right of the integers counts as the last integer column.
    if (decimals <= 0)
        return integerDigits - 1;
    x -= integerWidth;
    // The point returns the same index as the first decimal column.
    if (x < pointWidth)
        return integerDigits;
    x -= pointWidth;
    // The decimal width is taken from whatever component width remains, and is at least 1.
    const float decimalsWidth = juce::jmax(1.0f, (float) getWidth() - signWidth - integerWidth - pointWidth);
    return integerDigits + juce::jlimit(0, decimals - 1, (int) (x / (decimalsWidth / (float) decimals)));
}

double NumericDisplay::stepAtX(float x) const
{
    // Continuous mode ignores the column and always steps by 1.
    return continuous ? 1.0 : format.stepOfColumn(columnAtX(x));
}

void NumericDisplay::mouseDown(const juce::MouseEvent& e)
{
    if (!isEnabled() || readOnly || isEditorClick(e))
        return;
    dragging = true;
    // The gesture opens at the press, and the start value and step are fixed for the whole drag.
    beginGesture();
    notifyListeners();
    dragStartValue = value;
    dragStep = stepAtX(e.position.x);
}

void NumericDisplay::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    // Every 10 pixels upward add one step; the truncation keeps small jitters still.
    const auto steps = (double) (int) ((double) e.getDistanceFromDragStartY() / -(double) pixelsPerStep);
    // Example: step 0.1 and a drag 25 px up give 2.5 steps, truncated to 2, so the value becomes
    // the start value plus 0.2.
    setValue(true, dragStartValue + dragStep * steps);
}

void NumericDisplay::mouseUp(const juce::MouseEvent&)
{
    // The gesture is closed only if mouseDown opened one.
    if (!std::exchange(dragging, false))
        return;
    endGesture();
    notifyListeners();
}

void NumericDisplay::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!isEnabled() || readOnly || e.mods.isAnyMouseButtonDown() || wheel.deltaY == 0.0f)
        return;
    // A reversed wheel flips the sign. Each event moves by exactly 1, whatever the column or the
    // delta size.
    const double direction = (wheel.deltaY > 0.0f) != wheel.isReversed ? 1.0 : -1.0;
    beginGesture();
    setValue(true, value + direction);
    endGesture();
    notifyListeners();
}

void NumericDisplay::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto background = findColour(juce::TextEditor::backgroundColourId);
    // The fills are layered, and each later fill paints over the earlier ones.
    if (!background.isTransparent())
    {
        g.setColour(background);
        g.fillRoundedRectangle(bounds, 4.0f);
    }
    const auto outline = findColour(juce::TextEditor::outlineColourId);
    if (!outline.isTransparent())
    {
        g.setColour(outline);
        g.drawRoundedRectangle(bounds.reduced(0.5f), 4.0f, 1.0f);
    }
    const auto displayBackground = findColour(DisplayStyle::backgroundColourId);
    if (!displayBackground.isTransparent())
    {
        g.setColour(displayBackground);
        g.fillRoundedRectangle(bounds, 4.0f);
    }
    // The digit mask is drawn in the shadow colour under the value text, and both are left-aligned
    // so the columns line up.
    DisplayStyle::drawText(g, format.getDigitMask(), font, findColour(DisplayStyle::shadowColourId), getLocalBounds(),
                           juce::Justification::centredLeft);
    DisplayStyle::drawText(g, valueText, font, findColour(DisplayStyle::textColourId), getLocalBounds(),
                           juce::Justification::centredLeft);
}

std::unique_ptr<juce::AccessibilityHandler> NumericDisplay::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    binding.valueText = [this]
    {
        auto* p = getParameter();
        // Without a parameter, the trimmed display text is used.
        return p != nullptr ? p->getText() : valueText.trim();
    };
    binding.setNormalised = [this](double n)
    {
        beginGesture();
        // n is mapped linearly onto the format range; setValue clamps the result and, with notify,
        // writes it to the parameter.
        setValue(true, format.getMinimum() + n * (format.getMaximum() - format.getMinimum()));
        endGesture();
    };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::slider, std::move(binding));
}
