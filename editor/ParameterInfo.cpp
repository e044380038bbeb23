/*
 * Builds the right-click panel for one parameter: name, optional value, assigned MIDI controller
 * and the Learn/Clear/OK/Cancel flow, with the MIDI part folding under a chevron. Every size
 * change goes through layout(), which places each child top to bottom and resizes the panel to
 * fit; showConfirmation() alone decides which button pair shows. Learning, learnButton and
 * clearButton state live in the fields learning and previousCC, which buttonClicked() and
 * stopLearning() keep in step with the MIDI control map. Listeners are told when the panel resized
 * (positionRequested) or is done (closeRequested), and the latter may delete the panel.
 */
#include "editor/ParameterInfo.h"

#include "parameters/ParameterManager.h"
#include "plugin/BasePlugin.h"
#include "skin/theme/EmbeddedFonts.h"

namespace
{
// Tints the MIDI icon for as long as learning runs; an empty colour resets it to the label text
// colour.
const juce::Colour learningColour (0xffe0532b);

// Looks up colourId in the component's look and feel, so a theme may recolour the panel while an
// unthemed one still gets the fixed fallback.
juce::Colour themed (const juce::Component& c, int colourId, juce::Colour fallback)
{
    return c.getLookAndFeel().isColourSpecified (colourId) ? c.getLookAndFeel().findColour (colourId) : fallback;
}
} // namespace

/** A 1-pixel horizontal separator. */
class ParameterInfo::Line : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setColour (findColour (juce::Label::textColourId).withAlpha (0.35f));
        // Draws the single pixel row in the vertical middle, so the 3-pixel bounds layout() gives
        // it leave room above and below.
        g.fillRect (0, getHeight() / 2, getWidth(), 1);
    }
};

/** The slider-like parameter icon and the MIDI connector icon. */
class ParameterInfo::Icon : public juce::Component
{
public:
    // Passes clicks through, so a click on the icon lands on the panel beneath it.
    explicit Icon (bool midi) : isMidi (midi) { setInterceptsMouseClicks (false, false); }

    void setColour (juce::Colour c) { colour = c; repaint(); }

    void paint (juce::Graphics& g) override
    {
        const auto area = getLocalBounds().toFloat().reduced (2.0f);
        // A transparent colour, the default, means no tint: the icon then follows the label text
        // colour.
        g.setColour (colour.isTransparent() ? findColour (juce::Label::textColourId) : colour);
        if (isMidi)
        {
            // A five-pin DIN socket.
            g.drawEllipse (area, 1.5f);
            const auto c = area.getCentre();
            const float r = area.getWidth() * 0.3f;
            for (int pin = 0; pin < 5; ++pin)
            {
                // The angle runs from pi to 2 pi in quarter steps; since y is subtracted, pin 0
                // sits left of centre, pin 2 straight below it and pin 4 to the right, fanning the
                // pins over the lower half.
                const float angle = juce::MathConstants<float>::pi * (1.0f + (float) pin * 0.25f);
                g.fillEllipse (c.x + r * std::cos (angle) - 1.2f, c.y - r * std::sin (angle) - 1.2f, 2.4f, 2.4f);
            }
            return;
        }
        // Three slider tracks with their thumbs.
        for (int row = 0; row < 3; ++row)
        {
            // The rows sit at 20, 50 and 80 percent of the height, their thumbs at 30, 70 and 50
            // percent of the width.
            const float y = area.getY() + area.getHeight() * (0.2f + 0.3f * (float) row);
            g.fillRect (area.getX(), y - 0.75f, area.getWidth(), 1.5f);
            const float x = area.getX() + area.getWidth() * (row == 1 ? 0.7f : (row == 0 ? 0.3f : 0.5f));
            g.fillRoundedRectangle (x - 2.0f, y - 3.0f, 4.0f, 6.0f, 1.0f);
        }
    }

private:
    bool isMidi;
    juce::Colour colour;
};

/** The fold toggle: a chevron pointing down (folded) or up (open). */
class ParameterInfo::Chevron : public juce::ToggleButton
{
public:
    void paintButton (juce::Graphics& g, bool highlighted, bool) override
    {
        const auto area = getLocalBounds().toFloat().reduced (3.0f, 5.0f);
        juce::Path p;
        // Toggled on means open, so the point is at the top; off draws the same three points
        // flipped.
        if (getToggleState())
            p.startNewSubPath (area.getBottomLeft()), p.lineTo (area.getCentreX(), area.getY()), p.lineTo (area.getBottomRight());
        else
            p.startNewSubPath (area.getTopLeft()), p.lineTo (area.getCentreX(), area.getBottom()), p.lineTo (area.getTopRight());
        g.setColour (findColour (juce::Label::textColourId).withAlpha (highlighted ? 1.0f : 0.7f));
        g.strokePath (p, juce::PathStrokeType (1.5f));
    }
};

