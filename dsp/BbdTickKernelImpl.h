#pragma once

// The tick loop itself; included by the kernel translation units only.
// Everything here has internal linkage (see BbdTickKernel.h).

#include "dsp/BbdTickKernel.h"

#if defined(__SSE2__) || defined(_M_X64)
 #include <immintrin.h>
 #define MIRELUND_BBD_SSE2 1
#else
 #define MIRELUND_BBD_SSE2 0
#endif

namespace
{
constexpr int interpolationPhases = 1024; // rows per interpolation table
constexpr int stepPhases = 512;           // rows of the step table
constexpr int stepTaps = 8;

// The tap sum in four float lanes: lane l collects taps l, l+4, l+8 ...;
// the lanes are then combined as (l0 + l2) + (l1 + l3). The vector versions
// follow the same order, so all give bit-identical results.
template <int groups>
inline float tapSumScalar (const float* coefficients, const float* samples) noexcept
{
    float lanes[4];
    for (int l = 0; l < 4; ++l)
        lanes[l] = coefficients[l] * samples[l];

#pragma GCC unroll 8
    for (int g = 1; g < groups; ++g)
        for (int l = 0; l < 4; ++l)
            lanes[l] = lanes[l] + coefficients[4 * g + l] * samples[4 * g + l];

    return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
}

#if MIRELUND_BBD_SSE2
template <int groups>
inline __m128 tapLanes (const float* coefficients, const float* samples) noexcept
{
    __m128 lanes = _mm_mul_ps (_mm_load_ps (coefficients), _mm_loadu_ps (samples));

#pragma GCC unroll 8
    for (int g = 1; g < groups; ++g)
        lanes = _mm_add_ps (lanes, _mm_mul_ps (_mm_load_ps (coefficients + 4 * g), _mm_loadu_ps (samples + 4 * g)));

    return lanes;
}

template <int groups>
inline float tapSumSimd (const float* coefficients, const float* samples) noexcept
{
    const __m128 lanes = tapLanes<groups> (coefficients, samples);
    const __m128 pairs = _mm_add_ps (lanes, _mm_movehl_ps (lanes, lanes));
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
}

// Two tap sums over the same coefficients, reduced together: interleaving
// the lanes first gives each sum in the same order, (l0 + l2) + (l1 + l3),
// with half the shuffles.
template <int groups>
inline void tapSumPairSimd (const float* coefficients, const float* first, const float* second, float& firstSum, float& secondSum) noexcept
{
    const __m128 a = tapLanes<groups> (coefficients, first);
    const __m128 b = tapLanes<groups> (coefficients, second);

    // (a0 + a2, b0 + b2, a1 + a3, b1 + b3), then the upper half onto the lower.
    const __m128 halves = _mm_add_ps (_mm_unpacklo_ps (a, b), _mm_unpackhi_ps (a, b));
    const __m128 sums = _mm_add_ps (halves, _mm_movehl_ps (halves, halves));
    firstSum = _mm_cvtss_f32 (sums);
    secondSum = _mm_cvtss_f32 (_mm_shuffle_ps (sums, sums, 1));
}
#endif

#if defined(__AVX__)
// Both lines' tap sums in one eight-lane register, the first line's lanes in
// the lower half: each half collects its taps and reduces them as
// (l0 + l2) + (l1 + l3), the order of the four-lane sums above.
// Four taps' products for both lines: the same four coefficients in each half.
inline __m256 tapProductsAvx (const float* coefficients, const float* first, const float* second) noexcept
{
    const __m256 taps = _mm256_broadcast_ps (reinterpret_cast<const __m128*> (coefficients));
    const __m256 windows = _mm256_insertf128_ps (_mm256_castps128_ps256 (_mm_loadu_ps (first)), _mm_loadu_ps (second), 1);
    return _mm256_mul_ps (taps, windows);
}

template <int groups>
inline void tapSumPairAvx (const float* coefficients, const float* first, const float* second, float& firstSum, float& secondSum) noexcept
{
    __m256 lanes = tapProductsAvx (coefficients, first, second);
#pragma GCC unroll 8
    for (int g = 1; g < groups; ++g)
        lanes = _mm256_add_ps (lanes, tapProductsAvx (coefficients + 4 * g, first + 4 * g, second + 4 * g));

    const __m256 halves = _mm256_add_ps (lanes, _mm256_permute_ps (lanes, 0x4e));  // (l0 + l2, l1 + l3, …) per half
    const __m256 sums = _mm256_add_ps (halves, _mm256_permute_ps (halves, 0xb1)); // ((l0 + l2) + (l1 + l3), …)
    firstSum = _mm_cvtss_f32 (_mm256_castps256_ps128 (sums));
    secondSum = _mm_cvtss_f32 (_mm256_extractf128_ps (sums, 1));
}
#endif

// A line's state in locals while its ticks run: through memory, every tick
// would wait for the previous tick's stores (the bucket stores could alias).
template <bool simd>
struct TickLane
{
    explicit TickLane (const BbdTickKernel::Lane& lane) noexcept
        : window (lane.window), buckets (lane.buckets), held (lane.held), index ((unsigned) lane.index)
    {
    }

