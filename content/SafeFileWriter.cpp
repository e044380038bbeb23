/*
 * Stages content in a hidden sibling of the target and then moves that finished file into place.
 * The sibling is created exclusively and registered with InterruptCleanup. StagedFile writes the
 * content in its constructor and holds the temporary until commit or destruction. commit renames
 * the temporary over the target, or hard-links it when an existing file must not be replaced.
 * write and the replaceWith helpers stage and commit at once, and any temporary left by a failure
 * is unlinked and unregistered.
 */
#include "content/SafeFileWriter.h"

#include "content/CheckedFileStream.h"
#include "content/InterruptCleanup.h"
#include "content/StaleDebris.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
juce::String describeErrno(int error)
{
    return juce::String(std::strerror(error)).toLowerCase();
}

/** Creates a temporary sibling of the target under a name nobody else has
    (O_EXCL) and registers it for removal on interruption, in one step under
    the interruption lock. -1 (with errno) when that fails. */
int createExclusiveTemporary(const juce::File& target, juce::File& temporary)
{
    const juce::ScopedLock sl(InterruptCleanup::getLock());
    // Only a name collision leads to another try under a fresh random name; any other error ends
    // the loop at once with errno as open left it.
    for (int attempt = 0; attempt < 16; ++attempt)
    {
        // Hidden, named after the target and this process, random: never an
        // existing file. The process id lets a later start remove what a
        // killed writer left (StaleDebris).
        temporary = target.getSiblingFile(StaleDebris::makePartialFileName(target.getFileName()));
        // O_NOFOLLOW refuses a symbolic link planted under the temporary name instead of writing
        // through it; the 0666 mode is still reduced by the process umask.
        const int fd = ::open(temporary.getFullPathName().toRawUTF8(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
        {
            InterruptCleanup::add(temporary);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    // Sixteen collisions in a row are reported as EEXIST, so the caller's message names a reason.
    errno = EEXIST;
    return -1;
}

void removeTemporary(const juce::File& temporary)
{
    ::unlink(temporary.getFullPathName().toRawUTF8());
    // The registration is dropped even when unlink failed, so an interruption does not try the
    // same path again.
    InterruptCleanup::remove(temporary);
}

/** Moves the complete temporary file into place; errno set on failure. */
bool moveIntoPlace(const juce::File& temporary, const juce::File& target, bool overwrite)
{
    const auto* from = temporary.getFullPathName().toRawUTF8();
    const auto* to = target.getFullPathName().toRawUTF8();
    // The temporary sits in the target's folder, so rename stays on one file system and swaps the
    // target in one step.
    if (overwrite)
        return ::rename(from, to) == 0;

    // A hard link is created only where no file exists yet, atomically; file
    // systems without links get a rename after one more look.
    if (::link(from, to) == 0)
    {
        ::unlink(from);
        return true;
    }
    // EEXIST from link means the target appeared while the content was written. Any other error,
    // such as a file system without hard links, goes on to the fallback.
    if (errno == EEXIST)
        return false;
    if (target.exists())
    {
        errno = EEXIST;
        return false;
    }
    return ::rename(from, to) == 0;
}
} // namespace

SafeFileWriter::StagedFile::StagedFile(const juce::File& targetFile, const ContentWriter& writeContent,
                                       bool overwriteExisting)
    : target(targetFile), overwrite(overwriteExisting)
{
    const auto name = target.getFullPathName();
    if (target == juce::File() || target.isDirectory())
    {
        result = juce::Result::fail("cannot write " + name + ": it is a folder or no file");
        return;
    }
    const auto folder = target.getParentDirectory();
    if (!folder.isDirectory())
    {
        result = juce::Result::fail("cannot write " + name + ": the folder does not exist");
        return;
    }
    // Only an early refusal: the move checks again, because the file can appear while the content
    // is written.
    if (!overwrite && target.exists())
    {
        result = juce::Result::fail("cannot write " + name + ": the file exists");
        return;
    }

    const int fd = createExclusiveTemporary(target, temporary);
    if (fd < 0)
    {
        result = juce::Result::fail("cannot write in " + folder.getFullPathName() + ": " + describeErrno(errno));
        // Cleared so that commit and the destructor see nothing staged.
        temporary = juce::File();
        return;
    }

    CheckedFileStream stream(fd);
    const auto produced = writeContent(stream);
    const auto error = stream.finish(); // flush, sync and close, all checked
    // A writer that returns false with no stream error gives a message without a reason.
    if (!produced || error != 0)
    {
        removeTemporary(temporary);
        temporary = juce::File();
        result = juce::Result::fail("writing " + name + " failed" +
                                    (error != 0 ? ": " + describeErrno(error) : juce::String()));
    }
}

SafeFileWriter::StagedFile::~StagedFile()
{
    // A staged file that was never committed is discarded here.
    if (temporary != juce::File())
        removeTemporary(temporary);
}

juce::Result SafeFileWriter::StagedFile::commit()
{
    if (result.failed() || temporary == juce::File())
        return result.failed() ? result : juce::Result::fail("nothing staged for " + target.getFullPathName());

    const auto staged = temporary;
    // Cleared before the move, so a second commit fails with "nothing staged".
    temporary = juce::File();
    if (!moveIntoPlace(staged, target, overwrite))
    {
        // errno is read before removeTemporary, whose unlink can change it.
        const auto why = errno == EEXIST && !overwrite ? juce::String("the file appeared meanwhile; not replaced")
                                                       : describeErrno(errno);
        removeTemporary(staged);
        result = juce::Result::fail("cannot write " + target.getFullPathName() + ": " + why);
        return result;
    }
    // The temporary's name is gone after a successful move; only its cleanup registration is left
    // to drop.
    InterruptCleanup::remove(staged);
    return result;
}

juce::Result SafeFileWriter::write(const juce::File& target, const ContentWriter& writeContent, bool overwrite)
{
    StagedFile staged(target, writeContent, overwrite);
    return staged.commit();
}

bool SafeFileWriter::replaceWithText(const juce::File& file, const juce::String& text)
{
    // No UTF-16 and no byte-order mark; a null line-ending string leaves the text's line ends as
    // they are.
    return write(file, [&](juce::OutputStream& out) { return out.writeText(text, false, false, nullptr); })
        .wasOk();
}

juce::Result SafeFileWriter::replaceWithXml(const juce::File& file, const juce::String& text,
                                            UntrustedText::XmlLimits limits)
{
    // Checked on the very bytes the file will hold, as the reader takes them.
    const auto* bytes = text.toRawUTF8();
    const auto numBytes = text.getNumBytesAsUTF8();
    // The limit and the XML check see the exact UTF-8 bytes later written, so the file cannot
    // differ from what was checked.
    if ((juce::int64) numBytes > limits.maxBytes ||
        !UntrustedText::isAcceptableXml(UntrustedText::fromBytes(bytes, numBytes), limits))
        return juce::Result::fail("cannot write " + file.getFullPathName() +
                                  ": the new content would be too large or too complex to read back");
    return write(file, [&](juce::OutputStream& out) { return out.write(bytes, numBytes); });
}

bool SafeFileWriter::replaceWithData(const juce::File& file, const void* data, size_t numBytes)
{
    // Empty content counts as produced without calling write, leaving an empty file.
    return write(file, [&](juce::OutputStream& out) { return numBytes == 0 || out.write(data, numBytes); }).wasOk();
}

bool SafeFileWriter::replaceFromStream(const juce::File& file, juce::InputStream& source, juce::int64 maxBytes)
{
    return write(file,
                 [&](juce::OutputStream& out)
                 {
                     juce::HeapBlock<char> buffer(16384);
                     juce::int64 written = 0;
                     for (;;)
                     {
                         const auto numRead = source.read(buffer.get(), 16384);
                         // A read that returns nothing succeeds only at the end of the source; a
                         // read error fails the write.
                         if (numRead <= 0)
                             return source.isExhausted();
                         written += numRead;
                         // With maxBytes 20000, the first 16384 bytes are written; the next chunk
                         // brings the count to 32768, so it fails before writing and the temporary
                         // is removed.
                         if (written > maxBytes || !out.write(buffer.get(), (size_t) numRead))
                             return false;
                     }
                 })
        .wasOk();
}
