/*
 * Offers a shared set of operations over one, four or eight floats, so that a loop written against
 * a lane type T can run on float, Float4 or Float8. Lanes<T> moves values between plain arrays and
 * lanes, arithmetic and comparisons work lane by lane, and where and whereNot turn a mask into a
 * choice without a branch. For a table read, positions go through truncateToInt, the integer lanes
 * are stored to an array, and loadPairs takes that array and fetches the two neighbours of each
 * position. All types are plain values without shared state. The preprocessor branches must keep
 * the same names and lane order, or callers would differ between processors.
 */
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
 #define PYX_FLOAT4_SSE2 1
 #include <emmintrin.h>
#else
 // Set to 0 rather than left undefined, because the code below tests the value with #if.
 #define PYX_FLOAT4_SSE2 0
#endif

// Four and eight float lanes for loops that run several independent voices
// side by side: four in SSE2 registers on x86-64, plain arrays on other
// processors; eight through the compiler's vector types where it has them
// (one AVX register in code built for AVX, two SSE2 registers otherwise),
// two sets of four elsewhere. Masks come from comparisons and pick lanes;
// lane access goes through memory.
namespace pyx::simd
{
#if PYX_FLOAT4_SSE2
struct Mask4
{
    // Each lane holds all ones or all zeros, as the comparisons leave it. where and whereNot use
    // it as a bit pattern, so a lane with only some bits set would pass on a mangled float.
    __m128 m;

    // Bit l is set when lane l is.
    int bits() const noexcept { return _mm_movemask_ps (m); }
};

struct Float4
{
    __m128 v;

    Float4() noexcept : v (_mm_setzero_ps()) {}
    // Not explicit, so a plain number can stand in an expression: x * 0.5f spreads 0.5f over the
    // four lanes before multiplying.
    Float4 (float x) noexcept : v (_mm_set1_ps (x)) {}
    explicit Float4 (__m128 x) noexcept : v (x) {}

    // Unaligned load, so p may be any float address, but four elements must be readable there;
    // store likewise writes four.
    static Float4 load (const float* p) noexcept { return Float4 (_mm_loadu_ps (p)); }
    // setr takes its arguments in memory order: a becomes lane 0 and is the first element that
    // store writes.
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
// Whole numbers beyond 2^24 in size may round here, since a float carries 24 bits of precision.
inline Float4 toFloat (Int4 x) noexcept { return Float4 (_mm_cvtepi32_ps (x.v)); }
inline Int4 operator+ (Int4 a, Int4 b) noexcept { return Int4 (_mm_add_epi32 (a.v, b.v)); }

inline Float4 operator+ (Float4 a, Float4 b) noexcept { return Float4 (_mm_add_ps (a.v, b.v)); }
inline Float4 operator- (Float4 a, Float4 b) noexcept { return Float4 (_mm_sub_ps (a.v, b.v)); }
inline Float4 operator* (Float4 a, Float4 b) noexcept { return Float4 (_mm_mul_ps (a.v, b.v)); }
// The order of the arguments matters for NaN: the instruction gives the second operand, b, when
// either lane is NaN. max behaves the same way.
inline Float4 min (Float4 a, Float4 b) noexcept { return Float4 (_mm_min_ps (a.v, b.v)); }
inline Float4 max (Float4 a, Float4 b) noexcept { return Float4 (_mm_max_ps (a.v, b.v)); }
// A NaN in either lane makes both >= and < false. whereNot (a < b, x) therefore keeps x in such a
// lane while where (a >= b, x) gives 0.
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
    // movehl brings lanes 2 and 3 down onto 0 and 1, so the low half becomes x0+x2 and x1+x3.
    // Lanes 1, 2, 3, 4 give 4 and 6 here.
    const auto pairs = _mm_add_ps (x.v, _mm_movehl_ps (x.v, x.v));
    // Shuffle 1 moves the second partial sum into lane 0, where the scalar add finishes the job: 4
    // + 6 = 10.
    return _mm_cvtss_f32 (_mm_add_ss (pairs, _mm_shuffle_ps (pairs, pairs, 1)));
}

// Lane l of a and b from p[l][0] and p[l][1]: two neighbours per lane.
inline void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Float4& a, Float4& b) noexcept
{
    // Reads exactly eight bytes, two floats, at any alignment and zeroes the upper half. A full
    // four-float load would read past p[1], which may be the end of the table.
    const auto pair = [] (const float* p) { return _mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))); };
    const auto low = _mm_movelh_ps (pair (p0), pair (p1));  // a0 b0 a1 b1
    const auto high = _mm_movelh_ps (pair (p2), pair (p3)); // a2 b2 a3 b3
    // Takes lanes 0 and 2 of low, then of high: a0 a1 a2 a3. The next line takes lanes 1 and 3 for
    // the b values.
    a = Float4 (_mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0)));
    b = Float4 (_mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1)));
}

