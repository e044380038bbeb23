#include "windows/dialogs/AboutWindow.h"
#include "support/MessageLoop.h"
#include "support/TestEditor.h"

#include <gtest/gtest.h>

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
    info.credits = {};
    AboutWindow window(info);
    EXPECT_EQ(window.getCredits(), nullptr);
}

TEST(AboutWindow, TheCloseBoxAndEscapeCloseTheModalWindow)
{
    TestEditor editor;
    AboutWindow window(makeInfo());
    editor.show(nullptr, &window, FrontWindow::modalWithCover);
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
