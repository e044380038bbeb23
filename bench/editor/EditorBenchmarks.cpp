#include "editor/BasePluginEditor.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <cmath>
#include <thread>

// The editor of the real plug-in with the artwork skins this build makes:
// - the first opening: createEditor until the 1180 pixel skin is installed;
// - an open, idle editor on screen with the meters following a playing
//   signal: CPU of the process over ten seconds of message loop, the audio
//   thread's own share taken out (run under Xvfb with a window manager);
// - the heap the opened editor adds to an instance.
// Every instance lives on throw-away folders with the build's skins installed.
namespace
{
class BenchFolders
{
public:
    BenchFolders()
        : base (juce::File::getSpecialLocation (juce::File::tempDirectory)
                    .getChildFile ("mirelund-bench-editor-" + juce::Uuid().toDashedString()))
    {
        juce::File (MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo (roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Skins"));
    }
    ~BenchFolders() { base.deleteRecursively (false); }

    FolderRoots roots() const { return { base.getChildFile ("config"), base.getChildFile ("opt"), base.getChildFile ("tmp") }; }

private:
    juce::File base;
};

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + (double) usage.ru_stime.tv_sec
         + ((double) usage.ru_utime.tv_usec + (double) usage.ru_stime.tv_usec) * 1.0e-6;
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void openEditorUntilSkinInstalled (benchmark::State& state)
{
    BenchFolders folders;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = std::make_unique<PluginAudioProcessor> (std::make_unique<Mirelund> (folders.roots()));
        state.ResumeTiming();

        // The first showing builds the skin before the host gets the window.
        std::unique_ptr<juce::AudioProcessorEditor> window (processor->createEditor());
        auto* editor = processor->getPlugin().getEditor();
        if (editor == nullptr || editor->getCurrentSkinId() != SkinId { ".", "1180" } || editor->getWidth() != 1180)
        {
            state.SkipWithError ("the 1180 pixel skin was not installed");
            break;
        }

        state.PauseTiming();
        window.reset();
        processor.reset();
        state.ResumeTiming();
    }
}

/** Plays a 440 Hz sine at -6 dBFS in real time: one 256 sample block per block period. */
class PlayingSignal
{
public:
    explicit PlayingSignal (PluginAudioProcessor& processorToFeed) : processor (processorToFeed)
    {
        thread = std::thread ([this] { run(); });
    }
    ~PlayingSignal()
    {
        running = false;
        thread.join();
    }
    double getCpuSeconds() const { return cpuSeconds.load(); }

private:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        double phase = 0.0;
        const auto period = std::chrono::duration<double> (blockSize / sampleRate);
        auto next = std::chrono::steady_clock::now();
        const double start = threadCpuSeconds();
        while (running)
        {
            for (int i = 0; i < blockSize; ++i, phase += 440.0 / sampleRate)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * phase));
            processor.processBlock (buffer, midi);
            cpuSeconds = threadCpuSeconds() - start;
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration> (period);
            std::this_thread::sleep_until (next);
        }
    }

    PluginAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::atomic<double> cpuSeconds { 0.0 };
    std::thread thread;
};

void idleEditorWithMeters (benchmark::State& state)
{
    BenchFolders folders;
    PluginAudioProcessor processor (std::make_unique<Mirelund> (folders.roots()));
    processor.prepareToPlay (48000.0, 256);
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditor());
    window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    const int framesBefore = processor.getPlugin().getEditor()->getFrameCounter();

    const double seconds = (double) state.range (0);
    for (auto _ : state)
    {
        PlayingSignal signal (processor);
        const double processBefore = processCpuSeconds();
        const double messageBefore = threadCpuSeconds();
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
        const double message = threadCpuSeconds() - messageBefore;
        const double process = processCpuSeconds() - processBefore;
        const double audio = signal.getCpuSeconds();

        state.counters["editor_cpu_percent"] = 100.0 * (process - audio) / seconds;
        state.counters["message_thread_cpu_percent"] = 100.0 * message / seconds;
        state.counters["audio_thread_cpu_percent"] = 100.0 * audio / seconds;
        state.SetIterationTime (seconds);
    }
    state.counters["display_ticks_per_second"] =
        (double) (processor.getPlugin().getEditor()->getFrameCounter() - framesBefore) / seconds;
    window.reset();
    processor.releaseResources();
}

void editorMemory (benchmark::State& state)
{
    BenchFolders folders;
    for (auto _ : state)
    {
        const auto empty = heapInUse();
        auto processor = std::make_unique<PluginAudioProcessor> (std::make_unique<Mirelund> (folders.roots()));
        const auto unshown = heapInUse();
        std::unique_ptr<juce::AudioProcessorEditor> window (processor->createEditor());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        const auto shown = heapInUse();
        window.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
        const auto closed = heapInUse();

        state.counters["instance_unshown_kib"] = (double) (unshown - empty) / 1024.0;
        state.counters["editor_open_adds_kib"] = ((double) shown - (double) unshown) / 1024.0;
        state.counters["kept_after_close_kib"] = ((double) closed - (double) unshown) / 1024.0;
        processor.reset();
    }
}
} // namespace

BENCHMARK (openEditorUntilSkinInstalled)->Unit (benchmark::kMillisecond)->Iterations (10);
BENCHMARK (idleEditorWithMeters)->Arg (10)->UseManualTime()->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK (editorMemory)->Iterations (1)->Unit (benchmark::kMillisecond);

// The editor needs JUCE's GUI and a message loop on the benchmark's thread.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
