/*
 * Computes, one sample at a time, the output expected of each filter model, as a plain reference
 * to compare the real filters with. For a given model, stepFor() picks a function that builds a
 * step: a callable that takes the model's coefficients and keeps its own filter state, starting
 * from zero. referenceOutput() runs the input through that step, and the model itself is only
 * read. The drive stage has its own routine, which needs just an amount and a sample rate.
 */
#include "support/FilterReference.h"

#include "engine/filters/DiodeFontanaFilter.h"
#include "engine/filters/DisperserAPFilter.h"
#include "engine/filters/FilterDriveStage.h"
#include "engine/filters/MS20Filter.h"
#include "engine/filters/MoogMystranFilter.h"
#include "engine/filters/OTACascadeFilter.h"
#include "engine/filters/PYX1APFilter.h"
#include "engine/filters/PYX1CombFilter.h"
#include "engine/filters/PYX1DistFilter.h"
#include "engine/filters/PYX1DriveFilter.h"
#include "engine/filters/PYX1FilterCommon.h"
#include "engine/filters/PYX1FormantFilter.h"
#include "engine/filters/PYX1LP4Filter.h"
#include "engine/filters/PYX1PowerFilter.h"
#include "engine/filters/PYX1VASFilter.h"
#include "engine/filters/SallenKeyFilter.h"
#include "engine/filters/TPTLP1Filter.h"
#include "engine/filters/TPTLP2Filter.h"
#include "engine/filters/VocalPhilter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace pyx::test
{
namespace
{
using Step = std::function<float (float)>;

// A four-stage ladder whose feedback is solved within the sample. Each stage's nonlinearity is
// first reduced to a gain, taken from the old states, which makes the loop linear, so that y = N /
// D is an exact solution with no iteration.
Step moog (const MoogMystranFilter& m)
{
    return [f = m.f, r = m.r, mode = m.mode, zi = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f] (float x) mutable
    {
        // The mean of the last and the present input stands for the signal halfway between the two
        // samples.
        const float ih = (zi + x) * 0.5f;
        const float A0 = f * tanhRatio (ih - r * s3), A1 = f * tanhRatio (s0), A2 = f * tanhRatio (s1);
        const float A3 = f * tanhRatio (s2), A4 = f * tanhRatio (s3);
        const float N = A1 * A2 * A3 * (s0 + A0 * x) + (A1 + 1) * (A2 * A3 * s1 + (A2 + 1) * (A3 * s2 + (A3 + 1) * s3));
        const float D = r * A0 * A1 * A2 * A3 + (A4 + 1) * (A1 + 1) * (A2 + 1) * (A3 + 1);
        const float y = N / D;
        const float e0 = (x - r * y) * A0;
        const float w0 = (s0 + e0) * A1 / (A1 + 1);
        const float w1 = (s1 + w0) * A2 / (A2 + 1);
        const float w2 = (s2 + w1) * A3 / (A3 + 1);
        s0 += 2 * (e0 - w0);
        s1 += 2 * (w0 - w1);
        s2 += 2 * (w1 - w2);
        s3 += 2 * (w2 - A4 * y);
        zi = x;
        // w0 / A1, w1 / A2 and w2 / A3 are the outputs of the first three stages. Mode 1 weights
        // input and stages 1, -4, 6, -4, 1 for a four-pole high-pass; the remaining modes form a
        // band-pass from the last three taps. The divisions need f to be nonzero.
        const float out = mode == 0 ? y
                        : mode == 1 ? (x - r * y) - 4 * w0 / A1 + 6 * w1 / A2 - 4 * w2 / A3 + y
                                    : w1 / A2 - 2 * w2 / A3 + y;
        return out * 1.4142135f;
    };
}

// Four stages with the feedback solved in closed form. The signal path is fed from zi, the
// previous input, while x only affects the gain a0, so the first output is 0 for any input.
Step ota (const OTACascadeFilter& m)
{
    return [f = m.f, k = m.k, zi = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f] (float x) mutable
    {
        // k is a copy of the model's smoothed value. Calling next() once per sample moves the copy
        // along and leaves the model's own smoother where it was.
        const float kk = k.next();
        const float ih = (x + zi) * 0.5f;
        const float mm = tanhRatio (1.96f * s3);
        const float fb = 1.96f * kk * mm * s3;
        const float a0 = f * tanhRatio (1.1f * ih - s0 - fb), a1 = f * tanhRatio (1.1f * s0 - s1);
        const float a2 = f * tanhRatio (1.1f * s1 - s2), a3 = f * tanhRatio (1.1f * s2 - s3);
        const float c1 = 1.1f * a1 / (1 + a0), c2 = 1.1f * a2 / (1 + a1), c3 = 1.1f * a3 / (1 + a2), e = 1 / (1 + a3);
        const float y = ((((1.1f * a0 * zi + s0) * c1 + s1) * c2 + s2) * c3 + s3) * e
                      / (1 + 1.96f * kk * mm * a0 * c1 * c2 * c3 * e);
        const float u0 = 1.1f * zi - 1.96f * kk * mm * y;
        const float o0 = (a0 * u0 + s0) / (1 + a0);
        const float o1 = (1.1f * a1 * o0 + s1) / (1 + a1);
        const float o2 = (1.1f * a2 * o1 + s2) / (1 + a2);
        s0 += 2 * a0 * (u0 - o0);
        s1 += 2 * a1 * (1.1f * o0 - o1);
        s2 += 2 * a2 * (1.1f * o1 - o2);
        s3 += 2 * a3 * (1.1f * o2 - y);
        zi = x;
        return y;
    };
}

// A ladder whose stages load each other, so each state depends on both neighbours. The last output
// y is solved first, and the outputs before it follow from y backwards.
Step diode (const DiodeFontanaFilter& m)
{
    auto k = m.k;
    if (m.pendingJump)
        k.reset (m.sampleRate); // the block's refresh snaps a fresh model to its target

    return [f = m.f, k, zi = 0.0f, s0 = 0.0f, s1 = 0.0f, s2 = 0.0f, s3 = 0.0f] (float x) mutable
    {
        constexpr float c = 0.5446623f, d = 0.18155411f;
        const float kk = k.next();
        const float ih = (zi + x) * 0.5f;
        const float a0 = f * tanhRatio (ih - kk * s3), a1 = f * c * tanhRatio ((s1 - s0) * c);
        const float a2 = f * c * tanhRatio ((s2 - s1) * c), a3 = f * c * tanhRatio ((s3 - s2) * c);
        const float a4 = f * d * tanhRatio (s3 * d);
        const float N = a2 * (3 * a1 * s3 + 2 * s3) + 2 * a1 * s3
                      + a3 * (a2 * (a1 * (x * a0 + s0 + s1 + s2 + s3) + s1 + s2 + s3) + s2 + s3 + 2 * a1 * (s2 + s3)) + s3;
        const float D = a2 * ((3 * a4 + 3) * a1 + 2 * a4 + 2) + (2 * a4 + 2) * a1
                      + a3 * (a2 * ((kk * a0 + a4 + 4) * a1 + a4 + 3) + (2 * a4 + 4) * a1 + a4 + 2) + a4 + 1;
        const float y = N / D;
        // q3 comes from the last stage's equation and q2 from the one before it, so this order is
        // fixed. Both divide by a gain that must not be zero.
        const float q3 = ((1 + a3 + a4) * y - s3) / a3;
        const float q2 = ((1 + a2 + a3) * q3 - s2 - a3 * y) / a2;
        const float w = a1 * ((s1 + a2 * q3 - (1 + a1 + a2) * q2) / a1 + q2);
        s0 += 2 * (a0 * (x - kk * y) + w);
        s1 += 2 * (a2 * (q3 - q2) - w);
        s2 += 2 * (a3 * (y - q3) - a2 * (q3 - q2));
        s3 += 2 * (-a4 * y - a3 * (y - q3));
        zi = x;
        // The output is scaled by the feedback amount, so it is silent when kk is 0.
        return kk * y;
    };
}

Step ms20 (const MS20Filter& m)
{
    return [g = m.g, k = m.k, xp = 0.0f, s0 = 0.0f, s1 = 0.0f] (float x) mutable
    {
        const float kk = k.next();
        // The nonlinearity sits in the feedback path only: t is the gain it has at the old s0,
        // which lets o0 and o1 be solved together with the common factor H.
        const float t = tanhRatio (kk * s0);
        const float H = 1 / (kk * g * g * t + g * (g + 1) + g + 1);
        const float o0 = ((g + 1) * s0 - kk * g * t * s1 + g * (g + 1) * xp) * H;
        const float o1 = (g * g * xp + s0 * g + g * s1 + s1) * H;
        s0 += 2 * g * (xp - o0 - t * kk * o1);
        s1 += 2 * g * (t * kk * o1 + o0 - o1);
        xp = x;
        return o1;
    };
}

// Holds the model by reference and reads its coefficients on every sample, so the step must not
// outlive the model. As in the two-stage filter above, the input takes effect one sample late
// through xp.
Step sallenKey (const SallenKeyFilter& m)
{
    return [&m, xp = 0.0f, q1 = 0.0f, q2 = 0.0f, q3 = 0.0f, q4 = 0.0f] (float x) mutable
    {
        const float g = m.g, k = m.k, G = m.G, G1 = m.G1, h = m.h;
        const bool bandPass = m.mode != 0 && m.mode != 1;
        // Only the first stage saturates, by limiting its state to -1 to 1 before anything uses
        // it.
        const float c = std::clamp (q1, -1.0f, 1.0f);
        const float stages = m.G1cube * c + m.G1sq * q2 + G1 * q3 + q4;
        // The mode decides where the input enters: before the first stage for mode 0, at the last
        // stage for mode 1, and at the second stage otherwise. In the latter two the first stage
        // receives feedback alone.
        const float y = m.mode == 0 ? (m.G1four * xp + G * stages) * h
                                    : G * (stages + (bandPass ? m.G1sq * xp : xp)) * h;
        const float u = m.mode == 0 ? xp - k * y : -k * y;
        const float o1 = (g * u + c) * G;
        const float o2 = (g * o1 + q2 + (bandPass ? xp : 0.0f)) * G;
        const float o3 = (g * o2 + q3) * G;
        q1 = c + 2 * g * (u - o1);
        q2 += 2 * g * (o1 - o2);
        q3 += 2 * g * (o2 - o3);
        q4 += 2 * g * (o3 - y);
        xp = x;
        // Feedback k lowers a steady signal to 1 / (1 + k) of its level; the factor k + 1 restores
        // it.
        return m.mode == 0 ? (k + 1) * y : y;
    };
}

Step tpt1 (const TPTLP1Filter& m)
{
    return [G = m.G, s = 0.0f] (float x) mutable
    {
        // With G = 0.5 and a constant input of 1, the first output is 0.5 with s at 1, and the
        // second output is 1.
        const float v = (x - s) * G;
        const float y = v + s;
        s = y + v;
        return y;
    };
}

Step tpt2 (const TPTLP2Filter& m)
{
    return [&m, s1 = 0.0f, s2 = 0.0f] (float x) mutable
    {
        const float g = m.g;
        // The high-pass value is solved first, with h taking care of the feedback within the
        // sample; band-pass and low-pass then follow from it.
        const float hp = (x - m.R * s1 - g * s1 - s2) * m.h;
        const float bp = g * hp + s1;
        s1 = bp + g * hp;
        const float lp = g * bp + s2;
        s2 = lp + g * bp;
        if (m.saturate)
        {
            // Applied after the outputs are formed, so saturation shows only from the next sample
            // on.
            s1 = rationalTanh (2 * s1);
            s2 = rationalTanh (2 * s2);
        }
        return m.mode == 0 ? lp : m.mode == 1 ? hp : bp;
    };
}

Step vocal (const VocalPhilter& m)
{
    // There is room for three bands, so numBands must not exceed 3.
    return [&m, s1 = std::vector<float> (3), s2 = std::vector<float> (3)] (float x) mutable
    {
        float out = 0.0f;
        for (int i = 0; i < m.numBands; ++i)
        {
            const float g = m.g[i];
            const float t = (x - (m.R[i] + g) * s1[(size_t) i] - s2[(size_t) i]) * m.h[i] * g;
            const float bp = t + s1[(size_t) i];
            s1[(size_t) i] = t + bp;
            s2[(size_t) i] = s2[(size_t) i] + g * bp + g * bp;
            // The bands run side by side on the same input and their band-pass outputs are added.
            out += bp;
        }
        return out;
    };
}

Step vas (const PYX1VASFilter& m)
{
    return [&m, low = 0.0f, band = 0.0f] (float x) mutable
    {
        float out = 0.0f;
        // The filter runs twice per sample on the same input. The output is taken from the first
        // pass; the second only moves the states on.
        for (int pass = 0; pass < 2; ++pass)
        {
            low = low + m.f * band;
            const float high = m.scale * x - low - m.q * band;
            band = m.f * high + band;
            if (m.saturated)
                band = PYX1VASFilter::saturate (band);
            // Types above 2 add low-pass and high-pass, which leaves a notch.
            if (pass == 0)
                out = m.type == 0 ? low : m.type == 1 ? high : m.type == 2 ? band : low + high;
        }
        return out;
    };
}

// Shared by two models. The coefficients are copied when the step is made, so later changes to the
// model have no effect on it.
Step allPass (float coefficient, float feedback, int numPoles)
{
    return [=, cascade = AllPassCascadeReference (numPoles)] (float x) mutable
    {
        return cascade.process (x, coefficient, feedback);
    };
}

Step lp4 (const PYX1LP4Filter& m)
{
    return [&m, y1 = 0.0f, y2 = 0.0f, y3 = 0.0f, y4 = 0.0f, fb = 0.0f, dc = 0.0f] (float x) mutable
    {
        const float g = m.g;
        const float raw = m.fbGain * y4;
        // fb follows the raw feedback, and only the difference is subtracted from the input. A
        // constant level thus fades out of the feedback and does not pull down the low end.
        fb = (raw - fb) * m.fbCoef + fb;
        const float u = x - (raw - fb);
        // Each pole uses the new value of the pole before it and the old value of the one after,
        // so these four lines must stay in order.
        y1 = (u - y1 + y2) * 2 * g + y1;
        y2 = (y1 - 2 * y2 + y3) * g + y2;
        y3 = (y2 - 2 * y3 + y4) * g + y3;
        y4 = (y3 - 2 * y4) * g + y4;
        const float o = 2 * m.outGain * y4;
        // The same follow-and-subtract removes a constant offset from the output.
        dc = (o - dc) * m.outCoef + dc;
        return o - dc;
    };
}

Step formant (const PYX1FormantFilter& m)
{
    return [&m, st = std::vector<float> (4 * PYX1FormantFilter::numFormants)] (float x) mutable
    {
        float out = 0.0f;
        for (int k = 0; k < PYX1FormantFilter::numFormants; ++k)
        {
            const auto [frequency, quality] = m.band (k);
            const float w = pyx1::clampBelowNyquist (frequency, m.sampleRate) * 6.2831855f / m.sampleRate;
            const float s = std::sin (w), c = std::cos (w);
            // This is sin(w) / (2 Q) with Q = (resAmount + 0.5) * quality, so a resAmount of 0.5
            // uses the band's quality as it is.
            const float alpha = s / ((m.resAmount + 0.5f) * quality * 2);
            float* f = st.data() + 4 * k; // x1, x2, y1, y2
            const float y = (alpha * x - alpha * f[1] + 2 * c * f[2] - (1 - alpha) * f[3]) / (1 + alpha);
            // The older value is overwritten first; the other way round, both slots would hold the
            // newest sample.
            f[1] = f[0];
            f[0] = x;
            f[3] = f[2];
            f[2] = y;
            out += y;
        }
        return out;
    };
}

// Two ladders in series, each run twice per sample on the same input, with the output taken from
// the first run.
Step power (const PYX1PowerFilter& m)
{
    struct Ladder
    {
        float s1 = 0, s2 = 0, s3 = 0, s4 = 0, s4Prev = 0;
    };

    return [&m, a = Ladder(), b = Ladder()] (float x) mutable
    {
        const auto step = [&m] (Ladder& l, float v)
        {
            // The feedback uses the sum of the last two outputs of stage four, read before either
            // is updated.
            const float u = rationalTanh (2 * (v - m.fbGain * (l.s4 + l.s4Prev)));
            l.s4Prev = l.s4;
            l.s1 = (u - l.s1) * m.h + l.s1;
            l.s2 = (l.s1 - l.s2) * m.h + l.s2;
            l.s3 = (l.s2 - l.s3) * m.h + l.s3;
            l.s4 = (l.s3 - l.s4) * m.h + l.s4;
            return u;
        };
        const auto tap = [&m] (const Ladder& l, float u)
        {
            // Each ladder supplies half the slope: one stage each for 2 poles, two stages each
            // otherwise.
            const float lowPass = m.poles == 2 ? l.s1 : l.s2;
            return m.mode == 0 ? lowPass : u - lowPass;
        };
        const auto pass = [&]
        {
            const float uA = step (a, x);
            // The band-pass modes use the first ladder only and leave the second untouched.
            if (m.mode != 0 && m.mode != 1)
                return m.poles == 2 ? a.s1 - a.s2 : a.s2 - 2 * a.s3 + a.s4;
            const float t = tap (a, uA);
            // tap() takes b by reference and its argument is evaluated first, so it sees the
            // states already updated by step().
            return tap (b, step (b, t));
        };
        const float result = pass();
        pass();
        return result * m.outGain;
    };
}

Step dist (const PYX1DistFilter& m)
{
    return [&m, s1 = 0.0f, s2 = 0.0f, dc = 0.0f] (float x) mutable
    {
        s1 = (x - s1) * m.a + s1;
        const float u = PYX1DistFilter::fold (s1 * m.gain);
        // The second smoother's coefficient lies halfway between a and 1: with a = 0.2 it is 0.6,
        // so it smooths less than the first.
        s2 = ((1 - m.a) * 0.5f + m.a) * (u - s2) + s2;
        dc = (s2 - dc) * m.dcCoef + dc;
        return (s2 - dc) * m.outGain;
    };
}

Step drive (const PYX1DriveFilter& m)
{
    return [&m, s1 = 0.0f, s2 = 0.0f] (float x) mutable
    {
        s1 = (x - s1) * m.a + s1;
        // The gain of 4 before the saturation is undone by the 0.25 on the output.
        const float u = PYX1DriveFilter::saturate (4 * s1, m.drive);
        s2 = ((1 - m.a) * 0.5f + m.a) * (u - s2) + s2;
        return 0.25f * s2;
    };
}

Step comb (const PYX1CombFilter& m)
{
    constexpr int size = PYX1CombFilter::ringSize;
    return [&m, ring = std::vector<float> ((size_t) size), write = 0, lp = 0.0] (float x) mutable
    {
        // With write = 2 and a delay of 3.25, pos is size - 1.25: a quarter of ring[size - 2] plus
        // three quarters of ring[size - 1]. One wrap is enough only while the delay is no longer
        // than the ring.
        float pos = (float) write - (float) m.delay;
        if (pos < 0.0f)
            pos += (float) size;
        // For a tiny negative pos, adding size can round to exactly size, and the remainder brings
        // that back to index 0.
        const int i = (int) std::floor (pos) % size;
        const float frac = pos - std::floor (pos);
        const float d = (1 - frac) * ring[(size_t) i] + frac * ring[(size_t) ((i + 1) % size)];
        lp = (d - lp) * m.dampCoef + lp;
        // The limit keeps the loop from growing without bound at high feedback. Writing after the
        // read means d never contains the present input.
        ring[(size_t) write] = std::clamp ((float) lp * m.feedbackGain + x, -2.0f, 2.0f);
        write = (write + 1) % size;
        return x + d;
    };
}

// Gives null for another type. It also matches classes derived from Model, so a derived model
// would have to be tested before its base.
template <typename Model>
const Model* as (const SynthFilter& model)
{
    return dynamic_cast<const Model*> (&model);
}

Step stepFor (const SynthFilter& model)
{
    if (auto* m = as<MoogMystranFilter> (model)) return moog (*m);
    if (auto* m = as<OTACascadeFilter> (model)) return ota (*m);
    if (auto* m = as<DiodeFontanaFilter> (model)) return diode (*m);
    if (auto* m = as<MS20Filter> (model)) return ms20 (*m);
    if (auto* m = as<SallenKeyFilter> (model)) return sallenKey (*m);
    if (auto* m = as<TPTLP1Filter> (model)) return tpt1 (*m);
    if (auto* m = as<TPTLP2Filter> (model)) return tpt2 (*m);
    if (auto* m = as<VocalPhilter> (model)) return vocal (*m);
    if (auto* m = as<PYX1VASFilter> (model)) return vas (*m);
    if (auto* m = as<PYX1APFilter> (model)) return allPass (m->coefficient, m->feedback, m->numPoles);
    if (auto* m = as<DisperserAPFilter> (model)) return allPass (m->coefficient, m->feedback, m->numPoles);
    if (auto* m = as<PYX1LP4Filter> (model)) return lp4 (*m);
    if (auto* m = as<PYX1FormantFilter> (model)) return formant (*m);
    if (auto* m = as<PYX1PowerFilter> (model)) return power (*m);
    if (auto* m = as<PYX1DistFilter> (model)) return dist (*m);
    if (auto* m = as<PYX1DriveFilter> (model)) return drive (*m);
    if (auto* m = as<PYX1CombFilter> (model)) return comb (*m);
    // An unknown model gives an empty function, which referenceOutput() turns into an empty
    // signal.
    return {};
}
} // namespace

AllPassCascadeReference::AllPassCascadeReference (int numPoles)
    : inputs ((size_t) numPoles), outputs ((size_t) numPoles)
{
}

float AllPassCascadeReference::process (float x, float coefficient, float feedback)
{
    // The feedback is the last pole's output from the previous sample. At least one pole is
    // needed, as back() on an empty vector is undefined.
    float v = feedback * outputs.back() + x;
    for (size_t k = 0; k < inputs.size(); ++k)
    {
        // With coefficient 0.5, no feedback and one pole, the input 1, 0 gives 0.5, then 0.5 * 0.5
        // - 1 = -0.75.
        const float y = coefficient * (v + outputs[k]) - inputs[k];
        inputs[k] = v;
        outputs[k] = y;
        v = y;
    }
    return v;
}

Signal referenceOutput (const SynthFilter& model, const Signal& input)
{
    auto step = stepFor (model);
    if (! step)
        return {};

    Signal output (input.size());
    std::transform (input.begin(), input.end(), output.begin(), step);
    return output;
}

Signal referenceDriveOutput (float amount, double sampleRate, const Signal& input)
{
    using D = FilterDriveStage;
    // The amount is in decibels and the input is inverted. The output gain makes up the difference
    // to 12 dB, about 3.98 at amount 0, and stays at 1 from 12 dB up.
    const float inputGain = -std::pow (10.0f, amount / 20.0f);
    const float outputGain = std::max (1.0f, std::pow (10.0f, (12.0f - amount) / 20.0f));
    const float timeStep = (float) (1.0 / sampleRate);
    // Coefficients of a first-order high-pass at 30 Hz, which removes the large constant part of
    // V.
    const float t = std::tan (30.0f * 3.1415927f / (float) sampleRate);
    const float hpA1 = (t - 1) / (t + 1), hpB0 = 1 / (1 + t), hpB1 = -1 / (1 + t);

    // Starts from the stage's rest values, since V is far from 0 even without a signal.
    float y = D::restBias, currentA = D::restCurrentA, currentB = D::restCurrentB, state = D::restHighPassState;
    Signal output (input.size());
    std::transform (input.begin(), input.end(), output.begin(), [&] (float x)
    {
        const float u = currentA + currentB;
        const float h = D::k2 * timeStep;
        // A midpoint step: the slope is taken from y moved on by half a step. The currents are
        // those of the previous sample, so no equation has to be solved for the present one.
        const float t1 = ((u - D::k1 * y) * h * 0.5f + y) * D::k1;
        const float yNext = (u - t1) * h + y;
        const float e = inputGain * x - yNext;
        const float v = e + 1.5f, m = std::abs (v);
        // The fraction is a smooth curve between -1 and 1, so V stays between 100 and 300 before
        // the correction for positive e. At e = 0 it is about 138.5.
        float V = 200 - 100 * (v * (m * m + 3 * m + 6) / (m * m * m + 3 * m * m + 6 * m + 12));
        if (e > 0)
            V = V * (1 - 0.006f * e);
        // Up to the threshold P equals e, which makes currentB exactly 0; above it the polynomial
        // takes over.
        const float P = (double) e <= -0.251096833179776
                          ? e
                          : -0.000000000009449697f * e * e * e * e * e * e + 0.00000842395f * e * e * e
                                - 0.000669713714f * e * e + 0.0294222496f * e - 0.229719192f;
        currentA = (D::k3 - V) * D::k4;
        currentB = (e - P) * D::k5;
        const float z = hpB0 * V + state;
        state = hpB1 * V - hpA1 * z;
        y = yNext;
        return z * 0.005f * outputGain;
    });
    return output;
}
} // namespace pyx::test
