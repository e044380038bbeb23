/*
 * Renders a packaged test skin to images and checks chosen pixels: the background, a framed panel
 * with a header, a parameter-bound knob, a text field coloured by GlobalGuiTheme and an include
 * whose source is missing. RenderedSkin builds the package, opens it with the test parameters and
 * the test key pair's public key, and puts the root on DefaultLookAndFeel. Each test then takes
 * snapshots of it. Further tests draw frames and placeholder icons on their own and save galleries
 * of them with saveScreenshot.
 */
#include "skin/LayoutDocument.h"
#include "skin/PackageSkin.h"
#include "skin/Panel.h"
#include "skin/SkinTestPackage.h"
#include "skin/TestSkin.h"
#include "skin/WidgetIcon.h"
#include "skin/theme/DefaultLookAndFeel.h"
#include "skin/theme/GlobalGuiTheme.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mirelund::test;

namespace
{
const juce::Colour backgroundColour (0xff304050);
const juce::Colour frameFill (0xffe0e0e0), frameBorder (0xff0000ff), frameText (0xffff0000);

// frame must lie between 0 and 4; the table has one entry per knob frame.
juce::Colour stripColour (int frame)
{
    const juce::uint32 colours[] = { 0xff101010, 0xff00ff00, 0xffffff00, 0xff00ffff, 0xffff00ff };
    return juce::Colour (colours[frame]);
}

/** A five-frame knob strip, each frame one flat colour. */
juce::Image knobStrip()
{
    // 30 wide and 5 x 30 = 150 tall, so frame n fills rows n * 30 to n * 30 + 29.
    juce::Image strip (juce::Image::ARGB, 30, 150, true);
    for (int frame = 0; frame < 5; ++frame)
        strip.clear ({ 0, frame * 30, 30, 30 }, stripColour (frame));
    return strip;
}

SkinFiles testSkinFiles()
{
    SkinFiles files;
    // The coordinates the tests use come from here: the 240 x 160 background, the framed panel at
    // 10,10 sized 100 x 60, the knob at 130,10 bound to Depth, the field at 10,90 sized 100 x 30,
    // and the include at 130,60 whose source does not exist.
    files.png ("bg.png", solidImage (240, 160, backgroundColour))
        .png ("knob_5.png", knobStrip())
        .text ("main.t7rgui",
               layoutText ("<Panel name=\"Root\" background=\"bg.png\"><controls>"
                           "<Panel name=\"Framed\" x=\"10\" y=\"10\" w=\"100\" h=\"60\" header=\"Mix\" border=\"2\" "
                           "bkgCol=\"FFE0E0E0\" borderCol=\"FF0000FF\" textCol=\"FFFF0000\"/>"
                           "<ImgKnob name=\"Knob\" x=\"130\" y=\"10\" img=\"knob_5.png\" param=\"Depth\"/>"
                           "<TextEditor name=\"Field\" x=\"10\" y=\"90\" w=\"100\" h=\"30\"/>"
                           "<Include name=\"Missing\" x=\"130\" y=\"60\" source=\"nowhere\"/>"
                           "</controls></Panel>"));
    return files;
}

// Counts pixels in area whose red, green and blue each lie within tolerance of colour. Alpha is
// not compared.
int countPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance)
{
    auto count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (std::abs (p.getRed() - colour.getRed()) <= tolerance
                && std::abs (p.getGreen() - colour.getGreen()) <= tolerance
                && std::abs (p.getBlue() - colour.getBlue()) <= tolerance)
                ++count;
        }
    return count;
}

struct RenderedSkin
{
    RenderedSkin()
    {
        // built records whether packing worked. The constructor carries on either way, and the
        // tests assert built and root themselves.
        built = buildSkinPackage (testSkinFiles(), scratch.folder.getChildFile ("Test.t7rskin"));
        skin = std::make_unique<PackageSkin> (scratch.folder.getChildFile ("Test.t7rskin").getFullPathName(),
                                              &params.manager, skinTestKeys().publicKey);
        root.reset (skin->createEditorPanel());
        if (root != nullptr)
            root->setLookAndFeel (&lookAndFeel);
    }
    // Detaches the look-and-feel from root before the members are torn down.
    ~RenderedSkin()
    {
        if (root != nullptr)
            root->setLookAndFeel (nullptr);
    }
    // Renders at scale 1, so image pixel coordinates equal the root's component coordinates.
    juce::Image snapshot() { return root->createComponentSnapshot (root->getLocalBounds(), true, 1.0f); }

