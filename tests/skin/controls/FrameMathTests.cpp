/*
 * Checks the arithmetic the image controls use, with no component involved. It covers which strip
 * frames a rotary or linear switch shows, how a click position on a bordered track maps to a value
 * and back, how a numeric display builds its digit mask and text, and how a note number splits
 * into letter, accidental and octave frames. Table cases print their inputs when an expectation
 * fails.
 */
#include "skin/controls/NoteFrames.h"
#include "skin/controls/NumericDisplayFormat.h"
#include "skin/controls/SwitchFrames.h"

#include <gtest/gtest.h>

TEST(SwitchFrames, RotaryRangesFromImgFrames)
{
    struct Case
    {
        int frames, a, b, first, last;
    };
    // Each case is frames, the two img frame numbers, then the expected first and last frame. The
    // numbers count from one and are clamped into 0..frames-1: 2;4 gives 1..3, and 4;2 is put in
    // order to give the same. 0;9 and -3;2 clamp to 0..4 and 0..1, and 9;12 collapses onto frame
    // 4. Equal numbers (3;3) cover the whole strip, and an empty strip yields 0..0.
    const Case cases[] = {
        {5, 2, 4, 1, 3},  {5, 3, 3, 0, 4},  {5, 0, 9, 0, 4}, {5, 4, 2, 1, 3},
        {5, 9, 12, 4, 4}, {5, -3, 2, 0, 1}, {0, 1, 2, 0, 0},
    };
    for (const auto& c : cases)
    {
        const auto range = SwitchFrames::rotaryRange(c.frames, c.a, c.b);
        EXPECT_EQ(range.first, c.first) << c.a << ";" << c.b;
        EXPECT_EQ(range.last, c.last) << c.a << ";" << c.b;
    }
}

TEST(SwitchFrames, LinearFramesAndTrackBorders)
{
    // The same value and frame count give frame 2 or 3 depending on the last flag. A value past
    // the end (7.0 on three frames) clamps to the last frame, and zero or one frames give frame 0.
    EXPECT_EQ(SwitchFrames::linearFrame(1.0, 4, true, true), 2);
    EXPECT_EQ(SwitchFrames::linearFrame(1.0, 4, true, false), 3);
    EXPECT_EQ(SwitchFrames::linearFrame(0.5, 3, false, false), 1);
    EXPECT_EQ(SwitchFrames::linearFrame(7.0, 3, false, true), 2);
    EXPECT_EQ(SwitchFrames::linearFrame(0.5, 0, false, true), 0);
    EXPECT_EQ(SwitchFrames::linearFrame(0.5, 1, true, true), 0);

    for (double value : {0.0, 0.5, 1.0, 1.5, 2.0})
    {
        // A 60-pixel track with margins of 10 and 5 over the range 0..2. Converting each value to
        // a proportion and back must return it within 1e-9.
        const double p = SwitchFrames::trackProportionFromValue(value, 60, 10, 5, 0.0, 2.0);
        EXPECT_NEAR(SwitchFrames::valueFromTrackProportion(p, 60, 10, 5, 0.0, 2.0), value, 1.0e-9);
    }
    // Proportion 0 with 10-pixel margins at both ends is the bottom of the range.
    EXPECT_DOUBLE_EQ(SwitchFrames::valueFromTrackProportion(0.0, 60, 10, 10, 0.0, 2.0), 0.0);
    // Margins that eat the whole track fall back to the plain mapping.
    EXPECT_DOUBLE_EQ(SwitchFrames::valueFromTrackProportion(0.5, 20, 10, 10, 0.0, 2.0), 1.0);
}

