// Writes the factory wavetables and sub-oscillator tables into a Waves folder.
//
// Every table is drawn from the Fourier series of its shape, summing only the
// partials below the Nyquist frequency of its own cycle length, so each file
// is band-limited as it stands; the synthesizer derives its quieter, narrower
// copies from these at load time.
//
//   pyx_wavetable_generator <Waves folder>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>

#include "AudioFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double nominalRate = 44100.0;
constexpr float peakLevel = 0.9f;

constexpr int cycleLength = 2048;     // single-cycle and 3D frame length
constexpr int hdCycleLength = 16384;  // the high-resolution variants
constexpr int morphFrames = 32;

// The cosine and sine amplitude of partial n (n >= 1) of a shape.
struct Partial
{
    double cosine = 0.0, sine = 0.0;
};

using Shape = std::function<Partial (int n)>;

//==============================================================================
// Rising ramp from -1 to 1: b_n = -2 / (pi n).
Partial saw (int n)
{
    return { 0.0, -2.0 / (pi * n) };
}

// +1 for the first half, -1 for the second: b_n = 4 / (pi n), odd n only.
Partial square (int n)
{
    return { 0.0, n % 2 == 1 ? 4.0 / (pi * n) : 0.0 };
}

// b_n = 8 / (pi^2 n^2) with alternating signs, odd n only.
Partial triangle (int n)
{
    if (n % 2 == 0)
        return {};

    const auto sign = (n / 2) % 2 == 0 ? 1.0 : -1.0;
    return { 0.0, sign * 8.0 / (pi * pi * n * n) };
}

Partial sine (int n)
{
    return { 0.0, n == 1 ? 1.0 : 0.0 };
}

// +1 for the first fraction `width` of the cycle, -1 for the rest; the mean
// (2 width - 1) is left out so the table carries no offset.
Shape pulse (double width)
{
    return [width] (int n)
    {
        const auto scale = 2.0 / (pi * n);
        return Partial { scale * std::sin (twoPi * n * width), scale * (1.0 - std::cos (twoPi * n * width)) };
    };
}

Shape crossfade (Shape from, Shape to, double amount)
{
    return [=] (int n)
    {
        const auto a = from (n), b = to (n);
        return Partial { a.cosine + amount * (b.cosine - a.cosine), a.sine + amount * (b.sine - a.sine) };
    };
}

Shape lowPassed (Shape shape, int highestPartial)
{
    return [=] (int n) { return n <= highestPartial ? shape (n) : Partial {}; };
}

// Partial amplitudes by a rule of the partial number alone (no phase shift).
Shape additive (std::function<double (int n)> amplitude)
{
    return [=] (int n) { return Partial { 0.0, amplitude (n) }; };
}

// A shape given by its waveform over one cycle (phase 0..1), as the partials of
// a finely sampled cycle: what a wave folder, hard sync or phase modulation
// draws, made band-limited by renderCycle's partial limit.
Shape fromWaveform (const std::function<double (double phase)>& waveform)
{
    constexpr int order = 15;
    constexpr int size = 1 << order;
    auto spectrum = std::make_shared<std::vector<juce::dsp::Complex<float>>> ((size_t) size);
    std::vector<juce::dsp::Complex<float>> input ((size_t) size);

    for (int i = 0; i < size; ++i)
        input[(size_t) i] = { (float) waveform ((double) i / size), 0.0f };

    juce::dsp::FFT (order).perform (input.data(), spectrum->data(), false);

    return [spectrum] (int n)
    {
        if (n >= size / 2)
            return Partial {};

        const auto bin = (*spectrum)[(size_t) n];
        return Partial { 2.0 * bin.real() / size, -2.0 * bin.imag() / size };
    };
}

// A sum of Gaussian peaks over the partial numbers: formant-like spectra.
struct Formant
{
    double centre, width, gain;
};

Shape formants (const std::vector<Formant>& peaks, double tilt)
{
    return additive ([=] (int n)
    {
        auto amplitude = 0.0;

        for (const auto& peak : peaks)
            amplitude += peak.gain * std::exp (-0.5 * std::pow ((n - peak.centre) / peak.width, 2.0));

        return amplitude / std::pow ((double) n, tilt);
    });
}

//==============================================================================
// One cycle of the shape over `length` samples, from partial 1 up to the last
// below the cycle's Nyquist, scaled to the common peak level.
std::vector<float> renderCycle (const Shape& shape, int length)
{
    std::vector<double> cosine ((size_t) length), sineTable ((size_t) length), cycle ((size_t) length, 0.0);

    for (int i = 0; i < length; ++i)
    {
        cosine[(size_t) i] = std::cos (twoPi * i / length);
        sineTable[(size_t) i] = std::sin (twoPi * i / length);
    }

    for (int n = 1; n < length / 2; ++n)
    {
        const auto partial = shape (n);

        if (partial.cosine == 0.0 && partial.sine == 0.0)
            continue;

        for (int i = 0; i < length; ++i)
        {
            const auto phase = (size_t) (((long long) n * i) % length);
            cycle[(size_t) i] += partial.cosine * cosine[phase] + partial.sine * sineTable[phase];
        }
    }

    double peak = 0.0;

    for (auto value : cycle)
        peak = std::max (peak, std::abs (value));

    std::vector<float> result ((size_t) length);

    for (size_t i = 0; i < cycle.size(); ++i)
        result[i] = (float) (cycle[i] * peakLevel / peak);

    return result;
}

