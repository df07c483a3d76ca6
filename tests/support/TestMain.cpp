#include "support/TestEnvironment.h"
#include "support/XErrorHandling.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    // Every test binary runs inside its own temporary user and shared trees.
    pyx::test::TemporaryFolders folders;
    juce::ScopedJuceInitialiser_GUI juce;
    pyx::test::tolerateXErrors();

    return RUN_ALL_TESTS();
}
