#pragma once

#include "ui/editor/PyxEditor.h"

// A drop highlight of the editor: a two-state image strip from the skin whose
// upper half is the normal look and lower half the highlighted one, stretched
// over the panel. The editor shows the pair while files are dragged over it.
class PyxEditor::SimplePanel : public juce::Component
{
public:
    SimplePanel();
    ~SimplePanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}

    void setSkinImage (const juce::Image& newImage);

    bool showLowerHalf = false;

private:
    juce::Image image;
};
