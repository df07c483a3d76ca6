#pragma once

#include "core/dsp/Float4.h"

#include <array>
#include <cstdint>
#include <cstddef>
#include <vector>

// A Schroeder all-pass on a ring of samples, the diffuser of the reverbs. The
// owner sizes it in its prepare step and then writes the delay, gain and
// delayed-sample weight directly between ticks, keeping delaySamples inside
// 0 .. capacity - 1. Audio thread only; only setSize allocates.
class AllPassFilter
{
public:
    virtual ~AllPassFilter() = default;

    // Makes room for at least n samples (a smaller request keeps the larger
    // ring), silences the whole ring, rewinds it and sets delayedGain to 1.
    void setSize (int n);

    // Silences the ring and rewinds it.
    void clear() noexcept;

    int capacity() const noexcept { return (int) buffer.size(); }

    // Clamps d into the ring and makes it the delay.
    void setDelay (int d) noexcept { delaySamples = d < 0 ? 0 : (d >= capacity() ? capacity() - 1 : d); }

    // One plain tick; 0 before the first setSize.
    float processSample (float x) noexcept
    {
        if (! ready)
            return 0.0f;

        auto r = writeIndex - delaySamples;
        if (r < 0)
            r += capacity();

        const auto d = buffer[(std::size_t) r];
        const auto v = x - gain * d;
        buffer[(std::size_t) writeIndex] = v;

        if (++writeIndex == capacity())
            writeIndex = 0;

        return gain * v + delayedGain * d;
    }

    // Ticks numSamples in place, as processSample would one by one; a filter
    // that is not ready leaves them alone.
    void processBlock (float* samples, int numSamples) noexcept;

    int32_t delaySamples = 0;
    int32_t writeIndex = 0;
    float gain = 0.0f;
    float delayedGain = 0.0f;
    bool ready = false;

protected:
    std::vector<float> buffer;
};

// An all-pass whose read point a modulation input moves, read with
// three-point interpolation. A modulation m moves the read point to
// delaySamples + 1 - modulationDepth * m samples behind the write position;
// owners keep depth and m such that the read stays within one wrap.
class ModulatedAllPassFilter : public AllPassFilter
{
public:
    float processSampleModulated (float x, float m) noexcept
    {
        ModulatedAllPassFilter* const one[] { this };
        Bank<float> bank (one);
        const auto y = bank.tick (x, m);
        bank.save();
        return y;
    }

    // Filters ticked side by side, lane l (of float, pyx::simd::Float4 or
    // Float8 lanes) on filters[l]. Their settings are read when the bank is
    // made and again by readSettings() after the owner changes them; their
    // write positions run in the bank until save() hands them back. Unless
    // every filter is ready, a tick is silent and moves nothing.
    template <typename T>
    class Bank
    {
    public:
        explicit Bank (ModulatedAllPassFilter* const* filtersToRun) noexcept : filters (filtersToRun)
        {
            float write[count], size[count];
            for (int l = 0; l < count; ++l)
            {
                rings[l] = filters[l]->buffer.data();
                size[l] = (float) filters[l]->capacity();
                write[l] = (float) filters[l]->writeIndex;
                ready = ready && filters[l]->ready;
            }
            ringSize = L::load (size);
            position = L::load (write);
            readSettings();
        }

        void readSettings() noexcept
        {
            float delay[count], depth[count], gain[count];
            for (int l = 0; l < count; ++l)
            {
                delay[l] = (float) filters[l]->delaySamples;
                depth[l] = (float) filters[l]->modulationDepth;
                gain[l] = filters[l]->gain;
            }
            delays = L::load (delay);
            depths = L::load (depth);
            gains = L::load (gain);
        }

        void save() const noexcept
        {
            int32_t write[count];
            L::store (pyx::simd::truncateToInt (position), write);
            for (int l = 0; l < count; ++l)
                filters[l]->writeIndex = write[l];
        }

        PYX_LANES_INLINE T tick (T x, T m) noexcept
        {
            using namespace pyx::simd;

            if (! ready)
                return T (0.0f);

            // The read point, its whole part (a whole number in float) inside
            // the ring, and the fraction.
            const auto p = (position - delays) + depths * m;
            const auto truncated = truncate (p);
            const auto whole = truncated - where (p < truncated, T (1.0f));
            const auto f = p - whole;
            const auto i0 = inRing (whole);

            const std::array<typename L::Ints, 4> at { truncateToInt (i0), truncateToInt (inRing (i0 - T (1.0f))),
                                                       truncateToInt (inRing (i0 - T (2.0f))), truncateToInt (position) };
            int32_t index[4][count];
            for (size_t k = 0; k < 4; ++k)
                L::store (at[k], index[k]);

            float taps[3][count];
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < count; ++l)
                    taps[k][l] = rings[l][index[k][l]];

            const T one (1.0f);
            const auto c0 = T (0.5f) * f * (one + f);
            const auto c1 = (one + f) * (one - f);
            const auto c2 = T (-0.5f) * f * (one - f);
            const auto d = c0 * L::load (taps[0]) + c1 * L::load (taps[1]) + c2 * L::load (taps[2]);
            const auto v = x - gains * d;

            float written[count];
            L::store (v, written);
            for (int l = 0; l < count; ++l)
                rings[l][index[3][l]] = written[l];

            position = inRing (position + one);
            return gains * v + d;
        }

    private:
        using L = pyx::simd::Lanes<T>;
        static constexpr int count = L::count;

        // A whole number within one ring of the ring, into it.
        T inRing (T i) const noexcept
        {
            using namespace pyx::simd;
            return i + where (i < T (0.0f), ringSize) - where (i >= ringSize, ringSize);
        }

        ModulatedAllPassFilter* const* filters;
        float* rings[count] {};
        bool ready = true;
        T ringSize, position, delays, depths, gains;
    };

    int32_t modulationDepth = 0;
};
