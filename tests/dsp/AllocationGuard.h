#pragma once

#include <cstddef>

namespace mirelund::test
{
/** Counts heap allocations made on the current thread while armed. The test
    binary replaces the global operator new to feed it. */
class AllocationGuard
{
public:
    AllocationGuard();
    ~AllocationGuard();

    /** Allocations on this thread since construction. */
    size_t getCount() const;

private:
    size_t startCount;
};
} // namespace mirelund::test
