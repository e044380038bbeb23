/*
 * Opens the folder itself read-only as a directory and blocks until an exclusive flock is granted.
 * The descriptor is held until destruction, or set to -1 on failure.
 */
#include "content/SettingsFolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SettingsFolderLock::SettingsFolderLock(const juce::File& folder)
{
    descriptor = ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int result;
    // A signal can interrupt the wait; the lock is requested again.
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0)
    {
        ::close(descriptor);
        descriptor = -1;
    }
}

SettingsFolderLock::~SettingsFolderLock()
{
    if (descriptor >= 0)
        ::close(descriptor); // closing the last descriptor releases the lock
}
