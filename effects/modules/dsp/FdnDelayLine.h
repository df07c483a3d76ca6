#pragma once

#include "core/dsp/Float4.h"

#include <cstddef>
#include <vector>

// A feedback delay line of the hall and plate tanks: reads delayLength
// samples back (whole samples), then writes its input times feedbackGain.
// Sized in the owner's prepare step; audio thread only.
struct FdnDelayLine
{
    // Grows the ring to at least n samples (never shrinks), clears it, rewinds.
    void prepare (int n);

    int capacity() const noexcept { return (int) buffer.size(); }

    // Clamps the length to 1 .. capacity.
    void setLength (float samples) noexcept
    {
        delayLength = samples < 1.0f ? 1.0f : (samples > (float) capacity() ? (float) capacity() : samples);
    }

    float process (float input) noexcept
    {
        FdnDelayLine* const one[] { this };
        Bank<float> bank (one);
        const auto y = bank.tick (input);
        bank.save();
        return y;
    }

    // Lines ticked side by side, lane l (of float, pyx::simd::Float4 or
    // Float8 lanes) on lines[l]. Their lengths and gains are read when the
    // bank is made and again by readSettings() after the owner changes them;
    // their write positions and outputs run in the bank until save() hands
    // them back.
    template <typename T>
    class Bank
    {
    public:
        explicit Bank (FdnDelayLine* const* linesToRun) noexcept : lines (linesToRun)
        {
            float write[count], size[count], last[count];
            for (int l = 0; l < count; ++l)
            {
                rings[l] = lines[l]->buffer.data();
                size[l] = (float) lines[l]->capacity();
                write[l] = (float) lines[l]->writeIndex;
                last[l] = lines[l]->lastOutput;
            }
            ringSize = L::load (size);
            position = L::load (write);
            lastOutputs = L::load (last);
            readSettings();
        }

        void readSettings() noexcept
        {
            float length[count], gain[count];
            for (int l = 0; l < count; ++l)
            {
                length[l] = lines[l]->delayLength;
                gain[l] = lines[l]->feedbackGain;
            }
            lengths = L::load (length);
            gains = L::load (gain);
        }

        void save() const noexcept
        {
            int32_t write[count];
            float last[count];
            L::store (pyx::simd::truncateToInt (position), write);
            L::store (lastOutputs, last);
            for (int l = 0; l < count; ++l)
            {
                lines[l]->writeIndex = write[l];
                lines[l]->lastOutput = last[l];
            }
        }

        // Reads each line's output, then writes its input times its gain.
        PYX_LANES_INLINE T tick (T input) noexcept
        {
            using namespace pyx::simd;

            const auto back = truncate (position - lengths);
            int32_t index[2][count];
            L::store (truncateToInt (back + where (back < T (0.0f), ringSize)), index[0]);
            L::store (truncateToInt (position), index[1]);

            float in[count], out[count];
            L::store (input * gains, in);
            for (int l = 0; l < count; ++l)
            {
                out[l] = rings[l][index[0][l]];
                rings[l][index[1][l]] = in[l];
            }

            const auto next = position + T (1.0f);
            position = next - where (next >= ringSize, ringSize);
            lastOutputs = L::load (out);
            return lastOutputs;
        }

        T lastOutputs;

    private:
        using L = pyx::simd::Lanes<T>;
        static constexpr int count = L::count;

        FdnDelayLine* const* lines;
        float* rings[count] {};
        T ringSize, position, lengths, gains;
    };

    // The sample written `distance` ticks ago (1 = the newest), distance in
    // 1 .. capacity.
    float tap (int distance) const noexcept
    {
        auto r = writeIndex - distance;
        if (r < 0)
            r += capacity();
        return buffer[(std::size_t) r];
    }

    std::vector<float> buffer;
    int writeIndex = 0;
    float feedbackGain = 1.0f;
    float lastOutput = 0.0f;
    float delayLength = 1.0f;
};
