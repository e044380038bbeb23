#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test binary runs its tests on the JUCE message thread so that
// AsyncUpdater-based notifications can be delivered by pumping the loop.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