// The sums of the lanes of a, b, c and d, in that order.
inline Float4 sumEach (Float4 a, Float4 b, Float4 c, Float4 d) noexcept
{
    // The unpacks give a0 b0 a1 b1 and a2 b2 a3 b3, so ab holds a0+a2, b0+b2, a1+a3, b1+b3. This
    // turns four horizontal sums into vertical adds.
    const auto ab = _mm_add_ps (_mm_unpacklo_ps (a.v, b.v), _mm_unpackhi_ps (a.v, b.v));
    const auto cd = _mm_add_ps (_mm_unpacklo_ps (c.v, d.v), _mm_unpackhi_ps (c.v, d.v));
    // movelh joins the low halves of ab and cd; movehl joins their high halves, with ab first
    // because its second argument fills the low lanes. Each lane ends as (x0+x2) + (x1+x3), the
    // same grouping as sum, so both round alike.
    return Float4 (_mm_add_ps (_mm_movelh_ps (ab, cd), _mm_movehl_ps (cd, ab)));
}
#else
struct Mask4
{
    // One bool per lane; here where and whereNot test it instead of combining bits.
    bool m[4];

    // Lane 0 is the lowest bit, as with movemask: lanes 0 and 2 set give 1 | 4 = 5.
    int bits() const noexcept { return (m[0] ? 1 : 0) | (m[1] ? 2 : 0) | (m[2] ? 4 : 0) | (m[3] ? 8 : 0); }
};

struct Float4
{
    float v[4];

    Float4() noexcept : v { 0.0f, 0.0f, 0.0f, 0.0f } {}
    Float4 (float x) noexcept : v { x, x, x, x } {}

    // memcpy copies all four lanes without asking for more than a float's alignment.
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

// Builds a result by calling f with each lane number from 0 to 3. The operators below pass lambdas
// that capture their operands by reference, which is sound because f runs before eachLane returns.
template <typename Function>
inline Float4 eachLane (Function&& f) noexcept
{
    Float4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = f (l);
    return r;
}

// The counterpart of eachLane for comparisons: f returns the truth value of one lane.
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
// Each value must fit an int32 once its fraction is dropped; the cast has no defined result for
// larger values or NaN.
inline Int4 truncateToInt (Float4 x) noexcept
{
    Int4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = (int32_t) x.v[l];
    return r;
}

inline Float4 toFloat (Int4 x) noexcept { return eachLane ([&] (int l) { return (float) x.v[l]; }); }
// Sums must stay within int32, since signed overflow is undefined in this plain form.
inline Int4 operator+ (Int4 a, Int4 b) noexcept
{
    Int4 r;
    for (int l = 0; l < 4; ++l)
        r.v[l] = a.v[l] + b.v[l];
    return r;
}
inline Float4 truncate (Float4 x) noexcept { return toFloat (truncateToInt (x)); }
// Adds in the order of the SSE2 version, lanes 0 and 2, then 1 and 3, then both. Adding from left
// to right could round differently.
inline float sum (Float4 x) noexcept { return (x.v[0] + x.v[2]) + (x.v[1] + x.v[3]); }
inline Float4 sumEach (Float4 a, Float4 b, Float4 c, Float4 d) noexcept { return Float4::fromLanes (sum (a), sum (b), sum (c), sum (d)); }

inline void loadPairs (const float* p0, const float* p1, const float* p2, const float* p3, Float4& a, Float4& b) noexcept
{
    a = Float4::fromLanes (p0[0], p1[0], p2[0], p3[0]);
    b = Float4::fromLanes (p0[1], p1[1], p2[1], p3[1]);
}
#endif

// Zero bits means that no lane is set, so a loop can skip work that none of its lanes needs.
inline bool any (Mask4 mask) noexcept { return mask.bits() != 0; }

// Lane l of a and b from base[at[l]] and base[at[l] + 1].
inline void loadPairs (const float* base, const int32_t* at, Float4& a, Float4& b) noexcept
{
    // Each index reads its element and the one after it, so a table read at indices 0 to N-1 needs
    // N+1 elements. With at = { 0, 5, 5, 2 }, a gets elements 0, 5, 5, 2 and b gets 1, 6, 6, 3;
    // repeated indices do no harm.
    loadPairs (base + at[0], base + at[1], base + at[2], base + at[3], a, b);
}

//==============================================================================
#if defined(__GNUC__) || defined(__clang__)
// Whatever takes or returns eight lanes is always inlined: code built for AVX
// must never call a copy built without it, which passes them differently.
 #define PYX_LANES_INLINE inline __attribute__ ((always_inline))

using Float8Vector = float __attribute__ ((vector_size (32)));
using Int8Vector = int32_t __attribute__ ((vector_size (32)));

// Vector comparisons yield -1 in a true lane and 0 in a false one, which is what the bitwise
// selection in where relies on.
struct Mask8
{
    Int8Vector m; // all bits set in the lanes of the mask
};

struct Int8
{
    Int8Vector v;

