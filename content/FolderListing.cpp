#include "content/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <limits>

namespace
{
juce::int64 toNs(const struct timespec& time) noexcept
{
    // A file can carry any time at all (touch -d 9999-01-01): clamp rather
    // than overflow. A time in the future is never old enough to be recorded,
    // so such a file is simply read on every scan.
    constexpr juce::int64 perSecond = 1000000000;
    constexpr auto limit = std::numeric_limits<juce::int64>::max() / perSecond - 1;
    const auto seconds = juce::jlimit(-limit, limit, (juce::int64) time.tv_sec);
    return seconds * perSecond + (juce::int64) time.tv_nsec;
}

FolderListing::FileStamp stampOf(const struct stat& info) noexcept
{
    FolderListing::FileStamp stamp;
    stamp.size = (juce::int64) info.st_size;
#if JUCE_MAC || JUCE_IOS
    stamp.modifiedNs = toNs(info.st_mtimespec);
    stamp.changedNs = toNs(info.st_ctimespec);
#else
    stamp.modifiedNs = toNs(info.st_mtim);
    stamp.changedNs = toNs(info.st_ctim);
#endif
    stamp.inode = (juce::uint64) info.st_ino;
    return stamp;
}

bool isAscii(const char* text, size_t length) noexcept
{
    for (size_t i = 0; i < length; ++i)
        if ((unsigned char) text[i] >= 0x80)
            return false;
    return true;
}

/** The name as a juce::String, or an empty one when the bytes are not valid UTF-8. */
juce::String nameFromBytes(const char* text, size_t length)
{
    if (isAscii(text, length))
        return juce::String::fromUTF8(text, (int) length);
    if (!juce::CharPointer_UTF8::isValidString(text, (int) length))
        return {};
    // isValidString lets overlong forms and surrogates through; a strict
    // round trip does not.
    const auto name = juce::String::fromUTF8(text, (int) length);
    if (name.getNumBytesAsUTF8() != length || std::memcmp(name.toRawUTF8(), text, length) != 0)
        return {};
    return name;
}

bool endsWithExtension(const juce::String& fileName, const juce::String& extension)
{
    return juce::File::areFileNamesCaseSensitive() ? fileName.endsWith(extension)
                                                   : fileName.endsWithIgnoreCase(extension);
}
} // namespace

std::vector<FolderListing::Entry> FolderListing::listItemFiles(const juce::File& folder, const juce::String& extension)
{
    std::vector<Entry> entries;
    if (folder == juce::File())
        return entries;

    const int folderFd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return entries;
    // fdopendir takes the descriptor over; closedir closes it.
    DIR* directory = ::fdopendir(folderFd);
    if (directory == nullptr)
    {
        ::close(folderFd);
        return entries;
    }

    while (const auto* record = ::readdir(directory))
    {
        const auto* rawName = record->d_name;
        if (rawName[0] == '.')
            continue;
        auto fileName = nameFromBytes(rawName, std::strlen(rawName));
        if (fileName.isEmpty() || !endsWithExtension(fileName, extension))
            continue;

        // The type from readdir saves nothing here: links must be followed
        // and the stamp needs the stat anyway.
        struct stat info {};
        if (::fstatat(folderFd, rawName, &info, 0) != 0 || !S_ISREG(info.st_mode))
            continue;
        entries.push_back({ std::move(fileName), stampOf(info) });
    }
    ::closedir(directory);
    return entries;
}

FolderListing::FileStamp FolderListing::stampOfFile(const juce::File& file)
{
    struct stat info {};
    if (file == juce::File() || ::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return {};
    return stampOf(info);
}

juce::int64 FolderListing::nowNs()
{
    using namespace std::chrono;
    return (juce::int64) duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}
