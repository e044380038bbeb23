#pragma once

#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinFonts.h"
#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

/** The panel behind the controls: section frames with their titles and
    rules, the names under the controls, the clock readout's box, the top
    strip with the logo. Sub-panels (the two LFO rate panels) get their own
    images cut from the same drawing, with their own names on them. */
namespace BackgroundArt
{
/** The main panel's background. */
juce::Image drawMain(const SkinPalette& palette, const SkinGeometry& geometry, const SkinFonts& fonts,
                     const juce::String& logoSvg);

/** A sub-panel's background: its area of the main background plus its own captions. */
juce::Image drawSubPanel(const juce::Image& mainBackground, const juce::String& panelName,
                         const SkinPalette& palette, const SkinGeometry& geometry, const SkinFonts& fonts);

/** Where the logo sits at 1180. */
juce::Rectangle<int> logoBounds(const SkinFonts& fonts);

/** The font a caption style is drawn with at a skin size. */
juce::Font captionFont(PanelDescription::TextStyle style, const SkinFonts& fonts, const SkinGeometry& geometry);
/** The colour a caption is drawn in. */
juce::Colour captionColour(const PanelDescription::Caption& caption, const SkinPalette& palette);
/** The colour behind a caption (for the contrast rule). */
juce::Colour captionBackdrop(const PanelDescription::Caption& caption, const SkinPalette& palette);
} // namespace BackgroundArt
