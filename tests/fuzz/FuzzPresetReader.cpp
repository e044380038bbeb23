// libFuzzer target: preset files as they arrive from users, imports and
// packages. Any bytes must read into a preset (or none) without crashing,
// and whatever was read must write back and read again to the same entries.
#include "content/Preset.h"
#include "content/UntrustedText.h"
#include "parameters/MirelundParameterManager.h"

#include <cstdint>
#include <cstdlib>

namespace
{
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    juce::MemoryInputStream stream(data, size, false);
    const Preset preset(stream, manager(), false, "Fuzz");

    const auto text = preset.toXmlText(manager());
    const Preset again(text, manager(), false, "Fuzz");
    if (again.getEntries().size() != preset.getEntries().size() || again.getTags() != preset.getTags() ||
        again.getRating() != preset.getRating())
        std::abort();

    const Preset header(UntrustedText::fromBytes(data, size), manager(), true, "Fuzz");
    if (!header.getEntries().isEmpty())
        std::abort();
    return 0;
}
