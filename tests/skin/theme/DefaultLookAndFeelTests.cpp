/*
 * Checks DefaultLookAndFeel against the shared GlobalGuiTheme: fixed colour IDs, theme-driven
 * colour IDs in both themes, embedded fonts and their heights, popup menu and tooltip sizing, and
 * the pixels drawn for menus, scrollbars, labels, title bars and the corner resizer. Every test
 * reaches the process-wide theme through a SharedResourcePointer, so a theme switch made there
 * must show up in any existing DefaultLookAndFeel without touching it. The fixture selects Light
 * before each test and restores the empty name afterwards, so no theme state carries into the next
 * test. Drawing tests render into a fresh transparent ARGB image and probe single pixels.
 */
#include "skin/theme/DefaultLookAndFeel.h"
#include "skin/theme/EmbeddedFonts.h"
#include "skin/theme/HardLabel.h"

#include <gtest/gtest.h>

namespace
{
class DefaultLookAndFeelTest : public ::testing::Test
{
protected:
    // Light is set explicitly because the theme instance is shared by the whole test process, so
    // the expected colours hold whatever ran before.
    void SetUp() override { theme->setTheme("Light"); }
    // Restores the empty name, which the theme tests treat as the initial Light state, so later
    // tests start from it.
    void TearDown() override { theme->setTheme({}); }

    // JUCE hands every SharedResourcePointer of this type the same object while at least one
    // holder is alive.
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    // Declared after theme, so it is constructed after the fixture's theme holder and destroyed
    // before it.
    DefaultLookAndFeel laf;
};

// Runs a drawing callback on a w by h ARGB image that starts cleared to transparent, so any pixel
// the callback leaves alone reads as transparent in the assertions.
juce::Image drawn(int w, int h, const std::function<void(juce::Graphics&)>& draw)
{
    juce::Image image(juce::Image::ARGB, w, h, true);
    juce::Graphics g(image);
    draw(g);
    return image;
}
} // namespace

// Pins each fixed colour ID to an exact ARGB value that does not depend on the theme; SetUp has
// already selected Light.
TEST_F(DefaultLookAndFeelTest, ConstructionSetsTheFixedColours)
{
    const struct
    {
        juce::uint32 colourId, argb;
    } fixed[] = {
        { 0x1000540, 0xFFEB6E2A }, { 0x1000541, 0xFF000000 }, { 0x1001f00, 0x00000000 }, { 0x1001f01, 0xFF000000 },
        { 0x1001f02, 0xFFFFFFFF }, { 0xe000001, 0xFFFF6C00 }, { 0xe000002, 0xFFFFFFFF }, { 0xe000003, 0xFF000000 },
        { 0xf006000, 0xFFFFFFFF }, { 0xf006001, 0xFF000000 }, { 0xf010000, 0xFFFFFFFF }, { 0x1005010, 0xFF000000 },
        { 0x1005011, 0xFFF0F0F0 }, { 0x1005012, 0xFFF0F0F0 }, { 0x1001c00, 0xFF000000 }, { 0x1001c10, 0xFF444444 },
        { 0, 0xFF000000 },         { 1, 0xFF808080 },         { 2, 0xFFFFFFFF },         { 3, 0xFFFFFF00 },
        { 0xf005000, 0xFF7C7C7C }, { 0xf002200, 0xFFD0D0D0 }, { 0xf002201, 0xFF000000 }, { 0xf002202, 0xFFD0D0D0 },
        { 0xf003000, 0xFFC5C5C5 }, { 0xf003001, 0xFF000000 }, { 0xf003002, 0xFF5B5B5B }, { 0xf000000, 0xFFE3E3E3 },
        { 0x1006004, 0xFFFF6C00 }, { 0x1001312, 0xFF000000 }, { 0x1001311, 0xFF808080 },
    };
    // The ID is streamed in hex on failure so a mismatch names its entry.
    for (const auto& entry : fixed)
        EXPECT_EQ(laf.findColour((int) entry.colourId).getARGB(), entry.argb) << std::hex << entry.colourId;

    // The two orange tints at 60 % opacity.
    for (juce::uint32 colourId : { 0xe000000u, 0x1006003u })
    {
        // Colour and alpha are checked apart: withAlpha(1.0f) compares the RGB exactly, while
        // alpha is only checked within 0.01 because 60 % lands between bytes (0.6 x 255 = 153).
        const auto c = laf.findColour((int) colourId);
        EXPECT_EQ(c.withAlpha(1.0f).getARGB(), 0xFFFF6C00u);
        EXPECT_NEAR(c.getFloatAlpha(), 0.6f, 0.01f);
    }
}

