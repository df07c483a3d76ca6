#pragma once

#include <cmath>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #include <emmintrin.h>
 #define PYX_STEREO_LANES_SSE2 1
#else
 #define PYX_STEREO_LANES_SSE2 0
#endif

// The two channels of a stereo pair side by side, so that one per-sample
// recurrence runs both channels at once: lane 0 is the left channel, lane 1
// the right. With SSE2 (every x86-64 processor) the pair sits in the low half
// of one register and each operation is one instruction; elsewhere it is two
// plain floats. Each lane goes through exactly the single-precision
// operations a float would, so a pair gives what two scalar runs give.
//
// A plain float converts to a pair holding it in both lanes, which lets
// arithmetic templates written for float take pairs unchanged. Comparisons
// give a mask for select ().
class StereoLanes
{
public:
    StereoLanes() noexcept : StereoLanes (0.0f) {}

    StereoLanes (float both) noexcept // NOLINT: a constant in an expression
#if PYX_STEREO_LANES_SSE2
        : v (_mm_set1_ps (both)) {}
#else
        : v { both, both } {}
#endif

    StereoLanes (float left, float right) noexcept
#if PYX_STEREO_LANES_SSE2
        : v (_mm_unpacklo_ps (_mm_set_ss (left), _mm_set_ss (right))) {}
#else
        : v { left, right } {}
#endif

    float left() const noexcept
    {
#if PYX_STEREO_LANES_SSE2
        return _mm_cvtss_f32 (v);
#else
        return v[0];
#endif
    }

    float right() const noexcept
    {
#if PYX_STEREO_LANES_SSE2
        return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1)));
#else
        return v[1];
#endif
    }

#if PYX_STEREO_LANES_SSE2
    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept { return _mm_add_ps (a.v, b.v); }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept { return _mm_sub_ps (a.v, b.v); }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept { return _mm_mul_ps (a.v, b.v); }
    friend StereoLanes operator/ (StereoLanes a, StereoLanes b) noexcept { return _mm_div_ps (a.v, b.v); }
    friend StereoLanes operator- (StereoLanes a) noexcept { return _mm_xor_ps (a.v, signBits()); }

    friend StereoLanes operator< (StereoLanes a, StereoLanes b) noexcept { return _mm_cmplt_ps (a.v, b.v); }
    friend StereoLanes operator> (StereoLanes a, StereoLanes b) noexcept { return _mm_cmpgt_ps (a.v, b.v); }
    friend StereoLanes operator<= (StereoLanes a, StereoLanes b) noexcept { return _mm_cmple_ps (a.v, b.v); }

    friend StereoLanes abs (StereoLanes a) noexcept { return _mm_andnot_ps (signBits(), a.v); }
    friend StereoLanes min (StereoLanes a, StereoLanes b) noexcept { return _mm_min_ps (a.v, b.v); }
    friend StereoLanes max (StereoLanes a, StereoLanes b) noexcept { return _mm_max_ps (a.v, b.v); }

    // magnitude's absolute value with the sign of sign, lane by lane.
    friend StereoLanes copysign (StereoLanes magnitude, StereoLanes sign) noexcept
    {
        return _mm_or_ps (_mm_andnot_ps (signBits(), magnitude.v), _mm_and_ps (signBits(), sign.v));
    }

    // Lane by lane: whenTrue where mask (a comparison's result) is set, else whenFalse.
    friend StereoLanes select (StereoLanes mask, StereoLanes whenTrue, StereoLanes whenFalse) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask.v, whenTrue.v), _mm_andnot_ps (mask.v, whenFalse.v));
    }

    // True when mask (a comparison's result) is set in either channel's lane.
    friend bool anyLane (StereoLanes mask) noexcept { return (_mm_movemask_ps (mask.v) & 3) != 0; }
