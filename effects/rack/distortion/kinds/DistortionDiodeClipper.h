#pragma once

#include "effects/rack/distortion/Distortion.h"
#include "effects/rack/distortion/DistortionFilters.h"

// "Diode Clipper": a resistor feeding a capacitor shunted by two anti-parallel
// silicon diodes, integrated with the second-order backward-difference
// formula; each step's implicit equation is read from a table of its solution
// with cubic Hermite interpolation. "Shape" adds up to 30 nF to the 10 nF
// capacitor. The distortion module hosts one, and the algorithmic reverb
// keeps one as its drive stage. The table is the process's one, solved when
// the first clipper is built (never on the audio thread: modules are built
// off it).
class DistortionDiodeClipper : public Distortion
{
public:
    static constexpr int tableSize = 2001;
    static constexpr float tableMinimum = -122.18466f;
    static constexpr float tableMaximum = 122.18466f;
    static constexpr float tableStep = 0.12218466f;
    static constexpr float inverseTableStep = 8.184332847595215f;
    // The diode voltage at the table's ends: the clipper's limits.
    static constexpr float limit = 0.806338f;

    DistortionDiodeClipper();

    juce::String getName() const override { return "Diode Clipper"; }
    juce::String getCategory() const override { return "Analog Modeling"; }
    juce::String getShortId() const override { return "DIODE"; }

    void reset() noexcept override;
    void process (float* samples, int numSamples) noexcept override;
    void processStereo (float* left, float* right, int numSamples) noexcept override;
    juce::String getControlText (int control, float value) const override;

    // One step of the circuit for the high-passed input w of a channel: the
    // new capacitor voltage, which also enters the channel's history.
    float processDiode (float w, size_t channel) noexcept;

protected:
    void updateCoefficients() noexcept override;

private:
    template <size_t N>
    void processChannels (const std::array<float*, N>& channels, int numSamples) noexcept;

    // The solution at each grid point and its slope.
    struct SolutionTable
    {
        SolutionTable();
        std::array<float, tableSize> gridX {}, voltage {}, slope {};
    };
    static const SolutionTable& solutionTable();

    const SolutionTable& table;
    float stepCoefficient = 0.0f;
    DistortionOnePole highPass, tone;
    std::array<float, 2> previous {}, beforePrevious {}; // the diode-voltage history
};
