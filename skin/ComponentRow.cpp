/*
 * Lays the children end to end along one axis and sizes the row to their span. addItem, removeItem
 * and child bounds changes all run updateLayout, and the layingOut flag makes the calls that its
 * own moves trigger return at once.
 */
#include "skin/ComponentRow.h"

ComponentRow::ComponentRow (Orientation o, int g, int a) : orientation (o), gap (g), alignment (a) {}

ComponentRow::~ComponentRow() = default;

void ComponentRow::addItem (juce::Component* item)
{
    if (item == nullptr)
        return;
    addAndMakeVisible (item);
    updateLayout();
}

void ComponentRow::removeItem (juce::Component* item)
{
    removeChildComponent (item);
    updateLayout();
}

void ComponentRow::updateLayout()
{
    // Moving the children calls childBoundsChanged; it must not start over.
    if (layingOut)
        return;
    const juce::ScopedValueSetter<bool> guard (layingOut, true);

    const auto horizontal = orientation == Orientation::horizontal;
    // across must be known before any child is placed, since every cross-axis offset depends on
    // it.
    auto along = 0, across = 0;
    for (auto* child : getChildren())
        across = juce::jmax (across, horizontal ? child->getHeight() : child->getWidth());

    for (auto* child : getChildren())
    {
        const auto extent = horizontal ? child->getHeight() : child->getWidth();
        // Example with across 30 and a child 20 thick: centre gives 10 / 2 = 5 and end gives 10.
        // Any other alignment value places the child at 0.
        const auto offset = alignment == alignCentre ? (across - extent) / 2
                            : alignment == alignEnd  ? across - extent
                                                     : 0;
        if (horizontal)
            child->setTopLeftPosition (along, offset);
        else
            child->setTopLeftPosition (offset, along);
        along += (horizontal ? child->getWidth() : child->getHeight()) + gap;
    }
    // Drops the gap added after the last child: widths 10 and 20 with gap 4 give 38 − 4 = 34.
    if (getNumChildComponents() > 0)
        along -= gap;

    if (horizontal)
        setSize (along, across);
    else
        setSize (across, along);
}

void ComponentRow::childBoundsChanged (juce::Component*)
{
    updateLayout();
}
