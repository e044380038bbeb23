/*
 * Packs dotted version text into one integer so that layout and code versions compare as numbers.
 * For example, "1.0.33" gives (1 << 16) | (0 << 8) | 33 = 0x10021.
 */
#include "skin/SkinFormat.h"

namespace SkinFormat
{
int packVersion(const juce::String& versionText)
{
    const auto firstDot = versionText.indexOfChar('.');
    const auto secondDot = firstDot < 0 ? -1 : versionText.indexOfChar(firstDot + 1, '.');

    const auto major = firstDot < 0 ? versionText : versionText.substring(0, firstDot);
    const auto minor = firstDot < 0 ? juce::String()
                                    : (secondDot < 0 ? versionText.substring(firstDot + 1)
                                                     : versionText.substring(firstDot + 1, secondDot));
    const auto patch = secondDot < 0 ? juce::String() : versionText.substring(secondDot + 1);

    // Each part keeps only its low 8 bits, so "1.300" packs minor 300 as 44; an empty part reads
    // as 0.
    return ((major.getIntValue() & 0xFF) << 16) | ((minor.getIntValue() & 0xFF) << 8)
           | (patch.getIntValue() & 0xFF);
}

int currentGuiVersion()
{
    return packVersion(guiFormatVersion);
}
} // namespace SkinFormat
