// lv2time: runs a stereo WAV-less test signal through an LV2 plug-in in
// blocks of 512 frames and reports the CPU time spent inside run() only.
//
//   lv2time <plugin-uri> <seconds> [--per-channel] [--state-replace FROM TO]...
//
// --per-channel runs one instance per channel (for mono plug-ins) and adds
// their times. --state-replace edits the plug-in's saved state text (JUCE
// plug-ins store their state as a base64 block holding an XML document)
// before restoring it, e.g. to pick a processing quality that is not a port.
// Control inputs keep their default values. Output: "<ns per stereo frame> <peak>".

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr uint32_t blockSize = 512;

// URIDs start at 1, so names[id - 1] holds the URI for id. Mapping a URI seen before returns its
// existing id. unmap returns null for 0 and for any id never handed out.
struct UridMap
{
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> names;

    static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto* self = static_cast<UridMap*> (handle);
        auto [it, inserted] = self->ids.emplace (uri, (LV2_URID) self->names.size() + 1);
        if (inserted)
            self->names.push_back (uri);
        return it->second;
    }

    static const char* unmap (LV2_URID_Unmap_Handle handle, LV2_URID id)
    {
        auto* self = static_cast<UridMap*> (handle);
        return id >= 1 && id <= self->names.size() ? self->names[id - 1].c_str() : nullptr;
    }
};

// JUCE's MemoryBlock base64 flavour: "<size>.<chars>", 6 bits per char, little-endian bit order.
const char* juceTable = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// The size before the dot fixes the output length: bits beyond it are dropped, and bytes that
// receive no bits stay zero. Characters not in the table are skipped. Scanning stops at a NUL
// character, which matters because strchr would otherwise match the table's terminator.
std::vector<unsigned char> juceBase64Decode (const std::string& text)
{
    const auto dot = text.find ('.');
    if (dot == std::string::npos)
        return {};
    std::vector<unsigned char> bytes ((size_t) std::atoi (text.substr (0, dot).c_str()), 0);
    size_t bit = 0;
    for (size_t i = dot + 1; i < text.size() && text[i] != 0; ++i)
    {
        const char* p = std::strchr (juceTable, text[i]);
        if (p == nullptr)
            continue;
        const int value = (int) (p - juceTable);
        for (int b = 0; b < 6; ++b, ++bit)
            if ((value >> b) & 1 && bit / 8 < bytes.size())
                bytes[bit / 8] |= (unsigned char) (1u << (bit % 8));
    }
    return bytes;
}

// Packs stream bit i*6+b into bit b of character i. The character count is ceil(bits / 6). For
// example, 109 bytes are 872 bits, so (872 + 5) / 6 = 146 characters.
std::string juceBase64Encode (const std::vector<unsigned char>& bytes)
{
    std::string text = std::to_string (bytes.size()) + ".";
    const size_t chars = (bytes.size() * 8 + 5) / 6;
    for (size_t i = 0; i < chars; ++i)
    {
        int value = 0;
        for (int b = 0; b < 6; ++b)
        {
            const size_t bit = i * 6 + (size_t) b;
            if (bit / 8 < bytes.size() && ((bytes[bit / 8] >> (bit % 8)) & 1))
                value |= 1 << b;
        }
        text += juceTable[value];
    }
    return text;
}

struct StateBlob
{
    // Holds one entry per key, so a second store under the same key replaces the first. The flags
    // passed to store are ignored.
    std::map<LV2_URID, std::pair<std::string, LV2_URID>> values; // key -> (data, type)

