/*
 * Switches on the framework's toggling on click, so listeners find the state already flipped when
 * called.
 */
#include "ui/controls/strips/StripImageToggle.h"

StripImageToggle::StripImageToggle (const juce::String& name, const juce::Image& image,
                                    bool inRows, bool overFrames)
    : StripImageButton (name, image, inRows, overFrames)
{
    setClickingTogglesState (true);
}

StripImageToggle::~StripImageToggle() = default;
