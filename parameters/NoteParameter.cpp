/*
 * Keeps a MIDI note as an integer parameter limited to 0..127 and converts it to and from a
 * three-character name: a letter, '#' or '-', then an octave digit or 'H' for octave 10. Its value
 * text for presets and state is the note name. Text that is no note name is read as a normalised
 * number.
 */
#include "parameters/NoteParameter.h"

NoteParameter::NoteParameter (int parameterIndex, const juce::String& parameterName, const juce::String& defaultText)
    : IntParameter (parameterIndex, parameterName, 0, 127, textToNote (defaultText).value_or (0))
{
}

std::unique_ptr<Parameter> NoteParameter::clone (int newIndex, const juce::String& newName) const
{
    // An empty default does not parse, so the copy starts at 0 until the original's value is
    // copied in below.
    auto copy = std::make_unique<NoteParameter> (newIndex, newName, juce::String());
    copyAttributesTo (*copy);
    copyValueTo (*copy);
    return copy;
}

juce::String NoteParameter::getValueText() const
{
    return noteToText (getIntValue());
}

void NoteParameter::setValueFromText (const juce::String& text, bool notify)
{
    // Text such as "0.5" is no note name, so it is read as a normalised value instead.
    if (const auto note = textToNote (text))
        setIntValue (*note, notify);
    else
        setNormalisedValue (text.getFloatValue(), notify);
}

juce::String NoteParameter::noteToText (int note)
{
    if (note < 0 || note > 127)
        return {};

    static constexpr char letters[] = "CCDDEFFGGAAB";
    static constexpr bool sharps[] = { false, true, false, true, false, false, true, false, true, false, true, false };
    // Note 61 gives pitch class 1 and octave 5, so 'C' plus '#' plus '5' makes "C#5"; note 127
    // gives pitch class 7 and octave 10, "G-H".
    const auto pitchClass = note % 12;
    const auto octave = note / 12;

    char text[4];
    text[0] = letters[pitchClass];
    text[1] = sharps[pitchClass] ? '#' : '-';
    text[2] = octave == 10 ? 'H' : (char) ('0' + octave);
    text[3] = 0;
    return juce::String (text);
}

std::optional<int> NoteParameter::textToNote (const juce::String& text)
{
    if (text.length() != 3)
        return std::nullopt;

    const auto letter = text[0];
    const auto sign = text[1];
    const auto octaveChar = text[2];

    int pitchClass = 0;
    switch (letter)
    {
        case 'C': pitchClass = 0; break;
        case 'D': pitchClass = 2; break;
        case 'E': pitchClass = 4; break;
        case 'F': pitchClass = 5; break;
        case 'G': pitchClass = 7; break;
        case 'A': pitchClass = 9; break;
        case 'B': pitchClass = 11; break;
        default: return std::nullopt;
    }

    if (sign == '#')
    {
        // E# and B# name no extra note here: they read as E and B.
        if (letter != 'E' && letter != 'B')
            ++pitchClass;
    }
    else if (sign != '-')
    {
        return std::nullopt;
    }

    int octave = 0;
    if (octaveChar >= '0' && octaveChar <= '9')
        octave = (int) (octaveChar - '0');
    else if (octaveChar == 'H')
        octave = 10;
    else
        return std::nullopt;

    // "A-H" gives 9 + 120 = 129, which is capped to 127 and so reads back as "G-H".
    return juce::jmin (127, pitchClass + 12 * octave);
}
