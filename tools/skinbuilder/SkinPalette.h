#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The colours of one skin theme. Every image the builder draws and every
    colour a layout names comes from here, so the two themes differ only in
    this table and the contrast rules can be checked in one place. */
struct SkinPalette
{
    juce::String themeName;   // "Light" or "Dark"
    juce::String themeFolder; // the skins sub-folder the editor reads the theme from

    juce::Colour background;    // the panel behind everything
    juce::Colour section;       // the face of a section frame
    juce::Colour sectionBorder; // its outline
    juce::Colour headerText;    // section titles, wordmark
    juce::Colour rule;          // the thin line under a section title
    juce::Colour nameText;      // control names
    juce::Colour mutedText;     // subtitle, units, meter letters
    juce::Colour pillBackground;
    juce::Colour pillText;
    juce::Colour knobFaceTop;
    juce::Colour knobFaceBottom;
    juce::Colour knobEdge;
    juce::Colour pointer;
    juce::Colour ringTrack;
    juce::Colour accent;       // value rings and selected states
    juce::Colour accentLinked; // the ring of a control that follows its twin
    juce::Colour segmentBackground;
    juce::Colour segmentBorder;
    juce::Colour segmentText;
    juce::Colour selectedText; // text on the accent colour
    juce::Colour ledOff;
    juce::Colour warning; // the meters' top segments
    juce::Colour readoutBackground;
    juce::Colour readoutText;
    juce::Colour icon;
    juce::Colour shadow;

    /** A foreground and the background it is drawn on, for the contrast rule. */
    struct TextPair
    {
        juce::String what;
        juce::Colour text, background;
    };

    /** Every text colour this theme draws, each with the colour behind it. */
    std::vector<TextPair> textPairs() const;

    /** The Light theme: warm light grey panel, near-black text. */
    static const SkinPalette& light();
    /** The Dark theme: charcoal panel, off-white text. */
    static const SkinPalette& dark();
    /** Both themes, Light first. */
    static std::vector<const SkinPalette*> all();
};

/** WCAG relative luminance of an opaque colour (sRGB, 0 to 1). */
double relativeLuminance(juce::Colour colour);

/** WCAG contrast ratio of two opaque colours (1 to 21). */
double contrastRatio(juce::Colour a, juce::Colour b);
