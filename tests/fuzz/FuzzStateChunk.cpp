// libFuzzer target: host chunks. The bytes go through the safe reader of
// JUCE's binary XML container (JUCE's own getXmlFromBinary overreads on
// truncated UTF-8), and the preset parts of a "PluginState" document are
// applied to a preset slot of the flanger's parameters, as a restore does.
#include "content/Preset.h"
#include "content/PresetSlotBinding.h"
#include "content/UntrustedText.h"
#include "parameters/MirelundParameterManager.h"

#include <cstdint>

namespace
{
struct Target
{
    Target()
    {
        manager.loadDefinition();
        slot = std::make_unique<PresetSlotBinding>(manager, ParameterManager::presetNameIndex,
                                                   IndexRanges{IndexRange{0, 28}});
    }
    MirelundParameterManager manager;
    std::unique_ptr<PresetSlotBinding> slot;
};

Target& target()
{
    static auto* instance = new Target();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size <= 1)
        return 0;

    auto& t = target();
    const auto state = UntrustedText::xmlFromBinaryChunk(data, (int) size);
    if (state == nullptr || !state->hasTagName("PluginState"))
        return 0;

    for (const auto* part : {"ProcessingQuality", "ParametersState", "NotPresetableParams"})
        if (auto* element = state->getChildByName(part))
        {
            Preset preset;
            preset.readFromXml(element->getChildByName("Preset"), t.manager, false);
            preset.setName(element->getChildByName("Preset") != nullptr
                               ? element->getChildByName("Preset")->getStringAttribute("name")
                               : juce::String());
            t.slot->applyPreset(preset, true);
        }

    // Whatever was applied must be a consistent, complete slot again.
    Preset filled;
    t.slot->fillPreset(filled);
    if (filled.getEntries().size() != 28)
        std::abort();
    return 0;
}
