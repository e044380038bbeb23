#include "skin/theme/GlobalGuiTheme.h"

namespace
{
using Colours = std::array<juce::uint32, GlobalGuiTheme::numColours>;

// Indices 16, 18 and 24 repeat 3, 4 and 0 so that the windows reading them
// follow the same separator, highlight and text colours.
constexpr Colours lightColours = {
    0xFF000000, 0xFF7D7D7D, 0xFFFF0000, 0xFF838383, 0xFFF25E0D, 0xFF871D1D, 0xFF72833F, 0xFFE5E5E5,
    0xFF514747, 0xFFC9C9C9, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF747474, 0xFFA4A4A4, 0xFF6E6E6E,
    0xFF838383, 0xFF727272, 0xFFF25E0D, 0xFFFFFFFF, 0xFFB4B4B4, 0xFFE2E2E2, 0xFF252525, 0xFFE5E5E5,
    0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFF2AF0D, 0xFFD3D3D3,
};

// Dark text (0, repeated in 24) is off-white enough to read at 4.5:1 on the
// menu and panel grey (9), the darkest pairing the look and feel draws it on.
constexpr Colours darkColours = {
    0xFFE0E0E0, 0xFF878787, 0xFFFF4444, 0xFFB7B7B7, 0xFFF25E0D, 0xFFF06464, 0xFFA7B96E, 0xFF484848,
    0xFF998C8C, 0xFF5E5E5E, 0xFF000000, 0xFFFFFFFF, 0xFF494949, 0xFF8A8A8A, 0xFF777777, 0xFF979797,
    0xFFB7B7B7, 0xFF4D4D4D, 0xFFF25E0D, 0xFFDEDEDE, 0xFF6F6F6F, 0xFF838383, 0xFFE9E9E9, 0xFF4C4C4C,
    0xFFE0E0E0, 0xFFFFFFFF, 0xFF6D6D6D, 0xFFB6730A, 0xFF5E5E5E,
};

// A magnifying glass: a ring and a handle, in a 24 x 24 box.
juce::Path searchPath()
{
    juce::Path p;
    p.addEllipse(3.0f, 3.0f, 13.0f, 13.0f);
    p.startNewSubPath(14.5f, 14.5f);
    p.lineTo(21.0f, 21.0f);
    return p;
}

// A diagonal cross in a 24 x 24 box.
juce::Path closePath()
{
    juce::Path p;
    p.startNewSubPath(5.0f, 5.0f);
    p.lineTo(19.0f, 19.0f);
    p.startNewSubPath(19.0f, 5.0f);
    p.lineTo(5.0f, 19.0f);
    return p;
}

std::unique_ptr<juce::DrawablePath> makeIcon(const juce::Path& path)
{
    auto icon = std::make_unique<juce::DrawablePath>();
    icon->setPath(path);
    icon->setStrokeType(juce::PathStrokeType(2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return icon;
}
} // namespace

GlobalGuiTheme::GlobalGuiTheme()
    : searchIcon(makeIcon(searchPath())),
      closeIcon(makeIcon(closePath()))
{
    loadColours(false);
    recolourIcons();
}

GlobalGuiTheme::~GlobalGuiTheme() = default;

void GlobalGuiTheme::setTheme(const juce::String& name)
{
    if (name.equalsIgnoreCase(themeName))
        return;

    themeName = name;
    if (name.isEmpty() || name == "." || name.equalsIgnoreCase("Light"))
        loadColours(false);
    else if (name.equalsIgnoreCase("Dark"))
        loadColours(true);
    else
        return; // an unknown theme folder keeps the colours in use

    recolourIcons();
    // A listener may remove itself or another one while being told.
    const auto toTell = listeners;
    for (auto* listener : toTell)
        if (listeners.contains(listener))
            listener->globalGuiThemeChanged();
}

juce::Colour GlobalGuiTheme::getColour(int index) const noexcept
{
    return juce::isPositiveAndBelow(index, numColours) ? colours[(size_t) index] : juce::Colours::transparentBlack;
}

juce::Colour GlobalGuiTheme::getThemeColour(bool darkTheme, int index) noexcept
{
    if (! juce::isPositiveAndBelow(index, numColours))
        return juce::Colours::transparentBlack;
    return juce::Colour(darkTheme ? darkColours[(size_t) index] : lightColours[(size_t) index]);
}

void GlobalGuiTheme::addListener(Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void GlobalGuiTheme::removeListener(Listener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

const juce::Drawable* GlobalGuiTheme::getIcon(Icon icon) const noexcept
{
    return icon == Icon::search ? searchIcon.get() : closeIcon.get();
}

void GlobalGuiTheme::loadColours(bool darkTheme)
{
    dark = darkTheme;
    for (int i = 0; i < numColours; ++i)
        colours[(size_t) i] = getThemeColour(darkTheme, i);
}

void GlobalGuiTheme::recolourIcons()
{
    // The outline carries the text colour, the inside the quieter icon colour.
    for (auto* icon : { searchIcon.get(), closeIcon.get() })
    {
        icon->setStrokeFill(getColour(textColour));
        icon->setFill(juce::Colours::transparentBlack);
    }
    searchIcon->setFill(getColour(iconColour).withAlpha(0.35f));
}
