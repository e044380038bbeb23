#include "content/NoReplaceRename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace
{
int renameNoReplace(const char* from, const char* to)
{
#ifdef SYS_renameat2
    return (int) ::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool isSameFile(const char* a, const char* b)
{
    struct stat first {}, second {};
    return ::lstat(a, &first) == 0 && ::lstat(b, &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}
} // namespace

bool NoReplaceRename::move(const juce::File& from, const juce::File& to)
{
    const auto fromPath = from.getFullPathName();
    const auto toPath = to.getFullPathName();
    const auto* source = fromPath.toRawUTF8();
    const auto* target = toPath.toRawUTF8();

    if (renameNoReplace(source, target) == 0)
        return true;

    if (errno == ENOSYS || errno == EINVAL)
    {
        // No renameat2 here: a hard link appears only where no name exists yet.
        if (::link(source, target) == 0)
        {
            ::unlink(source);
            return true;
        }
    }

    if (errno == EEXIST && isSameFile(source, target))
    {
        // Only the spelling of one file's name changes (a file system that
        // ignores case sees the new name as the old file).
        return ::rename(source, target) == 0;
    }
    return false;
}
