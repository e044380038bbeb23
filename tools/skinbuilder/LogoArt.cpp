/*
 * Builds the logo as a hand-written SVG string and draws it back. The wordmark is laid out in the
 * bold font and turned into a path, and toSvgPathData writes that outline as path data. createSvg
 * adds a row of outlined cells, each filled to a sine level, then the wordmark path, all in
 * palette colours. viewBox measures the same wordmark, so the SVG's width follows the font. draw
 * parses the string and fits it into an area.
 */
#include "tools/skinbuilder/LogoArt.h"

#include "content/UntrustedText.h"
#include <juce_gui_basics/juce_gui_basics.h>

namespace LogoArt
{
namespace
{
constexpr float height = 32.0f;
constexpr int cells = 6;
constexpr float cellWidth = 6.0f, cellHeight = 16.0f, cellGap = 2.0f;
// Six 6-wide cells with five 2-unit gaps make 46 units, so the wordmark starts at 56.
constexpr float markWidth = cells * cellWidth + (cells - 1) * cellGap;
constexpr float wordmarkLeft = markWidth + 10.0f;
constexpr float letterHeight = 24.0f;

juce::String number(float v)
{
    // The value is formatted to two decimals, then trailing zeros and a dangling point are
    // dropped, so 2.50 is written as 2.5.
    return juce::String(v, 2).trimCharactersAtEnd("0").trimCharactersAtEnd(".");
}

juce::String colour(juce::Colour c)
{
    return "#" + c.toDisplayString(false).toLowerCase();
}

juce::Path wordmark(const SkinFonts& fonts)
{
    juce::GlyphArrangement glyphs;
    const auto font = fonts.boldFont(letterHeight).withExtraKerningFactor(0.06f);
    // The text starts after the mark at x 56. The baseline sits 0.36 of the font's ascent below
    // the middle of the 32-unit height.
    glyphs.addLineOfText(font, "MIRELUND", wordmarkLeft, height * 0.5f + font.getAscent() * 0.36f);
    juce::Path path;
    glyphs.createPath(path);
    return path;
}
} // namespace

juce::Rectangle<float> viewBox(const SkinFonts& fonts)
{
    // The width is the wordmark's right edge plus one unit, rounded up to a whole unit. The height
    // is fixed at 32.
    return {0.0f, 0.0f, std::ceil(wordmark(fonts).getBounds().getRight() + 1.0f), height};
}

juce::String toSvgPathData(const juce::Path& path)
{
    juce::String d;
    // Each path element becomes one SVG command with the same points, so quadratic and cubic
    // curves stay curves rather than being flattened.
    juce::Path::Iterator it(path);
    while (it.next())
    {
        switch (it.elementType)
        {
        case juce::Path::Iterator::startNewSubPath:
            d << "M" << number(it.x1) << " " << number(it.y1);
            break;
        case juce::Path::Iterator::lineTo:
            d << "L" << number(it.x1) << " " << number(it.y1);
            break;
        case juce::Path::Iterator::quadraticTo:
            d << "Q" << number(it.x1) << " " << number(it.y1) << " " << number(it.x2) << " " << number(it.y2);
            break;
        case juce::Path::Iterator::cubicTo:
            d << "C" << number(it.x1) << " " << number(it.y1) << " " << number(it.x2) << " " << number(it.y2) << " "
              << number(it.x3) << " " << number(it.y3);
            break;
        case juce::Path::Iterator::closePath:
            d << "Z";
            break;
        }
    }
    return d;
}

juce::String createSvg(const SkinPalette& palette, const SkinFonts& fonts)
{
    const auto box = viewBox(fonts);
    juce::String svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(box.getWidth()) << "\" height=\""
        << number(height) << "\" viewBox=\"0 0 " << number(box.getWidth()) << " " << number(height) << "\">\n";
    // The buckets: each holds the charge of one sample of a passing wave.
    const auto top = (height - cellHeight) * 0.5f;
    for (int i = 0; i < cells; ++i)
    {
        const auto x = (float) i * (cellWidth + cellGap);
        // The levels follow one period of a sine across the six cells, between 0.1 and 0.9 of the
        // cell height. For cell 0, sin(0.6) gives a level of about 0.73, which is a fill of about
        // 11.6 units.
        const auto level = 0.5f + 0.4f * std::sin(juce::MathConstants<float>::twoPi * (float) i / (float) cells + 0.6f);
        const auto fill = cellHeight * level;
        // The outline is inset by half its 1.2 stroke, so the stroke stays inside the cell.
        svg << "  <rect x=\"" << number(x + 0.6f) << "\" y=\"" << number(top + 0.6f) << "\" width=\""
            << number(cellWidth - 1.2f) << "\" height=\"" << number(cellHeight - 1.2f)
            << "\" rx=\"1.4\" fill=\"none\" stroke=\"" << colour(palette.headerText) << "\" stroke-width=\"1.2\"/>\n";
        // The fill is inset 1.8 units inside the outline and sits on the bottom. Its height is
        // kept at 0.5 or more, so a low level still shows a mark.
        svg << "  <rect x=\"" << number(x + 1.8f) << "\" y=\"" << number(top + cellHeight - 1.8f - (fill - 2.4f))
            << "\" width=\"" << number(cellWidth - 3.6f) << "\" height=\"" << number(juce::jmax(0.5f, fill - 2.4f))
            << "\" rx=\"0.6\" fill=\"" << colour(palette.accent) << "\"/>\n";
    }
    svg << "  <path fill=\"" << colour(palette.headerText) << "\" d=\"" << toSvgPathData(wordmark(fonts))
        << "\"/>\n</svg>\n";
    return svg;
}

void draw(juce::Graphics& g, const juce::String& svg, juce::Rectangle<float> area)
{
    // Nothing is drawn when the string fails to parse as XML or does not form a drawable.
    if (auto xml = UntrustedText::parseXml(svg))
        if (auto drawable = juce::Drawable::createFromSVG(*xml))
            drawable->drawWithin(g, area, juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 1.0f);
}
} // namespace LogoArt
