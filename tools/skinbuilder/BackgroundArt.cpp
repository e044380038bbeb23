/*
 * Paints the skin's background images from the panel description. drawMain fills the panel colour,
 * then draws the section frames with their title rules, the readout box, a frame around the
 * preset-name field and the logo, and finally the captions whose parent name is empty, on top of
 * everything else. drawSubPanel needs that finished main image: it copies a sub-panel control's
 * area out of it and draws the captions parented to that panel, so both calls must use the same
 * geometry. captionFont, captionColour and captionBackdrop give each caption's font, its colour
 * and the colour behind it.
 */
#include "tools/skinbuilder/BackgroundArt.h"
#include "tools/skinbuilder/LogoArt.h"

using namespace PanelDescription;

namespace BackgroundArt
{
namespace
{
juce::Justification justificationOf(TextStyle style)
{
    return style == TextStyle::name ? juce::Justification::centred : juce::Justification::centredLeft;
}

void drawCaptions(juce::Graphics& g, const juce::String& parent, const SkinPalette& palette,
                  const SkinGeometry& geometry, const SkinFonts& fonts)
{
    // Draws only the captions whose parent equals the given name, in the order captions() lists
    // them.
    for (const auto& caption : captions())
    {
        if (caption.parent != parent)
            continue;
        g.setColour(captionColour(caption, palette));
        g.setFont(captionFont(caption.style, fonts, geometry));
        g.drawText(caption.text, geometry.captionInParent(caption).toFloat(), justificationOf(caption.style), false);
    }
}

void drawSection(juce::Graphics& g, const Section& section, const SkinPalette& palette, const SkinGeometry& geometry)
{
    const auto unit = (float) geometry.getFactor();
    const auto hairline = juce::jmax(1.0f, unit);
    const auto area = geometry.scaled(section.bounds).toFloat();
    g.setColour(palette.section);
    g.fillRoundedRectangle(area, 6.0f * unit);
    g.setColour(palette.sectionBorder);
    // The border is inset by half its width, so the whole stroke falls inside the filled area.
    // hairline keeps it at least one pixel wide at small skin sizes.
    g.drawRoundedRectangle(area.reduced(hairline * 0.5f), 6.0f * unit, hairline);
    // The thin rule under the title, on a whole pixel row.
    const auto rule = geometry.scaled({section.bounds.getX() + 16, section.bounds.getY() + 40,
                                       section.bounds.getWidth() - 32, 1});
    g.setColour(palette.rule);
    g.fillRect(rule.withHeight(juce::jmax(1, juce::roundToInt(unit))));
}
} // namespace

juce::Font captionFont(TextStyle style, const SkinFonts& fonts, const SkinGeometry& geometry)
{
    const auto height = geometry.length(textHeight(style));
    if (style == TextStyle::sectionTitle)
        return fonts.boldFont(height).withExtraKerningFactor(0.12f);
    if (style == TextStyle::subtitle)
        return fonts.bookFont(height).withExtraKerningFactor(0.08f);
    return fonts.bookFont(height);
}

juce::Colour captionColour(const Caption& caption, const SkinPalette& palette)
{
    // A caption inside the readout box takes the readout colour whatever its style. Unit and
    // subtitle captions fall through to the muted colour.
    if (readoutBox().contains(caption.bounds))
        return palette.readoutText;
    switch (caption.style)
    {
    case TextStyle::sectionTitle:
    case TextStyle::wordmark:
        return palette.headerText;
    case TextStyle::name:
        return palette.nameText;
    case TextStyle::unit:
    case TextStyle::subtitle:
        break;
    }
    return palette.mutedText;
}

juce::Colour captionBackdrop(const Caption& caption, const SkinPalette& palette)
{
    if (readoutBox().contains(caption.bounds))
        return palette.readoutBackground;
    // The first section that wholly contains the caption decides its backdrop.
    for (const auto& section : sections())
        if (section.bounds.contains(caption.bounds))
            return palette.section;
    return palette.background;
}

juce::Rectangle<int> logoBounds(const SkinFonts& fonts)
{
    // The logo is fitted into this box, whatever the wordmark's exact width.
    juce::ignoreUnused(fonts);
    return {16, 12, 184, 32};
}

juce::Image drawMain(const SkinPalette& palette, const SkinGeometry& geometry, const SkinFonts& fonts,
                     const juce::String& logoSvg)
{
    const auto bounds = geometry.panelBounds();
    juce::Image image(juce::Image::RGB, bounds.getWidth(), bounds.getHeight(), true, juce::SoftwareImageType());
    juce::Graphics g(image);
    g.fillAll(palette.background);

    for (const auto& section : sections())
        drawSection(g, section, palette, geometry);

    const auto unit = (float) geometry.getFactor();
    g.setColour(palette.readoutBackground);
    g.fillRoundedRectangle(geometry.scaled(readoutBox()).toFloat(), 4.0f * unit);

    // A thin frame around the preset name, so its field reads on the bare panel too.
    if (const auto* presetName = findControl("PresetName"))
    {
        const auto hairline = juce::jmax(1.0f, unit);
        g.setColour(palette.segmentBorder);
        g.drawRoundedRectangle(geometry.controlBounds(*presetName).toFloat().expanded(hairline * 0.5f), 4.0f * unit,
                               hairline);
    }

    LogoArt::draw(g, logoSvg, geometry.scaled(logoBounds(fonts)).toFloat());
    drawCaptions(g, {}, palette, geometry, fonts);
    return image;
}

juce::Image drawSubPanel(const juce::Image& mainBackground, const juce::String& panelName, const SkinPalette& palette,
                         const SkinGeometry& geometry, const SkinFonts& fonts)
{
    const auto* panel = findControl(panelName);
    jassert(panel != nullptr);
    const auto area = geometry.controlBounds(*panel);
    // getClippedImage shares pixels with the main image, so the copy keeps the captions drawn next
    // off the main background.
    auto image = mainBackground.getClippedImage(area).createCopy();
    juce::Graphics g(image);
    drawCaptions(g, panelName, palette, geometry, fonts);
    return image;
}
} // namespace BackgroundArt
