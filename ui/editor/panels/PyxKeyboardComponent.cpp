#include "ui/editor/panels/PyxKeyboardComponent.h"

#include <cmath>

void PyxKeyboardComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    OrvaneKeyboardComponent::paint (g);
}

// A black key is centred on its offset and as wide as the left black-key
// image shows; edges are rounded half to even.
juce::Range<float> PyxKeyboardComponent::getKeyPosition (int note, float w) const
{
    const auto f = blackKeysHighResolution ? 0.25f : 0.5f;
    const auto halfWidth = blackKeyLeftImage.isValid()
                               ? std::nearbyint (blackKeyScale * f * (float) blackKeyLeftImage.getWidth())
                               : 0.0f;
    const float offsets[] = { 0.0f, w - 2.0f, w, 2.0f * w + 2.0f, 2.0f * w, 3.0f * w,
                              4.0f * w - 2.0f, 4.0f * w, 5.0f * w, 5.0f * w, 6.0f * w + 2.0f, 6.0f * w };
    const auto octave = note / 12, position = note % 12;
    const auto isBlack = juce::MidiMessage::isMidiNoteBlack (position);
    auto x = (float) (octave * 7) * w + offsets[position];
    auto width = w;

    if (isBlack)
    {
        x -= halfWidth;
        width = 2.0f * halfWidth;
    }

    const auto start = std::nearbyint (x);
    return { start, juce::jmax (start, start + std::nearbyint (width)) };
}
