// The message-thread work that grows with the library, at 100,000 of each:
// restoring and saving pinned names from a state, refreshing a source with
// 100,000 favourites or 100,000 user tags, and marking one more favourite
// (a save of the whole set, merged with the file). Each must stay linear:
// the goal is well under 100 ms at this size.
#include "content/ContentSource.h"
#include "content/PresetSlotHost.h"
#include "content/UserAttributes.h"
#include "content/UserTagging.h"
#include "parameters/MirelundParameterManager.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int libraryItems = 100000;

juce::String itemName(int i)
{
    return "Preset " + juce::String(i);
}

/** A preset slot nobody loads into: the sources only need one to exist. */
class IdleHost : public PresetSlotHost
{
  public:
    IdleHost() { manager.loadDefinition(); }
    ParameterManager& getParameterManager() override { return manager; }
    void fillPresetFromSlot(Preset&, int) override {}
    void loadPresetIntoSlot(const Preset&, int, bool) override {}
    juce::String getPresetSlotVersion(int) override { return {}; }
    void setPresetSlotMetadata(int, const juce::StringArray&, const juce::String&, const juce::String&) override {}

    MirelundParameterManager manager;
};

/** A source of 100,000 items held in memory, as a big library lists them. */
class MemorySource : public ContentSource
{
  public:
    MemorySource(PresetSlotHost& host, bool readOnly, const juce::File& settings)
        : ContentSource(host, "Big", 0, readOnly, true, true, settings)
    {
    }

    void scan(bool) override
    {
        if (!items.isEmpty())
            return;
        items.ensureStorageAllocated(libraryItems);
        for (int i = 0; i < libraryItems; ++i)
        {
            ContentItem item;
            item.source = this;
            item.name = itemName(i);
            item.tags.add("Tag " + juce::String(i % 20));
            items.add(item);
        }
        rememberOwnTags();
    }
};

/** A throw-away settings folder. */
struct Settings
{
    Settings() { folder.createDirectory(); }
    ~Settings() { folder.deleteRecursively(); }
    juce::File folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                            .getChildFile("mirelund-bench-" + juce::Uuid().toDashedString());
};

juce::ValueTree pinnedState()
{
    juce::ValueTree set("UserAttributes");
    set.setProperty("name", "pinned", nullptr);
    for (int i = 0; i < libraryItems; ++i)
    {
        juce::ValueTree item("item");
        item.setProperty("name", itemName(i), nullptr);
        set.appendChild(item, nullptr);
    }
    juce::ValueTree tree("ContentSource");
    tree.setProperty("name", "Big", nullptr);
    tree.appendChild(set, nullptr);
    return tree;
}

void RestorePinnedFromState(benchmark::State& state)
{
    IdleHost host;
    MemorySource source(host, false, {});
    source.refresh(true);
    const auto tree = pinnedState();
    for (auto _ : state)
        source.fromValueTree(tree);
    state.counters["pins"] = source.getPinned().size();
}
BENCHMARK(RestorePinnedFromState)->Unit(benchmark::kMillisecond);

void SavePinnedToState(benchmark::State& state)
{
    IdleHost host;
    MemorySource source(host, false, {});
    source.refresh(true);
    source.fromValueTree(pinnedState());
    for (auto _ : state)
        benchmark::DoNotOptimize(source.toValueTree().getChild(0).getNumChildren());
}
BENCHMARK(SavePinnedToState)->Unit(benchmark::kMillisecond);

void writeFavourites(const juce::File& folder, int numFavourites = libraryItems)
{
    juce::String text("<UserAttributes name=\"favorites\">");
    for (int i = 0; i < numFavourites; ++i)
        text << "<item name=\"" << itemName(i) << "\"/>";
    folder.getChildFile("Big.favorites").replaceWithText(text + "</UserAttributes>");
}

void RefreshWithFavourites(benchmark::State& state)
{
    Settings settings;
    writeFavourites(settings.folder);
    IdleHost host;
    MemorySource source(host, false, settings.folder);
    for (auto _ : state)
        source.refresh(false);
    state.counters["favourites"] = source.getFavourites().size();
}
BENCHMARK(RefreshWithFavourites)->Unit(benchmark::kMillisecond);

// The same refresh when another instance has just written the file: the
// whole set is read again.
void RefreshAfterAnotherInstanceWroteFavourites(benchmark::State& state)
{
    Settings settings;
    IdleHost host;
    MemorySource source(host, false, settings.folder);
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        writeFavourites(settings.folder, libraryItems - (++round % 2));
        state.ResumeTiming();
        source.refresh(false);
    }
    state.counters["favourites"] = source.getFavourites().size();
}
BENCHMARK(RefreshAfterAnotherInstanceWroteFavourites)->Unit(benchmark::kMillisecond);

void MarkOneMoreFavourite(benchmark::State& state)
{
    Settings settings;
    writeFavourites(settings.folder);
    IdleHost host;
    MemorySource source(host, false, settings.folder);
    source.refresh(false);
    source.setFavourite(itemName(7), false);
    for (auto _ : state)
    {
        source.getFavourites().set(itemName(7), !source.getFavourites().contains(itemName(7)));
        benchmark::DoNotOptimize(source.getFavourites().save());
    }
}
BENCHMARK(MarkOneMoreFavourite)->Unit(benchmark::kMillisecond);

// Marking one more when another instance wrote the file since this one last
// looked: the save reads, merges and writes the whole set.
void MarkOneMoreFavouriteAfterAnotherInstanceWrote(benchmark::State& state)
{
    Settings settings;
    writeFavourites(settings.folder);
    IdleHost host;
    MemorySource source(host, false, settings.folder);
    source.refresh(false);
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        writeFavourites(settings.folder, libraryItems - (++round % 2));
        state.ResumeTiming();
        source.getFavourites().set(itemName(7), !source.getFavourites().contains(itemName(7)));
        benchmark::DoNotOptimize(source.getFavourites().save());
    }
}
BENCHMARK(MarkOneMoreFavouriteAfterAnotherInstanceWrote)->Unit(benchmark::kMillisecond);

void RefreshWithUserTags(benchmark::State& state)
{
    Settings settings;
    juce::String text("<UserTagging>");
    for (int i = 0; i < libraryItems; ++i)
        text << "<item name=\"" << itemName(i) << "\" tags=\"Mine " << i << "\"/>";
    settings.folder.getChildFile("Big.tagging").replaceWithText(text + "</UserTagging>");
    IdleHost host;
    MemorySource source(host, true, settings.folder);
    for (auto _ : state)
        source.refresh(false);
    state.counters["user_tags"] = source.getUserTags().size();
    state.counters["all_tags"] = source.getAllTags().size();
}
BENCHMARK(RefreshWithUserTags)->Unit(benchmark::kMillisecond);
} // namespace
