/*
 * Keeps a rounded outline over the keyboard-focused component: each global focus change runs
 * update, which hides the ring unless the focus is showing inside the ring's parent and the shows
 * predicate accepts it.
 */
#include "editor/FocusRing.h"

FocusRing::FocusRing (std::function<bool (juce::Component&)> showsRing) : shows (std::move (showsRing))
{
    setName ("FocusRing");
    setInterceptsMouseClicks (false, false);
    setAccessible (false);
    // Registered here and removed in the destructor, so the desktop never calls back into a
    // destroyed ring.
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

FocusRing::~FocusRing()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void FocusRing::setRingColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void FocusRing::globalFocusChanged (juce::Component*)
{
    update();
}

void FocusRing::update()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* parent = getParentComponent();
    if (focused == nullptr || parent == nullptr || ! parent->isParentOf (focused) || ! focused->isShowing()
        || ! (shows && shows (*focused)))
    {
        target = nullptr;
        setVisible (false);
        return;
    }
    target = focused;
    setBounds (parent->getLocalArea (focused, focused->getLocalBounds()).expanded (margin));
    setVisible (true);
    // Stays above siblings added later without taking the focus away from the target.
    toFront (false);
    repaint();
}

void FocusRing::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 4.0f, 2.0f);
}
