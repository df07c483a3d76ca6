/*
 * Builds the shared sine table on the first call, once for the whole program, and returns that
 * same array afterwards.
 */
#include "effects/modules/dsp/SineTableLfo.h"

#include <cmath>

const std::array<float, SineTableLfo::tableSize>& SineTableLfo::table() noexcept
{
    static const auto sines = []
    {
        std::array<float, tableSize> t {};
        for (int i = 0; i < tableSize; ++i)
            t[(size_t) i] = std::sin ((float) i * 6.2831855f / (float) tableSize);
        return t;
    }();
    return sines;
}
