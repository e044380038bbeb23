// Edits of user presets rewrite their files: what this version does not
// understand survives, a rewrite the reader would refuse replaces nothing,
// and a preset the reader refuses is neither listed nor loaded, by name or
// by file.
#include "ContentTestSupport.h"

#include "content/PresetsContent.h"
#include "content/UntrustedText.h"
#include "support/HostileXml.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
using UserSource = PresetsDirectoryContent<Preset>;

struct PresetRewriteFixture : public ::testing::Test
{
    // Created up front so tests can write preset files before any source scans.
    PresetRewriteFixture() { userFolder.createDirectory(); }

    std::unique_ptr<UserSource> makeUser()
    {
        // Settings live outside the user folder here, so debris sees only files that writes left
        // in it.
        auto source = std::make_unique<UserSource>(host, "User", 0, userFolder, ".mrprs2", settingsFolder);
        source->refresh(true);
        return source;
    }

    juce::File fileOf(const juce::String& name) const { return userFolder.getChildFile(name + ".mrprs2"); }

    /** Files in the user folder other than presets: left-over temporaries. */
    juce::StringArray debris() const
    {
        juce::StringArray names;
        for (const auto& file : userFolder.findChildFiles(juce::File::findFiles, false))
            if (!file.hasFileExtension(".mrprs2"))
                names.add(file.getFileName());
        return names;
    }

    TemporaryFolder temp;
    TestPresetHost host;
    juce::File userFolder = temp.folder.getChildFile("Presets");
    juce::File settingsFolder = temp.folder.getChildFile("settings");
};

// A preset written by a later version: an attribute, a parameter, an element
// and a parameter attribute this version does not know.
const char* const fromANewerVersion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<Preset tags=\"Old\" author=\"Ann\" future=\"kept\" rating=\"9\">"
                                      "<Parameters><param name=\"Preamp\" value=\"0.4\" curve=\"log\"/>"
                                      "<param name=\"Warp Drive\" value=\"11\"/></Parameters>"
                                      "<Morph speed=\"2\"><Target>Jet &amp; Stream</Target></Morph>"
                                      "</Preset>\n";

// edit makes one change through the source, editedFile names the file to read back, and checkEdit
// checks the change itself. The shared checks in the test then look for everything else from the
// newer version.
struct EditCase
{
    const char* what;
    std::function<bool(UserSource&, PresetRewriteFixture&)> edit;
    const char* editedFile;
    std::function<void(const juce::XmlElement&)> checkEdit;
};

