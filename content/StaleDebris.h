#pragma once

#include <juce_core/juce_core.h>

/** What a process that was killed outright (SIGKILL, a crash, a power cut)
    leaves behind, and how the next start finds and removes it.

    SIGINT and SIGTERM are cleaned up by the process itself (InterruptCleanup);
    nothing runs on SIGKILL, so instance temporary folders and the safe
    writer's ".partial" files stay. Both carry the id of the process that made
    them in their names, and a later start removes those whose process is gone.

    Only our own debris is ever removed: the exact naming pattern, owned by
    this user, a real folder or a regular file (never a symbolic link, never
    followed), and never anything of a process that still runs. Work happens
    inside the given folder only, never below it. */
namespace StaleDebris
{
/** How old a ".partial" file of a gone writer must be before it is removed.
    Folders shared between machines see writers whose ids mean nothing here;
    a few hours keep any write that could still be going on safe. */
juce::RelativeTime partialFileMinimumAge();

/** A fresh name for an instance temporary folder of this process:
    "<process id>-<dashed UUID>". */
juce::String makeInstanceFolderName();

/** The process id an instance folder name carries, or 0 when the name is not
    exactly one of ours. */
int getInstanceFolderOwner(const juce::String& name);

/** The fresh temporary name the safe writer gives to the target file
    ".<name>.<process id>-<random hex>.partial". */
juce::String makePartialFileName(const juce::String& targetFileName);

/** The process id a ".partial" name carries, or 0 when the name is not
    exactly one of the safe writer's. */
int getPartialFileOwner(const juce::String& name);

/** True while a process with that id exists (also one of another user). */
bool isProcessAlive(int pid);

/** Removes, inside folder, the instance temporary folders (with their
    content) whose process is gone. Returns how many were removed. */
int removeDeadInstanceFolders(const juce::File& folder);

/** Removes, inside folder, the safe writer's ".partial" files whose writer is
    gone and which were last changed at least minimumAge ago. Returns how many
    were removed. */
int removeDeadPartialFiles(const juce::File& folder, juce::RelativeTime minimumAge = partialFileMinimumAge());
} // namespace StaleDebris
