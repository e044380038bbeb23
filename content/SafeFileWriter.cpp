#include "content/SafeFileWriter.h"

namespace
{
// Writes through `write` into a sibling temporary file and renames it over
// the target only when every byte got out.
template <typename WriteFunction> bool replaceThroughTemporary(const juce::File& file, WriteFunction&& write)
{
    if (file == juce::File() || file.isDirectory())
        return false;

    const auto folder = file.getParentDirectory();
    if (!folder.isDirectory())
        return false;

    juce::TemporaryFile temporary(file, juce::TemporaryFile::useHiddenFile);
    juce::int64 bytesHandedOver = 0;
    {
        juce::FileOutputStream out(temporary.getFile());
        if (out.failedToOpen())
            return false;

        if (!write(out))
            return false;

        out.flush();
        if (out.getStatus().failed())
            return false;
        bytesHandedOver = out.getPosition();
    }

    // A full disk or a file-size limit can end a write short without any
    // error status: only a complete temporary file may replace the target.
    if (temporary.getFile().getSize() != bytesHandedOver)
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace

bool SafeFileWriter::replaceWithText(const juce::File& file, const juce::String& text)
{
    return replaceThroughTemporary(file, [&](juce::FileOutputStream& out)
                                   { return out.writeText(text, false, false, nullptr); });
}

bool SafeFileWriter::replaceWithData(const juce::File& file, const void* data, size_t numBytes)
{
    return replaceThroughTemporary(file, [&](juce::FileOutputStream& out)
                                   { return numBytes == 0 || out.write(data, numBytes); });
}

bool SafeFileWriter::replaceFromStream(const juce::File& file, juce::InputStream& source, juce::int64 maxBytes)
{
    return replaceThroughTemporary(file,
                                   [&](juce::FileOutputStream& out)
                                   {
                                       juce::HeapBlock<char> buffer(16384);
                                       juce::int64 written = 0;
                                       for (;;)
                                       {
                                           const auto numRead = source.read(buffer.get(), 16384);
                                           if (numRead <= 0)
                                               return source.isExhausted();
                                           written += numRead;
                                           if (written > maxBytes || !out.write(buffer.get(), (size_t) numRead))
                                               return false;
                                       }
                                   });
}
