#pragma once

#include "ui/controls/strips/StripImageToggle.h"

// A strip-image toggle that only the main mouse button flips: a right-click
// (or whatever the platform takes for a menu click) is the editor's menu
// gesture and leaves the switch as it is, drawn as it was.
class PrimaryClickToggle : public StripImageToggle
{
public:
    explicit PrimaryClickToggle (const juce::String& name);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
};
