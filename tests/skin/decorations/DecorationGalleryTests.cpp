#include "skin/decorations/LabelContainer.h"
#include "skin/theme/DefaultLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace
{
// A round knob face, as a knob strip frame would show it.
class RoundKnob : public juce::Component, public ContainedComponent
{
public:
    // Bounds come first, so initContainer is handed a control that already has its layout place.
    explicit RoundKnob(const juce::String& xml)
    {
        const auto node = juce::ValueTree::fromXml(xml);
        setBounds(node["x"], node["y"], node["w"], node["h"]);
        initContainer(node, *this);
    }

    void paint(juce::Graphics& g) override
    {
        // Inset by one pixel so the ellipse's anti-aliased rim stays inside the component.
        const auto face = getLocalBounds().toFloat().reduced(1.0f);
        g.setColour(juce::Colour(0xFF3A3A3A));
        g.fillEllipse(face);
        g.setColour(juce::Colour(0xFFF25E0D));
        // The pointer runs from the centre toward the upper right, 0.3 of the face size each way;
        // a 48-pixel knob has a 46-pixel face, so the pointer goes 13.8 pixels right and up.
        g.drawLine(face.getCentreX(), face.getCentreY(), face.getCentreX() + face.getWidth() * 0.3f,
                   face.getCentreY() - face.getHeight() * 0.3f, 2.5f);
    }
};

// A flat track with a thumb, as a slider would show it.
class Track : public juce::Component, public ContainedComponent
{
public:
    explicit Track(const juce::String& xml)
    {
        const auto node = juce::ValueTree::fromXml(xml);
        setBounds(node["x"], node["y"], node["w"], node["h"]);
        initContainer(node, *this);
    }

    void paint(juce::Graphics& g) override
    {
        const auto area = getLocalBounds().toFloat();
        // Orientation comes only from the aspect: 200x20 is horizontal, 20x110 vertical, and a
        // square track counts as vertical.
        const bool horizontal = getWidth() > getHeight();
        g.setColour(juce::Colour(0xFF808080));
        // A 4-pixel groove centred across the track's thickness and running its full length.
        g.fillRect(horizontal ? area.withSizeKeepingCentre(area.getWidth(), 4.0f)
                              : area.withSizeKeepingCentre(4.0f, area.getHeight()));
        g.setColour(juce::Colour(0xFF3A3A3A));
        // A 10-pixel thumb at 60% of the width, or 30% of the height when vertical: on the
        // 200-wide track it starts at x = 120.
        g.fillRoundedRectangle(horizontal ? area.withWidth(10.0f).withX(area.getWidth() * 0.6f)
                                          : area.withHeight(10.0f).withY(area.getHeight() * 0.3f),
                               2.0f);
    }
};

// The gallery's XML covers a two-line label, a circular scale with texts, a side label with an
// offset, a framed knob with a header and three linear scales. The element names K and S are never
// read.
class Gallery : public juce::Component
{
public:
    Gallery()
    {
        // Set on the gallery, so the children find this look and feel through their parent.
        setLookAndFeel(&laf);
        setSize(560, 380);
        const char* knobs[] = {
            R"(<K x="40" y="30" w="48" h="48"><Container type="Label" label="Rate;L/M"/></K>)",
            R"(<K x="200" y="40" w="48" h="48"><Container type="CircularScale" min="0" mid="50" max="100" label="Depth" txtCol="FF202020"/></K>)",
            R"(<K x="380" y="40" w="40" h="40"><Container type="Label" label="Mix" justification="centredRight" offset="2"/></K>)",
            R"(<K x="60" y="310" w="48" h="48"><Container type="Frame" header="LFO" border="2;6;6;6" borderCol="FF3A3A3A" textCol="FFEEEEEE"/></K>)",
        };
        for (const char* xml : knobs)
            addAndMakeVisible(controls.add(new RoundKnob(xml)));
        const char* tracks[] = {
            R"(<S x="40" y="180" w="200" h="20"><Container type="LinearScale" scale="-.-.-.-.-" values="0;;25;;50;;75;;100" label="Low Cut" txtCol="FF202020"/></S>)",
            R"(<S x="330" y="160" w="20" h="110"><Container type="LinearScale" position="left" scale="-...-...-" values="+12;;;;0;;;;-12" txtCol="FF202020" bkgState="1" bkgInset="-3"/></S>)",
            R"(<S x="430" y="160" w="20" h="110"><Container type="LinearScale" position="right" scale="-.-.-" values="1;2;3;4;5" padding="4;0;4;2" txtCol="FF202020"/></S>)",
        };
        for (const char* xml : tracks)
            addAndMakeVisible(controls.add(new Track(xml)));
    }
    // The controls are deleted while the look and feel is still attached. It is then detached
    // before the laf member is destroyed.
    ~Gallery() override
    {
        controls.clear();
        setLookAndFeel(nullptr);
    }
    // The backdrop comes from the current theme, so the two screenshots differ in their background
    // too.
    void paint(juce::Graphics& g) override { g.fillAll(laf.getTheme().getColour(GlobalGuiTheme::menuBackgroundColour)); }

    DefaultLookAndFeel laf;
    // Declared after laf, so its contents are destroyed before laf.
    juce::OwnedArray<juce::Component> controls;
};
} // namespace

TEST(DecorationGallery, CaptionsFollowTheThemeAndEveryControlStaysInPlace)
{
    // Holds the shared theme instance alive while its theme is switched.
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    for (const char* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        // Built only after setTheme, so it starts out with the chosen theme.
        Gallery gallery;
        // Lets queued asynchronous work finish before the snapshot is taken.
        mirelund::test::drainMessageLoop();
        const auto image = gallery.createComponentSnapshot(gallery.getLocalBounds(), true, 1.0f);
        mirelund::test::saveScreenshot(image, juce::String("decorations_") + name);

        // The caption under the first knob is printed in the theme's text colour.
        const auto text = theme->getColour(GlobalGuiTheme::textColour);
        int textPixels = 0;
        // Scans a 40-row band just under the first knob, from its bottom at 30 + 48 = 78, across x
        // 0 to 139. A pixel counts when its red and blue are each within 40 of the theme text
        // colour; green is not compared.
        for (int y = 30 + 48; y < 30 + 48 + 40; ++y)
            for (int x = 0; x < 140; ++x)
            {
                const auto p = image.getPixelAt(x, y);
                if (std::abs(p.getRed() - text.getRed()) < 40 && std::abs(p.getBlue() - text.getBlue()) < 40)
                    ++textPixels;
            }
        EXPECT_GT(textPixels, 10) << name;

        // Expected top-left corners in the order the controls were added: the four knobs, then the
        // three tracks, as given by each node's x and y.
        const juce::Point<int> expected[] = { { 40, 30 },   { 200, 40 },  { 380, 40 }, { 60, 310 },
                                              { 40, 180 },  { 330, 160 }, { 430, 160 } };
        for (int i = 0; i < gallery.controls.size(); ++i)
            EXPECT_EQ(gallery.getLocalPoint(gallery.controls[i], juce::Point<int>()), expected[i]) << name << " " << i;
    }
    // An empty name goes back to the default theme, so later tests do not inherit Dark.
    theme->setTheme({});
}