void ParameterInfo::NameLabel::paint (juce::Graphics& g)
{
    g.setColour (findColour (juce::Label::textColourId));
    g.setFont (getFont());
    // Wraps onto at most maxLines lines and squeezes each down to 85 percent width before the text
    // gets cut.
    g.drawFittedText (getText(), getLocalBounds(), getJustificationType(), maxLines, 0.85f);
}

ParameterInfo::ParameterInfo (BasePlugin& ownerPlugin, Parameter& p, bool expanded)
    : plugin (ownerPlugin),
      parameter (p),
      icon (std::make_unique<Icon> (false)),
      midiIcon (std::make_unique<Icon> (true)),
      firstLine (std::make_unique<Line>()),
      secondLine (std::make_unique<Line>()),
      expandToggle (std::make_unique<Chevron>())
{
    // The explicit font height keeps the name at 18 whether it takes one line or two, as the
    // NameLabel comment explains.
    nameLabel.setFont (EmbeddedFonts::book (NameLabel::fontHeight));
    nameLabel.setJustificationType (juce::Justification::topLeft);
    nameLabel.setMinimumHorizontalScale (1.0f);
    nameLabel.setText (parameter.getName(), juce::dontSendNotification);
    valueLabel.setJustificationType (juce::Justification::centredLeft);
    midiLabel.setText ("MIDI CC", juce::dontSendNotification);
    midiLabel.setJustificationType (juce::Justification::centredLeft);
    ccLabel.setJustificationType (juce::Justification::centredLeft);

    for (auto* c : std::initializer_list<juce::Component*> { icon.get(), &nameLabel, &valueLabel, firstLine.get(),
                                                             midiIcon.get(), &midiLabel, &ccLabel, &learnButton,
                                                             &clearButton, &okButton, &cancelButton, secondLine.get(),
                                                             expandToggle.get() })
        addAndMakeVisible (c);

    for (auto* b : { static_cast<juce::Button*> (&learnButton), static_cast<juce::Button*> (&clearButton),
                     static_cast<juce::Button*> (&okButton), static_cast<juce::Button*> (&cancelButton),
                     static_cast<juce::Button*> (expandToggle.get()) })
    {
        b->setWantsKeyboardFocus (false);
        b->addListener (this);
    }
    okButton.addShortcut (juce::KeyPress (juce::KeyPress::returnKey));

    // Set before layout() runs, because layout() reserves the value row only for a visible label.
    valueLabel.setVisible (plugin.getParameterManager().isParameterValueShown (parameter));
    expandToggle->setToggleState (expanded, juce::dontSendNotification);
    // Starts with Learn and Clear, or with no buttons when folded.
    showConfirmation (false);
    refreshControllerText();
    addParameter (&parameter);
    // Runs last so the sizes use the final texts and visibility.
    layout();
}

ParameterInfo::~ParameterInfo()
{
    // Stops the learn refresh so no timer callback reaches a half-destroyed panel.
    stopTimer();
}

bool ParameterInfo::isExpanded() const noexcept
{
    return expandToggle->getToggleState();
}

juce::Button& ParameterInfo::getExpandToggle() noexcept
{
    return *expandToggle;
}

void ParameterInfo::updateFromParameter (Parameter* p)
{
    if (p != nullptr)
        valueLabel.setText (p->getText(), juce::dontSendNotification);
}

void ParameterInfo::refreshControllerText()
{
    const int cc = plugin.getMidiControlMap().getController (&parameter);
    // A negative controller means none is assigned; controller 7, say, reads "#7".
    ccLabel.setText (cc < 0 ? juce::String ("# ---") : "#" + juce::String (cc), juce::dontSendNotification);
}

