// The preset browser over 5,000 user presets (generated in a temporary user
// folder) and the real factory package: opening the browser the first time
// in an instance (it scans the folder then: with the scan index an earlier
// session left, and without one), filtering by one tag, typing one character
// into the search, and the memory the browser adds to an instance.
#include "plugin/TestFolders.h"
#include "plugin/state/StateTestSupport.h"

#include "browser/ContentBrowser.h"
#include "content/DirectoryContent.h"
#include "content/UntrustedText.h"
#include "editor/BasePluginEditor.h"
#include "support/MessageLoop.h"

#include <benchmark/benchmark.h>

#include <fstream>

namespace
{
using namespace mirelund::test;

constexpr int numPresets = 5000;
constexpr int numTags = 20;

/** The resident set size of the process in kilobytes (Linux). */
long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (long) (sysconf(_SC_PAGESIZE) / 1024);
}

/** Throw-away folders with the factory package and 5,000 user presets, each
    carrying two of twenty tags; made once for the whole run. */
struct Library
{
    Library()
    {
        auto factory = folders.roots().commonApplicationData.getChildFile("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::File(MIRELUND_FACTORY_PACKAGE).copyFileTo(factory.getChildFile("Presets.t7rpkg"));

        Instance seedInstance(folders.roots());
        auto& user = *seedInstance.plugin().getUserContentSource();
        user.saveCurrentAs("Seed");
        const juce::File folder(seedInstance.plugin().getPresetsFolder(0));
        const auto seed = UntrustedText::readXmlFile(folder.getChildFile("Seed.mrprs2"));
        folder.getChildFile("Seed.mrprs2").deleteFile();
        for (int i = 0; i < numPresets; ++i)
        {
            auto preset = *seed;
            preset.setAttribute("tags", "Tag" + juce::String(i % numTags) + "|Tag" + juce::String((i / numTags) % numTags));
            // A library that was not written a moment ago: the scan index
            // does not record files changed within the last few seconds.
            const auto file = folder.getChildFile("Preset " + juce::String(i).paddedLeft('0', 4) + ".mrprs2");
            file.replaceWithText(preset.toString());
            file.setLastModificationTime(juce::Time::getCurrentTime() - juce::RelativeTime::days(1));
        }

        // An earlier session: its browser drew its text (JUCE finds the
        // system's fonts once per process) and its scan left the index.
        auto& editor = *seedInstance.plugin().getEditor();
        editor.setSize(1180, 1170);
        auto* browser = editor.getBrowser(0);
        browser->setBounds(0, 0, 1180, 580);
        browser->open(false, &editor);
        drainMessageLoop();
        benchmark::DoNotOptimize(browser->createComponentSnapshot(browser->getLocalBounds()).getWidth());
        indexFile = dynamic_cast<DirectoryContent&>(user).getScanIndexFile();
    }

    TestFolders folders;
    juce::File indexFile;
};

Library& library()
{
    static Library shared;
    return shared;
}

/** One instance whose browser is open in the strip. */
struct OpenBrowser
{
    OpenBrowser() : instance(library().folders.roots())
    {
        auto& editor = *instance.plugin().getEditor();
        editor.setSize(1180, 1170);
        browser = editor.getBrowser(0);
        browser->setBounds(0, 0, 1180, 580);
        browser->open(false, &editor);
        drainMessageLoop();
    }

    Instance instance;
    ContentBrowser* browser = nullptr;
};

/** Opens the browser of a new instance; withoutIndex deletes the scan index first. */
void openInNewInstance(benchmark::State& state, bool withoutIndex)
{
    long addedKilobytes = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (withoutIndex)
            library().indexFile.deleteFile();
        auto instance = std::make_unique<Instance>(library().folders.roots());
        auto& editor = *instance->plugin().getEditor();
        editor.setSize(1180, 1170);
        drainMessageLoop();
        const auto before = residentKilobytes();
        state.ResumeTiming();

        auto* browser = editor.getBrowser(0);
        browser->setBounds(0, 0, 1180, 580);
        browser->open(false, &editor);
        drainMessageLoop();

        state.PauseTiming();
        addedKilobytes = residentKilobytes() - before;
        benchmark::DoNotOptimize(browser->getResultsList().getItems().size());
        instance.reset();
        state.ResumeTiming();
    }
    state.counters["browser_kB"] = (double) addedKilobytes;
    state.counters["presets"] = numPresets;
}

