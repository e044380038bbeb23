#pragma once

#include "content/UntrustedText.h"

#include <juce_core/juce_core.h>

#include <functional>

/** The one way files are written: a failed or interrupted write never
    destroys the previous file and never leaves a half-written one behind.

    The content goes to a temporary file in the same folder, created under an
    exclusive name (O_EXCL, so concurrent writers of one target never share
    it) that carries the writing process's id (StaleDebris) and registered for removal on interruption (InterruptCleanup). Every
    write, the final flush, the sync and the close are checked; only a
    complete temporary file is renamed over the target, in one step. On any
    failure the temporary is removed. */
namespace SafeFileWriter
{
/** Produces the content into the stream; false when it could not. The stream
    can seek (audio writers rewrite their headers at the end). */
using ContentWriter = std::function<bool(juce::OutputStream&)>;

/** A file written completely into its exclusive temporary but not yet moved
    into place, so that several outputs of one job appear only when all of
    them could be written. The destructor removes the temporary unless it was
    committed. */
class StagedFile
{
  public:
    /** Writes the content into a temporary beside the target. */
    StagedFile(const juce::File& target, const ContentWriter& writeContent, bool overwrite = true);
    ~StagedFile();

    /** Whether the content is complete in the temporary, or why not. */
    const juce::Result& getResult() const noexcept { return result; }

    /** Moves the temporary over the target (once); fails when staging failed. */
    juce::Result commit();

  private:
    juce::File target, temporary;
    bool overwrite;
    juce::Result result = juce::Result::ok();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StagedFile)
};

/** Writes the target through a temporary file (a StagedFile committed at once). With overwrite false an
    existing target is never replaced, not even one that appears while the
    content is written. The result's message says what went wrong (for
    example "no space left on device" or "file too large") and names the file. */
juce::Result write(const juce::File& target, const ContentWriter& writeContent, bool overwrite = true);

/** Replaces the file's content with the text, UTF-8 without byte-order mark.
    Returns false (leaving any old file untouched) when anything failed. */
bool replaceWithText(const juce::File& file, const juce::String& text);

/** Replaces the file with an XML document, but only when the bytes to be
    written read back through the outside-XML path within the given limits
    (the reader's own): a file that grew past the read limit by escaping, or
    that the reader would refuse for any other reason, never replaces a
    readable one. The result says why a write failed. */
juce::Result replaceWithXml(const juce::File& file, const juce::String& text, UntrustedText::XmlLimits limits);

/** As replaceWithText, for raw bytes. */
bool replaceWithData(const juce::File& file, const void* data, size_t numBytes);

/** Copies the stream's remaining bytes into the file through the same
    path; at most maxBytes are accepted. */
bool replaceFromStream(const juce::File& file, juce::InputStream& source, juce::int64 maxBytes);
} // namespace SafeFileWriter
