#pragma once

#include "content/ContentPackage.h"
#include "content/Preset.h"
#include "content/PresetSlotBinding.h"
#include "content/PresetSlotHost.h"
#include "parameters/MirelundParameterManager.h"
#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <map>

namespace mirelund::test
{
/** A plug-in stand-in with the flanger's parameters and preset slot 0. */
class TestPresetHost : public PresetSlotHost
{
  public:
    TestPresetHost()
    {
        manager.loadDefinition();
        slot = std::make_unique<PresetSlotBinding>(manager, ParameterManager::presetNameIndex,
                                                   IndexRanges{IndexRange{0, 28}});
        slot->enableChangeDetection();
    }

    ParameterManager& getParameterManager() override { return manager; }
    void fillPresetFromSlot(Preset& preset, int) override { slot->fillPreset(preset); }
    void loadPresetIntoSlot(const Preset& preset, int, bool refillReference) override
    {
        slot->applyPreset(preset, refillReference);
    }
    juce::String getPresetSlotVersion(int) override { return slot->getVersion(); }
    void setPresetSlotMetadata(int, const juce::StringArray& tags, const juce::String& author,
                               const juce::String& desc) override
    {
        slot->setMetadata(tags, author, desc);
    }

    juce::String presetName() const { return manager.getValueText(ParameterManager::presetNameIndex); }
    juce::String value(const juce::String& parameterName) const
    {
        return manager.getValueText(manager.getIndexOf(parameterName));
    }
    void set(const juce::String& parameterName, const juce::String& text)
    {
        manager.setValueFromText(manager.getIndexOf(parameterName), text);
    }

    MirelundParameterManager manager;
    std::unique_ptr<PresetSlotBinding> slot;
};

/** A fresh folder under the system temporary folder, deleted afterwards.
    Named by a UUID: ctest runs test processes in parallel, and a "first free
    name" would let two of them pick the same folder. */
struct TemporaryFolder
{
    TemporaryFolder()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("mirelund-content-test-" + juce::Uuid().toDashedString()))
    {
        folder.createDirectory();
    }
    ~TemporaryFolder()
    {
        folder.setReadOnly(false, true);
        folder.deleteRecursively();
    }
    juce::File folder;
};

/** The test key pair, made by the build for the tests (never the build's
    signing key): generating a full-size key in every test process is slow. */
inline const SigningKeyPair& testKeys()
{
    static const auto keys = SigningKeyPair::load(juce::File(MIRELUND_TEST_KEY_FILE));
    return keys;
}

/** A second key pair of the same size, for packages signed by someone else. */
inline const SigningKeyPair& otherTestKeys()
{
    static const auto keys = SigningKeyPair::load(juce::File(MIRELUND_OTHER_TEST_KEY_FILE));
    return keys;
}

/** The kind of package the tests read by default: the flanger's presets. */
inline ContentPackage::Kind testKind()
{
    return ContentPackage::Kind::presets("Mirelund");
}

/** The "__desc__" text of a package of that kind. */
inline juce::String descriptionFor(const ContentPackage::Kind& kind, const juce::String& extraAttributes = {})
{
    return "<Description product=\"" + kind.product + "\" type=\"" + kind.type + "\" " + extraAttributes + "/>";
}

/** True when the process can write into read-only folders (root), where a
    permission test proves nothing. */
inline bool permissionsAreIgnored(const juce::File& scratchFolder)
{
    const auto probeFolder = scratchFolder.getChildFile("probe");
    probeFolder.createDirectory();
    probeFolder.setReadOnly(true, false);
    const auto ignored = probeFolder.getChildFile("x").replaceWithText("x");
    probeFolder.setReadOnly(false, false);
    probeFolder.deleteRecursively();
    return ignored;
}

/** An inner archive from (entry name, text) pairs, in the given order. */
inline juce::MemoryBlock makeArchive(const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [entryName, text] : entries)
        builder.addEntry(new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9, entryName,
                         juce::Time(2020, 0, 1, 0, 0));
    juce::MemoryBlock archive;
    {
        juce::MemoryOutputStream out(archive, false);
        builder.writeToStream(out, nullptr);
    }
    return archive;
}

/** A package signed with the test key around the given inner archive, for the kind. */
inline juce::MemoryBlock makePackage(const juce::MemoryBlock& content, const ContentPackage::Kind& kind = testKind())
{
    return PackageBuilder::signAndWrap(content, kind.product, kind.type, testKeys().privateKey);
}

/** The XML text of a preset file with the given attributes and (name, value) parameters. */
inline juce::String presetText(const juce::String& attributes,
                               const std::vector<std::pair<juce::String, juce::String>>& parameters)
{
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preset " + attributes + "><Parameters>";
    for (const auto& [parameterName, value] : parameters)
        text << "<param name=\"" << parameterName << "\" value=\"" << value << "\"/>";
    return text + "</Parameters></Preset>\n";
}
} // namespace mirelund::test
