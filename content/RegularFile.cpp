/*
 * Reads a file only when it is a regular file, using POSIX calls. The path is opened non-blocking
 * and the descriptor is checked with fstat, so FIFOs, devices and directories are refused without
 * waiting. read copies at most maxBytes into memory. openForReading hands the checked descriptor
 * to a stream that owns it and closes it on destruction. isRealDirectory uses lstat and so never
 * follows a symbolic link.
 */
#include "content/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// O_NONBLOCK keeps open() from waiting for a writer when the path is a FIFO;
// the descriptor is checked with fstat before anything is read from it.
int openRegular(const juce::File& file, bool followLinks)
{
    // A default File is refused before any system call.
    if (file == juce::File())
        return -1;
    // Without followLinks, O_NOFOLLOW makes open fail when the last path component is a symbolic
    // link.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(file.getFullPathName().toRawUTF8(), flags);
    if (fd < 0)
        return -1;

    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(fd);
        return -1;
    }
    // Regular files never block; reads behave as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A stream over the very descriptor that was checked: opening the path a
// second time could meet a FIFO swapped in meanwhile.
class DescriptorInputStream final : public juce::InputStream
{
  public:
    explicit DescriptorInputStream(int descriptor) : fd(descriptor)
    {
        struct stat info {};
        // The length is taken once; if fstat fails it is 0 and isExhausted is true from the start.
        totalLength = ::fstat(fd, &info) == 0 ? (juce::int64) info.st_size : 0;
    }
    ~DescriptorInputStream() override { ::close(fd); }

    juce::int64 getTotalLength() override { return totalLength; }
    bool isExhausted() override { return position >= totalLength; }
    juce::int64 getPosition() override { return position; }

    int read(void* destination, int maxBytes) override
    {
        if (maxBytes <= 0)
            return 0;
        for (;;)
        {
            // pread reads at the stream's own position and leaves the descriptor offset alone, so
            // setPosition needs no lseek.
            const auto numRead = ::pread(fd, destination, (size_t) maxBytes, (off_t) position);
            if (numRead < 0 && errno == EINTR)
                continue;
            // Any error other than EINTR, or end of file, reads as 0 bytes.
            if (numRead <= 0)
                return 0;
            position += numRead;
            return (int) numRead;
        }
    }

    bool setPosition(juce::int64 newPosition) override
    {
        // Negative positions clamp to 0; a position past the end is kept, and reads there return
        // 0.
        position = juce::jmax((juce::int64) 0, newPosition);
        return true;
    }

  private:
    const int fd;
    juce::int64 totalLength = 0, position = 0;
};
} // namespace

bool RegularFile::isRegularFile(const juce::File& file, bool followLinks)
{
    if (file == juce::File())
        return false;
    struct stat info {};
    const auto* path = file.getFullPathName().toRawUTF8();
    // lstat describes a link itself, so with followLinks false a link to a regular file gives
    // false.
    const int result = followLinks ? ::stat(path, &info) : ::lstat(path, &info);
    return result == 0 && S_ISREG(info.st_mode);
}

bool RegularFile::isRealDirectory(const juce::File& file)
{
    if (file == juce::File())
        return false;
    struct stat info {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool RegularFile::read(const juce::File& file, juce::MemoryBlock& destination, juce::int64 maxBytes, bool followLinks)
{
    // Emptied first, so every false return leaves destination empty.
    destination.reset();
    const int fd = openRegular(file, followLinks);
    if (fd < 0)
        return false;

    juce::MemoryOutputStream out(destination, false);
    char buffer[16384];
    juce::int64 total = 0;
    bool ok = true;
    for (;;)
    {
        const auto numRead = ::read(fd, buffer, sizeof(buffer));
        if (numRead < 0 && errno == EINTR)
            continue;
        if (numRead <= 0)
        {
            ok = numRead == 0;
            break;
        }
        total += numRead;
        // The check is strictly greater: with maxBytes 10, a 10-byte file passes, while an 11-byte
        // file fails before its chunk is written.
        if (total > maxBytes)
        {
            ok = false;
            break;
        }
        out.write(buffer, (size_t) numRead);
    }
    ::close(fd);
    out.flush();
    // A failed or oversized read leaves nothing partial behind.
    if (!ok)
        destination.reset();
    return ok;
}

std::unique_ptr<juce::InputStream> RegularFile::openForReading(const juce::File& file)
{
    // Links are always followed here; only read offers the choice.
    const int fd = openRegular(file, true);
    if (fd < 0)
        return nullptr;
    return std::make_unique<DescriptorInputStream>(fd);
}
