#include "browser/filters/FilterTagComp.h"

#include "browser/filters/FilterComp.h"
#include "browser/sources/BrowserIcons.h"

#include <cmath>

namespace
{
juce::Font tagFont()
{
    return juce::Font(12.0f);
}

/** Where a click on a tag in state 2 goes: back to "assign" in both uses,
    except that an inert or mixed start keeps its own cycle. */
int wrapFor(int initialState)
{
    return initialState == -1 ? -1 : initialState == 0 ? 0 : 1;
}
} // namespace

FilterTagComp::FilterTagComp(FilterComp& ownerToUse, const juce::String& tagText)
    : juce::TextButton(tagText), owner(ownerToUse), tag(tagText)
{
    setWantsKeyboardFocus(false);
    setClickingTogglesState(false);
    setTooltip(tag);
}

void FilterTagComp::setStates(int newState, int newInitialState)
{
    state = newState;
    initialState = newInitialState;
    wrapState = wrapFor(initialState);
    repaint();
}

void FilterTagComp::setShowMarks(bool show)
{
    if (show == showMarks)
        return;
    showMarks = show;
    repaint();
}

void FilterTagComp::setLocked(bool shouldBeLocked)
{
    locked = shouldBeLocked;
    repaint();
}

int FilterTagComp::getFittedWidth() const
{
    // The text, a quarter of the height of air on either side, and the mark column when shown.
    const auto text = (int) std::ceil(tagFont().getStringWidthFloat(tag));
    return text + height / 2 + 4 + (showMarks ? 12 : 0);
}

void FilterTagComp::fitSize()
{
    setSize(getFittedWidth(), height);
}

void FilterTagComp::paintButton(juce::Graphics& g, bool isHighlighted, bool)
{
    const auto enabled = isEnabled();
    const auto onColour = theme->getColour(enabled ? 18 : 21);
    const auto offColour = theme->getColour(enabled ? 17 : 20);
    auto area = getLocalBounds().toFloat();

    g.setColour(state == 1 ? onColour : offColour);
    g.fillRoundedRectangle(area, 4.0f);
    if (state == 0)
    {
        // Mixed: the lower half says "some of the selected items carry it".
        g.saveState();
        g.reduceClipRegion(getLocalBounds().withTrimmedTop(getHeight() / 2));
        g.setColour(onColour);
        g.fillRoundedRectangle(area, 4.0f);
        g.restoreState();
    }
    // A hairline keeps switched-off pills apart from a background of nearly their own grey (Dark).
    if (state != 1)
    {
        g.setColour(theme->getColour(GlobalGuiTheme::separatorColour).withMultipliedAlpha(enabled ? 0.8f : 0.4f));
        g.drawRoundedRectangle(area.reduced(0.5f), 4.0f, 1.0f);
    }
    if (isHighlighted && enabled && state != -1 && !locked)
    {
        g.setColour(juce::Colours::white.withAlpha(0.12f));
        g.fillRoundedRectangle(area, 4.0f);
    }

    if (isMarkShown())
    {
        const auto markColour = theme->getColour(enabled ? 19 : 22);
        auto mark = BrowserIcons::create(locked ? BrowserIcons::Kind::lockedMark : BrowserIcons::Kind::changedMark,
                                         markColour);
        mark->drawWithin(g, { 4.0f, 4.0f, 8.0f, 8.0f }, juce::RectanglePlacement::centred, 1.0f);
    }

    const auto quarter = getHeight() / 4;
    auto textArea = getLocalBounds().withTrimmedLeft(showMarks ? 12 : quarter).withTrimmedRight(quarter);
    g.setColour(theme->getColour(enabled ? 19 : 22));
    g.setFont(tagFont());
    g.drawFittedText(tag, textArea, juce::Justification::centred, 1, 0.8f);
}

void FilterTagComp::mouseUp(const juce::MouseEvent& event)
{
    juce::TextButton::mouseUp(event);
    if (!contains(event.getPosition()))
        return;
    if (event.mods.isPopupMenu())
    {
        owner.showTagMenu(this);
        return;
    }
    if (!event.mods.isLeftButtonDown() || !isEnabled() || locked || state == -1)
        return;

    state = state == 2 ? wrapState : state + 1;
    repaint();
    // The owner may rebuild its groups from here; nothing of this tag is used afterwards.
    owner.tagStateChanged(tag, state);
}
