#include "ui/controls/strips/StripImageToggle.h"

StripImageToggle::StripImageToggle (const juce::String& name, const juce::Image& image,
                                    bool statesInRows, bool hasOverFrames)
    : StripImageButton (name, image, statesInRows, hasOverFrames)
{
    setClickingTogglesState (true);
}

StripImageToggle::~StripImageToggle() = default;
