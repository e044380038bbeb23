// What processes killed outright leave behind, and the start-up sweep that
// removes it: only our own debris of processes that are gone, never a live
// process's files, a link, or anything named otherwise.
#include "ContentTestSupport.h"

#include "content/SafeFileWriter.h"
#include "content/StaleDebris.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace mirelund::test;

namespace
{
/** Writes the target through the safe writer in a child process that is
    killed (SIGKILL) halfway through its content, as a crash or the system's
    out-of-memory killer would. Returns the child's process id, which no
    longer exists once this returns. */
int writeInAChildKilledMidway(const juce::File& target)
{
    // fork duplicates the test process. The child (pid 0) runs the write and kills itself with
    // SIGKILL from inside the content callback. The writer therefore never returns to finish or
    // clean up, and its temporary stays in the folder named with the child's process id.
    const auto pid = ::fork();
    if (pid == 0)
    {
        SafeFileWriter::write(target,
                              [](juce::OutputStream& out)
                              {
                                  out.writeText("half of a preset", false, false, nullptr);
                                  // The flush pushes the text written so far to the temporary
                                  // before the process dies, so the debris left behind is a file
                                  // with content, not only a name.
                                  out.flush();
                                  ::kill(::getpid(), SIGKILL);
                                  // The return only satisfies the callback's bool result. SIGKILL
                                  // cannot be caught, so neither this line nor the _exit below
                                  // runs.
                                  return true;
                              });
        ::_exit(1); // never reached
    }
    // The parent reaps the child, which releases its id. waitpid returning that pid, with a status
    // showing death by SIGKILL, confirms the child did not leave through _exit(1).
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Once reaped, the id names no running process, though the system is free to hand it to a new
    // process later.
    return (int) pid;
}

// Backdates the modification time by age so the sweeps' minimum-age rule can be met without
// waiting. An ASSERT inside this void helper ends only the helper, not the calling test.
void makeOlder(const juce::File& file, juce::RelativeTime age)
{
    ASSERT_TRUE(file.setLastModificationTime(juce::Time::getCurrentTime() - age));
}

// Lists the folder's direct entries by name without following links. The names are sorted
// case-sensitively (sort(false)) so comparisons do not depend on directory order.
juce::StringArray namesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*",
                                               juce::File::FollowSymlinks::no))
        names.add(f.getFileName());
    names.sort(false);
    return names;
}

// Each make* name must parse back to this process's id, including a target name with no extension.
TEST(StaleDebris, NamesCarryTheProcessIdAndOnlyExactNamesAreRecognised)
{
    const auto self = (int) ::getpid();
    EXPECT_EQ(StaleDebris::getInstanceFolderOwner(StaleDebris::makeInstanceFolderName()), self);
    EXPECT_EQ(StaleDebris::getPartialFileOwner(StaleDebris::makePartialFileName("Jet.mrprs2")), self);
    EXPECT_EQ(StaleDebris::getPartialFileOwner(StaleDebris::makePartialFileName("no extension")), self);

    // A zero owner means the parser does not recognise the name, and no row is recognised by both
    // parsers. By these cases, an instance folder is a decimal id without a leading zero, a dash
    // and a lower-case dashed UUID. A partial file is a dot, the target name, a dot, the id, a
    // dash, lower-case hex digits (1 and 16 pass, 17 fail) and ".partial". An id too large for an
    // int is refused rather than wrapped.
    const struct
    {
        const char* name;
        int instanceOwner, partialOwner;
    } cases[] = {
        {"4242-1b4e28ba-2fa1-11d2-883f-0016d3cca427", 4242, 0},
        {"1b4e28ba-2fa1-11d2-883f-0016d3cca427", 0, 0},         // no process id
        {"04242-1b4e28ba-2fa1-11d2-883f-0016d3cca427", 0, 0},   // leading zero
        {"4242-1B4E28BA-2FA1-11D2-883F-0016D3CCA427", 0, 0},    // not as we write it
        {"4242-1b4e28ba-2fa1-11d2-883f-0016d3cca42", 0, 0},     // short group
        {"4242-1b4e28ba-2fa1-11d2-883f-0016d3cca427x", 0, 0},   // trailing text
        {"99999999999-1b4e28ba-2fa1-11d2-883f-0016d3cca427", 0, 0}, // no such id
        {".Jet.mrprs2.4242-9f3a11c0d2e4b5a6.partial", 0, 4242},
        {".Jet.mrprs2.4242-0.partial", 0, 4242},
        {".Jet.mrprs2.9f3a11c0d2e4b5a6.partial", 0, 0},           // the old name, no process id
        {"Jet.mrprs2.4242-9f3a11c0d2e4b5a6.partial", 0, 0},       // not hidden
        {"..4242-9f3a11c0d2e4b5a6.partial", 0, 0},                // no target name
        {".Jet.mrprs2.4242-9f3a11c0d2e4b5a6f.partial", 0, 0},     // 17 hex digits
        {".Jet.mrprs2.4242-9F3A.partial", 0, 0},                  // upper case
        {".Jet.mrprs2.-9f3a.partial", 0, 0},
        {".Jet.mrprs2.4242-9f3a.partial.bak", 0, 0},
        {"", 0, 0},
    };
    // Each name goes through both parsers and is streamed on failure, so the failing case is
    // visible.
    for (const auto& c : cases)
    {
        EXPECT_EQ(StaleDebris::getInstanceFolderOwner(c.name), c.instanceOwner) << c.name;
        EXPECT_EQ(StaleDebris::getPartialFileOwner(c.name), c.partialOwner) << c.name;
    }
}

