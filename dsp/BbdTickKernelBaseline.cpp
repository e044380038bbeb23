#include "dsp/BbdTickKernelImpl.h"

namespace BbdTickKernel
{
namespace
{
InstructionSet detectBest() noexcept
{
#if MIRELUND_BBD_AVX_KERNEL
    // Initialised explicitly: in a plug-in library this can run before the
    // runtime's own CPU detection has (e.g. from a static constructor).
    __builtin_cpu_init();
    if (__builtin_cpu_supports ("avx"))
        return InstructionSet::avx;
#endif
    return MIRELUND_BBD_SSE2 ? InstructionSet::sse2 : InstructionSet::scalar;
}
} // namespace

InstructionSet bestAvailable() noexcept
{
    static const InstructionSet best = detectBest();
    return best;
}

Function get (InstructionSet set, int quality, int channels) noexcept
{
    const auto best = bestAvailable();
    if (set > best)
        set = best;

#if MIRELUND_BBD_AVX_KERNEL
    if (set == InstructionSet::avx)
        return detail::getAvx (quality, channels);
#endif
    return set == InstructionSet::scalar ? kernelFor<false> (quality, channels) : kernelFor<true> (quality, channels);
}
} // namespace BbdTickKernel
