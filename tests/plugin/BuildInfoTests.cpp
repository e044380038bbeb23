#include "TestFolders.h"

#include "plugin/BuildInfo.h"
#include "plugin/Mirelund.h"
#include "plugin/PluginAudioProcessor.h"

#include <gtest/gtest.h>

// The version, build id and date every place shows are the ones the build
// defined: the project version, the sources' commit (or "unknown" outside a
// checkout or the id a packager set) and the build day.
namespace mirelund::test
{
namespace
{
juce::String runGit (const juce::StringArray& arguments)
{
    juce::ChildProcess git;
    juce::StringArray command { "git", "-C", MIRELUND_SOURCE_DIR };
    command.addArray (arguments);
    if (! git.start (command, juce::ChildProcess::wantStdOut))
        return {};
    const auto output = git.readAllProcessOutput().trim();
    return git.waitForProcessToFinish (60000) && git.getExitCode() == 0 ? output : juce::String();
}

TEST (BuildInfo, VersionIsTheProjectVersion)
{
    EXPECT_STREQ (BuildInfo::getVersion(), MIRELUND_PROJECT_VERSION);
}

TEST (BuildInfo, BuildIdNamesACommitOfTheSourcesOrIsUnknown)
{
    const juce::String id (BuildInfo::getBuildId());
    ASSERT_TRUE (id.isNotEmpty());
    // It names a data folder, so it stays a plain name.
    EXPECT_TRUE (id.containsOnly ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-")) << id;
    if (id == "unknown" || ! id.containsOnly ("0123456789ABCDEF"))
        return; // not built from a checkout, or an id a packager chose
    EXPECT_GE (id.length(), 7) << id;
    // The commit may be older than HEAD (commits since the build), but the sources hold it.
    EXPECT_EQ (runGit ({ "cat-file", "-t", id.toLowerCase() }), "commit") << id;
}

TEST (BuildInfo, BuildDateIsAnIsoDayNoLaterThanToday)
{
    const juce::String date (BuildInfo::getBuildDate());
    ASSERT_EQ (date.length(), 10) << date;
    ASSERT_TRUE (date.containsOnly ("0123456789-")) << date;
    ASSERT_TRUE (date[4] == '-' && date[7] == '-') << date;
    const auto month = date.substring (5, 7).getIntValue(), day = date.substring (8).getIntValue();
    EXPECT_TRUE (month >= 1 && month <= 12 && day >= 1 && day <= 31) << date;
    // ISO days sort as text; a day ahead allows for a build just before midnight UTC.
    const auto tomorrow = (juce::Time::getCurrentTime() + juce::RelativeTime::days (1)).toISO8601 (true).substring (0, 10);
    EXPECT_LE (date.compare (tomorrow), 0) << date << " after " << tomorrow;
}

TEST (BuildInfo, ThePlugInReportsWhatTheBuildDefined)
{
    TestFolders folders;
    const PluginAudioProcessor instance (std::make_unique<Mirelund> (folders.roots()));
    const auto& plugin = instance.getPlugin();
    EXPECT_EQ (plugin.getVersion(), MIRELUND_PROJECT_VERSION);
    EXPECT_EQ (plugin.getBuildId(), juce::String (BuildInfo::getBuildId()));
    EXPECT_EQ (plugin.getBuildDate(), juce::String (BuildInfo::getBuildDate()));
}
} // namespace
} // namespace mirelund::test
