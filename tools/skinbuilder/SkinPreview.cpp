/*
 * Renders a preview image of a built skin folder from its layout XML. It draws the top panel's
 * background, then walks each panel's controls recursively: nested panels at their accumulated
 * offset, displays as rounded boxes with sample text, and strip controls as one frame cut from
 * their PNG. A caller-supplied FrameChooser picks each control's frame. Names in hiddenNames are
 * skipped along with everything inside them. Frame counts come from the "_<count>" suffix of
 * resource names, the form the builder writes.
 */
#include "tools/skinbuilder/SkinPreview.h"

#include "content/UntrustedText.h"
namespace SkinPreview
{
namespace
{
juce::Image loadImage(const juce::File& folder, const juce::String& name)
{
    // An empty name gives a null image without reading the disk; callers test isValid.
    return name.isEmpty() ? juce::Image() : juce::ImageFileFormat::loadFrom(folder.getChildFile(name));
}

juce::Colour colourAttribute(const juce::XmlElement& e, const char* name)
{
    // Characters that are not hex digits, such as a leading '#', are dropped before parsing, and
    // the low 32 bits are read as ARGB.
    return juce::Colour((juce::uint32) e.getStringAttribute(name).retainCharacters("0123456789abcdefABCDEF")
                            .getHexValue64());
}

void drawDisplay(juce::Graphics& g, const juce::XmlElement& e, juce::Rectangle<int> bounds, const juce::File& folder)
{
    g.setColour(colourAttribute(e, "bkgCol"));
    g.fillRoundedRectangle(bounds.toFloat(), 3.5f);
    // With no font child, or a font file that does not load, the default face at height 13 stays;
    // the height attribute is applied only to a loaded face.
    float height = 13.0f;
    juce::Font font(height);
    if (auto* f = e.getChildByName("font"))
    {
        height = (float) f->getDoubleAttribute("height", 13.0);
        juce::MemoryBlock data;
        if (folder.getChildFile(f->getStringAttribute("name")).loadFileAsData(data))
            font = juce::Font(juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize()))
                       .withHeight(height);
    }
    g.setColour(colourAttribute(e, "txtCol"));
    g.setFont(font);
    const auto param = e.getStringAttribute("param");
    // The sample text is chosen from the parameter name, falling back to "50%".
    const auto sample = param == "Preset Name" ? juce::String("Classic Chorus")
                        : param.endsWith("R/S")  ? juce::String("Inactive")
                        : param.contains("BBD Frequency") ? juce::String(" 150k")
                                                           : juce::String("50%");
    // Only "centredRight" is honoured; any other justification centres the text.
    g.drawText(sample, bounds, e.getStringAttribute("justification") == "centredRight"
                                   ? juce::Justification::centredRight
                                   : juce::Justification::centred);
}

void drawPanel(juce::Graphics& g, const juce::XmlElement& panel, juce::Point<int> origin, const juce::File& folder,
               const juce::StringArray& hidden, const FrameChooser& frameFor)
{
    // The panel's background is drawn before its controls so they cover it.
    const auto background = loadImage(folder, panel.getStringAttribute("background"));
    if (background.isValid())
        g.drawImageAt(background, origin.x, origin.y);
    auto* list = panel.getChildByName("controls");
    if (list == nullptr)
        return;
    for (auto* e : list->getChildIterator())
    {
        const auto name = e->getStringAttribute("name");
        // A hidden sub-panel is skipped as a whole, which hides its children too.
        if (hidden.contains(name))
            continue;
        // Control x and y are relative to the parent panel, so offsets add up through nested
        // panels.
        const juce::Point<int> at(origin.x + e->getIntAttribute("x"), origin.y + e->getIntAttribute("y"));
        if (e->hasTagName("Panel"))
        {
            drawPanel(g, *e, at, folder, hidden, frameFor);
            continue;
        }
        if (e->hasTagName("TextDisplay") || e->hasTagName("PresetNameDisplay"))
        {
            drawDisplay(g, *e, {at.x, at.y, e->getIntAttribute("w"), e->getIntAttribute("h")}, folder);
            continue;
        }
        auto imageName = e->getStringAttribute("img");
        // A gfx child's resource takes precedence over the img attribute.
        if (auto* gfx = e->getChildByName("gfx"))
            imageName = gfx->getStringAttribute("resource");
        const auto strip = loadImage(folder, imageName);
        if (!strip.isValid())
            continue;
        const auto frames = framesInName(imageName);
        // The strip stacks frames vertically, e.g. a 64-frame strip 3200 px tall has 50 px frames.
        const auto h = strip.getHeight() / frames;
        auto frame = frameFor(name, frames);
        // A negative choice falls back to the middle frame, e.g. frame 32 of 64 or frame 1 of 2.
        if (frame < 0)
            frame = frames / 2;
        g.drawImage(strip, at.x, at.y, strip.getWidth(), h, 0, frame * h, strip.getWidth(), h);
    }
}
} // namespace

int framesInName(const juce::String& resourceName)
{
    // For example, "knobs/Gain_64.png" gives base "Gain_64" and 64 frames. A base with no
    // underscore, or not ending in a digit, counts as one frame, and a parsed 0 is raised to 1.
    const auto base = resourceName.fromLastOccurrenceOf("/", false, false).upToLastOccurrenceOf(".", false, false);
    if (!base.containsChar('_') || !juce::CharacterFunctions::isDigit(base.getLastCharacter()))
        return 1;
    return juce::jmax(1, base.fromLastOccurrenceOf("_", false, false).getIntValue());
}

juce::Image compose(const juce::File& folder, const juce::StringArray& hiddenNames, const FrameChooser& frameFor)
{
    // Returns an empty image when the layout cannot be read, has no Panel element, or its
    // background does not load.
    auto xml = UntrustedText::readXmlFile(folder.getChildFile("Mirelund.t7rgui"));
    if (xml == nullptr)
        return {};
    auto* panel = xml->getChildByName("Panel");
    if (panel == nullptr)
        return {};
    const auto background = loadImage(folder, panel->getStringAttribute("background"));
    if (!background.isValid())
        return {};
    // The canvas takes the background's size and starts cleared to transparent; a software image
    // keeps its pixels in memory.
    juce::Image image(juce::Image::ARGB, background.getWidth(), background.getHeight(), true,
                      juce::SoftwareImageType());
    juce::Graphics g(image);
    drawPanel(g, *panel, {}, folder, hiddenNames, frameFor);
    return image;
}
} // namespace SkinPreview
