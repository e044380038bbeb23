/*
 * Pins the text rules of LayoutValues: the readers that turn layout attribute strings into
 * integers, booleans, colours, lists, four-side borders and justification flags. It also checks
 * the node helpers that read or apply a named attribute and fall back when that attribute is
 * absent.
 */
#include "skin/LayoutValues.h"

#include <gtest/gtest.h>

using namespace LayoutValues;

TEST (LayoutValues, IntegersAndBooleans)
{
    struct IntCase
    {
        const char* text;
        int value;
    };
    // readInt skips leading spaces, takes an optional sign and the leading digits, and ignores the
    // rest. So "  -7px" gives -7 and "12.9" gives 12, while "x12" and "" give 0. Values out of
    // range clamp to the int limits instead of wrapping.
    const IntCase ints[] = { { "42", 42 },   { "  -7px", -7 }, { "+3", 3 },   { "", 0 },
                             { "x12", 0 },   { "12.9", 12 },   { "99999999999", std::numeric_limits<int>::max() },
                             { "-99999999999", std::numeric_limits<int>::min() } };
    for (const auto& c : ints)
        EXPECT_EQ (readInt (c.text), c.value) << c.text;

    struct BoolCase
    {
        const char* text;
        bool value;
    };
    // "true" in any case, and any nonzero integer such as "-2", count as true; other words such as
    // "yes" are false.
    const BoolCase bools[] = { { "true", true }, { "TRUE", true }, { "True", true }, { "1", true },  { "-2", true },
                               { "false", false }, { "0", false }, { "", false },   { "yes", false } };
    for (const auto& c : bools)
        EXPECT_EQ (readBool (c.text), c.value) << c.text;

    const juce::ValueTree node ("Label", { { "n", "5" }, { "b", "true" } });
    EXPECT_EQ (intAttribute (node, "n"), 5);
    // An absent attribute reads as 0, or as false for booleans.
    EXPECT_EQ (intAttribute (node, "missing"), 0);
    EXPECT_TRUE (boolAttribute (node, "b"));
    EXPECT_FALSE (boolAttribute (node, "missing"));
}

TEST (LayoutValues, ColoursSkipEverythingButHexDigits)
{
    struct Case
    {
        const char* text;
        juce::uint32 argb;
    };
    // The x, the # and the spaces are dropped before parsing. No alpha is added, so "12" gives
    // 0x00000012, a fully transparent colour.
    const Case cases[] = { { "FF2A2A2A", 0xff2a2a2a }, { "0xFF2A2A2A", 0xff2a2a2a }, { "#80ff0000", 0x80ff0000 },
                           { "ff 00 ff 00", 0xff00ff00 }, { "12", 0x12 }, { "", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ (readColour (c.text).getARGB(), c.argb) << c.text;

    juce::Label label;
    label.setColour (juce::Label::textColourId, juce::Colours::red);
    // An absent attribute leaves alone the colour already set on the component.
    applyColour (juce::ValueTree ("Label"), "txtCol", label, juce::Label::textColourId);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::red) << "absent: unchanged";
    applyColour (juce::ValueTree ("Label", { { "txtCol", "FF0000FF" } }), "txtCol", label, juce::Label::textColourId);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colour (0xff0000ff));
}

TEST (LayoutValues, ListsAndFourSides)
{
    // Empty items between semicolons are kept, but an empty text gives no items at all.
    EXPECT_EQ (readTextList ("a;b;;c"), (juce::StringArray { "a", "b", "", "c" }));
    EXPECT_TRUE (readTextList ("").isEmpty());

    struct Case
    {
        const char* text;
        int top, left, bottom, right;
    };
    // Four values map in the order top, left, bottom, right, and a fifth value is ignored. One or
    // two values give the first value to every side, so "5;6" gives 5 all round. Unreadable items
    // read as 0.
    const Case cases[] = { { "3", 3, 3, 3, 3 },          { "1;2;3;4", 1, 2, 3, 4 }, { "", 0, 0, 0, 0 },
                           { "5;6", 5, 5, 5, 5 },        { "1;2;3;4;5", 1, 2, 3, 4 }, { "x;2;y;4", 0, 2, 0, 4 } };
    for (const auto& c : cases)
    {
        const auto sides = readFourSides (c.text);
        EXPECT_EQ (sides.getTop(), c.top) << c.text;
        EXPECT_EQ (sides.getLeft(), c.left) << c.text;
        EXPECT_EQ (sides.getBottom(), c.bottom) << c.text;
        EXPECT_EQ (sides.getRight(), c.right) << c.text;
    }
}

TEST (LayoutValues, JustificationKeywordsFollowJuce)
{
    struct Case
    {
        const char* keyword;
        int flags;
    };
    // Keywords must match the JUCE names exactly, including case. Anything else, including
    // "Centred" and the empty text, gives 9, which is JUCE's topLeft (left 1 plus top 8).
    const Case cases[] = {
        { "left", juce::Justification::left },
        { "right", juce::Justification::right },
        { "horizontallyCentred", juce::Justification::horizontallyCentred },
        { "top", juce::Justification::top },
        { "bottom", juce::Justification::bottom },
        { "verticallyCentred", juce::Justification::verticallyCentred },
        { "horizontallyJustified", juce::Justification::horizontallyJustified },
        { "centred", juce::Justification::centred },
        { "centredLeft", juce::Justification::centredLeft },
        { "centredRight", juce::Justification::centredRight },
        { "centredTop", juce::Justification::centredTop },
        { "centredBottom", juce::Justification::centredBottom },
        { "topLeft", juce::Justification::topLeft },
        { "topRight", juce::Justification::topRight },
        { "bottomLeft", juce::Justification::bottomLeft },
        { "bottomRight", juce::Justification::bottomRight },
        { "Centred", 9 },
        { "middle", 9 },
        { "", 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (readJustification (c.keyword), c.flags) << c.keyword;
    // The numbers layouts were written against.
    EXPECT_EQ (readJustification ("centred"), 36);
    EXPECT_EQ (readJustification ("bottomRight"), 18);
}