TEST_F(PresetRewriteFixture, EditsAndImportsKeepWhatThisVersionDoesNotUnderstand)
{
    const std::vector<EditCase> cases{
        {"tags",
         [](UserSource& user, PresetRewriteFixture&) {
             return user.setItemTags("Newer", {"New", "Wide"});
         },
         "Newer", [](const juce::XmlElement& root) { EXPECT_EQ(root.getStringAttribute("tags"), "New|Wide"); }},
        {"author", [](UserSource& user, PresetRewriteFixture&) { return user.setItemAuthor("Newer", "Bo"); }, "Newer",
         [](const juce::XmlElement& root) { EXPECT_EQ(root.getStringAttribute("author"), "Bo"); }},
        {"description", [](UserSource& user, PresetRewriteFixture&) { return user.setItemDescription("Newer", "Wet"); },
         "Newer", [](const juce::XmlElement& root) { EXPECT_EQ(root.getStringAttribute("desc"), "Wet"); }},
        {"import",
         [](UserSource& user, PresetRewriteFixture& f)
         {
             const auto source = f.temp.folder.getChildFile("Imported.mrprs2");
             // importFile returns the stored name, so the file must land as Imported with the
             // newer text intact.
             return source.replaceWithText(fromANewerVersion) && user.importFile(source) == "Imported";
         },
         "Imported", [](const juce::XmlElement& root) { EXPECT_EQ(root.getStringAttribute("tags"), "Old"); }},
    };

    // Each case rewrites Newer and builds a new source, so no case sees another case's edit.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fileOf("Newer").replaceWithText(fromANewerVersion));
        auto user = makeUser();
        // An ASSERT inside the loop ends the whole test at the first failing case.
        ASSERT_TRUE(c.edit(*user, *this));

        const auto root = UntrustedText::readXmlFile(fileOf(c.editedFile));
        ASSERT_NE(root, nullptr);
        c.checkEdit(*root);
        EXPECT_EQ(root->getStringAttribute("future"), "kept");
        EXPECT_EQ(root->getStringAttribute("rating"), "9") << "a rating this version does not take stays";
        EXPECT_FALSE(root->hasAttribute("name")) << "files take their name from the file name";

        const auto* parameters = root->getChildByName("Parameters");
        ASSERT_NE(parameters, nullptr);
        // Both the known Preamp element and the unknown Warp Drive element stay.
        EXPECT_EQ(parameters->getNumChildElements(), 2);
        const auto* preamp = parameters->getChildByAttribute("name", "Preamp");
        ASSERT_NE(preamp, nullptr);
        EXPECT_EQ(preamp->getStringAttribute("curve"), "log");
        // Reading yields one entry, Preamp, because Warp Drive is unknown; the file keeps the
        // element all the same.
        EXPECT_EQ(Preset(fileOf(c.editedFile), host.manager, false).getEntries().size(), 1);
        const auto* unknown = parameters->getChildByAttribute("name", "Warp Drive");
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->getStringAttribute("value"), "11");

        const auto* morph = root->getChildByName("Morph");
        ASSERT_NE(morph, nullptr);
        EXPECT_EQ(morph->getStringAttribute("speed"), "2");
        // getAllSubText decodes the entity, so this checks that the text came through the rewrite
        // unchanged.
        EXPECT_EQ(morph->getAllSubText(), "Jet & Stream");
        EXPECT_TRUE(debris().isEmpty()) << debris().joinIntoString(", ");
        // Only the import case creates Imported; removing it gives the next case the same folder.
        fileOf("Imported").deleteFile();
    }
}

TEST_F(PresetRewriteFixture, ChangedValuesReplaceTheirOwnElementsOnly)
{
    ASSERT_TRUE(fileOf("Newer").replaceWithText(fromANewerVersion));
    Preset preset(fileOf("Newer"), host.manager, false);
    ASSERT_TRUE(preset.wasRead());
    // clear drops the read values and one new value is added. Saving over the file it came from
    // must then remove Preamp, keep the unknown Warp Drive and add Feedback L/M.
    preset.clear();
    preset.addValue(host.manager.getIndexOf("Feedback L/M"), "0.5");
    ASSERT_TRUE(preset.saveToFile(fileOf("Newer"), host.manager));

    const auto root = UntrustedText::readXmlFile(fileOf("Newer"));
    ASSERT_NE(root, nullptr);
    const auto* parameters = root->getChildByName("Parameters");
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->getChildByAttribute("name", "Preamp"), nullptr) << "a value the preset no longer has";
    EXPECT_NE(parameters->getChildByAttribute("name", "Warp Drive"), nullptr);
    ASSERT_NE(parameters->getChildByAttribute("name", "Feedback L/M"), nullptr);
    EXPECT_EQ(parameters->getChildByAttribute("name", "Feedback L/M")->getStringAttribute("value"), "0.5");
}

// Non-ASCII text is written as character references, six bytes for every
// two of "é": a preset well within the read limit can grow past it.
struct GrowthCase
{
    int numCharacters;
    bool fitsAfterEscaping;
};

