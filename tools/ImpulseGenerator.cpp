// Writes the factory impulse responses into an "IR Presets" folder.
//
// Each impulse is stereo noise under an exponential decay, the two channels
// drawn independently so that the response is wide, and the highs dying
// faster than the lows through a one-pole low-pass that closes over the tail.
// The seeds are fixed, so every build writes the same files.
//
//   pyx_impulse_generator <IR Presets folder>

#include "AudioFile.h"

#include <cmath>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr float peakLevel = 0.5f;

struct Impulse
{
    const char* name;
    double seconds;      // length of the file
    double decaySeconds; // time to fall by 60 dB
    double startHertz, endHertz; // the tone's low-pass at the start and the end
};

juce::AudioBuffer<float> renderImpulse (const Impulse& impulse, juce::int64 seed)
{
    const auto length = (int) (impulse.seconds * sampleRate);
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (seed);

    for (int c = 0; c < 2; ++c)
    {
        auto state = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const auto t = i / sampleRate;
            const auto level = std::pow (10.0, -3.0 * t / impulse.decaySeconds);
            const auto hertz = impulse.startHertz * std::pow (impulse.endHertz / impulse.startHertz, t / impulse.seconds);
            const auto coefficient = 1.0 - std::exp (-juce::MathConstants<double>::twoPi * hertz / sampleRate);
            state += coefficient * ((double) random.nextFloat() * 2.0 - 1.0 - state);
            buffer.setSample (c, i, (float) (level * state));
        }
    }

    buffer.applyGain (peakLevel / juce::jmax (1.0e-6f, buffer.getMagnitude (0, length)));
    return buffer;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_impulse_generator <IR Presets folder>\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    const Impulse impulses[] = {
        { "Small Room", 0.5, 0.35, 9000.0, 3000.0 },
        { "Bright Plate", 1.5, 1.3, 16000.0, 7000.0 },
        { "Dark Hall", 1.8, 1.7, 6000.0, 1200.0 },
    };

    auto ok = true;
    juce::int64 seed = 1;
    for (const auto& impulse : impulses)
        ok = writeAudioFile (folder.getChildFile ("Factory").getChildFile (juce::String (impulse.name) + ".wav"), renderImpulse (impulse, seed++), sampleRate, 24) && ok;

    if (! ok)
    {
        std::cerr << "pyx_impulse_generator: could not write every impulse into " << folder.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
