/*
 * Draws the preset name strip and turns clicks into numeric action codes for listeners. The
 * options bitmask decides both whether the two arrow buttons exist and which commands the
 * right-click menu offers. Arrow presses, menu choices and plain clicks each end in sendAction,
 * which calls listeners from last to first. updateArrows creates or destroys both arrows together
 * when options change.
 */
#include "skin/controls/PresetNameDisplay.h"

#include "parameters/StringParameter.h"
#include "skin/controls/DisplayStyle.h"

/** A filled triangle pointing left or right in the display's text colour. */
class PresetNameDisplay::ArrowButton : public juce::Button
{
public:
    ArrowButton (const juce::String& name, bool pointsRight) : juce::Button (name), right (pointsRight)
    {
        setWantsKeyboardFocus (false);
    }

    void setHighlighted (bool shouldHighlight)
    {
        highlighted = shouldHighlight;
        repaint();
    }

    void paintButton (juce::Graphics& g, bool over, bool down) override
    {
        // The triangle is inset by 20% of the height on every side.
        const auto area = getLocalBounds().toFloat().reduced ((float) getHeight() * 0.2f);
        juce::Path triangle;
        if (right)
            triangle.addTriangle (area.getTopLeft(), area.getBottomLeft(), { area.getRight(), area.getCentreY() });
        else
            triangle.addTriangle (area.getTopRight(), area.getBottomRight(), { area.getX(), area.getCentreY() });
        auto colour = findColour (DisplayStyle::textColourId);
        // A transparent text colour falls back to white so the arrows stay visible.
        if (colour.isTransparent())
            colour = juce::Colours::white;
        // Alpha is full while pressed, 0.9 on hover or while the strip is highlighted, and 0.55
        // otherwise.
        g.setColour (colour.withMultipliedAlpha (down ? 1.0f : (over || highlighted ? 0.9f : 0.55f)));
        g.fillPath (triangle);
    }

private:
    bool right;
    bool highlighted = false;
};

PresetNameDisplay::PresetNameDisplay (const juce::ValueTree& node, Skin& skin) : TextDisplay (node, skin)
{
    const auto showPrevNext = node.getProperty ("showPrevNext").toString().trim();
    // "true" in any case or "1" adds both arrow bits; anything else keeps the default, which is
    // browse on click only.
    if (showPrevNext.equalsIgnoreCase ("true") || showPrevNext == "1")
        setOptions (options | optionPrevious | optionNext);
}

PresetNameDisplay::~PresetNameDisplay() = default;

juce::Button* PresetNameDisplay::getPreviousArrow() const noexcept
{
    return previousArrow.get();
}

juce::Button* PresetNameDisplay::getNextArrow() const noexcept
{
    return nextArrow.get();
}

void PresetNameDisplay::setOptions (int newOptions)
{
    options = newOptions;
    updateArrows();
}

void PresetNameDisplay::updateArrows()
{
    // Both arrow bits are needed; either one alone means no arrows.
    const bool wanted = (options & optionPrevious) != 0 && (options & optionNext) != 0;
    // Nothing changes when the arrows already match, so repeated setOptions calls do not recreate
    // the buttons.
    if (wanted == hasArrows())
        return;
    if (! wanted)
    {
        previousArrow.reset();
        nextArrow.reset();
        return;
    }
    previousArrow = std::make_unique<ArrowButton> ("PresetPreviousArrow", false);
    nextArrow = std::make_unique<ArrowButton> ("PresetNextArrow", true);
    for (auto* arrow : { previousArrow.get(), nextArrow.get() })
    {
        // Clicks on either arrow come back through buttonClicked.
        arrow->addListener (this);
        addAndMakeVisible (arrow);
    }
    // Places the new arrows at once.
    resized();
}

bool PresetNameDisplay::acceptsParameter (Parameter* parameter)
{
    return dynamic_cast<StringParameter*> (parameter) != nullptr;
}

