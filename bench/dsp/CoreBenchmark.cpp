// Realtime factor of the stereo flanger core at 48 kHz, per quality, for the
// factory default preset "Cords" and for the worst case (512 buckets, the
// highest clock and range). "realtime" is seconds of audio per CPU second;
// "tick" is CPU time per BBD tick (both channels counted).

#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
using P = MirelundParameterManager::Index;
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Bench
{
    Bench (int quality, bool worstCase, BbdTickKernel::InstructionSet instructionSet)
    {
        manager.loadDefinition();
        context.setSampleRate (sampleRate);
        core = std::make_unique<MirelundCore> (manager, context, nullptr);

        const float cords[] = { 0.02f, 0, 0, 0.024f, 0, 1, 0.236f, 0, 0, 0, 1, 0.596f, 0, 1, 0.012f,
                                0.544f, 1, 0, 0, 1, 5, 0.476f, 2, 1, 0.956f, 0, 0.576f, 0.5f };
        for (int index = 0; index < 28; ++index)
            manager.getParameter (index)->setValue (cords[index], false);
        if (worstCase)
        {
            manager.getParameter (P::delayOffsetLM)->setValue (0.0f, false);
            manager.getParameter (P::lfoDepthLM)->setValue (0.0f, false);
            manager.getParameter (P::bbdFrequencyRange)->setValue (1.0f, false);
            manager.getParameter (P::bbdLength)->setValue (5.0f, false);
        }
        manager.getParameter (P::processingQuality)->setValue ((float) quality, false);
        core->updateAllParameters (0.0);
        core->prepare (true);
        core->setInstructionSet (instructionSet);

        std::mt19937 random (1);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        for (auto* channel : { &sourceLeft, &sourceRight })
        {
            channel->resize ((size_t) sampleRate);
            for (auto& s : *channel)
                s = noise (random);
        }
    }

    /** One second of audio; returns the BBD ticks it ran (both channels). */
    double renderOneSecond()
    {
        left = sourceLeft;
        right = sourceRight;
        double ticks = 0.0;
        for (size_t start = 0; start < left.size(); start += blockSize)
        {
            const int count = (int) std::min<size_t> (blockSize, left.size() - start);
            core->processStereo (left.data() + start, right.data() + start, left.data() + start, right.data() + start, count, false);
            ticks += 2.0 * core->getCurrentBbdFrequency() * count / sampleRate;
        }
        return ticks;
    }

    MirelundParameterManager manager;
    SampleRateContext context;
    std::unique_ptr<MirelundCore> core;
    std::vector<float> sourceLeft, sourceRight, left, right;
};

void runCore (benchmark::State& state, bool worstCase, BbdTickKernel::InstructionSet instructionSet)
{
    Bench bench ((int) state.range (0), worstCase, instructionSet);
    double ticks = 0.0, seconds = 0.0;
    for (auto _ : state)
    {
        ticks += bench.renderOneSecond();
        seconds += 1.0;
        benchmark::DoNotOptimize (bench.left.data());
    }
    state.counters["realtime"] = benchmark::Counter (seconds, benchmark::Counter::kIsRate);
    state.counters["tick"] = benchmark::Counter (ticks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["Mticks/s-audio"] = ticks / seconds / 1.0e6;
    static const char* names[] = { "Draft", "Normal", "High", "Ultra" };
    state.SetLabel (names[state.range (0)]);
}

// The unsuffixed runs use the best tick loop this CPU has (AVX where present);
// Sse2 is what CPUs without AVX run.
using Set = BbdTickKernel::InstructionSet;
void CordsStereo48k (benchmark::State& state) { runCore (state, false, BbdTickKernel::bestAvailable()); }
void CordsStereo48kSse2 (benchmark::State& state) { runCore (state, false, Set::sse2); }
void WorstCaseStereo48k (benchmark::State& state) { runCore (state, true, BbdTickKernel::bestAvailable()); }
void WorstCaseStereo48kSse2 (benchmark::State& state) { runCore (state, true, Set::sse2); }
void WorstCaseStereo48kScalar (benchmark::State& state) { runCore (state, true, Set::scalar); }
} // namespace

BENCHMARK (CordsStereo48k)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);
BENCHMARK (CordsStereo48kSse2)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);
BENCHMARK (WorstCaseStereo48k)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);
BENCHMARK (WorstCaseStereo48kSse2)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);
BENCHMARK (WorstCaseStereo48kScalar)->DenseRange (0, 3)->Unit (benchmark::kMillisecond);

// The machine's SSE2 multiply-add throughput (separate multiply and add, as
// the tick loop uses them), for comparing the tick loop against: products of
// independent inputs summed into eight 4-lane accumulators, the tap-sum
// pattern, so only the execution ports limit it.
#include <emmintrin.h>

namespace
{
void SseMultiplyAddThroughput (benchmark::State& state)
{
    constexpr int accumulators = 8;
    constexpr int length = 4096; // two 16 KiB arrays: both stay in the L1 cache
    alignas (16) static float a[length], b[length];
    for (int i = 0; i < length; ++i)
    {
        a[i] = 1.0e-3f * (float) (i % 17);
        b[i] = 1.0e-3f * (float) (i % 13);
    }
    double multiplyAdds = 0.0;

    for (auto _ : state)
    {
        for (int repeat = 0; repeat < 256; ++repeat)
        {
            __m128 acc[accumulators];
            for (int k = 0; k < accumulators; ++k)
                acc[k] = _mm_setzero_ps();
            for (int i = 0; i < length; i += 4 * accumulators)
                for (int k = 0; k < accumulators; ++k)
                    acc[k] = _mm_add_ps (acc[k], _mm_mul_ps (_mm_load_ps (a + i + 4 * k), _mm_load_ps (b + i + 4 * k)));
            for (int k = 0; k < accumulators; ++k)
                benchmark::DoNotOptimize (acc[k]);
            benchmark::ClobberMemory();
        }
        multiplyAdds += 256.0 * length;
    }
    state.counters["multiply-adds/s"] = benchmark::Counter (multiplyAdds, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK (SseMultiplyAddThroughput)->Unit (benchmark::kMillisecond);
