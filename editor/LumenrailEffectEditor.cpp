#include "editor/LumenrailEffectEditor.h"

#include "dsp/LumenrailEffectCore.h"
#include "plugin/BasePlugin.h"

LumenrailEffectEditor::LumenrailEffectEditor (BasePlugin& ownerPlugin) : BasePluginEditor (ownerPlugin)
{
}

float LumenrailEffectEditor::decayLevel (float level) noexcept
{
    if (level <= 0.0f)
        return level;
    return level > meterFloor ? level * meterReleaseFactor : 0.0f;
}

void LumenrailEffectEditor::refreshDisplays (bool visible)
{
    BasePluginEditor::refreshDisplays (visible);

    auto& plugin = getPlugin();
    auto* core = dynamic_cast<LumenrailEffectCore*> (plugin.getCore());
    const bool playing = plugin.isPrepared() && core != nullptr;
    if (playing)
    {
        leftLevel = core->getLeftLevel();
        rightLevel = core->getRightLevel();
    }

    showMeterLevels();

    // Released: the core publishes nothing any more, so the meters fall
    // back on their own instead of freezing at the last level.
    if (! playing)
    {
        leftLevel = decayLevel (leftLevel);
        rightLevel = decayLevel (rightLevel);
    }
}
