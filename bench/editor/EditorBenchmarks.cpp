#include "editor/BasePluginEditor.h"
#include "plugin/Mirelund.h"
#include "skin/PackageSkin.h"
#include "skin/controls/TextDisplay.h"
#include "plugin/PluginAudioProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace juce
{
// JUCE's Linux event loop step (juce_events, declared only in its plug-in
// client's private header): dispatches one event, waiting in poll() for one
// when none is pending and the argument is false.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// The editor of the real plug-in with the artwork skins this build makes:
// - the first opening: createEditor until the 1180 pixel skin is installed;
// - an open, idle editor on screen with the meters following a playing
//   signal: CPU of the process over ten seconds of message loop, the audio
//   thread's own share taken out (run under Xvfb with a window manager),
//   with the loop polling as JUCE's does and waiting as a host's does, and
//   the same loop without an editor as the floor;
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

    FolderRoots roots() const { return { base.getChildFile ("config"), base.getChildFile ("opt"), base.getChildFile ("tmp"), base.getChildFile ("share") }; }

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

/** CPU time of JUCE's timer thread, which wakes for every timer of the process
    (the scheduler's own run time, in nanoseconds, from /proc). */
double timerThreadCpuSeconds()
{
    for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
        if (task.getChildFile ("comm").loadFileAsString().trim() == "JUCE Timer")
            return task.getChildFile ("schedstat").loadFileAsString().upToFirstOccurrenceOf (" ", false, false)
                       .getLargeIntValue() * 1.0e-9;
    return 0.0;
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

/** How the message loop waits between events while the editor idles. */
enum class LoopModel
{
    /** JUCE's runDispatchLoopUntil: look for an event, else sleep 1 ms and look
        again (JUCE's own message thread for plug-ins on Linux does the same). */
    polling,
    /** Wait in poll() until the next event, as a host's event loop does: only
        the work the open window causes is counted. */
    blocking
};

/** Runs the message loop for the given time and returns the wall time it took. */
double runMessageLoop (LoopModel model, double seconds)
{
    const auto start = juce::Time::getMillisecondCounterHiRes();
    if (model == LoopModel::polling)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
    }
    else
    {
        // The editor's 25 ms timer guarantees an event well before the 2 s
        // wait limit, so the loop never overshoots by more than a tick.
        while (juce::Time::getMillisecondCounterHiRes() - start < seconds * 1000.0)
            juce::dispatchNextMessageOnSystemQueue (false);
    }
    return (juce::Time::getMillisecondCounterHiRes() - start) * 0.001;
}

/** Process CPU while the message loop runs and a signal plays, the audio
    thread's own share taken out; with a shown editor when one is given. */
void measureIdleLoop (benchmark::State& state, PluginAudioProcessor& processor, LoopModel model)
{
    const double seconds = (double) state.range (0);
    for (auto _ : state)
    {
        PlayingSignal signal (processor);
        const double processBefore = processCpuSeconds();
        const double messageBefore = threadCpuSeconds();
        const double timersBefore = timerThreadCpuSeconds();
        const double elapsed = runMessageLoop (model, seconds);
        const double message = threadCpuSeconds() - messageBefore;
        const double timers = timerThreadCpuSeconds() - timersBefore;
        const double process = processCpuSeconds() - processBefore;
        const double audio = signal.getCpuSeconds();

        state.counters["editor_cpu_percent"] = 100.0 * (process - audio) / elapsed;
        state.counters["message_thread_cpu_percent"] = 100.0 * message / elapsed;
        state.counters["timer_thread_cpu_percent"] = 100.0 * timers / elapsed;
        state.counters["audio_thread_cpu_percent"] = 100.0 * audio / elapsed;
        state.SetIterationTime (elapsed);
    }
}

// Arguments: seconds of message loop, loop model (0 polling, 1 blocking).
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
    const double startTime = juce::Time::getMillisecondCounterHiRes();

    measureIdleLoop (state, processor, state.range (1) == 0 ? LoopModel::polling : LoopModel::blocking);

    state.counters["display_ticks_per_second"] = (double) (processor.getPlugin().getEditor()->getFrameCounter() - framesBefore)
                                               / ((juce::Time::getMillisecondCounterHiRes() - startTime) * 0.001);
    window.reset();
    processor.releaseResources();
}

// The same playing instance and message loop with no editor shown: the floor
// that the loop and the instance cost whatever the window does.
void idleLoopWithoutEditor (benchmark::State& state)
{
    BenchFolders folders;
    PluginAudioProcessor processor (std::make_unique<Mirelund> (folders.roots()));
    processor.prepareToPlay (48000.0, 256);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    measureIdleLoop (state, processor, state.range (1) == 0 ? LoopModel::polling : LoopModel::blocking);
    processor.releaseResources();
}

/** Paints one frame of the editor's window the way the window's peer does for
    a dirty area: cleared image, clip to the area, the whole tree from the top. */
void paintArea (juce::Component& window, juce::Image& image, juce::Rectangle<int> area)
{
    image.clear (image.getBounds());
    juce::Graphics g (image);
    g.setOrigin (-area.getPosition());
    g.reduceClipRegion (area);
    window.paintEntireComponent (g, true);
}

// One frame of the live BBD clock readout, the display that changes on
// nearly every tick of a playing editor: a new text, then the peer's paint
// of the readout's area. Deterministic, unlike the CPU figures above.
void readoutFrame (benchmark::State& state)
{
    BenchFolders folders;
    PluginAudioProcessor processor (std::make_unique<Mirelund> (folders.roots()));
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditor());
    auto* editor = processor.getPlugin().getEditor();
    auto* readout = editor->getSkin() != nullptr ? editor->getSkin()->getComponent<TextDisplay> ("BBDClockDisplay") : nullptr;
    if (readout == nullptr)
    {
        state.SkipWithError ("the skin has no BBD clock readout");
        return;
    }
    const auto area = window->getLocalArea (readout, readout->getLocalBounds());
    juce::Image image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);

    // Texts as the sweep produces them, more of them than any layout cache holds.
    juce::StringArray texts;
    for (int i = 0; i < 900; ++i)
        texts.add (juce::String (10.0 + i * 0.1, 1) + "k");
    int next = 0;
    for (auto _ : state)
    {
        readout->setText (texts[next]);
        next = (next + 1) % texts.size();
        paintArea (*window, image, area);
    }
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
BENCHMARK (idleEditorWithMeters)->Args ({ 10, 0 })->Args ({ 10, 1 })->UseManualTime()->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK (idleLoopWithoutEditor)->Args ({ 10, 0 })->Args ({ 10, 1 })->UseManualTime()->Iterations (1)->Unit (benchmark::kSecond);
BENCHMARK (readoutFrame)->Unit (benchmark::kMicrosecond);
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
