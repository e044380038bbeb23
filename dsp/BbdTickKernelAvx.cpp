// Built with AVX enabled; only ever called after the CPU was found to have it.
#include "dsp/BbdTickKernelImpl.h"

#if ! defined(__AVX__)
 #error "this file must be compiled with AVX enabled"
#endif

BbdTickKernel::Function BbdTickKernel::detail::getAvx (int quality, int channels) noexcept
{
    return kernelFor<true> (quality, channels);
}
