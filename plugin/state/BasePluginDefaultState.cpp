// Where new instances start from: the compiled-in factory default state, the
// user's default state file on top of it, and the state dump of the
// "host.exe" host.
#include "plugin/BasePlugin.h"

#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"

namespace
{
// A state is a few kilobytes; a file far beyond that is not one of ours and
// is not read into memory.
constexpr juce::int64 maxStateFileBytes = 16 * 1024 * 1024;
} // namespace

juce::File BasePlugin::getDefaultStateFile() const
{
    return getUserDataFolder().getChildFile (getProductName() + ".ini");
}

juce::File BasePlugin::getStateDumpFile() const
{
    return getUserDataFolder().getChildFile (getProductName() + ".dump");
}

void BasePlugin::applyDefaultStates()
{
    if (applyFactoryDefaultState())
        factoryStateLoaded();
    // The user's saved default overrides the factory one; a missing or
    // damaged file leaves the factory default in force.
    if (applyStateFile (getDefaultStateFile()))
        userDefaultStateLoaded();
}

bool BasePlugin::saveDefaultState()
{
    const auto state = createStateXml (true);
    return state != nullptr
           && SafeFileWriter::replaceWithXml (getDefaultStateFile(), state->toString(), { maxStateFileBytes }).wasOk();
}

void BasePlugin::restoreFactoryDefaultState()
{
    getDefaultStateFile().deleteFile();
    if (applyFactoryDefaultState())
        factoryStateLoaded();
}

void BasePlugin::loadStateDump()
{
    applyStateFile (getStateDumpFile());
}

void BasePlugin::writeStateDump()
{
    // Reports nothing on failure: the previous dump stays as it was.
    if (const auto state = createStateXml (false))
        SafeFileWriter::replaceWithXml (getStateDumpFile(), state->toString(), { maxStateFileBytes });
}

bool BasePlugin::applyFactoryDefaultState()
{
    const auto* data = getDefaultStateData();
    const auto size = getDefaultStateSize();
    if (data == nullptr || size <= 0)
        return false;

    const auto state = UntrustedText::parseXml (UntrustedText::fromBytes (data, (size_t) size));
    if (state == nullptr || ! isValidStateXml (*state))
        return false;
    setStateFromXml (*state);
    return true;
}

bool BasePlugin::applyStateFile (const juce::File& file)
{
    // The file lies in the user's folder where anything may have put
    // anything: it takes the path for outside XML. A damaged, truncated or
    // hostile file (too deep, too large, a FIFO, entities) is refused whole
    // and new instances keep the factory default.
    const auto state = UntrustedText::readXmlFile (file, { maxStateFileBytes });
    if (state == nullptr || ! isValidStateXml (*state))
        return false;
    setStateFromXml (*state);
    return true;
}
