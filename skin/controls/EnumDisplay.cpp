/*
 * Implements a skin control for an enumeration parameter, built from a skin ValueTree node. The
 * constructor reads the mode, text style and images, binds the parameter, sizes itself from the
 * image frame or the widest item text, and in ComboBox mode without any strip renders its own
 * picker strip of item names. Clicks, wheel, keys, the picker and accessibility all write through
 * chooseItem; the hidden slider writes the value itself between its own drag gestures. Parameter
 * changes come back through updateFromParameter, which moves the frame, the hidden slider and the
 * accessibility value.
 */
#include "skin/controls/EnumDisplay.h"

#include "parameters/EnumParameter.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/DisplayStyle.h"
#include "skin/controls/EditorClick.h"
#include "skin/controls/EnumDisplayPicker.h"
#include "skin/controls/ParameterAccessibility.h"

namespace
{
/** The generated picker strip is width by (items x height); a layout cannot
    make it larger than this many pixels. */
constexpr int maxGeneratedPixels = 4096 * 4096;
} // namespace

/** The invisible vertical-drag slider of "VerticalSlider" mode. */
class EnumDisplay::FrontSlider : public juce::Slider
{
  public:
    // Alpha 0 hides the slider while it still takes the mouse over the whole display; it takes no
    // keyboard focus, so keys stay with the display.
    explicit FrontSlider(EnumDisplay& o) : owner(o)
    {
        setSliderStyle(juce::Slider::RotaryVerticalDrag);
        setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
        setWantsKeyboardFocus(false);
        setAlpha(0.0f);
    }

    void paint(juce::Graphics&) override {}
    void startedDragging() override { owner.beginGesture(); }
    void stoppedDragging() override { owner.endGesture(); }
    void valueChanged() override
    {
        // The range has an interval of 1, so rounding the double value gives the item index.
        owner.setParameterIntValue((int) std::lround(getValue()));
        owner.notifyListeners();
    }
    void mouseDown(const juce::MouseEvent& e) override
    {
        // The decision is made once at mouse-down and held through drag and release, so an editor
        // click never moves the slider.
        ignoring = isEditorClick(e);
        if (!ignoring)
            juce::Slider::mouseDown(e);
    }
    void mouseDrag(const juce::MouseEvent& e) override
    {
        if (!ignoring)
            juce::Slider::mouseDrag(e);
    }
    void mouseUp(const juce::MouseEvent& e) override
    {
        // std::exchange tests the flag and clears it for the next press in one step.
        if (!std::exchange(ignoring, false))
            juce::Slider::mouseUp(e);
    }

  private:
    EnumDisplay& owner;
    bool ignoring = false;
};

EnumDisplay::EnumDisplay(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    const auto modeText = ControlAttributes::text(node, "mode");
    // Any other mode text, including none, falls back to ComboBox.
    mode = modeText == "CyclicButton"     ? cyclicButtonMode
           : modeText == "VerticalSlider" ? verticalSliderMode
                                          : comboBoxMode;
    shadow = DisplayStyle::readShadow(node);
    justification = DisplayStyle::readJustification(node);
    font = DisplayStyle::readFont(node, skin);
    DisplayStyle::readColours(*this, node);
    setWantsKeyboardFocus(true);
    setMouseClickGrabsKeyboardFocus(false);

    loadImage(node, skin);

    if (mode == comboBoxMode)
    {
        showValues = !ControlAttributes::boolean(node, "hideValues");
        // Clamped to 0..1024; 0 lets the picker put every tile in a single row.
        tilesInRow = juce::jlimit(0, 1024, ControlAttributes::integer(node, "tilesInRow"));
        const auto pickerName = ControlAttributes::text(node, "pickerImg");
        if (pickerName.isNotEmpty())
            pickerStrip.set(skin.getImage(pickerName), ImageStrip::frameCountFromName(pickerName));
    }

    // Binding comes before sizing, because without an image sizeFromContent measures the
    // parameter's item texts.
    bindFromNode(node, skin.getParameterManager());
    sizeFromContent();

    // Runs after sizing because the generated tiles take the display's own width and height.
    if (mode == comboBoxMode && !pickerStrip.isValid() && !hasImage())
        generatePickerStrip();

    if (mode == verticalSliderMode)
    {
        frontSlider = std::make_unique<FrontSlider>(*this);
        if (auto* p = enumParameter())
        {
            // jmax keeps the range non-empty when the parameter's maximum is 0.
            frontSlider->setRange(0.0, juce::jmax(1.0, (double) p->getMaximum()), 1.0);
            frontSlider->setValue((double) p->getIntValue(), juce::dontSendNotification);
        }
        addAndMakeVisible(*frontSlider);
        frontSlider->setBounds(getLocalBounds());
    }

    initContainer(node, *this);
}

