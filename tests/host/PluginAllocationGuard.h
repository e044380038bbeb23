#pragma once

#include <cstddef>

namespace mirelund::test
{
/** Counts heap allocations (operator new) that code inside a loaded plug-in
    binary makes on the current thread while armed: the caller's address is
    looked up among the loaded modules. The test host's own allocations (JUCE's
    hosting code allocates in its VST3 process call) are not counted. */
class PluginAllocationGuard
{
public:
    PluginAllocationGuard();
    ~PluginAllocationGuard();

    /** Allocations by plug-in code on this thread since construction. */
    size_t getCount() const;

private:
    size_t startCount;
};
} // namespace mirelund::test