    PYX_LANES_INLINE Int8() noexcept : v {} {}
    // Adding a scalar to a vector spreads it over all lanes, so a zero vector plus x is x eight
    // times.
    PYX_LANES_INLINE Int8 (int32_t x) noexcept : v (Int8Vector {} + x) {}
    PYX_LANES_INLINE explicit Int8 (Int8Vector x) noexcept : v (x) {}

    // memcpy allows p to have only an int32's alignment. Dereferencing p as an Int8Vector would
    // assume 32-byte alignment.
    PYX_LANES_INLINE static Int8 load (const int32_t* p) noexcept { Int8 r; std::memcpy (&r.v, p, sizeof (r.v)); return r; }
    PYX_LANES_INLINE void store (int32_t* p) const noexcept { std::memcpy (p, &v, sizeof (v)); }
};

struct Float8
{
    Float8Vector v;

    PYX_LANES_INLINE Float8() noexcept : v {} {}
    // The same spreading by addition. Since 0 + -0.0f is +0.0f, a negative zero loses its sign
    // here.
    PYX_LANES_INLINE Float8 (float x) noexcept : v (Float8Vector {} + x) {}
    PYX_LANES_INLINE explicit Float8 (Float8Vector x) noexcept : v (x) {}

    PYX_LANES_INLINE static Float8 load (const float* p) noexcept { Float8 r; std::memcpy (&r.v, p, sizeof (r.v)); return r; }
    PYX_LANES_INLINE void store (float* p) const noexcept { std::memcpy (p, &v, sizeof (v)); }
};

PYX_LANES_INLINE Float8 operator+ (Float8 a, Float8 b) noexcept { return Float8 (a.v + b.v); }
PYX_LANES_INLINE Float8 operator- (Float8 a, Float8 b) noexcept { return Float8 (a.v - b.v); }
PYX_LANES_INLINE Float8 operator* (Float8 a, Float8 b) noexcept { return Float8 (a.v * b.v); }
// The vector form of ?: chooses per lane. Where the comparison is false, as with equal values or a
// NaN, the lane comes from a.
PYX_LANES_INLINE Float8 min (Float8 a, Float8 b) noexcept { return Float8 (b.v < a.v ? b.v : a.v); }
PYX_LANES_INLINE Float8 max (Float8 a, Float8 b) noexcept { return Float8 (b.v > a.v ? b.v : a.v); }
PYX_LANES_INLINE Mask8 operator>= (Float8 a, Float8 b) noexcept { return { a.v >= b.v }; }
PYX_LANES_INLINE Mask8 operator< (Float8 a, Float8 b) noexcept { return { a.v < b.v }; }
// The casts between vectors of equal size reinterpret the bits and convert nothing. Masking with
// all ones keeps x's bits; masking with zeros leaves 0.0f.
PYX_LANES_INLINE Float8 where (Mask8 mask, Float8 x) noexcept { return Float8 ((Float8Vector) (mask.m & (Int8Vector) x.v)); }
PYX_LANES_INLINE Float8 whereNot (Mask8 mask, Float8 x) noexcept { return Float8 ((Float8Vector) (~mask.m & (Int8Vector) x.v)); }
PYX_LANES_INLINE Int8 truncateToInt (Float8 x) noexcept { return Int8 (__builtin_convertvector (x.v, Int8Vector)); }
PYX_LANES_INLINE Float8 toFloat (Int8 x) noexcept { return Float8 (__builtin_convertvector (x.v, Float8Vector)); }
PYX_LANES_INLINE Int8 operator+ (Int8 a, Int8 b) noexcept { return Int8 (a.v + b.v); }
PYX_LANES_INLINE float firstLane (Float8 x) noexcept { return x.v[0]; }

#if PYX_FLOAT4_SSE2
// Bit l is set when lane l is: the halves' sign bits through SSE2.
PYX_LANES_INLINE int laneBits (Mask8 mask) noexcept
{
    // movemask takes four lanes at a time, so the mask is split and the upper half's bits move up
    // by four. Lanes 0 and 5 set give 1 | (2 << 4) = 33.
    const auto low = __builtin_shufflevector (mask.m, mask.m, 0, 1, 2, 3);
    const auto high = __builtin_shufflevector (mask.m, mask.m, 4, 5, 6, 7);
    return _mm_movemask_ps ((__m128) low) | (_mm_movemask_ps ((__m128) high) << 4);
}

PYX_LANES_INLINE bool any (Mask8 mask) noexcept
{
    // Only whether a lane is set matters, not which one, so the halves are merged first and a
    // single movemask answers for all eight.
    const auto either = __builtin_shufflevector (mask.m, mask.m, 0, 1, 2, 3) | __builtin_shufflevector (mask.m, mask.m, 4, 5, 6, 7);
    return _mm_movemask_ps ((__m128) either) != 0;
}
#else
PYX_LANES_INLINE int laneBits (Mask8 mask) noexcept
{
    auto bits = 0;
    // A set lane is -1, so & 1 reduces it to a single bit before it is shifted to its place.
    for (int l = 0; l < 8; ++l)
        bits |= (mask.m[l] & 1) << l;
    return bits;
}

PYX_LANES_INLINE bool any (Mask8 mask) noexcept { return laneBits (mask) != 0; }
#endif

// Loads all eight pairs first and then separates a from b with two shuffles. As with four lanes,
// base[at[l] + 1] must be readable for every lane.
PYX_LANES_INLINE void loadPairs (const float* base, const int32_t* at, Float8& a, Float8& b) noexcept
{
    using Pairs = double __attribute__ ((vector_size (32)));
    // A double serves only as an eight-byte container for two floats. No arithmetic is done on it,
    // so the bits of both floats arrive unchanged.
    double pair[8];

    for (int l = 0; l < 8; ++l)
        std::memcpy (pair + l, base + at[l], sizeof (double));

    // Pairs 0, 1, 4, 5 go together, not 0 to 3, so that the shuffles below can keep every element
    // within its own 128-bit half.
    const auto low = (Float8Vector) Pairs { pair[0], pair[1], pair[4], pair[5] };  // a0 b0 a1 b1 | a4 b4 a5 b5
    const auto high = (Float8Vector) Pairs { pair[2], pair[3], pair[6], pair[7] }; // a2 b2 a3 b3 | a6 b6 a7 b7
    // Indices 0 to 7 name elements of low and 8 to 15 those of high. 0, 2, 8, 10 pick a0 a1 a2 a3,
    // and 4, 6, 12, 14 pick a4 to a7; the odd indices pick the b values.
    a = Float8 (__builtin_shufflevector (low, high, 0, 2, 8, 10, 4, 6, 12, 14));
    b = Float8 (__builtin_shufflevector (low, high, 1, 3, 9, 11, 5, 7, 13, 15));
}

// Lane sums of neighbouring pairs: a0+a1, a2+a3, b0+b1, b2+b3, then the
// same for lanes 4..7.
PYX_LANES_INLINE Float8 addPairs (Float8 a, Float8 b) noexcept
{
    // The first shuffle gathers the even lanes and the second the odd ones, so one vertical add
    // sums each pair. Each 128-bit half is handled separately, which is why sumEach still has to
    // join the halves.
    return Float8 (__builtin_shufflevector (a.v, b.v, 0, 2, 8, 10, 4, 6, 12, 14)
                   + __builtin_shufflevector (a.v, b.v, 1, 3, 9, 11, 5, 7, 13, 15));
}

// The sums of the lanes of x[0] .. x[7], in that order.
PYX_LANES_INLINE Float8 sumEach (const Float8* x) noexcept
{
    // x must point to eight values. Two rounds of pair sums leave one partial sum per half: lanes
    // 1 to 8 in x[0] become 3, 7 | 11, 15, then 10 in lane 0 and 26 in lane 4.
    const auto low = addPairs (addPairs (x[0], x[1]), addPairs (x[2], x[3]));  // lanes 0..3, then 4..7, of x[0..3]
    const auto high = addPairs (addPairs (x[4], x[5]), addPairs (x[6], x[7])); // the same of x[4..7]
    // Lines up the sums of the lower halves of x[0..7] with those of the upper halves and adds
    // them: 10 + 26 = 36 for x[0].
    return Float8 (__builtin_shufflevector (low.v, high.v, 0, 1, 2, 3, 8, 9, 10, 11)
                   + __builtin_shufflevector (low.v, high.v, 4, 5, 6, 7, 12, 13, 14, 15));
}
#else
 // Without compiler vectors, eight lanes are ordinary structs, so plain inline is enough. The
 // macro still exists because the code shared by both branches uses it.
 #define PYX_LANES_INLINE inline

// Two sets of four lanes.
struct Mask8
{
    // low holds lanes 0 to 3 and high lanes 4 to 7, in all three types below and in memory.
    Mask4 low, high;
};

struct Int8
{
    Int4 low, high;