EnumDisplay::~EnumDisplay()
{
    // closePicker leaves the picker's modal state before deleting it; the picker is a child of the
    // top-level component, not of this display.
    closePicker();
    deleteContainer();
    removePlaceholder();
}

EnumParameter* EnumDisplay::enumParameter() const
{
    return dynamic_cast<EnumParameter*>(getParameter());
}

bool EnumDisplay::acceptsParameter(Parameter* p)
{
    return dynamic_cast<EnumParameter*>(p) != nullptr;
}

int EnumDisplay::getNumItems() const
{
    auto* p = enumParameter();
    return p != nullptr ? p->getItems().size() : 0;
}

juce::String EnumDisplay::getItemText(int index) const
{
    auto* p = enumParameter();
    return p != nullptr ? p->getItems()[index] : juce::String();
}

void EnumDisplay::sizeFromContent()
{
    int w = 0, h = 0;
    if (hasImage())
    {
        w = getStrip().getFrameWidth();
        h = getStrip().getFrameHeight();
    }
    else if (getParameter() != nullptr)
    {
        // The shadow text is measured too, so it fits as well. Example: items 30.2 and 41.7 pixels
        // wide with a 35-pixel shadow give a width of ceil(41.7) = 42.
        float widest = font.getStringWidthFloat(shadow);
        for (int i = 0; i < getNumItems(); ++i)
            widest = juce::jmax(widest, font.getStringWidthFloat(getItemText(i)));
        w = juce::jmin(ControlAttributes::maxCoordinate, (int) std::ceil(widest));
        h = (int) std::ceil(font.getHeight());
    }

    // A zero in either dimension (no image and no parameter, or a zero-height font) shows the
    // placeholder instead of resizing.
    if (w < 1 || h < 1)
        showPlaceholder(*this, true, "EnumDisplay");
    else
        setSize(w, h);
}

void EnumDisplay::generatePickerStrip()
{
    const int items = getNumItems();
    const int w = getWidth(), h = getHeight();
    // The 64-bit product cannot overflow before the comparison: 200 x 20 x 5000 = 20,000,000
    // exceeds 16,777,216, so no strip is generated.
    if (items <= 0 || w <= 0 || h <= 0 || (juce::int64) w * h * items > maxGeneratedPixels)
        return;

    // One frame per item, stacked vertically at the display's own size, starting fully
    // transparent.
    juce::Image image(juce::Image::ARGB, w, items * h, true);
    juce::Graphics g(image);
    // The background is made opaque so the tiles stay readable even when the display's own
    // background is transparent.
    g.fillAll(findColour(DisplayStyle::backgroundColourId).withAlpha(1.0f));
    g.setColour(findColour(DisplayStyle::textColourId));
    g.setFont(font);
    for (int i = 0; i < items; ++i)
        g.drawText(getItemText(i), 0, i * h, w, h, juce::Justification::centred, false);
    pickerStrip.set(image, items);
}

void EnumDisplay::updateFromParameter(Parameter* p)
{
    // Updates for any parameter other than the bound one are ignored.
    if (p == nullptr || p != getParameter())
        return;
    // Calls the base setFrame directly; this class's override would write the value back to the
    // parameter as a user choice.
    ImageStripComponent::setFrame(p->getIntValue());
    if (frontSlider != nullptr)
        frontSlider->setValue((double) p->getIntValue(), juce::dontSendNotification);
    repaint();
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent(juce::AccessibilityEvent::valueChanged);
}

bool EnumDisplay::setFrame(int frameIndex)
{
    if (getParameter() == nullptr)
        return ImageStripComponent::setFrame(frameIndex);
    const int before = getCurrentFrame();
    chooseItem(frameIndex);
    // Compares the index before and after, so a write that leaves the parameter unchanged reports
    // false.
    return getCurrentFrame() != before;
}

int EnumDisplay::getCurrentFrame() const
{
    if (auto* p = getParameter())
        return p->getIntValue();
    return ImageStripComponent::getCurrentFrame();
}

void EnumDisplay::chooseItem(int index)
{
    // Listeners are told only after the gesture has closed.
    beginGesture();
    setParameterIntValue(index);
    endGesture();
    notifyListeners();
}

