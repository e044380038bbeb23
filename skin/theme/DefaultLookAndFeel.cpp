/*
 * Builds the application's look-and-feel from a fixed table of toolkit colours, colours taken from
 * a followed theme, and the embedded fonts. Every construction path sets the fixed colours before
 * the themed ones, so any id present in both ends up themed. As a theme listener it re-applies the
 * themed colours on each change, and followTheme switches which theme it follows. Font lookup
 * redirects the default sans-serif and embedded family names to the embedded typefaces.
 */
#include "skin/theme/DefaultLookAndFeel.h"

#include "skin/theme/EmbeddedFonts.h"

namespace
{
// The table stores ids as unsigned values, and this converts them to the int that setColour takes.
constexpr int id(juce::uint32 value) noexcept
{
    return (int) value;
}

const juce::Colour orange(0xFFFF6C00);
} // namespace

DefaultLookAndFeel::DefaultLookAndFeel()
{
    theme = &sharedTheme.get();
    // Fixed colours go first so the themed colours set below override any shared id.
    setFixedColours();
    // Registering makes globalGuiThemeChanged re-apply theme colours, and the destructor
    // unregisters again.
    theme->addListener(this);
    setThemeColours();
}

DefaultLookAndFeel::DefaultLookAndFeel(GlobalGuiTheme& themeToFollow)
    : theme(&themeToFollow)
{
    setFixedColours();
    theme->addListener(this);
    setThemeColours();
}

DefaultLookAndFeel::~DefaultLookAndFeel()
{
    // theme is never null here, because both constructors and followTheme always assign a non-null
    // pointer.
    theme->removeListener(this);
}

void DefaultLookAndFeel::followTheme(GlobalGuiTheme* themeToFollow)
{
    // A null argument reverts to the shared theme. Asking for the current theme again returns
    // early, so the listener is never added twice.
    auto* next = themeToFollow != nullptr ? themeToFollow : &sharedTheme.get();
    if (next == theme)
        return;
    // The listener moves before the colours are re-applied, so later notifications come only from
    // the new theme.
    theme->removeListener(this);
    theme = next;
    theme->addListener(this);
    setThemeColours();
}

GlobalGuiTheme* DefaultLookAndFeel::findTheme(juce::Component& component)
{
    // Returns null when the component's look-and-feel is not this class or a subclass of it.
    auto* lookAndFeel = dynamic_cast<DefaultLookAndFeel*>(&component.getLookAndFeel());
    return lookAndFeel != nullptr ? &lookAndFeel->getTheme() : nullptr;
}

void DefaultLookAndFeel::setFixedColours()
{
    // These colours do not depend on the theme. Theme colours set afterwards replace any entry
    // sharing an id.
    const struct
    {
        juce::uint32 colourId;
        juce::Colour colour;
    } fixed[] = {
        { 0x1000540, juce::Colour(0xFFEB6E2A) },
        { 0x1000541, juce::Colour(0xFF000000) },
        { 0x1001f00, juce::Colours::transparentBlack },
        { 0x1001f01, juce::Colour(0xFF000000) },
        { 0x1001f02, juce::Colour(0xFFFFFFFF) },
        { 0xe000000, orange.withAlpha(0.6f) },
        { 0xe000001, orange },
        { 0xe000002, juce::Colour(0xFFFFFFFF) },
        { 0xe000003, juce::Colour(0xFF000000) },
        { 0xf006000, juce::Colour(0xFFFFFFFF) },
        { 0xf006001, juce::Colour(0xFF000000) },
        { 0xf010000, juce::Colour(0xFFFFFFFF) },
        { 0x1005010, juce::Colour(0xFF000000) },
        { 0x1005011, juce::Colour(0xFFF0F0F0) },
        { 0x1005012, juce::Colour(0xFFF0F0F0) },
        { 0x1001c00, juce::Colour(0xFF000000) },
        { 0x1001c10, juce::Colour(0xFF444444) },
        { 0, juce::Colour(0xFF000000) },
        { 1, juce::Colour(0xFF808080) },
        { 2, juce::Colour(0xFFFFFFFF) },
        { 3, juce::Colour(0xFFFFFF00) },
        { 0xf005000, juce::Colour(0xFF7C7C7C) },
        { 0xf002200, juce::Colour(0xFFD0D0D0) },
        { 0xf002201, juce::Colour(0xFF000000) },
        { 0xf002202, juce::Colour(0xFFD0D0D0) },
        { 0xf003000, juce::Colour(0xFFC5C5C5) },
        { 0xf003001, juce::Colour(0xFF000000) },
        { 0xf003002, juce::Colour(0xFF5B5B5B) },
        { 0xf000000, juce::Colour(0xFFE3E3E3) },
        { 0x1006003, orange.withAlpha(0.6f) },
        { 0x1006004, orange },
        // The tooltip text is fixed black, so its box stays light in both themes.
        { 0x1001b00, juce::Colour(0xFFF4F4F1) },
    };
    for (const auto& entry : fixed)
        setColour(id(entry.colourId), entry.colour);
}

