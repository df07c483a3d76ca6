#pragma once

#include "core/dsp/StereoLanes.h"

#include <cmath>

namespace pyx::fx
{
// atan (x) on a float or on both channels in StereoLanes, without a call
// into the maths library: within 1.5e-7 of the exact value (2.1e-7
// relative), where the library's is within 1e-7. The argument is folded into
// |t| <= tan (pi / 8) by one division, t = (s |x| - p) / (q |x| + r), and an
// offset of 0, pi / 4 or pi / 2, then an odd polynomial to t^9 follows; the
// sign comes back last. Past 1e30 the result is pi / 2 to float precision;
// NaN stays NaN.
template <typename T>
inline T arctangent (T x) noexcept
{
    using std::abs;
    using std::copysign;

    const auto a = select (abs (x) > T (1.0e30f), T (1.0e30f), abs (x));
    const auto above = a > T (2.4142135f);     // tan (3 pi / 8): t = -1 / a
    const auto between = a > T (0.41421357f);  // tan (pi / 8): t = (a - 1) / (a + 1)
    const auto s = select (above, T (0.0f), T (1.0f));
    const auto p = select (between, T (1.0f), T (0.0f));
    const auto q = select (between, T (1.0f), T (0.0f));
    const auto r = select (above, T (0.0f), T (1.0f));
    const auto offset = select (above, T (1.5707964f), select (between, T (0.78539819f), T (0.0f)));

    const auto t = (s * a - p) / (q * a + r);
    const auto z = t * t;
    const auto poly = (((T (8.05374449538e-2f) * z - T (1.38776856032e-1f)) * z + T (1.99777106478e-1f)) * z - T (3.33329491539e-1f)) * z * t;
    return copysign (offset + (poly + t), x);
}
} // namespace pyx::fx
