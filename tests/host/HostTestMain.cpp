#include "HostSandbox.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The test host's own main: it links the host's JUCE, not the plug-in's
// shared code. The sandbox is set up before JUCE starts, so every plug-in
// instance and JUCE's LV2 host see the sandbox's home and folders only.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    mirelund::test::HostSandbox sandbox;
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceInitialiser;
        result = RUN_ALL_TESTS();
    }
    return result;
}
