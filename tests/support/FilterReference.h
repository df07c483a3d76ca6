#pragma once

#include "support/FilterTestRig.h"

namespace pyx::test
{
// What a voice filter model gives for one channel of input, worked out by
// the plain per-sample form of its equations in single precision: divisions
// where the equations divide, the formant sines and cosines on every sample,
// one channel at a time. It starts from the state a reset leaves and holds
// the coefficients the model has now (cutoff, resonance and the refreshed
// values), so it stands for a block whose cutoff and resonance are constant.
// The model itself is not changed.
Signal referenceOutput (const SynthFilter& model, const Signal& input);

// What a filter slot's drive stage gives for one channel, prepared at
// sampleRate and run at amount dB, by the plain per-sample form of its
// equations: the bias's midpoint step, the shaper, the grid current, the two
// currents and the output high-pass, each as written, in single precision
// (the knee compared in double).
Signal referenceDriveOutput (float amount, double sampleRate, const Signal& input);

// The plain per-sample form of the all-pass cascade with feedback from the
// last section's previous output, for one channel, taking the coefficient
// and the feedback gain of each sample as it comes.
class AllPassCascadeReference
{
public:
    explicit AllPassCascadeReference (int numPoles);

    float process (float x, float coefficient, float feedback);

private:
    std::vector<float> inputs, outputs;
};
} // namespace pyx::test
