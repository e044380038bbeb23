/*
 * Tests for the parameter-bound text, numeric and enum displays and the enum picker, each built
 * from a layoutNode ValueTree. The fixture offers two parameter sets with a skin over each one:
 * the flanger's real parameters, and TestParameters extended with Gain (-12 to 12), Steps (0 to
 * 99, starting at 12) and Fine (0 to 10, starting at 3.25). Mouse input comes from MouseDriver,
 * and GestureLog checks that every value change falls inside a begin and end pair. Some tests also
 * save screenshots of what the control drew.
 */
#include "ControlTestSupport.h"
#include "skin/controls/EnumDisplay.h"
#include "skin/controls/EnumDisplayPicker.h"
#include "skin/controls/NumericDisplay.h"
#include "skin/controls/TextDisplay.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
struct DisplayFixture : ::testing::Test
{
    DisplayFixture()
    {
        // The constructor body runs after every member is built, so these parameters join
        // own.manager after ownSkin already holds a pointer to it.
        auto gain = std::make_unique<FloatParameter>(10, "Gain", -12.0f, 12.0f, 0.0f);
        gain->setFormat(3);
        own.manager.addParameter(std::move(gain));
        own.manager.addParameter(std::make_unique<FloatParameter>(11, "Steps", 0.0f, 99.0f, 12.0f));
        auto fine = std::make_unique<FloatParameter>(12, "Fine", 0.0f, 10.0f, 3.25f);
        fine->setFormat(3);
        own.manager.addParameter(std::move(fine));
    }

    // Members are built in declaration order, so each manager exists before the skin that takes
    // its address.
    FlangerParameters params;
    InMemorySkin skin{&params.manager};
    TestParameters own;
    InMemorySkin ownSkin{&own.manager};
};
} // namespace

TEST_F(DisplayFixture, TextDisplayShowsTheParameterDisplayText)
{
    const char* names[] = {"Preamp",        "Channels Crossfade", "Feedback L/M", "Feedback R/S",
                           "LFO Rate L/M",  "LFO Rate R/S",       "Gain R/S",     "FX Amount",
                           "Output Volume", "LFO Note Rate L/M",  "M/S Mode",     "BBD Frequency Range"};
    for (const auto* name : names)
    {
        TextDisplay display(layoutNode("TextDisplay", {{"param", name}}), skin);
        EXPECT_EQ(display.getText(), params[name].getText()) << name;
        // Without w and h, a text display takes the size 150 by 30.
        EXPECT_EQ(display.getBounds(), juce::Rectangle<int>(0, 0, 150, 30));
    }

    TextDisplay right(layoutNode("TextDisplay", {{"param", "Feedback R/S"}, {"w", 80}, {"h", 20}}), skin);
    EXPECT_EQ(right.getText(), "Inactive");
    EXPECT_EQ(right.getWidth(), 80);
    params["Feedback Link"].setBoolValue(false, true);
    params["Feedback R/S"].setNormalisedValue(0.75f, true);
    drainMessageLoop();
    // "Inactive" remains while Feedback Link is on. Once the link is off, a normalised 0.75 reads
    // "+50%".
    EXPECT_EQ(right.getText(), "+50%");
}

TEST_F(DisplayFixture, TextDisplayDrawsBackgroundTextAndPlaceholder)
{
    TextDisplay display(layoutNode("TextDisplay", {{"w", 120},
                                                   {"h", 24},
                                                   {"bkgCol", "FF204060"},
                                                   {"txtCol", "FFFFFFFF"},
                                                   {"placeholder", "empty"},
                                                   {"justification", "centred"}}),
                        skin);
    EXPECT_EQ(display.getText(), "");
    // No parameter is given, so the text is empty, and a pixel away from the centred text shows
    // the bkgCol colour.
    EXPECT_EQ(pixelAt(display, 4, 12), juce::Colour(0xff204060));
    saveScreenshot(display.createComponentSnapshot(display.getLocalBounds()), "controls-text-display-placeholder");
    display.setText("Hello");
    // The accessibility value follows text set directly on the display.
    EXPECT_EQ(display.createAccessibilityHandler()->getValueInterface()->getCurrentValueAsString(), "Hello");
}

TEST_F(DisplayFixture, NumericDisplayMaskAndTexts)
{
    NumericDisplay display(layoutNode("NumericDisplay", {{"param", "Gain"}}), ownSkin);
    EXPECT_EQ(display.getFormat().getDigitMask(), "888.88");
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {{5.0f, "  5.00"},   {-0.5f, "- 0.50"}, {12.0f, " 12.00"},
                          {-12.0f, "-12.00"}, {0.0f, "  0.00"},  {40.0f, " 12.00"}};
    for (const auto& c : cases)
    {
        own["Gain"].setValue(c.value, true);
        drainMessageLoop();
        EXPECT_EQ(display.getValueText(), c.text) << c.value;
    }
    EXPECT_GT(display.getWidth(), 0);
    EXPECT_EQ(display.getHeight(), 13);
}

