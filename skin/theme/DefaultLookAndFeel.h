#pragma once

#include "skin/theme/DefaultSliderLAF.h"
#include "skin/theme/FrameworkLookAndFeelMethods.h"
#include "skin/theme/GlobalGuiTheme.h"

/** The look and feel of the editor and of every framework window: toolkit
    widgets, menus, tooltips, scrollbars and dialogs drawn in a theme's
    colours with the embedded DejaVu Sans faces. It follows the process's
    shared theme unless it is given a theme of its own (each editor owns one,
    so two plug-in instances can show two themes); a switch of the theme it
    follows recolours it at once. */
class DefaultLookAndFeel : public GlobalGuiTheme::Listener,
                           public DefaultSliderLAF,
                           public WindowLookAndFeelMethods,
                           public HardLabelLookAndFeelMethods,
                           public PanelLookAndFeelMethods
{
public:
    /** Colour IDs of the framework that the theme fills in (the IDs of the
        framework's displays, frames, browser and panels). */
    static constexpr int displayTextColourId = (int) 0xf0009001u;
    static constexpr int frameBackgroundColourId = (int) 0x1001f00u;
    static constexpr int frameBorderColourId = (int) 0x1001f01u;
    static constexpr int frameTextColourId = (int) 0x1001f02u;
    static constexpr int accentColourId = (int) 0xe0000000u;
    static constexpr int secondaryTextColourId = (int) 0xf00a000u;
    static constexpr int secondaryOutlineColourId = (int) 0xf00a001u;
    static constexpr int browserTextColourId = (int) 0xf00a002u;
    static constexpr int browserFieldColourId = (int) 0xf00a004u;
    static constexpr int browserFieldOutlineColourId = (int) 0xf00a005u;
    static constexpr int panelBackgroundColourId = (int) 0xf001000u;
    static constexpr int panelShadowColourId = (int) 0xf001001u;
    static constexpr int panelLightColourId = (int) 0xf001002u;
    static constexpr int drawableButtonBackgroundColourId = (int) 0x1005011u;
    static constexpr int drawableButtonBackgroundOnColourId = (int) 0x1005012u;

    /** Sets the fixed colours, follows the shared theme and applies it. */
    DefaultLookAndFeel();
    /** Follows the given theme, which must outlive this look and feel. */
    explicit DefaultLookAndFeel(GlobalGuiTheme& themeToFollow);
    ~DefaultLookAndFeel() override;

    /** The theme this look and feel follows. */
    GlobalGuiTheme& getTheme() noexcept { return *theme; }

    /** Follows another theme (nullptr: the shared one) and applies its colours.
        The theme must outlive this look and feel or the next call. */
    void followTheme(GlobalGuiTheme* themeToFollow);

    /** The theme of a component's look and feel when that is a
        DefaultLookAndFeel; nullptr otherwise. */
    static GlobalGuiTheme* findTheme(juce::Component& component);

    /** Reapplies the theme colours to the colour IDs. */
    void globalGuiThemeChanged() override;

    // Text faces ------------------------------------------------------------
    /** The embedded faces for the default sans-serif and DejaVu Sans fonts. */
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font&) override;

    // Framework windows -----------------------------------------------------
    /** DejaVu Sans Bold, height 15. */
    juce::Font getWindowTitleFont() override;
    /** Windows paint their own background; nothing to draw. */
    void drawWindowBackground(juce::Graphics&, juce::Component&) override;
    /** The label's text in its colour, fitted into its bounds minus its border. */
    void drawHardLabel(juce::Graphics&, juce::Label&) override;
    /** DejaVu Sans Bold. */
    juce::Font getPanelFont() override;

    // Buttons -----------------------------------------------------------------
    /** Rounded background, darker while pressed, half opacity when disabled. */
    void drawButtonBackground(juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                              bool isHighlighted, bool isDown) override;
    /** DejaVu Sans scaled to the button height by getTextButtonFontRatio. */
    juce::Font getTextButtonFont(juce::TextButton&, int buttonHeight) override;
    /** Centred text, inset on both sides by getTextButtonInsetRatio x height. */
    void drawButtonText(juce::Graphics&, juce::TextButton&, bool isHighlighted, bool isDown) override;
    /** Text width plus the button height. */
    int getTextButtonWidthToFitText(juce::TextButton&, int buttonHeight) override;
    /** Font height over the usable button height (0.8). */
    virtual float getTextButtonFontRatio() const { return 0.8f; }
    /** Text inset on each side over the button height (0.5). */
    virtual float getTextButtonInsetRatio() const { return 0.5f; }
    /** Background from the drawable-button colours by toggle state, then the image. */
    void drawDrawableButton(juce::Graphics&, juce::DrawableButton&, bool isHighlighted, bool isDown) override;
    /** A tick box and the button text in the theme's text colour. */
    void drawToggleButton(juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;
    /** A rounded box with the check mark when ticked. */
    void drawTickBox(juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                     bool isEnabled, bool isHighlighted, bool isDown) override;
    /** A check mark outline scaled to the height. */
    juce::Path getTickShape(float height) override;

    // Labels, text editors, combo boxes --------------------------------------
    /** DejaVu Sans at 0.8 x the label's inner height; the label's style flags kept. */
    juce::Font getLabelFont(juce::Label&) override;
    /** Rounded background, only when not transparent; half opacity when disabled. */
    void fillTextEditorBackground(juce::Graphics&, int width, int height, juce::TextEditor&) override;
    /** Rounded one-pixel outline, only when not transparent; half opacity when disabled. */
    void drawTextEditorOutline(juce::Graphics&, int width, int height, juce::TextEditor&) override;
    /** A rounded field with a small arrow in the 20 pixels on the right. */
    void drawComboBox(juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                      int buttonW, int buttonH, juce::ComboBox&) override;
    /** DejaVu Sans. */
    juce::Font getComboBoxFont(juce::ComboBox&) override;
    /** The text box fills the box minus 20 pixels on the right. */
    void positionComboBoxText(juce::ComboBox&, juce::Label&) override;

    // Pop-up menus ------------------------------------------------------------
    /** A 2-pixel black border around the menu background colour. */
    void drawPopupMenuBackground(juce::Graphics&, int width, int height) override;
    /** Items as the toolkit draws them; separators as one line in theme colour 3. */
    void drawPopupMenuItem(juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                           const juce::Colour* textColour) override;
    /** DejaVu Sans 16. */
    juce::Font getPopupMenuFont() override;
    /** Separators 50 wide and half an item high; items at least 24 high. */
    void getIdealPopupMenuItemSize(const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                   int& idealWidth, int& idealHeight) override;

    // Scrollbars ----------------------------------------------------------------
    /** No arrow buttons. */
    bool areScrollbarButtonsVisible() override;
    /** Background when not transparent, then a slim rounded thumb. */
    void drawScrollbar(juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isVertical,
                       int thumbStart, int thumbSize, bool isMouseOver, bool isMouseDown) override;
    /** 10 pixels. */
    int getDefaultScrollbarWidth() override;
    /** 12 pixels. */
    int getScrollbarButtonSize(juce::ScrollBar&) override;

    // Tooltips ----------------------------------------------------------------
    /** Text width + 12 by font height + 7, kept inside the parent area. */
    juce::Rectangle<int> getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    /** A rounded box with a thin outline and the text centred. */
    void drawTooltip(juce::Graphics&, const juce::String& text, int width, int height) override;
    /** DejaVu Sans at the tooltip height. */
    static juce::Font getTooltipFont();

    // Windows and the rest ----------------------------------------------------
    /** Light grey title bar, black title on the left. */
    void drawDocumentWindowTitleBar(juce::DocumentWindow&, juce::Graphics&, int w, int h, int titleSpaceX,
                                    int titleSpaceW, const juce::Image* icon, bool drawTitleTextOnLeft) override;
    /** The close button at the right edge, 3 pixels below the middle. */
    void positionDocumentWindowButtons(juce::DocumentWindow&, int titleBarX, int titleBarY, int titleBarW,
                                       int titleBarH, juce::Button* minimiseButton, juce::Button* maximiseButton,
                                       juce::Button* closeButton, bool positionTitleBarButtonsOnLeft) override;
    /** A triangular grip of three lines; green-yellow while hovered or dragged. */
    void drawCornerResizer(juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;
    /** A flat rounded track with the accent-coloured bar and the text centred. */
    void drawProgressBar(juce::Graphics&, juce::ProgressBar&, int width, int height, double progress,
                         const juce::String& textToShow) override;
    /** Bold DejaVu Sans for alert titles. */
    juce::Font getAlertWindowTitleFont() override;
    /** DejaVu Sans for alert messages. */
    juce::Font getAlertWindowMessageFont() override;
    /** DejaVu Sans for alert extras. */
    juce::Font getAlertWindowFont() override;

private:
    void setFixedColours();
    void setThemeColours();

    juce::SharedResourcePointer<GlobalGuiTheme> sharedTheme;
    GlobalGuiTheme* theme = nullptr; // the one followed: the shared theme or an editor's own

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DefaultLookAndFeel)
};
