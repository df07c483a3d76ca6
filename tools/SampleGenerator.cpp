// Writes the factory samples of the sampler oscillators into a Waves folder,
// one folder per kind under "Factory/Sampler Osc": one-shot tones, noises,
// drum hits, sung vowels, vowel chops and chords. Everything is synthesized
// here, the same on every build; a tonal sample's name ends in its root key
// ("_C3", which the sampler reads as its root).
//
//   pyx_sample_generator <Waves folder>

#include "AudioFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace
{
constexpr double rate = 44100.0;
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double pi = juce::MathConstants<double>::pi;
constexpr float peakLevel = 0.89f; // -1 dBFS
constexpr int middleC = 60;        // "C3"

using Signal = std::vector<double>;

double noteHz (double key)
{
    return 440.0 * std::pow (2.0, (key - 69.0) / 12.0);
}

// `seconds` of f (time in seconds), one call per sample in order.
Signal render (double seconds, const std::function<double (double)>& f)
{
    Signal signal ((size_t) (seconds * rate));

    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = f ((double) i / rate);

    return signal;
}

// A rise over `attack` seconds, then an exponential fall with time constant `decay`.
double envelope (double t, double attack, double decay)
{
    const auto rise = attack > 0.0 ? std::min (1.0, t / attack) : 1.0;
    return rise * std::exp (-std::max (0.0, t - attack) / decay);
}

// Fades the last `seconds` of the signal out, so a one-shot never ends on a step.
void fadeOut (Signal& signal, double seconds)
{
    const auto length = std::min (signal.size(), (size_t) (seconds * rate));

    for (size_t i = 0; i < length; ++i)
        signal[signal.size() - 1 - i] *= (double) i / (double) length;
}

//==============================================================================
// A state-variable filter (trapezoidal integration): low, band and high pass at once.
struct Svf
{
    struct Out
    {
        double low, band, high;
    };

    Svf (double hz, double q) { tune (hz, q); }

    void tune (double hz, double q)
    {
        g = std::tan (pi * std::min (hz, 0.45 * rate) / rate);
        k = 1.0 / q;
    }

    Out run (double x)
    {
        const auto a1 = 1.0 / (1.0 + g * (g + k));
        const auto a2 = g * a1, a3 = g * a2;
        const auto v3 = x - ic2;
        const auto v1 = a1 * ic1 + a2 * v3;
        const auto v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return { v2, v1, x - k * v1 - v2 };
    }

    double g = 0.0, k = 1.0, ic1 = 0.0, ic2 = 0.0;
};

// Sums partials k = 1, 2, ... of a tone at hz below 18 kHz, partial k at
// amplitude(k, t); phases accumulate so the pitch may move with time.
Signal additiveTone (double seconds, const std::function<double (double t)>& hz,
                     const std::function<double (int k, double t)>& amplitude)
{
    Signal signal ((size_t) (seconds * rate), 0.0);
    double phase = 0.0;

    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto t = (double) i / rate;
        const auto f = hz (t);
        phase += f / rate;
        phase -= std::floor (phase);

        // Partials fade out between 15 and 18 kHz, so one that crosses the
        // limit as the pitch moves never switches on or off with a click.
        for (int k = 1; k * f < 18000.0; ++k)
            if (const auto a = amplitude (k, t) * std::min (1.0, (18000.0 - k * f) / 3000.0); a != 0.0)
                signal[i] += a * std::sin (twoPi * k * phase);
    }

    return signal;
}

//==============================================================================
// One-shot tones at C3.
Signal sineBell()
{
    const auto f = noteHz (middleC);
    return render (2.5, [f] (double t)
    {
        return std::sin (twoPi * f * t) * envelope (t, 0.002, 1.2)
             + 0.5 * std::sin (twoPi * 2.76 * f * t) * envelope (t, 0.001, 0.5)
             + 0.25 * std::sin (twoPi * 5.4 * f * t) * envelope (t, 0.001, 0.2);
    });
}

// A plucked string: a noise burst circulating in a damped delay line.
Signal softPluck()
{
    juce::Random random (7);
    const auto period = rate / noteHz (middleC);
    std::vector<double> line ((size_t) std::ceil (period) + 2);

    for (auto& value : line)
        value = random.nextDouble() * 2.0 - 1.0;

    size_t position = 0;
    const auto length = (size_t) std::round (period);
    double previous = 0.0;

    return render (2.0, [&] (double)
    {
        const auto out = line[position];
        const auto next = line[(position + 1) % length];
        line[position] = 0.996 * 0.5 * (out + next);
        position = (position + 1) % length;
        previous = 0.7 * previous + 0.3 * out;
        return previous;
    });
}

