/*
 * Builds the mixer from a layout node and creates one ImgAnim column per bound parameter in
 * parameterAdded, plus a matching display when a display strip is given. Parameter updates move
 * each column's strip to its normalised value. A press fixes a drag value and writes it into the
 * pressed column. Dragging sideways writes that same value into every column crossed, and a
 * Command drag changes the value vertically. Every write goes through writeColumn, which keeps at
 * most one parameter gesture open through gestureColumn; mouseUp and the destructor close it.
 */
#include "skin/controls/ImgMixer.h"

#include "skin/Skin.h"
#include "skin/binding/ImageStrip.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/EditorClick.h"

// The master slider stays hidden (addChildComponent) and only its value is read or set, so it only
// needs a plain [0, 1] range and no keyboard focus.
ImgMixer::MasterSlider::MasterSlider()
{
    setSliderStyle(juce::Slider::LinearVertical);
    setTextBoxStyle(juce::Slider::NoTextBox, true, 0, 0);
    setRange(0.0, 1.0, 0.0);
    setWantsKeyboardFocus(false);
}

ImgMixer::ImgMixer(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    borderGaps = ControlAttributes::boolean(node, "borderGaps");
    readOnly = ControlAttributes::boolean(node, "readOnly");

    const auto backgroundName = ControlAttributes::text(node, "background");
    background = backgroundName.isNotEmpty() ? skin.getImage(backgroundName) : juce::Image();

    // An empty "img" name gives an invalid image. parameterAdded copies these strips into each
    // column it makes, so they are loaded before the parameters are bound.
    auto loadStrip = [&skin](const juce::ValueTree& child, juce::Image& image, int& frames)
    {
        const auto name = ControlAttributes::text(child, "img");
        image = name.isNotEmpty() ? skin.getImage(name) : juce::Image();
        frames = ImageStrip::frameCountFromName(name);
    };
    loadStrip(node.getChildWithName("slider"), sliderImage, sliderFrames);
    loadStrip(node.getChildWithName("display"), displayImage, displayFrames);

    addChildComponent(master);
    bindFromParametersNode(node.getChildWithName("parameters"), skin.getParameterManager());

    // The size grows to hold every column and both strips.
    int w = background.isValid() ? background.getWidth() : ControlAttributes::coordinate(node, "w");
    // Example: with no background and w = 100, four 30-pixel columns give w = max(100, 120) = 120;
    // h is the first column's height plus the first display's height.
    int h = background.isValid() ? background.getHeight() : ControlAttributes::coordinate(node, "h");
    if (!sliders.isEmpty())
    {
        w = juce::jmax(w, sliders[0]->getWidth() * sliders.size());
        h = juce::jmax(h, sliders[0]->getHeight() + (displays.isEmpty() ? 0 : displays[0]->getHeight()));
    }
    // With a zero size or no slider strip the placeholder is shown instead of setting a size.
    if (w < 1 || h < 1 || !sliderImage.isValid())
        showPlaceholder(*this, true, "ImgMixer");
    else
        setSize(w, h);
    layoutColumns();
    initContainer(node, *this);
}

ImgMixer::~ImgMixer()
{
    // Closes the gesture left open by a drag that never reached mouseUp.
    if (gestureColumn >= 0)
        endGesture(getParameter(gestureColumn));
    deleteContainer();
    removePlaceholder();
}

void ImgMixer::parameterAdded(Parameter* p)
{
    // Parameters past maxColumns stay bound but get no column; the i < sliders.size() bound in
    // updateFromParameter skips them.
    if (sliders.size() >= maxColumns)
        return;
    auto* column = sliders.add(new ImgAnim("Column" + juce::String(sliders.size())));
    column->setStripImage(sliderImage, sliderFrames);
    addAndMakeVisible(column);
    if (displayImage.isValid())
    {
        auto* display = displays.add(new ImgAnim("Display" + juce::String(displays.size())));
        display->setStripImage(displayImage, displayFrames);
        addAndMakeVisible(display);
    }
    juce::ignoreUnused(p);
}

void ImgMixer::updateFromParameter(Parameter* p)
{
    // Column i shows parameter i. The match is by pointer, so a parameter bound twice moves every
    // column it sits at.
    for (int i = 0; i < getNumParameters() && i < sliders.size(); ++i)
    {
        if (getParameter(i) != p)
            continue;
        sliders[i]->setFrameProportion(p->getNormalisedValue());
        if (auto* display = displays[i])
            display->setFrameProportion(p->getNormalisedValue());
    }
}

