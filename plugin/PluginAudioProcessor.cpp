#include "plugin/PluginAudioProcessor.h"

#include "editor/AudioProcessorEditorWrapper.h"
#include "editor/BasePluginEditor.h"
#include "parameters/ParameterGroup.h"

#include <map>

PluginAudioProcessor::PluginAudioProcessor (std::unique_ptr<BasePlugin> pluginToOwn)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      plugin (std::move (pluginToOwn)),
      programNames (plugin->getFactoryProgramNames())
{
    jassert (plugin != nullptr);
    plugin->setProcessor (this);
    plugin->initialise();
    createHostParameters();
    plugin->initCore();
    plugin->completeInitialisation();
    setLatencySamples (plugin->getLatency());
}

PluginAudioProcessor::~PluginAudioProcessor()
{
    plugin->shutdown();
    plugin.reset();
}

void PluginAudioProcessor::createHostParameters()
{
    const bool numericText = juce::PluginHostType().isLogic();
    const auto& groups = plugin->getParameterManager().getGroups();

    // Grouped parameters go into one host group per manager group, added
    // after the ungrouped ones in ascending group number.
    std::map<int, std::unique_ptr<juce::AudioProcessorParameterGroup>> hostGroups;
    for (int slot = 0; slot < plugin->getNumHostParameters(); ++slot)
    {
        auto parameter = std::make_unique<PluginAudioProcessorParameter> (*plugin, slot, numericText);
        slotParameters.add (parameter.get());

        int groupNumber = -1;
        if (auto* p = plugin->getHostSlots().getParameter (slot))
            for (int g = 0; g < groups.size() && groupNumber < 0; ++g)
                if (groups.getReference (g).contains (p->getIndex()))
                    groupNumber = g;

        if (groupNumber < 0)
        {
            addParameter (parameter.release());
            continue;
        }
        auto& group = hostGroups[groupNumber];
        if (group == nullptr)
            group = std::make_unique<juce::AudioProcessorParameterGroup> ("g" + juce::String (groupNumber),
                                                                          groups.getReference (groupNumber).name, "");
        group->addChild (std::move (parameter));
    }
    for (auto& entry : hostGroups)
        addParameterGroup (std::move (entry.second));
}

PluginAudioProcessor::PluginAudioProcessorParameter* PluginAudioProcessor::getSlotParameter (int slot) const noexcept
{
    return juce::isPositiveAndBelow (slot, slotParameters.size()) ? slotParameters.getUnchecked (slot) : nullptr;
}

juce::AudioProcessorEditor* PluginAudioProcessor::createEditor()
{
    auto* editor = plugin->getEditor();
    return editor != nullptr ? new AudioProcessorEditorWrapper (*this, *editor) : nullptr;
}

const juce::String PluginAudioProcessor::getName() const
{
    return plugin->getProductName();
}

void PluginAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    plugin->prepareToPlay (sampleRate, maximumExpectedSamplesPerBlock);
    // JUCE's LV2 client prepares right after instantiation, once it listens.
    reportValuesToLv2Host();
}

void PluginAudioProcessor::reportValuesToLv2Host()
{
    // LV2 hosts know no parameter value until the plug-in sends it (JUCE's
    // client turns each notification into a patch:Set on the next run); a
    // host would otherwise show zeros and jump the sound when first touched.
    if (wrapperType != wrapperType_LV2)
        return;
    for (auto* parameter : slotParameters)
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void PluginAudioProcessor::releaseResources()
{
    plugin->releaseResources();
}

void PluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    plugin->processBlock (buffer, midi, false);
}

void PluginAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    plugin->processBlock (buffer, midi, true);
}

bool PluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return plugin->isBusesLayoutSupported (layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet());
}

void PluginAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    plugin->getStateInformation (destination);
}

void PluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    plugin->setStateInformation (data, sizeInBytes);
    currentProgram.store (findProgramOfCurrentPreset());
    // Restored values equal to the previous ones notify nobody; an LV2 host
    // restoring a session must still learn every value.
    reportValuesToLv2Host();
}

//==============================================================================
int PluginAudioProcessor::getNumPrograms()
{
    return juce::jmax (1, programNames.size());
}

int PluginAudioProcessor::getCurrentProgram()
{
    return currentProgram.load();
}

const juce::String PluginAudioProcessor::getProgramName (int index)
{
    return programNames[index];
}

void PluginAudioProcessor::setCurrentProgram (int index)
{
    if (! juce::isPositiveAndBelow (index, programNames.size()))
        return;
    if (! plugin->loadFactoryPreset (programNames[index]))
        return;
    currentProgram.store (index);
    // Values the preset leaves as they were notify nobody; an LV2 host
    // loading one of the bundle's presets must still learn every value.
    reportValuesToLv2Host();
    updateHostDisplay (ChangeDetails().withProgramChanged (true));
}

int PluginAudioProcessor::findProgramOfCurrentPreset() const
{
    const auto nameIndex = plugin->getPresetSlot (BasePlugin::presetSlot).nameParameterIndex;
    const auto* nameParameter = plugin->getParameterManager().getParameter (nameIndex);
    if (nameParameter == nullptr)
        return 0;
    // A changed preset shows its name behind the change mark: still that program.
    auto name = nameParameter->getValueText();
    if (name.startsWithChar ('*'))
        name = name.substring (1);
    return juce::jmax (0, programNames.indexOf (name));
}

void PluginAudioProcessor::notifyHostOfSlotChange (int slot, float normalisedValue)
{
    // JUCE passes the value back through the slot's setValue (marked as the
    // host's, so the parameter is not set twice) and then tells the host.
    if (auto* parameter = getSlotParameter (slot))
        parameter->setValueNotifyingHost (normalisedValue);
}

void PluginAudioProcessor::beginSlotGesture (int slot)
{
    if (auto* parameter = getSlotParameter (slot))
        parameter->beginChangeGesture();
}

void PluginAudioProcessor::endSlotGesture (int slot)
{
    if (auto* parameter = getSlotParameter (slot))
        parameter->endChangeGesture();
}