    ScratchFolder scratch;
    TestParameters params;
    bool built = false;
    std::unique_ptr<PackageSkin> skin;
    DefaultLookAndFeel lookAndFeel;
    std::unique_ptr<juce::Component> root;
};
} // namespace

TEST (SkinRendering, PackagedSkinDrawsBackgroundFrameKnobAndPlaceholders)
{
    RenderedSkin rendered;
    ASSERT_TRUE (rendered.built);
    ASSERT_NE (rendered.root, nullptr);
    EXPECT_EQ (rendered.root->getBounds(), juce::Rectangle<int> (0, 0, 240, 160));

    auto image = rendered.snapshot();
    saveScreenshot (image, "skin_core_test_skin");

    struct Point
    {
        const char* what;
        int x, y;
        juce::Colour colour;
    };
    // With border 2, the frame's left border covers x 10 and its bottom border is row 69 (10 + 60
    // - 1). The 20 pixel header band at the top is painted in the border colour. The point 145,25
    // lies inside the knob's 30 x 30 frame, where Depth at 50 % is expected to show frame 2 of 0
    // to 4.
    const Point points[] = {
        { "panel background image", 235, 155, backgroundColour },
        { "frame fill", 60, 50, frameFill },
        { "frame left border", 10, 50, frameBorder },
        { "frame bottom border", 60, 69, frameBorder },
        { "header band (border colour)", 105, 12, frameBorder },
        { "knob shows the frame of Depth = 50 %", 145, 25, stripColour (2) },
    };
    for (const auto& p : points)
        EXPECT_EQ (image.getPixelAt (p.x, p.y), p.colour) << p.what;

    // Only a handful of pixels within a tolerance of 40 are required, inside the top 20 rows of
    // the frame where the header band lies.
    EXPECT_GT (countPixels (image, { 10, 10, 100, 20 }, frameText, 40), 5) << "header text in the text colour";
    EXPECT_GT (countPixels (image, { 130, 60, 100, 100 }, WidgetIcon::placeholderColour(), 10), 50)
        << "the include without a source shows its placeholder";
}

TEST (SkinRendering, BoundKnobRedrawsAfterAChangeFromAnotherThread)
{
    RenderedSkin rendered;
    ASSERT_NE (rendered.root, nullptr);
    // The change runs on a separate thread that is joined, so it has finished before any check.
    std::thread host ([&rendered] { rendered.params["Depth"].setNormalisedValue (1.0f, true); });
    host.join();
    // The knob must still show frame 2 here: it does not repaint until queued triggers are handed
    // over and the message loop runs.
    EXPECT_EQ (rendered.snapshot().getPixelAt (145, 25), stripColour (2)) << "not before the message loop runs";

    // Both steps are needed. The hand-over passes on the trigger queued from the other thread, and
    // draining then delivers it. A normalised value of 1.0 is expected to show the last frame,
    // index 4.
    RealtimeAsyncUpdater::handOverQueuedTriggers();
    drainMessageLoop();
    EXPECT_EQ (rendered.snapshot().getPixelAt (145, 25), stripColour (4));
}

TEST (SkinRendering, ToolkitWidgetsFollowTheTheme)
{
    // The theme is a shared instance, so the last line sets it back to Light for the tests that
    // follow.
    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    for (const auto dark : { false, true })
    {
        theme->setTheme (dark ? "Dark" : "Light");
        RenderedSkin rendered;
        ASSERT_NE (rendered.root, nullptr);
        auto image = rendered.snapshot();
        saveScreenshot (image, dark ? "skin_core_test_skin_dark" : "skin_core_test_skin_light");

        const auto fieldBackground =
            GlobalGuiTheme::getThemeColour (dark, GlobalGuiTheme::textEditorBackgroundColour);
        // The sample area sits inside the 100 x 30 field, away from its edges. More than 9/10 of
        // its 80 x 14 = 1120 pixels, that is over 1008, must match the theme's editor background
        // within 2.
        EXPECT_GT (countPixels (image, { 20, 98, 80, 14 }, fieldBackground, 2), 80 * 14 * 9 / 10)
            << (dark ? "Dark" : "Light");
        EXPECT_EQ (image.getPixelAt (60, 50), frameFill) << "explicit layout colours stay in both themes";
    }
    theme->setTheme ("Light");
}

