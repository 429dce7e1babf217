#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The tests of the JUCE-using layers run with a message manager, as the
// program does; the model tests use GoogleTest's own main.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
