#include "TestFolders.h"

#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace mirelund::test
{
namespace
{
class FoldersTest : public ::testing::Test
{
protected:
    juce::File userProduct() const { return folders.roots().userApplicationData.getChildFile ("T7R Group/Mirelund"); }
    juce::File commonProduct() const { return folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund"); }
    std::unique_ptr<PluginAudioProcessor> createInstance() const
    {
        return std::make_unique<PluginAudioProcessor> (std::make_unique<Mirelund> (folders.roots()));
    }

    TestFolders folders;
};

TEST_F (FoldersTest, FirstInstanceCreatesTheUserFoldersButNotTheMachineFolder)
{
    const auto instance = createInstance();
    const auto& plugin = instance->getPlugin();

    EXPECT_EQ (plugin.getUserDataFolder(), userProduct());
    EXPECT_EQ (plugin.getCommonDataFolder(), commonProduct());
    EXPECT_TRUE (userProduct().getChildFile ("UserStore/Presets").isDirectory());
    EXPECT_FALSE (commonProduct().exists());

    EXPECT_EQ (plugin.getFolder ("AppData"), commonProduct().getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserData"), userProduct().getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserStore"), userProduct().getChildFile ("UserStore").getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserPresets"), userProduct().getChildFile ("UserStore/Presets").getFullPathName());
    EXPECT_EQ (plugin.getFolder ("Nothing"), "");

    EXPECT_EQ (plugin.getPresetsFolder (0), plugin.getFolder ("UserPresets"));
    EXPECT_EQ (plugin.getPresetSettingsFolder (0), userProduct().getChildFile ("UserStore/Presets/settings").getFullPathName());
    EXPECT_EQ (plugin.getPresetsFolder (1), "");
    EXPECT_EQ (plugin.getPresetSettingsFolder (13), "");
}

TEST_F (FoldersTest, ABuildIdFolderOverridesButAFileOfThatNameDoesNot)
{
    userProduct().getChildFile ("0854D87").createDirectory();
    commonProduct().createDirectory();
    commonProduct().getChildFile ("0854D87").replaceWithText ("not a folder");

    const auto instance = createInstance();
    EXPECT_EQ (instance->getPlugin().getUserDataFolder(), userProduct().getChildFile ("0854D87"));
    EXPECT_TRUE (userProduct().getChildFile ("0854D87/UserStore/Presets").isDirectory());
    EXPECT_EQ (instance->getPlugin().getCommonDataFolder(), commonProduct());
}

TEST_F (FoldersTest, EachInstanceHasItsOwnTemporaryFolder)
{
    auto first = createInstance();
    auto second = createInstance();
    const auto firstTemp = first->getPlugin().getInstanceTempFolder();
    const auto secondTemp = second->getPlugin().getInstanceTempFolder();

    EXPECT_NE (firstTemp, secondTemp);
    EXPECT_EQ (firstTemp.getParentDirectory(), folders.roots().temporary.getChildFile ("T7R Group/Mirelund"));
    EXPECT_TRUE (juce::Uuid (firstTemp.getFileName()).toDashedString() == firstTemp.getFileName());
    EXPECT_TRUE (firstTemp.isDirectory());
    firstTemp.getChildFile ("scratch.wav").replaceWithText ("x");

    first.reset();
    EXPECT_FALSE (firstTemp.exists());
    EXPECT_TRUE (secondTemp.isDirectory());
}

TEST_F (FoldersTest, RemovingTheTemporaryFolderDoesNotFollowALink)
{
    const auto keep = folders.getBase().getChildFile ("elsewhere");
    keep.getChildFile ("precious.txt").create();

    PluginFolders pluginFolders;
    pluginFolders.initialise (folders.roots(), "Mirelund", "0854D87");
    const auto temp = pluginFolders.getInstanceTempFolder();
    ASSERT_TRUE (temp.deleteRecursively());
    ASSERT_TRUE (keep.createSymbolicLink (temp, true));

    pluginFolders.removeInstanceTempFolder();
    EXPECT_FALSE (temp.exists());
    EXPECT_FALSE (temp.isSymbolicLink());
    EXPECT_TRUE (keep.getChildFile ("precious.txt").existsAsFile());
}

TEST_F (FoldersTest, RegisteringAKeyTwiceKeepsTheFirstFolder)
{
    PluginFolders pluginFolders;
    const auto a = folders.getBase().getChildFile ("a");
    const auto b = folders.getBase().getChildFile ("b");
    EXPECT_TRUE (pluginFolders.registerFolder ("Skins", a, false));
    EXPECT_FALSE (pluginFolders.registerFolder ("Skins", b, true));
    EXPECT_EQ (pluginFolders.getFolder ("Skins"), a.getFullPathName());
    EXPECT_FALSE (a.exists());
    EXPECT_FALSE (b.exists()) << "a refused key creates nothing";
}

TEST_F (FoldersTest, DataRootVariableReplacesOnlyTheMachineWideRoot)
{
    const char* variable = "MIRELUND_TEST_DATA_ROOT";
    const auto root = folders.getBase().getChildFile ("portable");
    struct Case
    {
        juce::String value;
        juce::File expected;
    };
    const auto platform = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    for (const auto& c : { Case { root.getFullPathName(), root }, Case { "relative/path", platform }, Case { "", platform } })
    {
        ::setenv (variable, c.value.toRawUTF8(), 1);
        const auto roots = FolderRoots::fromSystem (variable);
        EXPECT_EQ (roots.commonApplicationData, c.expected) << c.value;
        EXPECT_EQ (roots.userApplicationData, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    }
    ::unsetenv (variable);
    EXPECT_EQ (FolderRoots::fromSystem (variable).commonApplicationData, platform);
    EXPECT_STREQ (Mirelund::dataRootVariable, "MIRELUND_DATA_ROOT");
}
} // namespace
} // namespace mirelund::test
