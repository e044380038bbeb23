#pragma once

#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"
#include "parameters/PresetValues.h"
#include "support/MessageLoop.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mirelund::test
{
/** Records every notification with the thread it arrived on. Thread-safe, so
    it can sit in the synchronous list of a parameter set from another thread. */
class RecordingListener : public Parameter::Listener
{
public:
    struct Event
    {
        std::string kind;
        int index;
        std::thread::id thread;
    };

    void parameterChanged (Parameter& p) override { record ("changed", p); }
    void parameterGestureStarted (Parameter& p) override { record ("started", p); }
    void parameterGestureEnded (Parameter& p) override { record ("ended", p); }

    std::vector<Event> events() const
    {
        const std::lock_guard<std::mutex> guard (mutex);
        return recorded;
    }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> result;
        for (const auto& e : events())
            result.push_back (e.kind);
        return result;
    }

    int count (const std::string& kind) const
    {
        const auto all = events();
        return (int) std::count_if (all.begin(), all.end(), [&] (const Event& e) { return e.kind == kind; });
    }

    void clear()
    {
        const std::lock_guard<std::mutex> guard (mutex);
        recorded.clear();
    }

private:
    void record (const char* kind, Parameter& p)
    {
        const std::lock_guard<std::mutex> guard (mutex);
        recorded.push_back ({ kind, p.getIndex(), std::this_thread::get_id() });
    }

    mutable std::mutex mutex;
    std::vector<Event> recorded;
};

/** A minimal preset: (index, text) entries in stored order. */
class TestPresetValues : public PresetValues
{
public:
    std::vector<std::pair<int, juce::String>> entries;

    int getNumValues() const override { return (int) entries.size(); }
    int getValueIndex (int i) const override { return entries[(size_t) i].first; }
    juce::String getValueText (int i) const override { return entries[(size_t) i].second; }
    void clearValues() override { entries.clear(); }
    void addValue (int index, const juce::String& text) override { entries.emplace_back (index, text); }
    void sortValuesByIndex() override
    {
        std::stable_sort (entries.begin(), entries.end(), [] (auto& a, auto& b) { return a.first < b.first; });
    }
};

/** A ParameterManager over a definition held in memory for the manager's life. */
class DefinitionManager
{
public:
    explicit DefinitionManager (const juce::String& xml) : bytes (xml.toRawUTF8(), xml.getNumBytesAsUTF8())
    {
        create();
    }

    explicit DefinitionManager (const juce::File& file)
    {
        file.loadFileAsData (bytes);
        create();
    }

    ParameterManager& operator*() { return *manager; }
    ParameterManager* operator->() { return manager.get(); }

private:
    void create()
    {
        manager = std::make_unique<ParameterManager> (static_cast<const char*> (bytes.getData()), bytes.getSize());
        manager->loadDefinition();
    }

    juce::MemoryBlock bytes;
    std::unique_ptr<ParameterManager> manager;
};

/** Index ranges written as a braced list: ranges ({ { 0, 28 }, { 40, 41 } }). */
inline IndexRanges ranges (std::initializer_list<IndexRange> list)
{
    IndexRanges result;
    for (const auto& range : list)
        result.add (range);
    return result;
}

/** The number of common parameters every manager starts with. */
constexpr int numCommonParameters = 9;

/** A fixture file of this subsystem's test data. */
inline juce::File parameterTestData (const char* name)
{
    return juce::File (MIRELUND_TEST_DATA_DIR).getChildFile ("parameters").getChildFile (name);
}
} // namespace mirelund::test
