// What the browser and preset navigation pay for content: opening and
// verifying the factory package, reading preset headers for the item list,
// and reading a whole preset for a load.
#include "content/ContentPackage.h"
#include "content/PackageSignature.h"
#include "content/Preset.h"
#include "parameters/MirelundParameterManager.h"

#include <benchmark/benchmark.h>

namespace
{
// Opened each time the content is read, with no package or file held open between runs.
const juce::File factoryPackage(MIRELUND_FACTORY_PACKAGE);

// The manager is built and its definition loaded on the first call only, then kept for the whole
// run, so that loading stays outside every timed loop and is shared by both preset benchmarks.
MirelundParameterManager& manager()
{
    static auto* instance = []
    {
        auto* m = new MirelundParameterManager();
        m->loadDefinition();
        return m;
    }();
    return *instance;
}

void OpenAndVerifyFactoryPackage(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The package is constructed anew inside the loop, so each iteration pays for opening and
        // verifying it; isValid goes to DoNotOptimize so the result counts as used.
        ContentPackage package(factoryPackage, PackageSignature::getPackagePublicKey(),
                           ContentPackage::Kind::presets("Mirelund"));
        benchmark::DoNotOptimize(package.isValid());
    }
}
BENCHMARK(OpenAndVerifyFactoryPackage)->Unit(benchmark::kMillisecond);

void ReadAllPresetHeaders(benchmark::State& state)
{
    ContentPackage package(factoryPackage, PackageSignature::getPackagePublicKey(),
                           ContentPackage::Kind::presets("Mirelund"));
    // Entries are found once, before timing, so the loop measures only streaming and reading the
    // headers.
    const auto entries = package.findEntries("*.mrprs2", 1000);
    for (auto _ : state)
        for (const auto& entry : entries)
        {
            auto stream = package.createEntryStream(entry);
            // The true argument, against false in ReadWholePreset, is what makes this a header
            // read.
            Preset preset(*stream, manager(), true, entry);
            benchmark::DoNotOptimize(preset.getTags().size());
        }
    // Items processed are iterations times entries, so the report gives a rate per preset header.
    state.SetItemsProcessed(state.iterations() * entries.size());
}
BENCHMARK(ReadAllPresetHeaders)->Unit(benchmark::kMillisecond);

void ReadWholePreset(benchmark::State& state)
{
    ContentPackage package(factoryPackage, PackageSignature::getPackagePublicKey(),
                           ContentPackage::Kind::presets("Mirelund"));
    juce::MemoryBlock bytes;
    package.readEntry("Cords.mrprs2", bytes);
    const auto text = bytes.toString();
    for (auto _ : state)
    {
        Preset preset(text, manager(), false, "Cords");
        benchmark::DoNotOptimize(preset.getEntries().size());
    }
}
BENCHMARK(ReadWholePreset)->Unit(benchmark::kMicrosecond);
} // namespace
