/*
 * Measures how long processBlock takes while three threads run against one processor: AudioThread
 * calls processBlock once per block period and records each call's time, AutomationStorm sets
 * random host parameters in a tight loop, and the main thread runs JUCE's message loop with the
 * editor on screen for the chosen number of seconds. Both worker threads are stopped and joined
 * before their results are read. The editor is then closed before the processor it was made from
 * is released. The sorted block times give the worst case and the percentiles that are printed.
 */
#include "editor/BasePluginEditor.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

// How long processBlock can take while everything else a session does runs
// against it: an audio thread plays 256 sample blocks at 48 kHz in real
// time, a host automation thread sets the host parameters as fast as it
// can, and the editor is open on screen with its live displays ticking.
// Prints the worst, the 99.9th percentile and the median block time.
//
//   ./scripts/with-display.sh build/release/bench/editor/bench_parameter_storm --seconds 60
//
// Options: --seconds N (default 60), --no-editor (the same storm with no window).
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

struct Options
{
    double seconds = 60.0;
    bool withEditor = true;
};

// Arguments it does not know are reported and skipped, and so is a trailing --seconds with no
// value. A non-numeric or too-small count is raised to 1 second.
Options parseOptions (int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String argument (argv[i]);
        if (argument == "--seconds" && i + 1 < argc)
            options.seconds = juce::jmax (1.0, juce::String (argv[++i]).getDoubleValue());
        else if (argument == "--no-editor")
            options.withEditor = false;
        else
            std::fprintf (stderr, "ignored argument: %s\n", argv[i]);
    }
    return options;
}

// Each run gets its own folder tree under the temp directory, named with a fresh UUID, with the
// build's skin packages copied in. The whole tree is deleted when this object is destroyed.
class BenchFolders
{
public:
    BenchFolders()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("mirelund-bench-storm-" + juce::Uuid().toDashedString()))
    {
        juce::File (MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo (roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Skins"));
    }
    ~BenchFolders() { base.deleteRecursively (false); }

    FolderRoots roots() const { return { base.getChildFile ("config"), base.getChildFile ("opt"), base.getChildFile ("tmp"), base.getChildFile ("share") }; }

private:
    juce::File base;
};

/** Plays a signal in real time and records every block's processing time. */
class AudioThread
{
public:
    // The reserved capacity also caps the run: because the loop stops once size reaches capacity,
    // push_back never reallocates on the audio thread.
    AudioThread (PluginAudioProcessor& processorToRun, size_t maxBlocks) : processor (processorToRun)
    {
        durations.reserve (maxBlocks);
        thread = std::thread ([this] { run(); });
    }
    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }
    // Read this only after stop() has joined the thread, as main does, so no block is being
    // appended while the vector is moved out.
    std::vector<double>& getDurations() { return durations; }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
            std::chrono::duration<double> (blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        while (running && durations.size() < durations.capacity())
        {
            for (int i = 0; i < blockSize; ++i, phase += 440.0 / sampleRate)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * phase));

            const auto start = std::chrono::steady_clock::now();
            processor.processBlock (buffer, midi);
            const auto end = std::chrono::steady_clock::now();
            durations.push_back (std::chrono::duration<double, std::micro> (end - start).count());

            // A host's device callback comes once per block period.
            next += period;
            // After a block that overran its period, the schedule restarts from now rather than
            // rushing extra blocks to catch up, as a device callback would.
            if (next < end)
                next = end;
            std::this_thread::sleep_until (next);
        }
    }

    PluginAudioProcessor& processor;
    std::vector<double> durations;
    std::atomic<bool> running { true };
    std::thread thread;
};

/** Sets random values on random host parameters as fast as it can, the way
    a host's automation thread does. */
class AutomationStorm
{
public:
    explicit AutomationStorm (PluginAudioProcessor& processor) : parameters (processor.getParameters())
    {
        thread = std::thread ([this] { run(); });
    }
    ~AutomationStorm() { stop(); }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
    }
    long long getNumChanges() const { return changes.load(); }

private:
    void run()
    {
        // The fixed seed gives the same sequence of parameters and values on every run.
        juce::Random random (23);
        while (running)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            parameter->setValue (random.nextFloat());
            changes.fetch_add (1, std::memory_order_relaxed);
        }
    }

    juce::Array<juce::AudioProcessorParameter*> parameters;
    std::atomic<long long> changes { 0 };
    std::atomic<bool> running { true };
    std::thread thread;
};

// Expects ascending values and picks the smallest element with at least that fraction of values at
// or below it. For example, with 7 values and 0.5 the index is ceil(3.5) - 1 = 3. The min keeps
// the index within range.
double percentile (const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0.0;
    const auto index = (size_t) std::min ((double) sorted.size() - 1.0, std::ceil (fraction * (double) sorted.size()) - 1.0);
    return sorted[index];
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parseOptions (argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    BenchFolders folders;
    auto processor = std::make_unique<PluginAudioProcessor> (std::make_unique<Mirelund> (folders.roots()));
    processor->prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> window;
    if (options.withEditor)
    {
        window.reset (processor->createEditor());
        window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    }

    // This is 10 % headroom over the expected number of blocks, plus a margin. For 60 s: 60 *
    // 48000 / 256 = 11250, * 1.1 = 12375, + 16 = 12391.
    const auto maxBlocks = (size_t) (options.seconds * sampleRate / blockSize * 1.1) + 16;
    long long numChanges = 0;
    std::vector<double> durations;
    {
        AudioThread audio (*processor, maxBlocks);
        AutomationStorm storm (*processor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (options.seconds * 1000.0));
        // The storm stops first, so no parameter changes arrive while the audio thread winds down.
        storm.stop();
        audio.stop();
        numChanges = storm.getNumChanges();
        durations = std::move (audio.getDurations());
    }

    // The editor is destroyed before the processor that created it.
    window.reset();
    processor->releaseResources();
    processor.reset();

    std::sort (durations.begin(), durations.end());
    std::printf ("parameter storm, %s, %.0f s: %zu blocks of %d samples at %.0f Hz, %lld parameter changes\n",
                 options.withEditor ? "editor open" : "no editor", options.seconds, durations.size(), blockSize,
                 sampleRate, numChanges);
    std::printf ("processBlock us: worst %.1f  99.9th %.1f  99th %.1f  median %.1f  (block period %.1f)\n",
                 durations.empty() ? 0.0 : durations.back(), percentile (durations, 0.999), percentile (durations, 0.99),
                 percentile (durations, 0.5), 1.0e6 * blockSize / sampleRate);
    // A run that recorded no block exits with status 1.
    return durations.empty() ? 1 : 0;
}