void ParameterInfo::layout()
{
    const bool expanded = isExpanded();
    const int innerWidth = panelWidth - 2 * margin;

    icon->setBounds (margin, topMargin, 20, 20);
    // Leaves 34 pixels for the icon column on the left: 164 - 34 - 8 gives 122 pixels for the
    // name.
    const int nameWidth = panelWidth - 34 - margin;
    // At most two lines; longer names are shortened by the label.
    const int nameLines = nameLabel.getFont().getStringWidthFloat (parameter.getName()) > (float) nameWidth ? 2 : 1;
    nameLabel.setBounds (34, 7, nameWidth, 22 * nameLines);
    int y = nameLabel.getBottom();

    if (valueLabel.isVisible())
    {
        valueLabel.setBounds (margin, y + gap, innerWidth, rowHeight);
        y = valueLabel.getBottom();
    }

    firstLine->setBounds (margin, y + gap, innerWidth, 3);
    y = firstLine->getBottom();

    // Folded, the MIDI label is hidden and the controller number takes its row, so the icon drops
    // 6 pixels to line up with it.
    midiIcon->setBounds (margin, y + gap + (expanded ? 0 : 6), 20, 20);
    midiLabel.setBounds (34, y + gap, 100, 20);
    midiLabel.setVisible (expanded);

    if (expanded)
        ccLabel.setBounds (margin, midiLabel.getBottom() + gap, panelWidth - margin - margin, rowHeight);
    else
        ccLabel.setBounds (34, y + 4, panelWidth - 34 - margin, rowHeight);
    y = ccLabel.getBottom();

    const int buttonWidth = 70;
    const int buttonY = y + 10;
    learnButton.setBounds (margin, buttonY, buttonWidth, rowHeight);
    cancelButton.setBounds (learnButton.getBounds());
    clearButton.setBounds (panelWidth - margin - buttonWidth, buttonY, buttonWidth, rowHeight);
    okButton.setBounds (clearButton.getBounds());
    // Folding hides all four buttons here; showConfirmation() would also hide them, but it only
    // runs when expanded.
    for (auto* b : { &learnButton, &clearButton, &okButton, &cancelButton })
        if (! expanded)
            b->setVisible (false);
    if (expanded)
        showConfirmation (okButton.isVisible() || learning);
    if (expanded)
        y = learnButton.getBottom();

    secondLine->setBounds (margin, y + gap, innerWidth, 3);
    expandToggle->setBounds (panelWidth / 2 - 8, secondLine->getBottom() + 10, 16, 16);
    // The panel's height follows from the last child, so callers must place it again after
    // layout(), which the expand toggle asks for.
    setSize (panelWidth, expandToggle->getBottom() + 4);
}

void ParameterInfo::showConfirmation (bool confirming)
{
    const bool expanded = isExpanded();
    // Learn/Clear and OK/Cancel share bounds, so exactly one pair may show, and none while folded.
    learnButton.setVisible (expanded && ! confirming);
    clearButton.setVisible (expanded && ! confirming);
    okButton.setVisible (expanded && confirming);
    cancelButton.setVisible (expanded && confirming);
}

void ParameterInfo::stopLearning()
{
    // Cancel and OK both come here; the early return lets either call it whether learning or not.
    if (! learning)
        return;
    learning = false;
    // Both answers keep what was learned; only closing the panel another way reverts it.
    plugin.getMidiControlMap().endLearn (true);
    midiIcon->setColour ({});
    stopTimer();
    // The chevron was disabled in startLearning() so the panel cannot fold away mid-learn.
    expandToggle->setEnabled (true);
}

void ParameterInfo::startLearning()
{
    plugin.getMidiControlMap().beginLearn (&parameter);
    learning = true;
    midiIcon->setColour (learningColour);
    showConfirmation (true);
    expandToggle->setEnabled (false);
    // Polls the map so a controller learned from incoming MIDI appears within 50 ms without a
    // callback.
    startTimer (learnRefreshMs);
}

void ParameterInfo::buttonClicked (juce::Button* button)
{
    auto& map = plugin.getMidiControlMap();
    if (button == &learnButton)
    {
        startLearning();
    }
    else if (button == &clearButton)
    {
        // Keeps what the map returns for the unassigned parameter so Cancel can give that
        // controller back; OK drops it.
        previousCC = map.assign (&parameter, -1);
        refreshControllerText();
        showConfirmation (true);
    }
    else if (button == &okButton)
    {
        stopLearning();
        // After OK nothing remains to undo.
        previousCC = -1;
        refreshControllerText();
        showConfirmation (false);
        notifyClose();
    }
    else if (button == &cancelButton)
    {
        if (learning)
            stopLearning();
        else if (previousCC >= 0)
            map.assign (&parameter, previousCC);
        previousCC = -1;
        refreshControllerText();
        showConfirmation (false);
    }
    else if (button == expandToggle.get())
    {
        layout();
        // Walks listeners from the end, so one that removes itself during the callback does not
        // make the loop skip another.
        for (int i = listeners.size(); --i >= 0;)
            if (auto* l = listeners[i])
                l->positionRequested (*this);
    }
}

void ParameterInfo::notifyClose()
{
    // The listener may delete the panel: stop as soon as it is gone.
    juce::Component::SafePointer<juce::Component> self (this);
    // The SafePointer turns null once a listener deletes the panel, which ends the loop before
    // members are touched again.
    for (int i = listeners.size(); --i >= 0 && self != nullptr;)
        if (auto* l = listeners[i])
            l->closeRequested (this);
}

void ParameterInfo::timerCallback()
{
    // Re-reads the assigned controller on each tick while learning runs.
    refreshControllerText();
}

void ParameterInfo::paint (juce::Graphics& g)
{
    // The panel uses popup menu colours, falling back to dark grey with a faded grey border.
    g.fillAll (themed (*this, juce::PopupMenu::backgroundColourId, juce::Colour (0xff2b2b2b)));
    g.setColour (themed (*this, juce::PopupMenu::textColourId, juce::Colours::grey).withAlpha (0.6f));
    g.drawRect (getLocalBounds(), 1);
}