// Two-operator phase modulation whose index falls as the note decays.
Signal fmPiano()
{
    const auto f = noteHz (middleC);
    return render (2.5, [f] (double t)
    {
        const auto index = 2.5 * envelope (t, 0.0, 0.35) + 0.3;
        return std::sin (twoPi * f * t + index * std::sin (twoPi * f * t)) * envelope (t, 0.003, 0.9);
    });
}

// Inharmonic partials of a struck bar.
Signal glassMallet()
{
    const auto f = noteHz (middleC + 12);
    return render (2.0, [f] (double t)
    {
        return std::sin (twoPi * f * t) * envelope (t, 0.001, 0.8)
             + 0.6 * std::sin (twoPi * 3.93 * f * t) * envelope (t, 0.001, 0.25)
             + 0.3 * std::sin (twoPi * 8.6 * f * t) * envelope (t, 0.0005, 0.08);
    });
}

// Five detuned saws with a slow attack and a soft top.
Signal warmPad()
{
    const auto f = noteHz (middleC);
    constexpr double detune[] { -0.12, -0.05, 0.0, 0.06, 0.11 };
    Signal sum ((size_t) (3.0 * rate), 0.0);

    for (auto cents : detune)
    {
        const auto voice = additiveTone (3.0, [=] (double) { return f * std::pow (2.0, cents / 12.0); },
                                         [] (int k, double) { return std::exp (-k / 9.0) / k; });

        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] += voice[i];
    }

    for (size_t i = 0; i < sum.size(); ++i)
        sum[i] *= envelope ((double) i / rate, 0.6, 4.0);

    fadeOut (sum, 0.8);
    return sum;
}

// A square-wave lead, filtered and with a light vibrato.
Signal squareLead()
{
    const auto f = noteHz (middleC);
    auto tone = additiveTone (1.6, [f] (double t) { return f * (1.0 + 0.004 * std::sin (twoPi * 5.5 * t) * std::min (1.0, t)); },
                              [] (int k, double) { return k % 2 == 1 ? std::exp (-k / 14.0) / k : 0.0; });

    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] *= envelope ((double) i / rate, 0.01, 20.0);

    fadeOut (tone, 0.25);
    return tone;
}

// A round sine bass at C1, a little saturated.
Signal subBass()
{
    const auto f = noteHz (middleC - 24);
    return render (1.5, [f] (double t) { return std::tanh (1.6 * std::sin (twoPi * f * t)) * envelope (t, 0.004, 0.9); });
}

//==============================================================================
// Noises.
Signal whiteNoise()
{
    juce::Random random (11);
    auto signal = render (2.0, [&] (double) { return random.nextDouble() * 2.0 - 1.0; });
    fadeOut (signal, 0.05);
    return signal;
}

// White noise through the usual set of first-order sections (-3 dB per octave).
Signal pinkNoise()
{
    juce::Random random (13);
    double b[7] {};
    auto signal = render (2.0, [&] (double)
    {
        const auto white = random.nextDouble() * 2.0 - 1.0;
        b[0] = 0.99886 * b[0] + white * 0.0555179;
        b[1] = 0.99332 * b[1] + white * 0.0750759;
        b[2] = 0.96900 * b[2] + white * 0.1538520;
        b[3] = 0.86650 * b[3] + white * 0.3104856;
        b[4] = 0.55000 * b[4] + white * 0.5329522;
        b[5] = -0.7616 * b[5] - white * 0.0168980;
        const auto pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
        b[6] = white * 0.115926;
        return pink;
    });
    fadeOut (signal, 0.05);
    return signal;
}

// Leaky integrated noise (-6 dB per octave).
Signal brownNoise()
{
    juce::Random random (17);
    double level = 0.0;
    auto signal = render (2.0, [&] (double)
    {
        level = 0.995 * level + 0.1 * (random.nextDouble() * 2.0 - 1.0);
        return level;
    });
    fadeOut (signal, 0.05);
    return signal;
}

// Sparse clicks over a quiet band-passed hiss.
Signal vinylCrackle()
{
    juce::Random random (19);
    Svf hiss (3000.0, 0.5), click (2500.0, 2.0);
    return render (3.0, [&] (double)
    {
        const auto noise = random.nextDouble() * 2.0 - 1.0;
        const auto impulse = random.nextDouble() < 0.0008 ? (random.nextDouble() * 2.0 - 1.0) * 8.0 : 0.0;
        return 0.08 * hiss.run (noise).band + click.run (impulse).band;
    });
}

