#pragma once

#include <cstddef>

namespace mirelund::test
{
/** Counts heap allocations made by the current thread while armed.

    The test binary replaces the global operator new to feed it; only the
    arming thread is counted, so the message loop or other threads do not
    disturb a measurement. */
class AllocationGuard
{
public:
    AllocationGuard();
    ~AllocationGuard();

    /** Allocations seen on this thread since construction. */
    std::size_t count() const noexcept;

private:
    std::size_t startCount;
};
} // namespace mirelund::test
