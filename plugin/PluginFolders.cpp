#include "plugin/PluginFolders.h"

#include "content/InterruptCleanup.h"
#include "content/StaleDebris.h"

FolderRoots FolderRoots::fromSystem (const juce::String& commonRootVariable)
{
    FolderRoots roots;
    roots.userApplicationData = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    roots.commonApplicationData = juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
    roots.temporary = juce::File::getSpecialLocation (juce::File::tempDirectory);
   #if JUCE_LINUX || JUCE_BSD
    roots.packagedApplicationData = juce::File ("/usr/share");
   #endif

    // A relative path would depend on the host's working directory, which
    // differs between hosts and runs: only an absolute one is taken.
    const auto overrideRoot = juce::SystemStats::getEnvironmentVariable (commonRootVariable, {});
    if (commonRootVariable.isNotEmpty() && juce::File::isAbsolutePath (overrideRoot))
        roots.commonApplicationData = juce::File (overrideRoot);

    return roots;
}

PluginFolders::~PluginFolders()
{
    removeInstanceTempFolder();
}

void PluginFolders::initialise (const FolderRoots& roots, const juce::String& productName,
                                const juce::String& buildId)
{
    commonDataFolder = roots.commonApplicationData.getChildFile (makerFolderName).getChildFile (productName);
    userDataFolder = roots.userApplicationData.getChildFile (makerFolderName).getChildFile (productName);

    // Distribution packages may not install into /opt, so a system package
    // puts the factory data read-only under /usr/share/<product>. It stands
    // in only for a missing machine-wide folder: data installed there (or
    // under the root the environment names) keeps priority, and user data
    // stays where it always is.
    if (! commonDataFolder.isDirectory() && roots.packagedApplicationData != juce::File())
    {
        const auto packaged = roots.packagedApplicationData.getChildFile (productName.toLowerCase());
        if (packaged.isDirectory())
            commonDataFolder = packaged;
    }

    // Each instance gets its own folder, so two instances in one host never
    // share or delete each other's temporary files. Its name carries this
    // process's id: the folders of processes killed outright (nothing ran to
    // remove them) are recognised and removed here, by the next start.
    const auto instancesFolder = roots.temporary.getChildFile (makerFolderName).getChildFile (productName);
    StaleDebris::removeDeadInstanceFolders (instancesFolder);
    instanceTempFolder = instancesFolder.getChildFile (StaleDebris::makeInstanceFolderName());
    {
        // Created and registered as one step: an interruption between the two
        // would otherwise find the folder and leave it behind.
        const juce::ScopedLock sl (InterruptCleanup::getLock());
        if (instanceTempFolder.createDirectory())
            InterruptCleanup::add (instanceTempFolder); // removed even when the program is interrupted
    }

    userDataFolder = withBuildOverride (userDataFolder, buildId);
    commonDataFolder = withBuildOverride (commonDataFolder, buildId);

    registerFolder ("AppData", commonDataFolder, false);
    registerFolder ("UserData", userDataFolder, true);
    registerFolder ("UserStore", juce::File (getFolder ("UserData")).getChildFile ("UserStore"), true);

    // Temporary files of writes whose process was killed (the default state
    // lives here).
    for (const auto* key : { "UserData", "UserStore" })
        StaleDebris::removeDeadPartialFiles (juce::File (getFolder (key)));
}

juce::File PluginFolders::withBuildOverride (const juce::File& folder, const juce::String& buildId)
{
    // A build can be given data of its own by a folder named after its build
    // id inside the normal folder; a plain file of that name means nothing.
    if (buildId.isEmpty())
        return folder;
    const auto buildFolder = folder.getChildFile (buildId);
    return buildFolder.isDirectory() ? buildFolder : folder;
}

bool PluginFolders::registerFolder (const juce::String& key, const juce::File& folder, bool createIfMissing)
{
    if (folders.contains (key))
        return false;

    folders.set (key, folder.getFullPathName());
    // A folder that cannot be created is not reported: whoever reads inside
    // it later finds no files and follows its own failure rules.
    if (createIfMissing && ! folder.exists())
        folder.createDirectory();
    return true;
}

juce::String PluginFolders::getFolder (const juce::String& key) const
{
    return folders.contains (key) ? folders[key] : juce::String();
}

void PluginFolders::removeInstanceTempFolder()
{
    if (instanceTempFolder == juce::File())
        return;

    if (instanceTempFolder.isSymbolicLink())
        instanceTempFolder.deleteFile();
    else
        instanceTempFolder.deleteRecursively (false);
    InterruptCleanup::remove (instanceTempFolder);
}
