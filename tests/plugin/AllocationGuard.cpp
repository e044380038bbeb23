/*
 * Counts heap operations per thread for tests. The C allocation functions are reached through
 * linker-wrapped entry points. Every form of operator new and delete is replaced and routed to the
 * real C allocator through the same counting helpers. Counting only happens while the thread is
 * armed. AllocationGuard arms it, records the counts at its construction, reports differences from
 * them, and restores the earlier armed state when destroyed, so guards can nest.
 */
#include "AllocationGuard.h"

#include <cstdlib>
#include <new>

// Link with -Wl,--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free: every
// call from the statically linked code (ours and JUCE's) lands here first.
// Every form of operator new and delete is replaced, so that no allocator
// library (a sanitizer runtime, say) has to supply one of them.
extern "C" void* __real_malloc (size_t);
extern "C" void* __real_calloc (size_t, size_t);
extern "C" void* __real_realloc (void*, size_t);
extern "C" void __real_free (void*);

namespace
{
// thread_local: each thread has its own flag and counters, so only operations on the guarding
// thread are seen. The counters are never reset; guards read differences.
thread_local bool armed = false;
thread_local int allocations = 0;
thread_local int deallocations = 0;

inline void countAllocation() noexcept
{
    if (armed)
        ++allocations;
}

inline void countDeallocation() noexcept
{
    if (armed)
        ++deallocations;
}

// A zero-size request is raised to 1 byte so operator new still returns a distinct non-null
// pointer. The allocation is counted even when malloc then fails and bad_alloc is thrown.
void* allocateOrThrow (size_t size)
{
    countAllocation();
    if (void* p = __real_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (size_t size, std::align_val_t alignment)
{
    countAllocation();
    void* p = nullptr;
    // posix_memalign rejects alignments below sizeof(void*), so smaller requested alignments are
    // raised to that. Its memory is released with free, which is where every delete form below
    // ends up.
    const auto a = static_cast<size_t> (alignment) < sizeof (void*) ? sizeof (void*) : static_cast<size_t> (alignment);
    if (posix_memalign (&p, a, size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}
} // namespace

extern "C" void* __wrap_malloc (size_t size)
{
    // Unlike operator new, malloc passes a zero size through unchanged.
    countAllocation();
    return __real_malloc (size);
}

extern "C" void* __wrap_calloc (size_t count, size_t size)
{
    countAllocation();
    return __real_calloc (count, size);
}

extern "C" void* __wrap_realloc (void* p, size_t size)
{
    // Each realloc call counts as one allocation, whether or not the block moves.
    countAllocation();
    return __real_realloc (p, size);
}

extern "C" void __wrap_free (void* p)
{
    // free(nullptr) releases nothing, so it is not counted; deallocations then match real releases
    // only.
    if (p != nullptr)
        countDeallocation();
    __real_free (p);
}

void* operator new (size_t size) { return allocateOrThrow (size); }
void* operator new[] (size_t size) { return allocateOrThrow (size); }
// The nothrow forms count the request and return null on failure instead of throwing.
void* operator new (size_t size, const std::nothrow_t&) noexcept
{
    countAllocation();
    return __real_malloc (size == 0 ? 1 : size);
}
void* operator new[] (size_t size, const std::nothrow_t&) noexcept
{
    countAllocation();
    return __real_malloc (size == 0 ? 1 : size);
}
void* operator new (size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    // Reuses the throwing aligned helper and turns its bad_alloc into a null result.
    try
    {
        return allocateAligned (size, alignment);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[] (size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    return operator new (size, alignment, tag);
}

// Every delete form funnels into __wrap_free, so each release is counted once on the same path.
// The size and alignment arguments are ignored, since free needs neither.
void operator delete (void* p) noexcept { __wrap_free (p); }
void operator delete[] (void* p) noexcept { __wrap_free (p); }
void operator delete (void* p, size_t) noexcept { __wrap_free (p); }
void operator delete[] (void* p, size_t) noexcept { __wrap_free (p); }
void operator delete (void* p, std::align_val_t) noexcept { __wrap_free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { __wrap_free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { __wrap_free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { __wrap_free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { __wrap_free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { __wrap_free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { __wrap_free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { __wrap_free (p); }

namespace mirelund::test
{
AllocationGuard::AllocationGuard() noexcept
    : wasArmed (armed), allocationsAtStart (allocations), deallocationsAtStart (deallocations)
{
    armed = true;
}

AllocationGuard::~AllocationGuard() noexcept
{
    // Restores the earlier flag rather than clearing it, so an inner guard ending does not disarm
    // an outer one.
    armed = wasArmed;
}

int AllocationGuard::getAllocations() const noexcept
{
    // The counters are shared by all guards on the thread, so this includes operations counted
    // while a nested guard was alive.
    return allocations - allocationsAtStart;
}

int AllocationGuard::getDeallocations() const noexcept
{
    return deallocations - deallocationsAtStart;
}
} // namespace mirelund::test
