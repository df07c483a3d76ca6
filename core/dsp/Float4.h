#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
 #define PYX_FLOAT4_SSE2 1
 #include <emmintrin.h>
#else
 #define PYX_FLOAT4_SSE2 0
#endif

// Four float lanes for loops that run several independent voices side by
// side: SSE2 registers on x86-64, plain arrays on other processors. Masks
// come from comparisons and pick lanes; lane access goes through memory.
namespace pyx::simd
{
#if PYX_FLOAT4_SSE2
struct Mask4
{
    __m128 m;

    // Bit l is set when lane l is.
    int bits() const noexcept { return _mm_movemask_ps (m); }
};

struct Float4
{
    __m128 v;

    Float4() noexcept : v (_mm_setzero_ps()) {}
    Float4 (float x) noexcept : v (_mm_set1_ps (x)) {}
    explicit Float4 (__m128 x) noexcept : v (x) {}

    static Float4 load (const float* p) noexcept { return Float4 (_mm_loadu_ps (p)); }
    static Float4 fromLanes (float a, float b, float c, float d) noexcept { return Float4 (_mm_setr_ps (a, b, c, d)); }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }
};

// Four int32 lanes, for indices computed beside Float4 lanes.
struct Int4
{
    __m128i v;

    Int4() noexcept : v (_mm_setzero_si128()) {}
    Int4 (int32_t x) noexcept : v (_mm_set1_epi32 (x)) {}
    explicit Int4 (__m128i x) noexcept : v (x) {}

    static Int4 load (const int32_t* p) noexcept { return Int4 (_mm_loadu_si128 (reinterpret_cast<const __m128i*> (p))); }
    void store (int32_t* p) const noexcept { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), v); }
};

inline float firstLane (Float4 x) noexcept { return _mm_cvtss_f32 (x.v); }

// Each lane cut towards zero, as (int) x does.
inline Int4 truncateToInt (Float4 x) noexcept { return Int4 (_mm_cvttps_epi32 (x.v)); }
inline Float4 toFloat (Int4 x) noexcept { return Float4 (_mm_cvtepi32_ps (x.v)); }
inline Int4 operator+ (Int4 a, Int4 b) noexcept { return Int4 (_mm_add_epi32 (a.v, b.v)); }

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return Float4 (_mm_add_ps (a.v, b.v)); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return Float4 (_mm_sub_ps (a.v, b.v)); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return Float4 (_mm_mul_ps (a.v, b.v)); }
inline Float4 min (Float4 a, Float4 b) noexcept { return Float4 (_mm_min_ps (a.v, b.v)); }
inline Float4 max (Float4 a, Float4 b) noexcept { return Float4 (_mm_max_ps (a.v, b.v)); }
inline Mask4 operator>= (Float4 a, Float4 b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }
inline Mask4 operator< (Float4 a, Float4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }

// x in the lanes of the mask, 0 elsewhere.
inline Float4 where (Mask4 mask, Float4 x) noexcept { return Float4 (_mm_and_ps (mask.m, x.v)); }
// 0 in the lanes of the mask, x elsewhere.
inline Float4 whereNot (Mask4 mask, Float4 x) noexcept { return Float4 (_mm_andnot_ps (mask.m, x.v)); }

// Each lane cut towards zero to a whole number, as (float) (int) x does.
inline Float4 truncate (Float4 x) noexcept { return toFloat (truncateToInt (x)); }

// The sum of the four lanes.
inline float sum (Float4 x) noexcept
{
    const auto pairs = _mm_add_ps (x.v, _mm_movehl_ps (x.v, x.v));
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
}

// Lane l of a and b from p[l][0] and p[l][1]: two neighbours per lane.
inline void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Float4& a, Float4& b) noexcept
{
    const auto pair = [] (const float* p) { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))); };
    const auto low = _mm_movelh_ps (pair (p0), pair (p1));  // a0 b0 a1 b1
    const auto high = _mm_movelh_ps (pair (p2), pair (p3)); // a2 b2 a3 b3
    a = Float4 (_mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0)));
    b = Float4 (_mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1)));
}

// The sums of the lanes of a, b, c and d, in that order.
inline Float4 sumEach (Float4 a, Float4 b, Float4 c, Float4 d) noexcept
{
    const auto ab = _mm_add_ps (_mm_unpacklo_ps (a.v, b.v), _mm_unpackhi_ps (a.v, b.v));
    const auto cd = _mm_add_ps (_mm_unpacklo_ps (c.v, d.v), _mm_unpackhi_ps (c.v, d.v));
    return Float4 (_mm_add_ps (_mm_movelh_ps (ab, cd), _mm_movehl_ps (cd, ab)));
}
#else
struct Mask4
{
    bool m[4];

    int bits() const noexcept { return (m[0] ? 1 : 0) | (m[1] ? 2 : 0) | (m[2] ? 4 : 0) | (m[3] ? 8 : 0); }
};

struct Float4
{
    float v[4];

    Float4() noexcept : v { 0.0f, 0.0f, 0.0f, 0.0f } {}
    Float4 (float x) noexcept : v { x, x, x, x } {}

