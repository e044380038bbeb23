/*
 * Builds real skin packages with the test keys and checks how PackageSkin reads them. The tests
 * cover which layout it picks, how it checks a layout's gui_ver and root, and how resource names,
 * images and fonts are found and cached. They also cover when the file is opened and how built
 * components enter the skin's name directory. Each test writes its files through SkinFiles and
 * buildSkinPackage, then opens the package by its absolute path with the test public key.
 */
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/SkinTestPackage.h"
#include "skin/TestSkin.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** A skin package built from the files into a scratch folder, opened with the test key. */
struct PackagedSkin
{
    // scratch is declared before file, so it is constructed first and its folder is ready when
    // file is initialised. The skin is created even when building failed, so tests that need a
    // package check built.
    explicit PackagedSkin (const SkinFiles& files, ParameterManager* manager = nullptr)
        : file (scratch.folder.getChildFile ("Test.t7rskin"))
    {
        built = buildSkinPackage (files, file);
        skin = std::make_unique<PackageSkin> (file.getFullPathName(), manager, skinTestKeys().publicKey);
    }
    ScratchFolder scratch;
    juce::File file;
    bool built = false;
    std::unique_ptr<PackageSkin> skin;
};

// Wraps one 50 by 40 panel in layoutText's root with the given attributes; the default gui_ver of
// 10021 is accepted.
juce::String panelLayout (const juce::String& panelName, const juce::String& rootAttributes = "gui_ver=\"10021\"")
{
    return layoutText ("<Panel name=\"" + panelName + "\" w=\"50\" h=\"40\"/>", rootAttributes);
}
} // namespace

TEST (PackageSkin, PicksLayoutsByExactNameOrArchiveOrder)
{
    SkinFiles files;
    files.text ("z.t7rgui", panelLayout ("Z")).text ("b.t7rgui", panelLayout ("B")).text ("notes.txt", "not a layout");
    PackagedSkin packaged (files);
    ASSERT_TRUE (packaged.built);
    auto& skin = *packaged.skin;
    // Only the .t7rgui entries count as layout names, and they come back sorted whatever order the
    // files were added in.
    EXPECT_EQ (skin.getLayoutNames(), (juce::StringArray { "b.t7rgui", "z.t7rgui" })) << "the packer sorts entries";

    struct Case
    {
        const char* layoutName;
        const char* panel; // null: refused
    };
    // An empty name takes the first layout in archive order, here b.t7rgui. Any other name must
    // match exactly, including case. A non-layout entry is refused the same way as a missing one.
    const Case cases[] = { { "", "B" }, { "z.t7rgui", "Z" }, { "b.t7rgui", "B" }, { "B.t7rgui", nullptr },
                           { "notes.txt", nullptr }, { "missing.t7rgui", nullptr } };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::Component> panel (skin.createEditorPanel (c.layoutName));
        if (c.panel == nullptr)
            EXPECT_EQ (panel, nullptr) << c.layoutName;
        else
        {
            ASSERT_NE (panel, nullptr) << c.layoutName;
            EXPECT_EQ (panel->getName(), c.panel) << c.layoutName;
        }
        // Refusing an unknown layout does not set an error.
        EXPECT_TRUE (skin.getLastError().isEmpty()) << c.layoutName;
    }
}

TEST (PackageSkin, PackageWithoutLayoutsBuildsNothing)
{
    SkinFiles files;
    files.png ("knob.png", solidImage (4, 4, juce::Colours::red));
    PackagedSkin packaged (files);
    ASSERT_TRUE (packaged.built);
    // A package with resources but no layout gives no panel, no error and an invalid tree.
    EXPECT_EQ (packaged.skin->createEditorPanel(), nullptr);
    EXPECT_TRUE (packaged.skin->getLastError().isEmpty());
    EXPECT_FALSE (packaged.skin->loadLayout ({}).isValid());
}

TEST (PackageSkin, ChecksTheGuiFormatVersion)
{
    struct Case
    {
        const char* rootAttributes;
        bool accepted;
        int packed;
        const char* error;
    };
    // The gui_ver digits are taken as hex, so "10021" and "0x10021" both give 0x10021, the current
    // version. "1.0.33" gives 0x1033, which is below it, and a missing attribute gives 0. The
    // error text says which side is older.
    const Case cases[] = {
        { "gui_ver=\"10021\"", true, 0x10021, "" },
        { "gui_ver=\"0x10021\"", true, 0x10021, "" },
        { "gui_ver=\"1.0.33\"", false, 0x1033, "Skin is not compatible. Skin is older than current code." },
        { "gui_ver=\"20000\"", false, 0x20000, "Skin is not compatible. Current code is older than skin." },
        { "", false, 0, "Skin is not compatible. Skin is older than current code." },
    };
    for (const auto& c : cases)
    {
        SkinFiles files;
        files.text ("main.t7rgui", panelLayout ("Root", c.rootAttributes));
        PackagedSkin packaged (files);
        std::unique_ptr<juce::Component> panel (packaged.skin->createEditorPanel());
        EXPECT_EQ (panel != nullptr, c.accepted) << c.rootAttributes;
        // The version is recorded even when the layout is refused.
        EXPECT_EQ (packaged.skin->getGuiVersion(), c.packed) << c.rootAttributes;
        EXPECT_EQ (packaged.skin->getLastError(), c.error) << c.rootAttributes;
    }
}

