#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class Skin;

/** What the text displays share: the font of the "font" child (a skin font
    resource, else the system font of that name), the three display colours,
    the shadow text drawn behind the value (the unlit segments of a segment
    font) and the justification. */
namespace DisplayStyle
{
/** Colour IDs of the text displays. */
enum ColourIds
{
    backgroundColourId = (int) 0xf0009000,
    textColourId = (int) 0xf0009001,
    shadowColourId = (int) 0xf0009002
};

/** The "font" child: "name" (default "Tahoma"), "height" (default 13) and
    "kerning"; the skin's typeface of that name when it has one. */
juce::Font readFont(const juce::ValueTree& node, Skin& skin);
/** Text opaque black, background and shadow transparent, then "txtCol",
    "bkgCol" and "shdCol" from the node where present. */
void readColours(juce::Component& component, const juce::ValueTree& node);
/** "shadow", or the default run of U+00A5 characters. */
juce::String readShadow(const juce::ValueTree& node);
/** "justification", default centredLeft. */
juce::Justification readJustification(const juce::ValueTree& node);

/** Draws text in the colour unless it is fully transparent. */
void drawText(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
              juce::Rectangle<int> area, juce::Justification justification);
} // namespace DisplayStyle
