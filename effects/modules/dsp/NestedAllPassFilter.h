#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

// The plate tank's nested all-passes: an all-pass inside an all-pass on two
// lines of equal length, and (TripleNestedAllPassFilter) three deep with the
// innermost read point moved by a modulation input. Silent until enabled by
// the owner's first size update. Audio thread only; only prepare allocates.
struct NestedAllPassFilter
{
    // Lines of n samples, silenced and rewound.
    void prepare (int n);

    float process (float x) noexcept
    {
        if (! enabled)
            return 0.0f;

        const auto b = lines[1][wrap (write - delay[1])];
        const auto a = lines[0][wrap (write - delay[0])];
        const auto u = x + gain[1] * b;
        const auto r = u + gain[0] * a;
        lines[0][(std::size_t) write] = r;
        lines[1][(std::size_t) write] = weight[0] * a - gain[0] * r;
        if (++write == length)
            write = 0;
        return weight[1] * b - gain[1] * u;
    }

    std::array<int, 2> delay {};               // inner, outer
    std::array<float, 2> gain {};
    std::array<float, 2> weight { 1.0f, 1.0f };
    bool enabled = false;

private:
    std::size_t wrap (int index) const noexcept { return (std::size_t) (index < 0 ? index + length : index); }

    std::array<std::vector<float>, 2> lines;
    int length = 0;
    int write = 0;
};

struct TripleNestedAllPassFilter
{
    void prepare (int n);

    // m moves the innermost read point by floor (modulationDepth * m) samples.
    float process (float x, float m) noexcept
    {
        if (! enabled)
            return 0.0f;

        const auto j = (int) std::floor ((float) modulationDepth * m);
        const auto a = lines[0][wrap (write - delay[0] - j + 1)];
        const auto b = lines[1][wrap (write - delay[1])];
        const auto c = lines[2][wrap (write - delay[2])];
        const auto u = x + gain[2] * c;
        const auto t = u + gain[1] * b;
        const auto r = t + gain[0] * a;
        lines[2][(std::size_t) write] = weight[1] * b - gain[1] * t;
        lines[1][(std::size_t) write] = weight[0] * a - gain[0] * r;
        lines[0][(std::size_t) write] = r;
        if (++write == length)
            write = 0;
        return weight[2] * c - gain[2] * u;
    }

    std::array<int, 3> delay {};               // innermost, middle, outer
    std::array<float, 3> gain {};
    std::array<float, 3> weight { 1.0f, 1.0f, 1.0f };
    int modulationDepth = 0;
    bool enabled = false;

private:
    std::size_t wrap (int index) const noexcept
    {
        return (std::size_t) (index < 0 ? index + length : (index >= length ? index - length : index));
    }

    std::array<std::vector<float>, 3> lines;
    int length = 0;
    int write = 0;
};
