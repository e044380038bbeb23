/*
 * Buffers output in a 64 KiB block and passes it to POSIX write on a descriptor the object owns.
 * The first errno is kept in error, and after that every write, flush and seek fails. Writes that
 * fit are copied into the buffer; a larger one flushes the buffer and is written directly. finish
 * flushes, runs fdatasync, closes and returns the first error; the destructor calls it if that has
 * not happened yet.
 */
#include "content/CheckedFileStream.h"

#include <cerrno>
#include <unistd.h>

CheckedFileStream::CheckedFileStream(int descriptor) : fd(descriptor), buffer(bufferSize)
{
    // A negative descriptor starts out as EBADF, so writes fail and finish returns EBADF without
    // touching fd.
    if (fd < 0)
        error = EBADF;
}

CheckedFileStream::~CheckedFileStream()
{
    if (fd >= 0)
        finish();
}

bool CheckedFileStream::writeOut(const char* data, size_t numBytes)
{
    // Resumes after a short write, so 100 bytes with 60 written loops on with the remaining 40.
    // EINTR retries the same bytes.
    while (error == 0 && numBytes > 0)
    {
        const auto written = ::write(fd, data, numBytes);
        if (written < 0)
        {
            if (errno != EINTR)
                error = errno;
            continue;
        }
        // A short write is not an error yet: the next call reports why the
        // rest does not fit (ENOSPC, EFBIG with SIGXFSZ ignored).
        if (written == 0)
            error = EIO;
        data += written;
        numBytes -= (size_t) written;
    }
    return error == 0;
}

bool CheckedFileStream::flushBuffer()
{
    // buffered is cleared before the write, so a failed flush does not keep bytes to send again;
    // the failure lives in error.
    const auto pending = buffered;
    buffered = 0;
    return writeOut(buffer.get(), pending);
}

int CheckedFileStream::finish()
{
    if (fd < 0)
        return error;
    flushBuffer();
    // fdatasync is where some file systems first report a full disk.
    if (error == 0 && ::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    // A close failure is recorded only if nothing failed earlier, and EINTR from close is not
    // counted.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // With fd at -1, a second finish just returns the stored error and the destructor skips
    // finish.
    fd = -1;
    return error;
}

void CheckedFileStream::flush()
{
    flushBuffer();
}

bool CheckedFileStream::setPosition(juce::int64 newPosition)
{
    if (!flushBuffer() || newPosition < 0)
        return false;
    if (::lseek(fd, (off_t) newPosition, SEEK_SET) < 0)
    {
        error = errno;
        return false;
    }
    position = newPosition;
    return true;
}

juce::int64 CheckedFileStream::getPosition()
{
    return position;
}

bool CheckedFileStream::write(const void* data, size_t numBytes)
{
    if (error != 0 || fd < 0)
        return false;
    // position counts logical bytes, buffered ones included, so getPosition does not need a flush.
    position += (juce::int64) numBytes;
    // For example, with 65000 bytes buffered a 1000-byte write does not fit: the buffer is flushed
    // and the 1000 bytes go straight to the descriptor unbuffered.
    if (buffered + numBytes <= bufferSize)
    {
        std::memcpy(buffer.get() + buffered, data, numBytes);
        buffered += numBytes;
        return true;
    }
    return flushBuffer() && writeOut(static_cast<const char*>(data), numBytes);
}
