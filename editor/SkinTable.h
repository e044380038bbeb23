#pragma once

#include "editor/SkinId.h"

#include <juce_core/juce_core.h>

#include <vector>

/** The skins installed on disk: every ".t7rskin" package directly in the
    skins folder and in each of its direct subfolders (the themes), in
    discovery order. Only names and paths are read; no package is opened. */
class SkinTable
{
public:
    static constexpr const char* packageExtension = ".t7rskin";
    /** Fallback sizes tried, in this order, when the product's own default is missing. */
    static constexpr const char* prototypeSize = "_prototype_";
    static constexpr const char* baseSize = "_base_";

    /** Rescans the folder; a missing folder gives an empty table. */
    void scan (const juce::File& skinsFolder);

    const juce::File& getSkinsFolder() const noexcept { return folder; }
    const std::vector<SkinId>& getEntries() const noexcept { return entries; }
    bool contains (const SkinId& id) const;

    /** The package file of a skin id (skins folder / theme / size + extension).
        Ids from outside (a saved state) must be checked with contains first. */
    juce::File getPackageFile (const SkinId& id) const;

    /** The first of { theme or ".", base width }, { ".", "_prototype_" },
        { ".", "_base_" } that is installed; empty when none is. */
    SkinId chooseDefault (const juce::String& defaultTheme, int baseWidth) const;

    /** Every distinct theme, in table order. */
    juce::StringArray getThemes() const;
    /** The sizes of one theme in natural order (digit runs compared by value). */
    juce::StringArray getSizes (const juce::String& theme) const;

private:
    juce::File folder;
    std::vector<SkinId> entries;
};