TEST_F(DisplayFixture, NumericDisplayDragsByTheDigitUnderThePointer)
{
    NumericDisplay display(layoutNode("NumericDisplay", {{"param", "Steps"}}), ownSkin);
    auto& p = own["Steps"];
    ASSERT_EQ(display.getFormat().getIntegerDigits(), 2);
    GestureLog log(p);
    // Tens digit: the first half of the two-digit area.
    MouseDriver(display).dragBy({1.0f, 5.0f}, 0.0f, -25.0f);
    // Starting from 12, a 25-pixel drag up on the tens digit gives 32.
    EXPECT_FLOAT_EQ(p.getValue(), 32.0f);
    // Units digit, downwards.
    MouseDriver(display).dragBy({(float) display.getWidth() - 1.0f, 5.0f}, 0.0f, 31.0f);
    // A 31-pixel drag down on the units digit takes 32 to 29.
    EXPECT_FLOAT_EQ(p.getValue(), 29.0f);
    EXPECT_EQ(log.begins, 2);
    EXPECT_EQ(log.ends, 2);
    EXPECT_EQ(log.changesOutsideGesture, 0);

    MouseDriver(display).dragBy({1.0f, 5.0f}, 0.0f, -40.0f,
                                juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    // A right-button drag leaves the value unchanged.
    EXPECT_FLOAT_EQ(p.getValue(), 29.0f);
}

TEST_F(DisplayFixture, NumericDisplayWheelAddsOneRealUnit)
{
    NumericDisplay display(layoutNode("NumericDisplay", {{"param", "Fine"}}), ownSkin);
    EXPECT_EQ(display.getValueText(), " 3.25");
    MouseDriver mouse(display);
    mouse.wheel({2.0f, 2.0f}, 0.2f);
    // Each wheel notch moves the value by 1.0 in the parameter's own units, whatever the size of
    // the delta. The three wheel calls need distinct event times, which MouseDriver's clock gives
    // them.
    EXPECT_FLOAT_EQ(own["Fine"].getValue(), 4.25f);
    mouse.wheel({2.0f, 2.0f}, -0.2f);
    mouse.wheel({2.0f, 2.0f}, -0.2f);
    EXPECT_FLOAT_EQ(own["Fine"].getValue(), 2.25f);
    EXPECT_EQ(display.getValueText(), " 2.25");
}

TEST_F(DisplayFixture, NumericDisplayWithoutParameterUsesItsAttributes)
{
    NumericDisplay ranged(layoutNode("NumericDisplay", {{"min", "-5.5"}, {"max", "100"}}), ownSkin);
    // With min -5.5 and max 100, the display gets one decimal and four integer digits.
    EXPECT_EQ(ranged.getFormat().getDecimals(), 1);
    EXPECT_EQ(ranged.getFormat().getDigitMask(), "8888.8");
    NumericDisplay empty(layoutNode("NumericDisplay", {}), ownSkin);
    // With neither a parameter nor a range, the display shows "0".
    EXPECT_EQ(empty.getValueText(), "0");
    NumericDisplay hostile(layoutNode("NumericDisplay", {{"min", "-1e300"}, {"max", "1e300"}}), ownSkin);
    // Extreme limits must not make the display wider than 2000 pixels.
    EXPECT_LE(hostile.getWidth(), 2000);
}

TEST_F(DisplayFixture, CyclicEnumDisplayWrapsAndTheWheelStopsAtTheEnds)
{
    EnumDisplay display(layoutNode("EnumDisplay", {{"param", "LFO Sync"}, {"mode", "CyclicButton"}}), skin);
    auto& p = params["LFO Sync"];
    p.setIntValue(3, true);
    drainMessageLoop();
    GestureLog log(p);
    MouseDriver mouse(display);
    mouse.press({2.0f, 2.0f});
    mouse.release();
    // From 3, one click wraps the value to 0 and forms one complete gesture.
    EXPECT_EQ(p.getIntValue(), 0);
    EXPECT_EQ(log.begins, 1);
    EXPECT_EQ(log.ends, 1);

    mouse.wheel({2.0f, 2.0f}, 0.3f);
    // Upward wheel movement stops at the first item. Downward movement moves on to item 1.
    EXPECT_EQ(p.getIntValue(), 0);
    mouse.wheel({2.0f, 2.0f}, -0.3f);
    EXPECT_EQ(p.getIntValue(), 1);

    mouse.press({2.0f, 2.0f},
                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
    mouse.release();
    // A shift-click does not step the value.
    EXPECT_EQ(p.getIntValue(), 1);
}

TEST_F(DisplayFixture, EnumDisplaySizesToItsTextsAndDrawsTheItem)
{
    EnumDisplay display(
        layoutNode("EnumDisplay",
                   {{"param", "BBD Length"}, {"shadow", ""}, {"bkgCol", "FF000000"}, {"txtCol", "FFFFFFFF"}}),
        skin);
    const juce::Font tahoma("Tahoma", 13.0f, juce::Font::plain);
    // The width is the rounded-up width of "256" in 13-point Tahoma, and the height is the font
    // size.
    EXPECT_EQ(display.getWidth(), (int) std::ceil(tahoma.getStringWidthFloat("256")));
    EXPECT_EQ(display.getHeight(), 13);
    EXPECT_EQ(pixelAt(display, display.getWidth() - 1, 0), juce::Colours::black);

    skin.images["rate_11.png"] = greyStrip(11, 30, 12);
    EnumDisplay withImage(layoutNode("EnumDisplay", {{"param", "LFO Note Rate L/M"}, {"img", "rate_11.png"}}), skin);
    // With an image, the display draws the strip frame for its current item, and frameShown
    // confirms that frame 7 was drawn.
    EXPECT_EQ(withImage.getCurrentFrame(), 7);
    EXPECT_EQ(frameShown(withImage), 7);

    EnumDisplay refused(layoutNode("EnumDisplay", {{"param", "Feedback L/M"}}), skin);
    // Feedback L/M is not taken as an enum, so the display shows its placeholder.
    EXPECT_TRUE(refused.isShowingPlaceholder());
}

TEST_F(DisplayFixture, PickerLaysOutTilesAndChoosesAnItem)
{
    skin.images["picker_7.png"] = greyStrip(7, 20, 10);
    juce::Component editor;
    editor.setSize(400, 300);
    EnumDisplay display(
        layoutNode(
            "EnumDisplay",
            {{"param", "LFO Note Rate L/M"}, {"x", 100}, {"y", 100}, {"tilesInRow", 3}, {"pickerImg", "picker_7.png"}}),
        skin);
    editor.addAndMakeVisible(display);
    // Pressing opens the picker. The picker is added to the display's parent, the editor, not to
    // the display itself.
    MouseDriver(display).press({2.0f, 2.0f});
    auto* picker = display.getPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getNumTiles(), 7);
    EXPECT_EQ(picker->getNumColumns(), 3);
    // Seven tiles in rows of three need ceil(7 / 3) = 3 rows.
    EXPECT_EQ(picker->getNumRows(), 3);
    EXPECT_EQ(picker->getWidth(), 3 * (22 + 4) + 6);
    EXPECT_EQ(picker->getHeight(), 3 * (12 + 4) + 6 + 24);
    // Tile 4 lies in column 4 % 3 = 1 and row 4 / 3 = 1, so it sits one 26-pixel column step and
    // one 16-pixel row step from the first tile at (5, 5).
    EXPECT_EQ(picker->getTile(4)->getPosition(), juce::Point<int>(5 + 26, 5 + 16));
    EXPECT_EQ(picker->getParentComponent(), &editor);
    saveScreenshot(picker->createComponentSnapshot(picker->getLocalBounds()), "controls-enum-picker");

    picker->getTile(2)->triggerClick();
    drainMessageLoop();
    // Clicking a tile closes the picker and sets the parameter to that tile's index.
    EXPECT_EQ(display.getPicker(), nullptr);
    EXPECT_EQ(params["LFO Note Rate L/M"].getIntValue(), 2);
}

TEST_F(DisplayFixture, ComboBoxWithoutImagesGeneratesItsPickerStrip)
{
    EnumDisplay display(layoutNode("EnumDisplay", {{"param", "Low Cut"}, {"bkgCol", "800000FF"}}), skin);
    const auto& strip = display.getPickerStrip();
    ASSERT_TRUE(strip.isValid());
    // Without images the display draws its own strip, with three frames at the display's size.
    EXPECT_EQ(strip.getNumFrames(), 3);
    EXPECT_EQ(strip.getFrameWidth(), display.getWidth());
    EXPECT_EQ(strip.getFrameHeight(), display.getHeight());
    // The background is made opaque.
    EXPECT_EQ(strip.getImage().getPixelAt(0, 0), juce::Colour(0xff0000ff));
}