TEST(NumericDisplayFormat, MasksTextsAndSteps)
{
    struct Case
    {
        int decimals;
        double a, b, value;
        const char* mask;
        const char* text;
    };
    // The mask has one 8 per integer digit plus one for a sign column when a bound is negative:
    // ±12 gives 888.88, and -100..0 gives 8888. Texts are space-padded to the mask, with the sign
    // leftmost. Values clamp to the range (9.96 shows 9.9, and 3 in 0..0 shows 0). 0.0005 rounds
    // up to 0.001, and -0.4 rounds to a zero without a sign.
    const Case cases[] = {
        {2, -12.0, 12.0, 5.0, "888.88", "  5.00"},
        {2, 12.0, -12.0, -0.5, "888.88", "- 0.50"},
        {0, 0.0, 127.0, 7.0, "888", "  7"},
        {1, 0.0, 9.9, 9.96, "8.8", "9.9"},
        {3, 0.0, 1.0, 0.0005, "8.888", "0.001"},
        {0, -100.0, 0.0, -0.4, "8888", "   0"},
        {0, 0.0, 0.0, 3.0, "8", "0"},
    };
    for (const auto& c : cases)
    {
        const NumericDisplayFormat format(c.decimals, c.a, c.b);
        EXPECT_EQ(format.getDigitMask(), c.mask);
        EXPECT_EQ(format.formatValue(c.value), c.text) << c.value;
    }
    const NumericDisplayFormat twoDigits(2, 0.0, 99.0);
    // Columns run left to right over 88.88, skipping the point, so column 0 steps by 10 and column
    // 2 by 0.1.
    EXPECT_DOUBLE_EQ(twoDigits.stepOfColumn(0), 10.0);
    EXPECT_DOUBLE_EQ(twoDigits.stepOfColumn(2), 0.1);
    // The larger count of decimals of the two texts wins.
    EXPECT_EQ(NumericDisplayFormat::decimalsOfTexts("-1.25", "3.5"), 2);
    EXPECT_EQ(NumericDisplayFormat::decimalsOfTexts("0", "10"), 0);
    // A NaN value formats as a plain 0.
    EXPECT_EQ(NumericDisplayFormat(0, 0.0, 1.0).formatValue(std::nan("")), "0");
}

TEST(NoteFrames, NotesAndPatternDigits)
{
    struct Case
    {
        int note;
        int letter, accidental, octave;
    };
    // The octave frame is note/12 plus one (0 gives 1, 60 gives 6, 127 gives 11). Notes 60 and 61
    // share letter frame 1, which letterText reports as C, and differ only in the accidental
    // frame.
    const Case cases[] = {{61, 1, 1, 6}, {60, 1, 2, 6}, {0, 1, 2, 1}, {127, 5, 2, 11}, {71, 7, 2, 6}};
    for (const auto& c : cases)
    {
        const auto parts = NoteFrames::noteFrames(c.note, false);
        EXPECT_EQ(parts.letter, c.letter) << c.note;
        EXPECT_EQ(parts.accidental, c.accidental) << c.note;
        EXPECT_EQ(parts.octave, c.octave) << c.note;
    }
    // With the flag set, the frames are 8, 2 and 12 whatever the note, past the largest letter and
    // octave frames the note cases reach.
    const auto none = NoteFrames::noteFrames(60, true);
    EXPECT_EQ(none.letter, 8);
    EXPECT_EQ(none.accidental, 2);
    EXPECT_EQ(none.octave, 12);
    EXPECT_EQ(NoteFrames::letterText(61), "C");

    const auto bank = NoteFrames::bankAndSlotDigits(14, 12);
    EXPECT_EQ(bank.first, 3);
    EXPECT_EQ(bank.second, 18);
    EXPECT_EQ(bank.third, 1);
    EXPECT_EQ(bank.fourth, 3);
    const auto numeric = NoteFrames::numericPatternDigits(16);
    EXPECT_EQ(numeric.second, 2);
    EXPECT_EQ(numeric.third, 7);
    const auto sharp = NoteFrames::notePatternDigits(61);
    EXPECT_EQ(sharp.first, 11);
    EXPECT_EQ(sharp.second, 11);
    EXPECT_EQ(sharp.third, 11);
    EXPECT_EQ(sharp.fourth, 6);
}
