#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Lays its children out one after another, horizontally or vertically,
    with a fixed gap, aligned on the cross axis at the start, centre or end,
    and sizes itself to fit them. Used for small rows of buttons and labels
    in dialogs and the browser. Children are not owned. */
class ComponentRow : public juce::Component
{
public:
    enum class Orientation
    {
        horizontal,
        vertical
    };
    /** Cross-axis alignment: start (0), centre (1) or end (2). */
    enum Alignment
    {
        alignStart = 0,
        alignCentre = 1,
        alignEnd = 2
    };

    ComponentRow (Orientation orientation, int gap, int alignment = alignStart);
    ~ComponentRow() override;

    /** Appends a child (not owned) and lays the row out again. */
    void addItem (juce::Component* item);
    /** Removes a child and lays the row out again. */
    void removeItem (juce::Component* item);
    /** Places the children and sizes the row: the sum of their extents plus
        (count - 1) gaps along, the largest child across. */
    void updateLayout();

    /** A child changed its size: the row follows. */
    void childBoundsChanged (juce::Component* child) override;

private:
    Orientation orientation;
    int gap;
    int alignment;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentRow)
};
