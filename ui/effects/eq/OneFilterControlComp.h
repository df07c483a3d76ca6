#pragma once

#include "ui/effects/eq/EqNumberBox.h"

#include <functional>

// One band's boxes on the equaliser page: frequency (20 .. 20000 Hz), gain
// (±15 dB) and Q (0.5 .. 25), each under its caption. A change the user
// makes in one box is reported as that one value.
class OneFilterControlComp : public juce::Component,
                             private juce::Slider::Listener
{
public:
    enum class Value { frequency, gain, q };

    OneFilterControlComp();

    // Called with the box changed and its value (Hz, dB or Q); a drag of a
    // box is framed by onDragStarted and onDragEnded.
    std::function<void (Value, double)> onValueChanged;
    std::function<void()> onDragStarted, onDragEnded;

    EqNumberBox& getBox (Value which) noexcept { return boxes[(size_t) which]; }

    // Shows the band's values without reporting them.
    void showValues (double frequency, double gain, double q);

    void applyBandColour (juce::Colour colour);
    void resized() override;

private:
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    std::array<juce::Label, 3> captions;
    std::array<EqNumberBox, 3> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OneFilterControlComp)
};