    static Float4 load (const float* p) noexcept { Float4 r; std::memcpy (r.v, p, sizeof (r.v)); return r; }
    static Float4 fromLanes (float a, float b, float c, float d) noexcept { Float4 r; r.v[0] = a; r.v[1] = b; r.v[2] = c; r.v[3] = d; return r; }
    void store (float* p) const noexcept { std::memcpy (p, v, sizeof (v)); }
};

struct Int4
{
    int32_t v[4];

    Int4() noexcept : v { 0, 0, 0, 0 } {}
    Int4 (int32_t x) noexcept : v { x, x, x, x } {}

    static Int4 load (const int32_t* p) noexcept { Int4 r; std::memcpy (r.v, p, sizeof (r.v)); return r; }
    void store (int32_t* p) const noexcept { std::memcpy (p, v, sizeof (v)); }
};

inline float firstLane (Float4 x) noexcept { return x.v[0]; }

template <typename Function>
inline Float4 eachLane (Function&& f) noexcept
{
    Float4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = f (l);
    return r;
}

template <typename Function>
inline Mask4 eachLaneMask (Function&& f) noexcept
{
    Mask4 r {};
    for (int l = 0; l < 4; ++l)
        r.m[l] = f (l);
    return r;
}

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return eachLane ([&] (int l) { return a.v[l] + b.v[l]; }); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return eachLane ([&] (int l) { return a.v[l] - b.v[l]; }); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return eachLane ([&] (int l) { return a.v[l] * b.v[l]; }); }
inline Float4 min (Float4 a, Float4 b) noexcept { return eachLane ([&] (int l) { return b.v[l] < a.v[l] ? b.v[l] : a.v[l]; }); }
inline Float4 max (Float4 a, Float4 b) noexcept { return eachLane ([&] (int l) { return b.v[l] > a.v[l] ? b.v[l] : a.v[l]; }); }
inline Mask4 operator>= (Float4 a, Float4 b) noexcept { return eachLaneMask ([&] (int l) { return a.v[l] >= b.v[l]; }); }
inline Mask4 operator< (Float4 a, Float4 b) noexcept { return eachLaneMask ([&] (int l) { return a.v[l] < b.v[l]; }); }
inline Float4 where (Mask4 mask, Float4 x) noexcept { return eachLane ([&] (int l) { return mask.m[l] ? x.v[l] : 0.0f; }); }
inline Float4 whereNot (Mask4 mask, Float4 x) noexcept { return eachLane ([&] (int l) { return mask.m[l] ? 0.0f : x.v[l]; }); }
inline Int4 truncateToInt (Float4 x) noexcept
{
    Int4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = (int32_t) x.v[l];
    return r;
}

inline Float4 toFloat (Int4 x) noexcept { return eachLane ([&] (int l) { return (float) x.v[l]; }); }
inline Int4 operator+ (Int4 a, Int4 b) noexcept
{
    Int4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = a.v[l] + b.v[l];
    return r;
}
inline Float4 truncate (Float4 x) noexcept { return toFloat (truncateToInt (x)); }
inline float sum (Float4 x) noexcept { return (x.v[0] + x.v[2]) + (x.v[1] + x.v[3]); }
inline Float4 sumEach (Float4 a, Float4 b, Float4 c, Float4 d) noexcept { return Float4::fromLanes (sum (a), sum (b), sum (c), sum (d)); }

inline void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Float4& a, Float4& b) noexcept
{
    a = Float4::fromLanes (p0[0], p1[0], p2[0], p3[0]);
    b = Float4::fromLanes (p0[1], p1[1], p2[1], p3[1]);
}
#endif

// A single lane as plain float, so that one loop serves one voice or four.
inline float min (float a, float b) noexcept { return b < a ? b : a; }
inline float max (float a, float b) noexcept { return b > a ? b : a; }
inline float where (bool mask, float x) noexcept { return mask ? x : 0.0f; }
inline float whereNot (bool mask, float x) noexcept { return mask ? 0.0f : x; }
inline float truncate (float x) noexcept { return (float) (int32_t) x; }
inline float firstLane (float x) noexcept { return x; }
inline int32_t truncateToInt (float x) noexcept { return (int32_t) x; }
inline float toFloat (int32_t x) noexcept { return (float) x; }
inline float sum (float x) noexcept { return x; }
inline int laneBits (bool mask) noexcept { return mask ? 1 : 0; }
inline int laneBits (Mask4 mask) noexcept { return mask.bits(); }

inline void loadPairs (const float* p, float& a, float& b) noexcept
{
    a = p[0];
    b = p[1];
}

// How many lanes T has, its int32 lanes, and their loads and stores from
// plain arrays.
template <typename T>
struct Lanes;

template <>
struct Lanes<float>
{
    using Ints = int32_t;
    static constexpr int count = 1;
    static float load (const float* p) noexcept { return *p; }
    static void store (float x, float* p) noexcept { *p = x; }
    static int32_t load (const int32_t* p) noexcept { return *p; }
    static void store (int32_t x, int32_t* p) noexcept { *p = x; }
};

template <>
struct Lanes<Float4>
{
    using Ints = Int4;
    static constexpr int count = 4;
    static Float4 load (const float* p) noexcept { return Float4::load (p); }
    static void store (Float4 x, float* p) noexcept { x.store (p); }
    static Int4 load (const int32_t* p) noexcept { return Int4::load (p); }
    static void store (Int4 x, int32_t* p) noexcept { x.store (p); }
};
} // namespace pyx::simd
