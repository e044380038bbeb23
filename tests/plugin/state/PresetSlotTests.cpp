/*
 * Tests preset loading into slot 0: the modified mark on the preset name, when the effect core
 * hears a load, and lookup across the user preset folder and the factory package. Two test
 * subclasses do the observing. ObservedMirelund overrides createCore to install LoadObservingCore,
 * which records each load hook and each host-parameter notification in order, and it also counts
 * presetContentChanged calls. Presets are made in memory with makePreset or found by name, and the
 * checks on the preset name follow a drainMessageLoop call.
 */
#include "StateTestSupport.h"

#include "content/ContentSource.h"
#include "content/Preset.h"
#include "dsp/LumenrailEffectCore.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace mirelund::test
{
namespace
{
/** Writes down the preset-load hooks and every preset parameter the core
    hears, with the slot the plug-in reports as loading at that moment. */
class LoadObservingCore : public LumenrailEffectCore
{
public:
    // Keeps the owning plug-in so each notification can read which slot is loading at that moment.
    LoadObservingCore (ParameterManager& manager, const SampleRateContext& context, BasePlugin* owner)
        : LumenrailEffectCore (manager, context, owner), plugin (owner)
    {
    }

    void presetLoadStarted (int slot) override { events.push_back ("started " + juce::String (slot)); }
    void presetLoadFinished (int slot) override { events.push_back ("finished " + juce::String (slot)); }
    void parameterChanged (Parameter& parameter) override
    {
        // Indexes below 28 are the host parameters; the record holds the loading slot read at the
        // time of the notification, not the parameter's value.
        if (parameter.getIndex() < 28)
            events.push_back ("value while loading " + juce::String (plugin->getLoadingPresetSlot()));
    }

    BasePlugin* plugin;
    std::vector<juce::String> events;
};

class ObservedMirelund : public Mirelund
{
public:
    using Mirelund::Mirelund;

    // The plug-in owns the returned core; observer is a plain pointer to it, kept so the tests can
    // read events afterwards.
    std::unique_ptr<LumenrailEffectCore> createCore() override
    {
        auto newCore = std::make_unique<LoadObservingCore> (getParameterManager(), getSampleRateContext(), this);
        observer = newCore.get();
        return newCore;
    }
    void presetContentChanged() override { ++contentChanges; }

    LoadObservingCore* observer = nullptr;
    int contentChanges = 0;
};

// Looks each parameter up by name and stores its value as text, so a preset holds only the listed
// parameters; an empty list gives a preset with only a name.
Preset makePreset (const ParameterManager& manager, const juce::String& name,
                   std::initializer_list<std::pair<const char*, const char*>> values)
{
    Preset preset;
    preset.setName (name);
    for (const auto& [parameter, text] : values)
        preset.addValue (manager.getIndexOf (parameter), text);
    return preset;
}

class PresetSlotTest : public ::testing::Test
{
protected:
    // Factory presets are looked up under the shared application data folder, separate from the
    // user folder.
    juce::File factoryFolder() const
    {
        return folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
    }
    void installFactoryPackage() const
    {
        ASSERT_TRUE (factoryFolder().createDirectory());
        // Copies the package file given at build time into place; a failed ASSERT in this helper
        // returns only from the helper, so the calling test still runs on.
        ASSERT_TRUE (juce::File (MIRELUND_FACTORY_PACKAGE).copyFileTo (factoryFolder().getChildFile ("Presets.t7rpkg")));
    }
    juce::File userPresetFolder() const
    {
        return folders.roots().userApplicationData.getChildFile ("T7R Group/Mirelund/UserStore/Presets");
    }

    TestFolders folders;
};

TEST_F (PresetSlotTest, AKnobMoveAfterAPresetLoadMarksTheNameOnce)
{
    Instance instance (folders.roots());
    auto& plugin = instance.plugin();
    plugin.loadPresetIntoSlot (makePreset (instance.manager(), "Jet", { { "Feedback L/M", "0.8" } }), 0, true);
    drainMessageLoop();
    EXPECT_EQ (instance.text ("Preset Name"), "Jet");

    // Parameters outside the preset never mark it.
    instance.parameter ("Current BBD Frequency").setNormalisedValue (0.3f, true);
    instance.set ("Real-time Processing Quality", "High");
    drainMessageLoop();
    EXPECT_EQ (instance.text ("Preset Name"), "Jet");

    instance.processor.getParameters()[14]->setValueNotifyingHost (0.1f);
    drainMessageLoop();
    // Slot 14 is a host parameter inside the preset, so moving it adds the "*" mark; the move on
    // slot 26 must not add a second one.
    EXPECT_EQ (instance.text ("Preset Name"), "*Jet");
    instance.processor.getParameters()[26]->setValueNotifyingHost (0.2f);
    drainMessageLoop();
    EXPECT_EQ (instance.text ("Preset Name"), "*Jet");

    plugin.loadPresetIntoSlot (makePreset (instance.manager(), "Cords", {}), 0, true);
    drainMessageLoop();
    // Loading a new preset replaces the name and clears the mark.
    EXPECT_EQ (instance.text ("Preset Name"), "Cords");
}

TEST_F (PresetSlotTest, APresetLoadRunsBetweenTheCoreHooksWithTheSlotMarked)
{
    auto product = std::make_unique<ObservedMirelund> (folders.roots());
    auto* observed = product.get();
    Instance instance (std::move (product));
    instance.processor.prepareToPlay (44100.0, 64);
    // Clears the events recorded during start-up and preparation, so only the load's own events
    // are compared.
    observed->observer->events.clear();

    instance.plugin().loadPresetIntoSlot (
        makePreset (instance.manager(), "Jet", { { "Feedback L/M", "0.8" }, { "LFO Rate L/M", "0.5" } }), 0, true);
    EXPECT_EQ (instance.plugin().getLoadingPresetSlot(), -1);
    // The core takes the whole preset at the start of the next block, never
    // from the loading thread: the values come inside the hooks, after the
    // loading mark was cleared.
    EXPECT_TRUE (observed->observer->events.empty());

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    instance.processor.processBlock (buffer, midi);
    // One value event for each of the preset's two values, both arriving between the hooks, when
    // the loading slot already reads -1.
    const std::vector<juce::String> expected { "started 0", "value while loading -1", "value while loading -1",
                                               "finished 0" };
    EXPECT_EQ (observed->observer->events, expected);
}

TEST_F (PresetSlotTest, PresetsComeFromTheUserFolderAndTheFactoryPackageUserFirst)
{
    installFactoryPackage();
    {
        // A user preset named like a factory one, with other letter case.
        Instance writer (folders.roots());
        // The preset has an empty name, so its name comes from the file name, as the later "CORDS"
        // check shows.
        ASSERT_TRUE (makePreset (writer.manager(), {}, { { "Feedback L/M", "0.5" } })
                         .saveToFile (userPresetFolder().getChildFile ("CORDS.mrprs2"), writer.manager()));
    }

    auto product = std::make_unique<ObservedMirelund> (folders.roots());
    auto* observed = product.get();
    Instance instance (std::move (product));
    auto& plugin = instance.plugin();
    ASSERT_NE (plugin.getUserContentSource(), nullptr);
    ASSERT_NE (plugin.getFactoryContentSource(), nullptr);
    EXPECT_EQ (plugin.getUserContentSource()->getName(), "User");
    EXPECT_EQ (plugin.getFactoryContentSource()->getName(), "Factory");
    EXPECT_TRUE (plugin.getFactoryContentSource()->isReadOnly());

    ASSERT_TRUE (plugin.loadPresetByName ("- Init -", 0));
    EXPECT_EQ (instance.text ("Preset Name"), "- Init -");
    // Lookup by name ignores case, and "- Init -" exists only in the factory package.
    EXPECT_EQ (plugin.findSourceOfItem ("- init -", 0), plugin.getFactoryContentSource());
    EXPECT_TRUE (plugin.getAndClearPresetContentChanged (0));
    // The content-changed flag is returned once and cleared by that read.
    EXPECT_FALSE (plugin.getAndClearPresetContentChanged (0));
    drainMessageLoop();
    // The product's presetContentChanged runs once for this load, and only after the message loop
    // has been drained.
    EXPECT_EQ (observed->contentChanges, 1);

    ASSERT_TRUE (plugin.loadPresetByName ("cords", 0));
    EXPECT_EQ (plugin.findSourceOfItem ("Cords", 0), plugin.getUserContentSource());
    // Both sources hold "Cords"; the user copy wins, which shows in its value 0.5 and its
    // file-name spelling "CORDS".
    EXPECT_EQ (instance.text ("Feedback L/M"), "0.5") << "the user's preset shadows the factory one";
    EXPECT_EQ (instance.text ("Preset Name"), "CORDS");

    EXPECT_FALSE (plugin.loadPresetByName ("No Such Preset", 0));
    // Any slot other than 0 has no content sources, so a name found in slot 0 fails in slot 13.
    EXPECT_FALSE (plugin.loadPresetByName ("- Init -", 13)) << "only slot 0 has sources";

    // Saving goes into the user folder with the product's preset extension.
    instance.set ("Output Volume", "0.25");
    ASSERT_TRUE (plugin.getUserContentSource()->saveCurrentAs ("My Sweep"));
    EXPECT_TRUE (userPresetFolder().getChildFile ("My Sweep.mrprs2").existsAsFile());
}

TEST_F (PresetSlotTest, WithoutAFactoryPackageThereIsOnlyTheUserSource)
{
    Instance instance (folders.roots());
    EXPECT_NE (instance.plugin().getUserContentSource(), nullptr);
    EXPECT_EQ (instance.plugin().getFactoryContentSource(), nullptr);
    EXPECT_FALSE (instance.plugin().loadPresetByName ("Cords", 0));
    // The failed load leaves the default state's preset name in place.
    EXPECT_EQ (instance.text ("Preset Name"), "Cords") << "the default state's name stays";
}
} // namespace
} // namespace mirelund::test
