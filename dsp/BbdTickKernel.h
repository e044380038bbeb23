#pragma once

// The inner tick loop of the bucket-brigade line, built once for every CPU
// and once more for CPUs with AVX, and picked at run time. This header is
// kept free of JUCE and the standard library so that the AVX translation
// unit shares no inline functions with the rest of the program (the linker
// could otherwise pick its AVX copies for code that runs anywhere).

namespace BbdTickKernel
{
/** Entries in a line's output accumulator ring. */
constexpr int accumulatorRingSize = 64;

/** One line's state while its ticks run. */
struct Lane
{
    const float* window; ///< the input history at this sample's read start
    float* buckets;
    float* accumulator;  ///< the output ring; the steps go into the 8 entries from Run::accumulatorStart on
    float held;          ///< the value at the output of the last bucket
    int index;           ///< the bucket the next sample goes into
};

/** The ticks of one host sample for one line, or two lines ticking together. */
struct Run
{
    const float* rows;     ///< the interpolation rows of the quality
    const float* stepRows; ///< the band-limited step table (rows of 8, 32-byte aligned)
    int stageMask;         ///< buckets − 1
    int accumulatorStart;  ///< this host sample's accumulator entry (0 … 63)
    double phase;          ///< the first tick's time in the host sample (< 1)
    double offset;         ///< the read position's fixed offset
    double increment;      ///< the tick period in host samples (> 0)
    Lane lanes[2];
};

/** Runs every tick of the sample and returns the phase after the last one (>= 1). */
using Function = double (*) (Run&) noexcept;

enum class InstructionSet
{
    scalar, ///< plain float arithmetic
    sse2,   ///< four-lane tap sums
    avx     ///< the same sums with VEX encoding and eight-lane steps
};

/** The best instruction set this CPU runs. */
InstructionSet bestAvailable() noexcept;

/** The kernel for a quality (0 … 3) and a lane count (1 or 2). Every
    instruction set gives bit-identical results; an unavailable one falls
    back to the next best. */
Function get (InstructionSet set, int quality, int channels) noexcept;

namespace detail
{
/** The AVX build of the kernels (only where the AVX translation unit is built). */
Function getAvx (int quality, int channels) noexcept;
} // namespace detail
} // namespace BbdTickKernel
