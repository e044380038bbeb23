#pragma once

#include <juce_core/juce_core.h>

/** A one-line progress bar on stderr, redrawn in place with a carriage
    return. Drawn only when stderr is a terminal, so logs and pipes get no
    control characters; the summary lines are printed either way. */
class ProgressBar
{
  public:
    /** `enabled` false (e.g. --quiet) keeps it silent even on a terminal. */
    explicit ProgressBar(bool enabled);
    ~ProgressBar();

    /** Whether anything is drawn at all. */
    bool isVisible() const noexcept { return visible; }

    /** Redraws with a fraction 0..1 and a short label; repeated calls with
        the same rounded state draw nothing. */
    void update(float fraction, const juce::String& label);

    /** Erases the bar, so a following line starts clean. */
    void clear();

  private:
    bool visible;
    int lastPermille = -1;
    juce::String lastLabel;
    bool drawn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ProgressBar)
};
