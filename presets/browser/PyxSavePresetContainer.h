#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Covers the whole editor while the save dialog, its only child, is open, so
// nothing behind it takes clicks; it is shown and hidden together with the
// dialog either way round. It paints nothing and does not own the dialog.
class PyxSavePresetContainer : public juce::Component,
                               private juce::ComponentListener
{
public:
    explicit PyxSavePresetContainer (juce::Component& dialog);
    ~PyxSavePresetContainer() override;

    void visibilityChanged() override;

private:
    void componentVisibilityChanged (juce::Component& component) override;

    juce::Component& dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxSavePresetContainer)
};
