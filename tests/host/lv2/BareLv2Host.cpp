/*
 * Hosts one LV2 plug-in through lilv, with fixed silent buffers. The constructor maps URIs, builds
 * the options and features, loads the bundle, then instantiates and activates the plug-in.
 * connectPorts points every port at a member buffer once, so those buffers must never be
 * reallocated afterwards. queuePatchGet and queuePatchSet append atom events to the input
 * sequence; run hands both sequences to the plug-in, empties the input and parses patch:Set
 * objects out of the output. The URID features, state saving and preset loading all share the one
 * uris table through map and unmap.
 */
#include "BareLv2Host.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <dlfcn.h>
#include <cstring>

namespace mirelund::test
{
namespace
{
// The capacity in bytes of each atom sequence buffer, the same 65536 that the sequenceSize option
// announces to the plug-in.
constexpr size_t sequenceBytes = 65536;

// Rounds up to a multiple of 8, as atoms are padded: 20 becomes 24, and 24 stays 24.
uint32_t padded (uint32_t size) { return (size + 7u) & ~7u; }
} // namespace

BareLv2Host::BareLv2Host (const std::string& bundleFolder, const std::string& pluginUri, double sampleRate, int maxBlockSize)
    : maxBlock (maxBlockSize), optionSampleRate ((float) sampleRate)
{
    // Both features hand the plug-in this object as the handle, and the lambdas call back into map
    // and unmap, so the host must outlive the instance.
    mapFeatureData = { this, [] (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<BareLv2Host*> (handle)->map (uri); } };
    unmapFeatureData = { this, [] (LV2_URID_Unmap_Handle handle, LV2_URID urid) { return static_cast<BareLv2Host*> (handle)->unmap (urid); } };

    const auto intType = map (LV2_ATOM__Int);
    // Each option points at a member, so the plug-in reads the host's values. The all-zero entry
    // ends the list.
    options = { { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlock },
                { LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType, &sequenceSize },
                { LV2_OPTIONS_INSTANCE, 0, map (LV2_PARAMETERS__sampleRate), sizeof (float), map (LV2_ATOM__Float), &optionSampleRate },
                { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

    world = lilv_world_new();
    // The bundle's file URI gets a trailing slash, as lilv expects for a bundle directory.
    const auto folder = bundleFolder.back() == '/' ? bundleFolder : bundleFolder + "/";
    LilvNode* bundle = lilv_new_file_uri (world, nullptr, folder.c_str());
    lilv_world_load_bundle (world, bundle);
    lilv_node_free (bundle);

    LilvNode* uri = lilv_new_uri (world, pluginUri.c_str());
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
    lilv_node_free (uri);
    // An unknown URI leaves instance null, so isRunning is false and run, saveState and
    // restoreState return at once.
    if (plugin == nullptr)
        return;

    const LV2_Feature mapFeature { LV2_URID__map, &mapFeatureData };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &unmapFeatureData };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, options.data() };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    // Hosts keep a plug-in's library loaded for the process's life; so does
    // this one. Unloaded, the library's own process-wide objects would be
    // reported as leaks with no names to read.
    if (char* library = lilv_file_uri_parse (lilv_node_as_uri (lilv_plugin_get_library_uri (plugin)), nullptr))
    {
        // RTLD_NODELETE keeps the library mapped even after lilv unloads it when the instance is
        // freed. The handle from dlopen is not kept.
        dlopen (library, RTLD_NOW | RTLD_NODELETE);
        lilv_free (library);
    }

    instance = lilv_plugin_instantiate (plugin, sampleRate, features);
    if (instance == nullptr)
        return;
    // Every port is connected before activation, and the buffers stay in place from here on.
    connectPorts();
    lilv_instance_activate (instance);
}

BareLv2Host::~BareLv2Host()
{
    if (instance != nullptr)
    {
        // The instance is deactivated before it is freed, and the world goes last, since plugin
        // comes from it.
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
    lilv_world_free (world);
}

void* BareLv2Host::getInstanceHandle() const noexcept
{
    return instance != nullptr ? lilv_instance_get_handle (instance) : nullptr;
}

uint32_t BareLv2Host::map (const char* uri)
{
    // The search compares std::string with the C text, so the same URI always gets the same URID.
    // URIDs start at 1 because 0 means no URID.
    const auto found = std::find (uris.begin(), uris.end(), uri);
    if (found != uris.end())
        return (uint32_t) (found - uris.begin()) + 1;
    uris.emplace_back (uri);
    // The new URID equals the new size: the third distinct URI gets 3.
    return (uint32_t) uris.size();
}

const char* BareLv2Host::unmap (uint32_t urid) const
{
    // 0 and any URID never handed out give null.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

void BareLv2Host::connectPorts()
{
    // Each buffer is 8192 zeroed 64-bit words. The input starts as an empty sequence whose size
    // covers only the 8-byte body header (unit and pad).
    inputSequence.assign (sequenceBytes / sizeof (uint64_t), 0);
    outputSequence.assign (sequenceBytes / sizeof (uint64_t), 0);
    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (inputSequence.data());
    in->atom = { sizeof (LV2_Atom_Sequence_Body), map (LV2_ATOM__Sequence) };

    LilvNode* audioClass = lilv_new_uri (world, LV2_CORE__AudioPort);
    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    // audio has one entry per port, so audio[index] belongs to port index; ports that are not
    // audio keep an empty vector.
    audio.assign (numPorts, {});
    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index (plugin, index);
        const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (plugin, port));
        void* data = nullptr;
        // Audio ports are matched by class and the rest by symbol. A port that matches nothing is
        // connected to null.
        if (lilv_port_is_a (plugin, port, audioClass))
            data = (audio[index] = std::vector<float> ((size_t) maxBlock, 0.0f)).data();
        else if (symbol == "in")
            data = inputSequence.data();
        else if (symbol == "out")
            data = outputSequence.data();
        else if (symbol == "latency")
            data = &latency;
        else if (symbol == "freeWheeling")
            data = &freeWheeling;
        else if (symbol == "enabled")
            data = &enabled;
        lilv_instance_connect_port (instance, index, data);
    }
    lilv_node_free (audioClass);
}

void BareLv2Host::appendInputEvent (const void* body, uint32_t size)
{
    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (inputSequence.data());
    // An event is an 8-byte time stamp followed by the whole atom. size already counts the atom's
    // header, so a 16-byte patch:Get makes an event of 24 bytes.
    const auto eventBytes = (uint32_t) sizeof (LV2_Atom_Event) - (uint32_t) sizeof (LV2_Atom) + size;
    // An event that would not fit in the buffer is dropped without notice.
    if (sizeof (LV2_Atom) + in->atom.size + padded (eventBytes) > sequenceBytes)
        return;
    // The next event starts after the 8-byte sequence header and the padded body so far. In an
    // empty sequence the body is 8 bytes, so the first event sits at byte 16.
    auto* event = reinterpret_cast<LV2_Atom_Event*> (reinterpret_cast<char*> (in) + sizeof (LV2_Atom) + padded (in->atom.size));
    event->time.frames = 0;
    std::memcpy (&event->body, body, size); // the atom's header and body
    // After one patch:Get the body grows from 8 to 8 + 24 = 32 bytes.
    in->atom.size = padded (in->atom.size) + eventBytes;
}

void BareLv2Host::queuePatchGet()
{
    LV2_Atom_Object get {};
    // A patch:Get carries no properties, so its atom size is just the 8-byte object body (id 0,
    // otype patch:Get).
    get.atom = { sizeof (LV2_Atom_Object_Body), map (LV2_ATOM__Object) };
    get.body = { 0, map (LV2_PATCH__Get) };
    appendInputEvent (&get, sizeof (get));
}

void BareLv2Host::queuePatchSet (const std::string& propertyUri, float value)
{
    // patch:Set { patch:property <uri> ; patch:value value }, laid out as
    // LV2 atoms are: an object body, then key/value pairs padded to 8 bytes.
    struct UridProperty { LV2_Atom_Property_Body head; uint32_t urid, pad; };
    struct FloatProperty { LV2_Atom_Property_Body head; float value; uint32_t pad; };
    struct SetMessage { LV2_Atom_Object object; UridProperty property; FloatProperty value; } set {};
    // The layout is a 16-byte object header plus two 24-byte properties (key, context, an 8-byte
    // atom header, a 4-byte value and 4 bytes of padding), 64 bytes in all.
    static_assert (sizeof (UridProperty) == 24 && sizeof (SetMessage) == 64);

    // The atom size leaves out its own 8-byte header: 64 - 8 = 56.
    set.object.atom = { sizeof (SetMessage) - sizeof (LV2_Atom), map (LV2_ATOM__Object) };
    set.object.body = { 0, map (LV2_PATCH__Set) };
    set.property.head = { map (LV2_PATCH__property), 0, { sizeof (uint32_t), map (LV2_ATOM__URID) } };
    set.property.urid = map (propertyUri.c_str());
    set.value.head = { map (LV2_PATCH__value), 0, { sizeof (float), map (LV2_ATOM__Float) } };
    set.value.value = value;
    appendInputEvent (&set, sizeof (set));
}

std::vector<BareLv2Host::Report> BareLv2Host::run (uint32_t numSamples)
{
    std::vector<Report> reports;
    if (instance == nullptr)
        return reports;

    // The output port's size is its capacity until the plug-in has written.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (outputSequence.data());
    out->atom = { (uint32_t) (sequenceBytes - sizeof (LV2_Atom)), map (LV2_ATOM__Chunk) };
    lilv_instance_run (instance, numSamples);

    auto* in = reinterpret_cast<LV2_Atom_Sequence*> (inputSequence.data());
    // The input is emptied right after the run, so each queued message reaches the plug-in exactly
    // once.
    in->atom.size = sizeof (LV2_Atom_Sequence_Body);

    // If the plug-in wrote no sequence, the type is still Chunk and no reports come back.
    if (out->atom.type != map (LV2_ATOM__Sequence))
        return reports;
    const auto objectType = map (LV2_ATOM__Object), setType = map (LV2_PATCH__Set);
    const auto floatType = map (LV2_ATOM__Float), uridType = map (LV2_ATOM__URID);
    // Only patch:Set objects whose property is a URID and whose value is a float become reports,
    // kept in the order the plug-in wrote them.
    LV2_ATOM_SEQUENCE_FOREACH (out, event)
    {
        if (event->body.type != objectType)
            continue;
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != setType)
            continue;
        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // lv2_atom_object_get takes key and pointer pairs ended by 0 and leaves a key it does not
        // find as null.
        lv2_atom_object_get (object, map (LV2_PATCH__property), &property, map (LV2_PATCH__value), &value, 0);
        if (property == nullptr || value == nullptr || property->type != uridType || value->type != floatType)
            continue;
        const char* uri = unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body);
        // A URID this host never mapped is reported with an empty URI.
        reports.emplace_back (uri != nullptr ? uri : "", reinterpret_cast<const LV2_Atom_Float*> (value)->body);
    }
    return reports;
}

