// The scan index of a folder source: what the next session takes from it,
// what it reads again, and that the preset files always win over it.
#include "ContentTestSupport.h"
#include "support/MessageLoop.h"

#include "content/PresetsContent.h"
#include "content/ScanIndex.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace mirelund::test;

namespace
{
/** The user source, counting the preset headers it reads from files. */
class CountingUserSource : public PresetsDirectoryContent<Preset>
{
  public:
    using PresetsDirectoryContent<Preset>::PresetsDirectoryContent;
    int headersRead = 0;

  protected:
    std::optional<ContentItem> createItemFromFile(const juce::File& file) override
    {
        ++headersRead;
        return PresetsDirectoryContent<Preset>::createItemFromFile(file);
    }
};

/** A user folder of three presets last changed a day ago, as a library is
    between sessions. Each session is a new source over the same folders. */
struct ScanIndexFixture : public ::testing::Test
{
    ScanIndexFixture()
    {
        userFolder.createDirectory();
        write("Alpha", "tags=\"Warm|Dark\" author=\"Ann\"");
        write("Beta", "tags=\"Cold\" desc=\"Thin\"");
        write("Gamma 10", "tags=\"Warm\"");
        ageAll();
    }

    void write(const juce::String& name, const juce::String& attributes)
    {
        ASSERT_TRUE(fileOf(name).replaceWithText(presetText(attributes, {{"Preamp", "0.4"}})));
    }

    juce::File fileOf(const juce::String& name) const { return userFolder.getChildFile(name + ".mrprs2"); }

    /** Moves every preset's modification time a day back: long settled.
        (Setting the time is itself a change of the file's inode.) */
    void ageAll()
    {
        for (const auto& file : userFolder.findChildFiles(juce::File::findFiles, false, "*.mrprs2"))
            file.setLastModificationTime(dayAgo);
    }
    void age(const juce::String& name) { fileOf(name).setLastModificationTime(dayAgo); }

