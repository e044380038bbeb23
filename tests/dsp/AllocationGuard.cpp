/*
 * Replaces global new and delete for the whole test binary so heap allocations on one thread can
 * be counted. Every new form allocates with malloc and bumps a thread-local counter while a guard
 * on that thread is alive, and every delete frees with free. A guard records the counter at
 * construction and reports the difference, and guards nest through armedDepth.
 */
#include "AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace
{
// Thread-local, so allocations made on other threads never count toward a guard on this one.
thread_local size_t allocationCount = 0;
thread_local int armedDepth = 0;

void* countedAllocate (std::size_t size)
{
    if (armedDepth > 0)
        ++allocationCount;
    // A zero-size request asks malloc for one byte so that new still returns a distinct non-null
    // pointer. Failure throws bad_alloc as the throwing forms must.
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAllocate (size); }
void* operator new[] (std::size_t size) { return countedAllocate (size); }
// Every form that pairs with the plain deletes below must come from malloc
// too, or a sanitizer's own operator new would meet our free.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (armedDepth > 0)
        ++allocationCount;
    // The nothrow forms return null on failure instead of throwing, but count the same way.
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    if (armedDepth > 0)
        ++allocationCount;
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete[] (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

namespace mirelund::test
{
AllocationGuard::AllocationGuard() : startCount (allocationCount) { ++armedDepth; }
AllocationGuard::~AllocationGuard() { --armedDepth; }
// Allocations before construction are excluded by subtracting the start count.
size_t AllocationGuard::getCount() const { return allocationCount - startCount; }
} // namespace mirelund::test