// Each listed colour ID must equal the theme entry at its index after each switch, Light, Dark,
// then Light again; the repeat shows that switching back restores the Light values.
TEST_F(DefaultLookAndFeelTest, ThemeColoursReachTheirColourIdsInBothThemes)
{
    const struct
    {
        juce::uint32 colourId;
        int themeIndex;
    } applied[] = {
        { 0x1000281, 0 },  { 0x1000201, 0 },  { 0x1000204, 0 }, { 0x1000600, 0 },  { 0xf0009001, 0 },
        { 0xf00a002, 0 },  { 0x1000202, 4 },  { 0x1000101, 4 }, { 0x1000900, 4 },  { 0x1000102, 5 },
        { 0x1000103, 5 },  { 0xe0000000, 5 }, { 0x1000100, 7 }, { 0xf00a000, 8 },  { 0xf00a001, 8 },
        { 0x1000700, 9 },  { 0xf001000, 9 },  { 0xf001001, 10 }, { 0xf001002, 11 }, { 0x1000200, 12 },
        { 0xf00a004, 12 }, { 0x1000205, 13 }, { 0x1000400, 15 },
    };
    for (const char* name : { "Light", "Dark", "Light" })
    {
        // Only the shared theme is changed here; laf itself is never touched, so new values have
        // to reach it through the theme.
        theme->setTheme(name);
        for (const auto& entry : applied)
            EXPECT_EQ(laf.findColour((int) entry.colourId), theme->getColour(entry.themeIndex))
                << name << " " << std::hex << entry.colourId;
        for (juce::uint32 transparent : { 0x1000280u, 0x1000282u, 0xf00a005u })
            EXPECT_TRUE(laf.findColour((int) transparent).isTransparent()) << name;
        // Highlighted text stays black in both themes rather than following the theme table.
        EXPECT_EQ(laf.findColour(juce::TextEditor::highlightedTextColourId), juce::Colours::black);
    }
}

// The label looks its colours up through its look and feel each time, so the same label reports
// black in Light and 0xFFE0E0E0, the Dark text colour, after the switch without being recreated.
TEST_F(DefaultLookAndFeelTest, LabelCreatedBeforeTheSwitchFollowsTheNewTheme)
{
    juce::Label label("name", "Rate");
    label.setLookAndFeel(&laf);
    EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), 0xFF000000u);
    theme->setTheme("Dark");
    EXPECT_EQ(label.findColour(juce::Label::textColourId).getARGB(), 0xFFE0E0E0u);
    // Clears the label's pointer to laf before the label goes out of scope.
    label.setLookAndFeel(nullptr);
}

// A second instance made inside the test is recoloured by the same switch as the fixture's;
// 0xFF5E5E5E is the Dark value of theme index 9.
TEST_F(DefaultLookAndFeelTest, EveryLiveLookAndFeelIsRecoloured)
{
    DefaultLookAndFeel second;
    theme->setTheme("Dark");
    EXPECT_EQ(laf.findColour(juce::PopupMenu::backgroundColourId).getARGB(), 0xFF5E5E5Eu);
    EXPECT_EQ(second.findColour(juce::PopupMenu::backgroundColourId).getARGB(), 0xFF5E5E5Eu);
}

