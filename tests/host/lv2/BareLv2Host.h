#pragma once

#include <lilv/lilv.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace mirelund::test
{
/** A bare LV2 host built on lilv, the library Ardour and jalv load plug-ins
    with. It does with a plug-in's properties what those hosts do: sends
    patch:Get (when they open their generic controls) and patch:Set (a user's
    change), and reads the patch:Set messages the plug-in sends back. JUCE's
    own LV2 host hides these messages, so the property protocol itself is
    tested here. Audio is silence; one instance per host. */
class BareLv2Host
{
public:
    /** A property value the plug-in reported: the property's URI and value. */
    using Report = std::pair<std::string, float>;

    /** Loads the bundle and instantiates the plug-in with the features JUCE's
        LV2 client requires (urid:map, options, bounded block length). */
    BareLv2Host (const std::string& bundleFolder, const std::string& pluginUri, double sampleRate, int maxBlockSize);
    ~BareLv2Host();

    /** The plug-in was found and instantiated. */
    bool isRunning() const noexcept { return instance != nullptr; }

    /** Queues a patch:Get for the plug-in's properties, sent with the next run. */
    void queuePatchGet();
    /** Queues a patch:Set of a float property, sent with the next run. */
    void queuePatchSet (const std::string& propertyUri, float value);

    /** Runs one block of silence and returns the patch:Set messages the
        plug-in wrote, in order. */
    std::vector<Report> run (uint32_t numSamples);

    /** The plug-in instance's handle: what a UI asking for instance access gets. */
    void* getInstanceHandle() const noexcept;
    /** The host's URID map, which a UI it opens shares. */
    LV2_URID_Map* getUridMap() noexcept { return &mapFeatureData; }

    /** The value of the plug-in's latency output port after the last run. */
    float getReportedLatency() const noexcept { return latency; }

    /** A saved plug-in state (lilv's), freed with the handle. */
    using State = std::unique_ptr<LilvState, void (*) (LilvState*)>;
    /** The plug-in's whole state, as a host saves it with a session (null on failure). */
    State saveState();
    /** Restores a saved state or a preset into the instance, between runs, as hosts do. */
    void restoreState (const LilvState& state);

    /** A preset the bundle describes for the plug-in: its label and URI. */
    struct PresetEntry
    {
        std::string label, uri;
    };
    /** The presets a host's preset menu lists for the plug-in (lilv's related pset:Preset resources). */
    std::vector<PresetEntry> listPresets();
    /** Reads a listed preset as hosts do before restoring it (null when it cannot be read). */
    State loadPreset (const std::string& presetUri);

private:
    uint32_t map (const char* uri);
    const char* unmap (uint32_t urid) const;
    void connectPorts();
    void appendInputEvent (const void* body, uint32_t size);

    std::deque<std::string> uris; // URID n is uris[n - 1]; a deque keeps unmapped texts in place
    LV2_URID_Map mapFeatureData {};
    LV2_URID_Unmap unmapFeatureData {};
    std::vector<LV2_Options_Option> options;
    int32_t maxBlock = 0;
    int32_t sequenceSize = 65536;
    float optionSampleRate = 0.0f;

    LilvWorld* world = nullptr;
    LilvInstance* instance = nullptr;
    const LilvPlugin* plugin = nullptr;

    std::vector<std::vector<float>> audio;
    std::vector<uint64_t> inputSequence, outputSequence; // 8-byte aligned atom buffers
    float latency = -1.0f, freeWheeling = 0.0f, enabled = 1.0f;
};
} // namespace mirelund::test
