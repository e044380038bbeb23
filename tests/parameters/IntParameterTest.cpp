/*
 * Exercises the integer-valued parameter classes through their public setters and readers. A
 * parameterised table applies one setter at a time to a fresh IntParameter on 0..10 starting at 3
 * and checks where the value lands. Further tests cover the full int range, a one-value range, and
 * bound changes with their synchronous notifications. They also cover EnumParameter's matching of
 * text against its items before it falls back to a number, and NoteParameter's note-name
 * formatting and parsing.
 */
#include "ParameterTestSupport.h"

#include "parameters/EnumParameter.h"
#include "parameters/IntParameter.h"
#include "parameters/NoteParameter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using mirelund::test::RecordingListener;

// One table row: a label printed when the check fails, the setter call to make, and the int value
// the parameter must hold afterwards.
struct IntCase
{
    const char* what;
    void (*apply) (IntParameter&);
    int expected;
};

class IntSetters : public ::testing::TestWithParam<IntCase>
{
};

// Range 0..10, starting at 3.
TEST_P (IntSetters, LandOnExpectedValue)
{
    const auto& c = GetParam();
    // Built fresh for every row, so each setter starts from 3; the NaN row passes only if that 3
    // survives.
    IntParameter p (1, "p", 0, 10, 3);
    c.apply (p);
    EXPECT_EQ (p.getIntValue(), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P (
    ParameterIntSetters, IntSetters,
    ::testing::Values (
        IntCase { "normalised 0.449 rounds down", [] (IntParameter& p) { p.setNormalisedValue (0.449f, true); }, 4 },
        IntCase { "normalised 0.45 rounds half up", [] (IntParameter& p) { p.setNormalisedValue (0.45f, true); }, 5 },
        IntCase { "normalised 1.5 acts as 1", [] (IntParameter& p) { p.setNormalisedValue (1.5f, true); }, 10 },
        IntCase { "normalised -1 acts as 0", [] (IntParameter& p) { p.setNormalisedValue (-1.0f, true); }, 0 },
        IntCase { "value truncated toward zero", [] (IntParameter& p) { p.setValue (7.9f, true); }, 7 },
        IntCase { "negative value truncated then clamped", [] (IntParameter& p) { p.setValue (-0.9f, true); }, 0 },
        IntCase { "value above range", [] (IntParameter& p) { p.setValue (1.0e20f, true); }, 10 },
        IntCase { "NaN ignored", [] (IntParameter& p) { p.setValue (std::nanf (""), true); }, 3 },
        IntCase { "int clamped", [] (IntParameter& p) { p.setIntValue (-4, true); }, 0 },
        IntCase { "bool true is maximum", [] (IntParameter& p) { p.setBoolValue (true, true); }, 10 },
        IntCase { "bool false is minimum", [] (IntParameter& p) { p.setBoolValue (false, true); }, 0 },
        IntCase { "text", [] (IntParameter& p) { p.setValueFromText ("8", true); }, 8 },
        IntCase { "text with fraction", [] (IntParameter& p) { p.setValueFromText ("6.9", true); }, 6 },
        IntCase { "text above range", [] (IntParameter& p) { p.setValueFromText ("400", true); }, 10 }));

TEST (IntParameter, ReadingsAcrossFullRange)
{
    // The value 0 sits 2^31 above INT_MIN in a span of 2^32 − 1, so its normalised value is just
    // over 0.5, and normalised 0 and 1 must return the exact extremes.
    IntParameter full (1, "full", INT_MIN, INT_MAX, 0);
    EXPECT_NEAR (full.getNormalisedValue(), 0.5f, 1e-6f);
    full.setNormalisedValue (1.0f, false);
    EXPECT_EQ (full.getIntValue(), INT_MAX);
    full.setNormalisedValue (0.0f, false);
    EXPECT_EQ (full.getIntValue(), INT_MIN);
    EXPECT_FALSE (full.getBoolValue()); // at the minimum

    // A range of one value has zero span, and the test expects a normalised value of exactly 0.
    IntParameter single (2, "single", 4, 4, 4);
    EXPECT_EQ (single.getNormalisedValue(), 0.0f);

    // Worked number: range -2..6 with value 1 gives a normalised value of (1 − (−2)) / (6 − (−2))
    // = 3/8.
    IntParameter p (3, "p", -2, 6, 1);
    EXPECT_EQ (p.getValueText(), "1");
    EXPECT_TRUE (p.getBoolValue()); // not the minimum, though below the middle
    EXPECT_FLOAT_EQ (p.getNormalisedValue(), 3.0f / 8.0f);
    EXPECT_TRUE (p.getValueAsVar().isInt());
}

TEST (IntParameter, BoundsChangesReclampAndNotify)
{
    IntParameter p (1, "p", 0, 10, 8);
    RecordingListener sync;
    p.addSyncListener (&sync);

    p.setMaximum (-1); // below the minimum: ignored
    EXPECT_EQ (p.getMaximum(), 10);
    p.setMaximum (10); // unchanged: nothing
    EXPECT_TRUE (sync.events().empty());

    // Lowering the maximum below the current 8 pulls the value to 5, which counts as one change
    // for the sync listener.
    p.setMaximum (5);
    EXPECT_EQ (p.getIntValue(), 5);
    EXPECT_EQ (sync.count ("changed"), 1);

    p.setMinimum (6); // above the maximum: ignored
    EXPECT_EQ (p.getMinimum(), 0);
    p.setMinimum (2); // value 5 stays inside: no notification
    EXPECT_EQ (sync.count ("changed"), 1);
    mirelund::test::drainMessageLoop();
}

//==============================================================================
TEST (EnumParameter, TextSelectsItemOrNormalisedNumber)
{
    struct Case
    {
        const char* text;
        int expectedIndex;
    };
    // With items 32, 16 and 8 at indexes 0..2, a text that matches no item is read as a normalised
    // value over 0..2. So "0.9" gives 1.8, which rounds to 2, and "abc" parses as 0.
    const Case cases[] = {
        { "16", 1 },   // an item
        { "0.9", 2 },  // not an item: normalised 0.9 of 0..2
        { "8", 2 },    // item "8", not the number 8
        { "abc", 0 },  // neither: parses as 0
        { "32 ", 2 },  // items match exactly: read as the number 32, clamped to 1
    };
    for (const auto& c : cases)
    {
        // Each case builds a new parameter and puts it at index 1, so the "16" row passes only if
        // the text selects index 1 or leaves the value alone.
        EnumParameter p (1, "e", "32;16;8", "16");
        p.setIntValue (1, false);
        p.setValueFromText (c.text, true);
        EXPECT_EQ (p.getIntValue(), c.expectedIndex) << c.text;
    }
}

TEST (EnumParameter, ItemsAndValueText)
{
    // Items split on ';', so "a;;c" has indexes 0..2 and maximum 2; normalised values outside 0..1
    // clamp to the first or last item.
    EnumParameter p (1, "e", "a;;c", "c");
    EXPECT_EQ (p.getItems().size(), 3); // the empty piece is an item
    EXPECT_EQ (p.getMaximum(), 2);
    EXPECT_EQ (p.getValueText(), "c");
    p.setNormalisedValue (1.5f, false);
    EXPECT_EQ (p.getIntValue(), 2);
    p.setNormalisedValue (-1.0f, false);
    EXPECT_EQ (p.getIntValue(), 0);

    // Fewer items: the range shrinks and the value is re-clamped.
    p.setIntValue (2, false);
    // Two items leave maximum 1, so the selection at 2 is re-clamped to 1 ("y"); the source text
    // is kept as given.
    p.setItems ("x;y");
    EXPECT_EQ (p.getIntValue(), 1);
    EXPECT_EQ (p.getValueText(), "y");
    EXPECT_EQ (p.getItemsSource(), "x;y");

    // A case difference is not the same item; it parses as 0.
    p.setValueFromText ("Y", false);
    EXPECT_EQ (p.getValueText(), "x");
    mirelund::test::drainMessageLoop();
}

TEST (EnumParameter, CloneKeepsItemsAndSelection)
{
    // Selects "Ultra" rather than the default "Normal", so the clone is shown to copy the current
    // selection and not only the definition.
    EnumParameter p (1, "Processing Quality", "Draft;Normal;High;Ultra", "Normal");
    p.setValueFromText ("Ultra", false);
    const auto copy = p.clone (100010, "Offline Processing Quality");
    auto* e = dynamic_cast<EnumParameter*> (copy.get());
    ASSERT_NE (e, nullptr);
    EXPECT_EQ (e->getItems(), p.getItems());
    EXPECT_EQ (e->getValueText(), "Ultra");
    mirelund::test::drainMessageLoop();
}

//==============================================================================
TEST (NoteParameter, NoteNames)
{
    // Each name is a letter, '#' or '-', then the octave note / 12. For example, 70 is octave 5,
    // step 10, giving "A#5". Octave 10 is written "H", so 127 = 120 + 7 gives "G-H". Notes outside
    // 0..127 give an empty text.
    const std::pair<int, const char*> names[] = { { 0, "C-0" }, { 1, "C#0" }, { 4, "E-0" }, { 11, "B-0" }, { 60, "C-5" },
                                                  { 70, "A#5" }, { 119, "B-9" }, { 120, "C-H" }, { 127, "G-H" }, { 128, "" },
                                                  { -1, "" } };
    for (const auto& [note, text] : names)
        EXPECT_EQ (NoteParameter::noteToText (note), text) << note;
}

TEST (NoteParameter, ParsingRules)
{
    // A sharp on E or B adds nothing, so "E#1" is 16 like E-1. Results past 127 clamp, so "G#H"
    // (120 + 8) and "B-H" (120 + 11) both give 127.
    const std::pair<const char*, int> parses[] = { { "C-0", 0 }, { "C#0", 1 }, { "E#1", 16 }, { "B#0", 11 },
                                                   { "A#5", 70 }, { "G#H", 127 }, { "B-H", 127 }, { "C-H", 120 } };
    for (const auto& [text, note] : parses)
    {
        const auto parsed = NoteParameter::textToNote (text);
        ASSERT_TRUE (parsed.has_value()) << text;
        EXPECT_EQ (*parsed, note) << text;
    }

    // Rejected forms are lower-case letters or octave, two-digit octaves, a missing separator, "H"
    // as a letter, flats, an empty text, and a space before the octave.
    for (const auto* text : { "c-4", "C-10", "C4", "H-1", "Cb4", "C-h", "", "C- 4" })
        EXPECT_FALSE (NoteParameter::textToNote (text).has_value()) << text;
}

TEST (NoteParameter, TextSetterFallsBackToNormalised)
{
    NoteParameter p (1, "n", "C-5");
    EXPECT_EQ (p.getIntValue(), 60);
    p.setValueFromText ("G#H", true);
    EXPECT_EQ (p.getIntValue(), 127);
    EXPECT_EQ (p.getValueText(), "G-H");
    p.setValueFromText ("0.5", true); // not a note: 0.5 of 0..127
    // Worked number: 0.5 of 127 is 63.5, which rounds up to 64.
    EXPECT_EQ (p.getIntValue(), 64);
    p.setValueFromText ("c-4", true); // lower case does not parse; as a number it is 0
    EXPECT_EQ (p.getIntValue(), 0);

    // A default that is neither a note name nor a number gives note 0.
    NoteParameter bad (2, "bad", "nonsense");
    EXPECT_EQ (bad.getIntValue(), 0);
    mirelund::test::drainMessageLoop();
}
