#include "HostSandbox.h"
#include "HostedInstance.h"
#include "WrapperParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <map>

// The factory presets in the host's own preset menu: VST2 and VST3 programs,
// LV2 presets of the bundle, each loaded by the host as its users would.
namespace mirelund::test
{
namespace
{
struct ProgramFormat
{
    const char* formatName;
    juce::String fileOrIdentifier;
    /** The host reads restored values at once (LV2 hosts learn them from the next block). */
    bool seesValuesWithoutABlock;
    /** The host's saved state carries the plug-in's chunk as it is or base64-encoded
        (JUCE's LV2 host keeps lilv's description of the state instead). */
    bool stateHoldsThePluginsChunk;
    /** The longest program name the format passes (VST2: 24 bytes); 0 for no limit. */
    int maxNameLength;
};

std::ostream& operator<< (std::ostream& stream, const ProgramFormat& format)
{
    return stream << format.formatName;
}

const ProgramFormat vst2Programs { "VST", MIRELUND_VST2_BINARY, true, true, 24 };
// JUCE's VST3 host takes the bundle folder, not the binary inside it.
const ProgramFormat vst3Programs {
    "VST3", juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName(),
    true, true, 0
};
const ProgramFormat lv2Programs { "LV2", MIRELUND_LV2_URI, false, false, 0 };

using Values = std::map<juce::String, float>;

/** The factory presets' sources: name -> (parameter name -> value text). */
std::map<juce::String, std::map<juce::String, juce::String>> readFactoryPresets()
{
    std::map<juce::String, std::map<juce::String, juce::String>> presets;
    for (const auto& file : juce::File (MIRELUND_FACTORY_PRESET_SOURCES).findChildFiles (juce::File::findFiles, false, "*.mrprs2"))
    {
        auto& values = presets[file.getFileNameWithoutExtension()];
        if (auto xml = juce::parseXML (file))
            if (auto* parameters = xml->getChildByName ("Parameters"))
                for (auto* param : parameters->getChildWithTagNameIterator ("param"))
                    values[param->getStringAttribute ("name")] = param->getStringAttribute ("value");
    }
    return presets;
}

/** Value texts are compared as numbers where both are numbers ("0.5" and "0.50"). */
bool sameValueText (const juce::String& a, const juce::String& b)
{
    const auto isNumber = [] (const juce::String& text)
    { return text.isNotEmpty() && text.containsOnly ("0123456789.-+eE"); };
    if (isNumber (a) && isNumber (b))
        return std::abs (a.getDoubleValue() - b.getDoubleValue()) < 1.0e-6;
    return a.equalsIgnoreCase (b);
}

/** The plug-in's state document inside a host's saved state: a VST2 host
    keeps the chunk inside an fxb bank, JUCE's VST3 host base64-encoded in a
    document of its own. The chunk starts with JUCE's binary XML mark. */
std::unique_ptr<juce::XmlElement> pluginDocumentIn (const juce::MemoryBlock& hostState)
{
    const auto findChunk = [] (const juce::MemoryBlock& block) -> std::unique_ptr<juce::XmlElement>
    {
        const auto* bytes = static_cast<const char*> (block.getData());
        for (size_t i = 0; i + 8 < block.getSize(); ++i)
            if (bytes[i] == 'V' && bytes[i + 1] == 'C' && bytes[i + 2] == '2' && bytes[i + 3] == '!')
                if (auto document = juce::AudioProcessor::getXmlFromBinary (bytes + i, (int) (block.getSize() - i)))
                    if (document->hasTagName ("PluginState"))
                        return document;
        return nullptr;
    };
    if (auto document = findChunk (hostState))
        return document;
    if (auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        for (auto* child : wrapper->getChildIterator())
        {
            juce::MemoryBlock decoded;
            if (decoded.fromBase64Encoding (child->getAllSubText().trim()))
                if (auto document = findChunk (decoded))
                    return document;
        }
    return nullptr;
}

class HostedPrograms : public ::testing::TestWithParam<ProgramFormat>
{
protected:
    void SetUp() override
    {
        formats.addDefaultFormats();
        // The factory library, where an installation puts it: programs load from it.
        ASSERT_TRUE (factoryFolder().createDirectory());
        ASSERT_TRUE (juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (factoryFolder().getChildFile ("Presets.t7rpkg")));
    }

    void TearDown() override { factoryFolder().deleteRecursively(); }

    static juce::File factoryFolder()
    {
        return HostSandbox::getRoot().getChildFile ("machine/T7R Group/Mirelund/Presets");
    }

    std::unique_ptr<juce::AudioPluginInstance> createInstance (const ProgramFormat& wanted)
    {
        return createPreparedInstance (formats, wanted.formatName, wanted.fileOrIdentifier);
    }

    static void runBlock (juce::AudioPluginInstance& instance) { runSilentBlock (instance); }

    /** The program the host lists under the name, or -1. */
    static int findProgram (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        for (int i = 0; i < instance.getNumPrograms(); ++i)
            if (instance.getProgramName (i) == name)
                return i;
        return -1;
    }

    /** The plug-in's parameter values by name, without those JUCE's wrappers
        add (bypass, VST3's MIDI controllers and program number). */
    static Values valuesByName (juce::AudioPluginInstance& instance)
    {
        Values values;
        for (auto* p : instance.getParameters())
            if (! isAddedByTheWrapper (instance, *p))
                values[p->getName (64)] = p->getValue();
        return values;
    }

    static int countDifferences (const Values& a, const Values& b)
    {
        int differences = 0;
        for (const auto& [name, value] : a)
            if (b.count (name) == 0 || std::abs (b.at (name) - value) > 1.0e-6f)
                ++differences;
        return differences;
    }

    /** Chooses the program as the host's menu does and returns what the host
        then shows. JUCE's VST3 host hands the choice to the plug-in's
        controller from its message loop, LV2 hosts learn the values from the
        next block: it waits for the values to move, within a deadline. */
    static Values choose (juce::AudioPluginInstance& instance, const juce::String& name)
    {
        const auto program = findProgram (instance, name);
        EXPECT_GE (program, 0) << name;
        const auto before = valuesByName (instance);
        instance.setCurrentProgram (program);
        runBlock (instance);
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;
        while (countDifferences (valuesByName (instance), before) == 0 && juce::Time::getMillisecondCounter() < deadline)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            runBlock (instance);
        }
        return valuesByName (instance);
    }

    juce::AudioPluginFormatManager formats;
};

TEST_P (HostedPrograms, HostListsTheFactoryPresetsByName)
{
    auto instance = createInstance (GetParam());
    ASSERT_NE (instance, nullptr);

    juce::StringArray expected;
    for (const auto& entry : readFactoryPresets())
        expected.add (GetParam().maxNameLength > 0 ? entry.first.substring (0, GetParam().maxNameLength) : entry.first);
    juce::StringArray listed;
    for (int i = 0; i < instance->getNumPrograms(); ++i)
        listed.add (instance->getProgramName (i));
    EXPECT_EQ (listed.size(), expected.size());
    listed.sort (true);
    expected.sort (true);
    EXPECT_EQ (listed, expected);
    EXPECT_TRUE (expected.contains ("- Init -"));
    instance->releaseResources();
}

// The values a chosen program gives: the preset's own (the state the host
// saves holds its name and values, as after the browser's load), the same
// in every format (VST3 as the reference), and still so after another block.
TEST_P (HostedPrograms, ChoosingAPresetGivesItsValuesInEveryFormat)
{
    const auto presets = readFactoryPresets();
    auto instance = createInstance (GetParam());
    auto reference = createInstance (vst3Programs);
    ASSERT_NE (instance, nullptr);
    ASSERT_NE (reference, nullptr);

    std::map<juce::String, Values> chosen;
    for (const juce::String name : { "Jet Stream", "Classic Chorus" })
    {
        SCOPED_TRACE (name.toStdString());
        const auto expected = choose (*reference, name);
        ASSERT_EQ (expected.size(), 28u);
        const auto values = choose (*instance, name);
        EXPECT_EQ (countDifferences (values, expected), 0);
        EXPECT_EQ (instance->getProgramName (instance->getCurrentProgram()), instance->getProgramName (findProgram (*instance, name)));
        runBlock (*instance);
        EXPECT_EQ (countDifferences (valuesByName (*instance), expected), 0) << "after another block";
        chosen[name] = values;

        if (! GetParam().stateHoldsThePluginsChunk)
            continue;
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        const auto document = pluginDocumentIn (state);
        ASSERT_NE (document, nullptr);
        const auto* parametersState = document->getChildByName ("ParametersState");
        const auto* preset = parametersState != nullptr ? parametersState->getChildByName ("Preset") : nullptr;
        ASSERT_NE (preset, nullptr);
        EXPECT_EQ (preset->getStringAttribute ("name"), name) << "the name shown, without a change mark";
        const auto& file = presets.at (name);
        int compared = 0;
        if (auto* parameters = preset->getChildByName ("Parameters"))
            for (auto* param : parameters->getChildWithTagNameIterator ("param"))
            {
                const auto parameterName = param->getStringAttribute ("name");
                if (file.count (parameterName) == 0)
                    continue;
                EXPECT_TRUE (sameValueText (param->getStringAttribute ("value"), file.at (parameterName)))
                    << parameterName << " is " << param->getStringAttribute ("value") << ", the preset says "
                    << file.at (parameterName);
                ++compared;
            }
        EXPECT_EQ (compared, 28);
    }
    EXPECT_GE (countDifferences (chosen.at ("Jet Stream"), chosen.at ("Classic Chorus")), 5);

    for (auto* p : { instance.get(), reference.get() })
        p->releaseResources();
}

// A session saved after choosing a preset reopens with its values; the host
// reads them back before the first block where the format allows it, and
// with the first block in any case.
TEST_P (HostedPrograms, SessionSavedAfterChoosingAPresetReopensWithItsValues)
{
    auto saved = createInstance (GetParam());
    auto reopened = createInstance (GetParam());
    ASSERT_NE (saved, nullptr);
    ASSERT_NE (reopened, nullptr);
    runBlock (*reopened);
    const auto freshValues = valuesByName (*reopened);

    const auto expected = choose (*saved, "Jet Stream");
    ASSERT_EQ (expected.size(), 28u);
    ASSERT_GE (countDifferences (expected, freshValues), 5);
    juce::MemoryBlock state;
    saved->getStateInformation (state);
    ASSERT_GT (state.getSize(), 100u);

    reopened->setStateInformation (state.getData(), (int) state.getSize());
    if (GetParam().seesValuesWithoutABlock)
    {
        EXPECT_EQ (countDifferences (valuesByName (*reopened), expected), 0) << "before a block";
        EXPECT_EQ (reopened->getProgramName (reopened->getCurrentProgram()), "Jet Stream");
    }
    runBlock (*reopened);
    EXPECT_EQ (countDifferences (valuesByName (*reopened), expected), 0) << "after a block";

    for (auto* p : { saved.get(), reopened.get() })
        p->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPrograms, ::testing::Values (vst2Programs, vst3Programs, lv2Programs),
                          [] (const auto& info) { return juce::String (info.param.formatName).toStdString(); });
} // namespace
} // namespace mirelund::test
