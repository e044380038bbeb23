/*
 * Counts heap allocations per thread whose immediate caller is code in a file named libMirelund.so
 * or Mirelund.so, but only while a PluginAllocationGuard is alive on that thread. Each replaced
 * operator new records the caller, then takes memory from malloc; each delete frees it. A guard
 * notes the counter when constructed, arms counting by raising armedDepth, and disarms in its
 * destructor.
 */
#include "PluginAllocationGuard.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

// The test host replaces the global operator new; plug-in binaries loaded
// into it resolve theirs to this one.
namespace
{
// Per thread, so allocations made on other threads never count toward a guard.
thread_local size_t pluginAllocations = 0;
// Number of live guards on this thread; zero means nothing is counted.
thread_local int armedDepth = 0;

/** True when the code at address belongs to a built plug-in binary. */
bool isPluginCode (void* address)
{
    Dl_info info {};
    if (dladdr (address, &info) == 0 || info.dli_fname == nullptr)
        return false;
    const char* slash = std::strrchr (info.dli_fname, '/');
    const char* file = slash != nullptr ? slash + 1 : info.dli_fname;
    return std::strcmp (file, "libMirelund.so") == 0 || std::strcmp (file, "Mirelund.so") == 0;
}

void noteAllocation (void* caller)
{
    if (armedDepth > 0)
    {
        // dladdr itself must not count: disarm while asking.
        --armedDepth;
        if (isPluginCode (caller))
            ++pluginAllocations;
        ++armedDepth;
    }
}

void* allocate (std::size_t size, void* caller)
{
    noteAllocation (caller);
    // A zero-byte request still gets one byte, so each new returns a distinct non-null pointer.
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

// The return address is the code that called new, so an allocation made inside a function of
// another binary is charged to that binary.
void* operator new (std::size_t size) { return allocate (size, __builtin_return_address (0)); }
void* operator new[] (std::size_t size) { return allocate (size, __builtin_return_address (0)); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (__builtin_return_address (0));
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    noteAllocation (__builtin_return_address (0));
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
PluginAllocationGuard::PluginAllocationGuard() : startCount (pluginAllocations) { ++armedDepth; }
PluginAllocationGuard::~PluginAllocationGuard() { --armedDepth; }
// A guard made when the counter is 5, followed by two plug-in allocations, reports 2.
size_t PluginAllocationGuard::getCount() const { return pluginAllocations - startCount; }
} // namespace mirelund::test
