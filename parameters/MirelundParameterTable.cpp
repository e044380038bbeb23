/*
 * Keeps one static array of the 30 product parameters, each with its name, text kind, linked
 * switch and widest display texts. find indexes the array directly after a bounds check, so entry
 * i must describe parameter i; get is the checked form for indexes that must exist, and all hands
 * out the whole array.
 */
#include "parameters/MirelundParameterTable.h"

#include "parameters/MirelundParameterManager.h"

#include <juce_core/juce_core.h>

namespace
{
using I = MirelundParameterManager::Index;
using K = MirelundTextKind;
using Texts = std::array<const char*, 4>;

// Marks an entry with no linked switch; hasFormatter tests linkIndex >= 0.
constexpr int none = -1;
// The widest percent number plus the text shown when a link makes the parameter inactive; the
// remaining slots stay null.
constexpr Texts percentTexts { "100%", "Inactive" };
constexpr Texts noTexts {};

// Rows must stay in Index order because find uses the index as the position. Both gains and FX
// Amount link to Mistress Auto Mix Mode, so they read "Inactive" while it is on.
const std::array<MirelundParameterInfo, 30> table { {
    { I::preamp, "Preamp", K::decibels, none, { "+24.0dB" } },
    { I::msMode, "M/S Mode", K::plain, none, noTexts },
    { I::channelsCrossfade, "Channels Crossfade", K::crossfade, none, { "100/0%" } },
    { I::delayOffsetLM, "Delay Offset L/M", K::percent, none, percentTexts },
    { I::delayOffsetRS, "Delay Offset R/S", K::percent, I::delayOffsetLink, percentTexts },
    { I::delayOffsetLink, "Delay Offset Link", K::plain, none, noTexts },
    { I::lfoRateLM, "LFO Rate L/M", K::lfoRate, none, { "0.025Hz", "Inactive" } },
    { I::lfoRateRS, "LFO Rate R/S", K::lfoRate, I::lfoRateLink, { "0.025Hz", "Inactive" } },
    { I::lfoNoteRateLM, "LFO Note Rate L/M", K::plain, none, { "1/32", "Inactive" } },
    // The rate link ties both rate forms, free and tempo-synchronised.
    { I::lfoNoteRateRS, "LFO Note Rate R/S", K::plain, I::lfoRateLink, { "1/32", "Inactive" } },
    { I::lfoRateLink, "LFO Rate Link", K::plain, none, noTexts },
    { I::lfoDepthLM, "LFO Depth L/M", K::percent, none, percentTexts },
    { I::lfoDepthRS, "LFO Depth R/S", K::percent, I::lfoDepthLink, percentTexts },
    { I::lfoDepthLink, "LFO Depth Link", K::plain, none, noTexts },
    { I::feedbackLM, "Feedback L/M", K::feedback, none, { "-100%", "+100%", "Inactive" } },
    { I::feedbackRS, "Feedback R/S", K::feedback, I::feedbackLink, { "-100%", "+100%", "Inactive" } },
    { I::feedbackLink, "Feedback Link", K::plain, none, noTexts },
    { I::lfoSync, "LFO Sync", K::plain, none, noTexts },
    { I::lfoPhaseShift, "LFO Phase Shift", K::phase, none, { "180 deg" } },
    { I::lfoVoltageCurve, "LFO Voltage Curve", K::plain, none, noTexts },
    { I::bbdLength, "BBD Length", K::plain, none, noTexts },
    { I::bbdFrequencyRange, "BBD Frequency Range", K::rangeFactor, none, { "x 5.99" } },
    { I::lowCut, "Low Cut", K::plain, none, noTexts },
    { I::gainLM, "Gain L/M", K::percent, I::mistressAutoMixMode, percentTexts },
    { I::gainRS, "Gain R/S", K::percent, I::mistressAutoMixMode, percentTexts },
    { I::mistressAutoMixMode, "Mistress Auto Mix Mode", K::plain, none, noTexts },
    { I::fxAmount, "FX Amount", K::dryWet, I::mistressAutoMixMode, { "50/50% (Dry/Wet)", "100/0% (Dry/Wet)", "Inactive" } },
    { I::outputVolume, "Output Volume", K::outputLevel, none, { "-108.0dB", "+12.0dB", "-Inf." } },
    { I::currentBbdFrequency, "Current BBD Frequency", K::clockFrequency, none, { "1.23M", "35.0k", " 150k", "  440" } },
    { I::processingQuality, "Processing Quality", K::plain, none, noTexts },
} };
} // namespace

namespace MirelundParameterTable
{
const std::array<MirelundParameterInfo, 30>& all() noexcept
{
    return table;
}

// Example: 29 returns the Processing Quality entry, while 30, -1 or the clone indexes 100009 and
// 100010 return null.
const MirelundParameterInfo* find (int index) noexcept
{
    // Entries sit at their own index.
    return index >= 0 && index < (int) table.size() ? &table[(size_t) index] : nullptr;
}

const MirelundParameterInfo& get (int index) noexcept
{
    const auto* info = find (index);
    jassert (info != nullptr);
    // The assertion only fires in debug builds; otherwise an unknown index falls back to the
    // preamp entry, so the reference is never null.
    return info != nullptr ? *info : table.front();
}
} // namespace MirelundParameterTable