void PresetNameDisplay::resized()
{
    if (! hasArrows())
        return;
    // For a height of 20: side 17 and margin 1, so next sits at the right edge and previous 1
    // pixel left of it.
    const int side = (int) ((float) getHeight() * 0.85f);
    const int margin = (int) ((float) (getHeight() - side) * 0.5f);
    nextArrow->setBounds (getWidth() - side, margin, side, side);
    previousArrow->setBounds (nextArrow->getX() - margin - side, margin, side, side);
}

juce::Rectangle<int> PresetNameDisplay::getTextArea() const
{
    if (! hasArrows())
        return getLocalBounds();
    // The text stops a quarter arrow width short of the previous arrow.
    return getLocalBounds().withRight (previousArrow->getX() - previousArrow->getWidth() / 4);
}

void PresetNameDisplay::paint (juce::Graphics& g)
{
    const auto background = findColour (DisplayStyle::backgroundColourId);
    if (! background.isTransparent())
    {
        g.setColour (background);
        // The background is filled only when its colour is not transparent.
        g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.5f);
    }
    // An empty name shows the placeholder.
    const auto& shown = getText().isEmpty() ? getPlaceholder() : getText();
    DisplayStyle::drawText (g, shown, getFont(), findColour (DisplayStyle::textColourId), getTextArea(), getJustification());
}

// Walks from the end, and a null check covers indices left past the end by removals, because
// juce::Array's operator[] returns null out of range.
void PresetNameDisplay::sendAction (int action)
{
    // A listener may remove itself (or others) while being told.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* l = listeners[i])
            l->presetNameDisplayAction (*this, action);
}

void PresetNameDisplay::buttonClicked (juce::Button* button)
{
    // Arrow presses send their option bits, 1 and 2, as action codes.
    if (button == previousArrow.get())
        sendAction (optionPrevious);
    else if (button == nextArrow.get())
        sendAction (optionNext);
}

juce::PopupMenu PresetNameDisplay::createCommandMenu() const
{
    juce::PopupMenu menu;
    // Item ids are the option bits, so the chosen id is directly the action code; only enabled
    // options get an item.
    for (const auto& [option, text] : { std::pair { optionSave, "Save" }, std::pair { optionInit, "Init" },
                                        std::pair { optionReload, "Reload" },
                                        std::pair { optionBrowseWindow, "Open browser in a window" } })
        if ((options & option) != 0)
            menu.addItem (option, text);
    return menu;
}

void PresetNameDisplay::mouseDown (const juce::MouseEvent& event)
{
    // A right click or a Shift click opens the menu instead of browsing.
    if (event.mods.isPopupMenu() || event.mods.isShiftDown())
    {
        auto menu = createCommandMenu();
        // With no enabled command nothing happens, and the plain-click browse is not sent either.
        if (menu.getNumItems() == 0)
            return;
        // Inside the plug-in's window: hosts do not always let a plug-in
        // open top-level windows of its own.
        juce::Component::SafePointer<PresetNameDisplay> safe (this);
        // Drawn in this editor's theme: a menu window takes the process's
        // default look and feel before it joins its parent.
        menu.setLookAndFeel (&getLookAndFeel());
        // The menu is asynchronous, so the callback checks the SafePointer in case the display is
        // deleted before a choice is made.
        menu.showMenuAsync (juce::PopupMenu::Options()
                                .withTargetComponent (this)
                                .withParentComponent (getTopLevelComponent())
                                .withStandardItemHeight (juce::jmax (18, getHeight())),
                            [safe] (int result) {
                                // A result of 0 means the menu was dismissed.
                                if (safe != nullptr && result != 0)
                                    safe->sendAction (result);
                            });
        return;
    }
    // A plain click browses only if that option is set.
    if ((options & optionBrowseOnClick) != 0)
        sendAction (optionBrowseOnClick);
}

void PresetNameDisplay::mouseEnter (const juce::MouseEvent&)
{
    setArrowsHighlighted (true);
}

void PresetNameDisplay::mouseExit (const juce::MouseEvent&)
{
    setArrowsHighlighted (false);
}

void PresetNameDisplay::setArrowsHighlighted (bool highlighted)
{
    // Without arrows there is nothing to highlight.
    if (hasArrows())
    {
        previousArrow->setHighlighted (highlighted);
        nextArrow->setHighlighted (highlighted);
    }
}
