#pragma once

#include "ui/skin/ImageBasedComponent.h"

// The editor's about box: the compiled-in credits picture over its
// background, with one line giving the version and the build date. The
// look-and-feel knows the line by its role and gives it the about-box font.
class PyxAboutComp : public ImageBasedComponent
{
public:
    // "v2.5.0 - (Dec 27 2026)": the version text and the build date.
    explicit PyxAboutComp (const juce::String& versionText);
    ~PyxAboutComp() override;

    static juce::String makeVersionLine (const juce::String& versionText);

    // Installs the high-resolution or the standard pair of pictures at the
    // UI scale: the box becomes 440 x 132 x scale either way.
    void setPictures (bool highResolution, float uiScale);

    void resized() override;

    juce::Label versionLabel;
    ImageBasedComponent overlay;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxAboutComp)
};
