#pragma once

#include "skin/controls/TextDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The preset name strip of the editor: shows "Preset Name", optionally
    with previous/next arrows, and turns clicks into preset action codes
    (1 previous, 2 next, 4 browse, 8 save, 16 init, 32 reload, 64 browse
    in a window) for its
    listeners. A plain click browses; a right or Shift click opens a small
    menu of the commands enabled by the options. */
class PresetNameDisplay : public TextDisplay, private juce::Button::Listener
{
public:
    /** Option bits. */
    enum Option
    {
        optionPrevious = 1,
        optionNext = 2,
        optionBrowseOnClick = 4,
        optionSave = 8,
        optionInit = 16,
        optionReload = 32,
        optionBrowseWindow = 64 ///< menu entry "Open browser in a window"
    };

    /** Receives the action codes. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void presetNameDisplayAction (PresetNameDisplay& display, int action) = 0;
    };

    /** Reads the TextDisplay attributes and "showPrevNext" (adds the arrows). */
    PresetNameDisplay (const juce::ValueTree& node, Skin& skin);
    ~PresetNameDisplay() override;

    int getOptions() const noexcept { return options; }
    void setOptions (int newOptions);
    void addOptions (int extraOptions) { setOptions (options | extraOptions); }
    /** Whether the arrows exist (both arrow options set). */
    bool hasArrows() const noexcept { return previousArrow != nullptr; }
    juce::Button* getPreviousArrow() const noexcept;
    juce::Button* getNextArrow() const noexcept;
    /** Where the name is drawn: the display minus the arrows. */
    juce::Rectangle<int> getTextArea() const;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }
    /** Sends an action code to every listener, the last added first. */
    void sendAction (int action);

    /** The command menu for the current options: "Save", "Init", "Reload", "Open browser in a window"
        with their codes as ids. */
    juce::PopupMenu createCommandMenu() const;

    /** Only text parameters can be shown. */
    bool acceptsParameter (Parameter* parameter) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;

    class ArrowButton;

private:
    void buttonClicked (juce::Button* button) override;
    void updateArrows();
    void setArrowsHighlighted (bool highlighted);

    int options = optionBrowseOnClick;
    std::unique_ptr<ArrowButton> previousArrow, nextArrow;
    juce::Array<Listener*> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameDisplay)
};
