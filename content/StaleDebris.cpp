#include "content/StaleDebris.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* partialSuffix = ".partial";

/** The positive process id written as 1 to 10 decimal digits without a
    leading zero, or 0. */
int parseProcessId(const juce::String& digits)
{
    if (digits.isEmpty() || digits.length() > 10 || digits[0] == '0' || !digits.containsOnly("0123456789"))
        return 0;
    const auto value = digits.getLargeIntValue();
    return value <= INT_MAX ? (int) value : 0;
}

bool isLowerHex(const juce::String& text, int minLength, int maxLength)
{
    return text.length() >= minLength && text.length() <= maxLength && text.containsOnly("0123456789abcdef");
}

bool isDashedUuid(const juce::String& text)
{
    const int groups[] = {8, 4, 4, 4, 12};
    juce::StringArray parts;
    parts.addTokens(text, "-", {});
    if (parts.size() != 5)
        return false;
    for (int i = 0; i < 5; ++i)
        if (!isLowerHex(parts[i], groups[i], groups[i]))
            return false;
    return true;
}

/** Removes the folder `name` inside the open folder `parentFd` with all it
    holds. Everything is opened relative to an already opened folder and
    without following links, so a link swapped in anywhere is removed as a
    link and nothing outside the tree is reached. */
void removeTree(int parentFd, const char* name, int depthLeft)
{
    if (depthLeft > 0)
    {
        const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return;
        if (auto* dir = ::fdopendir(fd)) // takes the descriptor over
        {
            while (auto* entry = ::readdir(dir))
            {
                if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                    continue;
                struct stat info {};
                if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                if (S_ISDIR(info.st_mode))
                    removeTree(fd, entry->d_name, depthLeft - 1);
                else
                    ::unlinkat(fd, entry->d_name, 0);
            }
            ::closedir(dir);
        }
        else
        {
            ::close(fd);
        }
    }
    ::unlinkat(parentFd, name, AT_REMOVEDIR);
}

/** Calls remove(folderFd, name) for every entry of the folder that is stale
    debris: ownerOf(name) gives a process id (the exact naming pattern) of a
    process that is gone, the entry is a real folder or regular file (no
    link) owned by this user, and isStale(info) holds. Nothing happens when
    the folder itself is a link or someone else's. Returns how many were
    removed. */
template <typename Owner, typename Stale, typename Remove>
int removeEntries(const juce::File& folder, Owner ownerOf, Stale isStale, Remove remove)
{
    const int fd = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    struct stat folderInfo {};
    if (::fstat(fd, &folderInfo) != 0 || folderInfo.st_uid != ::geteuid())
    {
        ::close(fd);
        return 0;
    }
    auto* dir = ::fdopendir(fd);
    if (dir == nullptr)
    {
        ::close(fd);
        return 0;
    }

    int removed = 0;
    while (auto* entry = ::readdir(dir))
    {
        // The name first: a folder of presets holds thousands of other files.
        const auto owner = ownerOf(juce::String::fromUTF8(entry->d_name));
        if (owner <= 0 || owner == (int) ::getpid() || StaleDebris::isProcessAlive(owner))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_uid != ::geteuid() ||
            !isStale(info))
            continue;
        removed += remove(fd, entry->d_name) ? 1 : 0;
    }
    ::closedir(dir);
    return removed;
}
} // namespace

juce::RelativeTime StaleDebris::partialFileMinimumAge()
{
    return juce::RelativeTime::hours(6);
}

juce::String StaleDebris::makeInstanceFolderName()
{
    return juce::String((int) ::getpid()) + "-" + juce::Uuid().toDashedString();
}

int StaleDebris::getInstanceFolderOwner(const juce::String& name)
{
    const auto dash = name.indexOfChar('-');
    if (dash <= 0 || !isDashedUuid(name.substring(dash + 1)))
        return 0;
    return parseProcessId(name.substring(0, dash));
}

juce::String StaleDebris::makePartialFileName(const juce::String& targetFileName)
{
    return "." + targetFileName + "." + juce::String((int) ::getpid()) + "-" +
           juce::String::toHexString(juce::Random::getSystemRandom().nextInt64()) + partialSuffix;
}

int StaleDebris::getPartialFileOwner(const juce::String& name)
{
    if (!name.startsWithChar('.') || !name.endsWith(partialSuffix))
        return 0;
    const auto stem = name.dropLastCharacters((int) std::strlen(partialSuffix));
    const auto lastDot = stem.lastIndexOfChar('.');
    if (lastDot < 2) // "." + at least one character of the target's name
        return 0;
    const auto tag = stem.substring(lastDot + 1);
    const auto dash = tag.indexOfChar('-');
    if (dash <= 0 || !isLowerHex(tag.substring(dash + 1), 1, 16))
        return 0;
    return parseProcessId(tag.substring(0, dash));
}

bool StaleDebris::isProcessAlive(int pid)
{
    if (pid <= 0)
        return false;
    // EPERM: the process exists but belongs to someone else.
    return ::kill((pid_t) pid, 0) == 0 || errno == EPERM;
}

int StaleDebris::removeDeadInstanceFolders(const juce::File& folder)
{
    return removeEntries(
        folder, getInstanceFolderOwner, [](const struct stat& info) { return S_ISDIR(info.st_mode); },
        [](int folderFd, const char* name)
        {
            // Instance folders hold a few levels at most; the bound only
            // keeps a hostile tree from exhausting descriptors.
            removeTree(folderFd, name, 16);
            struct stat info {};
            return ::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
        });
}

int StaleDebris::removeDeadPartialFiles(const juce::File& folder, juce::RelativeTime minimumAge)
{
    const auto newestRemoved = (std::time_t) (std::time(nullptr) - (std::time_t) minimumAge.inSeconds());
    return removeEntries(
        folder, getPartialFileOwner,
        [newestRemoved](const struct stat& info) { return S_ISREG(info.st_mode) && info.st_mtime <= newestRemoved; },
        [](int folderFd, const char* name) { return ::unlinkat(folderFd, name, 0) == 0; });
}