TEST(StaleDebris, AWriterKilledMidwayLeavesItsTemporaryUntilItIsOldEnough)
{
    TemporaryFolder temp;
    const auto target = temp.folder.getChildFile("Jet.mrprs2");
    ASSERT_TRUE(target.replaceWithText("previous"));

    const auto writer = writeInAChildKilledMidway(target);
    // The reaped child must read as dead; otherwise the sweeps below would have no debris eligible
    // for removal.
    EXPECT_FALSE(StaleDebris::isProcessAlive(writer));
    EXPECT_EQ(target.loadFileAsString(), "previous");
    // The pattern matches only hidden names ending in ".partial". Asserting a single match shows
    // the killed write left exactly one temporary.
    const auto debris = temp.folder.findChildFiles(juce::File::findFiles, false, ".*.partial");
    ASSERT_EQ(debris.size(), 1);
    EXPECT_EQ(StaleDebris::getPartialFileOwner(debris[0].getFileName()), writer);

    // A recent one may belong to a write on another machine sharing the folder.
    EXPECT_EQ(StaleDebris::removeDeadPartialFiles(temp.folder), 0);
    // The first sweep returns 0 and the file is still there, so a dead owner alone is not enough.
    // The file must also be older than partialFileMinimumAge.
    EXPECT_TRUE(debris[0].existsAsFile());

    // One minute past the minimum age keeps the test off the boundary. The sweep then removes the
    // file, and the folder holds only the target with its earlier text.
    makeOlder(debris[0], StaleDebris::partialFileMinimumAge() + juce::RelativeTime::minutes(1));
    EXPECT_EQ(StaleDebris::removeDeadPartialFiles(temp.folder), 1);
    EXPECT_EQ(namesIn(temp.folder), juce::StringArray("Jet.mrprs2"));
    EXPECT_EQ(target.loadFileAsString(), "previous");
}

// Builds one old entry of each kind in a single folder; the sweep must remove just the gone
// writer's hidden regular files.
TEST(StaleDebris, OnlyOldTemporariesOfGoneWritersAreRemovedNothingElse)
{
    TemporaryFolder temp;
    const auto gone = writeInAChildKilledMidway(temp.folder.getChildFile("first.mrprs2"));
    // "5e1f" stands in the hex-counter place of a partial name, so these names differ only in
    // owner, hiddenness or entry type.
    const auto goneTag = juce::String(gone) + "-5e1f";
    // getppid gives an id that stays alive while the test runs, used as a live owner other than
    // the test process itself.
    const auto alive = juce::String((int) ::getppid()) + "-5e1f";
    // precious lives in a subfolder and is the target of the .Link entry, so the sweep must
    // neither delete through that link nor descend into other folders.
    const auto precious = temp.folder.getChildFile("elsewhere/precious.mrprs2");
    ASSERT_TRUE(precious.getParentDirectory().createDirectory());
    ASSERT_TRUE(precious.replaceWithText("keep me"));

    // Every kind of entry, all made old: only the first one is ours to remove.
    const auto stale = temp.folder.getChildFile(".Stale.mrprs2." + goneTag + ".partial");
    ASSERT_TRUE(stale.replaceWithText("x"));
    ASSERT_TRUE(temp.folder.getChildFile(".Live.mrprs2." + alive + ".partial").replaceWithText("x"));
    ASSERT_TRUE(temp.folder.getChildFile("Plain.mrprs2." + goneTag + ".partial").replaceWithText("x"));
    ASSERT_TRUE(temp.folder.getChildFile(".Folder." + goneTag + ".partial").createDirectory());
    ASSERT_TRUE(precious.createSymbolicLink(temp.folder.getChildFile(".Link.mrprs2." + goneTag + ".partial"), true));
    // Links are not backdated; only regular files and directories are made two days old.
    for (const auto& f : temp.folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*",
                                                    juce::File::FollowSymlinks::no))
        if (!f.isSymbolicLink())
            makeOlder(f, juce::RelativeTime::days(2));

    const auto before = namesIn(temp.folder);
    // The count of 2 is the partial left by the child that wrote first.mrprs2 (also backdated by
    // the loop) plus the stale one. The live owner's file, the unhidden name, the directory and
    // the link all remain.
    EXPECT_EQ(StaleDebris::removeDeadPartialFiles(temp.folder), 2); // first.mrprs2's and the stale one
    auto expected = before;
    expected.removeString(stale.getFileName());
    // The child's partial name is not known in advance, so it is taken out of the expected list by
    // its ".first.mrprs2." prefix.
    for (const auto& name : before)
        if (name.startsWith(".first.mrprs2."))
            expected.removeString(name);
    EXPECT_EQ(namesIn(temp.folder), expected);
    EXPECT_EQ(precious.loadFileAsString(), "keep me");
}

