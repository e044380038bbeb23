#pragma once

#include <juce_core/juce_core.h>

/** The file names and the layout format version every skin package shares.
    A layout states the GUI format it was written for; the code refuses any
    other, because element meanings change between formats. */
namespace SkinFormat
{
/** Root element of a layout document. */
inline constexpr const char* layoutRootTag = "PluginEditor";
/** Appended to an include's source name. */
inline constexpr const char* layoutExtension = ".t7rgui";
/** Finds the layouts in a package (matched ignoring case). */
inline constexpr const char* layoutWildcard = "*.t7rgui";
/** The product skin packages must be made for: a package signed for
    another product, or a preset package, never opens as a skin. */
inline constexpr const char* productName = "Mirelund";
/** The editor builds package paths with it. */
inline constexpr const char* skinExtension = ".t7rskin";
/** The editor scans skin folders with it. */
inline constexpr const char* skinWildcard = "*.t7rskin";
/** The layout format this code reads. */
inline constexpr const char* guiFormatVersion = "1.0.33";

/** Packs "a.b.c" into ((a & 0xFF) << 16) | ((b & 0xFF) << 8) | (c & 0xFF);
    each part is read as a decimal integer (a missing part reads as 0). */
int packVersion(const juce::String& versionText);

/** The packed current GUI format version (0x10021). */
int currentGuiVersion();
} // namespace SkinFormat