TEST_F(DefaultLookAndFeelTest, FontsAreTheEmbeddedFacesAtTheSpecifiedHeights)
{
    // Each case gives label height, border and whether an outline colour is set, with the expected
    // font height.
    struct LabelCase
    {
        int height;
        juce::BorderSize<int> border;
        bool outlined;
        float fontHeight;
    };
    // Heights are 0.8 x the usable height: 20 minus a 1 + 1 border gives 18; no border gives 20;
    // an outline with no border still takes 2, giving 18; an outline with a 4 + 3 border on 30
    // gives 23, so the outline takes nothing extra there.
    const LabelCase labels[] = {
        { 20, { 1, 5, 1, 5 }, false, 0.8f * 18.0f },
        { 20, { 0, 0, 0, 0 }, false, 0.8f * 20.0f },
        { 20, { 0, 0, 0, 0 }, true, 0.8f * 18.0f },
        { 30, { 4, 0, 3, 0 }, true, 0.8f * 23.0f },
    };
    for (const auto& c : labels)
    {
        juce::Label label;
        label.setSize(100, c.height);
        label.setBorderSize(c.border);
        if (c.outlined)
            label.setColour(juce::Label::outlineColourId, juce::Colours::grey);
        const auto font = laf.getLabelFont(label);
        EXPECT_FLOAT_EQ(font.getHeight(), c.fontHeight);
        // Every label font uses the embedded book face, compared by typeface pointer.
        EXPECT_EQ(font.getTypefacePtr(), EmbeddedFonts::getBookTypeface());
    }

    juce::TextButton button("OK");
    // At height 24 a text button gets 0.8 x 22 by default; once the button sets
    // secondaryTextColourId to transparent black it gets 0.8 x 24, so that colour turns the
    // 2-pixel reduction off.
    EXPECT_FLOAT_EQ(laf.getTextButtonFont(button, 24).getHeight(), 0.8f * 22.0f);
    button.setColour(DefaultLookAndFeel::secondaryTextColourId, juce::Colours::transparentBlack);
    EXPECT_FLOAT_EQ(laf.getTextButtonFont(button, 24).getHeight(), 0.8f * 24.0f);
    // Width to fit is the rounded text width in the button's current font plus 24, so it follows
    // the font change made just above.
    EXPECT_EQ(laf.getTextButtonWidthToFitText(button, 24),
              juce::roundToInt(laf.getTextButtonFont(button, 24).getStringWidthFloat("OK")) + 24);

    // Popup menus use a fixed 16 and window titles a fixed 15 in the bold face; panel fonts are
    // bold too.
    EXPECT_FLOAT_EQ(laf.getPopupMenuFont().getHeight(), 16.0f);
    EXPECT_FLOAT_EQ(laf.getWindowTitleFont().getHeight(), 15.0f);
    EXPECT_EQ(laf.getWindowTitleFont().getTypefacePtr(), EmbeddedFonts::getBoldTypeface());
    EXPECT_EQ(laf.getPanelFont().getTypefacePtr(), EmbeddedFonts::getBoldTypeface());
    // A plain 12-point font resolves to the book face and a bold one to the bold face, so fonts
    // built outside the look and feel still land on the embedded faces.
    EXPECT_EQ(laf.getTypefaceForFont(juce::Font(12.0f)), EmbeddedFonts::getBookTypeface());
    EXPECT_EQ(laf.getTypefaceForFont(juce::Font(12.0f, juce::Font::bold)), EmbeddedFonts::getBoldTypeface());
}

TEST_F(DefaultLookAndFeelTest, PopupMenuItemSizes)
{
    struct Case
    {
        bool separator;
        int standardHeight;
        int width, height; // width -1: text width + 2.5 x height
    };
    // Separators get width 50 and height 10, or half the standard height when one is given (30
    // gives 15); items get 24 when no standard height is given, otherwise exactly that height (18,
    // 40).
    const Case cases[] = {
        { true, 0, 50, 10 }, { true, 30, 50, 15 }, { false, 0, -1, 24 }, { false, 18, -1, 18 }, { false, 40, -1, 40 },
    };
    const juce::String text("Load Preset...");
    for (const auto& c : cases)
    {
        int w = 0, h = 0;
        laf.getIdealPopupMenuItemSize(text, c.separator, c.standardHeight, w, h);
        EXPECT_EQ(h, c.height);
        if (c.width >= 0)
        {
            EXPECT_EQ(w, c.width);
            continue;
        }
        // Rebuilds the expected width: the menu font is capped at height / 1.3, so 18 gives about
        // 13.8 below the default 16, while 24 and 40 leave 16; then 2.5 x height is added, 100 for
        // height 40.
        auto font = laf.getPopupMenuFont();
        font.setHeight(juce::jmin(font.getHeight(), (float) h / 1.3f));
        EXPECT_EQ(w, juce::roundToInt(font.getStringWidthFloat(text) + 2.5f * (float) h)) << c.standardHeight;
    }
}

// In both themes the outer two pixel columns are black and the fill from x = 2 inwards is theme
// colour index 9.
TEST_F(DefaultLookAndFeelTest, PopupMenuBackgroundHasABlackBorderAroundTheThemeColour)
{
    for (const char* name : { "Light", "Dark" })
    {
        theme->setTheme(name);
        const auto image = drawn(60, 40, [this](juce::Graphics& g) { laf.drawPopupMenuBackground(g, 60, 40); });
        EXPECT_EQ(image.getPixelAt(0, 0).getARGB(), 0xFF000000u) << name;
        EXPECT_EQ(image.getPixelAt(1, 20).getARGB(), 0xFF000000u) << name;
        EXPECT_EQ(image.getPixelAt(2, 20), theme->getColour(9)) << name;
        EXPECT_EQ(image.getPixelAt(30, 20), theme->getColour(9)) << name;
    }
}

