/*
 * Defines the Light and Dark colour tables, each built once on first use. It lists which text
 * colour is drawn on which background, and computes WCAG relative luminance and contrast ratio so
 * those pairs can be checked against a contrast rule.
 */
#include "tools/skinbuilder/SkinPalette.h"

#include <cmath>

namespace
{
juce::Colour rgb(juce::uint32 value)
{
    // Forces full alpha onto a 24-bit value. The shadow colours skip this helper so they keep
    // their partial alpha.
    return juce::Colour(0xff000000u | value);
}

SkinPalette makeLight()
{
    SkinPalette p;
    p.themeName = "Light";
    // Light's themeFolder is "." and Dark's is "Dark", the skins sub-folder each theme is read
    // from.
    p.themeFolder = ".";
    p.background = rgb(0xdedbd5);
    p.section = rgb(0xeceae6);
    p.sectionBorder = rgb(0xc9c5be);
    p.headerText = rgb(0x262422);
    p.rule = rgb(0xc4bfb7);
    p.nameText = rgb(0x3b3834);
    p.mutedText = rgb(0x5a564f);
    p.pillBackground = rgb(0xfaf9f7);
    p.pillText = rgb(0x1d1b19);
    p.knobFaceTop = rgb(0xfbfaf8);
    p.knobFaceBottom = rgb(0xe0ddd8);
    p.knobEdge = rgb(0xa7a29a);
    p.pointer = rgb(0x2b2926);
    p.ringTrack = rgb(0xd2cdc5);
    p.accent = rgb(0xc2410c);
    p.accentLinked = rgb(0xd9a98f);
    p.segmentBackground = rgb(0xf6f5f2);
    p.segmentBorder = rgb(0xc2bdb5);
    p.segmentText = rgb(0x3b3834);
    p.selectedText = rgb(0xffffff);
    p.ledOff = rgb(0xc9c4bc);
    p.warning = rgb(0xd4202a);
    p.readoutBackground = rgb(0x2a2825);
    p.readoutText = rgb(0xffa066);
    p.icon = rgb(0x45413c);
    p.shadow = juce::Colour(0x30000000);
    return p;
}

SkinPalette makeDark()
{
    SkinPalette p;
    p.themeName = "Dark";
    p.themeFolder = "Dark";
    p.background = rgb(0x1b1c1f);
    p.section = rgb(0x25272b);
    p.sectionBorder = rgb(0x34373c);
    p.headerText = rgb(0xeceae6);
    p.rule = rgb(0x3d4046);
    p.nameText = rgb(0xc8c5bf);
    p.mutedText = rgb(0xa09c95);
    p.pillBackground = rgb(0x17181b);
    p.pillText = rgb(0xefede9);
    p.knobFaceTop = rgb(0x4a4d53);
    p.knobFaceBottom = rgb(0x303236);
    p.knobEdge = rgb(0x15161a);
    p.pointer = rgb(0xf2f0ec);
    p.ringTrack = rgb(0x3b3e44);
    p.accent = rgb(0xf97316);
    p.accentLinked = rgb(0x8a5230);
    p.segmentBackground = rgb(0x1d1f22);
    p.segmentBorder = rgb(0x3f4248);
    p.segmentText = rgb(0xc8c5bf);
    p.selectedText = rgb(0x17181b);
    p.ledOff = rgb(0x44474d);
    p.warning = rgb(0xff4d4d);
    p.readoutBackground = rgb(0x111214);
    p.readoutText = rgb(0xff9a52);
    p.icon = rgb(0xd4d1cb);
    p.shadow = juce::Colour(0x60000000);
    return p;
}
} // namespace

std::vector<SkinPalette::TextPair> SkinPalette::textPairs() const
{
    // Each entry is named so a failed contrast check can say which text it was. Selected segment
    // text is paired with accent because selectedText is drawn on the accent colour.
    return {
        {"section title", headerText, section},
        {"wordmark", headerText, background},
        {"subtitle", mutedText, background},
        {"control name", nameText, section},
        {"unit and meter letters", mutedText, section},
        {"value text", pillText, pillBackground},
        {"segment text", segmentText, segmentBackground},
        {"selected segment text", selectedText, accent},
        {"clock readout and unit", readoutText, readoutBackground},
    };
}

const SkinPalette& SkinPalette::light()
{
    // A function-local static is built on the first call, with thread-safe initialisation in C++11
    // and later, and every call returns the same object.
    static const SkinPalette palette = makeLight();
    return palette;
}

const SkinPalette& SkinPalette::dark()
{
    static const SkinPalette palette = makeDark();
    return palette;
}

std::vector<const SkinPalette*> SkinPalette::all()
{
    return {&light(), &dark()};
}

double relativeLuminance(juce::Colour colour)
{
    // Decodes an sRGB channel to linear light: values up to 0.04045 are divided by 12.92, and
    // larger ones follow the 2.4 power curve. So 0 maps to 0 and 255 to 1, making white's
    // luminance 1 and black's 0.
    auto channel = [](juce::uint8 value)
    {
        const auto c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.getRed()) + 0.7152 * channel(colour.getGreen())
           + 0.0722 * channel(colour.getBlue());
}

double contrastRatio(juce::Colour a, juce::Colour b)
{
    const auto la = relativeLuminance(a);
    const auto lb = relativeLuminance(b);
    // The 0.05 terms bound the ratio: white on black gives 1.05 / 0.05 = 21, and equal colours
    // give 1. Argument order does not matter.
    return (juce::jmax(la, lb) + 0.05) / (juce::jmin(la, lb) + 0.05);
}
