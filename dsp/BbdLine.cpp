#include "dsp/BbdLine.h"

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define MIRELUND_BBD_SSE2 1
#else
 #define MIRELUND_BBD_SSE2 0
#endif

namespace
{
// The tap sum in four float lanes: lane l collects taps l, l+4, l+8 ...;
// the lanes are then combined as (l0 + l2) + (l1 + l3). The scalar version
// follows the same order, so both give bit-identical results.
template <int groups>
inline float tapSumScalar (const float* coefficients, const float* samples) noexcept
{
    float lanes[4];
    for (int l = 0; l < 4; ++l)
        lanes[l] = coefficients[l] * samples[l];

    for (int g = 1; g < groups; ++g)
        for (int l = 0; l < 4; ++l)
            lanes[l] = lanes[l] + coefficients[4 * g + l] * samples[4 * g + l];

    return (lanes[0] + lanes[2]) + (lanes[1] + lanes[3]);
}

#if MIRELUND_BBD_SSE2
template <int groups>
inline float tapSumSimd (const float* coefficients, const float* samples) noexcept
{
    __m128 lanes = _mm_mul_ps (_mm_load_ps (coefficients), _mm_loadu_ps (samples));

    for (int g = 1; g < groups; ++g)
        lanes = _mm_add_ps (lanes, _mm_mul_ps (_mm_load_ps (coefficients + 4 * g), _mm_loadu_ps (samples + 4 * g)));

    const __m128 pairs = _mm_add_ps (lanes, _mm_movehl_ps (lanes, lanes));
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
}

// Two tap sums over the same coefficients, reduced together: interleaving
// the lanes first gives each sum in the same order, (l0 + l2) + (l1 + l3),
// with half the shuffles.
template <int groups>
inline void tapSumPairSimd (const float* coefficients, const float* first, const float* second, float& firstSum, float& secondSum) noexcept
{
    __m128 coefficientGroup = _mm_load_ps (coefficients);
    __m128 a = _mm_mul_ps (coefficientGroup, _mm_loadu_ps (first));
    __m128 b = _mm_mul_ps (coefficientGroup, _mm_loadu_ps (second));

    for (int g = 1; g < groups; ++g)
    {
        coefficientGroup = _mm_load_ps (coefficients + 4 * g);
        a = _mm_add_ps (a, _mm_mul_ps (coefficientGroup, _mm_loadu_ps (first + 4 * g)));
        b = _mm_add_ps (b, _mm_mul_ps (coefficientGroup, _mm_loadu_ps (second + 4 * g)));
    }

    // (a0 + a2, b0 + b2, a1 + a3, b1 + b3), then the upper half onto the lower.
    const __m128 halves = _mm_add_ps (_mm_unpacklo_ps (a, b), _mm_unpackhi_ps (a, b));
    const __m128 sums = _mm_add_ps (halves, _mm_movehl_ps (halves, halves));
    firstSum = _mm_cvtss_f32 (sums);
    secondSum = _mm_cvtss_f32 (_mm_shuffle_ps (sums, sums, 1));
}
#endif
} // namespace

BbdLine::BbdLine()
    : interpolationTables (InterpolationTables::getInstance()), stepTable (StepTable::getInstance())
{
    setSampleRate (SampleRateContext());
#if ! MIRELUND_BBD_SSE2
    vectorised = false;
#endif
}

void BbdLine::setQuality (int newQuality) noexcept
{
    quality = juce::jlimit (0, InterpolationTables::numQualities - 1, newQuality);
    updateWindowStart();
}

void BbdLine::setSampleRate (const SampleRateContext& context) noexcept
{
    // The read point trails the newest input by a fixed time (14 samples at
    // 44100 Hz, rescaled to the rate): a whole part tickBase and a fraction
    // folded into every tick's position.
    const double d = 14.0 * context.rateRatio - 14.0;
    const double k = std::trunc (d);
    tickOffset = k - d + 1.0;
    tickBase = (int) k + 1;
    updateWindowStart();
}

void BbdLine::updateWindowStart() noexcept
{
    const int taps = InterpolationTables::getNumTaps (quality);
    const int windowOffset = 8 - taps / 2;

    // The long windows would reach past the newest input sample at low rates
    // (and for 32 taps at 44.1/48 kHz) and read stale history from the other
    // end of the ring: move the read back just enough to stay causal.
    const int causalShift = juce::jmax (0, taps / 2 - 9 - tickBase);

    // Keep every read inside the history even at rates outside the supported range.
    windowStart = juce::jlimit (0, 3 * historySize - historySize - 1 - taps, windowOffset - tickBase + 111 - causalShift);
}

void BbdLine::setStagesExponent (int exponent) noexcept
{
    stages = 16 << juce::jlimit (0, 5, exponent);
    reset();
}

void BbdLine::reset() noexcept
{
    inputHistory.fill (0.0f);
    buckets.fill (0.0f);
    bucketIndex = 0;
    tickPhase = 0.0;
}

void BbdLine::processTicks (int x, int n, double tickIncrement) noexcept
{
    BbdLine* lines[] = { this };
    dispatchTicks<1> (lines, x, n, tickIncrement);
}

bool BbdLine::ticksInStep (const BbdLine& other) const noexcept
{
    return tickPhase == other.tickPhase && quality == other.quality && stages == other.stages && windowStart == other.windowStart
        && tickOffset == other.tickOffset && vectorised == other.vectorised;
}

void BbdLine::processTicks (BbdLine& first, BbdLine& second, int x, int n, double tickIncrement) noexcept
{
    if (! first.ticksInStep (second))
    {
        first.processTicks (x, n, tickIncrement);
        second.processTicks (x, n, tickIncrement);
        return;
    }

    BbdLine* lines[] = { &first, &second };
    dispatchTicks<2> (lines, x, n, tickIncrement);
}