// Noise through a slowly swept, resonant band-pass.
Signal wind()
{
    juce::Random random (23);
    Svf filter (400.0, 4.0);
    auto signal = render (4.0, [&] (double t)
    {
        filter.tune (500.0 + 350.0 * std::sin (twoPi * 0.3 * t) + 150.0 * std::sin (twoPi * 0.77 * t), 5.0);
        return filter.run (random.nextDouble() * 2.0 - 1.0).band * envelope (t, 0.8, 6.0);
    });
    fadeOut (signal, 0.8);
    return signal;
}

// Noise whose high-pass corner rises over two seconds: a riser.
Signal noiseRiser()
{
    juce::Random random (29);
    Svf filter (100.0, 0.7);
    auto signal = render (2.0, [&] (double t)
    {
        filter.tune (100.0 * std::pow (80.0, t / 2.0), 1.2);
        return filter.run (random.nextDouble() * 2.0 - 1.0).high * std::min (1.0, t / 1.5);
    });
    fadeOut (signal, 0.02);
    return signal;
}

//==============================================================================
// Drum hits.
// A sine whose pitch falls from `from` to `to` Hz, with a click at the start.
Signal kick (double from, double to, double drop, double decay, double clickLevel)
{
    double phase = 0.0;
    juce::Random random (31);
    Svf clickFilter (4000.0, 0.8);
    auto signal = render (decay * 4.0, [&] (double t)
    {
        phase += (to + (from - to) * std::exp (-t / drop)) / rate;
        const auto body = std::sin (twoPi * phase) * envelope (t, 0.0005, decay);
        const auto click = clickFilter.run (random.nextDouble() * 2.0 - 1.0).band * envelope (t, 0.0, 0.004);
        return std::tanh (1.3 * body) + clickLevel * click;
    });
    fadeOut (signal, 0.02);
    return signal;
}

Signal snare()
{
    juce::Random random (37);
    Svf noiseFilter (5000.0, 0.6);
    double phase = 0.0;
    return render (0.6, [&] (double t)
    {
        phase += (185.0 + 60.0 * std::exp (-t / 0.01)) / rate;
        const auto tone = std::sin (twoPi * phase) * envelope (t, 0.0005, 0.06);
        const auto noise = noiseFilter.run (random.nextDouble() * 2.0 - 1.0).band * envelope (t, 0.0005, 0.12);
        return 0.7 * tone + 1.2 * noise;
    });
}

// Three quick bursts of band-passed noise and a short room tail.
Signal clap()
{
    juce::Random random (41);
    Svf filter (1200.0, 1.5);
    return render (0.6, [&] (double t)
    {
        auto level = 0.0;

        for (auto start : { 0.0, 0.011, 0.023 })
            if (t >= start)
                level += envelope (t - start, 0.0005, 0.006);

        level += 0.6 * envelope (std::max (0.0, t - 0.03), 0.002, 0.12) * (t >= 0.03 ? 1.0 : 0.0);
        return filter.run (random.nextDouble() * 2.0 - 1.0).band * level;
    });
}

// Six square waves at unrelated pitches, high-passed: a metallic hat.
Signal hat (double decay)
{
    constexpr double pitches[] { 205.3, 304.4, 369.6, 522.7, 540.0, 800.0 };
    juce::Random random (43);
    Svf filter (7000.0, 0.7);
    auto signal = render (decay * 5.0, [&] (double t)
    {
        auto metal = 0.0;

        for (auto f : pitches)
            metal += std::sin (twoPi * f * 1.7 * t) > 0.0 ? 1.0 : -1.0;

        const auto source = 0.15 * metal + (random.nextDouble() * 2.0 - 1.0);
        return filter.run (source).high * envelope (t, 0.0003, decay);
    });
    fadeOut (signal, 0.01);
    return signal;
}

Signal tom()
{
    double phase = 0.0;
    return render (1.0, [&] (double t)
    {
        phase += (110.0 + 50.0 * std::exp (-t / 0.05)) / rate;
        return std::sin (twoPi * phase) * envelope (t, 0.001, 0.25);
    });
}

Signal rim()
{
    juce::Random random (47);
    Svf filter (1700.0, 6.0);
    return render (0.25, [&] (double t)
    {
        const auto excitation = (random.nextDouble() * 2.0 - 1.0) * envelope (t, 0.0, 0.002);
        return filter.run (excitation + 0.4 * std::sin (twoPi * 820.0 * t) * envelope (t, 0.0, 0.01)).band;
    });
}

//==============================================================================
// Voices: harmonics of a sung pitch shaped by three formants (Hz, width, gain).
struct Formant
{
    double hz, width, gain;
};

using Vowel = std::array<Formant, 3>;

