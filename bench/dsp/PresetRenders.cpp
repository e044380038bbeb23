// Renders every factory preset through the flanger core and writes the raw
// output, or compares two such folders sample by sample. Made for checking
// that a change to the engine's speed leaves its sound alone: render with the
// old build, render with the new one, compare.
//
//   bench_dsp_presets render <preset folder> <output folder>
//   bench_dsp_presets compare <folder A> <folder B>
//
// Each preset runs at every quality, in stereo and in mono, at 48 kHz, on a
// pluck train with noise, in blocks of irregular sizes; halfway through,
// several parameters move (so the smoothers glide and the gate wakes again).

#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"
#include "parameters/Parameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace
{
using P = MirelundParameterManager::Index;
constexpr double sampleRate = 48000.0;

// Returns false when the file does not parse, has no Parameters element, or names a parameter the
// manager does not know; parameters before a failing one stay set, and a Parameters element with
// no param children returns true.
bool loadPreset (MirelundParameterManager& manager, const juce::File& file)
{
    const auto xml = juce::XmlDocument::parse (file);
    if (xml == nullptr)
        return false;
    const auto* parameters = xml->getChildByName ("Parameters");
    if (parameters == nullptr)
        return false;
    for (const auto* param : parameters->getChildWithTagNameIterator ("param"))
    {
        const int index = manager.getIndexOf (param->getStringAttribute ("name"));
        if (index < 0)
            return false;
        manager.setValueFromText (index, param->getStringAttribute ("value"));
    }
    return true;
}

void makeInput (std::vector<float>& left, std::vector<float>& right, size_t length)
{
    left.resize (length);
    right.resize (length);
    // A fixed seed gives both builds the same input, sample for sample; one generator feeds left
    // then right in turn, so the order of the draws is part of the input.
    std::minstd_rand generator (3);
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    for (size_t i = 0; i < length; ++i)
    {
        const double t = (double) i / sampleRate;
        // A 196 Hz sine whose envelope restarts every 0.5 s: at t = 0.49 it is exp(-2.94), about
        // 0.053, and at t = 0.5 it is back to 1.
        const double pluck = std::exp (-6.0 * std::fmod (t, 0.5)) * std::sin (juce::MathConstants<double>::twoPi * 196.0 * t);
        // A silent stretch in the middle lets the activity gate fade and wake.
        const float level = (t > 0.9 && t < 1.1) ? 0.0f : 1.0f;
        left[i] = level * ((float) (0.6 * pluck) + 0.05f * noise (generator));
        right[i] = level * ((float) (0.5 * pluck) + 0.05f * noise (generator));
    }
}

/** Moves some settings the same way for every preset (values 0 … 1 wrap). */
void moveParameters (MirelundParameterManager& manager, MirelundCore& core)
{
    for (const int index : { (int) P::feedbackLM, (int) P::lfoDepthLM, (int) P::fxAmount, (int) P::outputVolume, (int) P::preamp,
                             (int) P::delayOffsetLM })
    {
        auto* parameter = manager.getParameter (index);
        const float value = parameter->getValue() + 0.3f;
        // Values wrap by the 0.3 step: 0.8 becomes 0.1, while 0.7 lands on exactly 1.0 and stays
        // there.
        parameter->setValue (value > 1.0f ? value - 1.0f : value, false);
        // The core is told of each change one parameter at a time.
        core.parameterChanged (*parameter);
    }
}

// A fresh manager and core per render keep state from leaking between presets or qualities; an
// empty result means the preset could not be loaded.
std::vector<float> renderPreset (const juce::File& file, int quality, bool stereo)
{
    MirelundParameterManager manager;
    manager.loadDefinition();
    SampleRateContext context;
    context.setSampleRate (sampleRate);
    auto core = std::make_unique<MirelundCore> (manager, context, nullptr);
    if (! loadPreset (manager, file))
        return {};
    // Set after the preset loads, so it overrides the preset's own quality.
    manager.getParameter (P::processingQuality)->setValue ((float) quality, false);
    core->updateAllParameters (0.0);
    core->prepare (true);

    std::vector<float> left, right;
    // Two seconds, 96,000 frames per channel.
    const size_t length = (size_t) (2.0 * sampleRate);
    makeInput (left, right, length);

    // One cycle of these sizes is 1,328 frames; after 72 cycles (95,616) the next 512 is cut to
    // the 384 frames left.
    const int blockSizes[] = { 512, 37, 1, 200, 64, 511, 3 };
    size_t start = 0;
    bool moved = false;
    for (int block = 0; start < length; ++block)
    {
        // The move falls on the first block starting at or past 48,000: the 512 block starting at
        // 47,808 ends at 48,320, so parameters change there, not at exactly the midpoint.
        if (! moved && start >= length / 2)
        {
            moveParameters (manager, *core);
            moved = true;
        }
        const auto count = std::min ((size_t) blockSizes[block % 7], length - start);
        if (stereo)
            core->processStereo (left.data() + start, right.data() + start, left.data() + start, right.data() + start, (int) count, false);
        else
            core->processMono (left.data() + start, (int) count, false);
        start += count;
    }

    if (stereo)
        left.insert (left.end(), right.begin(), right.end());
    return left;
}

int render (const juce::File& presets, const juce::File& output)
{
    output.createDirectory();
    auto files = presets.findChildFiles (juce::File::findFiles, false, "*.mrprs2");
    // Sorting makes the rendering order the same on every run; subfolders are not searched.
    files.sort();
    for (const auto& file : files)
        for (int quality = 0; quality < 4; ++quality)
            for (const bool stereo : { true, false })
            {
                const auto samples = renderPreset (file, quality, stereo);
                if (samples.empty())
                {
                    std::fprintf (stderr, "cannot read %s\n", file.getFullPathName().toRawUTF8());
                    // Stops at the first unreadable preset; renders already written stay in the
                    // output folder.
                    return 1;
                }
                // For example Cords-q2-stereo.f32, holding raw floats in machine byte order with
                // no header.
                const auto name = file.getFileNameWithoutExtension() + "-q" + juce::String (quality) + (stereo ? "-stereo" : "-mono") + ".f32";
                output.getChildFile (name).replaceWithData (samples.data(), samples.size() * sizeof (float));
            }
    std::printf ("%d presets rendered into %s\n", files.size(), output.getFullPathName().toRawUTF8());
    return 0;
}

int compare (const juce::File& first, const juce::File& second)
{
    // Only files in the first folder are walked, so extra files in the second are ignored.
    auto files = first.findChildFiles (juce::File::findFiles, false, "*.f32");
    files.sort();
    double largest = 0.0;
    int differing = 0, compared = 0;
    for (const auto& file : files)
    {
        juce::MemoryBlock a, b;
        // A missing counterpart or a size mismatch ends the whole comparison at once with exit
        // code 1.
        if (! file.loadFileAsData (a) || ! second.getChildFile (file.getFileName()).loadFileAsData (b) || a.getSize() != b.getSize())
        {
            std::printf ("%s: missing or of another length\n", file.getFileName().toRawUTF8());
            return 1;
        }
        const auto* x = static_cast<const float*> (a.getData());
        const auto* y = static_cast<const float*> (b.getData());
        double fileLargest = 0.0;
        for (size_t i = 0; i < a.getSize() / sizeof (float); ++i)
            fileLargest = std::max (fileLargest, (double) std::abs (x[i] - y[i]));
        if (fileLargest > 0.0)
        {
            ++differing;
            std::printf ("%s: largest difference %g\n", file.getFileName().toRawUTF8(), fileLargest);
        }
        largest = std::max (largest, fileLargest);
        ++compared;
    }
    std::printf ("%d renders compared, %d differ, largest difference %g\n", compared, differing, largest);
    // Differences are only reported and still exit 0; an empty first folder exits 1.
    return compared > 0 ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    const juce::String mode = argc > 1 ? argv[1] : "";
    // Exactly two paths after the mode are required; any other form prints usage and returns 2.
    if (argc == 4 && mode == "render")
        return render (juce::File (argv[2]), juce::File (argv[3]));
    if (argc == 4 && mode == "compare")
        return compare (juce::File (argv[2]), juce::File (argv[3]));

    std::fprintf (stderr, "usage: bench_dsp_presets render <preset folder> <output folder>\n"
                          "       bench_dsp_presets compare <folder A> <folder B>\n");
    return 2;
}