void EnumDisplay::paint(juce::Graphics& g)
{
    if (hasImage())
    {
        // In image mode the frame for the current item replaces the text entirely.
        getStrip().drawFrame(g, getCurrentFrame(), 0, 0);
        return;
    }
    if (isShowingPlaceholder())
        return;

    const auto background = findColour(DisplayStyle::backgroundColourId);
    if (!background.isTransparent())
        g.fillAll(background);
    // The shadow text is drawn first in its own colour, with the item text over it in the same box
    // and justification.
    DisplayStyle::drawText(g, shadow, font, findColour(DisplayStyle::shadowColourId), getLocalBounds(), justification);
    if (auto* p = getParameter())
        DisplayStyle::drawText(g, p->getText(), font, findColour(DisplayStyle::textColourId), getLocalBounds(),
                               justification);
}

void EnumDisplay::resized()
{
    if (frontSlider != nullptr)
        frontSlider->setBounds(getLocalBounds());
}

void EnumDisplay::mouseDown(const juce::MouseEvent& e)
{
    // Only a left press acts; shift and right clicks are left to the editor.
    if (!isEnabled() || !e.mods.isLeftButtonDown() || isEditorClick(e))
        return;

    if (mode == cyclicButtonMode)
    {
        const int items = getNumItems();
        if (items > 0)
            chooseItem((getCurrentFrame() + 1) % items);
        return;
    }
    openPicker();
}

void EnumDisplay::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // Ignored while a button is held or while the picker is open.
    if (!isEnabled() || e.mods.isAnyMouseButtonDown() || picker != nullptr || wheel.deltaY == 0.0f ||
        getParameter() == nullptr)
        return;
    // Positive deltaY means up unless the device reports reversed scrolling; up moves to the
    // previous item, with no wrap.
    const bool up = (wheel.deltaY > 0.0f) != wheel.isReversed;
    chooseItem(getCurrentFrame() + (up ? -1 : 1));
}

bool EnumDisplay::keyPressed(const juce::KeyPress& key)
{
    const auto step = ArrowKeyStep::fromKey(key);
    if (step.direction != 0 && isEnabled() && getParameter() != nullptr)
    {
        chooseItem(getCurrentFrame() + step.direction);
        return true;
    }
    if (key.isKeyCode(juce::KeyPress::returnKey) || key.isKeyCode(juce::KeyPress::spaceKey))
    {
        // Return or Space cycles in CyclicButton mode; otherwise they open the picker, which
        // returns early when there are no tiles to show.
        if (mode == cyclicButtonMode && getNumItems() > 0)
            chooseItem((getCurrentFrame() + 1) % getNumItems());
        else
            openPicker();
        return true;
    }
    return false;
}

void EnumDisplay::openPicker()
{
    // Needs a bound parameter and something to tile: the picker strip or, failing that, the
    // display's own image.
    if (picker != nullptr || getParameter() == nullptr || (!pickerStrip.isValid() && !hasImage()))
        return;

    // The scale sizes the picker's value band and bubble text.
    const float scale = juce::Component::getApproximateScaleFactorForComponent(this);
    picker = std::make_unique<Picker>(*this, scale);

    // The picker floats over the whole editor, centred on the display and
    // kept inside the editor's bounds.
    auto* top = getTopLevelComponent();
    if (top != nullptr && top != this)
    {
        const auto centre = top->getLocalPoint(this, getLocalBounds().getCentre());
        auto area = picker->getBounds().withCentre(centre);
        // constrainedWithin shifts the picker back inside the editor when it is centred on a
        // display near an edge.
        area = area.constrainedWithin(top->getLocalBounds());
        picker->setBounds(area);
        top->addAndMakeVisible(*picker);
        // The picker enters modal state without taking focus; clicks elsewhere then reach
        // Picker::inputAttemptWhenModal.
        picker->enterModalState(false);
    }
}

void EnumDisplay::closePicker()
{
    if (picker == nullptr)
        return;
    if (picker->isCurrentlyModal(false))
        picker->exitModalState(0);
    picker.reset();
}

std::unique_ptr<juce::AccessibilityHandler> EnumDisplay::createAccessibilityHandler()
{
    ParameterAccessibilityHandler::Binding binding;
    binding.parameter = [this] { return getParameter(); };
    // Maps 0..1 across items-1 steps: with 5 items, 0.5 gives lround(2.0) = 2, and the step below
    // is 0.25.
    binding.setNormalised = [this](double n) { chooseItem((int) std::lround(n * juce::jmax(0, getNumItems() - 1))); };
    binding.step = [this] { return 1.0 / juce::jmax(1, getNumItems() - 1); };
    return std::make_unique<ParameterAccessibilityHandler>(*this, juce::AccessibilityRole::comboBox,
                                                           std::move(binding));
}
