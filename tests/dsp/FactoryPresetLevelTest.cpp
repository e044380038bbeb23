#include "CoreTestRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// The lowpass on the feedback tap must leave the factory presets sounding as
// they did: the level of each, rendered with and without it, stays within
// a quarter of a decibel (the largest change measured was 0.09 dB).

namespace
{
using namespace mirelund::test;

/** Loads a factory preset file's values (by parameter name and value text). */
bool loadPreset (CoreRig& rig, const juce::File& file)
{
    const auto xml = juce::XmlDocument::parse (file);
    if (xml == nullptr)
        return false;
    const auto* parameters = xml->getChildByName ("Parameters");
    if (parameters == nullptr)
        return false;
    for (const auto* param : parameters->getChildWithTagNameIterator ("param"))
    {
        const int index = rig.manager.getIndexOf (param->getStringAttribute ("name"));
        if (index < 0)
            return false;
        rig.manager.setValueFromText (index, param->getStringAttribute ("value"));
    }
    rig.core->updateAllParameters (0.0);
    rig.core->prepare (false);
    return true;
}

/** RMS in dBFS of two seconds of the preset on noise and a guitar-like pluck
    train, after one second to settle. */
double renderLevel (const juce::File& file, bool filtered)
{
    const double rate = 48000.0;
    CoreRig rig (rate);
    EXPECT_TRUE (loadPreset (rig, file)) << file.getFileName();
    rig.core->setFeedbackTapFiltered (filtered);

    const size_t length = (size_t) (3.0 * rate), settle = (size_t) rate;
    std::vector<float> left (length), right (length);
    std::minstd_rand generator (3);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (size_t i = 0; i < length; ++i)
    {
        const double t = (double) i / rate;
        const double pluck = std::exp (-6.0 * std::fmod (t, 0.5)) * std::sin (juce::MathConstants<double>::twoPi * 196.0 * t);
        left[i] = (float) (0.25 * pluck) + 0.03f * noise (generator);
        right[i] = (float) (0.25 * pluck) + 0.03f * noise (generator);
    }
    rig.processStereo (left, right);

    double sum = 0.0;
    for (size_t i = settle; i < length; ++i)
        sum += (double) left[i] * left[i] + (double) right[i] * right[i];
    return 10.0 * std::log10 (sum / (2.0 * (double) (length - settle)) + 1.0e-30);
}

TEST (FactoryPresets, LevelsStayWithinAFractionOfADecibel)
{
    const auto folder = juce::File (MIRELUND_SOURCE_DIR).getChildFile ("presets/Factory");
    const auto files = folder.findChildFiles (juce::File::findFiles, false, "*.mrprs2");
    ASSERT_GE (files.size(), 30);

    double largest = 0.0;
    for (const auto& file : files)
    {
        const double with = renderLevel (file, true), without = renderLevel (file, false);
        std::cout << file.getFileNameWithoutExtension() << ": " << without << " dBFS -> " << with << " dBFS ("
                  << with - without << " dB)\n";
        largest = std::max (largest, std::abs (with - without));
        EXPECT_NEAR (with, without, 0.25) << file.getFileName();
    }
    std::cout << "largest level change " << largest << " dB\n";
}
} // namespace
