#pragma once

#include "core/dsp/Float4.h"
#include "effects/modules/dsp/SampleRing.h"

#include <cstdint>

// A Schroeder all-pass on a ring of samples, the diffuser of the reverbs. The
// owner sizes it in its prepare step and then writes the delay, gain and
// delayed-sample weight directly between ticks, keeping delaySamples inside
// 0 .. capacity - 1. Audio thread only; only setSize allocates.
class AllPassFilter : public SampleRing
{
public:
    virtual ~AllPassFilter() = default;

    // Makes room for at least n samples (a smaller request keeps the larger
    // ring), silences the whole ring, rewinds it and sets delayedGain to 1.
    void setSize (int n);

    // Clamps d into the ring and makes it the delay.
    void setDelay (int d) noexcept { delaySamples = d < 0 ? 0 : (d >= capacity() ? capacity() - 1 : d); }

    // One plain tick; 0 before the first setSize.
    float processSample (float x) noexcept
    {
        if (! ready)
            return 0.0f;

        const auto d = at (writeIndex - delaySamples);
        const auto v = x - gain * d;
        push (v);
        return gain * v + delayedGain * d;
    }

    // Ticks numSamples in place, as processSample would one by one; a filter
    // that is not ready leaves them alone.
    void processBlock (float* samples, int numSamples) noexcept;

    int32_t delaySamples = 0;
    float gain = 0.0f;
    float delayedGain = 0.0f;
    bool ready = false;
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
        explicit Bank (ModulatedAllPassFilter* const* filtersToRun) noexcept : filters (filtersToRun), rings (filtersToRun)
        {
            for (int l = 0; l < count; ++l)
                ready = ready && filters[l]->ready;
            readSettings();
        }

        void readSettings() noexcept
        {
            float delay[(std::size_t) count], depth[(std::size_t) count], gain[(std::size_t) count];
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

        void save() const noexcept { rings.save(); }

        PYX_LANES_INLINE T tick (T x, T m) noexcept
        {
            using namespace pyx::simd;

            if (! ready)
                return T (0.0f);

            // The read point, its whole part (a whole number in float) inside
            // the ring, and the fraction.
            const auto p = (rings.position - delays) + depths * m;
            const auto truncated = truncate (p);
            const auto whole = truncated - where (p < truncated, T (1.0f));
            const auto f = p - whole;
            const auto i0 = rings.inRing (whole);

            const T one (1.0f);
            const auto c0 = T (0.5f) * f * (one + f);
            const auto c1 = (one + f) * (one - f);
            const auto c2 = T (-0.5f) * f * (one - f);
            const auto d = c0 * rings.read (i0) + c1 * rings.read (rings.inRing (i0 - one)) + c2 * rings.read (rings.inRing (i0 - T (2.0f)));
            const auto v = x - gains * d;
            rings.push (v);
            return gains * v + d;
        }

    private:
        using L = pyx::simd::Lanes<T>;
        static constexpr int count = L::count;

        ModulatedAllPassFilter* const* filters;
        SampleRing::Lanes<T> rings;
        bool ready = true;
        T delays, depths, gains;
    };

    int32_t modulationDepth = 0;
};