TEST_F(PresetRewriteFixture, ARewriteTheReaderWouldRefuseReplacesNothingAndFails)
{
    // By the ratio above, 400000 é grow from about 800000 bytes to about 2.4 million, and 1000000
    // grow from about 2 million to about 6 million. Only the smaller case is expected to still
    // read after escaping.
    const GrowthCase cases[] = {{1000000, false}, {400000, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.numCharacters);
        const auto text = presetText(
            "desc=\"" + juce::String::repeatedString(juce::String::fromUTF8("\xc3\xa9"), c.numCharacters) + "\"",
            {{"Preamp", "0.4"}});
        // The stored text is within the read limit, so only the escaping on rewrite can push it
        // past.
        ASSERT_LE((juce::int64) text.getNumBytesAsUTF8(), Preset::maxPresetFileBytes);
        ASSERT_TRUE(fileOf("Long").replaceWithText(text));
        const auto source = temp.folder.getChildFile("Long Import.mrprs2");
        ASSERT_TRUE(source.replaceWithText(text));
        juce::MemoryBlock before;
        // Kept so the file can be compared byte for byte when the rewrite is refused.
        ASSERT_TRUE(fileOf("Long").loadFileAsData(before));

        auto user = makeUser();
        ASSERT_NE(user->findItem("Long"), nullptr);
        // The tag edit and the import both rewrite the text, so both succeed exactly when the
        // escaped form fits.
        EXPECT_EQ(user->setItemTags("Long", {"Grown"}), c.fitsAfterEscaping);
        EXPECT_EQ(user->importFile(source).isNotEmpty(), c.fitsAfterEscaping);
        EXPECT_EQ(fileOf("Long Import").existsAsFile(), c.fitsAfterEscaping);
        EXPECT_TRUE(debris().isEmpty()) << debris().joinIntoString(", ");

        const Preset stored(fileOf("Long"), host.manager, false);
        ASSERT_TRUE(stored.wasRead()) << "the file on disk always reads";
        if (c.fitsAfterEscaping)
        {
            EXPECT_EQ(stored.getTags(), juce::StringArray({"Grown"}));
            // The character references read back one for one as the original characters.
            EXPECT_EQ(stored.getDescription().length(), c.numCharacters);
        }
        else
        {
            juce::MemoryBlock after;
            ASSERT_TRUE(fileOf("Long").loadFileAsData(after));
            EXPECT_TRUE(after == before) << "the old file is untouched";
        }
        // Removed so the next case starts without these files.
        fileOf("Long").deleteFile();
        fileOf("Long Import").deleteFile();
    }
}

TEST_F(PresetRewriteFixture, APresetTheReaderRefusesIsNeitherListedNorLoadedByNameOrFile)
{
    const auto good = presetText("tags=\"Fine\"", {{"Preamp", "0.7"}});
    ASSERT_TRUE(fileOf("Good").replaceWithText(good));
    // Each variant carries its text and a what label used in the trace, and is stored as "Bad N"
    // beside the good file.
    const auto variants = hostileVariantsOf(good);
    for (size_t i = 0; i < variants.size(); ++i)
        ASSERT_TRUE(fileOf("Bad " + juce::String((int) i)).replaceWithText(variants[i].text));

    auto user = makeUser();
    // None of the variants is listed, only Good.
    ASSERT_EQ(user->getItems().size(), 1);
    EXPECT_EQ(user->getItems().getFirst().name, "Good");

    host.set("Preamp", "0.1");
    // The value text before any load; a load from a bad file would change it.
    const auto untouched = host.value("Preamp");
    for (size_t i = 0; i < variants.size(); ++i)
    {
        SCOPED_TRACE(variants[i].what);
        const auto file = fileOf("Bad " + juce::String((int) i));
        // Each refused file must fail every way in: load by name, a tag edit, an import and a
        // direct read.
        EXPECT_FALSE(user->loadItemByName(file.getFileNameWithoutExtension()));
        EXPECT_FALSE(user->setItemTags(file.getFileNameWithoutExtension(), {"X"}));
        EXPECT_TRUE(user->importFile(file).isEmpty());
        EXPECT_FALSE(Preset(file, host.manager, false).wasRead());
        EXPECT_EQ(host.value("Preamp"), untouched) << "nothing was loaded";
    }
    ASSERT_TRUE(user->loadItemByName("Good"));
    // Good holds 0.7, so loading it does change the value, which shows the checks above could
    // fail.
    EXPECT_NE(host.value("Preamp"), untouched);
}
} // namespace
