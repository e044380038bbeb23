/*
 * Checks the dialog building blocks. A window subclass supplies a content size, and sizeToContent
 * adds the title bar, border and margins around it, with a minimum size. The other tests check
 * that wrapped text keeps to its line limit, the ideal height of a horizontal line, that an icon
 * recolours its drawable, and that a text field switches its read-only state, focus and colour
 * together.
 */
#include "windows/dialogs/WindowComponent.h"

#include <gtest/gtest.h>

namespace
{
/** A window whose content and frame flags the test chooses. */
struct SizedWindow : WindowComponent
{
    // hasTitleBar is set before updateLayout so the layout already uses the frame the test chose.
    SizedWindow(int w, int h, bool titleBar) : contentWidth(w), contentHeight(h)
    {
        hasTitleBar = titleBar;
        updateLayout();
    }
    // The window asks for its content size through this override when it sizes itself to its
    // content.
    void getContentSize(int& width, int& height) override
    {
        width = contentWidth;
        height = contentHeight;
    }
    int contentWidth, contentHeight;
};

struct FrameCase
{
    int contentWidth, contentHeight;
    bool titleBar;
    juce::Rectangle<int> expectedBounds, expectedContent;
};

class WindowFrame : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(WindowFrame, SizeToContentAddsTitleBarBorderAndMargins)
{
    const auto& c = GetParam();
    SizedWindow window(c.contentWidth, c.contentHeight, c.titleBar);
    window.sizeToContent();
    // With a title bar and 400 x 100 content, the width is 400 + 2 * (3 + 10) = 426 and the height
    // is 34 + 10 + 100 + 10 + 3 = 157, with the content at (13, 44). Below the 250 x 80 minimum,
    // the content area grows to fill the window, for example 250 - 26 = 224 wide.
    EXPECT_EQ(window.getBounds(), c.expectedBounds);
    EXPECT_EQ(window.getContentArea(), c.expectedContent);
    // The close button is a square as high as the title bar in the top-right corner, and it keeps
    // that place even when there is no title bar.
    EXPECT_EQ(window.getCloseButton().getBounds(),
              juce::Rectangle<int>(window.getWidth() - 34, 0, 34, 34));
}

// Title bar 34 + margin 10 on top, border 3 + margin 10 elsewhere; at least 250 x 80.
INSTANTIATE_TEST_SUITE_P(Frames, WindowFrame,
                         ::testing::Values(FrameCase { 400, 100, true, { 0, 0, 426, 157 }, { 13, 44, 400, 100 } },
                                           FrameCase { 400, 100, false, { 0, 0, 426, 126 }, { 13, 13, 400, 100 } },
                                           FrameCase { 10, 5, true, { 0, 0, 250, 80 }, { 13, 44, 224, 23 } },
                                           FrameCase { 0, 0, false, { 0, 0, 250, 80 }, { 13, 13, 224, 54 } }),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(DialogWidgets, TextWrapsWithinItsLineLimit)
{
    // 100 copies of the word go far past three lines at 200 px, so the height is limited by the
    // line count and not by the text.
    MultiLineText text(juce::String::repeatedString("flanger ", 100), 3);
    text.setFont(juce::Font(16.0f));
    text.fitToWidth(200);
    EXPECT_LE(text.getWidth(), 200);
    const auto threeLines = text.getHeight();
    text.setMaximumLines(6);
    EXPECT_GT(text.getHeightForWidth(200), threeLines);
    text.setMaximumLines(0); // at least one line
    EXPECT_EQ(text.getMaximumLines(), 1);
    // One line is less than three, so the height for the same width shrinks.
    EXPECT_LT(text.getHeightForWidth(200), threeLines);
}

TEST(DialogWidgets, LineHeightIconColourAndEditableField)
{
    HorizontalLine line(4.0f, 6.0f);
    EXPECT_EQ(line.getIdealHeight(), 11);

    auto path = std::make_unique<juce::DrawablePath>();
    juce::Path square;
    square.addRectangle(0.0f, 0.0f, 10.0f, 10.0f);
    path->setPath(square);
    path->setFill(juce::Colours::black);
    // A raw pointer is kept before ownership moves into the icon, so the test can still read the
    // fill that the icon sets.
    auto* drawable = path.get();
    Icon icon;
    // An icon stays hidden until it has a drawable.
    EXPECT_FALSE(icon.isVisible());
    icon.setDrawable(std::move(path));
    EXPECT_TRUE(icon.isVisible());
    icon.setColour(juce::Colours::red);
    EXPECT_EQ(drawable->getFill().colour, juce::Colours::red);
    icon.setColour(juce::Colours::blue); // replaces the colour it set last
    EXPECT_EQ(drawable->getFill().colour, juce::Colours::blue);

    TextEditorEx field;
    field.setTextColours(juce::Colours::black, juce::Colours::grey);
    // One call switches read-only, keyboard focus and the text colour: the second colour applies
    // when the field is not editable and the first when it is.
    field.setEditable(false);
    EXPECT_TRUE(field.isReadOnly());
    EXPECT_FALSE(field.getWantsKeyboardFocus());
    EXPECT_EQ(field.findColour(juce::TextEditor::textColourId), juce::Colours::grey);
    field.setEditable(true);
    EXPECT_FALSE(field.isReadOnly());
    EXPECT_TRUE(field.getWantsKeyboardFocus());
    EXPECT_EQ(field.findColour(juce::TextEditor::textColourId), juce::Colours::black);
}
} // namespace