TEST_F(DefaultLookAndFeelTest, ScrollbarThumbColourFollowsPointerAndEnablement)
{
    struct Case
    {
        bool over, enabled;
        juce::uint32 expected;
        float alpha;
    };
    // Idle thumb is grey 0x6E6E6E, black under the pointer, and the idle grey at half alpha when
    // the bar is disabled.
    const Case cases[] = {
        { false, true, 0xFF6E6E6E, 1.0f },
        { true, true, 0xFF000000, 1.0f },
        { false, false, 0xFF6E6E6E, 0.5f },
    };
    // No arrow buttons and a default width of 10 pixels.
    EXPECT_FALSE(laf.areScrollbarButtonsVisible());
    EXPECT_EQ(laf.getDefaultScrollbarWidth(), 10);
    for (const auto& c : cases)
    {
        juce::ScrollBar bar(true);
        bar.setLookAndFeel(&laf);
        // Enablement is set only on the component passed to drawScrollbar, so the disabled fade
        // has to come from the bar's state, not from an argument.
        bar.setEnabled(c.enabled);
        const auto image = drawn(10, 100, [&](juce::Graphics& g) {
            // A vertical 10 by 100 bar with the thumb at 20 and 40 long spans y 20 to 60, so (5,
            // 40) is inside it and (5, 10) above it.
            laf.drawScrollbar(g, bar, 0, 0, 10, 100, true, 20, 40, c.over, false);
        });
        const auto inside = image.getPixelAt(5, 40);
        // Red and blue are compared within 1 to allow for rounding; green is not checked.
        EXPECT_NEAR(inside.getRed(), juce::Colour(c.expected).getRed(), 1);
        EXPECT_NEAR(inside.getBlue(), juce::Colour(c.expected).getBlue(), 1);
        EXPECT_NEAR(inside.getFloatAlpha(), c.alpha, 0.01f);
        // Inset 3 pixels across the bar; nothing outside the thumb.
        EXPECT_TRUE(image.getPixelAt(1, 40).isTransparent());
        EXPECT_TRUE(image.getPixelAt(5, 10).isTransparent());
        bar.setLookAndFeel(nullptr);
    }
}

// Size is the rounded text width plus 12 by the rounded font height plus 7; a tip asked for at
// (1915, 1075) must be moved so it lies wholly inside the 1920 by 1080 area.
TEST_F(DefaultLookAndFeelTest, TooltipSizeFollowsItsText)
{
    const juce::String tip("Feedback L/M: 42 %");
    const auto bounds = laf.getTooltipBounds(tip, { 400, 300 }, { 0, 0, 1920, 1080 });
    // getTooltipFont is static, so the expected size uses the same font the look and feel measures
    // with.
    const auto font = DefaultLookAndFeel::getTooltipFont();
    EXPECT_EQ(bounds.getWidth(), juce::roundToInt(font.getStringWidthFloat(tip)) + 12);
    EXPECT_EQ(bounds.getHeight(), juce::roundToInt(font.getHeight()) + 7);
    EXPECT_TRUE(juce::Rectangle<int>(0, 0, 1920, 1080).contains(laf.getTooltipBounds(tip, { 1915, 1075 }, { 0, 0, 1920, 1080 })));
}

// The tick's bounds are about 0.78 of the requested height (8 gives 6.24, 20 gives 15.6) and end
// no further right than x = height.
TEST_F(DefaultLookAndFeelTest, TickShapeIsScaledToTheHeight)
{
    for (float height : { 8.0f, 20.0f })
    {
        const auto tick = laf.getTickShape(height);
        const auto bounds = tick.getBounds();
        EXPECT_FALSE(tick.isEmpty());
        EXPECT_NEAR(bounds.getHeight(), height * 0.78f, 0.05f);
        EXPECT_LE(bounds.getRight(), height + 0.01f);
    }
}