TEST (PackageSkin, ReadsTheRootAttributes)
{
    SkinFiles files;
    files.text ("main.t7rgui",
                panelLayout ("Root", "gui_ver=\"10021\" application=\"Mirelund\" "
                                     "id=\"0f8fad5b-d9cb-469f-a165-70867728950e\""));
    PackagedSkin packaged (files);
    std::unique_ptr<juce::Component> panel (packaged.skin->createEditorPanel());
    ASSERT_NE (panel, nullptr);
    EXPECT_EQ (packaged.skin->getApplication(), "Mirelund");
    // The id comes back as 32 hex digits, without the dashes of the attribute.
    EXPECT_EQ (packaged.skin->getId().toString(), "0f8fad5bd9cb469fa16570867728950e");
}

TEST (PackageSkin, RefusesLayoutsWithAnotherRootSilently)
{
    SkinFiles files;
    // A root named anything other than PluginEditor, or a root holding no Panel, is refused
    // without an error.
    files.text ("main.t7rgui", "<Editor gui_ver=\"10021\"><Panel/></Editor>");
    PackagedSkin packaged (files);
    EXPECT_EQ (packaged.skin->createEditorPanel(), nullptr);
    EXPECT_TRUE (packaged.skin->getLastError().isEmpty());

    SkinFiles noPanel;
    noPanel.text ("main.t7rgui", layoutText ("<Label name=\"x\"/>"));
    PackagedSkin withoutPanel (noPanel);
    EXPECT_EQ (withoutPanel.skin->createEditorPanel(), nullptr);
}

TEST (PackageSkin, ResourceNamesAreExactExceptForHasResource)
{
    SkinFiles files;
    files.png ("knob.png", solidImage (8, 6, juce::Colours::red)).text ("main.t7rgui", panelLayout ("Root"));
    PackagedSkin packaged (files);
    auto& skin = *packaged.skin;

    struct Case
    {
        const char* name;
        bool has, image;
    };
    // hasResource ignores case, but getImage needs the exact stored name. "__desc__", the package
    // description, counts as neither.
    const Case cases[] = { { "knob.png", true, true }, { "KNOB.PNG", true, false }, { "Knob.png", true, false },
                           { "knob", false, false },   { "__desc__", false, false }, { "", false, false } };
    for (const auto& c : cases)
    {
        EXPECT_EQ (skin.hasResource (c.name), c.has) << c.name;
        EXPECT_EQ (skin.getImage (c.name).isValid(), c.image) << c.name;
    }
    EXPECT_EQ (skin.getImage ("knob.png").getWidth(), 8);
    EXPECT_TRUE (skin.loadText ("__desc__").isEmpty()) << "the description is no resource";
    EXPECT_TRUE (skin.loadText ("main.t7rgui").contains ("PluginEditor"));

    juce::MemoryBlock data ("x", 1);
    // readResource appends to the block and keeps the byte already there. When the name is
    // missing, the block is left untouched.
    skin.readResource ("main.t7rgui", data);
    EXPECT_GT (data.getSize(), 1u);
    EXPECT_EQ (static_cast<const char*> (data.getData())[0], 'x') << "appended";
    const auto size = data.getSize();
    skin.readResource ("missing", data);
    EXPECT_EQ (data.getSize(), size);
}

TEST (PackageSkin, DecodesEachImageOnceAndLooksForMissingOnesEveryTime)
{
    SkinFiles files;
    files.png ("a.png", solidImage (10, 10, juce::Colours::red)).text ("broken.png", "no image");
    PackagedSkin packaged (files);
    auto& skin = *packaged.skin;

    // The first call looks the name up and decodes it; the second is served from the cache without
    // a lookup.
    skin.getImage ("a.png");
    skin.getImage ("a.png");
    EXPECT_EQ (skin.getNumImagesDecoded(), 1);
    EXPECT_EQ (skin.getNumImageLookups(), 1);

    // Missing names are not cached, so each call looks again: one earlier lookup plus two here
    // makes 3.
    skin.getImage ("missing.png");
    skin.getImage ("missing.png");
    EXPECT_EQ (skin.getNumImageLookups(), 3);

    EXPECT_FALSE (skin.getImage ("broken.png").isValid());
    EXPECT_FALSE (skin.getImage ("broken.png").isValid());
    // A failed decode is counted and cached as a null image but adds no bytes. Only a.png is
    // counted: 10 x 10 pixels at 4 bytes each, 400 bytes.
    EXPECT_EQ (skin.getNumImagesDecoded(), 2) << "an undecodable image is remembered as null";
    EXPECT_EQ (skin.getDecodedImageBytes(), 10 * 10 * 4);
}

