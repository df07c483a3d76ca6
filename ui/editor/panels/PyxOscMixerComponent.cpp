/*
 * Assembles the mixer page in two stages: the constructor sets up the background and the close
 * button, and addOscillatorStrips later adds the strips for a processor's sound sources. The strip
 * helpers create a control, hand it to an owning array, name it and make it visible, so the
 * references they return last until that array is cleared. Apart from the background, nothing is
 * positioned here.
 */
#include "ui/editor/panels/PyxOscMixerComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/controls/strips/StripImageToggle.h"

PyxOscMixerComponent::MeterPair::MeterPair (LevelMeterSource* leftSource, LevelMeterSource* rightSource)
    : left (std::make_unique<PeakMeterComponent> (leftSource)),
      right (std::make_unique<PeakMeterComponent> (rightSource))
{
}

PyxOscMixerComponent::PyxOscMixerComponent (juce::UndoManager* undo)
    : undoManager (undo)
{
    // Added first so that it lies behind the close button and the strips added later.
    addAndMakeVisible (background);
    closeButton.setTriggeredOnMouseDown (true);
    closeButton.onClick = [this] { if (onClose != nullptr) onClose(); };
    addAndMakeVisible (closeButton);
    // paint() draws nothing, so this promise of opacity rests on the background picture covering
    // the whole page.
    setOpaque (true);
}

// Strips first, then the look-and-feel their pan sliders use.
PyxOscMixerComponent::~PyxOscMixerComponent()
{
    stripMeters.clear();
    stripButtons.clear();
    stripSliders.clear();
}

void PyxOscMixerComponent::addOscillatorStrips (PyxAudioProcessor& processor)
{
    const auto addStrip = [this, &processor] (const juce::String& prefix, int number, MixerChannelParameters& channel,
                                              int source) {
        const auto n = juce::String (number);
        addStripSlider (channel.oscGain, prefix + "Gain" + n, juce::Slider::LinearVertical, nullptr);
        addStripSlider (channel.pan, prefix + "Pan" + n, juce::Slider::LinearBar, &panLookAndFeel);
        addStripButton (channel.solo, prefix + "Solo" + n);
        addStripButton (channel.mute, prefix + "Mute" + n);
        // Each source owns two neighbouring meters, left then right: source 0 uses entries 0 and
        // 1, source 4 uses entries 8 and 9.
        addStripMeters (&processor.oscillatorMeters[(size_t) (2 * source)], prefix + "Meter" + n);
    };

    for (int osc = PyxAudioProcessor::numMainOscillators; osc >= 1; --osc)
        addStrip ("wavetable", osc, processor.mainOscParameters[(size_t) osc - 1].mixer, osc - 1);

    // Sampler sources are numbered after the wavetable ones: with three main oscillators, slot 1
    // is source 3 and reads meters 6 and 7. The mixer parameters come from the slot's zone 0.
    for (int slot = PyxAudioProcessor::numSamplerSlots; slot >= 1; --slot)
        addStrip ("sampler", slot, processor.samplerOscData[(size_t) slot - 1].getZoneParameters (0).mixer,
                  PyxAudioProcessor::numMainOscillators + slot - 1);
}

ParamSlider& PyxOscMixerComponent::addStripSlider (PluginParameter* parameter, const juce::String& name,
                                                   juce::Slider::SliderStyle style, juce::LookAndFeel* sliderLook)
{
    auto* slider = stripSliders.add (new ParamSlider (parameter, style, juce::Slider::NoTextBox, undoManager));
    slider->setPopupDisplayEnabled (true, false, this, 2000);
    slider->setName (name);

    // Without a look of its own the slider keeps the one it inherits from its parents.
    if (sliderLook != nullptr)
        slider->setLookAndFeel (sliderLook);

    addAndMakeVisible (slider);
    return *slider;
}

ParamButton& PyxOscMixerComponent::addStripButton (PluginParameter* parameter, const juce::String& name)
{
    auto* button = stripButtons.add (new ParamButton (name, new StripImageToggle ({}), parameter, nullptr));
    addAndMakeVisible (button);
    return *button;
}

// The pointer must lead to two consecutive sources, since the right meter reads the one after the
// left.
PyxOscMixerComponent::MeterPair& PyxOscMixerComponent::addStripMeters (LevelMeterSource* sources,
                                                                       const juce::String& namePrefix)
{
    auto* pair = stripMeters.add (new MeterPair (sources, sources + 1));
    pair->left->setName (namePrefix + "Left");
    pair->right->setName (namePrefix + "Right");
    addAndMakeVisible (*pair->left);
    addAndMakeVisible (*pair->right);
    return *pair;
}

void PyxOscMixerComponent::resized()
{
    background.setBounds (getLocalBounds());
}