// Frames of `cycleLength` samples, frame i drawn from shapeAt (i / (frames - 1)).
std::vector<float> renderMorph (const std::function<Shape (double)>& shapeAt, int frames)
{
    std::vector<float> table;
    table.reserve ((size_t) (frames * cycleLength));

    for (int i = 0; i < frames; ++i)
    {
        const auto frame = renderCycle (shapeAt ((double) i / (frames - 1)), cycleLength);
        table.insert (table.end(), frame.begin(), frame.end());
    }

    return table;
}

//==============================================================================
// WAV files are 32-bit float; AIFF, which has no float form here, is 24-bit.
bool writeTable (const juce::File& file, std::vector<float> samples)
{
    return writeAudioFile (file, monoBufferOf (samples), nominalRate, file.hasFileExtension ("aif;aiff") ? 24 : 32);
}

struct NamedShape
{
    const char* name;
    Shape shape;
};

const std::vector<NamedShape>& analogShapes()
{
    static const std::vector<NamedShape> shapes {
        { "- Saw -", saw },
        { "Square", square },
        { "Triangle", triangle },
        { "Sine", sine },
        { "Pulse 25", pulse (0.25) },
        { "Pulse 10", pulse (0.10) },
    };
    return shapes;
}

// Classic single-cycle shapes beside the plain analog ones.
const std::vector<NamedShape>& legacyShapes()
{
    static const std::vector<NamedShape> shapes {
        { "Classic Saw", additive ([] (int n) { return 1.0 / std::pow ((double) n, 1.15); }) },
        { "Soft Square", lowPassed (square, 15) },
        { "Hollow", additive ([] (int n) { return n % 2 == 1 ? 1.0 / std::pow ((double) n, 1.5) : 0.0; }) },
        { "Organ", additive ([] (int n) { return n == 1 ? 1.0 : n == 2 ? 0.8 : n == 3 ? 0.6 : n == 4 ? 0.5 : n == 6 ? 0.35 : n == 8 ? 0.3 : 0.0; }) },
        { "Reed", formants ({ { 3.0, 1.5, 1.0 }, { 9.0, 3.0, 0.45 } }, 0.4) },
        { "Buzz", additive ([] (int n) { return n <= 40 ? 1.0 / std::sqrt ((double) n) : 0.0; }) },
        { "Nasal", lowPassed (pulse (0.15), 30) },
    };
    return shapes;
}

// Digital, phase-modulated and additive single cycles.
const std::vector<NamedShape>& digitalShapes()
{
    static const std::vector<NamedShape> shapes {
        { "FM Bell", fromWaveform ([] (double p) { return std::sin (twoPi * p + 2.0 * std::sin (twoPi * 3.0 * p)); }) },
        { "FM Metal", fromWaveform ([] (double p) { return std::sin (twoPi * p + 4.0 * std::sin (twoPi * 7.0 * p)); }) },
        { "FM Brass", fromWaveform ([] (double p) { return std::sin (twoPi * p + 1.5 * std::sin (twoPi * p)); }) },
        { "Octaves", additive ([] (int n) { return (n & (n - 1)) == 0 ? 1.0 / std::sqrt ((double) n) : 0.0; }) },
        { "Harmonic Comb", additive ([] (int n) { return n % 3 == 0 ? 0.0 : 1.0 / n; }) },
        { "Bit Steps", fromWaveform ([] (double p) { return std::floor (p * 8.0) / 3.5 - 1.0; }) },
        { "Digital Vowel", formants ({ { 2.5, 0.8, 1.0 }, { 20.8, 2.5, 0.5 }, { 27.4, 3.0, 0.3 } }, 0.0) },
    };
    return shapes;
}

struct NamedMorph
{
    const char* name;
    std::function<Shape (double)> shapeAt;
};

// Morphs between the classic shapes, in the "3D Wavetables" folder too.
const std::vector<NamedMorph>& morphs()
{
    static const std::vector<NamedMorph> tables {
        { "Saw To Square", [] (double x) { return crossfade (saw, square, x); } },
        // Pulse width from a square down to a narrow 5 % pulse.
        { "PWM", [] (double x) { return pulse (0.5 - 0.45 * x); } },
        // A saw opening from its fundamental alone to every partial below Nyquist.
        { "Harmonic Sweep", [] (double x) { return lowPassed (saw, (int) std::lround (std::pow (cycleLength / 2 - 1, x))); } },
    };
    return tables;
}

