/*
 * Checks the about window: the version line built from an AboutInfo, the product-name link, and
 * the credits scroller that moves up one pixel a step and restarts below its bottom. It also
 * checks contrast and vertical centring of the content in both themes, and closing by close box or
 * Escape when shown as a modal front window. makeInfo fills every field, with an optional build
 * tag, so each test changes only what it checks.
 */
#include "windows/dialogs/AboutWindow.h"
#include "skin/theme/ColourContrast.h"
#include "skin/theme/DefaultLookAndFeel.h"
#include "support/MessageLoop.h"
#include "support/Screenshots.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using mirelund::test::TestEditor;

AboutInfo makeInfo(const juce::String& tag = {})
{
    AboutInfo info;
    info.productName = "Mirelund";
    info.productUrl = "https://t7r-group.invalid/mirelund";
    info.versionText = "1.3.2";
    info.buildDate = "Dec 13 2026";
    info.formatName = "VST3";
    info.architecture = "x86_64";
    info.buildTag = tag;
    info.legalNotice = "(c) T7R Group Audio Software";
    info.credits = "Design\nAlice\n\nCode\nBob\nCarol";
    return info;
}

TEST(AboutWindow, VersionLineNamesVersionDateFormatArchitectureAndTag)
{
    // When the tag is not empty, it is appended in brackets.
    EXPECT_EQ(AboutWindow::composeVersionLine(makeInfo()), "Version 1.3.2 - Dec 13 2026 VST3 x86_64");
    EXPECT_EQ(AboutWindow::composeVersionLine(makeInfo("beta 2")), "Version 1.3.2 - Dec 13 2026 VST3 x86_64 (beta 2)");
    AboutWindow window(makeInfo());
    EXPECT_EQ(window.getVersionLabel().getText(), "Version 1.3.2 - Dec 13 2026 VST3 x86_64");
    EXPECT_EQ(window.getNameLink().getButtonText(), "Mirelund");
    EXPECT_EQ(window.getNameLink().getURL().toString(false), "https://t7r-group.invalid/mirelund");
}

TEST(AboutWindow, CreditsScrollUpOnePixelAStepAndRestartBelowTheBottom)
{
    AboutWindow window(makeInfo());
    auto* credits = window.getCredits();
    ASSERT_NE(credits, nullptr);
    // The scroller starts its text restartGap pixels below its own bottom edge.
    const auto bottom = credits->getHeight();
    ASSERT_GT(bottom, 0);
    EXPECT_EQ(credits->getTextY(), bottom + CreditsText::restartGap);

    credits->step();
    EXPECT_EQ(credits->getTextY(), bottom + CreditsText::restartGap - 1);

    // Until the last line has left the top the text keeps moving up...
    const auto stepsToLeave = bottom + CreditsText::restartGap + credits->getTextHeight() - 1;
    for (int i = 1; i < stepsToLeave; ++i)
        credits->step();
    EXPECT_EQ(credits->getTextY(), -credits->getTextHeight() + 1);
    // ...and the step that takes it out completely starts it again below.
    credits->step();
    EXPECT_EQ(credits->getTextY(), bottom + CreditsText::restartGap);
}

TEST(AboutWindow, NoCreditsNoScroller)
{
    auto info = makeInfo();
    // With empty credits the window creates no scroller.
    info.credits = {};
    AboutWindow window(info);
    EXPECT_EQ(window.getCredits(), nullptr);
}

TEST(AboutWindow, NameReadsClearlyAndTheContentSitsInTheMiddleInBothThemes)
{
    // The editor's size for it (950 by 320), in each theme, with and without
    // a product page and credits.
    const struct
    {
        bool withPage, withCredits;
    } cases[] = { { true, true }, { false, false }, { false, true }, { true, false } };

    // Each theme and case builds its own theme, look-and-feel and window, so nothing carries over
    // between iterations.
    for (const bool dark : { false, true })
        for (const auto& c : cases)
        {
            const auto label = juce::String(dark ? "Dark" : "Light") + (c.withPage ? " page" : " no page")
                             + (c.withCredits ? " credits" : " no credits");
            SCOPED_TRACE(label);
            GlobalGuiTheme theme;
            theme.setTheme(dark ? "Dark" : "Light");
            DefaultLookAndFeel lookAndFeel(theme);
            auto info = makeInfo();
            if (!c.withPage)
                info.productUrl = {};
            if (!c.withCredits)
                info.credits = {};
            AboutWindow window(info);
            window.setLookAndFeel(&lookAndFeel);
            window.setSize(950, 320);

            // The panel behind the name is the window body (theme colour 23).
            const auto panel = GlobalGuiTheme::getThemeColour(dark, 23);
            const auto& name = window.getNameLink();
            const auto nameColour = name.findColour(juce::HyperlinkButton::textColourId);
            // The name must reach body-text contrast against the panel colour.
            EXPECT_GE(ColourContrast::ratio(nameColour, panel), ColourContrast::bodyTextRatio);
            EXPECT_TRUE(name.isEnabled()) << "a disabled name is drawn faded";

            const auto image = window.createComponentSnapshot(window.getLocalBounds());
            if (!c.withCredits)
            {
                // Rows with anything drawn on them besides the background
                // (compared with the plain left margin of the same row).
                int first = -1, last = -1;
                // Scans rows 2 to height - 3 and columns 40 to width - 41, comparing each pixel
                // with column 5 of the same row; a row counts as soon as one pixel differs in
                // perceived brightness by more than 0.2.
                for (int y = 2; y < image.getHeight() - 2; ++y)
                    for (int x = 40; x < image.getWidth() - 40; ++x)
                    {
                        const auto p = image.getPixelAt(x, y), ground = image.getPixelAt(5, y);
                        if (std::abs(p.getPerceivedBrightness() - ground.getPerceivedBrightness()) > 0.2f)
                        {
                            first = first < 0 ? y : first;
                            last = y;
                            break;
                        }
                    }
                // For the 320-high window, the margins above and below may differ by up to 320 /
                // 20 = 16 pixels.
                ASSERT_GE(first, 0);
                // About as much room above the content as below it (the
                // large name's glyphs sit low in their line).
                EXPECT_NEAR(first, image.getHeight() - 1 - last, image.getHeight() / 20) << first << ".." << last;
            }
            // The look-and-feel is local to this iteration, so the window drops it before both go
            // out of scope; the screenshot name follows the label, as in
            // about-window-Dark-no-page-credits.
            window.setLookAndFeel(nullptr);
            mirelund::test::saveScreenshot(image, "about-window-" + label.replace(" ", "-"));
        }
}

TEST(AboutWindow, TheCloseBoxAndEscapeCloseTheModalWindow)
{
    TestEditor editor;
    AboutWindow window(makeInfo());
    editor.show(nullptr, &window, FrontWindow::modalWithCover);
    // A click on the close box unregisters the window; it is then shown again and focused so that
    // Escape reaches it and runs onClose once.
    editor.clickOn(window.getCloseButton());
    EXPECT_FALSE(editor.isRegistered(&window));

    int closes = 0;
    window.onClose = [&] { ++closes; };
    editor.show(nullptr, &window, FrontWindow::modalWithCover);
    window.grabKeyboardFocus();
    editor.press(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_EQ(closes, 1);
}
} // namespace
