#pragma once

#include <juce_core/juce_core.h>

/** A skin choice: the theme (the folder holding the package, relative to the
    skins folder, "." for the skins folder itself) and the size (the package
    file name without its extension; a name made only of digits is the GUI
    width in pixels). */
struct SkinId
{
    juce::String theme;
    juce::String size;

    bool isEmpty() const noexcept { return theme.isEmpty() && size.isEmpty(); }
    bool operator== (const SkinId& other) const noexcept { return theme == other.theme && size == other.size; }
    bool operator!= (const SkinId& other) const noexcept { return ! operator== (other); }
};
