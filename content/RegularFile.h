#pragma once

#include <juce_core/juce_core.h>

/** Opening files that come from outside only when they are what they claim
    to be: plain regular files.

    A FIFO or a device where a package, preset or key is expected would block
    an open or a read forever (or stream without end), and a symbolic link in
    a folder that gets packed can smuggle any readable file into a package.
    The checks are made on the opened descriptor, so nothing can be swapped
    in between the check and the read. */
namespace RegularFile
{
/** True when the path names a regular file. With followLinks false a
    symbolic link is never one, whatever it points at. */
bool isRegularFile(const juce::File& file, bool followLinks);

/** True when the path names a real folder (not a link to one). */
bool isRealDirectory(const juce::File& file);

/** Reads the whole file into destination when it is a regular file of at
    most maxBytes bytes (counted while reading, never taken from the size
    the file system reports). With followLinks false a symbolic link is
    refused. False, with destination empty, otherwise. */
bool read(const juce::File& file, juce::MemoryBlock& destination, juce::int64 maxBytes, bool followLinks = true);

/** A stream over a regular file, or null for anything else (missing,
    unreadable, FIFO, device, folder). */
std::unique_ptr<juce::InputStream> openForReading(const juce::File& file);
} // namespace RegularFile