const Vowel vowelA { { { 800.0, 90.0, 1.0 }, { 1150.0, 110.0, 0.5 }, { 2900.0, 160.0, 0.25 } } };
const Vowel vowelE { { { 400.0, 70.0, 1.0 }, { 2000.0, 120.0, 0.4 }, { 2550.0, 150.0, 0.25 } } };
const Vowel vowelI { { { 300.0, 60.0, 1.0 }, { 2700.0, 140.0, 0.35 }, { 3300.0, 170.0, 0.2 } } };
const Vowel vowelO { { { 450.0, 80.0, 1.0 }, { 800.0, 90.0, 0.6 }, { 2830.0, 160.0, 0.1 } } };
const Vowel vowelU { { { 325.0, 60.0, 1.0 }, { 700.0, 80.0, 0.3 }, { 2530.0, 150.0, 0.05 } } };

Vowel blend (const Vowel& a, const Vowel& b, double amount)
{
    Vowel result;

    for (size_t i = 0; i < result.size(); ++i)
        result[i] = { a[i].hz + amount * (b[i].hz - a[i].hz), a[i].width + amount * (b[i].width - a[i].width),
                      a[i].gain + amount * (b[i].gain - a[i].gain) };

    return result;
}

double formantGain (const Vowel& vowel, double hz)
{
    auto gain = 0.005; // the breath between the formants

    for (const auto& formant : vowel)
        gain += formant.gain / (1.0 + std::pow ((hz - formant.hz) / formant.width, 2.0));

    return gain;
}

// A voice singing along `vowelAt` (time → vowel) at pitch `keyAt` (time → key),
// its loudness `levelAt` (time → 0..1), with a gentle vibrato.
Signal sing (double seconds, const std::function<Vowel (double)>& vowelAt, const std::function<double (double)>& keyAt,
             const std::function<double (double)>& levelAt)
{
    Vowel current = vowelAt (0.0);
    double lastTime = -1.0;

    return additiveTone (seconds,
                         [&] (double t) { return noteHz (keyAt (t)) * (1.0 + 0.006 * std::sin (twoPi * 5.2 * t) * std::min (1.0, t * 2.0)); },
                         [&] (int k, double t)
                         {
                             if (t != lastTime)
                             {
                                 current = vowelAt (t);
                                 lastTime = t;
                             }

                             return levelAt (t) * formantGain (current, k * noteHz (keyAt (t))) / k;
                         });
}

Signal sungVowel (const Vowel& vowel)
{
    auto signal = sing (2.0, [&] (double) { return vowel; }, [] (double) { return (double) middleC; },
                        [] (double t) { return envelope (t, 0.08, 6.0); });
    fadeOut (signal, 0.3);
    return signal;
}

// Syllables of `length` seconds each, one vowel a syllable, with short gaps.
Signal chop (const std::vector<Vowel>& syllables, double length, const std::function<double (double)>& keyAt)
{
    const auto seconds = length * (double) syllables.size();
    auto signal = sing (
        seconds, [&] (double t) { return syllables[std::min (syllables.size() - 1, (size_t) (t / length))]; }, keyAt,
        [length] (double t)
        {
            const auto within = std::fmod (t, length);
            return envelope (within, 0.01, length * 0.45) * (within < length * 0.85 ? 1.0 : 0.0);
        });
    fadeOut (signal, 0.01);
    return signal;
}

// A continuous glide through the vowels, as in a sung "yeah".
Signal vowelGlide()
{
    auto signal = sing (
        0.9,
        [] (double t)
        {
            return t < 0.3 ? blend (vowelI, vowelE, t / 0.3) : blend (vowelE, vowelA, std::min (1.0, (t - 0.3) / 0.3));
        },
        [] (double) { return (double) middleC; }, [] (double t) { return envelope (t, 0.02, 0.8); });
    fadeOut (signal, 0.15);
    return signal;
}

//==============================================================================
// Chords: bright plucked tones on C3 that lose their top as they ring.
Signal chord (const std::vector<int>& intervals)
{
    Signal sum ((size_t) (2.0 * rate), 0.0);

    for (size_t n = 0; n < intervals.size(); ++n)
    {
        const auto f = noteHz (middleC + intervals[n]) * (1.0 + 0.0007 * ((double) n - 1.5));
        const auto tone = additiveTone (2.0, [f] (double) { return f; },
                                        [] (int k, double t) { return std::exp (-t * k * 1.2) * envelope (t, 0.004, 1.1) / k; });

        for (size_t i = 0; i < sum.size(); ++i)
            sum[i] += tone[i];
    }

    fadeOut (sum, 0.2);
    return sum;
}

