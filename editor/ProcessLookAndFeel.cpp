#include "editor/ProcessLookAndFeel.h"

ProcessLookAndFeel::ProcessLookAndFeel()
{
    JUCE_ASSERT_MESSAGE_THREAD
    // JUCE's own fallback or a default the host application installed; held
    // weakly, so one deleted meanwhile gives way to JUCE's fallback.
    previous = &juce::LookAndFeel::getDefaultLookAndFeel();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

ProcessLookAndFeel::~ProcessLookAndFeel()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (previous.get());
}
