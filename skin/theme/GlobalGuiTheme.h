#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** The process-wide colour theme of every framework window ("Light" or
    "Dark"). Hold it through juce::SharedResourcePointer<GlobalGuiTheme>: the
    first holder creates it, the last one deletes it, so every look and feel
    and window in the process sees the same colours and hears the same switch.
    Message thread only. */
class GlobalGuiTheme
{
public:
    /** Number of theme colours (indices 0 to 28). */
    static constexpr int numColours = 29;

    /** Theme colour indices with a fixed meaning in the framework. */
    enum ColourIndex
    {
        textColour = 0,
        iconColour = 1,
        errorColour = 2,
        separatorColour = 3,
        highlightColour = 4,
        buttonTextColour = 5,
        positiveColour = 6,
        buttonColour = 7,
        secondaryTextColour = 8,
        menuBackgroundColour = 9,
        textEditorBackgroundColour = 12,
        textEditorOutlineColour = 13,
        scrollbarThumbColour = 15,
    };

    /** The two theme icons; their drawing follows colours 0 and 1. */
    enum class Icon
    {
        search,
        close
    };

    /** Told after the colours changed. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Called on the message thread after setTheme loaded new colours. */
        virtual void globalGuiThemeChanged() = 0;
    };

    /** Starts with the Light colours and an empty theme name. */
    GlobalGuiTheme();
    ~GlobalGuiTheme();

    /** Switches the colours: "", "." or "Light" load Light, "Dark" loads Dark
        (ignoring case). Another name is remembered but changes no colour and
        notifies nobody; the same name again (ignoring case) does nothing. */
    void setTheme(const juce::String& name);

    /** The last name given to setTheme (empty at first). */
    const juce::String& getThemeName() const noexcept { return themeName; }

    /** True while the Dark colours are loaded. */
    bool isDark() const noexcept { return dark; }

    /** Theme colour 0 to 28; transparent for an index out of range. */
    juce::Colour getColour(int index) const noexcept;

    /** The fixed Light or Dark colour of an index, whatever is loaded now;
        transparent for an index out of range. */
    static juce::Colour getThemeColour(bool darkTheme, int index) noexcept;

    /** Adds a listener (not owned); adding one twice keeps one entry. */
    void addListener(Listener* listener);
    /** Removes a listener; unknown ones are ignored. */
    void removeListener(Listener* listener);

    /** A theme icon drawn in the current colours; owned by the theme. */
    const juce::Drawable* getIcon(Icon icon) const noexcept;

private:
    void loadColours(bool darkTheme);
    void recolourIcons();

    std::array<juce::Colour, numColours> colours;
    juce::String themeName;
    bool dark = false;
    juce::Array<Listener*> listeners;
    std::unique_ptr<juce::DrawablePath> searchIcon, closeIcon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(GlobalGuiTheme)
};
