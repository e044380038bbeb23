#include "AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local size_t allocationCount = 0;
thread_local int armedDepth = 0;

void* countedAllocate (std::size_t size)
{
    if (armedDepth > 0)
        ++allocationCount;
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAllocate (size); }
void* operator new[] (std::size_t size) { return countedAllocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

namespace mirelund::test
{
AllocationGuard::AllocationGuard() : startCount (allocationCount) { ++armedDepth; }
AllocationGuard::~AllocationGuard() { --armedDepth; }
size_t AllocationGuard::getCount() const { return allocationCount - startCount; }
} // namespace mirelund::test