    // Still zero in every lane, because the constructors of the two halves clear them.
    Int8() noexcept = default;
    Int8 (int32_t x) noexcept : low (x), high (x) {}
    Int8 (Int4 l, Int4 h) noexcept : low (l), high (h) {}

    static Int8 load (const int32_t* p) noexcept { return { Int4::load (p), Int4::load (p + 4) }; }
    void store (int32_t* p) const noexcept { low.store (p); high.store (p + 4); }
};

struct Float8
{
    Float4 low, high;

    Float8() noexcept = default;
    Float8 (float x) noexcept : low (x), high (x) {}
    Float8 (Float4 l, Float4 h) noexcept : low (l), high (h) {}

    static Float8 load (const float* p) noexcept { return { Float4::load (p), Float4::load (p + 4) }; }
    void store (float* p) const noexcept { low.store (p); high.store (p + 4); }
};

// These operators pass each half to its Float4 or Int4 counterpart, so range limits and NaN
// behaviour are those of the four-lane versions.
inline Float8 operator+ (Float8 a, Float8 b) noexcept { return { a.low + b.low, a.high + b.high }; }
inline Float8 operator- (Float8 a, Float8 b) noexcept { return { a.low - b.low, a.high - b.high }; }
inline Float8 operator* (Float8 a, Float8 b) noexcept { return { a.low * b.low, a.high * b.high }; }
inline Float8 min (Float8 a, Float8 b) noexcept { return { min (a.low, b.low), min (a.high, b.high) }; }
inline Float8 max (Float8 a, Float8 b) noexcept { return { max (a.low, b.low), max (a.high, b.high) }; }
inline Mask8 operator>= (Float8 a, Float8 b) noexcept { return { a.low >= b.low, a.high >= b.high }; }
inline Mask8 operator< (Float8 a, Float8 b) noexcept { return { a.low < b.low, a.high < b.high }; }
inline Float8 where (Mask8 mask, Float8 x) noexcept { return { where (mask.low, x.low), where (mask.high, x.high) }; }
inline Float8 whereNot (Mask8 mask, Float8 x) noexcept { return { whereNot (mask.low, x.low), whereNot (mask.high, x.high) }; }
inline Int8 truncateToInt (Float8 x) noexcept { return { truncateToInt (x.low), truncateToInt (x.high) }; }
inline Float8 toFloat (Int8 x) noexcept { return { toFloat (x.low), toFloat (x.high) }; }
inline Int8 operator+ (Int8 a, Int8 b) noexcept { return { a.low + b.low, a.high + b.high }; }
inline float firstLane (Float8 x) noexcept { return firstLane (x.low); }
inline bool any (Mask8 mask) noexcept { return (mask.low.bits() | mask.high.bits()) != 0; }
// The high half's bits move up by four, so bit l stands for lane l, as in the vector branch.
inline int laneBits (Mask8 mask) noexcept { return mask.low.bits() | (mask.high.bits() << 4); }

inline void loadPairs (const float* base, const int32_t* at, Float8& a, Float8& b) noexcept
{
    // The first four indices fill the low halves and the next four the high ones, so at must hold
    // eight entries.
    loadPairs (base, at, a.low, b.low);
    loadPairs (base, at + 4, a.high, b.high);
}

inline Float8 sumEach (const Float8* x) noexcept
{
    // Adding the halves first reduces each of the eight inputs to four lanes, which the four-lane
    // sumEach can finish: lanes 1 to 8 fold to 6, 8, 10, 12 and sum to 36.
    const auto folded = [x] (int i) { return x[i].low + x[i].high; };
    return { sumEach (folded (0), folded (1), folded (2), folded (3)), sumEach (folded (4), folded (5), folded (6), folded (7)) };
}
#endif

// x - truncate (x) gives the fraction only for x >= 0: for -2.7 it is -0.7, because the cut goes
// towards zero and not down.
PYX_LANES_INLINE Float8 truncate (Float8 x) noexcept { return toFloat (truncateToInt (x)); }

//==============================================================================
// A single lane as plain float, so that one loop serves one voice or several.
inline float min (float a, float b) noexcept { return b < a ? b : a; }
inline float max (float a, float b) noexcept { return b > a ? b : a; }
// Comparing two floats yields a bool, so where (a < b, x) compiles for a single lane just as it
// does with a mask.
inline float where (bool mask, float x) noexcept { return mask ? x : 0.0f; }
inline float whereNot (bool mask, float x) noexcept { return mask ? 0.0f : x; }
inline float truncate (float x) noexcept { return (float) (int32_t) x; }
inline float firstLane (float x) noexcept { return x; }
inline int32_t truncateToInt (float x) noexcept { return (int32_t) x; }
inline float toFloat (int32_t x) noexcept { return (float) x; }
inline float sum (float x) noexcept { return x; }
inline int laneBits (bool mask) noexcept { return mask ? 1 : 0; }
inline int laneBits (Mask4 mask) noexcept { return mask.bits(); }
inline bool any (bool mask) noexcept { return mask; }

inline void loadPairs (const float* base, const int32_t* at, float& a, float& b) noexcept
{
    // Only at[0] is read, so a single index is enough here, while the wider overloads read four or
    // eight.
    a = base[at[0]];
    b = base[at[0] + 1];
}

// How many lanes T has, its int32 lanes, and their loads and stores from
// plain arrays.
template <typename T>
struct Lanes;

// The primary template has no body, so using a type without a specialization fails to compile.
template <>
struct Lanes<float>
{
    using Ints = int32_t;
    static constexpr int count = 1;
    static float load (const float* p) noexcept { return *p; }
    static void store (float x, float* p) noexcept { *p = x; }
    // The pointer type picks between the float and the int32 overload, so templates can call load
    // and store by one name for both.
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

template <>
struct Lanes<Float8>
{
    using Ints = Int8;
    static constexpr int count = 8;
    // Forced inline like everything else that passes Float8 or Int8 by value; a plain function
    // here would break that rule.
    PYX_LANES_INLINE static Float8 load (const float* p) noexcept { return Float8::load (p); }
    PYX_LANES_INLINE static void store (Float8 x, float* p) noexcept { x.store (p); }
    PYX_LANES_INLINE static Int8 load (const int32_t* p) noexcept { return Int8::load (p); }
    PYX_LANES_INLINE static void store (Int8 x, int32_t* p) noexcept { x.store (p); }
};
} // namespace pyx::simd
