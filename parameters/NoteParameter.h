#pragma once

#include "parameters/IntParameter.h"

#include <optional>

/** A MIDI note number 0..127, written as three characters (C-5, C#0, G-H). */
class NoteParameter : public IntParameter
{
public:
    /** The default is a note name; 0 when it does not parse. */
    NoteParameter (int index, const juce::String& name, const juce::String& defaultText);

    std::unique_ptr<Parameter> clone (int newIndex, const juce::String& newName) const override;

    /** The note name of the value. */
    juce::String getValueText() const override;
    /** A note name, or else a normalised number. */
    void setValueFromText (const juce::String& text, bool notify) override;

    /** Note name of 0..127 ("C-0" .. "G-H"); empty above 127 or below 0. */
    static juce::String noteToText (int note);
    /** Parses exactly three characters (letter A-G, "-" or "#", octave 0-9 or H); capped at 127. */
    static std::optional<int> textToNote (const juce::String& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteParameter)
};