#else
    friend StereoLanes operator+ (StereoLanes a, StereoLanes b) noexcept { return { a.v[0] + b.v[0], a.v[1] + b.v[1] }; }
    friend StereoLanes operator- (StereoLanes a, StereoLanes b) noexcept { return { a.v[0] - b.v[0], a.v[1] - b.v[1] }; }
    friend StereoLanes operator* (StereoLanes a, StereoLanes b) noexcept { return { a.v[0] * b.v[0], a.v[1] * b.v[1] }; }
    friend StereoLanes operator/ (StereoLanes a, StereoLanes b) noexcept { return { a.v[0] / b.v[0], a.v[1] / b.v[1] }; }
    friend StereoLanes operator- (StereoLanes a) noexcept { return { -a.v[0], -a.v[1] }; }

    // Masks are 1 where true, 0 where false.
    friend StereoLanes operator< (StereoLanes a, StereoLanes b) noexcept { return mask (a.v[0] < b.v[0], a.v[1] < b.v[1]); }
    friend StereoLanes operator> (StereoLanes a, StereoLanes b) noexcept { return mask (a.v[0] > b.v[0], a.v[1] > b.v[1]); }
    friend StereoLanes operator<= (StereoLanes a, StereoLanes b) noexcept { return mask (a.v[0] <= b.v[0], a.v[1] <= b.v[1]); }

    friend StereoLanes abs (StereoLanes a) noexcept { return { std::abs (a.v[0]), std::abs (a.v[1]) }; }
    friend StereoLanes min (StereoLanes a, StereoLanes b) noexcept { return { b.v[0] < a.v[0] ? b.v[0] : a.v[0], b.v[1] < a.v[1] ? b.v[1] : a.v[1] }; }
    friend StereoLanes max (StereoLanes a, StereoLanes b) noexcept { return { a.v[0] < b.v[0] ? b.v[0] : a.v[0], a.v[1] < b.v[1] ? b.v[1] : a.v[1] }; }

    friend StereoLanes copysign (StereoLanes magnitude, StereoLanes sign) noexcept
    {
        return { std::copysign (magnitude.v[0], sign.v[0]), std::copysign (magnitude.v[1], sign.v[1]) };
    }

    friend StereoLanes select (StereoLanes mask, StereoLanes whenTrue, StereoLanes whenFalse) noexcept
    {
        return { mask.v[0] != 0.0f ? whenTrue.v[0] : whenFalse.v[0], mask.v[1] != 0.0f ? whenTrue.v[1] : whenFalse.v[1] };
    }

    friend bool anyLane (StereoLanes mask) noexcept { return mask.v[0] != 0.0f || mask.v[1] != 0.0f; }
#endif

    StereoLanes& operator+= (StereoLanes b) noexcept { return *this = *this + b; }
    StereoLanes& operator-= (StereoLanes b) noexcept { return *this = *this - b; }
    StereoLanes& operator*= (StereoLanes b) noexcept { return *this = *this * b; }

private:
    friend class DualStereoLanes;

#if PYX_STEREO_LANES_SSE2
    StereoLanes (__m128 value) noexcept : v (value) {}
    static __m128 signBits() noexcept { return _mm_set1_ps (-0.0f); }

    __m128 v;
#else
    static StereoLanes mask (bool left, bool right) noexcept { return { left ? 1.0f : 0.0f, right ? 1.0f : 0.0f }; }

    float v[2];
#endif
};

// select () and anyLane () for plain floats, so that one template serves a
// float and a pair.
inline float select (bool condition, float whenTrue, float whenFalse) noexcept
{
    return condition ? whenTrue : whenFalse;
}

inline bool anyLane (bool condition) noexcept
{
    return condition;
}

// Two stereo pairs side by side in four lanes, for a recurrence that runs the
// same step on two of its values at once (two stages of a filter, or two
// filters, say): the low pair in lanes 0 and 1, the high pair in lanes 2 and 3.
// Comparisons give a mask for select (), as with a pair. Each lane goes
// through the single-precision operations a float would. With SSE2 both
// pairs fill one register; elsewhere they are two StereoLanes.
class DualStereoLanes
{
public:
    DualStereoLanes() noexcept : DualStereoLanes (0.0f) {}

    DualStereoLanes (float all) noexcept // NOLINT: a constant in an expression
#if PYX_STEREO_LANES_SSE2
        : v (_mm_set1_ps (all)) {}
#else
        : lo (all), hi (all) {}
#endif

    DualStereoLanes (StereoLanes lowPair, StereoLanes highPair) noexcept
#if PYX_STEREO_LANES_SSE2
        : v (_mm_movelh_ps (lowPair.v, highPair.v)) {}
#else
        : lo (lowPair), hi (highPair) {}
#endif

#if PYX_STEREO_LANES_SSE2
    // The low pair; lanes 2 and 3 of the register carry the high pair along,
    // which a StereoLanes never reads.
    StereoLanes low() const noexcept { return v; }
    StereoLanes high() const noexcept { return _mm_movehl_ps (v, v); }

    friend DualStereoLanes operator+ (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_add_ps (a.v, b.v); }
    friend DualStereoLanes operator- (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_sub_ps (a.v, b.v); }
    friend DualStereoLanes operator* (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_mul_ps (a.v, b.v); }
    friend DualStereoLanes operator/ (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_div_ps (a.v, b.v); }

    friend DualStereoLanes operator< (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_cmplt_ps (a.v, b.v); }
    friend DualStereoLanes operator> (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_cmpgt_ps (a.v, b.v); }
    friend DualStereoLanes operator<= (DualStereoLanes a, DualStereoLanes b) noexcept { return _mm_cmple_ps (a.v, b.v); }

    friend DualStereoLanes abs (DualStereoLanes a) noexcept { return _mm_andnot_ps (_mm_set1_ps (-0.0f), a.v); }

    friend DualStereoLanes select (DualStereoLanes mask, DualStereoLanes whenTrue, DualStereoLanes whenFalse) noexcept
    {
        return _mm_or_ps (_mm_and_ps (mask.v, whenTrue.v), _mm_andnot_ps (mask.v, whenFalse.v));
    }
#else
    StereoLanes low() const noexcept { return lo; }
    StereoLanes high() const noexcept { return hi; }

