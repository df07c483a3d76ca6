#pragma once

#include "core/dsp/Float4.h"
#include "effects/modules/dsp/SampleRing.h"

// A feedback delay line of the hall and plate tanks: reads delayLength
// samples back (whole samples), then writes its input times feedbackGain.
// Sized in the owner's prepare step; audio thread only.
struct FdnDelayLine : SampleRing
{
    // Grows the ring to at least n samples (never shrinks), clears it, rewinds.
    void prepare (int n);

    // Clamps the length to 1 .. capacity.
    void setLength (float samples) noexcept
    {
        delayLength = samples < 1.0f ? 1.0f : (samples > (float) capacity() ? (float) capacity() : samples);
    }

    float process (float input) noexcept
    {
        lastOutput = at ((int) ((float) writeIndex - delayLength));
        push (input * feedbackGain);
        return lastOutput;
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
        explicit Bank (FdnDelayLine* const* linesToRun) noexcept : lines (linesToRun), rings (linesToRun)
        {
            float last[(std::size_t) count];
            for (int l = 0; l < count; ++l)
                last[l] = lines[l]->lastOutput;
            lastOutputs = L::load (last);
            readSettings();
        }

        void readSettings() noexcept
        {
            float length[(std::size_t) count], gain[(std::size_t) count];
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
            rings.save();
            float last[(std::size_t) count];
            L::store (lastOutputs, last);
            for (int l = 0; l < count; ++l)
                lines[l]->lastOutput = last[l];
        }

        // Reads each line's output, then writes its input times its gain.
        PYX_LANES_INLINE T tick (T input) noexcept
        {
            using namespace pyx::simd;

            const auto back = truncate (rings.position - lengths);
            lastOutputs = rings.read (back + where (back < T (0.0f), rings.ringSize));
            rings.push (input * gains);
            return lastOutputs;
        }

        T lastOutputs;

    private:
        using L = pyx::simd::Lanes<T>;
        static constexpr int count = L::count;

        FdnDelayLine* const* lines;
        SampleRing::Lanes<T> rings;
        T lengths, gains;
    };

    // The sample written `distance` ticks ago (1 = the newest), distance in
    // 1 .. capacity.
    float tap (int distance) const noexcept { return at (writeIndex - distance); }

    float feedbackGain = 1.0f;
    float lastOutput = 0.0f;
    float delayLength = 1.0f;
};
