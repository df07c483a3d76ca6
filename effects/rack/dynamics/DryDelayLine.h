#pragma once

#include <vector>

// Delays a module's dry signal by its limiter's look-ahead, so that dry and
// limited signal stay aligned: a ring of one second at the prepared rate.
// Sized on prepare (memory only grows); audio thread afterwards.
class DryDelayLine
{
public:
    // A ring of the rate's samples, silent, with a delay of 100 samples.
    void prepare (double sampleRate);

    // Limited to one sample less than the ring.
    void setDelay (int samples) noexcept;
    int getDelay() const noexcept { return delay; }

    // In place; passes the signal while unprepared.
    void process (float* samples, int numSamples) noexcept;

private:
    std::vector<float> ring;
    int length = 0, writePosition = 0, delay = 0;
};