// The first formants of five vowels, as partial numbers of a 110 Hz voice.
const std::vector<Formant>& vowel (int index)
{
    static const std::vector<Formant> vowels[] {
        { { 6.6, 1.2, 1.0 }, { 9.9, 1.5, 0.6 }, { 22.0, 2.5, 0.25 } },  // A
        { { 4.8, 1.0, 1.0 }, { 16.7, 2.0, 0.45 }, { 22.5, 2.5, 0.3 } }, // E
        { { 2.5, 0.8, 1.0 }, { 20.8, 2.5, 0.4 }, { 27.4, 3.0, 0.25 } }, // I
        { { 5.2, 1.0, 1.0 }, { 7.6, 1.2, 0.7 }, { 21.9, 2.5, 0.15 } },  // O
        { { 2.7, 0.8, 1.0 }, { 7.9, 1.2, 0.4 }, { 20.4, 2.5, 0.1 } },   // U
    };
    return vowels[index];
}

// The formants of the vowels A, E, I, O, U in turn, each crossing into the next.
Shape vowelAt (double x)
{
    const auto position = x * 4.0;
    const auto from = std::min (3, (int) position);
    const auto amount = position - from;
    std::vector<Formant> peaks;

    for (size_t i = 0; i < 3; ++i)
    {
        const auto& a = vowel (from)[i];
        const auto& b = vowel (from + 1)[i];
        peaks.push_back ({ a.centre + amount * (b.centre - a.centre), a.width + amount * (b.width - a.width),
                           a.gain + amount * (b.gain - a.gain) });
    }

    return formants (peaks, 0.0);
}

// A sine folded back on itself once its gain passes 1.
double foldedSine (double phase, double gain)
{
    return std::asin (std::sin (gain * std::sin (twoPi * phase) * pi / 2.0)) * 2.0 / pi;
}

// Morphing tables of the "3D Wavetables" folder.
const std::vector<NamedMorph>& wavetables3D()
{
    static const std::vector<NamedMorph> tables {
        { "Sync Sweep", [] (double x) { return fromWaveform ([r = 1.0 + 7.0 * x] (double p) { const auto q = p * r; return 2.0 * (q - std::floor (q)) - 1.0; }); } },
        { "Wavefold", [] (double x) { return fromWaveform ([g = 1.0 + 5.0 * x] (double p) { return foldedSine (p, g); }); } },
        { "FM Growl", [] (double x) { return fromWaveform ([i = 6.0 * x] (double p) { return std::sin (twoPi * p + i * std::sin (twoPi * 2.0 * p)); }); } },
        { "Vowel Morph", vowelAt },
        { "Formant Sweep", [] (double x) { return formants ({ { 2.0 + 38.0 * x * x, 1.5 + 3.0 * x, 1.0 } }, 0.0); } },
        { "Spectral Tilt", [] (double x) { return additive ([t = 2.5 - 2.0 * x] (int n) { return 1.0 / std::pow ((double) n, t); }); } },
    };
    return tables;
}

// Every shape as a plain and an "HD" table in folder.
bool writeShapes (const juce::File& folder, const std::vector<NamedShape>& shapes)
{
    bool ok = true;

    for (const auto& [name, shape] : shapes)
    {
        const auto fileName = juce::String (name) + ".wav";
        ok = writeTable (folder.getChildFile (fileName), renderCycle (shape, cycleLength)) && ok;
        ok = writeTable (folder.getChildFile ("HD").getChildFile (fileName), renderCycle (shape, hdCycleLength)) && ok;
    }

    return ok;
}

bool writeMorphs (const juce::File& folder, const std::vector<NamedMorph>& tables)
{
    bool ok = true;

    for (const auto& [name, shapeAt] : tables)
        ok = writeTable (folder.getChildFile (juce::String (name) + ".wav"), renderMorph (shapeAt, morphFrames)) && ok;

    return ok;
}

bool writeFactoryTables (const juce::File& waves)
{
    const auto factory = waves.getChildFile ("Factory");
    const auto mainOsc = factory.getChildFile ("Main Osc");
    const auto subs = factory.getChildFile ("Subs");

    bool ok = writeShapes (mainOsc.getChildFile ("Analog"), analogShapes());
    ok = writeShapes (mainOsc.getChildFile ("PYX Legacy"), legacyShapes()) && ok;
    ok = writeShapes (mainOsc.getChildFile ("Digital"), digitalShapes()) && ok;
    // Every morphing table in the one folder a default browser column lists;
    // the folder they had before goes from the staged content.
    mainOsc.getChildFile ("3D Morph").deleteRecursively();
    ok = writeMorphs (mainOsc.getChildFile ("3D Wavetables"), morphs()) && ok;
    ok = writeMorphs (mainOsc.getChildFile ("3D Wavetables"), wavetables3D()) && ok;

    ok = writeTable (subs.getChildFile ("Square.wav"), renderCycle (square, cycleLength)) && ok;
    ok = writeTable (subs.getChildFile ("Triangle.wav"), renderCycle (triangle, cycleLength)) && ok;
    ok = writeTable (subs.getChildFile ("Sine.aif"), renderCycle (sine, cycleLength)) && ok;

    return ok;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_wavetable_generator <Waves folder>\n";
        return 2;
    }

    const auto waves = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));

    if (! writeFactoryTables (waves))
    {
        std::cerr << "pyx_wavetable_generator: could not write every table into " << waves.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
