// The plug-in state document and the host chunk that carries it.
#include "plugin/BasePlugin.h"

#include "content/Preset.h"
#include "content/UntrustedText.h"
#include "editor/BasePluginEditor.h"

#include <utility>

namespace
{
constexpr const char* stateTag = "PluginState";
constexpr const char* qualityTag = "ProcessingQuality";
constexpr const char* parametersTag = "ParametersState";
constexpr const char* notPresetableTag = "NotPresetableParams";
constexpr const char* midiMapTag = "MidiControlMap";

/** The "Preset" inside a section of the state, read in full. Unlike preset
    files, the state stores the preset's name in the element; null when the
    section or its preset is missing. */
std::unique_ptr<Preset> readSectionPreset (const juce::XmlElement& state, const char* sectionTag,
                                           const ParameterManager& manager)
{
    const auto* section = state.getChildByName (sectionTag);
    const auto* element = section != nullptr ? section->getChildByName ("Preset") : nullptr;
    if (element == nullptr)
        return nullptr;

    auto preset = std::make_unique<Preset>();
    preset->readFromXml (element, manager, false);
    preset->setName (element->getStringAttribute ("name"));
    return preset;
}

void addSection (juce::XmlElement& state, const char* sectionTag, std::unique_ptr<juce::XmlElement> content)
{
    state.createNewChildElement (sectionTag)->addChildElement (content.release());
}
} // namespace

bool BasePlugin::isValidStateXml (const juce::XmlElement& element) const
{
    // A missing attribute reads as the empty text, which no product is named.
    return element.hasTagName (stateTag)
        && element.getStringAttribute ("application").equalsIgnoreCase (getProductName());
}

std::unique_ptr<juce::XmlElement> BasePlugin::createStateXml (bool forDefaultState)
{
    auto state = std::make_unique<juce::XmlElement> (stateTag);
    state->setAttribute ("application", getProductName());

    if (qualityParameter != nullptr)
    {
        Preset quality;
        quality.addParameter (realtimeQuality);
        quality.addParameter (offlineQuality);
        addSection (*state, qualityTag, quality.createXml (*manager, false));
    }

    for (const auto& [tag, slot] : { std::pair { parametersTag, presetSlot }, std::pair { notPresetableTag, notPresetableSlot } })
    {
        Preset preset;
        fillPresetFromSlot (preset, slot);
        addSection (*state, tag, preset.createXml (*manager, true));
    }

    state->addChildElement (midiControlMap.createXml().release());

    // The flag tells the editor whether it writes a default state; the other
    // sections are the same either way.
    if (editor != nullptr)
    {
        // A restore the editor has not taken over yet is the newest state.
        std::unique_ptr<juce::XmlElement> pending;
        {
            const std::lock_guard<std::mutex> lock (pendingEditorStateLock);
            if (pendingEditorState != nullptr)
                pending = std::make_unique<juce::XmlElement> (*pendingEditorState);
        }
        if (pending != nullptr)
            state->addChildElement (pending.release());
        else if (auto editorState = editor->createState (forDefaultState))
            state->addChildElement (editorState.release());
    }
    return state;
}

void BasePlugin::setStateFromXml (const juce::XmlElement& element)
{
    if (! isValidStateXml (element))
        return;

    // Only the two stored settings are taken; the active quality follows
    // from them through parameterChanged.
    if (const auto quality = readSectionPreset (element, qualityTag, *manager))
        for (const auto& entry : quality->getEntries())
            if (entry.index == realtimeQualityIndex || entry.index == offlineQualityIndex)
                manager->setValueFromText (entry.index, entry.value);

    if (const auto preset = readSectionPreset (element, parametersTag, *manager))
        loadPresetIntoSlot (*preset, presetSlot, true);

    if (const auto preset = readSectionPreset (element, notPresetableTag, *manager))
        loadPresetIntoSlot (*preset, notPresetableSlot, true);

    // A state without a map (older projects) keeps the current assignments.
    if (const auto* map = element.getChildByName (midiMapTag))
        midiControlMap.loadFromXml (map);

    if (editor != nullptr)
        if (const auto* editorState = element.getChildByName (editor->getStateTagName()))
            restoreEditorState (*editorState);
}

void BasePlugin::restoreEditorState (const juce::XmlElement& editorState)
{
    // The editor is a component: it is only touched on the message thread.
    // A host restoring from another thread parks a copy, which the editor's
    // timer takes over; a later restore replaces an earlier one not yet taken.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        takePendingEditorState();
        editor->restoreState (editorState);
        return;
    }
    auto copy = std::make_unique<juce::XmlElement> (editorState);
    const std::lock_guard<std::mutex> lock (pendingEditorStateLock);
    pendingEditorState = std::move (copy);
}

std::unique_ptr<juce::XmlElement> BasePlugin::takePendingEditorState()
{
    const std::lock_guard<std::mutex> lock (pendingEditorStateLock);
    return std::move (pendingEditorState);
}

void BasePlugin::getStateInformation (juce::MemoryBlock& destination)
{
    ++numStateSaves;
    if (const auto state = createStateXml (false))
        juce::AudioProcessor::copyXmlToBinary (*state, destination);
}

void BasePlugin::setStateInformation (const void* data, int sizeInBytes)
{
    ++numStateRestores;
    // Some hosts hand over a single zero byte for "no state".
    if (data == nullptr || sizeInBytes <= 1)
        return;

    // A chunk shorter than its header says was cut off on the way. It is
    // refused whole: JUCE's parser accepts a document cut inside a closing
    // tag, which would apply the sections before the cut and skip the rest.
    if (sizeInBytes >= 8
        && (juce::int64) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)) > sizeInBytes - 8)
        return;

    // The chunk comes from a project file: read through the reader that is
    // safe for any bytes (JUCE's getXmlFromBinary trusts the text's UTF-8).
    if (const auto state = UntrustedText::xmlFromBinaryChunk (data, sizeInBytes))
        setStateFromXml (*state);
}
