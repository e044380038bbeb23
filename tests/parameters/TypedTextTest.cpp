#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterTextParser.h"

#include <gtest/gtest.h>

// What a user types into a host's parameter field: the display forms, with or
// without units and spaces, in any case; item names of switches and
// enumerations; nothing happens for a text that means nothing.

namespace
{
using P = MirelundParameterManager::Index;

struct TypedCase
{
    int index;
    const char* typed;
    /** The display text after the typed value is applied; null: the text
        means nothing, the value stays. */
    const char* shown;
};

class TypedText : public ::testing::TestWithParam<TypedCase> {};

TEST_P (TypedText, SetsTheValueItsDisplayShows)
{
    const auto c = GetParam();
    MirelundParameterManager manager;
    manager.loadDefinition();
    // Links off, auto-mix off: every right/side value and gain shows its number.
    for (const int index : { (int) P::delayOffsetLink, (int) P::lfoRateLink, (int) P::lfoDepthLink, (int) P::feedbackLink,
                             (int) P::mistressAutoMixMode })
        manager.getParameter (index)->setBoolValue (false, false);

    auto* parameter = manager.getParameter (c.index);
    ASSERT_NE (parameter, nullptr);
    const float before = parameter->getNormalisedValue();

    float normalised = -1.0f;
    const bool understood = ParameterTextParser::normalisedValueForText (*parameter, c.typed, normalised);
    EXPECT_EQ (understood, c.shown != nullptr) << c.typed;
    if (c.shown == nullptr)
    {
        EXPECT_EQ (parameter->getNormalisedValue(), before) << "parsing must not touch the parameter";
        return;
    }
    ASSERT_GE (normalised, 0.0f);
    ASSERT_LE (normalised, 1.0f);
    parameter->setNormalisedValue (normalised, false);
    EXPECT_EQ (parameter->getText(), juce::String (c.shown)) << c.typed;
}

INSTANTIATE_TEST_SUITE_P (
    EveryKind, TypedText,
    ::testing::Values (
        // Decibels, with and without unit, sign and spaces.
        TypedCase { P::preamp, "12", "+12.0dB" }, TypedCase { P::preamp, "+6.5 dB", "+6.5dB" },
        TypedCase { P::preamp, "30dB", "+24.0dB" }, TypedCase { P::outputVolume, "-6 db", "-6.0dB" },
        TypedCase { P::outputVolume, "0", "0.0dB" }, TypedCase { P::outputVolume, "-INF", "-Inf." },
        TypedCase { P::outputVolume, "+12dB", "+12.0dB" },
        // Percentages, bipolar and dry/wet.
        TypedCase { P::delayOffsetLM, "50%", "50%" }, TypedCase { P::lfoDepthRS, " 25 % ", "25%" },
        TypedCase { P::feedbackLM, "-100%", "-100%" }, TypedCase { P::feedbackRS, "+50", "+50%" },
        TypedCase { P::feedbackLM, "0", "0%" }, TypedCase { P::gainRS, "80%", "80%" },
        TypedCase { P::channelsCrossfade, "30/70%", "30/70%" }, TypedCase { P::fxAmount, "40", "60/40% (Dry/Wet)" },
        // Hertz, degrees and the range factor.
        TypedCase { P::lfoRateLM, "1.5 Hz", "1.5Hz" }, TypedCase { P::lfoRateRS, "40hz", "40Hz" },
        TypedCase { P::lfoPhaseShift, "90 deg", "90 deg" }, TypedCase { P::lfoPhaseShift, "180", "180 deg" },
        TypedCase { P::bbdFrequencyRange, "x 3.5", "x 3.5" }, TypedCase { P::bbdFrequencyRange, "2", "x 2" },
        // Item names, any case; switches.
        TypedCase { P::lfoVoltageCurve, "concave", "Concave" }, TypedCase { P::lowCut, "MISTRESS", "Mistress" },
        TypedCase { P::bbdLength, "128", "128" }, TypedCase { P::lfoNoteRateLM, "1/16", "1/16" },
        TypedCase { P::lfoSync, "dotted", "Dotted" }, TypedCase { P::msMode, "on", "On" },
        TypedCase { P::feedbackLink, "OFF", "Off" },
        // Texts that mean nothing leave the value alone.
        TypedCase { P::preamp, "loud", nullptr }, TypedCase { P::preamp, "", nullptr },
        TypedCase { P::lowCut, "7", nullptr }, TypedCase { P::bbdLength, "100", nullptr },
        TypedCase { P::msMode, "maybe", nullptr }, TypedCase { P::lfoRateLM, "-3 Hz", nullptr },
        TypedCase { P::lfoVoltageCurve, "Linea", nullptr }));
} // namespace
