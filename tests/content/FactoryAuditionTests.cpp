/*
 * Renders each preset in the built factory package through the flanger core and checks the levels
 * it produces. render loads one preset into a fresh parameter manager and sends a four-second
 * stereo test signal through the core in blocks of 512 frames, processed in place. It gathers the
 * peak and RMS figures into Levels. The test turns those figures into decibels, prints one table
 * row per preset and checks each row against fixed bounds.
 */
#include "ContentTestSupport.h"

#include "content/PackageSignature.h"
#include "dsp/MirelundCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>

using namespace mirelund::test;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int seconds = 4;

// Figures from one render: finite turns false at the first NaN or infinite output sample, peak is
// the largest absolute output sample, and the three RMS values cover both channels together.
struct Levels
{
    bool finite = true;
    float peak = 0.0f;
    double inputRms = 0.0, outputRms = 0.0, changeRms = 0.0;
};

double toDb(double linear)
{
    // The floor of 1e-12 keeps log10 away from zero, so a silent output reads as -240 dB instead
    // of minus infinity.
    return 20.0 * std::log10(juce::jmax(linear, 1.0e-12));
}

/** A guitar-like test signal: a sawtooth chord with a little noise, the
    channels slightly different, at about -12 dBFS. */
void makeSignal(std::vector<float>& left, std::vector<float>& right)
{
    // The fixed seed makes the noise, and so every printed figure, the same on each run.
    juce::Random random(7);
    const double frequencies[] = {110.0, 164.8, 220.0, 277.2};
    for (size_t i = 0; i < left.size(); ++i)
    {
        double sum = 0.0;
        for (auto f : frequencies)
            sum += 2.0 * std::fmod(f * (double) i / sampleRate, 1.0) - 1.0;
        const auto noise = random.nextFloat() * 0.04f - 0.02f;
        // The right channel uses a slightly smaller scale and the opposite sign of the noise, so
        // the two channels differ.
        left[i] = (float) (0.06 * sum) + noise;
        right[i] = (float) (0.055 * sum) - noise;
    }
}

/** Runs the flanger core with the preset's values the way the plug-in applies a preset. */
Levels render(const Preset& preset)
{
    MirelundParameterManager manager;
    manager.loadDefinition();
    // The range is the same one TestPresetHost binds to its preset slot.
    manager.loadValues(preset, IndexRanges{IndexRange{0, 28}});

    SampleRateContext context;
    context.setSampleRate(sampleRate);
    MirelundCore core(manager, context, nullptr);
    core.updateAllParameters(0.0);
    core.prepare(true);
    // A fixed tempo keeps any tempo-dependent behaviour identical from run to run.
    core.setTempo(120.0);

    std::vector<float> inLeft((size_t) sampleRate * seconds), inRight(inLeft.size());
    makeSignal(inLeft, inRight);
    // The outputs start as copies of the inputs and are processed in place, which leaves the input
    // vectors untouched for the comparison below.
    auto outLeft = inLeft, outRight = inRight;
    for (size_t start = 0; start < outLeft.size(); start += 512)
    {
        // The last block is shorter: 4 × 44100 = 176400 frames make 344 full blocks of 512 and one
        // block of 272.
        const auto count = (int) std::min<size_t>(512, outLeft.size() - start);
        core.processStereo(outLeft.data() + start, outRight.data() + start, outLeft.data() + start,
                           outRight.data() + start, count, false);
    }

    Levels levels;
    double in = 0.0, out = 0.0, change = 0.0;
    // Each output sample is paired with the input sample one step earlier, so changeRms measures
    // y[i] − x[i−1]; starting at 1 keeps i−1 in range.
    for (size_t i = 1; i < outLeft.size(); ++i)
        for (const auto& [x, y] : {std::pair{inLeft[i - 1], outLeft[i]}, std::pair{inRight[i - 1], outRight[i]}})
        {
            levels.finite = levels.finite && std::isfinite(y);
            levels.peak = juce::jmax(levels.peak, std::abs(y));
            in += (double) x * x;
            out += (double) y * y;
            change += (double) (y - x) * (y - x);
        }
    // n counts the samples of both channels together, so each RMS treats the stereo pair as one
    // signal.
    const auto n = 2.0 * (double) outLeft.size();
    levels.inputRms = std::sqrt(in / n);
    levels.outputRms = std::sqrt(out / n);
    levels.changeRms = std::sqrt(change / n);
    return levels;
}

// Every factory preset rendered through the engine: it must stay finite and
// clear of overload, keep the level within a musical range and audibly
// change the sound. The table printed is the audition record.
TEST(FactoryAudition, EveryPresetRendersFiniteAudibleAndWithinLevel)
{
    const ContentPackage package(juce::File(MIRELUND_FACTORY_PACKAGE), PackageSignature::getPackagePublicKey(),
                                 testKind());
    ASSERT_TRUE(package.isValid());
    TestPresetHost host;

    std::cout << std::fixed << std::setprecision(1) << "preset | peak dBFS | level change dB | effect dB\n";
    // Up to 1000 .mrprs2 entries are read; each row is printed before its checks, so a failing
    // preset still shows its figures.
    for (const auto& entry : package.findEntries("*.mrprs2", 1000))
    {
        SCOPED_TRACE(entry.toStdString());
        auto stream = package.createEntryStream(entry);
        const Preset preset(*stream, host.manager, false, entry);
        const auto levels = render(preset);

        const auto peakDb = toDb(levels.peak);
        const auto gainDb = toDb(levels.outputRms) - toDb(levels.inputRms);
        // effectDb compares the difference signal with the input; the -30 dB bound means the
        // change must be at least about 3% of the input level.
        const auto effectDb = toDb(levels.changeRms) - toDb(levels.inputRms);
        std::cout << entry << " | " << peakDb << " | " << gainDb << " | " << effectDb << "\n";

        EXPECT_TRUE(levels.finite);
        // Below 0 dBFS means no output sample reached full scale 1.0.
        EXPECT_LT(peakDb, 0.0) << "clips";
        EXPECT_GT(gainDb, -6.0) << "much quieter than the input";
        EXPECT_LT(gainDb, 4.0) << "much louder than the input";
        EXPECT_GT(effectDb, -30.0) << "hardly changes the sound";
    }
}
} // namespace