TEST (PackageSkin, OpensThePackageOnFirstUse)
{
    ScratchFolder scratch;
    const auto file = scratch.folder.getChildFile ("Late.t7rskin");
    // Constructing the skin does not read the file, which does not exist yet.
    PackageSkin skin (file.getFullPathName(), nullptr, skinTestKeys().publicKey);

    SkinFiles files;
    files.text ("main.t7rgui", panelLayout ("Root"));
    ASSERT_TRUE (buildSkinPackage (files, file));
    std::unique_ptr<juce::Component> panel (skin.createEditorPanel());
    EXPECT_NE (panel, nullptr) << "the file written after construction is the one read";

    // Opened once: replacing the file later changes nothing.
    file.deleteFile();
    EXPECT_TRUE (skin.hasResource ("main.t7rgui"));
}

TEST (PackageSkin, FontsAreCachedIgnoringCaseAndCheckedBeforeUse)
{
    // The test needs this system font file and stops here without it.
    const juce::File dejaVu ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE (dejaVu.existsAsFile()) << "fonts-dejavu-core is installed by the set-up scripts";
    juce::MemoryBlock font;
    dejaVu.loadFileAsData (font);

    // The first 4096 bytes of a real font: a truncated file that must not be accepted as a
    // typeface.
    juce::MemoryBlock corrupt (font.getData(), 4096);
    SkinFiles files;
    files.bytes ("Sans.ttf", font).bytes ("Corrupt.ttf", corrupt).text ("Text.ttf", "plain text");
    PackagedSkin packaged (files);
    auto& skin = *packaged.skin;

    const auto typeface = skin.getTypeface ("Sans.ttf");
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "DejaVu Sans");
    // A name in a different case returns the same cached typeface object.
    EXPECT_EQ (skin.getTypeface ("SANS.TTF"), typeface) << "the cache ignores case";
    EXPECT_EQ (skin.getTypeface ("missing.ttf"), nullptr);
    // Text data and a truncated font both give nullptr rather than a broken typeface.
    EXPECT_EQ (skin.getTypeface ("Text.ttf"), nullptr);
    EXPECT_EQ (skin.getTypeface ("Corrupt.ttf"), nullptr);
}

TEST (PackageSkin, FirstComponentWithANameWins)
{
    SkinFiles files;
    files.text ("main.t7rgui", layoutText ("<Panel name=\"Root\" w=\"300\" h=\"100\"><controls>"
                                           "<Label name=\"Same\" x=\"1\" w=\"10\" h=\"10\"/>"
                                           "<Label name=\"Same\" x=\"2\" w=\"10\" h=\"10\"/>"
                                           "<Label x=\"3\" w=\"10\" h=\"10\"/><Label x=\"4\" w=\"10\" h=\"10\"/>"
                                           "</controls></Panel>"));
    PackagedSkin packaged (files);
    auto& skin = *packaged.skin;
    std::unique_ptr<juce::Component> root (skin.createEditorPanel());
    ASSERT_NE (root, nullptr);

    auto* panel = dynamic_cast<Panel*> (root.get());
    ASSERT_NE (panel, nullptr);
    // All four labels are built, even though two share a name and two have none.
    ASSERT_EQ (panel->getNumCreatedComponents(), 4) << "all are built and shown";
    // The directory keeps the first component registered under each name, and only that one gets
    // the name as its component ID. The second "Same" keeps an empty ID.
    auto* first = skin.getComponent<juce::Label> ("Same");
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->getX(), 1);
    EXPECT_EQ (first->getComponentID(), "Same");
    EXPECT_TRUE (panel->getCreatedComponent (1)->getComponentID().isEmpty());
    // The unnamed labels share the empty name, so the first of them, the one at x 3, is found.
    EXPECT_EQ (skin.findComponent ("")->getX(), 3) << "the empty name is a name too";
    // getComponent also checks the class, so asking for a Panel under a Label's name gives
    // nullptr.
    EXPECT_EQ (skin.getComponent<Panel> ("Same"), nullptr) << "another class";
    EXPECT_EQ (skin.getComponent<Panel> ("Root"), panel);

    // Each build starts with an empty directory.
    std::unique_ptr<juce::Component> again (skin.createEditorPanel());
    // Root now resolves to the panel of the second build, not the first.
    EXPECT_EQ (skin.getComponent<Panel> ("Root"), again.get());
}
