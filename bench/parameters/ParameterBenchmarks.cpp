// Costs of the parameter paths the audio and host threads use: reading a
// value (one atomic load), setting a numeric value (no allocation, notifies
// only on change) with and without a synchronous listener, and looking a
// parameter up by index and by name among the flanger's 41 parameters.

#include "parameters/FloatParameter.h"
#include "parameters/MirelundParameterManager.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
/** JUCE's message manager, so that asynchronous notifications are posted as in the plug-in. */
void ensureJuce()
{
    static juce::ScopedJuceInitialiser_GUI juce;
}

/** The flanger's manager after the plug-in shell's additions: 41 parameters. */
MirelundParameterManager& flangerParameters()
{
    static auto* manager = [] {
        ensureJuce();
        auto* m = new MirelundParameterManager();
        m->loadDefinition();
        auto* quality = m->getParameter ("Processing Quality");
        m->addParameter (quality->clone (100009, "Real-time Processing Quality"));
        m->addParameter (quality->clone (100010, "Offline Processing Quality"));
        return m;
    }();
    return *manager;
}

/** A synchronous listener doing what the plug-in's does at least: read the value. */
class ForwardingListener : public Parameter::Listener
{
public:
    void parameterChanged (Parameter& p) override { benchmark::DoNotOptimize (last = p.getValue()); }
    float last = 0.0f;
};

void getFloatValue (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", 0.0f, 1.0f, 0.5f);
    for (auto _ : state)
        benchmark::DoNotOptimize (p.getValue());
}
BENCHMARK (getFloatValue);

void getFloatNormalisedValue (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", -60.0f, 12.0f, 0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize (p.getNormalisedValue());
}
BENCHMARK (getFloatNormalisedValue);

// Every iteration is a real change (two values alternate), so the full
// notification path runs; the asynchronous delivery is posted once and then
// coalesced, as during one audio block.
void setFloatValueNoListener (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", 0.0f, 1.0f, 0.0f);
    float v = 0.25f;
    for (auto _ : state)
    {
        p.setValue (v, true);
        v = 0.75f - v + 0.25f;
    }
}
BENCHMARK (setFloatValueNoListener);

void setFloatValueWithSyncListener (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", 0.0f, 1.0f, 0.0f);
    ForwardingListener listener;
    p.addSyncListener (&listener);
    float v = 0.25f;
    for (auto _ : state)
    {
        p.setValue (v, true);
        v = 0.75f - v + 0.25f;
    }
    p.removeSyncListener (&listener);
}
BENCHMARK (setFloatValueWithSyncListener);

void setFloatNormalisedWithSyncListener (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", -60.0f, 12.0f, 0.0f);
    ForwardingListener listener;
    p.addSyncListener (&listener);
    float n = 0.25f;
    for (auto _ : state)
    {
        p.setNormalisedValue (n, true);
        n = 0.75f - n + 0.25f;
    }
    p.removeSyncListener (&listener);
}
BENCHMARK (setFloatNormalisedWithSyncListener);

// Host automation often repeats the current value: no change, no notification.
void setFloatValueUnchangedWithSyncListener (benchmark::State& state)
{
    ensureJuce();
    FloatParameter p (0, "p", 0.0f, 1.0f, 0.5f);
    ForwardingListener listener;
    p.addSyncListener (&listener);
    for (auto _ : state)
        p.setValue (0.5f, true);
    p.removeSyncListener (&listener);
}
BENCHMARK (setFloatValueUnchangedWithSyncListener);

const int flangerIndexes[] = { 0,      1,      2,      3,      4,      5,      6,      7,      8,      9,     10,
                               11,     12,     13,     14,     15,     16,     17,     18,     19,     20,    21,
                               22,     23,     24,     25,     26,     27,     28,     29,     100000, 100001, 100002,
                               100003, 100004, 100005, 100006, 100007, 100008, 100009, 100010 };

void lookupByIndex (benchmark::State& state)
{
    auto& manager = flangerParameters();
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (manager.getParameter (flangerIndexes[i]));
        i = (i + 1) % std::size (flangerIndexes);
    }
}
BENCHMARK (lookupByIndex);

void lookupByName (benchmark::State& state)
{
    auto& manager = flangerParameters();
    juce::StringArray names;
    for (int index : flangerIndexes)
        names.add (manager.getNameOf (index));
    jassert (names.size() == 41);

    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (manager.getParameter (names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK (lookupByName);
} // namespace
