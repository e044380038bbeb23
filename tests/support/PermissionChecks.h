#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

namespace mirelund::test
{
/** While it exists, the calling thread obeys file permissions even with
    root's rights, so a read-only folder really refuses writes (CI runs as
    root). The capabilities that override permissions leave the thread's
    effective set and come back at the end; they stay permitted, which is what
    lets them come back. Capabilities belong to a thread: only what this
    thread does is affected. Without those rights nothing changes. */
class ScopedPermissionChecks
{
  public:
    ScopedPermissionChecks()
    {
        if (!exchange(SYS_capget, saved))
            return;
        auto reduced = saved;
        // All three are below 32, so they sit in the first word.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        changed = exchange(SYS_capset, reduced);
    }

    ~ScopedPermissionChecks()
    {
        if (changed)
            exchange(SYS_capset, saved);
    }

    ScopedPermissionChecks(const ScopedPermissionChecks&) = delete;
    ScopedPermissionChecks& operator=(const ScopedPermissionChecks&) = delete;

  private:
    using Sets = std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3>;

    /** capget or capset on the calling thread (pid 0). */
    static bool exchange(long call, Sets& sets)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(call, &header, sets.data()) == 0;
    }

    Sets saved{};
    bool changed = false;
};
} // namespace mirelund::test
