#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

// JUCE's message manager exists for the whole run: hosting, editors and timers need it.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
