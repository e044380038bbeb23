#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The browser's vector icons, each drawn in one colour inside a 24 by 24
    box so that a drawable button or an icon component can scale it freely.
    Recolouring a copy (juce::Drawable::replaceColour) gives the hover and
    disabled variants. */
namespace BrowserIcons
{
enum class Kind
{
    package,     ///< a closed box: read-only (factory) content
    person,      ///< head and shoulders: the user's own content
    eyeOpen,     ///< an active block
    eyeCrossed,  ///< an inactive block
    cross,       ///< clear a text field
    chevronDown, ///< an expanded block
    chevronRight,///< a collapsed block
    changedMark, ///< a small dot: the tag differs from where it started
    lockedMark,  ///< a padlock: the tag cannot change
    warning      ///< a triangle with an exclamation mark: content that was refused
};

/** A new drawable of the icon, filled and stroked in colour. */
std::unique_ptr<juce::Drawable> create(Kind kind, juce::Colour colour);
} // namespace BrowserIcons
