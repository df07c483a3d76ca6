#pragma once

#include "core/dsp/Float4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A ring of samples with a write position: the line under the reverbs'
// all-passes and feedback delay lines. Sized in the owner's prepare step
// (the only place it allocates); audio thread only.
struct SampleRing
{
    // Grows the ring to at least n samples (a smaller request keeps the
    // larger ring), silences all of it and rewinds.
    void prepare (int n);

    // Silences the ring and rewinds it.
    void clear() noexcept;

    int capacity() const noexcept { return (int) buffer.size(); }

    // The sample at a position at most one ring before the start.
    float at (int position) const noexcept { return buffer[(std::size_t) (position < 0 ? position + capacity() : position)]; }

    // Writes x at the write position and moves on.
    void push (float x) noexcept
    {
        buffer[(std::size_t) writeIndex] = x;
        if (++writeIndex == capacity())
            writeIndex = 0;
    }

    // Rings side by side, lane l (of float, pyx::simd::Float4 or Float8
    // lanes) on rings[l]: their write positions run here, as whole numbers
    // in float lanes, until save() hands them back.
    template <typename T>
    class Lanes
    {
    public:
        static constexpr int count = pyx::simd::Lanes<T>::count;

        template <typename Owner>
        explicit Lanes (Owner* const* owners) noexcept
        {
            float write[(std::size_t) count], size[(std::size_t) count];
            for (int l = 0; l < count; ++l)
            {
                rings[l] = owners[l];
                data[l] = owners[l]->buffer.data();
                size[l] = (float) owners[l]->capacity();
                write[l] = (float) owners[l]->writeIndex;
            }
            ringSize = L::load (size);
            position = L::load (write);
        }

        void save() const noexcept
        {
            int32_t write[(std::size_t) count];
            L::store (pyx::simd::truncateToInt (position), write);
            for (int l = 0; l < count; ++l)
                rings[l]->writeIndex = write[l];
        }

        // A whole number less than a ring outside the ring, into it.
        PYX_LANES_INLINE T inRing (T i) const noexcept
        {
            using namespace pyx::simd;
            return i + where (i < T (0.0f), ringSize) - where (i >= ringSize, ringSize);
        }

        // Each ring's sample at its whole-number position in the ring.
        PYX_LANES_INLINE T read (T at) const noexcept
        {
            int32_t index[(std::size_t) count];
            L::store (pyx::simd::truncateToInt (at), index);
            return gather ([&] (int l) { return data[l][index[l]]; });
        }

        // Writes x at the write positions and moves them on.
        PYX_LANES_INLINE void push (T x) noexcept
        {
            int32_t index[(std::size_t) count];
            float written[(std::size_t) count];
            L::store (pyx::simd::truncateToInt (position), index);
            L::store (x, written);
            for (int l = 0; l < count; ++l)
                data[l][index[l]] = written[l];

            const auto next = position + T (1.0f);
            position = next - pyx::simd::where (next >= ringSize, ringSize);
        }

        T position, ringSize;

    private:
        using L = pyx::simd::Lanes<T>;

        // Lanes built in registers from one value each: loading them from
        // memory just written lane by lane would wait for the stores.
        template <typename Lane>
        PYX_LANES_INLINE static T gather (Lane&& lane) noexcept
        {
            using namespace pyx::simd;
            if constexpr (count == 1)
                return lane (0);
            else if constexpr (count == 4)
                return Float4::fromLanes (lane (0), lane (1), lane (2), lane (3));
            else
#if defined(__GNUC__) || defined(__clang__)
                return Float8 (Float8Vector { lane (0), lane (1), lane (2), lane (3), lane (4), lane (5), lane (6), lane (7) });
#else
                return Float8 (Float4::fromLanes (lane (0), lane (1), lane (2), lane (3)),
                               Float4::fromLanes (lane (4), lane (5), lane (6), lane (7)));
#endif
        }

        SampleRing* rings[(std::size_t) count] {};
        float* data[(std::size_t) count] {};
    };

    std::vector<float> buffer;
    int32_t writeIndex = 0;
};
