// Writes the factory wavetables and sub-oscillator tables into a Waves folder.
//
// Every table is drawn from the Fourier series of its shape, summing only the
// partials below the Nyquist frequency of its own cycle length, so each file
// is band-limited as it stands; the synthesizer derives its quieter, narrower
// copies from these at load time.
//
//   pyx_wavetable_generator <Waves folder>

#include <juce_audio_formats/juce_audio_formats.h>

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
bool writeTable (const juce::File& file, const std::vector<float>& samples)
{
    const auto isAiff = file.hasFileExtension ("aif;aiff");
    std::unique_ptr<juce::AudioFormat> format;

    if (isAiff)
        format = std::make_unique<juce::AiffAudioFormat>();
    else
        format = std::make_unique<juce::WavAudioFormat>();

    if (! file.getParentDirectory().createDirectory() || (file.exists() && ! file.deleteFile()))
        return false;

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), nominalRate, 1, isAiff ? 24 : 32, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now
    const float* channels[] = { samples.data() };
    return writer->writeFromFloatArrays (channels, 1, (int) samples.size());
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

struct NamedMorph
{
    const char* name;
    std::function<Shape (double)> shapeAt;
};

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

bool writeFactoryTables (const juce::File& waves)
{
    const auto factory = waves.getChildFile ("Factory");
    const auto analog = factory.getChildFile ("Main Osc").getChildFile ("Analog");
    const auto morphFolder = factory.getChildFile ("Main Osc").getChildFile ("3D Morph");
    const auto subs = factory.getChildFile ("Subs");

    bool ok = true;

    for (const auto& [name, shape] : analogShapes())
    {
        const auto fileName = juce::String (name) + ".wav";
        ok = writeTable (analog.getChildFile (fileName), renderCycle (shape, cycleLength)) && ok;
        ok = writeTable (analog.getChildFile ("HD").getChildFile (fileName), renderCycle (shape, hdCycleLength)) && ok;
    }

    for (const auto& [name, shapeAt] : morphs())
        ok = writeTable (morphFolder.getChildFile (juce::String (name) + ".wav"), renderMorph (shapeAt, morphFrames)) && ok;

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
