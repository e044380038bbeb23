/*
 * Reads the shared display attributes from a layout node and draws display text. readFont prefers
 * a typeface the skin supplies under the font's name and otherwise asks for a system font of that
 * name. readColours sets defaults before applying node colours, so an absent attribute never
 * leaves an earlier value. drawText skips calls that would draw nothing.
 */
#include "skin/controls/DisplayStyle.h"

#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"

namespace DisplayStyle
{
juce::Font readFont(const juce::ValueTree& node, Skin& skin)
{
    const auto fontNode = node.getChildWithName("font");
    const auto name = ControlAttributes::text(fontNode, "name", "Tahoma");
    // Heights from a layout are limited so that a hostile value cannot make
    // the display (whose size follows the font) enormous.
    const float height = fontNode.hasProperty("height")
                             ? juce::jlimit(1.0f, 256.0f, fontNode["height"].toString().getFloatValue())
                             : 13.0f;

    juce::Font font(name, height, juce::Font::plain);
    // The skin's typeface replaces the system font while keeping the clamped height.
    if (auto typeface = skin.getTypeface(name))
        font = juce::Font(typeface).withHeight(height);

    if (fontNode.hasProperty("kerning"))
        font.setExtraKerningFactor(juce::jlimit(-1.0f, 4.0f, fontNode["kerning"].toString().getFloatValue()));
    return font;
}

void readColours(juce::Component& component, const juce::ValueTree& node)
{
    // Defaults first: a colour missing from the node gets these rather than keeping a value set
    // earlier.
    component.setColour(textColourId, juce::Colours::black);
    component.setColour(backgroundColourId, juce::Colours::transparentBlack);
    component.setColour(shadowColourId, juce::Colours::transparentBlack);
    ControlAttributes::applyColour(component, node, "txtCol", textColourId);
    ControlAttributes::applyColour(component, node, "bkgCol", backgroundColourId);
    ControlAttributes::applyColour(component, node, "shdCol", shadowColourId);
}

juce::String readShadow(const juce::ValueTree& node)
{
    static const juce::String defaultShadow =
        juce::String::repeatedString(juce::String::charToString((juce::juce_wchar) 0xa5), 200);
    return ControlAttributes::text(node, "shadow", defaultShadow);
}

juce::Justification readJustification(const juce::ValueTree& node)
{
    return ControlAttributes::justification(node, "justification", juce::Justification::centredLeft);
}

void drawText(juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour,
              juce::Rectangle<int> area, juce::Justification justification)
{
    // A fully transparent colour draws nothing, so with the default shadow colour no shadow text
    // is drawn.
    if (colour.isTransparent() || text.isEmpty())
        return;
    g.setColour(colour);
    g.setFont(font);
    // false: text that does not fit is clipped rather than shortened with an ellipsis.
    g.drawText(text, area, justification, false);
}
} // namespace DisplayStyle
