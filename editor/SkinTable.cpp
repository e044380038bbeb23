#include "editor/SkinTable.h"

#include <algorithm>

namespace
{
// A skins folder with thousands of entries is not a skins folder; the scan
// stops there instead of spending the editor's start-up on it.
constexpr int maxEntries = 4096;
} // namespace

void SkinTable::scan (const juce::File& skinsFolder)
{
    folder = skinsFolder;
    entries.clear();
    if (! folder.isDirectory())
        return;

    juce::Array<juce::File> folders { folder };
    // Sorted so that the table (and the menus built from it) do not depend on
    // the order the file system happens to list entries in.
    auto themes = folder.findChildFiles (juce::File::findDirectories, false, "*");
    themes.sort();
    folders.addArray (themes);

    for (const auto& themeFolder : folders)
    {
        auto packages = themeFolder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + packageExtension);
        packages.sort();
        auto theme = themeFolder.getRelativePathFrom (folder);
        if (theme.isEmpty() || themeFolder == folder)
            theme = ".";

        for (const auto& package : packages)
        {
            if ((int) entries.size() >= maxEntries)
                return;
            entries.push_back ({ theme, package.getFileNameWithoutExtension() });
        }
    }
}

bool SkinTable::contains (const SkinId& id) const
{
    return std::find (entries.begin(), entries.end(), id) != entries.end();
}

juce::File SkinTable::getPackageFile (const SkinId& id) const
{
    const auto themeFolder = id.theme == "." ? folder : folder.getChildFile (id.theme);
    return themeFolder.getChildFile (id.size + packageExtension);
}

SkinId SkinTable::chooseDefault (const juce::String& defaultTheme, int baseWidth) const
{
    const SkinId candidates[] = { { defaultTheme.isEmpty() ? juce::String (".") : defaultTheme, juce::String (baseWidth) },
                                  { ".", prototypeSize },
                                  { ".", baseSize } };
    for (const auto& candidate : candidates)
        if (contains (candidate))
            return candidate;
    return {};
}

juce::StringArray SkinTable::getThemes() const
{
    juce::StringArray themes;
    for (const auto& entry : entries)
        themes.addIfNotAlreadyThere (entry.theme);
    return themes;
}

juce::StringArray SkinTable::getSizes (const juce::String& theme) const
{
    juce::StringArray sizes;
    for (const auto& entry : entries)
        if (entry.theme == theme)
            sizes.add (entry.size);
    sizes.sortNatural();
    return sizes;
}