// With text colour 0xFF102030, the strongest glyph pixel has alpha 1 when enabled and 0.5 when
// disabled, and the 20-pixel left border stays empty.
TEST_F(DefaultLookAndFeelTest, HardLabelTextIsHalfAsStrongWhenDisabled)
{
    struct Case
    {
        bool enabled;
        float alpha;
    };
    for (const auto& c : { Case { true, 1.0f }, Case { false, 0.5f } })
    {
        HardLabel label("caption", "MMMMMMMM");
        label.setLookAndFeel(&laf);
        label.setColour(juce::Label::textColourId, juce::Colour(0xFF102030));
        label.setBorderSize({ 2, 20, 2, 0 });
        label.setJustificationType(juce::Justification::centredLeft);
        label.setSize(200, 30);
        label.setEnabled(c.enabled);
        const auto image = label.createComponentSnapshot(label.getLocalBounds(), true, 1.0f);

        // The strongest glyph pixel carries the text colour at the label's opacity;
        // nothing is drawn inside the left border.
        float strongest = 0.0f;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const auto p = image.getPixelAt(x, y);
                strongest = juce::jmax(strongest, p.getFloatAlpha());
                // Columns 0 to 18 are checked, one short of the 20-pixel left border.
                if (x < 19)
                {
                    EXPECT_TRUE(p.isTransparent()) << x << "," << y;
                }
            }
        EXPECT_NEAR(strongest, c.alpha, 0.02f) << c.enabled;
        label.setLookAndFeel(nullptr);
    }
}

// Draws a 300 by 24 bar with the title space from x = 8, 200 wide, text on the left; (290, 3) near
// the right edge must be the bar colour 0xFFCBCBCB.
TEST_F(DefaultLookAndFeelTest, DocumentWindowTitleBarAndCloseButton)
{
    juce::DocumentWindow window("Presets", juce::Colours::grey, juce::DocumentWindow::closeButton, false);
    const auto image = drawn(300, 24, [&](juce::Graphics& g) {
        laf.drawDocumentWindowTitleBar(window, g, 300, 24, 8, 200, nullptr, true);
    });
    EXPECT_EQ(image.getPixelAt(290, 3).getARGB(), 0xFFCBCBCBu);
    // The title is black text on the left, after the title offset.
    int dark = 0;
    for (int x = 8; x < 80; ++x)
        for (int y = 0; y < 24; ++y)
            if (image.getPixelAt(x, y).getBrightness() < 0.3f)
                ++dark;
    EXPECT_GT(dark, 20);

    juce::TextButton close;
    // The close button must sit flush with the right edge at 300 with its centre 3 pixels below
    // the bar's middle, 12 + 3 = 15.
    laf.positionDocumentWindowButtons(window, 0, 0, 300, 24, nullptr, nullptr, &close, false);
    EXPECT_EQ(close.getRight(), 300);
    EXPECT_EQ(close.getBounds().getCentreY(), 12 + 3);
}

TEST_F(DefaultLookAndFeelTest, CentredTitleLeavesTheLeftOfTheBarFree)
{
    // JUCE's standalone window keeps its options button at the bar's left and
    // asks for the title in the middle.
    juce::DocumentWindow window("Mirelund", juce::Colours::grey, juce::DocumentWindow::closeButton, false);
    const auto image = drawn(600, 24, [&](juce::Graphics& g) {
        // drawTitleTextOnLeft is false, so the title is centred in a 520-wide space from x = 8 on
        // a 600 bar; columns 0 to 200 stay free of dark pixels and the text lands between 250 and
        // 350.
        laf.drawDocumentWindowTitleBar(window, g, 600, 24, 8, 520, nullptr, false);
    });
    // Counts pixels darker than 0.3 brightness over the full bar height between two columns.
    const auto darkPixels = [&](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < 24; ++y)
                dark += image.getPixelAt(x, y).getBrightness() < 0.3f ? 1 : 0;
        return dark;
    };
    EXPECT_EQ(darkPixels(0, 200), 0);
    EXPECT_GT(darkPixels(250, 350), 20);
}

TEST_F(DefaultLookAndFeelTest, CornerResizerLightsUpUnderThePointer)
{
    for (bool over : { false, true })
    {
        // Only pixels with alpha of 200 or more are classed: high green with low blue counts as
        // lit, equal RGB as grey; under the pointer only lit pixels may appear, otherwise only
        // grey.
        const auto image = drawn(16, 16, [&](juce::Graphics& g) { laf.drawCornerResizer(g, 16, 16, over, false); });
        int lit = 0, grey = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const auto p = image.getPixelAt(x, y);
                if (p.getAlpha() < 200)
                    continue;
                if (p.getGreen() > 240 && p.getBlue() < 120)
                    ++lit;
                else if (p.getRed() == p.getGreen() && p.getGreen() == p.getBlue())
                    ++grey;
            }
        EXPECT_EQ(lit > 0, over);
        EXPECT_EQ(grey > 0, ! over);
        // The grip stays in the lower-right triangle.
        EXPECT_TRUE(image.getPixelAt(2, 2).isTransparent());
    }
}
