/*
 * Renders standard JUCE widgets through DefaultLookAndFeel and checks their pixels against the
 * shared theme's colours. WidgetGallery lays out buttons, a toggle, a combo box, two editors, a
 * label, two sliders, a progress bar and a scrollbar, then paints a popup menu and a tooltip
 * straight through the look and feel; the gallery test snapshots it in Light and Dark, saves
 * screenshots and probes coordinates that match resized(). Other tests snapshot single widgets for
 * the pressed face, toggled text contrast and the slider band. snapshot runs the support
 * message-loop drain before rendering.
 */
#include "skin/theme/ColourContrast.h"
#include "skin/theme/DefaultLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace
{
// Every standard widget the framework windows use, on the theme's panel colour.
class WidgetGallery : public juce::Component
{
public:
    WidgetGallery()
    {
        // The look and feel is set on the gallery before children are added, so each child without
        // its own look and feel uses the parent's.
        setLookAndFeel(&laf);
        button.setButtonText("Save");
        toggledButton.setButtonText("Favourite");
        toggledButton.setToggleState(true, juce::dontSendNotification);
        disabledButton.setButtonText("Delete");
        disabledButton.setEnabled(false);
        toggle.setButtonText("Auto Mix");
        toggle.setToggleState(true, juce::dontSendNotification);
        combo.addItemList({ "Stereo", "Mid/Side", "Mono" }, 1);
        // Selects Mid/Side, ID 2, since addItemList numbered the items from 1.
        combo.setSelectedId(2, juce::dontSendNotification);
        label.setText("Delay Offset", juce::dontSendNotification);
        slider.setSliderStyle(juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange(0.0, 1.0);
        slider.setValue(0.3);
        rotary.setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
        rotary.setTextBoxStyle(juce::Slider::NoTextBox, false, 0, 0);
        rotary.setRange(0.0, 1.0);
        rotary.setValue(0.65);
        list.setRowHeight(20);
        for (auto* c : std::initializer_list<juce::Component*> { &button, &toggledButton, &disabledButton, &toggle,
                                                               &combo, &editor, &disabledEditor, &label, &slider,
                                                               &rotary, &progress, &scrollbar })
            addAndMakeVisible(c);
        // Text takes the editor's colour when inserted, so it goes in once the
        // editors see the gallery's look and feel.
        editor.setText("Warm Sweep 2");
        disabledEditor.setText("read only");
        disabledEditor.setEnabled(false);
        scrollbar.setRangeLimits(0.0, 100.0);
        scrollbar.setCurrentRange(20.0, 30.0);
        setSize(420, 300);
    }
    // Clears the gallery's pointer to its member laf before the members, laf included, are
    // destroyed.
    ~WidgetGallery() override { setLookAndFeel(nullptr); }

    // These are the coordinates the gallery test probes: (20, 20) is inside Save, (120, 20) inside
    // the toggled button, (240, 20) inside the disabled Delete and (214, 110) inside the disabled
    // editor.
    void resized() override
    {
        button.setBounds(16, 16, 90, 26);
        toggledButton.setBounds(116, 16, 110, 26);
        disabledButton.setBounds(236, 16, 90, 26);
        toggle.setBounds(16, 56, 140, 24);
        combo.setBounds(170, 56, 150, 24);
        editor.setBounds(16, 94, 180, 24);
        disabledEditor.setBounds(210, 94, 140, 24);
        label.setBounds(16, 130, 180, 20);
        slider.setBounds(16, 160, 200, 24);
        rotary.setBounds(240, 130, 64, 64);
        progress.setBounds(16, 200, 200, 18);
        scrollbar.setBounds(390, 16, 10, 200);
    }

    void paint(juce::Graphics& g) override
    {
        auto& theme = laf.getTheme();
        // The panel fill is menuBackgroundColour, the colour the disabled-widget checks blend
        // against.
        g.fillAll(theme.getColour(GlobalGuiTheme::menuBackgroundColour));

        // Menu, tooltip and title bar are drawn straight through the look and
        // feel into the lower part.
        g.saveState();
        // With the origin at (16, 230) the menu border's first pixel lands at (16, 230) and the
        // highlighted first item, y 4 to 28, covers (20, 250).
        g.setOrigin({ 16, 230 });
        laf.drawPopupMenuBackground(g, 180, 60);
        // In JUCE's argument order the first item is active, highlighted and ticked, the second is
        // a separator, and the third has a submenu.
        laf.drawPopupMenuItem(g, { 2, 4, 176, 24 }, false, true, true, true, false, "Load Preset...", "", nullptr,
                              nullptr);
        laf.drawPopupMenuItem(g, { 2, 28, 176, 8 }, true, true, false, false, false, "", "", nullptr, nullptr);
        laf.drawPopupMenuItem(g, { 2, 34, 176, 24 }, false, true, false, false, true, "Skins", "", nullptr, nullptr);
        // Restored before the tooltip so its origin is not added to the menu's.
        g.restoreState();

        g.saveState();
        g.setOrigin({ 210, 236 });
        laf.drawTooltip(g, "Feedback L/M: 42 %", 150, 22);
        g.restoreState();
    }

    DefaultLookAndFeel laf;
    juce::TextButton button, toggledButton, disabledButton;
    juce::ToggleButton toggle;
    juce::ComboBox combo;
    juce::TextEditor editor, disabledEditor;
    juce::Label label;
    juce::Slider slider, rotary;
    // Declared before progress because ProgressBar holds a reference to this double, so it must
    // exist first.
    double progressValue = 0.6;
    juce::ProgressBar progress { progressValue };
    juce::ScrollBar scrollbar { true };
    juce::ListBox list;
};

class WidgetRenderingTest : public ::testing::Test
{
protected:
    // Only TearDown resets; each test that depends on the theme sets it first.
    void TearDown() override { theme->setTheme({}); }
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
};

juce::Image snapshot(juce::Component& c)
{
    mirelund::test::drainMessageLoop();
    return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
}

// Pixels of the image area that are close to `colour`.
int countNear(const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 24)
{
    int count = 0;
    // Scans a half-open area: getRight and getBottom themselves are not read.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt(x, y);
            // Alpha is ignored; each colour channel must be within tolerance.
            if (std::abs(p.getRed() - colour.getRed()) <= tolerance
                && std::abs(p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs(p.getBlue() - colour.getBlue()) <= tolerance)
                ++count;
        }
    return count;
}
} // namespace

TEST_F(WidgetRenderingTest, GalleryShowsTheThemeColoursInLightAndDark)
{
    for (const char* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        WidgetGallery gallery;
        const auto image = snapshot(gallery);
        mirelund::test::saveScreenshot(image, juce::String("theme_gallery_") + name);

        // Reads theme colours at call time, after the switch for this pass.
        const auto c = [this](int index) { return theme->getColour(index); };
        EXPECT_EQ(image.getPixelAt(20, 20), c(GlobalGuiTheme::buttonColour)) << name;        // button face
        EXPECT_EQ(image.getPixelAt(120, 20), c(GlobalGuiTheme::highlightColour)) << name;    // toggled button
        EXPECT_EQ(image.getPixelAt(20, 110), c(GlobalGuiTheme::textEditorBackgroundColour)) << name;
        EXPECT_EQ(image.getPixelAt(20, 230 + 20), c(GlobalGuiTheme::highlightColour)) << name; // highlighted menu item
        EXPECT_EQ(image.getPixelAt(16, 230).getARGB(), 0xFF000000u) << name;                 // menu border

        // The disabled button and text editor are drawn at half opacity over the panel.
        const auto panel = c(GlobalGuiTheme::menuBackgroundColour);
        // Half opacity is checked as the 50 % blend of panel and face, red channel within 2.
        const auto halfButton = panel.interpolatedWith(c(GlobalGuiTheme::buttonColour), 0.5f);
        EXPECT_LE(std::abs(image.getPixelAt(240, 20).getRed() - halfButton.getRed()), 2) << name;
        const auto halfEditor = panel.interpolatedWith(c(GlobalGuiTheme::textEditorBackgroundColour), 0.5f);
        EXPECT_LE(std::abs(image.getPixelAt(214, 110).getRed() - halfEditor.getRed()), 2) << name;

        // Label text is drawn in the theme's text colour.
        EXPECT_GT(countNear(image, { 16, 130, 180, 20 }, c(GlobalGuiTheme::textColour), 8), 20) << name;
    }
}

// A pressed face divides each channel by 1.15, so a red of 230 becomes 200; (4, 12) is inside the
// face, left of the centred text.
TEST_F(WidgetRenderingTest, PressedButtonIsFifteenPercentDarker)
{
    DefaultLookAndFeel laf;
    juce::TextButton button("OK");
    button.setLookAndFeel(&laf);
    button.setSize(80, 24);
    button.setState(juce::Button::buttonDown);
    const auto image = snapshot(button);
    const auto face = laf.findColour(juce::TextButton::buttonColourId);
    const auto pixel = image.getPixelAt(4, 12);
    EXPECT_EQ(pixel.getRed(), (juce::uint8) juce::roundToInt(face.getRed() / 1.15f));
    EXPECT_EQ(pixel.getBlue(), (juce::uint8) juce::roundToInt(face.getBlue() / 1.15f));
    button.setLookAndFeel(nullptr);
}

// A toggled button fills with the highlight; with dense MMMM text, more than 60 pixels must reach
// the body-text contrast ratio against it in both themes.
TEST_F(WidgetRenderingTest, ToggledButtonTextStaysReadableOnTheHighlight)
{
    for (const char* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        DefaultLookAndFeel laf;
        juce::TextButton button("MMMM");
        button.setLookAndFeel(&laf);
        button.setSize(120, 40);
        button.setToggleState(true, juce::dontSendNotification);
        const auto image = snapshot(button);
        mirelund::test::saveScreenshot(image, juce::String("theme_toggled_button_") + name);

        // Count glyph pixels that stand out from the orange by at least 4.5:1.
        const auto highlight = theme->getColour(GlobalGuiTheme::highlightColour);
        int readable = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (ColourContrast::ratio(image.getPixelAt(x, y), highlight) >= ColourContrast::bodyTextRatio)
                    ++readable;
        EXPECT_GT(readable, 60) << name;
        button.setLookAndFeel(nullptr);
    }
}

TEST_F(WidgetRenderingTest, HorizontalSliderHasAGreyBandAndANarrowThumb)
{
    DefaultLookAndFeel laf;
    juce::Slider slider(juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
    slider.setLookAndFeel(&laf);
    slider.setSize(200, 30);
    slider.setRange(0.0, 1.0);
    slider.setValue(0.5);
    // With value 0.5 on a 200-wide slider the thumb is centred near x = 100, where the probes
    // look.
    const auto image = snapshot(slider);
    // The band: 6 pixels centred vertically, grey; clear above and below it.
    EXPECT_EQ(image.getPixelAt(30, 15).getARGB(), 0xFF808080u);
    EXPECT_TRUE(image.getPixelAt(30, 10).isTransparent());
    // The thumb at the middle covers the band and is at most 8 pixels wide.
    const auto thumbPixel = image.getPixelAt(100, 15);
    EXPECT_NE(thumbPixel.getARGB(), 0xFF808080u);
    EXPECT_EQ(image.getPixelAt(100 - 8, 15).getARGB(), 0xFF808080u);
    EXPECT_EQ(image.getPixelAt(100 + 8, 15).getARGB(), 0xFF808080u);
    slider.setLookAndFeel(nullptr);
}