    static LV2_State_Status store (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
    {
        static_cast<StateBlob*> (handle)->values[key] = { std::string (static_cast<const char*> (value), size), type };
        return LV2_STATE_SUCCESS;
    }

    static const void* retrieve (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags)
    {
        auto& values = static_cast<StateBlob*> (handle)->values;
        auto it = values.find (key);
        if (it == values.end())
            return nullptr;
        *size = it->second.first.size();
        *type = it->second.second;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return it->second.first.data();
    }
};

// controls is sized to the full port count and indexed by port number. It is never resized after
// ports are connected to its elements, so those pointers stay valid. Each atom buffer is 8192
// words of uint64_t, which is 64 KiB.
struct Instance
{
    LilvInstance* instance = nullptr;
    std::vector<float> controls;
    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<std::vector<uint64_t>> atoms; // 8-byte aligned storage
};

// Thread CPU time, so only the work done on this thread inside run() is counted and sleeping or
// waiting is not.
double cpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + (double) t.tv_nsec * 1.0e-9;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf (stderr, "usage: lv2time <plugin-uri> <seconds> [--per-channel] [--state-replace FROM TO]...\n");
        return 2;
    }

    const std::string uri = argv[1];
    const double seconds = std::atof (argv[2]);
    bool perChannel = false;
    std::vector<std::pair<std::string, std::string>> replacements;
    // --state-replace is taken only when two more arguments follow it. Any other argument is
    // ignored without a message.
    for (int i = 3; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--per-channel")
            perChannel = true;
        else if (arg == "--state-replace" && i + 2 < argc)
        {
            replacements.emplace_back (argv[i + 1], argv[i + 2]);
            i += 2;
        }
    }

    LilvWorld* world = lilv_world_new();
    lilv_world_load_all (world);
    LilvNode* uriNode = lilv_new_uri (world, uri.c_str());
    const LilvPlugin* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uriNode);
    if (plugin == nullptr)
    {
        std::fprintf (stderr, "plug-in not found: %s\n", uri.c_str());
        return 1;
    }

    UridMap urids;
    LV2_URID_Map mapData { &urids, UridMap::map };
    LV2_URID_Unmap unmapData { &urids, UridMap::unmap };
    // The same value is given for both the maximum and the nominal block length, so every full
    // block is 512 frames.
    const int32_t maxBlock = (int32_t) blockSize, minBlock = 1;
    const float rateValue = (float) sampleRate;
    const LV2_URID atomInt = UridMap::map (&urids, LV2_ATOM__Int);
    const LV2_URID atomFloat = UridMap::map (&urids, LV2_ATOM__Float);
    const LV2_URID atomSequence = UridMap::map (&urids, LV2_ATOM__Sequence);
    const LV2_URID atomChunk = UridMap::map (&urids, LV2_ATOM__Chunk);
    LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, UridMap::map (&urids, LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), atomInt, &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, UridMap::map (&urids, LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), atomInt, &minBlock },
        { LV2_OPTIONS_INSTANCE, 0, UridMap::map (&urids, LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), atomInt, &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, UridMap::map (&urids, "http://lv2plug.in/ns/ext/parameters#sampleRate"), sizeof (float), atomFloat, &rateValue },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    LV2_Feature mapFeature { LV2_URID__map, &mapData };
    LV2_Feature unmapFeature { LV2_URID__unmap, &unmapData };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
    // This feature tells the plug-in that run() never gets more frames than the maximum block
    // length.
    LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    const LV2_Feature* features[] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    LilvNode* audioClass = lilv_new_uri (world, LILV_URI_AUDIO_PORT);
    LilvNode* controlClass = lilv_new_uri (world, LILV_URI_CONTROL_PORT);
    LilvNode* inputClass = lilv_new_uri (world, LILV_URI_INPUT_PORT);
    LilvNode* atomClass = lilv_new_uri (world, LV2_ATOM__AtomPort);

    const uint32_t numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<float> minimum (numPorts), maximum (numPorts), defaults (numPorts);
    lilv_plugin_get_port_ranges_float (plugin, minimum.data(), maximum.data(), defaults.data());

    // With --per-channel, two instances run and each one is fed one channel of the test signal.
    const int numInstances = perChannel ? 2 : 1;
    std::vector<Instance> instances ((size_t) numInstances);
    for (auto& inst : instances)
    {
        inst.instance = lilv_plugin_instantiate (plugin, sampleRate, features);
        if (inst.instance == nullptr)
        {
            std::fprintf (stderr, "could not instantiate %s\n", uri.c_str());
            return 1;
        }
        inst.controls.assign (numPorts, 0.0f);
        inst.atoms.resize (numPorts);
        for (uint32_t p = 0; p < numPorts; ++p)
        {
            const LilvPort* port = lilv_plugin_get_port_by_index (plugin, p);
            const bool isInput = lilv_port_is_a (plugin, port, inputClass);
            if (lilv_port_is_a (plugin, port, audioClass))
            {
                auto& list = isInput ? inst.audioIn : inst.audioOut;
                list.emplace_back (blockSize, 0.0f);
                lilv_instance_connect_port (inst.instance, p, list.back().data());
            }
            else if (lilv_port_is_a (plugin, port, controlClass))
            {
                // A control port with no declared default reads as NaN from lilv, so it starts at
                // 0.
                inst.controls[p] = std::isnan (defaults[p]) ? 0.0f : defaults[p];
                lilv_instance_connect_port (inst.instance, p, &inst.controls[p]);
            }
            else if (lilv_port_is_a (plugin, port, atomClass))
            {
                inst.atoms[p].assign (8192, 0);
                lilv_instance_connect_port (inst.instance, p, inst.atoms[p].data());
            }
            else
            {
                lilv_instance_connect_port (inst.instance, p, nullptr);
            }
        }
        // The audio vectors may have moved while growing: connect again.
        size_t in = 0, out = 0;
        for (uint32_t p = 0; p < numPorts; ++p)
        {
            const LilvPort* port = lilv_plugin_get_port_by_index (plugin, p);
            if (lilv_port_is_a (plugin, port, audioClass))
            {
                const bool isInput = lilv_port_is_a (plugin, port, inputClass);
                lilv_instance_connect_port (inst.instance, p, isInput ? inst.audioIn[in++].data() : inst.audioOut[out++].data());
            }
        }

        // The state is edited before activate. It is saved, each entry is decoded, the
        // replacements are applied, the entry is re-encoded, and the result is restored into the
        // same instance.
        if (! replacements.empty())
        {
            const auto* state = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (inst.instance, LV2_STATE__interface));
            if (state == nullptr)
            {
                std::fprintf (stderr, "no state interface\n");
                return 1;
            }
            StateBlob blob;
            state->save (lilv_instance_get_handle (inst.instance), StateBlob::store, &blob, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features);
            if (blob.values.empty())
            {
                std::fprintf (stderr, "the plug-in saved no state\n");
                return 1;
            }
            for (auto& [key, entry] : blob.values)
            {
                auto bytes = juceBase64Decode (entry.first);
                // A block needs its 8 header bytes plus the trailing zero, so 9 bytes or fewer
                // cannot hold any text.
                if (bytes.size() <= 9)
                {
                    std::fprintf (stderr, "state entry of %zu bytes is not a JUCE state block\n", entry.first.size());
                    return 1;
                }
                std::string xml (bytes.begin() + 8, bytes.end() - 1); // after magic and length, before the final zero
                if (std::getenv ("LV2TIME_DUMP_STATE") != nullptr)
                    std::fprintf (stderr, "%s\n", xml.c_str());
                for (const auto& [from, to] : replacements)
                {
                    size_t hits = 0;
                    // Searching resumes after the inserted text, so a replacement that contains
                    // its own search text is not matched again. Every occurrence counts as a hit,
                    // and a search text with no hits aborts the run.
                    for (size_t at = xml.find (from); at != std::string::npos; at = xml.find (from, at + to.size()), ++hits)
                        xml.replace (at, from.size(), to);
                    if (hits == 0)
                    {
                        std::fprintf (stderr, "state text not found: %s\n", from.c_str());
                        return 1;
                    }
                }
                std::vector<unsigned char> rebuilt (bytes.begin(), bytes.begin() + 8);
                rebuilt.insert (rebuilt.end(), xml.begin(), xml.end());
                rebuilt.push_back (0);
                // The length field counts only the text. For example, 100 characters of XML give 8
                // + 100 + 1 = 109 bytes and a stored length of 100.
                const uint32_t length = (uint32_t) rebuilt.size() - 9;
                std::memcpy (rebuilt.data() + 4, &length, 4);
                entry.first = juceBase64Encode (rebuilt);
                // The terminating NUL becomes part of the entry's size as retrieve reports it.
                entry.first.push_back ('\0');
            }
            state->restore (lilv_instance_get_handle (inst.instance), StateBlob::retrieve, &blob, 0, features);
        }
        lilv_instance_activate (inst.instance);
    }

    // The same 60 s of program-like material for every plug-in: a slow sweep plus noise.
    const size_t totalFrames = (size_t) (seconds * sampleRate);
    unsigned seed = 12345;
    double phase = 0.0, cpu = 0.0;
    float peak = 0.0f;
    for (size_t done = 0; done < totalFrames; done += blockSize)
    {
        const uint32_t frames = (uint32_t) std::min<size_t> (blockSize, totalFrames - done);
        for (uint32_t i = 0; i < frames; ++i)
        {
            // The sweep frequency moves between 50 and 350 Hz, following a sine with a period of
            // 2π seconds. The phase advances by that frequency divided by the sample rate each
            // frame.
            phase += 2.0 * M_PI * (200.0 + 150.0 * std::sin ((double) (done + i) / sampleRate)) / sampleRate;
            // A linear congruential generator. Its top 24 bits divided by 2^24 fall in [0, 1), and
            // the result is scaled to ±0.05. The noise is added to the left channel and subtracted
            // from the right.
            seed = seed * 1664525u + 1013904223u;
            const float noise = ((float) (seed >> 8) / 16777216.0f - 0.5f) * 0.1f;
            const float left = 0.3f * (float) std::sin (phase) + noise;
            const float right = 0.3f * (float) std::sin (phase * 1.01) - noise;
            if (perChannel)
            {
                instances[0].audioIn[0][i] = left;
                instances[1].audioIn[0][i] = right;
            }
            else
            {
                instances[0].audioIn[0][i] = left;
                // With a single audio input, both writes go to input 0, so the right channel
                // overwrites the left.
                instances[0].audioIn[std::min<size_t> (1, instances[0].audioIn.size() - 1)][i] = right;
            }
        }

        for (auto& inst : instances)
        {
            // Atom inputs: an empty sequence every block; outputs: capacity.
            for (uint32_t p = 0; p < numPorts; ++p)
            {
                // Ports that are not atom ports have an empty buffer and are skipped.
                if (inst.atoms[p].empty())
                    continue;
                auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (inst.atoms[p].data());
                const LilvPort* port = lilv_plugin_get_port_by_index (plugin, p);
                if (lilv_port_is_a (plugin, port, inputClass))
                {
                    sequence->atom.size = sizeof (LV2_Atom_Sequence_Body);
                    sequence->atom.type = atomSequence;
                    sequence->body.unit = 0;
                    sequence->body.pad = 0;
                }
                else
                {
                    // An output sequence is announced as a Chunk whose size is the buffer's
                    // capacity minus the atom header, which tells the plug-in how much room it may
                    // fill.
                    sequence->atom.size = (uint32_t) (inst.atoms[p].size() * 8 - sizeof (LV2_Atom));
                    sequence->atom.type = atomChunk;
                }
            }

            // Only the run() call is timed. Signal generation, atom setup and peak tracking stay
            // outside the measurement.
            const double start = cpuSeconds();
            lilv_instance_run (inst.instance, frames);
            cpu += cpuSeconds() - start;

            for (const auto& channel : inst.audioOut)
                for (uint32_t i = 0; i < frames; ++i)
                    peak = std::max (peak, std::abs (channel[i]));
        }
    }

    for (auto& inst : instances)
    {
        lilv_instance_deactivate (inst.instance);
        lilv_instance_free (inst.instance);
    }

    // CPU time summed over all instances per frame. For example, 0.5 s of CPU over 60 s (2,880,000
    // frames) prints 173.611.
    std::printf ("%.3f %.4f\n", cpu * 1.0e9 / (double) totalFrames, peak);
    lilv_node_free (uriNode);
    lilv_node_free (audioClass);
    lilv_node_free (controlClass);
    lilv_node_free (inputClass);
    lilv_node_free (atomClass);
    lilv_world_free (world);
    return 0;
}
