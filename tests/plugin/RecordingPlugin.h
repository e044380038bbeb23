/*
 * Test doubles that swap the product's effect core for one that logs every call it gets and passes
 * audio through. RecordingMirelund overrides createCore to build a RecordingCore and keeps a
 * non-owning pointer to it. RecordingProcessor hands the plug-in to a PluginAudioProcessor, which
 * then owns it. Tests drive the processor, then read the log back with calls(), filtered by kind,
 * and use clear() between phases.
 */
#pragma once

#include "dsp/LumenrailEffectCore.h"
#include "parameters/Parameter.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <array>
#include <memory>
#include <vector>

namespace mirelund::test
{
/** A core that writes down every call it gets, in order, into fixed storage
    (so it allocates nothing itself), and passes audio through unchanged. */
class RecordingCore : public LumenrailEffectCore
{
public:
    enum class Kind
    {
        stereo,
        mono,
        parameter,
        prepare,
        tempo,
        position,
        presetLoadStarted,
        presetLoadFinished
    };

    struct Call
    {
        Kind kind = Kind::stereo;
        // Holds the sample count for stereo and mono calls, 1 or 0 for prepare, and the slot for
        // preset loads.
        int count = 0;
        const float* inLeft = nullptr;
        const float* inRight = nullptr;
        const float* outLeft = nullptr;
        const float* outRight = nullptr;
        bool bypassed = false;
        int parameterIndex = -1;
        // Holds the normalised parameter value, the tempo in BPM or the position in PPQ, depending
        // on kind.
        double value = 0.0;
    };

    using LumenrailEffectCore::LumenrailEffectCore;

    void prepare (bool sampleRateChanged) override { record ({ Kind::prepare, sampleRateChanged ? 1 : 0 }); }
    void parameterChanged (Parameter& p) override
    {
        Call call { Kind::parameter };
        call.parameterIndex = p.getIndex();
        // Copied at the moment of the call, so later parameter changes leave the log as it was.
        call.value = p.getNormalisedValue();
        record (call);
    }
    void presetLoadStarted (int slot) override { record ({ Kind::presetLoadStarted, slot }); }
    void presetLoadFinished (int slot) override { record ({ Kind::presetLoadFinished, slot }); }
    void setTempo (double bpm) override
    {
        Call call { Kind::tempo };
        call.value = bpm;
        record (call);
    }
    void syncToPosition (double ppq) override
    {
        Call call { Kind::position };
        call.value = ppq;
        record (call);
    }
    void processStereo (float* inL, float* inR, float* outL, float* outR, int n, bool bypassed) override
    {
        record ({ Kind::stereo, n, inL, inR, outL, outR, bypassed });
        // Each call replaces the previous vector. From the second block on, one call both
        // allocates the new vector and its 16 floats and frees the old ones, so the guard sees
        // allocations and deallocations.
        if (allocateWhileProcessing)
            injected = std::make_unique<std::vector<float>> (16);
    }
    void processMono (float* buffer, int n, bool bypassed) override
    {
        // Mono works in place, so the same buffer is logged as input and output, and the right
        // channels are null.
        record ({ Kind::mono, n, buffer, nullptr, buffer, nullptr, bypassed });
    }

    /** The recorded calls of the given kinds, oldest first. */
    std::vector<Call> calls (std::initializer_list<Kind> kinds) const
    {
        // Allocates, so it is meant for the test thread after processing. The log is scanned
        // oldest first, so kinds stay interleaved in call order.
        std::vector<Call> result;
        for (int i = 0; i < numCalls; ++i)
            for (auto k : kinds)
                if (log[(size_t) i].kind == k)
                    result.push_back (log[(size_t) i]);
        return result;
    }
    // Only resets the count; old entries are overwritten by later calls.
    void clear() noexcept { numCalls = 0; }

    /** Makes processStereo allocate, to prove the allocation guard sees it. */
    bool allocateWhileProcessing = false;

private:
    void record (const Call& call) noexcept
    {
        // Once all 1024 entries are used, further calls are dropped. The array never grows, so
        // record stays allocation-free.
        if (numCalls < (int) log.size())
            log[(size_t) numCalls++] = call;
    }

    std::array<Call, 1024> log {};
    int numCalls = 0;
    std::unique_ptr<std::vector<float>> injected;
};

/** The product with its flanger core replaced by a RecordingCore. */
class RecordingMirelund : public Mirelund
{
public:
    using Mirelund::Mirelund;

    std::unique_ptr<LumenrailEffectCore> createCore() override
    {
        // The pointer is updated on every createCore call, so it always names the newest core,
        // while ownership goes to the caller.
        auto newCore = std::make_unique<RecordingCore> (getParameterManager(), getSampleRateContext(), this);
        recorder = newCore.get();
        return newCore;
    }

    RecordingCore* recorder = nullptr;
};

/** A processor around a RecordingMirelund; `recorder()` is its core. */
struct RecordingProcessor
{
    // plugin is declared before processor, so it is set first. The processor takes ownership, so
    // the raw pointer lives exactly as long as processor.
    explicit RecordingProcessor (const FolderRoots& roots)
        : plugin (new RecordingMirelund (roots)), processor (std::unique_ptr<BasePlugin> (plugin))
    {
    }

    // Dereferences without a check, so createCore must already have run.
    RecordingCore& recorder() const { return *plugin->recorder; }

    RecordingMirelund* plugin;
    PluginAudioProcessor processor;
};
} // namespace mirelund::test
