/*
 * Builds the Mirelund product on LumenrailEffect. It supplies the parameter manager, the flanger
 * core and its editor, the compiled-in default state and the factory preset names. It also exports
 * the entry point that wraps a new instance in a PluginAudioProcessor.
 */
#include "plugin/Mirelund.h"

#include "dsp/MirelundCore.h"
#include "editor/MirelundEditor.h"
#include "parameters/MirelundParameterManager.h"
#include "plugin/PluginAudioProcessor.h"
#include "plugin/programs/MirelundFactoryPrograms.h"
#include "plugin/state/MirelundDefaultState.h"

Mirelund::Mirelund (const FolderRoots& folderRoots)
    : LumenrailEffect (std::make_unique<MirelundParameterManager>(), folderRoots)
{
}

// A host-created instance uses the platform folders, with the machine-wide root replaced only when
// MIRELUND_DATA_ROOT holds an absolute path.
Mirelund::Mirelund() : Mirelund (FolderRoots::fromSystem (dataRootVariable))
{
}

std::unique_ptr<LumenrailEffectCore> Mirelund::createCore()
{
    // The core is handed this plug-in together with its parameter manager and sample-rate context.
    return std::make_unique<MirelundCore> (getParameterManager(), getSampleRateContext(), this);
}

BasePluginEditor* Mirelund::createEditorComponent()
{
    return new MirelundEditor (*this);
}

const char* Mirelund::getDefaultStateData() const
{
    return MirelundDefaultStateResource::data;
}

int Mirelund::getDefaultStateSize() const
{
    return (int) MirelundDefaultStateResource::size;
}

juce::StringArray Mirelund::getFactoryProgramNames() const
{
    juce::StringArray names;
    for (int i = 0; i < MirelundFactoryPrograms::count; ++i)
        names.add (juce::CharPointer_UTF8 (MirelundFactoryPrograms::names[i]));
    return names;
}

// JUCE's plug-in client calls this once per instance the host creates.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginAudioProcessor (std::make_unique<Mirelund>());
}
