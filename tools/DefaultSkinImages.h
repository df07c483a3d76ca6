#pragma once

#include "ui/controls/Palette.h"

#include <juce_graphics/juce_graphics.h>

// The images of the Default skin's controls: their file names in the skin
// folder and the frame layout each one is drawn with. The image generator
// draws them; the control gallery loads them back. Sizes are at scale 1; the
// "@2" variant of every image is twice as large in both directions.
namespace pyx::skin
{
inline constexpr int knobSize = 40;          // square frames, 64 per column
inline constexpr int smallKnobSize = 24;
inline constexpr int knobFrames = 64;        // second column: the disabled look
inline constexpr int faderThumbWidth = 24, faderThumbHeight = 12;   // the whole image is the thumb
inline constexpr int wheelWidth = 20, wheelFrameHeight = 50, wheelFrames = 154;
inline constexpr int buttonWidth = 24, buttonHeight = 16;           // rows off / on
inline constexpr int tabWidth = 40, tabHeight = 16;                 // as buttons
inline constexpr int arrowSize = 12;                                // rows off / on
inline constexpr int badgeSize = 14;                                // rows off / on
inline constexpr int meterWidth = 41, meterHeight = 6;
inline constexpr int whiteKeyWidth = 12, whiteKeyHeight = 72;       // rows up / pressed
inline constexpr int blackKeyWidth = 8, blackKeyHeight = 45;

inline constexpr const char* knob = "knob";
inline constexpr const char* smallKnob = "knobSmall";
inline constexpr const char* faderThumb = "faderThumb";
inline constexpr const char* wheel = "wheel";
inline constexpr const char* toggle = "toggle";
inline constexpr const char* pushButton = "pushButton";
inline constexpr const char* tab = "tab";
inline constexpr const char* leftArrow = "navigationLeftArrow";
inline constexpr const char* rightArrow = "navigationRightArrow";
inline constexpr const char* updateBadge = "updateStillAvailableButton"; // the update indicator, named as it
inline constexpr const char* meterSegments = "meterSegments";
inline constexpr const char* whiteKeys[] = { "whiteKeyA", "whiteKeyB", "whiteKeyC", "whiteKeyD",
                                             "whiteKeyE", "whiteKeyF", "whiteKeyG" };
inline constexpr const char* blackKeyLeft = "blackKeyLeft";
inline constexpr const char* blackKeyCenter = "blackKeyCenter";
inline constexpr const char* blackKeyRight = "blackKeyRight";
inline constexpr const char* firstKey = "firstKey";
inline constexpr const char* lastKey = "lastKey";

// What a push button's on row lays over its face, inside one skin pixel of
// its frame (area and scale in image pixels); the off row adds nothing, the
// face beneath (on the background, or in a button's own strip) shows through.
inline void drawPushButtonOnLook (juce::Graphics& g, juce::Rectangle<float> area, float scale)
{
    g.setColour (pyx::palette::accent.withAlpha (0.28f));
    g.fillRect (area.reduced (scale));
}

// The file of an image at scale 1 or 2: "knob.png", "knob@2.png".
inline juce::String fileName (const char* name, int scale)
{
    return juce::String (name) + (scale == 2 ? "@2" : "") + ".png";
}
} // namespace pyx::skin
