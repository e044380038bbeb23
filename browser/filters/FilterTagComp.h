#pragma once

#include "skin/theme/GlobalGuiTheme.h"

#include <juce_gui_basics/juce_gui_basics.h>

class FilterComp;

/** One tag of a tag group, drawn as a rounded pill. Its state says what a
    click means: in the filter block 1 (on) and 2 (off) alternate; in the
    tag-assignment form a mixed tag (0: some selected items carry it) cycles
    mixed, assign, remove. State -1 is inert.

    Marks (when shown): a padlock on a locked tag, a dot on a tag whose
    state differs from where it started. */
class FilterTagComp : public juce::TextButton
{
public:
    static constexpr int height = 16;

    FilterTagComp(FilterComp& owner, const juce::String& tag);

    const juce::String& getTag() const noexcept { return tag; }
    int getState() const noexcept { return state; }
    int getInitialState() const noexcept { return initialState; }
    /** Sets the state and the state it started from (which decides where a click from 2 wraps to). */
    void setStates(int newState, int newInitialState);
    void setShowMarks(bool show);
    void setLocked(bool shouldBeLocked);
    bool isLocked() const noexcept { return locked; }
    /** Whether a mark is drawn now (the locked one or the changed one). */
    bool isMarkShown() const noexcept { return showMarks && (locked || state != initialState); }

    /** Sizes the pill to its text for the height of 16 (plus room for a mark). */
    void fitSize();
    /** The width fitSize gives. */
    int getFittedWidth() const;

    void paintButton(juce::Graphics&, bool isHighlighted, bool isDown) override;
    void mouseUp(const juce::MouseEvent&) override;
    void clicked() override {}

private:
    FilterComp& owner;
    juce::String tag;
    int state = 2, initialState = 2, wrapState = 1;
    bool showMarks = false, locked = false;
    juce::SharedResourcePointer<GlobalGuiTheme> theme;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(FilterTagComp)
};
