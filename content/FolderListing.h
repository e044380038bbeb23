#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The item files of a content folder with what the scan index keys them by,
    listed in one pass of the directory.

    juce::File::findChildFiles costs several microseconds per file (a File
    object, wildcard matching and more than one stat per entry); a folder of
    thousands of presets is listed here with one stat call per entry, and
    the stat that tells a regular file is the one that gives its size and
    times. */
namespace FolderListing
{
/** What identifies one version of a file without reading it: a file whose
    size, times and inode are unchanged still holds what was read from it. */
struct FileStamp
{
    juce::int64 size = 0;
    juce::int64 modifiedNs = 0; // modification time, nanoseconds since 1970
    juce::int64 changedNs = 0;  // inode change time: moves even when a tool puts the old mtime back
    juce::uint64 inode = 0;

    bool operator==(const FileStamp& other) const noexcept
    {
        return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs
               && inode == other.inode;
    }
    bool operator!=(const FileStamp& other) const noexcept { return !operator==(other); }
};

/** One listed file: its name inside the folder and its stamp. */
struct Entry
{
    juce::String fileName;
    FileStamp stamp;
};

/** The regular files (links followed, as the file chooser does) directly in
    the folder whose names end with the extension and do not start with a
    dot, in the order the file system returns them. Names that are not valid
    UTF-8 are left out: no juce::String can name them faithfully. Letter case
    of the extension counts where the file system's names are case-sensitive.
    An unreadable or missing folder lists nothing. */
std::vector<Entry> listItemFiles(const juce::File& folder, const juce::String& extension);

/** The stamp of one file (links followed); all zero when it does not exist
    or cannot be looked at, so that a file appearing or vanishing changes it. */
FileStamp stampOfFile(const juce::File& file);

/** The current wall-clock time in the stamps' unit. */
juce::int64 nowNs();
} // namespace FolderListing
