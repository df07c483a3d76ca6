#pragma once

// The factory arpeggiator patterns, G-Env shapes and chord sets as tables.
// The generator plays each into a fresh instance and saves it through the
// instance's own preset writers, so every file is what the loaders read.

#include "tools/FactorySounds.h"

#include <vector>

namespace pyx::factory
{
//==============================================================================
// Arpeggiator patterns ("Arp Presets"). Beat values are the names of
// "arp_beat_value"; the gate is a share of the step; swing 50 is straight.
struct ArpPattern
{
    const char* name;
    int length;                 // steps, 1..64
    const char* beatValue;
    float gate;
    float swing;
    std::vector<ArpNote> notes;
    std::vector<int> accents = {};     // steps played at full velocity
    std::vector<int> ghostNotes = {};  // steps played softly
};

// The same rhythm cell at steps 0, 4, 8, ... of a pattern `length` long.
inline std::vector<int> everyFourthStep (int length)
{
    std::vector<int> steps;
    for (int step = 0; step < length; step += 4)
        steps.push_back (step);
    return steps;
}

// Every held note of a triad at once on each of the steps.
inline std::vector<ArpNote> chordsOn (const std::vector<int>& steps, int length)
{
    std::vector<ArpNote> notes;
    for (auto step : steps)
        for (int pitch = 0; pitch < 3; ++pitch)
            notes.push_back ({ step, pitch, 0, length });
    return notes;
}

// One note per step, the held notes in the order given (a held note past
// the last one plays the first an octave up).
inline std::vector<ArpNote> melodyOf (const std::vector<int>& pitches, int octave = 0)
{
    std::vector<ArpNote> notes;
    for (int step = 0; step < (int) pitches.size(); ++step)
        notes.push_back ({ step, pitches[(size_t) step], octave, 1 });
    return notes;
}

inline const std::vector<ArpPattern>& arpPatterns()
{
    static const std::vector<ArpPattern> patterns {
        { "Climbing", 16, "1/16", 0.6f, 50.0f, climbingArpeggio(), everyFourthStep (16) },
        { "Octave Bounce", 16, "1/16", 0.5f, 50.0f, bouncingArpeggio(), everyFourthStep (16) },
        { "Straight Up", 16, "1/16", 0.5f, 50.0f, melodyOf ({ 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3 }),
          everyFourthStep (16) },
        { "Up And Down", 16, "1/16", 0.5f, 50.0f, melodyOf ({ 0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1 }),
          { 0, 8 } },
        { "Offbeat Chords", 16, "1/16", 0.7f, 50.0f, chordsOn ({ 2, 6, 10, 14 }, 1), {}, {} },
        { "Trance Gate", 16, "1/16", 0.8f, 50.0f, chordsOn ({ 0, 1, 3, 4, 6, 8, 9, 11, 12, 14 }, 1), { 0, 8 },
          { 1, 9 } },
        { "Triplet Cascade", 12, "1/8t", 0.6f, 50.0f, melodyOf ({ 5, 4, 3, 4, 3, 2, 3, 2, 1, 2, 1, 0 }),
          { 0, 3, 6, 9 } },
        { "Swung Eighths", 8, "1/8", 0.5f, 62.0f, melodyOf ({ 0, 2, 1, 2, 3, 2, 1, 2 }), { 0, 4 }, { 1, 3, 5, 7 } },
    };
    return patterns;
}

//==============================================================================
// G-Env shapes ("G-ENV Presets"): the curve's points from x = 0 to x = 1. A
// point's bend shapes the segment that ends there (-1..1, 0 straight; for a
// falling segment below 0 falls early, for a rising one below 0 rises late).
// Two points at one x make a step.
struct EnvelopePoint
{
    float x, y, bend = 0.0f;
};

struct EnvelopeShape
{
    const char* name;
    std::vector<EnvelopePoint> points;
};

// n equal steps of on and off, starting on.
inline std::vector<EnvelopePoint> gateSteps (int n)
{
    std::vector<EnvelopePoint> points { { 0.0f, 1.0f } };
    for (int i = 1; i < n; ++i)
    {
        const auto x = (float) i / (float) n;
        points.push_back ({ x, i % 2 == 1 ? 1.0f : 0.0f });
        points.push_back ({ x, i % 2 == 1 ? 0.0f : 1.0f });
    }
    points.push_back ({ 1.0f, n % 2 == 1 ? 1.0f : 0.0f });
    return points;
}

// n stairs rising from 1/n to 1.
inline std::vector<EnvelopePoint> stairs (int n)
{
    std::vector<EnvelopePoint> points { { 0.0f, 1.0f / (float) n } };
    for (int i = 1; i < n; ++i)
    {
        const auto x = (float) i / (float) n;
        points.push_back ({ x, (float) i / (float) n });
        points.push_back ({ x, (float) (i + 1) / (float) n });
    }
    points.push_back ({ 1.0f, 1.0f });
    return points;
}

inline const std::vector<EnvelopeShape>& envelopeShapes()
{
    static const std::vector<EnvelopeShape> shapes {
        { "Ramp Down", { { 0.0f, 1.0f }, { 1.0f, 0.0f } } },
        { "Ramp Up", { { 0.0f, 0.0f }, { 1.0f, 1.0f } } },
        { "Pluck", { { 0.0f, 1.0f }, { 1.0f, 0.0f, -0.8f } } },
        { "Slow Swell", { { 0.0f, 0.0f }, { 1.0f, 1.0f, -0.6f } } },
        { "Triangle", { { 0.0f, 0.0f }, { 0.5f, 1.0f }, { 1.0f, 0.0f } } },
        { "Sidechain Pump", { { 0.0f, 0.0f }, { 0.45f, 1.0f, 0.6f }, { 1.0f, 1.0f } } },
        { "Eighth Gate", gateSteps (8) },
        { "Four Stairs", stairs (4) },
    };
    return shapes;
}

//==============================================================================
// Chord sets ("QORD"). A set with keys maps each key to a chord of its own
// (multi mode); a set without keys is one chord around C3 (60) that every
// key plays moved to it (single mode).
struct KeyChord
{
    int key;
    std::vector<int> notes;
};

struct ChordSet
{
    const char* name;
    std::vector<KeyChord> keys;
    std::vector<int> singleChord = {};
};

inline const std::vector<ChordSet>& chordSets()
{
    static const std::vector<ChordSet> sets {
        // The white keys C3..B3 play the seventh chords of C major.
        { "C Major Sevenths",
          { { 60, { 60, 64, 67, 71 } }, { 62, { 62, 65, 69, 72 } }, { 64, { 64, 67, 71, 74 } },
            { 65, { 65, 69, 72, 76 } }, { 67, { 67, 71, 74, 77 } }, { 69, { 69, 72, 76, 79 } },
            { 71, { 71, 74, 77, 81 } } } },
        // The white keys A2..G3 play the triads of A natural minor.
        { "A Minor Triads",
          { { 57, { 57, 60, 64 } }, { 59, { 59, 62, 65 } }, { 60, { 60, 64, 67 } }, { 62, { 62, 65, 69 } },
            { 64, { 64, 67, 71 } }, { 65, { 65, 69, 72 } }, { 67, { 67, 71, 74 } } } },
        // A two-five-one in C on C3, D3 and G3, voiced for the left hand.
        { "Jazz Two Five One",
          { { 62, { 50, 60, 65, 69 } }, { 67, { 55, 65, 69, 71, 76 } }, { 60, { 48, 59, 64, 67, 69 } } } },
        // Ninth chords on the black keys of one octave, for soul pads.
        { "Neo Soul Ninths",
          { { 61, { 49, 61, 65, 68, 75 } }, { 63, { 51, 63, 66, 70, 77 } }, { 66, { 54, 66, 70, 73, 80 } },
            { 68, { 56, 68, 71, 75, 82 } }, { 70, { 58, 70, 73, 77, 84 } } } },
        { "Minor Seventh Stab", {}, { 60, 63, 67, 70 } },
        { "Power Fifths", {}, { 48, 55, 60 } },
    };
    return sets;
}
} // namespace pyx::factory
