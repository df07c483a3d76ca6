#pragma once

#include "ui/controls/lookandfeel/OscMixerPanLaf.h"
#include "ui/controls/meters/PeakMeterComponent.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamSlider.h"
#include "ui/controls/strips/StripImageButton.h"

class PyxAudioProcessor;

// The oscillator mixer page: a strip per sound source (wavetable
// oscillators 3, 2, 1, then sampler oscillators 3, 2, 1) with gain and pan
// sliders, solo and mute switches (outside the undo history) and a left and
// right level meter, over the background picture "backgroundImage", and a
// close mark in its title row. The mixer's own skin layout places every
// control by name.
class PyxOscMixerComponent : public juce::Component
{
public:
    // A strip's two level meters; the right one goes first.
    struct MeterPair
    {
        MeterPair (LevelMeterSource* left, LevelMeterSource* right);

        std::unique_ptr<PeakMeterComponent> left, right;
        ~MeterPair() { right.reset(); left.reset(); }
    };

    explicit PyxOscMixerComponent (juce::UndoManager* undoManager);
    ~PyxOscMixerComponent() override;

    // The editor's strips for every sound source of the processor.
    void addOscillatorStrips (PyxAudioProcessor& processor);

    ParamSlider& addStripSlider (PluginParameter* parameter, const juce::String& name, juce::Slider::SliderStyle style,
                                 juce::LookAndFeel* sliderLook);
    ParamButton& addStripButton (PluginParameter* parameter, const juce::String& name);
    MeterPair& addStripMeters (LevelMeterSource* sources, const juce::String& namePrefix);

    void paint (juce::Graphics&) override {}
    void resized() override;

    // What the close mark does: the editor hides the page and returns the
    // central display to its first insert.
    std::function<void()> onClose;

    juce::ImageComponent background { "backgroundImage" };
    StripImageButton closeButton { "oscMixerCloseButton" };
    OscMixerPanLaf panLookAndFeel;
    juce::OwnedArray<ParamSlider> stripSliders;
    juce::OwnedArray<ParamButton> stripButtons;
    juce::OwnedArray<MeterPair> stripMeters;

private:
    juce::UndoManager* const undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxOscMixerComponent)
};
