// mirelund_skinpack: checks a skin folder and packs it into a signed skin
// package (".t7rskin") the way the content packages are packed.
//
//   mirelund_skinpack <folder> <output.t7rskin> --key <key file> [--name N] [--revision R]
//                     [--product P] [--author A] [--organization O]
//
// The folder holds layouts (*.t7rgui), PNG images and TrueType fonts. A skin
// the program would refuse is refused here already: at least one editor
// layout (root "PluginEditor") of the current GUI format version, every layout
// well-formed, every PNG decodable within the skin image limits.
#include "content/ContentPackage.h"
#include "skin/LayoutDocument.h"
#include "skin/SkinFormat.h"
#include "skin/SkinImageDecoder.h"
#include "tools/package/PackageBuilder.h"
#include "tools/package/SigningKeyPair.h"

#include <iostream>

namespace
{
juce::String option(const juce::StringArray& args, const juce::String& name, const juce::String& fallback = {})
{
    const auto index = args.indexOf(name);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : fallback;
}

int usage()
{
    std::cerr << "usage: mirelund_skinpack <folder> <output.t7rskin> --key <key file> [--name N] [--revision R]\n"
                 "                          [--product P] [--author A] [--organization O]\n";
    return 2;
}

// Every problem of the folder, one line each; empty when it packs.
juce::StringArray checkSkinFolder(const juce::File& folder)
{
    juce::StringArray problems;
    auto layouts = 0;
    for (const auto& file : folder.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, true))
    {
        const auto path = file.getRelativePathFrom(folder).replaceCharacter('\\', '/');
        if (path.matchesWildcard(SkinFormat::layoutWildcard, true))
        {
            // Included documents may have any root; editor layouts are the
            // ones with the "PluginEditor" root, and they carry the version.
            const auto layout = LayoutDocument::parse(file.loadFileAsString());
            if (!layout.isValid())
                problems.add(path + ": not XML of at most " + juce::String(LayoutDocument::maxNestingDepth)
                             + " levels");
            else if (layout.hasType(SkinFormat::layoutRootTag))
            {
                ++layouts;
                if ((int) layout.getProperty("gui_ver").toString().getHexValue32() != SkinFormat::currentGuiVersion())
                    problems.add(path + ": gui_ver is not "
                                 + juce::String::toHexString(SkinFormat::currentGuiVersion()));
            }
        }
        else if (path.endsWithIgnoreCase(".png"))
        {
            juce::MemoryBlock bytes;
            if (!file.loadFileAsData(bytes) || !SkinImageDecoder::decode(bytes).isValid())
                problems.add(path + ": not a PNG within " + juce::String(SkinImageDecoder::maxPixels) + " pixels");
        }
    }
    if (layouts == 0)
        problems.add("no editor layout (*.t7rgui with the root \"PluginEditor\") in " + folder.getFullPathName());
    return problems;
}
} // namespace

int main(int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce; // image decoding needs the graphics system's statics

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));
    if (args.size() < 2 || option(args, "--key").isEmpty())
        return usage();

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto folder = cwd.getChildFile(args[0]);
    const auto output = cwd.getChildFile(args[1]);
    if (!folder.isDirectory())
    {
        std::cerr << "mirelund_skinpack: no folder " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto problems = checkSkinFolder(folder);
    if (!problems.isEmpty())
    {
        for (const auto& problem : problems)
            std::cerr << "mirelund_skinpack: " << problem << "\n";
        return 1;
    }

    const auto pair = SigningKeyPair::load(cwd.getChildFile(option(args, "--key")));
    if (!pair.isValid())
    {
        std::cerr << "mirelund_skinpack: no valid signing key pair in " << option(args, "--key") << "\n";
        return 1;
    }

    PackageBuilder::Description description;
    description.product = option(args, "--product", "Mirelund");
    description.module = "Skins";
    description.type = "skin";
    description.name = option(args, "--name", output.getFileNameWithoutExtension());
    description.author = option(args, "--author", "T7R Group");
    description.organization = option(args, "--organization", "T7R Group");
    description.revision = option(args, "--revision", "1").getIntValue();

    if (!PackageBuilder::buildPackage(folder, description, pair.privateKey, output))
    {
        std::cerr << "mirelund_skinpack: cannot build " << output.getFullPathName() << "\n";
        return 1;
    }
    ContentPackage check(output, pair.publicKey, {description.product, description.type});
    if (!check.isValid())
    {
        std::cerr << "mirelund_skinpack: the built package does not verify: " << check.getProblem() << "\n";
        return 1;
    }
    std::cout << "Built " << output.getFullPathName() << " (" << check.getEntryNames().size() << " entries)\n";
    return 0;
}
