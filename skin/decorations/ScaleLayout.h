#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shared pieces of the printed scales: the tick pattern, the texts and the
    rule that the container's insets grow until every drawn part fits. Parts
    are collected in the control's coordinates (control at the origin). */
namespace ScaleLayout
{
/** Pattern characters beyond this are ignored. */
inline constexpr int maximumTicks = 32;
/** Value texts beyond this are ignored. */
inline constexpr int maximumValues = 64;
/** Caption lines beyond this are ignored. */
inline constexpr int maximumCaptionLines = 8;
/** Height of the scale's value texts. */
inline constexpr float valueFontHeight = 12.0f;
/** Height of one caption line. */
inline constexpr float captionFontHeight = 13.0f;

/** Paddings and insets from a layout are clamped to +-this per side. */
inline constexpr int maximumSide = 1024;

/** Four sides clamped to +-maximumSide, so a hostile layout cannot make a
    decoration of absurd size. */
juce::BorderSize<int> clampSides(const juce::BorderSize<int>& sides);

/** The first 32 characters of a tick pattern. */
juce::String readPattern(const juce::String& text);
/** The ";"-separated value texts, at most maximumValues. */
juce::StringArray readValues(const juce::String& text);
/** The caption lines (";" separated), at most maximumCaptionLines. */
juce::StringArray readCaption(const juce::String& text);
/** True when the pattern position is a long tick ('-'). */
bool isLongTick(const juce::String& pattern, int index);

/** The font of the value texts. */
juce::Font valueFont();
/** The font of the caption. */
juce::Font captionFont();

/** The insets that make `parts` (in control coordinates) fit around a
    control of `controlSize`; never negative. */
juce::BorderSize<int> insetsToFit(const juce::Rectangle<float>& parts, juce::Point<int> controlSize);

/** "50 % brighter": each channel's distance from full brightness divided by 1.5. */
juce::Colour brighterByHalf(juce::Colour colour);
} // namespace ScaleLayout
