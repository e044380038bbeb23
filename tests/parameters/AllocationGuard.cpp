/*
 * Counts heap allocations per thread. Each global operator new form is replaced so that it bumps a
 * thread-local counter while that thread's flag is set, then takes its memory from malloc, and
 * each delete form hands the memory back to free. An AllocationGuard records the counter, sets the
 * flag, and reports how much the counter has grown since.
 */
#include "AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool armed = false;
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    if (armed)
        ++allocations;
    // A zero-byte request still asks malloc for one byte, so a zero-size new does not end in
    // bad_alloc just because malloc (0) may return null.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

// Replacements of the global allocation functions for this test binary.
void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    if (armed)
        ++allocations;
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    if (armed)
        ++allocations;
    return std::malloc (size == 0 ? 1 : size);
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace mirelund::test
{
AllocationGuard::AllocationGuard() : startCount (allocations)
{
    armed = true;
}

AllocationGuard::~AllocationGuard()
{
    armed = false;
}

std::size_t AllocationGuard::count() const noexcept
{
    return allocations - startCount;
}
} // namespace mirelund::test
