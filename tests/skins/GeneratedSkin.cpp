/*
 * Opens the package built for one theme and width, reads its layout XML and flattens it into
 * placed controls plus a size for each panel, using the package's images to size anything drawn
 * from a picture. The constructor reads and parses the layout entry, then calls place on the top
 * Panel, which recurses into nested Panels so each control records the panel that encloses it.
 * Images are decoded on demand and cached by entry name in a mutable map, so the const image
 * accessor can fill it. Each placed control keeps a raw pointer into the parsed layout, so
 * controls are usable only while the layout lives.
 */
#include "GeneratedSkin.h"

#include "content/PackageSignature.h"
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinPreview.h"

juce::String SkinCase::label() const
{
    // Joins the theme name and width with an underscore, giving each case a distinct string that
    // gtest uses as the instance name.
    return palette->themeName + "_" + juce::String(width);
}

juce::File SkinCase::packageFile() const
{
    juce::File root(MIRELUND_SKIN_PACKAGES_DIR);
    // A folder of "." means the theme's packages sit directly in the packages directory, with no
    // subfolder.
    if (palette->themeFolder != ".")
        root = root.getChildFile(palette->themeFolder);
    // The file is named by the width alone, e.g. width 944 gives 944.t7rskin.
    return root.getChildFile(juce::String(width) + ".t7rskin");
}

std::vector<SkinCase> allSkinCases()
{
    std::vector<SkinCase> cases;
    // Palette-major order: every width of one palette comes before the next palette's, and this is
    // the order of the parameterised test instances.
    for (const auto* palette : SkinPalette::all())
        for (auto width : PanelDescription::skinWidths)
            cases.push_back({palette, width});
    return cases;
}

const SkinFonts& skinFonts()
{
    // A function-local static is initialised once, thread-safely, so the font files are read on
    // the first call and shared by every later test.
    static const SkinFonts fonts = []
    {
        SkinFonts f;
        f.load(juce::File(MIRELUND_DEJAVU_SANS_FILE), juce::File(MIRELUND_DEJAVU_SANS_BOLD_FILE));
        return f;
    }();
    return fonts;
}

// On a missing layout entry or unparsable XML the constructor returns early, leaving layout null
// and controls and panels empty, which the tests detect through getLayout and getControls.
GeneratedSkin::GeneratedSkin(const SkinCase& skinCase)
    : package(std::make_unique<ContentPackage>(skinCase.packageFile(), PackageSignature::getPackagePublicKey(),
                                               ContentPackage::Kind::skin("Mirelund")))
{
    juce::MemoryBlock text;
    if (!package->readEntry(LayoutWriter::layoutFileName, text))
        return;
    layout = juce::parseXML(text.toString());
    if (layout == nullptr)
        return;
    // Only the first child named Panel is placed; its own name attribute becomes the key that
    // panelSize maps the empty name to.
    if (auto* main = layout->getChildByName("Panel"))
        place(*main, main->getStringAttribute("name"));
}

juce::Image GeneratedSkin::image(const juce::String& name) const
{
    // A hit returns the cached decode, which may be an invalid image if the entry failed to
    // decode.
    if (const auto cached = images.find(name); cached != images.end())
        return cached->second;
    juce::MemoryBlock data;
    // An empty name (displays have none) or a missing entry returns a null image without caching
    // it, so a later call asks the package again.
    if (name.isEmpty() || !package->readEntry(name, data))
        return {};
    return images[name] = juce::ImageFileFormat::loadFrom(data.getData(), data.getSize());
}

void GeneratedSkin::place(const juce::XmlElement& panel, const juce::String& panelName)
{
    // A panel with a decodable background takes that image's size; otherwise its w and h
    // attributes, positioned at 0,0.
    const auto background = image(panel.getStringAttribute("background"));
    panels[panelName] = background.isValid() ? background.getBounds()
                                              : juce::Rectangle<int>(panel.getIntAttribute("w"), panel.getIntAttribute("h"));
    auto* list = panel.getChildByName("controls");
    if (list == nullptr)
        return;
    for (auto* e : list->getChildIterator())
    {
        PlacedControl c;
        c.tag = e->getTagName();
        c.name = e->getStringAttribute("name");
        c.parent = panelName;
        c.element = e;
        // Nested panels name their picture in background and other controls in img; a gfx child's
        // resource overrides either.
        c.image = e->getStringAttribute(c.tag == "Panel" ? "background" : "img");
        if (auto* gfx = e->getChildByName("gfx"))
            c.image = gfx->getStringAttribute("resource");
        juce::Rectangle<int> size(e->getIntAttribute("w"), e->getIntAttribute("h"));
        const auto picture = image(c.image);
        // A strip stacks its frames vertically, so one frame is the image height divided by the
        // frame count framesInName reads from the resource name; e.g. a 60x300 strip with 5 frames
        // gives 60x60.
        if (picture.isValid())
            size = {picture.getWidth(), picture.getHeight() / SkinPreview::framesInName(c.image)};
        // x and y are relative to the enclosing panel, not the main panel.
        c.bounds = size.withPosition(e->getIntAttribute("x"), e->getIntAttribute("y"));
        // The control is pushed before the recursion, so a nested panel precedes its own children
        // in controls.
        controls.push_back(c);
        if (c.tag == "Panel")
            place(*e, c.name);
    }
}

juce::Rectangle<int> GeneratedSkin::panelSize(const juce::String& name) const
{
    // An empty name means the main panel; an unknown name yields an empty rectangle.
    const auto it = panels.find(name.isEmpty() ? juce::String(LayoutWriter::mainPanelName) : name);
    return it != panels.end() ? it->second : juce::Rectangle<int>();
}

const PlacedControl* GeneratedSkin::find(const juce::String& name) const
{
    // Linear search returning the first match, so a later control with a duplicate name is never
    // found.
    for (const auto& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}
