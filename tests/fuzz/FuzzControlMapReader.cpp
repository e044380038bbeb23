// libFuzzer target: MIDI CC map files (".mrccmap"), which users share and
// download. Any bytes must read into a map or leave it untouched, and a map
// that was read must write back and read again to the same assignments.
#include "content/UntrustedText.h"
#include "parameters/MirelundParameterManager.h"
#include "plugin/MidiControlMap.h"

#include <cstdint>
#include <cstdlib>

namespace
{
void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Target
{
    Target()
    {
        manager.loadDefinition();
        map.setName("Mirelund");
    }
    MirelundParameterManager manager;
    MidiControlMap map{manager};
};

Target& target()
{
    static auto* instance = new Target();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& t = target();
    const auto before = t.map.createXml()->toString();
    if (!t.map.loadFromText(UntrustedText::fromBytes(data, size)))
    {
        check(t.map.createXml()->toString() == before);
        return 0;
    }

    // Every parameter holds at most one controller.
    for (int c = 0; c < MidiControlMap::numControllers; ++c)
        if (auto* p = t.map.getParameter(c))
            check(t.map.getController(p) == c);

    const auto written = t.map.createXml()->toString();
    MidiControlMap again(t.manager);
    again.setName("Mirelund");
    check(again.loadFromText(written));
    check(again.createXml()->toString() == written);
    return 0;
}