TEST(StaleDebris, InstanceFoldersOfGoneProcessesGoWithTheirContentButNotWhatTheyLinkTo)
{
    TemporaryFolder temp;
    // The child's write target is unused; the call only supplies the id of a process that is gone.
    const auto gone = writeInAChildKilledMidway(temp.folder.getChildFile("unused"));
    const auto uuid = juce::Uuid().toDashedString();
    const auto precious = temp.folder.getChildFile("elsewhere/precious.wav");
    ASSERT_TRUE(precious.getParentDirectory().createDirectory());
    ASSERT_TRUE(precious.replaceWithText("keep me"));

    const auto dead = temp.folder.getChildFile(juce::String(gone) + "-" + uuid);
    ASSERT_TRUE(dead.getChildFile("render/deeper").createDirectory());
    ASSERT_TRUE(dead.getChildFile("render/scratch.wav").replaceWithText("x"));
    // Two links sit inside the dead folder, one to precious's directory and one to the file
    // itself. Removing the folder with its content must take the links, not what they point to.
    ASSERT_TRUE(precious.getParentDirectory().createSymbolicLink(dead.getChildFile("render/linked"), true));
    ASSERT_TRUE(precious.createSymbolicLink(dead.getChildFile("file-link"), true));

    // These directories must all survive: this process's id, a live process's id, a bare UUID and
    // an ordinary name.
    const auto kept = juce::StringArray{
        juce::String((int) ::getpid()) + "-" + uuid,  // this process
        juce::String((int) ::getppid()) + "-" + uuid, // another live process
        uuid,                                         // an old name without process id
        "elsewhere",
    };
    for (const auto& name : kept)
        ASSERT_TRUE(temp.folder.getChildFile(name).createDirectory());
    // The exact name, but a file and a link: not instance folders.
    const auto asFile = temp.folder.getChildFile(juce::String(gone) + "-" + juce::Uuid().toDashedString());
    ASSERT_TRUE(asFile.replaceWithText("x"));
    const auto asLink = temp.folder.getChildFile(juce::String(gone) + "-" + juce::Uuid().toDashedString());
    ASSERT_TRUE(precious.getParentDirectory().createSymbolicLink(asLink, true));

    // Only the dead directory counts. The file and the link carrying a dead id are skipped, and
    // they are not counted.
    EXPECT_EQ(StaleDebris::removeDeadInstanceFolders(temp.folder), 1);
    EXPECT_FALSE(dead.exists());
    for (const auto& name : kept)
        EXPECT_TRUE(temp.folder.getChildFile(name).isDirectory()) << name;
    EXPECT_TRUE(asFile.existsAsFile());
    EXPECT_TRUE(asLink.isSymbolicLink());
    EXPECT_EQ(precious.loadFileAsString(), "keep me");
    // precious's folder still lists only precious.wav, so nothing was deleted through the links
    // inside the removed folder.
    EXPECT_EQ(namesIn(precious.getParentDirectory()), juce::StringArray("precious.wav"));
}

TEST(StaleDebris, AFolderThatIsALinkIsNotSwept)
{
    TemporaryFolder temp;
    const auto gone = writeInAChildKilledMidway(temp.folder.getChildFile("unused"));
    const auto real = temp.folder.getChildFile("real");
    const auto debris = real.getChildFile(juce::String(gone) + "-" + juce::Uuid().toDashedString());
    ASSERT_TRUE(debris.createDirectory());
    const auto link = temp.folder.getChildFile("link");
    ASSERT_TRUE(real.createSymbolicLink(link, true));

    // Sweeping through a link to real finds nothing and leaves the debris. A missing folder also
    // yields 0 rather than failing, and only sweeping real itself removes the dead folder.
    EXPECT_EQ(StaleDebris::removeDeadInstanceFolders(link), 0);
    EXPECT_TRUE(debris.isDirectory());
    EXPECT_EQ(StaleDebris::removeDeadInstanceFolders(temp.folder.getChildFile("missing")), 0);
    EXPECT_EQ(StaleDebris::removeDeadInstanceFolders(real), 1);
}
} // namespace