    /** Moves the buckets by one with a new sample; the jump of the held
        output is spread over the next 8 host samples. */
    inline void push (float sample, const float* stepRow, unsigned stageMask) noexcept
    {
#if defined(__AVX__)
        if constexpr (simd)
        {
            // The output read straight into all eight lanes: the jump is then
            // one lane-wise subtraction (the same rounding as the scalar one).
            buckets[index] = sample;
            index = (index + 1) & stageMask;
            const __m256 out = _mm256_broadcast_ss (buckets + index);
            pending = _mm256_add_ps (pending, _mm256_mul_ps (_mm256_load_ps (stepRow), _mm256_sub_ps (out, heldLanes)));
            heldLanes = out;
            return;
        }
#endif
        buckets[index] = sample;
        index = (index + 1) & stageMask;
        const float out = buckets[index];
        const float step = out - held;
        held = out;

        if constexpr (simd)
        {
#if MIRELUND_BBD_SSE2 && ! defined(__AVX__)
            const __m128 stepVector = _mm_set1_ps (step);
            pendingLow = _mm_add_ps (pendingLow, _mm_mul_ps (_mm_load_ps (stepRow), stepVector));
            pendingHigh = _mm_add_ps (pendingHigh, _mm_mul_ps (_mm_load_ps (stepRow + 4), stepVector));
            return;
#endif
        }

        for (int j = 0; j < stepTaps; ++j)
            pendingScalar[j] = pendingScalar[j] + stepRow[j] * step;
    }

    /** Hands back the line state and adds the collected steps to the
        accumulator entries start … start + 7 (entry by entry, as the
        scalar loop does). */
    void finish (BbdTickKernel::Lane& lane, int start) noexcept
    {
        lane.held = held;
#if defined(__AVX__)
        if constexpr (simd)
            lane.held = _mm256_cvtss_f32 (heldLanes);
#endif
        lane.index = (int) index;
        float* accumulator = lane.accumulator;
        constexpr int ringSize = BbdTickKernel::accumulatorRingSize;

        if constexpr (simd)
        {
            if (start <= ringSize - stepTaps)
            {
#if defined(__AVX__)
                _mm256_storeu_ps (accumulator + start, _mm256_add_ps (_mm256_loadu_ps (accumulator + start), pending));
                return;
#elif MIRELUND_BBD_SSE2
                _mm_storeu_ps (accumulator + start, _mm_add_ps (_mm_loadu_ps (accumulator + start), pendingLow));
                _mm_storeu_ps (accumulator + start + 4, _mm_add_ps (_mm_loadu_ps (accumulator + start + 4), pendingHigh));
                return;
#endif
            }
        }

        alignas (32) float steps[stepTaps];
        collectInto (steps);
        for (int j = 0; j < stepTaps; ++j)
        {
            float& entry = accumulator[(start + j) & (ringSize - 1)];
            entry += steps[j];
        }
    }

