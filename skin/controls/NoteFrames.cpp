/*
 * Pure mappings from note numbers and counters to strip frame indices and texts for the note and
 * pattern readouts. Pitch classes are normalised into 0..11, even for negative input, before the
 * letter and sharp lookups. noteFrames and the pattern functions build frame tuples from these
 * lookups, adding 1 to indices and digits so that frame 0 stays free.
 */
#include "skin/controls/NoteFrames.h"

#include <algorithm>

namespace NoteFrames
{
int letterIndex(int pitchClass) noexcept
{
    static constexpr int letters[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    return letters[((pitchClass % 12) + 12) % 12];
}

bool isSharp(int pitchClass) noexcept
{
    switch (((pitchClass % 12) + 12) % 12)
    {
    case 1:
    case 3:
    case 6:
    case 8:
    case 10:
        return true;
    default:
        return false;
    }
}

juce::String letterText(int note)
{
    static const char* const names[7] = {"C", "D", "E", "F", "G", "A", "B"};
    return names[letterIndex(note % 12)];
}

NoteParts noteFrames(int note, bool noNote) noexcept
{
    // These are the last frames of strips with 9, 3 and 13 frames.
    if (noNote)
        return {8, 2, 12};
    const int n = std::clamp(note, 0, 127);
    return {letterIndex(n % 12) + 1, isSharp(n % 12) ? 1 : 2, n / 12 + 1};
}

Digits notePatternDigits(int note) noexcept
{
    const int n = std::clamp(note, 0, 127);
    return {11, 11 + letterIndex(n % 12), 12 - (isSharp(n % 12) ? 1 : 0), n / 12 + 1};
}

Digits numericPatternDigits(int value) noexcept
{
    const int v = std::clamp(value, 0, 99);
    return {0, v / 10 + 1, v % 10 + 1, 0};
}

Digits bankAndSlotDigits(int value, int slotsPerBank) noexcept
{
    const int slots = std::max(1, slotsPerBank);
    const int v = std::max(1, value);
    // Example: value 17 with 16 slots gives slot 1 and bank 1, so the result is {3, 18, 1, 2}. A
    // value below 1 counts as 1.
    const int slot = (v - 1) % slots + 1;
    const int bank = (v - 1) / slots;
    return {bank + 2, 18, slot / 10 + 1, slot % 10 + 1};
}
} // namespace NoteFrames
