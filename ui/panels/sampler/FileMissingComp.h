#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The veil over a sampler panel whose sample file has gone: a click on it
// relinks the file.
class FileMissingComp : public juce::Component
{
public:
    FileMissingComp();
    void paint (juce::Graphics& g) override;
};
