#pragma once

#include <juce_core/juce_core.h>

/** Moving a file to a new name without ever replacing another file.

    juce::File::moveFileTo and rename(2) silently replace an existing target:
    with "Lead" and "LEAD" side by side, renaming one onto the other loses a
    preset, and two instances saving at once can do the same. */
namespace NoReplaceRename
{
/** Renames from to to in one step, failing (errno EEXIST) when anything
    already has the target name. Uses renameat2 (RENAME_NOREPLACE) and, on
    file systems without it, a hard link followed by removing the old name.
    A target that is the same file as the source (a change of letter case on
    a file system that ignores case) is renamed. */
bool move(const juce::File& from, const juce::File& to);
} // namespace NoReplaceRename