void DefaultLookAndFeel::globalGuiThemeChanged()
{
    // Only the theme-derived colours are reset; the fixed table is left as it is.
    setThemeColours();
}

void DefaultLookAndFeel::setThemeColours()
{
    // Reads a colour by index from whichever theme is currently followed.
    const auto c = [this](int index) { return theme->getColour(index); };

    const auto text = c(GlobalGuiTheme::textColour);
    // One text colour is shared by labels, editors, the caret, menus and the custom display and
    // browser ids.
    for (int colourId : { (int) juce::Label::textColourId, (int) juce::TextEditor::textColourId,
                          (int) juce::CaretComponent::caretColourId, (int) juce::PopupMenu::textColourId,
                          displayTextColourId, browserTextColourId })
        setColour(colourId, text);

    const auto highlight = c(GlobalGuiTheme::highlightColour);
    for (int colourId : { (int) juce::TextEditor::highlightColourId, (int) juce::TextButton::buttonOnColourId,
                          (int) juce::PopupMenu::highlightedBackgroundColourId })
        setColour(colourId, highlight);

    const auto buttonText = c(GlobalGuiTheme::buttonTextColour);
    for (int colourId : { (int) juce::TextButton::textColourOffId, (int) juce::TextButton::textColourOnId,
                          accentColourId })
        setColour(colourId, buttonText);

    setColour(juce::TextButton::buttonColourId, c(GlobalGuiTheme::buttonColour));
    setColour(secondaryTextColourId, c(GlobalGuiTheme::secondaryTextColour));
    setColour(secondaryOutlineColourId, c(GlobalGuiTheme::secondaryTextColour));
    setColour(juce::PopupMenu::backgroundColourId, c(GlobalGuiTheme::menuBackgroundColour));
    setColour(panelBackgroundColourId, c(GlobalGuiTheme::menuBackgroundColour));
    setColour(panelShadowColourId, c(10));
    setColour(panelLightColourId, c(11));
    setColour(juce::TextEditor::backgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(browserFieldColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::TextEditor::outlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::ScrollBar::thumbColourId, c(GlobalGuiTheme::scrollbarThumbColour));

    // Toolkit defaults the theme must not leave opaque or unreadable.
    setColour(juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour(juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour(browserFieldOutlineColourId, juce::Colours::transparentBlack);
    setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::black);

    // Widgets the theme table leaves open follow the nearest theme role, so
    // nothing stays black on charcoal or white on light grey.
    setColour(juce::TextEditor::focusedOutlineColourId, highlight);
    // Highlighted menu text stays black whatever the theme.
    setColour(juce::PopupMenu::highlightedTextColourId, juce::Colours::black);
    setColour(juce::PopupMenu::headerTextColourId, text);
    setColour(juce::ToggleButton::textColourId, text);
    setColour(juce::ToggleButton::tickColourId, text);
    setColour(juce::ToggleButton::tickDisabledColourId, text.withMultipliedAlpha(0.5f));
    setColour(juce::ComboBox::backgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::ComboBox::textColourId, text);
    setColour(juce::ComboBox::outlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::ComboBox::buttonColourId, c(GlobalGuiTheme::buttonColour));
    setColour(juce::ComboBox::arrowColourId, text);
    setColour(juce::ComboBox::focusedOutlineColourId, highlight);
    setColour(juce::ListBox::backgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::ListBox::outlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::ListBox::textColourId, text);
    setColour(juce::TreeView::backgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::TreeView::linesColourId, c(GlobalGuiTheme::iconColour));
    // Selections and header highlights use the highlight colour at 35 % alpha, so they tint rather
    // than cover what lies beneath.
    setColour(juce::TreeView::selectedItemBackgroundColourId, highlight.withAlpha(0.35f));
    setColour(juce::TableHeaderComponent::textColourId, text);
    setColour(juce::TableHeaderComponent::backgroundColourId, c(GlobalGuiTheme::buttonColour));
    setColour(juce::TableHeaderComponent::outlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::TableHeaderComponent::highlightColourId, highlight.withAlpha(0.35f));
    setColour(juce::GroupComponent::textColourId, text);
    setColour(juce::GroupComponent::outlineColourId, c(GlobalGuiTheme::separatorColour));
    setColour(juce::ProgressBar::backgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::ProgressBar::foregroundColourId, highlight);
    setColour(juce::AlertWindow::backgroundColourId, c(GlobalGuiTheme::menuBackgroundColour));
    setColour(juce::AlertWindow::textColourId, text);
    setColour(juce::AlertWindow::outlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::ResizableWindow::backgroundColourId, c(GlobalGuiTheme::menuBackgroundColour));
    setColour(juce::DocumentWindow::textColourId, juce::Colours::black);
    setColour(juce::Slider::textBoxTextColourId, text);
    setColour(juce::Slider::textBoxBackgroundColourId, c(GlobalGuiTheme::textEditorBackgroundColour));
    setColour(juce::Slider::textBoxOutlineColourId, c(GlobalGuiTheme::textEditorOutlineColour));
    setColour(juce::Slider::thumbColourId, c(GlobalGuiTheme::buttonColour));
}

juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    const auto name = font.getTypefaceName();
    // Only the default sans-serif name and the embedded family are redirected. All other fonts,
    // and a missing embedded typeface, fall through to the base class.
    if (name == juce::Font::getDefaultSansSerifFontName() || name == EmbeddedFonts::familyName)
    {
        auto face = font.isBold() ? EmbeddedFonts::getBoldTypeface() : EmbeddedFonts::getBookTypeface();
        if (face != nullptr)
            return face;
    }
    return DefaultSliderLAF::getTypefaceForFont(font);
}

juce::Font DefaultLookAndFeel::getWindowTitleFont()
{
    return EmbeddedFonts::bold(15.0f);
}

void DefaultLookAndFeel::drawWindowBackground(juce::Graphics&, juce::Component&)
{
}

juce::Font DefaultLookAndFeel::getPanelFont()
{
    return EmbeddedFonts::bold();
}

void DefaultLookAndFeel::drawHardLabel(juce::Graphics& g, juce::Label& label)
{
    // Disabled labels draw at half the text colour's alpha.
    auto colour = label.findColour(juce::Label::textColourId);
    if (! label.isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);

    const auto font = getLabelFont(label);
    const auto area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
    // The line limit is the area height divided by the font height, at least 1. A 40-high area
    // with a 12.8 font allows 3 lines.
    const int maxLines = juce::jmax(1, (int) ((float) area.getHeight() / juce::jmax(1.0f, font.getHeight())));
    g.setColour(colour);
    g.setFont(font);
    // drawFittedText wraps up to maxLines and may narrow the text down to the label's minimum
    // horizontal scale.
    g.drawFittedText(label.getText(), area, label.getJustificationType(), maxLines,
                     label.getMinimumHorizontalScale());
}
