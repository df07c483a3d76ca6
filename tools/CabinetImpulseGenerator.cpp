// Writes the distortion module's cabinet impulse as a C++ source holding a
// WAV file: one channel, 44.1 kHz, 16-bit PCM, 2043 samples (about 46 ms).
//
// The response is a unit impulse through the filters that give a closed-back
// guitar cabinet its voice: a resonant low cut near 90 Hz, a low bump, a
// scooped low-mid, two presence peaks and a steep roll-off above 4.5 kHz;
// its tail is faded out and its peak set just below full scale.
//
//   pyx_cabinet_impulse_generator <output .cpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int length = 2043;
constexpr int fadeLength = 600;
constexpr double pi = 3.14159265358979323846;

// A biquad from the usual bilinear designs, run in direct form I.
struct Biquad
{
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    static Biquad make (double b0, double b1, double b2, double a0, double a1, double a2)
    {
        return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
    }

    static Biquad highPass (double frequency, double q)
    {
        const auto w = 2 * pi * frequency / sampleRate, alpha = std::sin (w) / (2 * q), c = std::cos (w);
        return make ((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }

    static Biquad lowPass (double frequency, double q)
    {
        const auto w = 2 * pi * frequency / sampleRate, alpha = std::sin (w) / (2 * q), c = std::cos (w);
        return make ((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    }

    static Biquad peak (double frequency, double q, double decibels)
    {
        const auto w = 2 * pi * frequency / sampleRate, alpha = std::sin (w) / (2 * q), c = std::cos (w);
        const auto a = std::pow (10.0, decibels / 40.0);
        return make (1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
    }

    double process (double x)
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

std::vector<double> cabinetResponse()
{
    std::vector<Biquad> filters {
        Biquad::highPass (90.0, 1.1),      Biquad::peak (120.0, 1.2, 3.0),  Biquad::peak (500.0, 0.8, -4.0),
        Biquad::peak (1700.0, 1.4, 3.0),   Biquad::peak (2900.0, 2.0, 5.0), Biquad::lowPass (4500.0, 0.54),
        Biquad::lowPass (4500.0, 1.31),    Biquad::lowPass (6500.0, 0.71),
    };

    std::vector<double> response ((size_t) length);

    for (int i = 0; i < length; ++i)
    {
        auto x = i == 0 ? 1.0 : 0.0;

        for (auto& filter : filters)
            x = filter.process (x);

        if (i >= length - fadeLength)
            x *= 0.5 * (1.0 + std::cos (pi * (i - (length - fadeLength)) / fadeLength));

        response[(size_t) i] = x;
    }

    auto peakLevel = 0.0;

    for (auto x : response)
        peakLevel = std::max (peakLevel, std::abs (x));

    for (auto& x : response)
        x *= 0.966 / peakLevel;

    return response;
}

void put16 (std::vector<unsigned char>& bytes, int value)
{
    bytes.push_back ((unsigned char) (value & 0xff));
    bytes.push_back ((unsigned char) ((value >> 8) & 0xff));
}

void put32 (std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back ((unsigned char) ((value >> shift) & 0xff));
}

void putText (std::vector<unsigned char>& bytes, const char* text)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back ((unsigned char) text[i]);
}

std::vector<unsigned char> wavFile (const std::vector<double>& samples)
{
    const auto dataBytes = (std::uint32_t) (samples.size() * 2);
    std::vector<unsigned char> bytes;
    putText (bytes, "RIFF");
    put32 (bytes, 36 + dataBytes);
    putText (bytes, "WAVE");
    putText (bytes, "fmt ");
    put32 (bytes, 16);
    put16 (bytes, 1);                      // PCM
    put16 (bytes, 1);                      // one channel
    put32 (bytes, (std::uint32_t) sampleRate);
    put32 (bytes, (std::uint32_t) sampleRate * 2);
    put16 (bytes, 2);                      // block align
    put16 (bytes, 16);                     // bits
    putText (bytes, "data");
    put32 (bytes, dataBytes);

    for (auto x : samples)
        put16 (bytes, (int) std::lround (x * 32767.0));

    return bytes;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: pyx_cabinet_impulse_generator <output .cpp>\n";
        return 1;
    }

    const auto bytes = wavFile (cabinetResponse());
    std::ofstream out (argv[1]);
    out << "// Written by tools/CabinetImpulseGenerator.cpp at build time; do not edit.\n"
        << "#include \"resources/CabinetImpulse.h\"\n\n"
        << "namespace pyx::cabinet\n{\n"
        << "const int impulseWavSize = " << bytes.size() << ";\n"
        << "const unsigned char impulseWav[] = {";

    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << (int) bytes[i] << ",";

    out << "\n};\n} // namespace pyx::cabinet\n";
    return out.good() ? 0 : 1;
}
