#include "tools/render/PluginSession.h"

#include "tools/render/ParameterTextCheck.h"

#include "content/ContentSource.h"
#include "content/PackageContent.h"
#include "content/Preset.h"
#include "content/PresetsContent.h"
#include "content/RegularFile.h"
#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"
#include "parameters/MirelundParameterManager.h"
#include "plugin/BasePlugin.h"
#include "plugin/PluginAudioProcessor.h"

// The plug-in's factory function, as JUCE's format wrappers call it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using Outcome = PluginSession::Outcome;

Outcome failure(RenderExitCode code, const juce::String& message)
{
    return {code, message};
}

bool looksLikeXmlText(const juce::MemoryBlock& data)
{
    // The untrusted-text reader also skips a byte-order mark.
    const auto text = UntrustedText::fromBytes(data.getData(), juce::jmin((size_t) 64, data.getSize()));
    return text.trimStart().startsWithChar('<');
}
} // namespace

std::unique_ptr<PluginSession> PluginSession::create(juce::String& error)
{
    std::unique_ptr<PluginSession> session(new PluginSession());
    session->processor.reset(createPluginFilter());
    auto* shell = dynamic_cast<PluginAudioProcessor*>(session->processor.get());
    if (shell == nullptr)
    {
        error = "the plug-in could not be created";
        return nullptr;
    }
    session->plugin = &shell->getPlugin();
    return session;
}

PluginSession::~PluginSession() = default;

Outcome PluginSession::applySettings(const RenderOptions& options)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    if (options.stateFile.isNotEmpty())
        if (auto o = applyStateFile(cwd.getChildFile(options.stateFile)); !o.ok())
            return o;
    if (options.presetName.isNotEmpty())
        if (auto o = loadPresetByName(options.presetName); !o.ok())
            return o;
    if (options.presetFile.isNotEmpty())
        if (auto o = loadPresetFile(cwd.getChildFile(options.presetFile)); !o.ok())
            return o;
    for (auto& assignment : options.settings)
        if (auto o = setParameter(assignment); !o.ok())
            return o;
    if (options.quality.isNotEmpty())
        if (auto o = setOfflineQuality(options.quality); !o.ok())
            return o;
    if (options.mapFile.isNotEmpty())
        if (auto o = loadControlMap(cwd.getChildFile(options.mapFile)); !o.ok())
            return o;
    return {};
}

Outcome PluginSession::applyStateFile(const juce::File& file)
{
    // No real state comes near this; refuse rather than load a huge file.
    constexpr juce::int64 maxStateBytes = 16 * 1024 * 1024;
    juce::MemoryBlock data;
    if (!RegularFile::read(file, data, maxStateBytes))
        return failure(RenderExitCode::settingsError, "cannot read the state file " + file.getFullPathName());

    // A host chunk wraps the XML in JUCE's binary container; a default-state
    // file holds the plain text. Both are outside input and are read through
    // the untrusted-text path (JUCE's own readers trust their bytes).
    auto xml = looksLikeXmlText(data) ? UntrustedText::parseXml(UntrustedText::fromBlock(data))
                                      : UntrustedText::xmlFromBinaryChunk(data.getData(), (int) data.getSize());

    // The plug-in silently ignores a foreign or damaged state, which is right
    // inside a host; on the command line it must be an error.
    const auto product = processor->getName();
    if (xml == nullptr || !xml->hasTagName("PluginState") ||
        !xml->getStringAttribute("application").equalsIgnoreCase(product))
        return failure(RenderExitCode::settingsError, file.getFullPathName() + " is not a saved " + product + " state");

    // The plug-in gets the checked document, in the chunk form a host hands over.
    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary(*xml, chunk);
    processor->setStateInformation(chunk.getData(), (int) chunk.getSize());
    return {};
}

juce::File PluginSession::getFactoryPresetFolder() const
{
    return plugin->getCommonDataFolder().getChildFile("Presets");
}

Outcome PluginSession::loadPresetByName(const juce::String& name)
{
    // The plug-in's own lookup, as its preset browser and arrows use it.
    if (!plugin->loadPresetByName(name, BasePlugin::presetSlot))
    {
        // "Unknown" would mislead when the factory presets were never
        // available: say which package was refused and why.
        if (auto refused = describeRefusedFactoryPackage(); refused.isNotEmpty())
            return failure(RenderExitCode::settingsError, "unknown preset \"" + name + "\": " + refused);
        return failure(RenderExitCode::settingsError, "unknown preset \"" + name +
                                                          "\" (see --list-presets; factory presets are read from " +
                                                          getFactoryPresetFolder().getFullPathName() + ")");
    }
    return {};
}

juce::String PluginSession::describeRefusedFactoryPackage() const
{
    const auto* factory = dynamic_cast<const PackageContent*>(plugin->getFactoryContentSource());
    if (factory == nullptr || factory->getPackage().isValid())
        return {};
    const auto file = PackageContent::findFactoryPackage(getFactoryPresetFolder());
    return "the factory package " + file.getFullPathName() + " was refused (" + factory->getPackage().getProblem() +
           ")";
}

Outcome PluginSession::loadPresetFile(const juce::File& file)
{
    if (!file.existsAsFile())
        return failure(RenderExitCode::settingsError, "preset file not found: " + file.getFullPathName());
    if (!RegularFile::isRegularFile(file, true))
        return failure(RenderExitCode::settingsError, file.getFullPathName() + " is not a regular file");
    if (!PresetsContentDetail::isPresetFile(file))
        return failure(RenderExitCode::settingsError, file.getFullPathName() + " is not a preset file");
    // Read and applied as the user presets folder loads its files.
    Preset preset(file, plugin->getParameterManager(), false);
    plugin->loadPresetIntoSlot(preset, BasePlugin::presetSlot, true);
    return {};
}

