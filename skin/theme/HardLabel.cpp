/*
 * A read-only label that ignores mouse clicks and paints through drawHardLabel when its look and
 * feel implements it.
 */
#include "skin/theme/HardLabel.h"

HardLabel::HardLabel(const juce::String& componentName, const juce::String& text)
    : juce::Label(componentName, text)
{
    setEditable(false, false, false);
    setInterceptsMouseClicks(false, false);
}

void HardLabel::paint(juce::Graphics& g)
{
    if (auto* methods = dynamic_cast<LookAndFeelMethods*>(&getLookAndFeel()))
        methods->drawHardLabel(g, *this);
    else
        juce::Label::paint(g);
}
