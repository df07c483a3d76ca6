/*
 * Runs each channel through a high-pass, a diode circuit step and a tone filter, with the delayed
 * signal subtracted ahead of all three. A bisection solver fills one shared table on first use, so
 * the per-sample step only interpolates in it. That step reads its channel's last two voltages and
 * then replaces them, so it must run once per sample and channel, in time order.
 */
#include "effects/rack/distortion/kinds/DistortionDiodeClipper.h"

namespace
{
constexpr double seriesResistance = 2200.0;
constexpr double baseCapacitance = 1.0e-8;
constexpr double shapeCapacitance = 3.0e-8;
constexpr double thermalVoltage = 0.0453;   // ideality times thermal voltage
constexpr double saturationCurrent = 2.52e-9;

// The solution y of y + k sinh (y / nVt) = -x, with k for the step
// coefficient at 44.1 kHz and the base capacitor. y lies within -1..1 for
// every x of the table, and the left side rises with y: bisection.
double solveDiode (double x)
{
    const auto a0 = 2.0 / (3.0 * 44100.0 * seriesResistance * baseCapacitance);
    const auto k = 2.0 * saturationCurrent * seriesResistance * a0 / (1.0 + a0);
    auto lo = -1.0, hi = 1.0;

    // The bracket of width 2 shrinks to about 2e-24, far finer than the floats that the table
    // stores.
    for (int i = 0; i < 80; ++i)
    {
        const auto mid = 0.5 * (lo + hi);

        if (mid + k * std::sinh (mid / thermalVoltage) + x > 0.0)
            hi = mid;
        else
            lo = mid;
    }

    return 0.5 * (lo + hi);
}
} // namespace

DistortionDiodeClipper::SolutionTable::SolutionTable()
{
    const auto step = (double) tableStep;

    for (int i = 0; i < tableSize; ++i)
    {
        const auto x = (double) tableMinimum + i * step;
        gridX[(size_t) i] = (float) x;
        voltage[(size_t) i] = (float) solveDiode (x);
        // A central difference over both neighbours. The two end points lack one and take a flat
        // slope.
        slope[(size_t) i] = i == 0 || i == tableSize - 1
                                ? 0.0f
                                : (float) ((solveDiode (x + step) - solveDiode (x - step)) / (2.0 * step));
    }
}

const DistortionDiodeClipper::SolutionTable& DistortionDiodeClipper::solutionTable()
{
    // Built once, on the first call, by about 6000 solves of 80 halvings each; later calls just
    // return it.
    static const SolutionTable table;
    return table;
}

DistortionDiodeClipper::DistortionDiodeClipper()
    : Distortion ({ Control { "HP", 0.0f, {} }, Control { "Tone", 0.5f, {} }, Control { "Shape", 0.0f, {} } }),
      table (solutionTable())
{
    reset();
    coefficientsDirty = false;
}

juce::String DistortionDiodeClipper::getControlText (int control, float value) const
{
    return control == 0 ? highPassText (value) : percentText (value);
}

void DistortionDiodeClipper::reset() noexcept
{
    Distortion::reset();
    highPass.reset();
    tone.reset();
    previous = {};
    beforePrevious = {};
}

void DistortionDiodeClipper::updateCoefficients() noexcept
{
    updateSharedCoefficients();
    const auto capacitance = baseCapacitance + shapeCapacitance * getControlValue (2);
    // Two thirds of the sample period over RC. At 44.1 kHz this is about 0.687 with Shape at 0 and
    // a quarter of that, 0.172, with Shape at 1, where the capacitor is 40 nF.
    stepCoefficient = (float) (2.0 / (3.0 * (double) (float) sampleRate * seriesResistance * capacitance));
    highPass.setHighPassControl (getControlValue (0), sampleRate);
    tone.setTone (getControlValue (1), sampleRate);
    coefficientsDirty = false;
}

float DistortionDiodeClipper::processDiode (float w, size_t channel) noexcept
{
    float g;

    // Past the table's range the voltage is taken as settled at its limit. It still enters the
    // history below, so the next step continues from there.
    if (w < tableMinimum)
    {
        g = -limit;
    }
    else if (w > tableMaximum)
    {
        g = limit;
    }
    else
    {
        const auto a = stepCoefficient;
        // The known terms of the backward difference, with the sign turned to match the table's x:
        // a positive w gives a negative q, and the table returns a positive voltage for it.
        const auto q = (beforePrevious[channel] / 3.0f - 4.0f * previous[channel] / 3.0f - a * w) / (1.0f + a);
        // The upper grid point of the cell holding q. For q = 0.05 the scaled position is about
        // 1000.4, so j is 1001 and d is 0.05 from point 1000. At the table's minimum the position
        // is 0, and the lower bound of 1 keeps j - 1 valid.
        const auto cell = clampOrLow (std::ceil ((q - tableMinimum) * inverseTableStep), 1.0f, (float) (tableSize - 1));
        const auto j = (size_t) cell;
        const auto& [gridX, voltage, slope] = table;
        const auto d = q - gridX[j - 1];
        const auto s = (voltage[j] - voltage[j - 1]) * inverseTableStep;
        // c2 and c3 make the cubic meet the voltages and slopes at both ends of the cell, so curve
        // and slope stay continuous from cell to cell.
        const auto c2 = (3.0f * s - 2.0f * slope[j - 1] - slope[j]) * inverseTableStep;
        const auto c3 = (slope[j - 1] + slope[j] - 2.0f * s) * inverseTableStep * inverseTableStep;
        g = ((c3 * d + c2) * d + slope[j - 1]) * d + voltage[j - 1];
    }

    // The older value must be saved before the newer one is overwritten.
    beforePrevious[channel] = previous[channel];
    previous[channel] = g;
    return g;
}

template <size_t N>
void DistortionDiodeClipper::processChannels (const std::array<float*, N>& channels, int numSamples) noexcept
{
    const auto in = beginProcess();
    const auto k = 2.0f * in.feedback;

    runFrames (channels, numSamples, [&] (int, const std::array<float, N>& x, const std::array<float, N>& delayed)
    {
        std::array<float, N> y;

        for (size_t c = 0; c < N; ++c)
        {
            const auto w = highPass.process (x[c] * in.drive - k * delayed[c], c);
            y[c] = tone.process (processDiode (w, c), c);
        }

        return y;
    });
}

void DistortionDiodeClipper::process (float* samples, int numSamples) noexcept
{
    processChannels<1> ({ samples }, numSamples);
}

void DistortionDiodeClipper::processStereo (float* left, float* right, int numSamples) noexcept
{
    processChannels<2> ({ left, right }, numSamples);
}
