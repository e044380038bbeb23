/*
 * Builds a test fixture: a read-only factory package of four tagged presets and a user folder of
 * three, each loaded into its own presets content source. It also offers the factory filter design
 * and a formatter of found items. The sources are not added to sourceSet here, so a derived
 * fixture adds them before querying. namesOf tells the sources apart only by comparing an item's
 * source with factory.
 */
#pragma once

#include "ContentTestSupport.h"
#include "content/ContentSourceSet.h"
#include "content/PresetsContent.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
/** A small factory package (read-only, test-signed) and a user folder, in
    one source set as the browser has them. The factory design groups the
    package's tags; the user's presets also carry tags no group lists. */
struct BrowserSourcesFixture : ::testing::Test
{
    BrowserSourcesFixture()
    {
        // The user folder must exist before presets are written into it; the settings folder
        // inside it is not created here.
        userFolder.createDirectory();
        // The archive holds four presets plus a description entry made for testKind(), the same
        // kind the package source is constructed with below.
        const auto package = makePackage(makeArchive({
            { "Jet.mrprs2", presetText("tags=\"Flanger|Classic|Slow\"", {}) },
            { "Zap.mrprs2", presetText("tags=\"Flanger|Extreme|Fast\"", {}) },
            { "Glue.mrprs2", presetText("tags=\"Chorus|Classic|Slow\"", {}) },
            { "Pipes.mrprs2", presetText("tags=\"Comb|Extreme\"", {}) },
            { "__desc__", descriptionFor(testKind()) },
        }));
        packageFile.replaceWithData(package.getData(), package.getSize());
        // Bare gets an empty tags attribute, which gives the fixture a user preset carrying no
        // tag.
        for (const auto& [name, tags] : { std::pair<const char*, const char*> { "My Jet", "Flanger|Slow|Dark" },
                                          { "My Pad", "Chorus|Fast|Pads" },
                                          { "Bare", "" } })
            userFolder.getChildFile(juce::String(name) + ".mrprs2")
                .replaceWithText(presetText("tags=\"" + juce::String(tags) + "\"", {}));

        // Both sources use .mrprs2 as the preset extension and share settingsFolder; only the
        // package source gets the test public key and kind.
        factory = std::make_unique<PresetsPackageContent<Preset>>(host, "Factory", 0, packageFile, ".mrprs2",
                                                                  settingsFolder, testKeys().publicKey, testKind());
        user = std::make_unique<PresetsDirectoryContent<Preset>>(host, "User", 0, userFolder, ".mrprs2",
                                                                 settingsFolder);
        // Each source is refreshed once during construction, before any test body runs.
        factory->refresh(true);
        user->refresh(true);
    }

    /** The factory design: Type, Character and Motion. */
    static FilterDesign factoryDesign()
    {
        return FilterDesign::fromText("<Filter name=\"Factory\">"
                                      "<group name=\"Type\" tags=\"Flanger|Chorus|Comb\"/>"
                                      "<group name=\"Character\" tags=\"Classic|Extreme|Dark\"/>"
                                      "<group name=\"Motion\" tags=\"Slow|Fast\"/>"
                                      "</Filter>");
    }

    /** Each found item as "F:name" or "U:name", in the order found. */
    juce::StringArray namesOf(const juce::Array<ContentItem>& items) const
    {
        juce::StringArray names;
        for (const auto& item : items)
            names.add((item.source == factory.get() ? "F:" : "U:") + item.name);
        return names;
    }

    // temp must be declared before the File members, because they are initialised from temp.folder
    // in declaration order.
    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
    juce::File packageFile = temp.folder.getChildFile("Presets.t7rpkg");
    juce::File userFilterFile = settingsFolder.getChildFile("User.filter");
    // These are declared before sourceSet, so sourceSet is destroyed before the sources.
    std::unique_ptr<ContentSource> factory, user;
    ContentSourceSet sourceSet;
};
} // namespace mirelund::test
