#pragma once

#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/panels/genv/OneGEnvBigComponent.h"

class PyxAudioProcessor;

// The large graphical-envelope editor: one page per envelope, tabs to choose
// the page and a close button, over the editor window.
class PyxGEnvBigComponent : public ImageBasedComponent,
                            private juce::Button::Listener
{
public:
    PyxGEnvBigComponent (const juce::String& name, PyxAudioProcessor& processor);
    ~PyxGEnvBigComponent() override;

    // Shows the page of envelope index with only its tab on.
    void showGEnv (int index);
    int getCurrentPage() const noexcept { return currentPage; }
    OneGEnvBigComponent& getPage (int index) { return *pages[index]; }

    void resized() override;

private:
    void buttonClicked (juce::Button* button) override;
    void buttonStateChanged (juce::Button* button) override;

    juce::OwnedArray<OneGEnvBigComponent> pages;
    juce::OwnedArray<StripImageToggle> tabs;
    StripImageButton closeButton { "genvEditorCloseButton" };
    int currentPage = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxGEnvBigComponent)
};
