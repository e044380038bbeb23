#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <benchmark/benchmark.h>

// What the plug-in shell adds around the flanger: one host block of 512
// samples through PluginAudioProcessor, without MIDI and with controller
// events that split it into sub-blocks. The difference between the runs is
// the cost of the split (core calls, lock, controller map); the folders live
// in a temporary tree that is removed afterwards.
namespace
{
constexpr int blockSize = 512;

void processBlocks (benchmark::State& state)
{
    const auto base = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getChildFile ("mirelund-bench-" + juce::Uuid().toDashedString());
    FolderRoots roots { base.getChildFile ("config"), base.getChildFile ("opt"), base.getChildFile ("tmp"), base.getChildFile ("share") };
    {
        PluginAudioProcessor processor (std::make_unique<Mirelund> (roots));
        processor.prepareToPlay (44100.0, blockSize);
        auto& manager = processor.getPlugin().getParameterManager();
        processor.getPlugin().getMidiControlMap().assign (manager.getParameter (11), 1);

        const int eventsPerBlock = (int) state.range (0);
        juce::MidiBuffer midi;
        for (int i = 0; i < eventsPerBlock; ++i)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, i % 128), i * blockSize / juce::jmax (1, eventsPerBlock));

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        for (auto _ : state)
        {
            juce::MidiBuffer blockMidi (midi);
            processor.processBlock (buffer, blockMidi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }
        // Real-time factor: seconds of audio per second of processing.
        state.counters["realtime"] = benchmark::Counter ((double) blockSize / 44100.0,
                                                         benchmark::Counter::kIsIterationInvariantRate);
    }
    base.deleteRecursively (false);
}
} // namespace

BENCHMARK (processBlocks)->Arg (0)->Arg (8)->Arg (64)->Unit (benchmark::kMicrosecond);