template <int channels>
void BbdLine::dispatchTicks (BbdLine* const* lines, int x, int n, double tickIncrement) noexcept
{
    const bool simd = lines[0]->vectorised;

    switch (lines[0]->quality)
    {
        case 0: simd ? runTicks<1, true, channels> (lines, x, n, tickIncrement) : runTicks<1, false, channels> (lines, x, n, tickIncrement); break;
        case 1: simd ? runTicks<2, true, channels> (lines, x, n, tickIncrement) : runTicks<2, false, channels> (lines, x, n, tickIncrement); break;
        case 2: simd ? runTicks<4, true, channels> (lines, x, n, tickIncrement) : runTicks<4, false, channels> (lines, x, n, tickIncrement); break;
        default: simd ? runTicks<8, true, channels> (lines, x, n, tickIncrement) : runTicks<8, false, channels> (lines, x, n, tickIncrement); break;
    }
}

namespace
{
// The state of one line while its ticks run. It lives in locals: through
// the members, every tick would wait for the previous tick's stores (the
// compiler cannot rule out that the bucket stores alias them).
template <bool simd>
struct TickLane
{
    TickLane (float* bucketStorage, const float* windowStart, float heldValue, int bucketIndex) noexcept
        : window (windowStart), buckets (bucketStorage), held (heldValue), index (bucketIndex)
    {
    }

    /** Moves the buckets by one with a new sample; the step of the held
        output is spread over the next 8 host samples. */
    inline void push (float sample, const float* stepRow, int stageMask) noexcept
    {
        buckets[index] = sample;
        index = (index + 1) & stageMask;
        const float out = buckets[index];
        const float step = out - held;
        held = out;
#if MIRELUND_BBD_SSE2
        if constexpr (simd)
        {
            const __m128 stepVector = _mm_set1_ps (step);
            pendingLow = _mm_add_ps (pendingLow, _mm_mul_ps (_mm_load_ps (stepRow), stepVector));
            pendingHigh = _mm_add_ps (pendingHigh, _mm_mul_ps (_mm_load_ps (stepRow + 4), stepVector));
            return;
        }
#endif
        for (int j = 0; j < StepTable::numTaps; ++j)
            pending[j] = pending[j] + stepRow[j] * step;
    }

    /** The collected steps of this host sample, in entry order. */
    const float* collectedSteps() noexcept
    {
#if MIRELUND_BBD_SSE2
        if constexpr (simd)
        {
            _mm_storeu_ps (pending, pendingLow);
            _mm_storeu_ps (pending + 4, pendingHigh);
        }
#endif
        return pending;
    }

    const float* window;
    float* buckets;
    float held;
    int index;
    float pending[StepTable::numTaps] = {};
#if MIRELUND_BBD_SSE2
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
} // namespace

// One or two lines whose ticks fall at the same times (same rate, clock and
// tick phase, as with linked channels): the tick times, read rows and step
// rows are worked out once for both. Every line sees exactly the operations
// it would see on its own.
template <int groups, bool simd, int channels>
void BbdLine::runTicks (BbdLine* const* lines, int x, int n, double tickIncrement) noexcept
{
    static_assert (channels == 1 || channels == 2);
    constexpr int taps = 4 * groups;
    constexpr int ringMask = outputRingSize - 1;
    const BbdLine& lead = *lines[0];
    const float* rows = lead.interpolationTables.getRow (lead.quality, 0);
    const int stageMask = lead.stages - 1;

    // Entry n + 8 starts collecting the steps of the ticks to come.
    for (int c = 0; c < channels; ++c)
        lines[c]->accumulator[(size_t) ((n + 8) & ringMask)] = 0.0f;

    if (lead.tickPhase >= 1.0)
    {
        for (int c = 0; c < channels; ++c)
        {
            lines[c]->tickPhase -= 1.0;
            lines[c]->heldHistory[(size_t) (n & ringMask)] = lines[c]->heldOutput;
        }
        return;
    }

    auto makeLane = [x] (BbdLine& line)
    {
        return TickLane<simd> (line.buckets.data(), line.inputHistory.data() + x + line.windowStart, line.heldOutput, line.bucketIndex);
    };
    // With one line the second lane is a copy that is never used.
    TickLane<simd> first = makeLane (*lines[0]);
    TickLane<simd> second = makeLane (*lines[channels - 1]);

    double phase = lead.tickPhase;
    const double offset = lead.tickOffset;

    do
    {
        // Where to sample the input at the tick time: position * 1024 is exact
        // (a power of two), so one conversion gives both the whole sample
        // (upper bits) and the phase row (lower 10 bits).
        const int scaled = (int) ((phase + offset) * InterpolationTables::numPhases);
        const float* coefficients = rows + (scaled & (InterpolationTables::numPhases - 1)) * taps;
        const int whole = scaled >> 10;
        const float* stepRow = lead.stepTable.getRow ((int) (phase * StepTable::numPhases));

#if MIRELUND_BBD_SSE2
        if constexpr (simd && channels == 2)
        {
            float firstSample, secondSample;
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

        phase += tickIncrement;
    } while (phase < 1.0);

    auto finish = [n, phase] (BbdLine& line, TickLane<simd>& lane)
    {
        const float* steps = lane.collectedSteps();
        for (int j = 0; j < StepTable::numTaps; ++j)
            line.accumulator[(size_t) ((n + j) & ringMask)] += steps[j];

        line.tickPhase = phase - 1.0;
        line.heldOutput = lane.held;
        line.bucketIndex = lane.index;
        line.heldHistory[(size_t) (n & ringMask)] = lane.held;
    };
    finish (*lines[0], first);
    if constexpr (channels == 2)
        finish (*lines[1], second);
}