BareLv2Host::State BareLv2Host::saveState()
{
    // A null State still carries lilv_state_free, so both branches return the same handle type.
    if (instance == nullptr)
        return { nullptr, lilv_state_free };
    // The plug-in keeps everything in its state properties; no port values.
    return { lilv_state_new_from_instance (plugin, instance, &mapFeatureData, nullptr, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr),
             lilv_state_free };
}

void BareLv2Host::restoreState (const LilvState& state)
{
    if (instance != nullptr)
        lilv_state_restore (&state, instance, nullptr, nullptr, 0, nullptr);
}

std::vector<BareLv2Host::PresetEntry> BareLv2Host::listPresets()
{
    std::vector<PresetEntry> presets;
    if (plugin == nullptr)
        return presets;
    LilvNode* presetClass = lilv_new_uri (world, LV2_PRESETS__Preset);
    LilvNode* labelProperty = lilv_new_uri (world, "http://www.w3.org/2000/01/rdf-schema#label");
    // Every pset:Preset resource related to the plug-in is loaded so its rdfs:label can be read.
    // The first label is used, or an empty one when there is none.
    LilvNodes* related = lilv_plugin_get_related (plugin, presetClass);
    LILV_FOREACH (nodes, i, related)
    {
        const LilvNode* preset = lilv_nodes_get (related, i);
        lilv_world_load_resource (world, preset);
        LilvNodes* labels = lilv_world_find_nodes (world, preset, labelProperty, nullptr);
        const LilvNode* label = labels != nullptr ? lilv_nodes_get_first (labels) : nullptr;
        // Presets keep lilv's order, and duplicate labels are all kept.
        presets.push_back ({ label != nullptr ? lilv_node_as_string (label) : "", lilv_node_as_uri (preset) });
        lilv_nodes_free (labels);
    }
    lilv_nodes_free (related);
    lilv_node_free (labelProperty);
    lilv_node_free (presetClass);
    return presets;
}

BareLv2Host::State BareLv2Host::loadPreset (const std::string& presetUri)
{
    LilvNode* preset = lilv_new_uri (world, presetUri.c_str());
    // When lilv cannot build the state, the result is a null State that the caller must check.
    State state { lilv_state_new_from_world (world, &mapFeatureData, preset), lilv_state_free };
    lilv_node_free (preset);
    return state;
}
} // namespace mirelund::test