Parameter* PluginSession::findParameter(const juce::String& name) const
{
    auto& manager = plugin->getParameterManager();
    if (auto* exact = manager.getParameter(name))
        return exact;
    // Names are typed by hand: forgive letter case when it is unambiguous.
    Parameter* found = nullptr;
    for (int i = 0; i < manager.getNumParameters(); ++i)
        if (auto* p = manager.getParameterAt(i); p != nullptr && p->getName().equalsIgnoreCase(name))
        {
            if (found != nullptr)
                return nullptr;
            found = p;
        }
    return found;
}

Outcome PluginSession::setParameter(const juce::String& assignment)
{
    const auto name = assignment.upToFirstOccurrenceOf("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf("=", false, false).trim();
    auto* parameter = findParameter(name);
    if (parameter == nullptr)
        return failure(RenderExitCode::settingsError,
                       "unknown parameter \"" + name + "\" (see --list-params for the names)");
    if (parameter->getIndex() == MirelundParameterManager::currentBbdFrequency)
        return failure(RenderExitCode::settingsError, "\"" + parameter->getName() + "\" is a display, not a setting");
    // The active quality is re-derived from the offline setting when the
    // render starts; setting it directly would be overwritten.
    if (parameter == plugin->getQualityParameter())
        return setOfflineQuality(value);

    const auto check = ParameterTextCheck::check(*parameter, value);
    if (check.error.isNotEmpty())
        return failure(RenderExitCode::settingsError, check.error);
    parameter->setValueFromText(check.canonicalText, true);
    return {};
}

Outcome PluginSession::setOfflineQuality(const juce::String& quality)
{
    auto* offline = plugin->getOfflineQuality();
    if (offline == nullptr)
        return failure(RenderExitCode::settingsError, "this plug-in has no processing quality");
    const auto check = ParameterTextCheck::check(*offline, quality);
    if (check.error.isNotEmpty())
        return failure(RenderExitCode::settingsError, check.error);
    offline->setValueFromText(check.canonicalText, true);
    return {};
}

Outcome PluginSession::loadControlMap(const juce::File& file)
{
    if (!file.existsAsFile())
        return failure(RenderExitCode::settingsError, "MIDI CC map not found: " + file.getFullPathName());
    if (!plugin->getMidiControlMap().loadFromFile(file))
        return failure(RenderExitCode::settingsError,
                       file.getFullPathName() + " is not a MIDI CC map of " + processor->getName());
    return {};
}

int PluginSession::getNumControllerAssignments() const
{
    int count = 0;
    for (int controller = 0; controller < MidiControlMap::numControllers; ++controller)
        if (plugin->getMidiControlMap().getParameter(controller) != nullptr)
            ++count;
    return count;
}

Outcome PluginSession::saveStateXml(const juce::File& file, bool overwrite)
{
    if (file.existsAsFile() && !overwrite)
        return failure(RenderExitCode::outputError,
                       "the state file exists (use --overwrite to replace it): " + file.getFullPathName());
    juce::MemoryBlock chunk;
    processor->getStateInformation(chunk);
    auto xml = UntrustedText::xmlFromBinaryChunk(chunk.getData(), (int) chunk.getSize());
    if (xml == nullptr)
        return failure(RenderExitCode::renderFailed, "the plug-in returned no state");
    // Through the safe writer: a failure (a full disk, a file-size limit)
    // keeps any old file and leaves no temporary behind.
    const auto text = xml->toString();
    if (auto result = SafeFileWriter::write(
            file, [&](juce::OutputStream& out) { return out.writeText(text, false, false, nullptr); }, overwrite);
        result.failed())
        return failure(RenderExitCode::outputError, "cannot write the state file: " + result.getErrorMessage());
    return {};
}

juce::StringArray PluginSession::describePresets()
{
    juce::StringArray lines;
    auto* user = plugin->getUserContentSource();
    for (auto* source : {user, plugin->getFactoryContentSource()})
    {
        if (source == nullptr)
            continue;
        source->refresh(false); // scans on first use only
        for (auto& item : source->getItems())
        {
            if (source != user && user != nullptr && user->findItem(item.name) != nullptr)
                continue; // shadowed: --preset loads the user's one
            lines.add(source->getName() + "\t" + item.name + "\t" + item.tags.joinIntoString("|"));
        }
    }
    return lines;
}

juce::StringArray PluginSession::describeParameters()
{
    juce::StringArray lines;
    lines.add(juce::String("Name").paddedRight(' ', 30) + " " + juce::String("Value").paddedRight(' ', 10) + " " +
              juce::String("Display").paddedRight(' ', 22) + " Accepts");
    auto& manager = plugin->getParameterManager();
    for (int i = 0; i < manager.getNumParameters(); ++i)
    {
        auto* p = manager.getParameterAt(i);
        // The framework's command parameters (preset buttons, menus) and the
        // engine's frequency display are not settings.
        if (p == nullptr || p->getIndex() == MirelundParameterManager::currentBbdFrequency ||
            (p->getIndex() >= ParameterManager::firstCommonIndex &&
             p->getIndex() < ParameterManager::endOfCommonIndexes))
            continue;
        lines.add(p->getName().paddedRight(' ', 30) + " " + p->getValueText().paddedRight(' ', 10) + " " +
                  p->getText().paddedRight(' ', 22) + " " + ParameterTextCheck::describeAccepted(*p));
    }
    return lines;
}
