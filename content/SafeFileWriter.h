#pragma once

#include <juce_core/juce_core.h>

/** Writing data files so that a failed write never destroys the previous
    file: the text goes to a temporary file in the same folder, which then
    replaces the target in one rename. */
namespace SafeFileWriter
{
/** Replaces the file's content with the text, UTF-8 without byte-order mark.
    Returns false (leaving any old file untouched) when the folder cannot be
    written or the rename fails. */
bool replaceWithText(const juce::File& file, const juce::String& text);

/** As replaceWithText, for raw bytes. */
bool replaceWithData(const juce::File& file, const void* data, size_t numBytes);

/** Copies the stream's remaining bytes into the file through the same
    temporary-file-then-rename path; at most maxBytes are accepted. */
bool replaceFromStream(const juce::File& file, juce::InputStream& source, juce::int64 maxBytes);
} // namespace SafeFileWriter
