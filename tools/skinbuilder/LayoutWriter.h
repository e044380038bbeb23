#pragma once

#include "tools/skinbuilder/SkinGeometry.h"
#include "tools/skinbuilder/SkinPalette.h"

#include <map>
#include <memory>

/** Writes the layout document of one skin from the panel description. */
namespace LayoutWriter
{
/** The layout's entry name inside a package. */
inline constexpr const char* layoutFileName = "Mirelund.t7rgui";
/** The main panel's background image. */
inline constexpr const char* backgroundFileName = "Background.png";
/** The component name of the main panel. */
inline constexpr const char* mainPanelName = "MirelundPanel";

/** The whole layout document ("PluginEditor" root). */
std::unique_ptr<juce::XmlElement> createLayout(const SkinPalette& palette, const SkinGeometry& geometry);

/** The image a sub-panel shows behind its controls. */
juce::String subPanelImageName(const juce::String& panelName);

/** A colour as the layout format writes it (ARGB hexadecimal). */
juce::String colourText(juce::Colour colour);
} // namespace LayoutWriter
