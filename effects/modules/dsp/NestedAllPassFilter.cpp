/*
 * Allocates and silences the delay lines of the nested all-passes.
 */
#include "effects/modules/dsp/NestedAllPassFilter.h"

namespace
{
template <typename Lines>
void prepareLines (Lines& lines, int n)
{
    for (auto& line : lines)
        line.assign ((std::size_t) n, 0.0f);
}
} // namespace

void NestedAllPassFilter::prepare (int n)
{
    prepareLines (lines, n);
    // wrap adds this at most once, so no delay may exceed it.
    length = n;
    write = 0;
}

void TripleNestedAllPassFilter::prepare (int n)
{
    prepareLines (lines, n);
    length = n;
    write = 0;
}
