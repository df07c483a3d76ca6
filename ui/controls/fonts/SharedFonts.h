#pragma once

#include <juce_graphics/juce_graphics.h>

// The two faces compiled into the plug-in, shared by every look-and-feel of
// the process: a geometric sans for display texts and a pixel face for small
// labels. One instance exists while anyone holds it; acquireSharedFonts and
// releaseSharedFonts count the users under a spin lock, on the message thread.
class SharedFonts
{
public:
    SharedFonts();
    ~SharedFonts();

    juce::Font displayFont;
    juce::Font pixelFont;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFonts)
};

// Takes one reference on the process's fonts, building them for the first user.
SharedFonts* acquireSharedFonts();

// Gives one reference back; the last user's release deletes the fonts.
void releaseSharedFonts();
