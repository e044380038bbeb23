/*
 * Covers the panel during MIDI learn: a mouse position is mapped into the panel's coordinates, the
 * component found there is turned into its control by findControl, the hovered control is
 * outlined, and a left click on a control goes to onControlPicked while any other click goes to
 * onMissed.
 */
#include "editor/MidiLearnOverlay.h"

MidiLearnOverlay::MidiLearnOverlay (juce::Component& tree, std::function<juce::Component*(juce::Component*)> finder)
    : panel (tree), findControl (std::move (finder))
{
    setName ("MidiLearnOverlay");
    setTitle ("MIDI learn: click a control to assign a controller");
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

juce::Component* MidiLearnOverlay::controlAt (juce::Point<int> position) const
{
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return nullptr;
    // The position is relative to the overlay; adding the overlay's own position gives the
    // parent's coordinates, which are then mapped into the panel's.
    const auto inPanel = panel.getLocalPoint (parent, position + getPosition());
    auto* under = panel.getComponentAt (inPanel);
    return under != nullptr && findControl ? findControl (under) : nullptr;
}

bool MidiLearnOverlay::hitTest (int x, int y)
{
    // Returning false over a showing pass-through component lets the click reach that component;
    // everywhere else the overlay takes the mouse itself.
    for (auto* component : passThrough)
        if (component != nullptr && component->isShowing()
            && getLocalArea (component, component->getLocalBounds()).contains (x, y))
            return false;
    return true;
}

void MidiLearnOverlay::paint (juce::Graphics& g)
{
    // The panel dims slightly so the mode reads at a glance; the control a
    // click would pick gets the accent outline.
    g.fillAll (juce::Colours::black.withAlpha (0.08f));
    if (auto* control = hovered.getComponent())
    {
        const auto area = getLocalArea (control, control->getLocalBounds()).toFloat().expanded (2.0f);
        g.setColour (outline);
        g.drawRoundedRectangle (area, 4.0f, 2.0f);
    }
}

void MidiLearnOverlay::mouseMove (const juce::MouseEvent& event)
{
    auto* control = controlAt (event.getPosition());
    if (control != hovered.getComponent())
    {
        hovered = control;
        repaint();
    }
}

void MidiLearnOverlay::mouseExit (const juce::MouseEvent&)
{
    hovered = nullptr;
    repaint();
}

void MidiLearnOverlay::mouseDown (const juce::MouseEvent& event)
{
    // A right click, or a click where no control lies, counts as a miss.
    if (auto* control = controlAt (event.getPosition()); control != nullptr && event.mods.isLeftButtonDown())
    {
        if (onControlPicked)
            onControlPicked (*control);
    }
    else if (onMissed)
    {
        onMissed();
    }
}