int ImgMixer::getColumnX(int column) const
{
    const int n = sliders.size();
    const int frameWidth = n > 0 ? sliders[0]->getWidth() : 0;
    if (n < 2)
        return 0;
    // Example: width 200 with four 30-pixel columns leaves 80 free pixels. Without borderGaps, gap
    // = 80 / 3, so columns sit at 0, 57, 113 and 170. With borderGaps, gap = 80 / 5 = 16, so
    // columns sit at 16, 62, 108 and 154. Columns wider than the component give a negative gap,
    // and the columns overlap.
    const double gap = (double) (getWidth() - n * frameWidth) / (double) (n - 1 + (borderGaps ? 2 : 0));
    const double start = borderGaps ? gap : 0.0;
    return (int) std::lround(start + column * (gap + frameWidth));
}

int ImgMixer::columnAt(float x) const
{
    const int n = sliders.size();
    if (n == 0 || getWidth() <= 0)
        return -1;
    // Splits the width into n equal bands, ignoring gaps: width 200, n = 4, x = 120 gives
    // floor(2.4) = 2. Positions outside the component clamp to the end columns, so dragging past
    // an edge still paints them.
    return juce::jlimit(0, n - 1, (int) std::floor((double) n * x / getWidth()));
}

void ImgMixer::layoutColumns()
{
    for (int i = 0; i < sliders.size(); ++i)
    {
        sliders[i]->setTopLeftPosition(getColumnX(i), 0);
        if (auto* display = displays[i])
            display->setTopLeftPosition(getColumnX(i), getHeight() - display->getHeight());
    }
}

void ImgMixer::resized()
{
    layoutColumns();
}

void ImgMixer::paint(juce::Graphics& g)
{
    if (background.isValid())
        g.drawImageAt(background, 0, 0);
}

void ImgMixer::switchGesture(int column)
{
    // Ending the previous column's gesture before beginning the next keeps only one open; -1
    // closes it without opening another.
    if (column == gestureColumn)
        return;
    if (gestureColumn >= 0)
        endGesture(getParameter(gestureColumn));
    gestureColumn = column;
    if (column >= 0)
        beginGesture(getParameter(column));
}

void ImgMixer::writeColumn(int column)
{
    auto* p = getParameter(column);
    if (p == nullptr)
        return;
    switchGesture(column);
    setParameterNormalisedValue((float) dragValue, p);
    notifyListeners();
}

void ImgMixer::mouseDown(const juce::MouseEvent& e)
{
    if (readOnly || !isEnabled() || isEditorClick(e) || sliders.isEmpty())
        return;
    dragging = true;
    currentColumn = columnAt(e.position.x);
    auto* p = getParameter(currentColumn);
    // With Alt the pressed column's own value is painted, otherwise the master's. dragStartValue
    // anchors a later Command drag.
    dragValue = e.mods.isAltDown() && p != nullptr ? (double) p->getNormalisedValue() : master.getValue();
    dragStartValue = dragValue;
    writeColumn(currentColumn);
}

void ImgMixer::mouseDrag(const juce::MouseEvent& e)
{
    if (!dragging)
        return;
    if (e.mods.isCommandDown())
    {
        // The master slider's vertical drag: the toolkit's full range over 250 pixels.
        dragValue = juce::jlimit(0.0, 1.0, dragStartValue - e.getDistanceFromDragStartY() / 250.0);
        master.setValue(dragValue, juce::dontSendNotification);
        writeColumn(currentColumn);
        return;
    }
    const int target = columnAt(e.position.x);
    const int step = target > currentColumn ? 1 : -1;
    // Writes every column between the old and new position in order, so a fast drag from 1 to 4
    // still writes 2, 3 and 4. When target equals currentColumn the loop does not run.
    for (int column = currentColumn; column != target; column += step)
        writeColumn(column + step);
    currentColumn = target;
}

void ImgMixer::mouseUp(const juce::MouseEvent&)
{
    // Only a press that started a drag closes the gesture.
    if (!std::exchange(dragging, false))
        return;
    switchGesture(-1);
}
