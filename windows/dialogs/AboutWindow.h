#pragma once

#include "skin/theme/ThemeLink.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** What the About window says about the build. */
struct AboutInfo
{
    juce::String productName;
    juce::String productUrl; ///< the product page the name links to; empty for none
    juce::String versionText;
    juce::String buildDate;
    juce::String formatName; ///< "VST", "VST3", "LV2", "Standalone"
    juce::String architecture; ///< the processor architecture name
    juce::String buildTag; ///< an optional further tag of the build
    juce::String legalNotice;
    juce::String credits; ///< empty: no scrolling credits
};

/** Credits that scroll up one pixel per step (every 50 ms) and start again 5
    pixels below the bottom once they have left the top. */
class CreditsText : public juce::Component, private juce::Timer
{
public:
    static constexpr int stepIntervalMs = 50;
    static constexpr int restartGap = 5;

    explicit CreditsText(const juce::String& text);

    /** Moves the text up by one pixel (the timer calls it). */
    void step();
    /** The text's top, relative to this component. */
    int getTextY() const noexcept { return textY; }
    /** The height of the whole credits text. */
    int getTextHeight() const noexcept { return textHeight; }

    void resized() override;
    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    void setTextColour(juce::Colour colour);
    void setFadeColour(juce::Colour colour);

private:
    void timerCallback() override { step(); }
    juce::StringArray lines;
    juce::Font font;
    juce::Colour textColour, fadeColour;
    int textY = 0, textHeight = 0, lineHeight = 0;
    bool placed = false;
};

/** The About window: the product logo (or, until the editor hands one over,
    the product name set large), the name as a link to the product page, the
    version line, the legal notice and the scrolling credits. The editor shows
    it as a modal front window and hears through onClose (or the front-window
    callback) that the user closed it. */
class AboutWindow : public juce::Component, private juce::Button::Listener
{
public:
    static constexpr int defaultWidth = 520;
    static constexpr int defaultHeight = 340;

    /** background and logo may be null: theme colours and the product name
        stand in for them. */
    AboutWindow(const AboutInfo& info, std::unique_ptr<juce::Drawable> background = nullptr,
                std::unique_ptr<juce::Drawable> logo = nullptr);
    ~AboutWindow() override;

    /** "Version " + version + " - " + build date + " " + format + " " +
        architecture, then " (" + tag + ")" when the build has a tag. */
    static juce::String composeVersionLine(const AboutInfo& info);

    /** Replaces the logo (null shows the product name instead). */
    void setLogo(std::unique_ptr<juce::Drawable> logo);

    /** Called when the user closes the window; without it the window hides
        itself from its front-window registry. */
    std::function<void()> onClose;

    /** The logo shown at the top, or null while the product name stands in. */
    const juce::Drawable* getLogo() const noexcept { return logo.get(); }
    /** The scrolling credits, or null when there are none. */
    CreditsText* getCredits() const noexcept { return credits.get(); }
    const juce::Label& getVersionLabel() const noexcept { return versionLabel; }
    juce::HyperlinkButton& getNameLink() noexcept { return nameLink; }
    juce::Button& getCloseButton() noexcept { return closeButton; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void lookAndFeelChanged() override;

private:
    void buttonClicked(juce::Button*) override;
    void applyColours();
    void close();

    // Colours of the editor the window is shown in.
    ThemeLink theme { *this, [this] { applyColours(); } };
    AboutInfo info;
    std::unique_ptr<juce::Drawable> background, logo;
    juce::HyperlinkButton nameLink;
    juce::Label versionLabel, legalLabel;
    juce::DrawableButton closeButton { "CloseButton", juce::DrawableButton::ImageFitted };
    std::unique_ptr<CreditsText> credits;
    juce::Rectangle<float> logoArea; // where resized() put the logo

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AboutWindow)
};