    /** Copies the collected steps out (the vector registers stored for the wrap-around case). */
    void collectInto (float* steps) const noexcept
    {
        if constexpr (simd)
        {
#if defined(__AVX__)
            _mm256_storeu_ps (steps, pending);
            return;
#elif MIRELUND_BBD_SSE2
            _mm_storeu_ps (steps, pendingLow);
            _mm_storeu_ps (steps + 4, pendingHigh);
            return;
#endif
        }
        for (int j = 0; j < stepTaps; ++j)
            steps[j] = pendingScalar[j];
    }

    const float* window;
    float* buckets;
    float held;
    unsigned index; // unsigned: indexes then need no sign extension
    float pendingScalar[stepTaps] = {};
#if defined(__AVX__)
    __m256 pending = _mm256_setzero_ps();
    __m256 heldLanes = _mm256_set1_ps (held);
#elif MIRELUND_BBD_SSE2
    __m128 pendingLow = _mm_setzero_ps(), pendingHigh = _mm_setzero_ps();
#endif
};

template <int groups, bool simd>
inline float tapSum (const float* coefficients, const float* samples) noexcept
{
#if MIRELUND_BBD_SSE2
    if constexpr (simd)
        return tapSumSimd<groups> (coefficients, samples);
#endif
    return tapSumScalar<groups> (coefficients, samples);
}

// One or two lines whose ticks fall at the same times (linked channels): the
// tick times, read rows and step rows are worked out once for both, and each
// line sees exactly the operations it would see on its own.
template <int groups, bool simd, int channels>
double runTicks (BbdTickKernel::Run& run) noexcept
{
    static_assert (channels == 1 || channels == 2);
    constexpr int taps = 4 * groups;
    const float* const rows = run.rows;
    const float* const stepRows = run.stepRows;
    const auto stageMask = (unsigned) run.stageMask;
    const double offset = run.offset;
    const double increment = run.increment;
    double phase = run.phase;

    // With one line the second lane is a copy that is never used.
    TickLane<simd> first (run.lanes[0]);
    TickLane<simd> second (run.lanes[channels - 1]);

    do
    {
        // Where to sample the input at the tick time: position * 1024 is exact
        // (a power of two), so one conversion gives both the whole sample
        // (upper bits) and the phase row (lower 10 bits).
        // (Positive: unsigned arithmetic spares the sign extensions.)
        const auto scaled = (unsigned) (int) ((phase + offset) * interpolationPhases);
        const float* coefficients = rows + (scaled & (interpolationPhases - 1)) * taps;
        const unsigned whole = scaled >> 10;
        const float* stepRow = stepRows + (unsigned) (int) (phase * stepPhases) * stepTaps;

#if MIRELUND_BBD_SSE2
        if constexpr (simd && channels == 2)
        {
            float firstSample, secondSample;
 #if defined(__AVX__)
            // One group of four taps is as quick either way.
            if constexpr (groups > 1)
                tapSumPairAvx<groups> (coefficients, first.window + whole, second.window + whole, firstSample, secondSample);
            else
 #endif
                tapSumPairSimd<groups> (coefficients, first.window + whole, second.window + whole, firstSample, secondSample);
            first.push (firstSample, stepRow, stageMask);
            second.push (secondSample, stepRow, stageMask);
        }
        else
#endif
        {
            first.push (tapSum<groups, simd> (coefficients, first.window + whole), stepRow, stageMask);
            if constexpr (channels == 2)
                second.push (tapSum<groups, simd> (coefficients, second.window + whole), stepRow, stageMask);
        }

        phase += increment;
    } while (phase < 1.0);

    first.finish (run.lanes[0], run.accumulatorStart);
    if constexpr (channels == 2)
        second.finish (run.lanes[1], run.accumulatorStart);
    return phase;
}

template <bool simd, int channels>
BbdTickKernel::Function kernelFor (int quality) noexcept
{
    switch (quality)
    {
        case 0: return runTicks<1, simd, channels>;
        case 1: return runTicks<2, simd, channels>;
        case 2: return runTicks<4, simd, channels>;
        default: return runTicks<8, simd, channels>;
    }
}

template <bool simd>
BbdTickKernel::Function kernelFor (int quality, int channels) noexcept
{
    return channels == 2 ? kernelFor<simd, 2> (quality) : kernelFor<simd, 1> (quality);
}
} // namespace
