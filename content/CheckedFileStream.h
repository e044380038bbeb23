#pragma once

#include <juce_core/juce_core.h>

/** A buffered output stream over an open file descriptor in which every
    write is checked. juce::FileOutputStream reports a failed write only
    through a status that few callers read, and a short write (a full disk, a
    file-size limit) not at all; here the first failure sticks, every later
    write fails, and finish() says what happened. */
class CheckedFileStream final : public juce::OutputStream
{
  public:
    /** Takes over the descriptor; finish() or the destructor closes it. */
    explicit CheckedFileStream(int descriptor);
    ~CheckedFileStream() override;

    /** Writes out the buffer, syncs the data to the disk and closes the file.
        Returns 0 when every step succeeded, otherwise the first errno seen. */
    int finish();

    /** The first errno seen so far, 0 while all went well. */
    int getError() const noexcept { return error; }

    void flush() override;
    bool setPosition(juce::int64 newPosition) override;
    juce::int64 getPosition() override;
    bool write(const void* data, size_t numBytes) override;

  private:
    bool writeOut(const char* data, size_t numBytes);
    bool flushBuffer();

    int fd;
    int error = 0;
    juce::int64 position = 0;
    juce::HeapBlock<char> buffer;
    size_t buffered = 0;
    static constexpr size_t bufferSize = 65536;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(CheckedFileStream)
};
