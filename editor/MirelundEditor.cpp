#include "editor/MirelundEditor.h"

#include "dsp/MirelundCore.h"
#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"

MirelundEditor::MirelundEditor (BasePlugin& ownerPlugin) : LumenrailEffectEditor (ownerPlugin)
{
}

void MirelundEditor::refreshDisplays (bool visible)
{
    LumenrailEffectEditor::refreshDisplays (visible);

    auto& plugin = getPlugin();
    auto* core = dynamic_cast<MirelundCore*> (plugin.getCore());
    const float frequency = plugin.isPrepared() && core != nullptr ? core->getCurrentBbdFrequency() : 0.0f;
    if (auto* display = getParameterManager().getParameter (bbdFrequencyIndex))
        display->setValue (frequency, true);
}
