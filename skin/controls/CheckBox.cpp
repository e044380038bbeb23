/*
 * Builds a tick box from a layout node and keeps it in step with a Boolean parameter. The
 * constructor reads the attributes, prepares a stroked tick drawing as a hidden child and binds
 * the "param" parameter. A click flips the toggle state, which clicked writes into the parameter
 * inside a gesture; parameter changes come back through updateFromParameter without notification.
 * Each state change ends in updateCheckMark, which shows the tick only when on and tall enough,
 * and re-fits it.
 */
#include "skin/controls/CheckBox.h"

#include "parameters/BoolParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"

namespace
{
juce::Path tickPath()
{
    juce::Path tick;
    // The tick is drawn in unit coordinates; resized scales it to the box.
    tick.startNewSubPath(0.1f, 0.55f);
    tick.lineTo(0.4f, 0.85f);
    tick.lineTo(0.9f, 0.15f);
    return tick;
}
} // namespace

CheckBox::CheckBox(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    setButtonText(ControlAttributes::text(node, "text"));
    setClickingTogglesState(true);
    // Tab reaches the box; a click leaves the focus where it is.
    setMouseClickGrabsKeyboardFocus(false);

    checkMark = std::make_unique<juce::DrawablePath>();
    juce::Path stroked;
    // The stroke width is in the same unit coordinates, so it scales with the tick.
    juce::PathStrokeType(0.16f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(stroked, tickPath());
    checkMark->setPath(stroked);
    checkMark->setFill(juce::Colours::black);
    checkMark->setInterceptsMouseClicks(false, false);
    addChildComponent(*checkMark);

    setSize(juce::jmax(0, ControlAttributes::coordinate(node, "w")),
            juce::jmax(0, ControlAttributes::coordinate(node, "h")));
    // Binding comes after setSize, so the updateCheckMark reached through updateFromParameter sees
    // the final height.
    bindFromNode(node, skin.getParameterManager());
    // Still needed when nothing was bound, since then updateFromParameter never ran.
    updateCheckMark();
}

CheckBox::~CheckBox() = default;

bool CheckBox::acceptsParameter(Parameter* p)
{
    return dynamic_cast<BoolParameter*>(p) != nullptr;
}

void CheckBox::parameterAdded(Parameter* p)
{
    // Only the primary parameter titles the box; it is the one just added when this is the first
    // binding.
    if (p != nullptr && p == getParameter())
        setTitle(p->getName());
}

void CheckBox::updateFromParameter(Parameter* p)
{
    // Secondary parameters are ignored; the box shows only the primary.
    if (p == nullptr || p != getParameter())
        return;
    setToggleState(p->getBoolValue(), juce::dontSendNotification);
    updateCheckMark();
}

void CheckBox::resized()
{
    const int h = getHeight();
    // A height of 20 gives a 14-pixel tick square at (3, 3); below 7 the side is 0 and
    // updateCheckMark hides the tick.
    const int side = h < 7 ? 0 : h - 6;
    checkMark->setTransformToFit(juce::Rectangle<float>(3.0f, 3.0f, (float) side, (float) side),
                                 juce::RectanglePlacement::centred);
}

void CheckBox::updateCheckMark()
{
    checkMark->setVisible(getToggleState() && getHeight() >= 7);
    checkMark->setAlpha(isEnabled() ? 1.0f : 0.5f);
    resized();
}

void CheckBox::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    const float h = (float) getHeight();
    // The box is a square of the control's height inset by 2 pixels; the label starts at 1.2 times
    // the height.
    const auto box = juce::Rectangle<float>(0.0f, 0.0f, h, h).reduced(2.0f);
    getLookAndFeel().drawTickBox(g, *this, box.getX(), box.getY(), box.getWidth(), box.getHeight(), false, isEnabled(),
                                 highlighted, down);
    if (getButtonText().isNotEmpty())
    {
        g.setColour(findColour(juce::Label::textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f));
        g.setFont(juce::Font(juce::jmax(1.0f, h * 0.7f)));
        g.drawText(getButtonText(),
                   juce::Rectangle<float>(1.2f * h, 0.0f, juce::jmax(0.0f, (float) getWidth() - 1.2f * h), h),
                   juce::Justification::centredLeft, true);
    }
}

void CheckBox::clicked()
{
    updateCheckMark();
    beginGesture();
    // Because clicking toggles the state before clicked runs, getToggleState already holds the new
    // value here.
    setParameterBoolValue(getToggleState());
    notifyListeners();
    endGesture();
}

void CheckBox::buttonStateChanged()
{
    updateCheckMark();
}

void CheckBox::enablementChanged()
{
    juce::TextButton::enablementChanged();
    updateCheckMark();
}
