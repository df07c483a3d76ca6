#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

// The drawing of one wavetable frame the way an oscillator plays it: one
// minimum and maximum per pixel column, the cycle squeezed by the pulse
// factor, repeated by the sync ratio and rotated by the phase. Pure data on
// the message thread; the wavetable display owns one.
class WavetableOutline
{
public:
    // The frame a morph position 0..1 selects among numFrames.
    static int frameIndexFor (int numFrames, float morph) noexcept;

    // One column per pixel; the columns are zeroed when the count changes.
    void setNumColumns (int numColumns);
    int getNumColumns() const noexcept { return (int) maxima.size(); }

    // frame: frameSize samples. pulseFactor is 1 - pulse width (0..1), sync
    // 0..1 repeats the cycle 2^(4 sync) times, phase 0..1 rotates it.
    void build (const float* frame, int frameSize, float pulseFactor, float sync, float phase);

    const std::vector<float>& getMaxima() const noexcept { return maxima; }
    const std::vector<float>& getMinima() const noexcept { return minima; }

    // The filled outline for a view of the given height: a sample of +1 lies
    // one pixel below the top edge's half, every column at least a pixel tall.
    juce::Path makePath (int height) const;

private:
    std::vector<float> maxima, minima;
};
