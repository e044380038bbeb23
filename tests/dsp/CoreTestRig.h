#pragma once

#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"

#include <memory>
#include <vector>

namespace mirelund::test
{
using P = MirelundParameterManager::Index;

/** A flanger core on a real parameter set, at a chosen rate, driven the way
    the plug-in drives it: parameter values are set, then handed over. */
struct CoreRig
{
    explicit CoreRig (double sampleRate = 44100.0, bool applyCords = true)
    {
        manager.loadDefinition();
        context.setSampleRate (sampleRate);
        core = std::make_unique<MirelundCore> (manager, context, nullptr);
        if (applyCords)
            setCords();
        core->updateAllParameters (0.0);
        core->prepare (true);
    }

    /** Sets a parameter's real value (enumeration index, 0/1 for switches) and hands it to the core. */
    void set (int index, float value)
    {
        auto* parameter = manager.getParameter (index);
        jassert (parameter != nullptr);
        parameter->setValue (value, false);
        core->parameterChanged (*parameter);
    }

    /** The factory default preset "Cords", quality "Normal". */
    void setCords()
    {
        const float values[] = { 0.02f, 0, 0, 0.024f, 0, 1, 0.236f, 0, 0, 0, 1, 0.596f, 0, 1, 0.012f,
                                 0.544f, 1, 0, 0, 1, 5, 0.476f, 2, 1, 0.956f, 0, 0.576f, 0.5f };
        for (int index = 0; index < 28; ++index)
            manager.getParameter (index)->setValue (values[index], false);
        manager.getParameter (P::processingQuality)->setValue (1, false);
    }

    /** A plain, predictable setting: no modulation, no feedback, no filters, fully wet. */
    void setPlainWet (float offset, float range)
    {
        set (P::lfoDepthLM, 0.0f);
        set (P::delayOffsetLM, offset);
        set (P::bbdFrequencyRange, range);
        set (P::feedbackLM, 0.5f);
        set (P::lowCut, 0);
        set (P::mistressAutoMixMode, 0);
        set (P::gainLM, 1.0f);
        set (P::gainRS, 1.0f);
        set (P::fxAmount, 1.0f);
        set (P::preamp, 0.0f);
        set (P::channelsCrossfade, 0.0f);
        set (P::outputVolume, 0.5f);
        core->prepare (false);
    }

    /** Processes stereo audio in place in blocks of blockSize. */
    void processStereo (std::vector<float>& left, std::vector<float>& right, int blockSize = 512, bool bypassed = false)
    {
        for (size_t start = 0; start < left.size(); start += (size_t) blockSize)
        {
            const int count = (int) std::min ((size_t) blockSize, left.size() - start);
            core->processStereo (left.data() + start, right.data() + start, left.data() + start, right.data() + start, count, bypassed);
        }
    }

    MirelundParameterManager manager;
    SampleRateContext context;
    std::unique_ptr<MirelundCore> core;
};
} // namespace mirelund::test
