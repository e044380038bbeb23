/*
 * Turns attribute texts into values, and each reader returns a result for any input. The attribute
 * helpers read a missing property as empty text, so absent attributes come out as 0, false or
 * empty.
 */
#include "skin/LayoutValues.h"

#include <limits>

namespace LayoutValues
{
int readInt (const juce::String& text)
{
    auto t = text.getCharPointer();
    while (t.isWhitespace())
        ++t;

    auto negative = false;
    // One sign at most: "+-5" reads the sign, then stops at "-" and gives 0.
    if (*t == '-' || *t == '+')
        negative = (t.getAndAdvance() == '-');

    juce::int64 value = 0;
    while (t.isDigit())
    {
        value = value * 10 + (t.getAndAdvance() - '0');
        // Capping at INT_MAX + 1 keeps long digit runs from overflowing int64 and lets
        // "-2147483648" negate to exactly INT_MIN. "99999999999" is capped, then jlimit returns
        // INT_MAX.
        if (value > (juce::int64) std::numeric_limits<int>::max() + 1)
            value = (juce::int64) std::numeric_limits<int>::max() + 1;
    }
    if (negative)
        value = -value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

bool readBool (const juce::String& text)
{
    // "false" or "yes" read as 0 and give false; " 12px" reads 12 and gives true.
    return text.trim().equalsIgnoreCase ("true") || readInt (text) != 0;
}

juce::Colour readColour (const juce::String& text)
{
    // Fewer than eight digits leave alpha at 0, so "FF0000" is a fully transparent colour.
    return juce::Colour ((juce::uint32) text.getHexValue32());
}

juce::StringArray readTextList (const juce::String& text)
{
    juce::StringArray items;
    if (text.isNotEmpty())
        items.addTokens (text, ";", {});
    return items;
}

juce::BorderSize<int> readFourSides (const juce::String& text)
{
    const auto parts = readTextList (text);
    // Two or three items use only the first for every side, so "5;6" gives 5 all round; empty text
    // gives 0.
    if (parts.size() >= 4)
        return { readInt (parts[0]), readInt (parts[1]), readInt (parts[2]), readInt (parts[3]) };
    return juce::BorderSize<int> (readInt (parts.isEmpty() ? text : parts[0]));
}

int readJustification (const juce::String& text)
{
    struct Keyword
    {
        const char* name;
        int flags;
    };
    static const Keyword keywords[] = {
        { "left", 1 },          { "right", 2 },          { "horizontallyCentred", 4 },
        { "top", 8 },           { "bottom", 16 },        { "verticallyCentred", 32 },
        { "horizontallyJustified", 64 }, { "centred", 36 },  { "centredLeft", 33 },
        { "centredRight", 34 }, { "centredTop", 12 },    { "centredBottom", 20 },
        { "topLeft", 9 },       { "topRight", 10 },      { "bottomLeft", 17 },
        { "bottomRight", 18 },
    };
    // Matching is exact and case-sensitive, so "Left" falls through to topLeft.
    for (const auto& keyword : keywords)
        if (text == keyword.name)
            return keyword.flags;
    return juce::Justification::topLeft;
}

int intAttribute (const juce::ValueTree& node, const juce::Identifier& name)
{
    return readInt (node.getProperty (name).toString());
}

bool boolAttribute (const juce::ValueTree& node, const juce::Identifier& name)
{
    return readBool (node.getProperty (name).toString());
}

juce::String textAttribute (const juce::ValueTree& node, const juce::Identifier& name)
{
    return node.getProperty (name).toString();
}

void applyColour (const juce::ValueTree& node, const juce::Identifier& name, juce::Component& component, int colourId)
{
    if (node.hasProperty (name))
        component.setColour (colourId, readColour (textAttribute (node, name)));
}
} // namespace LayoutValues
