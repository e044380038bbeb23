#pragma once

namespace mirelund::test
{
/** Counts heap operations made by the calling thread while it is alive.

    The test binary replaces the global operator new/delete and wraps
    malloc, calloc, realloc and free at link time (JUCE's containers use the
    C allocator), so both kinds are seen. Only the thread that created the
    guard is watched: arm it inside the code that runs as the audio thread. */
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard() noexcept;

    /** Allocations (new, malloc, calloc, realloc) seen since construction. */
    int getAllocations() const noexcept;
    /** Releases (delete, free) seen since construction. */
    int getDeallocations() const noexcept;

private:
    bool wasArmed;
    int allocationsAtStart;
    int deallocationsAtStart;
};
} // namespace mirelund::test
