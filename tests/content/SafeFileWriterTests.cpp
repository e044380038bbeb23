/*
 * Checks that a replacing write either fully succeeds or leaves the previous file untouched with
 * no temporary beside it, using a file size limit to make the write fail part way. It also checks
 * that a stream copy refuses input longer than its bound and creates nothing.
 */
#include "ContentTestSupport.h"

#include "content/SafeFileWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace mirelund::test;

namespace
{
/** Limits the size of files this process may write, as a full disk would;
    unlike folder permissions this also holds for root. */
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        // SIGXFSZ is ignored so that passing the limit makes the write fail with an error rather
        // than ending the test process.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // Restoring the limit before the handler means a signal can never arrive while SIGXFSZ is
        // back at its old disposition.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

TEST(SafeFileWriter, AWriteCutShortKeepsThePreviousFileAndLeavesNoTemporary)
{
    TemporaryFolder temp;
    TestPresetHost host;
    const auto file = temp.folder.getChildFile("Keep.mrprs2");
    ASSERT_TRUE(file.replaceWithText("previous"));

    Preset preset;
    host.fillPresetFromSlot(preset, 0);
    {
        FileSizeLimit limit(256);
        EXPECT_FALSE(preset.saveToFile(file, host.manager));
    }
    EXPECT_EQ(file.loadFileAsString(), "previous");
    // A count of one means the folder holds only the preset itself, so no temporary survived the
    // failed write.
    EXPECT_EQ(temp.folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);

    ASSERT_TRUE(preset.saveToFile(file, host.manager));
    EXPECT_EQ(Preset(file, host.manager, false).getEntries().size(), 28);
}

TEST(SafeFileWriter, StreamCopyStopsAtTheBound)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile("copy.bin");
    juce::MemoryBlock bytes(1000, true);
    juce::MemoryInputStream big(bytes, false);
    // A bound of 999 with 1000 bytes fails and creates no file; a bound of exactly 1000 succeeds.
    EXPECT_FALSE(SafeFileWriter::replaceFromStream(file, big, 999));
    EXPECT_FALSE(file.exists());

    juce::MemoryInputStream exact(bytes, false);
    EXPECT_TRUE(SafeFileWriter::replaceFromStream(file, exact, 1000));
    EXPECT_EQ(file.getSize(), 1000);
}
} // namespace
