#pragma once

#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/StripImageButton.h"

#include <functional>

class PyxAudioProcessor;

// The master section: the gains of the four master-equaliser bands, the
// equaliser's bypass switch (on while the equaliser is off) and the button
// that opens the equaliser page. The skin places the children by name.
class PyxMasterComponent : public juce::Component,
                           private juce::Button::Listener
{
public:
    explicit PyxMasterComponent (PyxAudioProcessor& processor);
    ~PyxMasterComponent() override;

    // What "masterEditEQButton" does: the editor shows the equaliser page.
    std::function<void()> onEditEqualiser;

    juce::OwnedArray<ParamSlider> eqKnobs;
    std::unique_ptr<ParamButton> masterBypassEQButton;
    StripImageButton masterEditEQButton { "masterEditEQButton" };

private:
    void buttonClicked (juce::Button* button) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMasterComponent)
};
