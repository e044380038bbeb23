/*
 * Runs the external skin packer over folders of generated skin files and checks which ones it
 * accepts. Each case writes its files into a fresh scratch folder and expects either exit code 0
 * with an output file, or 1 with none. Every packed skin is then opened both through PackageSkin
 * and as a signed ContentPackage.
 */
#include "content/ContentPackage.h"
#include "content/PackageSignature.h"
#include "skin/PackageSkin.h"
#include "skin/SkinTestPackage.h"
#include "skin/TestSkin.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
/** Runs the skin packer on a folder; its exit code, or -1 when it did not run. */
int runPacker (const juce::File& folder, const juce::File& output)
{
    juce::ChildProcess packer;
    // The arguments are the packer, the source folder, the output file, the signing key and the
    // package name. MIRELUND_SKINPACK and MIRELUND_SIGNING_KEY_PATH come from the build.
    if (! packer.start (juce::StringArray { MIRELUND_SKINPACK, folder.getFullPathName(), output.getFullPathName(),
                                            "--key", MIRELUND_SIGNING_KEY_PATH, "--name", "Test" },
                        0))
        return -1;
    // Waits up to 60 seconds; a timeout is reported as -1, like a failed start.
    if (! packer.waitForProcessToFinish (60000))
    {
        packer.kill(); // never leave a hung child behind a failed test
        return -1;
    }
    return (int) packer.getExitCode();
}

void writeFiles (const SkinFiles& files, const juce::File& folder)
{
    for (const auto& [path, content] : files.files)
    {
        // Nested paths such as "parts/row.t7rgui" need their parent folders to exist before the
        // write.
        folder.getChildFile (path).getParentDirectory().createDirectory();
        folder.getChildFile (path).replaceWithData (content.getData(), content.getSize());
    }
}
} // namespace

TEST (SkinPacker, PacksSkinsTheProgramOpensAndRefusesTheOthers)
{
    const auto validLayout = layoutText ("<Panel name=\"Root\" background=\"bg.png\"/>");
    struct Case
    {
        const char* what;
        SkinFiles files;
        bool packs;
    };
    // Each refused case breaks a single rule: no main.t7rgui, only an included document, a layout
    // with gui_ver 1.0.33, another .t7rgui that is not XML, or a .png that is not a PNG.
    const Case cases[] = {
        { "layout, image and include",
          SkinFiles()
              .text ("main.t7rgui", validLayout)
              .text ("parts/row.t7rgui", "<Anything><Panel w=\"5\" h=\"5\"/></Anything>")
              .png ("bg.png", solidImage (20, 10, juce::Colours::red)),
          true },
        { "no layout", SkinFiles().png ("bg.png", solidImage (20, 10, juce::Colours::red)), false },
        { "only an included document", SkinFiles().text ("row.t7rgui", "<Doc><Panel/></Doc>"), false },
        { "older format", SkinFiles().text ("main.t7rgui", layoutText ("<Panel/>", "gui_ver=\"1.0.33\"")), false },
        { "layout not XML", SkinFiles().text ("main.t7rgui", validLayout).text ("b.t7rgui", "<<<"), false },
        { "broken PNG", SkinFiles().text ("main.t7rgui", validLayout).text ("bg.png", "not a PNG"), false },
    };
    for (const auto& c : cases)
    {
        ScratchFolder scratch;
        const auto source = scratch.folder.getChildFile ("source");
        const auto output = scratch.folder.getChildFile ("Test.t7rskin");
        source.createDirectory();
        writeFiles (c.files, source);

        EXPECT_EQ (runPacker (source, output), c.packs ? 0 : 1) << c.what;
        EXPECT_EQ (output.existsAsFile(), c.packs) << c.what;
        if (! c.packs)
            continue;

        // Signed with the build's key: the program's own skin reader opens it.
        PackageSkin skin (output.getFullPathName(), nullptr);
        std::unique_ptr<juce::Component> root (skin.createEditorPanel());
        ASSERT_NE (root, nullptr) << c.what;
        // The width of 20 comes from the 20 x 10 bg.png named as the Root panel's background. The
        // package name "Test" checked below is the one passed with --name.
        EXPECT_EQ (root->getWidth(), 20);
        EXPECT_TRUE (skin.hasResource ("parts/row.t7rgui"));
        ContentPackage package (output, PackageSignature::getPackagePublicKey(), ContentPackage::Kind::skin ("Mirelund"));
        EXPECT_EQ (package.getType(), "skin");
        EXPECT_EQ (package.getName(), "Test");
    }
}
