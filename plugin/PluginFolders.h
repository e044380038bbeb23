#pragma once

#include <juce_core/juce_core.h>

/** The three roots every folder of the plug-in is built from.

    Taking them as a value lets tests and tools run the plug-in against
    throw-away folders instead of the real user's and machine's ones. */
struct FolderRoots
{
    /** The per-user application-data location (on Linux ~/.config, or $XDG_CONFIG_HOME). */
    juce::File userApplicationData;
    /** The machine-wide application-data location (on Linux /opt). */
    juce::File commonApplicationData;
    /** The system temporary folder ($TMPDIR or /tmp on Linux). */
    juce::File temporary;
    /** The read-only data root of system packages (on Linux /usr/share), where
        a distribution package puts the product's factory data, in a folder
        named after the product in lower case. Empty: none is consulted. */
    juce::File packagedApplicationData;

    /** The platform's locations, as the toolkit reports them.

        The environment variable named by commonRootVariable, when it holds an
        absolute path, replaces the machine-wide location: an installation
        without root rights puts the factory content and skins under
        $MIRELUND_DATA_ROOT/T7R Group/Mirelund and points the variable there.
        Any other value (unset, empty, relative) is ignored. */
    static FolderRoots fromSystem (const juce::String& commonRootVariable);
};

/** The folders of one plug-in instance: the per-user and machine-wide data
    folders of the product, a temporary folder of its own and a registry of
    named folders that presets, state and skins look their places up in.

    Computed once on the message thread while the plug-in initialises, then
    only read; the registry therefore has no lock. */
class PluginFolders
{
public:
    /** The maker's folder name between the root and the product folder. */
    static constexpr const char* makerFolderName = "T7R Group";

    PluginFolders() = default;
    /** Removes the instance's temporary folder. */
    ~PluginFolders();

    /** Works the folders out under the given roots: the product folders, the
        packaged data folder standing in for a missing machine-wide one, the
        build-id overrides and a freshly created temporary folder named
        "<process id>-<UUID>". Registers "AppData", "UserData" and "UserStore"
        (creating the user ones). Removes what processes killed outright left:
        their temporary folders and the stale ".partial" files in the user
        folders (StaleDebris). */
    void initialise (const FolderRoots& roots, const juce::String& productName, const juce::String& buildId);

    /** Stores key -> folder when the key is new and, if asked, creates a
        missing folder with its parents. Returns false for a known key, which
        keeps its first folder. */
    bool registerFolder (const juce::String& key, const juce::File& folder, bool createIfMissing);
    /** The full path registered under the key, or the empty text. */
    juce::String getFolder (const juce::String& key) const;

    juce::File getUserDataFolder() const { return userDataFolder; }
    juce::File getCommonDataFolder() const { return commonDataFolder; }
    juce::File getInstanceTempFolder() const { return instanceTempFolder; }

    /** Deletes the temporary folder and its content; a symbolic link in its
        place is removed without touching what it points to. Safe to repeat. */
    void removeInstanceTempFolder();

private:
    static juce::File withBuildOverride (const juce::File& folder, const juce::String& buildId);

    juce::File userDataFolder;
    juce::File commonDataFolder;
    juce::File instanceTempFolder;
    juce::HashMap<juce::String, juce::String> folders { 101 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginFolders)
};
