/*
 * Checks where an instance keeps its data. That means a per-user folder created on first start, a
 * machine-wide folder that instances never create, a build-id subfolder that replaces the user
 * folder, packaged data that stands in for a missing machine-wide folder, and a per-instance
 * temporary folder named from process id and UUID. It also checks the start-up sweep that removes
 * temporaries left behind by processes that are gone. fork and SIGKILL make those processes die
 * without running any of their own cleanup. Paths hang off the roots supplied by the fixture's
 * TestFolders.
 */
#include "TestFolders.h"

#include "plugin/BuildInfo.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace mirelund::test
{
namespace
{
class FoldersTest : public ::testing::Test
{
protected:
    // The user and machine product folders sit at the same fixed two-level path below their own
    // roots.
    juce::File userProduct() const { return folders.roots().userApplicationData.getChildFile ("T7R Group/Mirelund"); }
    juce::File commonProduct() const { return folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund"); }
    std::unique_ptr<PluginAudioProcessor> createInstance() const
    {
        // Each call builds a full processor on the fixture's roots, so a test can create and
        // destroy instances to watch what start-up and shutdown do.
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
    // Starting an instance does not create the machine-wide folder, yet getCommonDataFolder still
    // reports its path.
    EXPECT_FALSE (commonProduct().exists());

    EXPECT_EQ (plugin.getFolder ("AppData"), commonProduct().getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserData"), userProduct().getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserStore"), userProduct().getChildFile ("UserStore").getFullPathName());
    EXPECT_EQ (plugin.getFolder ("UserPresets"), userProduct().getChildFile ("UserStore/Presets").getFullPathName());
    // An unknown key gives an empty string, not a path.
    EXPECT_EQ (plugin.getFolder ("Nothing"), "");

    EXPECT_EQ (plugin.getPresetsFolder (0), plugin.getFolder ("UserPresets"));
    EXPECT_EQ (plugin.getPresetSettingsFolder (0), userProduct().getChildFile ("UserStore/Presets/settings").getFullPathName());
    // Only preset bank 0 has folders; bank 1 and index 13 give empty strings.
    EXPECT_EQ (plugin.getPresetsFolder (1), "");
    EXPECT_EQ (plugin.getPresetSettingsFolder (13), "");
}

TEST_F (FoldersTest, ABuildIdFolderOverridesButAFileOfThatNameDoesNot)
{
    // The id is whatever this build was given (a commit, or "unknown").
    const juce::String buildId (BuildInfo::getBuildId());
    ASSERT_TRUE (buildId.isNotEmpty());
    // The override folder must exist before the instance is created, since the choice is made at
    // start-up.
    userProduct().getChildFile (buildId).createDirectory();
    commonProduct().createDirectory();
    // A plain file with the build id's name in the machine folder must not count as an override.
    commonProduct().getChildFile (buildId).replaceWithText ("not a folder");

    const auto instance = createInstance();
    EXPECT_EQ (instance->getPlugin().getUserDataFolder(), userProduct().getChildFile (buildId));
    // The user store is then created inside the override folder, not in the product folder itself.
    EXPECT_TRUE (userProduct().getChildFile (buildId).getChildFile ("UserStore/Presets").isDirectory());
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
    // "<process id>-<UUID>": the process id lets a later start remove the
    // folder when this process is killed outright.
    const auto name = firstTemp.getFileName();
    // The name must start with the pid and a dash. Everything after the first dash must parse as a
    // UUID whose dashed form is that same text.
    EXPECT_TRUE (name.startsWith (juce::String ((int) ::getpid()) + "-")) << name;
    EXPECT_EQ (juce::Uuid (name.fromFirstOccurrenceOf ("-", false, false)).toDashedString(),
               name.fromFirstOccurrenceOf ("-", false, false));
    EXPECT_TRUE (firstTemp.isDirectory());
    // A file inside shows that destruction removes the folder together with its content, not only
    // when empty.
    firstTemp.getChildFile ("scratch.wav").replaceWithText ("x");

    first.reset();
    EXPECT_FALSE (firstTemp.exists());
    // Destroying one instance leaves the other's folder in place.
    EXPECT_TRUE (secondTemp.isDirectory());
}

TEST_F (FoldersTest, AnInstanceKilledOutrightLeavesItsFolderAndTheNextStartRemovesIt)
{
    const auto live = createInstance();
    const auto liveTemp = live->getPlugin().getInstanceTempFolder();

    // Another process makes its instance folder, puts work in it and is
    // killed with SIGKILL, so nothing of its own cleanup runs.
    const auto pid = ::fork();
    // In the child, only a PluginFolders is built with a literal build id; it writes a file and
    // kills itself. _exit runs only if kill fails, so the child never goes back into the test
    // runner.
    if (pid == 0)
    {
        PluginFolders killed;
        killed.initialise (folders.roots(), "Mirelund", "0854D87");
        killed.getInstanceTempFolder().getChildFile ("scratch.wav").replaceWithText ("x");
        ::kill (::getpid(), SIGKILL);
        ::_exit (1);
    }
    int status = 0;
    ASSERT_EQ (::waitpid (pid, &status, 0), pid);
    // Any other end, such as an exit code or another signal, would mean the child could have run
    // cleanup.
    ASSERT_TRUE (WIFSIGNALED (status) && WTERMSIG (status) == SIGKILL);

    const auto instances = liveTemp.getParentDirectory();
    // The dead child's folder is found by its pid prefix, and exactly one must be there.
    const auto leftovers = instances.findChildFiles (juce::File::findDirectories, false, juce::String ((int) pid) + "-*");
    ASSERT_EQ (leftovers.size(), 1);
    EXPECT_TRUE (leftovers[0].getChildFile ("scratch.wav").existsAsFile());
    // Something of someone else's beside them stays whatever happens.
    const auto foreign = instances.getChildFile ("notes");
    // A plain file that lacks the pid-dash form must survive the sweep.
    ASSERT_TRUE (foreign.replaceWithText ("mine"));

    const auto next = createInstance();
    // Starting another instance sweeps the dead pid's folder, but not the live instance's folder
    // or the foreign file.
    EXPECT_FALSE (leftovers[0].exists());
    EXPECT_TRUE (liveTemp.isDirectory()) << "a live instance's folder is never touched";
    EXPECT_TRUE (next->getPlugin().getInstanceTempFolder().isDirectory());
    EXPECT_EQ (foreign.loadFileAsString(), "mine");
}

TEST_F (FoldersTest, AStaleTemporaryOfAKilledWriterGoesWhenAnInstanceStarts)
{
    // A default state written by a process that was killed long ago, and one
    // being written right now by a live process: only the first goes.
    const auto userData = userProduct();
    ASSERT_TRUE (userData.getChildFile ("UserStore/Presets/settings").createDirectory());
    // The child exits at once, so after waitpid its pid belongs to no running process; each
    // temporary carries its writer's pid in its name.
    const auto pid = ::fork();
    if (pid == 0)
        ::_exit (0);
    ASSERT_EQ (::waitpid (pid, nullptr, 0), pid);
    const auto tag = [] (int owner) { return "." + juce::String (owner) + "-7a2c.partial"; };
    const juce::File stale[] = { userData.getChildFile (".Mirelund.ini" + tag ((int) pid)),
                                 userData.getChildFile ("UserStore/Presets/.Jet.mrprs2" + tag ((int) pid)),
                                 userData.getChildFile ("UserStore/Presets/settings/.User.filter" + tag ((int) pid)) };
    // getppid gives the test runner's parent, which is still running, so this file counts as still
    // being written.
    const auto busy = userData.getChildFile (".Mirelund.ini" + tag ((int) ::getppid()));
    for (const auto& file : stale)
        ASSERT_TRUE (file.replaceWithText ("half"));
    ASSERT_TRUE (busy.replaceWithText ("half"));
    // All four files are dated a day back, so age cannot tell them apart; only whether the owner
    // pid is alive can.
    for (const auto& file : { stale[0], stale[1], stale[2], busy })
        ASSERT_TRUE (file.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::days (1)));

    const auto instance = createInstance();
    for (const auto& file : stale)
        EXPECT_FALSE (file.exists()) << file.getFullPathName();
    EXPECT_TRUE (busy.existsAsFile());
}

TEST_F (FoldersTest, RemovingTheTemporaryFolderDoesNotFollowALink)
{
    const auto keep = folders.getBase().getChildFile ("elsewhere");
    keep.getChildFile ("precious.txt").create();

    PluginFolders pluginFolders;
    pluginFolders.initialise (folders.roots(), "Mirelund", "0854D87");
    const auto temp = pluginFolders.getInstanceTempFolder();
    ASSERT_TRUE (temp.deleteRecursively());
    // The temporary folder is replaced by a symbolic link to an outside folder that holds a file.
    ASSERT_TRUE (keep.createSymbolicLink (temp, true));

    // Removal must delete the link itself and leave alone the files it points to.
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
    // The first registration wins; the second returns false and getFolder keeps the first path.
    EXPECT_TRUE (pluginFolders.registerFolder ("Skins", a, false));
    EXPECT_FALSE (pluginFolders.registerFolder ("Skins", b, true));
    EXPECT_EQ (pluginFolders.getFolder ("Skins"), a.getFullPathName());
    EXPECT_FALSE (a.exists());
    // The refused call passes true, yet it creates no folder; the first call, passing false,
    // created none either.
    EXPECT_FALSE (b.exists()) << "a refused key creates nothing";
}

TEST_F (FoldersTest, PackagedDataStandsInOnlyForAMissingMachineWideFolder)
{
    const auto packaged = folders.roots().packagedApplicationData.getChildFile ("mirelund");
    struct Case
    {
        const char* name;
        bool machineFolder;
        bool packagedFolder;
        bool packagedIsAFile;
        bool expectPackaged;
    };
    const Case cases[] = {
        { "neither installed", false, false, false, false },
        { "only the system package", false, true, false, true },
        { "both: the machine-wide folder wins", true, true, false, false },
        { "a plain file where the package folder would be", false, false, true, false },
    };
    for (const auto& c : cases)
    {
        // Both folders are removed at the start of each case, so earlier cases leave nothing
        // behind.
        commonProduct().deleteRecursively();
        packaged.deleteRecursively();
        if (c.machineFolder)
        {
            ASSERT_TRUE (commonProduct().getChildFile ("Presets").createDirectory());
        }
        if (c.packagedFolder)
        {
            ASSERT_TRUE (packaged.getChildFile ("Presets").createDirectory());
        }
        if (c.packagedIsAFile)
        {
            // create() makes an empty file, not a folder, where the packaged folder would be.
            ASSERT_TRUE (packaged.create());
        }

        const auto instance = createInstance();
        const auto& plugin = instance->getPlugin();
        const auto expected = c.expectPackaged ? packaged : commonProduct();
        EXPECT_EQ (plugin.getCommonDataFolder(), expected) << c.name;
        EXPECT_EQ (plugin.getFolder ("AppData"), expected.getFullPathName()) << c.name;
        EXPECT_EQ (plugin.getUserDataFolder(), userProduct()) << c.name;
        // User data stays in the user folder, even when packaged data serves as the machine
        // folder.
        EXPECT_FALSE (packaged.getChildFile ("UserStore").exists()) << c.name << ": nothing is written into packaged data";
    }
}

TEST_F (FoldersTest, DataRootVariableReplacesOnlyTheMachineWideRoot)
{
    // A test-only variable name, so the real variable checked at the end is never set.
    const char* variable = "MIRELUND_TEST_DATA_ROOT";
    const auto root = folders.getBase().getChildFile ("portable");
    struct Case
    {
        juce::String value;
        juce::File expected;
    };
    const auto platform = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    // An absolute path replaces the machine-wide root; a relative path and an empty value both
    // fall back to the platform's folder.
    for (const auto& c : { Case { root.getFullPathName(), root }, Case { "relative/path", platform }, Case { "", platform } })
    {
        ::setenv (variable, c.value.toRawUTF8(), 1);
        const auto roots = FolderRoots::fromSystem (variable);
        EXPECT_EQ (roots.commonApplicationData, c.expected) << c.value;
        // The user root comes from the platform in every case, whatever the variable holds.
        EXPECT_EQ (roots.userApplicationData, juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
    }
    ::unsetenv (variable);
    EXPECT_EQ (FolderRoots::fromSystem (variable).commonApplicationData, platform);
    // Without the variable, packaged data is looked for under /usr/share.
    EXPECT_EQ (FolderRoots::fromSystem (variable).packagedApplicationData, juce::File ("/usr/share"));
    EXPECT_STREQ (Mirelund::dataRootVariable, "MIRELUND_DATA_ROOT");
}
} // namespace
} // namespace mirelund::test