    std::unique_ptr<CountingUserSource> session()
    {
        auto source = std::make_unique<CountingUserSource>(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
        source->refresh(true);
        return source;
    }

    /** name: tags; author; desc for every item, in item order. */
    static juce::StringArray describe(const ContentSource& source)
    {
        juce::StringArray lines;
        for (const auto& item : source.getItems())
            lines.add(item.name + ": " + item.tags.joinIntoString("|") + "; " + item.author + "; " + item.desc);
        return lines;
    }

    juce::File indexFile() const { return settingsFolder.getChildFile("User.index"); }

    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = userFolder.getChildFile("settings");
    const juce::Time dayAgo = juce::Time::getCurrentTime() - juce::RelativeTime::days(1);
};

TEST_F(ScanIndexFixture, TheNextSessionTakesUnchangedHeadersFromTheIndex)
{
    const auto first = session();
    EXPECT_EQ(first->headersRead, 3);
    EXPECT_TRUE(indexFile().existsAsFile());

    const auto second = session();
    EXPECT_EQ(second->headersRead, 0);
    EXPECT_EQ(describe(*second), describe(*first));
    EXPECT_EQ(describe(*second), juce::StringArray({"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Thin", "Gamma 10: Warm; ; "}));
}

// What changed on disk between two sessions, how many headers the second
// session must read, and what it must show.
struct ChangeCase
{
    const char* what;
    std::function<void(ScanIndexFixture&)> change;
    int headersRead;
    juce::StringArray expected;
};

TEST_F(ScanIndexFixture, ChangesBetweenSessionsShowAndOnlyChangedFilesAreRead)
{
    const auto moveTimeBack = [](const juce::File& file, juce::Time time) { file.setLastModificationTime(time); };
    const std::vector<ChangeCase> cases{
        {"tags edited elsewhere", [](ScanIndexFixture& f) { f.write("Beta", "tags=\"Cold|Airy\" desc=\"Thin\""); f.age("Beta"); },
         1, {"Alpha: Warm|Dark; Ann; ", "Beta: Cold|Airy; ; Thin", "Gamma 10: Warm; ; "}},
        // Same size, and the old modification time put back (as copying
        // tools do): the inode and change time still tell.
        {"same size and time", [&](ScanIndexFixture& f) {
             const auto before = f.fileOf("Beta").getLastModificationTime();
             f.write("Beta", "tags=\"Hot!\" desc=\"Thin\"");
             moveTimeBack(f.fileOf("Beta"), before); },
         1, {"Alpha: Warm|Dark; Ann; ", "Beta: Hot!; ; Thin", "Gamma 10: Warm; ; "}},
        {"file deleted", [](ScanIndexFixture& f) { f.fileOf("Alpha").deleteFile(); },
         0, {"Beta: Cold; ; Thin", "Gamma 10: Warm; ; "}},
        {"file added", [](ScanIndexFixture& f) { f.write("Gamma 9", "tags=\"New\""); f.age("Gamma 9"); },
         1, {"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Thin", "Gamma 9: New; ; ", "Gamma 10: Warm; ; "}},
        {"file renamed", [](ScanIndexFixture& f) { f.fileOf("Alpha").moveFileTo(f.fileOf("Delta")); },
         1, {"Beta: Cold; ; Thin", "Delta: Warm|Dark; Ann; ", "Gamma 10: Warm; ; "}},
        {"file changed just now", [](ScanIndexFixture& f) { f.write("Gamma 10", "tags=\"Fresh\""); },
         1, {"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Thin", "Gamma 10: Fresh; ; "}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TemporaryFolder caseFolder;
        userFolder = caseFolder.folder.getChildFile("Presets");
        settingsFolder = userFolder.getChildFile("settings");
        userFolder.createDirectory();
        write("Alpha", "tags=\"Warm|Dark\" author=\"Ann\"");
        write("Beta", "tags=\"Cold\" desc=\"Thin\"");
        write("Gamma 10", "tags=\"Warm\"");
        ageAll();
        ASSERT_EQ(session()->headersRead, 3);

        c.change(*this);
        const auto next = session();
        EXPECT_EQ(next->headersRead, c.headersRead);
        EXPECT_EQ(describe(*next), c.expected);
        drainMessageLoop();
    }
}

TEST_F(ScanIndexFixture, AFileChangedJustNowIsReadAgainUntilItSettles)
{
    write("Beta", "tags=\"Fresh\"");
    ASSERT_EQ(session()->headersRead, 3);
    // A second change within the same clock tick keeps size and time on some
    // file systems: a record of the first would hide it.
    EXPECT_EQ(session()->headersRead, 1);
    EXPECT_EQ(session()->headersRead, 1);

    age("Beta");
    EXPECT_EQ(session()->headersRead, 1);
    EXPECT_EQ(session()->headersRead, 0);
}

// Damage done to the index file between sessions: the files are read again,
// the results are right and the index is rebuilt.
struct DamageCase
{
    const char* what;
    std::function<void(juce::MemoryBlock&)> damage;
};

TEST_F(ScanIndexFixture, ADamagedIndexIsRebuiltFromTheFiles)
{
    const std::vector<DamageCase> cases{
        {"one byte flipped", [](juce::MemoryBlock& b) { b[b.getSize() / 2] = (char) (b[b.getSize() / 2] ^ 0x20); }},
        {"cut short", [](juce::MemoryBlock& b) { b.setSize(b.getSize() - 7); }},
        {"empty", [](juce::MemoryBlock& b) { b.reset(); }},
        {"another kind of file", [](juce::MemoryBlock& b) { b.replaceAll("<UserTagging/>", 14); }},
        {"trailing bytes", [](juce::MemoryBlock& b) { b.append("x", 1); }},
    };

    const auto expected = describe(*session());
    juce::MemoryBlock good;
    ASSERT_TRUE(indexFile().loadFileAsData(good));

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto bytes = good;
        c.damage(bytes);
        ASSERT_TRUE(indexFile().replaceWithData(bytes.getData(), bytes.getSize()));

        const auto next = session();
        EXPECT_EQ(next->headersRead, 3);
        EXPECT_EQ(describe(*next), expected);
        EXPECT_EQ(session()->headersRead, 0) << "the index is written again";
    }
}

TEST_F(ScanIndexFixture, AnIndexIsNeverFollowedThroughALinkOrWaitedOnAsAPipe)
{
    const auto expected = describe(*session());
    const auto elsewhere = temp.folder.getChildFile("elsewhere.index");
    ASSERT_TRUE(indexFile().moveFileTo(elsewhere));
    ASSERT_EQ(::symlink(elsewhere.getFullPathName().toRawUTF8(), indexFile().getFullPathName().toRawUTF8()), 0);

    const auto linked = session();
    EXPECT_EQ(linked->headersRead, 3);
    EXPECT_EQ(describe(*linked), expected);
    EXPECT_FALSE(indexFile().isSymbolicLink()) << "the rebuilt index replaces the link, not its target";

    ASSERT_TRUE(indexFile().deleteFile());
    ASSERT_EQ(::mkfifo(indexFile().getFullPathName().toRawUTF8(), 0600), 0);
    const auto piped = session();
    EXPECT_EQ(piped->headersRead, 3);
    EXPECT_EQ(describe(*piped), expected);
}

// Every change the browser makes through the source, then a rescan and a
// new session: neither may show what the file said before.
struct IndexEditCase
{
    const char* what;
    std::function<bool(ContentSource&)> edit;
    juce::StringArray expected;
};

TEST_F(ScanIndexFixture, TheSourcesOwnChangesNeverLeaveStaleRecords)
{
    const std::vector<IndexEditCase> cases{
        {"tags", [](ContentSource& s) { return s.setItemTags("Beta", {"Airy"}); },
         {"Alpha: Warm|Dark; Ann; ", "Beta: Airy; ; Thin", "Gamma 10: Warm; ; "}},
        {"author", [](ContentSource& s) { return s.setItemAuthor("Alpha", "Bo"); },
         {"Alpha: Warm|Dark; Bo; ", "Beta: Cold; ; Thin", "Gamma 10: Warm; ; "}},
        {"description", [](ContentSource& s) { return s.setItemDescription("Beta", "Wide"); },
         {"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Wide", "Gamma 10: Warm; ; "}},
        {"rename", [](ContentSource& s) { return s.renameItem("Alpha", "Omega"); },
         {"Beta: Cold; ; Thin", "Gamma 10: Warm; ; ", "Omega: Warm|Dark; Ann; "}},
        {"delete", [](ContentSource& s) { return s.deleteItem("Gamma 10"); },
         {"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Thin"}},
        {"save over", [](ContentSource& s) { return s.saveCurrentAs("Beta"); },
         {"Alpha: Warm|Dark; Ann; ", "Beta: ; ; ", "Gamma 10: Warm; ; "}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TemporaryFolder caseFolder;
        userFolder = caseFolder.folder.getChildFile("Presets");
        settingsFolder = userFolder.getChildFile("settings");
        userFolder.createDirectory();
        write("Alpha", "tags=\"Warm|Dark\" author=\"Ann\"");
        write("Beta", "tags=\"Cold\" desc=\"Thin\"");
        write("Gamma 10", "tags=\"Warm\"");
        ageAll();

        const auto source = session();
        ASSERT_TRUE(c.edit(*source));
        drainMessageLoop();
        // Even with every file made to look long settled, neither the rescan
        // nor the next session shows what the file said before.
        ageAll();
        source->refresh(true);
        EXPECT_EQ(describe(*source), c.expected);
        EXPECT_EQ(describe(*session()), c.expected);
        drainMessageLoop();
    }
}

// A tag that reads as a replacement character (a lone surrogate in the file)
// is indexed like any other, and a file the reader refuses is not listed and
// not recorded: neither makes the index be rebuilt on every scan.
TEST_F(ScanIndexFixture, OddTagsAreIndexedAndRefusedFilesCostNoRebuild)
{
    write("Odd", "tags=\"&#xD800;|Dark\"");
    ASSERT_TRUE(fileOf("Broken").replaceWithText("<Preset>" + juce::String::repeatedString("<x>", 1000) + "</Preset>"));
    ageAll();

    const auto first = session();
    EXPECT_EQ(first->headersRead, 5);
    const auto odd = juce::String::fromUTF8("Odd: \xef\xbf\xbd|Dark; ; ");
    juce::StringArray expected({"Alpha: Warm|Dark; Ann; ", "Beta: Cold; ; Thin", "Gamma 10: Warm; ; "});
    expected.add(odd);
    EXPECT_EQ(describe(*first), expected);
    juce::MemoryBlock index;
    ASSERT_TRUE(indexFile().loadFileAsData(index));

    const auto second = session();
    EXPECT_EQ(second->headersRead, 1) << "only the refused file is looked at again";
    EXPECT_EQ(describe(*second), expected);
    juce::MemoryBlock indexAfter;
    ASSERT_TRUE(indexFile().loadFileAsData(indexAfter));
    EXPECT_TRUE(indexAfter == index) << "the index was not rewritten";
    drainMessageLoop();
}

TEST(ScanIndexFormat, TextThatIsNotUtf8IsStoredRepairedSoTheIndexStaysReadable)
{
    const ScanIndexFormat::Subject subject{"/presets", ".mrprs2"};
    juce::Array<ScanIndexFormat::Record> records;
    const auto surrogate = juce::String::charToString((juce::juce_wchar) 0xd800);
    records.add({"Odd.mrprs2", {1, 2, 3, 4}, {"A" + surrogate, "Dark"}, surrogate, {}});

    juce::Array<ScanIndexFormat::Record> read;
    ASSERT_TRUE(ScanIndexFormat::read(ScanIndexFormat::write(subject, records), subject, read));
    ASSERT_EQ(read.size(), 1);
    ASSERT_EQ(read[0].tags.size(), 2);
    EXPECT_TRUE(read[0].tags[0].startsWith("A"));
    EXPECT_TRUE(read[0].tags[0].endsWith(juce::String::fromUTF8("\xef\xbf\xbd")));
    EXPECT_EQ(read[0].tags[1], "Dark");
    EXPECT_TRUE(read[0].author.startsWith(juce::String::fromUTF8("\xef\xbf\xbd")));
}

TEST(ScanIndexFormat, RecordsRoundTripAndForeignOrMalformedBytesAreRefused)
{
    const ScanIndexFormat::Subject subject{"/presets", ".mrprs2"};
    juce::Array<ScanIndexFormat::Record> records;
    const auto utf8 = [](const char* text) { return juce::String::fromUTF8(text); };
    records.add({utf8("Grüße.mrprs2"), {120, 5, 6, 7}, {"Warm", "Dunkel"}, utf8("Zoë"), "line one\nline two"});
    records.add({"Plain.mrprs2", {1, 2, 3, 4}, {}, {}, {}});

    juce::Array<ScanIndexFormat::Record> read;
    ASSERT_TRUE(ScanIndexFormat::read(ScanIndexFormat::write(subject, records), subject, read));
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].fileName, utf8("Grüße.mrprs2"));
    EXPECT_TRUE(read[0].stamp == records[0].stamp);
    EXPECT_EQ(read[0].tags, records[0].tags);
    EXPECT_EQ(read[0].author, utf8("Zoë"));
    EXPECT_EQ(read[0].desc, "line one\nline two");
    EXPECT_TRUE(read[1].tags.isEmpty());

    EXPECT_FALSE(ScanIndexFormat::read(ScanIndexFormat::write({"/elsewhere", ".mrprs2"}, records), subject, read));
    EXPECT_TRUE(read.isEmpty());
    EXPECT_FALSE(ScanIndexFormat::read(ScanIndexFormat::write({"/presets", ".other"}, records), subject, read));

    // Bytes that are not UTF-8 but carry a correct digest: refused, not repaired.
    juce::Array<ScanIndexFormat::Record> marked;
    marked.add({"Mark.mrprs2", {1, 2, 3, 4}, {"\x01\x01"}, {}, {}});
    auto bytes = ScanIndexFormat::write(subject, marked);
    bytes.removeSection(bytes.getSize() - 16, 16);
    const auto tagAt = bytes.getSize() - 2;
    bytes[tagAt] = (char) 0xc0;
    bytes[tagAt + 1] = (char) 0x80;
    const juce::MD5 digest(bytes.getData(), bytes.getSize());
    bytes.append(digest.getChecksumDataArray(), 16);
    EXPECT_FALSE(ScanIndexFormat::read(bytes, subject, read));
}
} // namespace
