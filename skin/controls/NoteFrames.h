#pragma once

#include <juce_core/juce_core.h>

/** Strip frames and texts of the note and pattern readouts. Frame 0 of every
    strip is the blank (disabled) frame. */
namespace NoteFrames
{
/** Letter index of a pitch class: C 0, D 1, E 2, F 3, G 4, A 5, B 6. */
int letterIndex(int pitchClass) noexcept;
/** True for the sharp pitch classes 1, 3, 6, 8, 10. */
bool isSharp(int pitchClass) noexcept;
/** "C" ... "B". */
juce::String letterText(int note);

/** The three strip frames of a note readout (letter, accidental, octave). */
struct NoteParts
{
    int letter = 0, accidental = 0, octave = 0;
};
/** Frames for a note 0..127, or the "no note" frames. */
NoteParts noteFrames(int note, bool noNote) noexcept;

/** The four digit frames of a pattern readout. */
struct Digits
{
    int first = 0, second = 0, third = 0, fourth = 0;
};
/** Note mode: "P.", letter, accidental, octave. */
Digits notePatternDigits(int note) noexcept;
/** Numeric mode: blank, tens, units, blank. */
Digits numericPatternDigits(int value) noexcept;
/** Bank and slot mode: bank, separator, slot tens, slot units. */
Digits bankAndSlotDigits(int value, int slotsPerBank) noexcept;
} // namespace NoteFrames