//==============================================================================
// 24-bit mono WAV at the common peak level.
bool writeSample (const juce::File& file, const Signal& signal)
{
    double peak = 0.0;

    for (auto value : signal)
        peak = std::max (peak, std::abs (value));

    std::vector<float> samples (signal.size());

    for (size_t i = 0; i < signal.size(); ++i)
        samples[i] = peak > 0.0 ? (float) (signal[i] * peakLevel / peak) : 0.0f;

    return writeAudioFile (file, monoBufferOf (samples), rate, 24);
}

struct NamedSample
{
    const char* folder;
    const char* name;
    std::function<Signal()> make;
};

const std::vector<NamedSample>& factorySamples()
{
    const auto constantKey = [] (double) { return (double) middleC; };

    static const std::vector<NamedSample> samples {
        { "Single", "Sine Bell_C3", sineBell },
        { "Single", "Soft Pluck_C3", softPluck },
        { "Single", "FM Piano_C3", fmPiano },
        { "Single", "Glass Mallet_C4", glassMallet },
        { "Single", "Warm Pad_C3", warmPad },
        { "Single", "Square Lead_C3", squareLead },
        { "Single", "Sub Bass_C1", subBass },

        { "Noise", "White Noise", whiteNoise },
        { "Noise", "Pink Noise", pinkNoise },
        { "Noise", "Brown Noise", brownNoise },
        { "Noise", "Vinyl Crackle", vinylCrackle },
        { "Noise", "Wind", wind },
        { "Noise", "Noise Riser", noiseRiser },

        { "Punch", "Kick Deep", [] { return kick (160.0, 45.0, 0.04, 0.35, 0.5); } },
        { "Punch", "Kick Tight", [] { return kick (230.0, 58.0, 0.02, 0.14, 1.0); } },
        { "Punch", "Snare", snare },
        { "Punch", "Clap", clap },
        { "Punch", "Closed Hat", [] { return hat (0.03); } },
        { "Punch", "Open Hat", [] { return hat (0.18); } },
        { "Punch", "Tom", tom },
        { "Punch", "Rim", rim },

        { "Vocals", "Vowel A_C3", [] { return sungVowel (vowelA); } },
        { "Vocals", "Vowel E_C3", [] { return sungVowel (vowelE); } },
        { "Vocals", "Vowel I_C3", [] { return sungVowel (vowelI); } },
        { "Vocals", "Vowel O_C3", [] { return sungVowel (vowelO); } },
        { "Vocals", "Vowel U_C3", [] { return sungVowel (vowelU); } },

        { "Vox Chops", "Chop Ah Oh_C3", [=] { return chop ({ vowelA, vowelO }, 0.22, constantKey); } },
        { "Vox Chops", "Chop Ee Ah Oo_C3", [=] { return chop ({ vowelE, vowelA, vowelU }, 0.18, constantKey); } },
        { "Vox Chops", "Chop Stutter_C3", [=] { return chop ({ vowelA, vowelA, vowelA, vowelA }, 0.11, constantKey); } },
        { "Vox Chops", "Chop Rise_C3", [] { return chop ({ vowelO, vowelA, vowelE }, 0.2, [] (double t) { return middleC + 7.0 * std::min (1.0, t / 0.6); }); } },
        { "Vox Chops", "Chop Yeah_C3", vowelGlide },

        { "Chords", "Major_C3", [] { return chord ({ 0, 4, 7, 12 }); } },
        { "Chords", "Minor_C3", [] { return chord ({ 0, 3, 7, 12 }); } },
        { "Chords", "Seventh_C3", [] { return chord ({ 0, 4, 7, 10 }); } },
        { "Chords", "Minor Seventh_C3", [] { return chord ({ 0, 3, 7, 10 }); } },
        { "Chords", "Major Ninth_C3", [] { return chord ({ 0, 4, 7, 11, 14 }); } },
        { "Chords", "Sus4_C3", [] { return chord ({ 0, 5, 7, 12 }); } },
        { "Chords", "Power_C3", [] { return chord ({ 0, 7, 12 }); } },
    };
    return samples;
}

bool writeFactorySamples (const juce::File& waves)
{
    const auto samplerOsc = waves.getChildFile ("Factory").getChildFile ("Sampler Osc");
    bool ok = true;

    for (const auto& [folder, name, make] : factorySamples())
        ok = writeSample (samplerOsc.getChildFile (folder).getChildFile (juce::String (name) + ".wav"), make()) && ok;

    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_sample_generator <Waves folder>\n";
        return 2;
    }

    const auto waves = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    if (! writeFactorySamples (waves))
    {
        std::cerr << "pyx_sample_generator: could not write every sample into " << waves.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
