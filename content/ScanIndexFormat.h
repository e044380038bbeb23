#pragma once

#include "content/FolderListing.h"

#include <juce_core/juce_core.h>

/** The file form of a folder source's scan index: what each item file's
    header said (tags, author, description) under the file's name and stamp.

    A small binary format, because the index exists to be read quickly: the
    magic "MRSI", a format version, the folder and extension it describes,
    the record count, the records, and an MD5 digest of everything before it.
    Every number is little-endian; every text is a 32-bit byte count and
    UTF-8 bytes.

    The file is outside input like any other: it is read only up to
    maxFileBytes, the digest must match, every count and length is checked
    against the bytes that remain, and every text must be valid UTF-8.
    Anything else is a damaged index, which the caller simply rebuilds. */
namespace ScanIndexFormat
{
/** Bumped whenever the records' meaning changes (for example how headers
    are read), so an index written by another version is rebuilt, not used. */
constexpr juce::uint32 formatVersion = 1;

/** Largest index read or written: about a million presets. */
constexpr juce::int64 maxFileBytes = 64 * 1024 * 1024;

/** What one item file's header gave, and the stamp of the file it was read from. */
struct Record
{
    juce::String fileName;
    FolderListing::FileStamp stamp;
    juce::StringArray tags;
    juce::String author, desc;
};

/** Which folder and item extension an index describes: one written for
    another folder (a moved settings folder) is not used. */
struct Subject
{
    juce::String folderPath, extension;
};

/** The file's bytes for the records. */
juce::MemoryBlock write(const Subject& subject, const juce::Array<Record>& records);

/** Reads bytes made by write for the same subject into records (replacing
    them); false, with records empty, for anything else. */
bool read(const juce::MemoryBlock& bytes, const Subject& subject, juce::Array<Record>& records);
} // namespace ScanIndexFormat
