#pragma once

#include <juce_core/juce_core.h>

/** Holds an exclusive advisory lock (flock) on a settings folder while one
    instance re-reads, edits and writes a file in it that other instances
    (other processes, or other plug-ins in this one) write too: the
    favourites, the tagging store, the user filter.

    The folder itself is locked, not the file: the safe writer replaces files
    by renaming, so a lock on the old file would not hold for its successor,
    and a lock file would be one more file in the user's folder. Waiting
    lasts only as long as another instance's write. When the folder cannot be
    opened (missing, not a folder) nothing is locked and isLocked is false;
    the write then goes ahead as it would without other instances. */
class SettingsFolderLock
{
  public:
    explicit SettingsFolderLock(const juce::File& folder);
    ~SettingsFolderLock();

    bool isLocked() const noexcept { return descriptor >= 0; }

  private:
    int descriptor = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SettingsFolderLock)
};
