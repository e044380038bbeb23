// mirelund-skinbuilder: draws Mirelund's skins.
//
//   mirelund-skinbuilder <output folder> --book <DejaVuSans.ttf> --bold <DejaVuSans-Bold.ttf>
//
// Writes <output>/<theme>/<width>/ for the Light and Dark themes at every
// skin width, each folder holding what one package carries, plus the product
// logo (<output>/Logo.svg) and pictures of each skin (<output>/previews/).
#include "tools/skinbuilder/LogoArt.h"
#include "tools/skinbuilder/SkinBuilder.h"
#include "tools/skinbuilder/SkinPreview.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
juce::String option(const juce::StringArray& args, const juce::String& name)
{
    const auto index = args.indexOf(name);
    return index >= 0 && index + 1 < args.size() ? args[index + 1] : juce::String();
}

juce::File fileArgument(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}
} // namespace

int main(int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(argv[i]);

    if (args.size() < 5 || option(args, "--book").isEmpty() || option(args, "--bold").isEmpty())
    {
        std::cerr << "usage: mirelund-skinbuilder <output folder> --book <DejaVuSans.ttf> --bold <DejaVuSans-Bold.ttf>\n";
        return 2;
    }

    SkinFonts fonts;
    if (!fonts.load(fileArgument(option(args, "--book")), fileArgument(option(args, "--bold"))))
    {
        std::cerr << "mirelund-skinbuilder: cannot load the DejaVu Sans fonts\n";
        return 1;
    }

    const auto root = fileArgument(args[0]);
    for (const auto* palette : SkinPalette::all())
        for (auto width : PanelDescription::skinWidths)
        {
            juce::String error;
            if (!SkinBuilder::build(*palette, width, fonts, SkinBuilder::sourceFolder(root, *palette, width), error))
            {
                std::cerr << "mirelund-skinbuilder: " << error << "\n";
                return 1;
            }
        }
    // Pictures of the default look next to the sources, for people designing.
    const juce::StringArray hidden{"LFOSyncPanel", "DelayOffsetRSKnob", "LFORateRSKnob", "LFODepthRSKnob",
                                   "FeedbackRSKnob"};
    for (const auto* palette : SkinPalette::all())
        for (auto width : PanelDescription::skinWidths)
        {
            const auto preview = SkinPreview::compose(SkinBuilder::sourceFolder(root, *palette, width), hidden,
                                                      [](const juce::String&, int) { return -1; });
            SkinBuilder::writePng(preview, root.getChildFile("previews")
                                               .getChildFile(palette->themeName + "-" + juce::String(width) + ".png"));
        }
    // The product logo on its own, for the About window.
    if (!root.getChildFile(SkinBuilder::logoFileName).replaceWithText(LogoArt::createSvg(SkinPalette::light(), fonts)))
    {
        std::cerr << "mirelund-skinbuilder: cannot write the logo\n";
        return 1;
    }
    std::cout << "Skins drawn into " << root.getFullPathName() << "\n";
    return 0;
}