// The usual first opening in an instance: the index of an earlier session
// spares reading the 5,000 preset headers; the folder is still listed.
void OpenBrowserFirstTime(benchmark::State& state)
{
    openInNewInstance(state, false);
}
BENCHMARK(OpenBrowserFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// The very first opening on a machine (or after the index was lost): every
// header is read and the index is written.
void OpenBrowserWithoutIndex(benchmark::State& state)
{
    openInNewInstance(state, true);
}
BENCHMARK(OpenBrowserWithoutIndex)->Unit(benchmark::kMillisecond)->Iterations(5);

// The part of the first opening that is the user folder's scan, done by the
// content source, not the browser: listing 5,000 files and taking their
// headers from the index (a forced rescan, as the source menu's "Reload").
void ScanUserFolder(benchmark::State& state)
{
    Instance instance(library().folders.roots());
    auto& user = *instance.plugin().getUserContentSource();
    for (auto _ : state)
    {
        user.refresh(true);
        benchmark::DoNotOptimize(user.getItems().size());
    }
    drainMessageLoop();
}
BENCHMARK(ScanUserFolder)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every later opening: the browser exists and its sources are scanned.
void ReopenBrowser(benchmark::State& state)
{
    OpenBrowser open;
    auto& editor = *open.instance.plugin().getEditor();
    for (auto _ : state)
    {
        open.browser->open(false, &editor);
        drainMessageLoop();

        state.PauseTiming();
        open.browser->close(true);
        drainMessageLoop();
        state.ResumeTiming();
    }
}
BENCHMARK(ReopenBrowser)->Unit(benchmark::kMillisecond);

void FilterByOneTag(benchmark::State& state)
{
    OpenBrowser open;
    auto& filter = open.browser->getFiltersEditor().getFilterComp();
    int shown = 0;
    for (auto _ : state)
    {
        filter.tagStateChanged("Tag7", 1);
        shown = open.browser->getResultsList().getItems().size();

        state.PauseTiming();
        filter.tagStateChanged("Tag7", 2);
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(FilterByOneTag)->Unit(benchmark::kMillisecond);

void TypeOneCharacterIntoTheSearch(benchmark::State& state)
{
    OpenBrowser open;
    auto& search = open.browser->getSearchInput();
    int shown = 0;
    for (auto _ : state)
    {
        search.setText("7", true);
        shown = open.browser->getResultsList().getItems().size();

        state.PauseTiming();
        search.setText({}, true);
        state.ResumeTiming();
    }
    state.counters["shown"] = shown;
}
BENCHMARK(TypeOneCharacterIntoTheSearch)->Unit(benchmark::kMillisecond);

constexpr int manyTags = 100000;

/** Folders whose one user preset carries 100,000 distinct tags (a 1 MB
    file), and a state with 100,000 pinned names; made once for the run. */
struct TagHeavyLibrary
{
    TagHeavyLibrary()
    {
        auto factory = folders.roots().commonApplicationData.getChildFile("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::File(MIRELUND_FACTORY_PACKAGE).copyFileTo(factory.getChildFile("Presets.t7rpkg"));

        Instance seedInstance(folders.roots());
        auto& user = *seedInstance.plugin().getUserContentSource();
        user.saveCurrentAs("Seed");
        const juce::File folder(seedInstance.plugin().getPresetsFolder(0));
        auto preset = *juce::XmlDocument::parse(folder.getChildFile("Seed.mrprs2"));
        folder.getChildFile("Seed.mrprs2").deleteFile();
        juce::StringArray tags;
        for (int i = 0; i < manyTags; ++i)
            tags.add("T" + juce::String(i));
        preset.setAttribute("tags", tags.joinIntoString("|"));
        folder.getChildFile("Tagged.mrprs2").replaceWithText(preset.toString());

        pinnedState = juce::ValueTree("ContentSource");
        pinnedState.setProperty("name", "User", nullptr);
        juce::ValueTree pins("UserAttributes");
        pins.setProperty("name", "pinned", nullptr);
        for (int i = 0; i < manyTags; ++i)
        {
            juce::ValueTree item("item");
            item.setProperty("name", "Pinned " + juce::String(i), nullptr);
            pins.appendChild(item, nullptr);
        }
        pinnedState.appendChild(pins, nullptr);
    }

    TestFolders folders;
    juce::ValueTree pinnedState;
};

TagHeavyLibrary& tagHeavyLibrary()
{
    static TagHeavyLibrary shared;
    return shared;
}

// Opening the browser of a new instance whose library holds a preset with
// 100,000 tags: collecting the tags and merging them into the filter design
// as "tags in use" must stay linear (it took about a minute when it was not).
void OpenBrowserWithHundredThousandTags(benchmark::State& state)
{
    auto& heavy = tagHeavyLibrary();
    for (auto _ : state)
    {
        state.PauseTiming();
        auto instance = std::make_unique<Instance>(heavy.folders.roots());
        auto& editor = *instance->plugin().getEditor();
        editor.setSize(1180, 1170);
        drainMessageLoop();
        state.ResumeTiming();

        auto* browser = editor.getBrowser(0);
        browser->setBounds(0, 0, 1180, 580);
        browser->open(false, &editor);
        drainMessageLoop();

        state.PauseTiming();
        benchmark::DoNotOptimize(browser->getFiltersEditor().getDesign().getAllTags().size());
        instance.reset();
        state.ResumeTiming();
    }
    state.counters["tags"] = manyTags;
}
BENCHMARK(OpenBrowserWithHundredThousandTags)->Unit(benchmark::kMillisecond)->Iterations(3);

// A refresh of an open browser over that library (what every change
// notification costs): tag collection, the "tags in use" merge, the query.
void RefreshBrowserWithHundredThousandTags(benchmark::State& state)
{
    Instance instance(tagHeavyLibrary().folders.roots());
    auto& editor = *instance.plugin().getEditor();
    editor.setSize(1180, 1170);
    auto* browser = editor.getBrowser(0);
    browser->setBounds(0, 0, 1180, 580);
    browser->open(false, &editor);
    drainMessageLoop();
    for (auto _ : state)
    {
        browser->refresh();
        drainMessageLoop();
    }
}
BENCHMARK(RefreshBrowserWithHundredThousandTags)->Unit(benchmark::kMillisecond)->Iterations(3);

// Restoring 100,000 pinned names from a plug-in state into the user source.
void RestoreHundredThousandPins(benchmark::State& state)
{
    Instance instance(tagHeavyLibrary().folders.roots());
    auto& user = *instance.plugin().getUserContentSource();
    user.refresh(true);
    for (auto _ : state)
        user.fromValueTree(tagHeavyLibrary().pinnedState);
}
BENCHMARK(RestoreHundredThousandPins)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

// The GUI classes need JUCE set up for the whole run.
int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
