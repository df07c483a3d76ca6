#pragma once

#include "ui/editor/PyxEditor.h"
#include "ui/skin/ImageBasedComponent.h"

// A drop highlight of the editor: a two-state image strip from the skin whose
// upper half is the normal look and lower half the highlighted one, stretched
// over the panel. The editor shows the pair while files are dragged over it.
class PyxEditor::SimplePanel : public ImageBasedComponent
{
public:
    SimplePanel();
    ~SimplePanel() override;

    void paint (juce::Graphics& g) override;
    // The image child stays empty: the panel paints its half itself.
    void resized() override {}

    bool showLowerHalf = false;
};