TEST (SkinRendering, HeadersAreDrawnInsideTheirBandOnEverySide)
{
    struct Case
    {
        const char* side;
        juce::Rectangle<int> band;
    };
    // A 120 x 80 frame: the header band is 20 pixels on its side.
    const Case cases[] = { { "top", { 0, 0, 120, 20 } },
                           { "bottom", { 0, 60, 120, 20 } },
                           { "left", { 0, 0, 20, 80 } },
                           { "right", { 100, 0, 20, 80 } } };
    // Four 120-pixel frames side by side in 130-pixel columns, leaving 10 pixels between them.
    juce::Image gallery (juce::Image::ARGB, 4 * 130, 80, true);
    auto column = 0;
    for (const auto& c : cases)
    {
        FrameComponent frame (LayoutDocument::parse (
            "<Panel header=\"Header\" hdrPos=\"" + juce::String (c.side)
            + "\" hdrJust=\"centred\" bkgCol=\"FFFFFFFF\" borderCol=\"FF0000FF\" textCol=\"FFFF0000\"/>"));
        frame.setSize (120, 80);
        const auto image = frame.createComponentSnapshot (frame.getLocalBounds(), true, 1.0f);
        juce::Graphics (gallery).drawImageAt (image, 130 * column++, 0);

        // An inside count equal to the everywhere count means every text-coloured pixel lies in
        // the band for that side.
        const auto inside = countPixels (image, c.band, frameText, 60);
        const auto everywhere = countPixels (image, image.getBounds(), frameText, 60);
        EXPECT_GT (inside, 20) << c.side;
        EXPECT_EQ (inside, everywhere) << c.side << ": no header pixel outside its band";
        // frameFill is compared with alpha forced to 1 and a tolerance of 0. The white bkgCol
        // given here must replace the grey, checked in the interior 25 pixels in from each edge.
        EXPECT_EQ (countPixels (image, image.getBounds().reduced (25), frameFill.withAlpha (1.0f), 0), 0)
            << "fill is white here, not grey";
    }
    saveScreenshot (gallery, "skin_core_frame_headers");
}

TEST (SkinRendering, PlaceholderIconsDrawInTheirSignalColour)
{
    const char* const kinds[] = { "ImgKnob", "ImgSlider", "ImgSwitch", "ImgButton", "ImgAnim", "TextDisplay",
                                  "ImgPictureDisplay", "ImgMixer", "Include", "Unknown" };
    juce::Image gallery (juce::Image::ARGB, 10 * 50, 50, true);
    auto column = 0;
    for (const auto* kind : kinds)
    {
        // An empty type that combines Component and WidgetIcon, so the icon can be shown on a
        // plain component.
        struct Marked : juce::Component, WidgetIcon
        {
        } marked;
        // showPlaceholderIcon is expected to size the component to the given 48 x 48. The
        // "Unknown" entry checks that an unrecognised type name still gets an icon.
        marked.showPlaceholderIcon (marked, WidgetIcon::kindForNodeType (kind), 48, 48);
        EXPECT_EQ (marked.getBounds(), juce::Rectangle<int> (0, 0, 48, 48)) << kind;
        const auto image = marked.createComponentSnapshot (marked.getLocalBounds(), true, 1.0f);
        EXPECT_GT (countPixels (image, image.getBounds(), WidgetIcon::placeholderColour(), 10), 100) << kind;
        juce::Graphics (gallery).drawImageAt (image, 50 * column++, 0);
        // hidePlaceholderIcon clears the flag, so the component no longer reports the icon
        // afterwards.
        marked.hidePlaceholderIcon();
        EXPECT_FALSE (marked.isShowingPlaceholderIcon());
    }
    saveScreenshot (gallery, "skin_core_placeholder_icons");
}