    friend DualStereoLanes operator+ (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo + b.lo, a.hi + b.hi }; }
    friend DualStereoLanes operator- (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo - b.lo, a.hi - b.hi }; }
    friend DualStereoLanes operator* (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo * b.lo, a.hi * b.hi }; }
    friend DualStereoLanes operator/ (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo / b.lo, a.hi / b.hi }; }

    friend DualStereoLanes operator< (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo < b.lo, a.hi < b.hi }; }
    friend DualStereoLanes operator> (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo > b.lo, a.hi > b.hi }; }
    friend DualStereoLanes operator<= (DualStereoLanes a, DualStereoLanes b) noexcept { return { a.lo <= b.lo, a.hi <= b.hi }; }

    friend DualStereoLanes abs (DualStereoLanes a) noexcept { return { abs (a.lo), abs (a.hi) }; }

    friend DualStereoLanes select (DualStereoLanes mask, DualStereoLanes whenTrue, DualStereoLanes whenFalse) noexcept
    {
        return { select (mask.lo, whenTrue.lo, whenFalse.lo), select (mask.hi, whenTrue.hi, whenFalse.hi) };
    }
#endif

private:
    friend class QuadStereoLanes;

#if PYX_STEREO_LANES_SSE2
    DualStereoLanes (__m128 value) noexcept : v (value) {}

    __m128 v;
#else
    StereoLanes lo, hi;
#endif
};

// Two DualStereoLanes side by side in eight lanes: the low four in lanes 0..3,
// the high four in lanes 4..7. Where the compiler has vector types they fill
// one AVX register in code built for AVX (else two SSE registers); whatever
// takes or returns them is always inlined, as code built for AVX passes them
// differently. Each lane goes through the single-precision operations a float
// would.
#if defined(__GNUC__) || defined(__clang__)
 #define PYX_QUAD_LANES_INLINE inline __attribute__ ((always_inline))
#else
 #define PYX_QUAD_LANES_INLINE inline
#endif

class QuadStereoLanes
{
public:
    PYX_QUAD_LANES_INLINE QuadStereoLanes() noexcept : QuadStereoLanes (0.0f) {}

    PYX_QUAD_LANES_INLINE QuadStereoLanes (float all) noexcept // NOLINT: a constant in an expression
        : QuadStereoLanes (DualStereoLanes (all), DualStereoLanes (all)) {}

#if (defined(__GNUC__) || defined(__clang__)) && PYX_STEREO_LANES_SSE2
    PYX_QUAD_LANES_INLINE QuadStereoLanes (DualStereoLanes lowFour, DualStereoLanes highFour) noexcept
        : v (__builtin_shufflevector (lowFour.v, highFour.v, 0, 1, 2, 3, 4, 5, 6, 7)) {}

    PYX_QUAD_LANES_INLINE DualStereoLanes low() const noexcept
    {
        return DualStereoLanes ((__m128) __builtin_shufflevector (v, v, 0, 1, 2, 3));
    }

    PYX_QUAD_LANES_INLINE DualStereoLanes high() const noexcept
    {
        return DualStereoLanes ((__m128) __builtin_shufflevector (v, v, 4, 5, 6, 7));
    }

    PYX_QUAD_LANES_INLINE friend QuadStereoLanes operator+ (QuadStereoLanes a, QuadStereoLanes b) noexcept { return Vector (a.v + b.v); }
    PYX_QUAD_LANES_INLINE friend QuadStereoLanes operator- (QuadStereoLanes a, QuadStereoLanes b) noexcept { return Vector (a.v - b.v); }
    PYX_QUAD_LANES_INLINE friend QuadStereoLanes operator* (QuadStereoLanes a, QuadStereoLanes b) noexcept { return Vector (a.v * b.v); }
    PYX_QUAD_LANES_INLINE friend QuadStereoLanes operator/ (QuadStereoLanes a, QuadStereoLanes b) noexcept { return Vector (a.v / b.v); }

private:
    using Vector = float __attribute__ ((vector_size (32)));
    PYX_QUAD_LANES_INLINE QuadStereoLanes (Vector value) noexcept : v (value) {}

    Vector v;
#else
    QuadStereoLanes (DualStereoLanes lowFour, DualStereoLanes highFour) noexcept : lo (lowFour), hi (highFour) {}

    DualStereoLanes low() const noexcept { return lo; }
    DualStereoLanes high() const noexcept { return hi; }

    friend QuadStereoLanes operator+ (QuadStereoLanes a, QuadStereoLanes b) noexcept { return { a.lo + b.lo, a.hi + b.hi }; }
    friend QuadStereoLanes operator- (QuadStereoLanes a, QuadStereoLanes b) noexcept { return { a.lo - b.lo, a.hi - b.hi }; }
    friend QuadStereoLanes operator* (QuadStereoLanes a, QuadStereoLanes b) noexcept { return { a.lo * b.lo, a.hi * b.hi }; }
    friend QuadStereoLanes operator/ (QuadStereoLanes a, QuadStereoLanes b) noexcept { return { a.lo / b.lo, a.hi / b.hi }; }

private:
    DualStereoLanes lo, hi;
#endif
};
