/*
 * Holds a fixed table of synthesizer sounds as plain data and hands it out by const reference from
 * factorySounds(). A row is a FactorySound: a few labels, then lists of settings, modulation
 * routings, arpeggiator notes and chord notes, written as nested braces whose meaning depends on
 * position. Setting's constructors turn each brace pair into either a number or a text, and the
 * two arpeggio functions compute note patterns that would be tedious to type. The table is built
 * on the first call and shared by later ones. The strings are held as bare pointers to literals,
 * so nothing here owns or frees text.
 */
#pragma once

// The factory sounds as tables: each row sets one parameter, by ID and real
// value, to something other than the init sound's value. The generator starts
// every sound from a fresh instance (the init sound), applies its rows and
// saves it with its metadata.

#include <array>
#include <vector>

namespace pyx::factory
{
// A value in the parameter's own units, or one of its value texts ("Mogy - LP").
struct Setting
{
    // The type of the literal picks the constructor: 2.5f comes here, 5 goes to the int overload
    // and "LP 12" to the text one. A plain 2.5 is a double, which converts equally well to float
    // and int, so it would not compile; fractional values need the f suffix. The constructors must
    // stay non-explicit, because the table's rows build settings from bare brace pairs.
    Setting (const char* idToSet, float realValue) : id (idToSet), value (realValue) {}
    // Needed for whole numbers, above all for a literal 0 as in { "FilterEnvSustain", 0 }: without
    // an exact int match, 0 could become a float or a null text pointer, and the call would be
    // ambiguous. The number is stored as a float, so 24 becomes 24.0f.
    Setting (const char* idToSet, int realValue) : id (idToSet), value ((float) realValue) {}
    // Leaves value at 0.0f, which means nothing for such a row. A null valueText would give the
    // same contents as a numeric setting of 0.
    Setting (const char* idToSet, const char* valueText) : id (idToSet), text (valueText) {}

    // Not copied, so it must outlive the setting; a string literal does, while the characters of a
    // temporary string would leave this dangling.
    const char* id;
    // Meaningful only while text is nullptr.
    float value = 0.0f;
    // Tells the two kinds of setting apart, so it has to be tested before value is used: {
    // "typeFilter0", "4-Pole" } has a text, { "oscGainOsc0", -4 } has nullptr here and -4.0f in
    // value.
    const char* text = nullptr;
};

// A modulation-matrix slot: source, destination, depth -1 .. 1.
struct Routing
{
    // Sources are written by display name, and the numbering differs from the parameter IDs: rows
    // that route "LFO 1" configure it through depthLFO0 and rateLFO0, and "LFO 2" goes with
    // depthLFO1. "Mod Env 1" is the exception, since its IDs also say ModEnv1.
    const char* source;
    // Counts from one as well: "Osc 1 Sync" belongs with syncOsc0 and "Filter 1 Freq" with
    // freqFilter0.
    const char* destination;
    // The sign carries the direction; the only negative depth in the table is the -0.25 on "Osc 1
    // Pitch Coarse" in Phase Dive Drone. The range is a convention that this struct does not
    // enforce.
    float depth;
};

// One arpeggiator note: step 0..63, held note 0..5, octave -1..1, length in steps.
struct ArpNote
{
    // Four ints filled by position, so two swapped numbers still compile. { 4, 1, -1, 2 } reads as
    // step 4, the second held note, one octave down, two steps long. The limits are not checked
    // here.
    int step, pitch, octave, length;
};

// An aggregate filled by position: a field inserted or moved here shifts the meaning of every row
// below. The last three fields have defaults, so a row may stop after its settings, but one that
// needs a later field must fill those before it, as Climbing Arp passes {} for routings to reach
// arpeggio and the chord sounds pass {}, {} to reach chord.
struct FactorySound
{
    const char* folder;   // below "Factory/PYX 2 Factory"
    // No two rows share a folder and name; keep that so when adding one, since the table itself
    // does not look for duplicates.
    const char* name;
    // Written separately from folder and not derived from it: the folder "Basses" goes with the
    // category "Bass", while "Keys" and "FX" are the same in both.
    const char* category;
    // This list and the two after it may be empty, as the first two are for the template.
    std::vector<const char*> subCategories;
    std::vector<const char*> genres;
    std::vector<const char*> tags;
    // 0 for the template and 3 to 5 for the other rows.
    int rating;
    // Each main oscillator's table below "Waves/Factory/Main Osc"; nullptr
    // keeps the init table.
    std::array<const char*, 3> wavetables;
    // Kept in the order written. IDs count from zero, so Osc0 goes with wavetables[0]. A row that
    // names a second or third table also sets numVoicesOsc1 or numVoicesOsc2, and a row that
    // leaves the entry nullptr sets nothing for that oscillator. Likewise each InsertFx switched
    // on by its Active setting comes with a DryWet value. An empty list, as in the template,
    // changes nothing.
    std::vector<Setting> settings;
    // The explicit default lets a row end at its settings. Each row that routes an LFO also sets
    // that LFO's depth parameter to 100 among its settings.
    std::vector<Routing> routings = {};
    // Holds the pattern only. Both rows that fill it also set ArpOnOff to 1, and set arp_host_sync
    // to 0 together with their own arp_bpm, so pattern and switches have to be edited together.
    std::vector<ArpNote> arpeggio = {};
    // Absolute note numbers, not intervals: 60, 63, 67, 70 lie 0, 3, 7 and 10 semitones above C3,
    // and 48, 55, 60, 67 lie at -12, -5, 0 and 7. Both rows that fill it also set QordActive to 1
    // and qord_multimode_on to 0.
    std::vector<int> chord = {}; // the chord memory's chord around C3 (60), played from any key
};

// The second const fixes the pointer itself, and inline gives all including sources one shared
// object.
inline const char* const author = "Orvanelworks";
// A relative path without a slash at either end; with a row's folder below it, a lead belongs in
// "Factory/PYX 2 Factory/Leads".
inline const char* const bankFolder = "Factory/PYX 2 Factory";

// A sixteen-step climb over three held notes, the second bar an octave up.
inline std::vector<ArpNote> climbingArpeggio()
{
    std::vector<ArpNote> notes;
    // Indices into the held notes, not semitones, so the tune depends on the keys played. Only the
    // first three of the six possible positions are used.
    const int pitches[] = { 0, 1, 2, 1 };
    // The pitch cycle repeats every four steps while the octave changes once, at step 8: step 6
    // gives { 6, 2, 0, 1 } and step 8 gives { 8, 0, 1, 1 }. Each step gets exactly one note of
    // length one, so notes neither overlap nor leave an empty step.
    for (int step = 0; step < 16; ++step)
        notes.push_back ({ step, pitches[step % 4], step < 8 ? 0 : 1, 1 });
    return notes;
}

// Octave jumps: low, middle, high, middle on each step.
inline std::vector<ArpNote> bouncingArpeggio()
{
    std::vector<ArpNote> notes;
    // Indexed by step % 4, so each octave holds for one step and the whole jump takes four.
    const int octaves[] = { -1, 0, 1, 0 };
    // Integer division holds one pitch for four steps, and % 3 wraps it: steps 0-3 use held note
    // 0, 4-7 note 1, 8-11 note 2, and 12-15 note 0 again. The first note of each group lasts two
    // steps and so overlaps the next: step 4 gives { 4, 1, -1, 2 }, still sounding when { 5, 1, 0,
    // 1 } starts an octave higher.
    for (int step = 0; step < 16; ++step)
        notes.push_back ({ step, (step / 4) % 3, octaves[step % 4], step % 4 == 0 ? 2 : 1 });
    return notes;
}

// Being inline, it has one table for the whole program, whichever source calls it. Callers get a
// view and not a copy, and references to rows stay good because the const vector never grows.
inline const std::vector<FactorySound>& factorySounds()
{
    // Initialised once, on the first call, even if several threads arrive together; the arpeggio
    // functions run only then. The wavetable braces fill a three-entry array, so a fourth name
    // would not compile and an omitted one would become nullptr. In Rubber FM Bass the second
    // oscillator is the one named by FMsourceOsc0, and its own gain of -61 is the lowest in the
    // table.
    static const std::vector<FactorySound> sounds {
        //======================================================================
        // Templates
        { "Templates", "- INIT -", "Template", {}, {}, { "Init" }, 0, { nullptr, nullptr, nullptr }, {} },

        //======================================================================
        // Leads
        { "Leads", "A Beautiful Dread Lead", "Lead", { "Mono", "Unison" }, { "Cinematic", "Electronic" },
          { "Legato", "Vibrato", "Wide" }, 5,
          { "Analog/- Saw -.wav", "Analog/Square.wav", nullptr },
          { { "numVoicesOsc0", 5 }, { "detuneOsc0", 28 }, { "oscGainOsc0", -9 },
            { "numVoicesOsc1", 1 }, { "octaveOsc1", -1 }, { "oscGainOsc1", -13 },
            { "typeFilter0", "Mogy - LP" }, { "freqFilter0", 1800 }, { "resFilter0", 2.5f }, { "driveFilter0", 25 },
            { "envFilter0", 35 }, { "KeyTrackFilter0", 40 },
            { "FilterEnvAttack", 0.01f }, { "FilterEnvDecay", 0.7f }, { "FilterEnvSustain", 35 }, { "FilterEnvRelease", 0.4f },
            { "AmpEnvAttack", 0.01f }, { "AmpEnvRelease", 0.35f },
            { "depthLFO0", 100 }, { "rateLFO0", 5.2f }, { "delayLFO0", 0.45f },
            { "mono", 1 }, { "legato", 1 }, { "portamento", 90 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 22 },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 24 } },
          { { "LFO 1", "Osc 1 Pitch Fine", 0.12f }, { "LFO 1", "Osc 2 Pitch Fine", 0.12f } } },

        { "Leads", "Glass Sync Lead", "Lead", { "Mono", "Sync" }, { "Synthwave", "Pop" }, { "Bright", "Sweep" }, 4,
          { "Analog/Pulse 25.wav", "Analog/Triangle.wav", nullptr },
          { { "syncOsc0", 35 }, { "oscGainOsc0", -11 }, { "numVoicesOsc1", 1 }, { "octaveOsc1", 1 }, { "oscGainOsc1", -18 },
            { "typeFilter0", "2-Pole Vintage" }, { "freqFilter0", 5200 }, { "resFilter0", 1.5f },
            { "ModEnv1Attack", 0.002f }, { "ModEnv1Decay", 0.9f }, { "ModEnv1Sustain", 0 },
            { "AmpEnvRelease", 0.25f }, { "mono", 1 },
            { "InsertFx2Active", 1 }, { "InsertFx2DryWet", 35 },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 18 } },
          { { "Mod Env 1", "Osc 1 Sync", 0.55f } } },

        { "Leads", "Square Hop Lead", "Lead", { "Poly", "Short" }, { "Chiptune", "Pop" }, { "Retro", "Vibrato" }, 3,
          { "Analog/Square.wav", "Analog/Pulse 10.wav", nullptr },
          { { "oscGainOsc0", -12 }, { "numVoicesOsc1", 1 }, { "semiOsc1", 7 }, { "octaveOsc1", 1 }, { "oscGainOsc1", -22 },
            { "AmpEnvDecay", 0.5f }, { "AmpEnvSustain", 60 }, { "AmpEnvRelease", 0.12f },
            { "depthLFO0", 100 }, { "rateLFO0", 7.5f }, { "typeLFO0", "TRIANGLE" },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 30 } },
          { { "LFO 1", "Osc 1 Pitch Fine", 0.2f } } },

        //======================================================================
        // Pads
        { "Pads", "Slow Morph Pad", "Pad", { "Evolving", "Long" }, { "Ambient", "Cinematic" }, { "Morph", "Warm" }, 5,
          { "3D Wavetables/Harmonic Sweep.wav", "3D Wavetables/Saw To Square.wav", nullptr },
          { { "numVoicesOsc0", 3 }, { "detuneOsc0", 22 }, { "oscGainOsc0", -12 }, { "morphOsc0", 20 },
            { "numVoicesOsc1", 3 }, { "octaveOsc1", 1 }, { "detuneOsc1", 30 }, { "oscGainOsc1", -18 },
            { "typeFilter0", "LP 12" }, { "freqFilter0", 2400 }, { "resFilter0", 1.2f },
            { "AmpEnvAttack", 1.6f }, { "AmpEnvRelease", 2.8f },
            { "depthLFO0", 100 }, { "rateLFO0", 0.12f }, { "typeLFO0", "TRIANGLE" },
            { "depthLFO1", 100 }, { "rateLFO1", 0.07f },
            { "InsertFx1Active", 1 }, { "InsertFx1DryWet", 40 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 45 } },
          { { "LFO 1", "Osc 1 Morph", 0.6f }, { "LFO 2", "Osc 2 Morph", 0.5f }, { "LFO 2", "Filter 1 Freq", 0.15f } } },

        { "Pads", "Velour Strings", "Pad", { "Unison", "Soft" }, { "Cinematic", "Pop" }, { "Strings", "Wide" }, 4,
          { "Analog/- Saw -.wav", "Analog/- Saw -.wav", nullptr },
          { { "numVoicesOsc0", 7 }, { "detuneOsc0", 40 }, { "oscGainOsc0", -14 },
            { "numVoicesOsc1", 5 }, { "octaveOsc1", -1 }, { "detuneOsc1", 35 }, { "oscGainOsc1", -18 },
            { "typeFilter0", "Ober - LP" }, { "freqFilter0", 1500 }, { "resFilter0", 0.8f }, { "envFilter0", 15 },
            { "FilterEnvAttack", 0.8f }, { "FilterEnvDecay", 2.0f }, { "FilterEnvSustain", 50 },
            { "AmpEnvAttack", 0.7f }, { "AmpEnvRelease", 1.9f },
            { "InsertFx1Active", 1 }, { "InsertFx1DryWet", 35 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 38 } } },

        { "Pads", "Vowel Choir Pad", "Pad", { "Evolving", "Vocal" }, { "Ambient", "Experimental" }, { "Formant" }, 4,
          { "Analog/Pulse 25.wav", "Analog/- Saw -.wav", nullptr },
          { { "numVoicesOsc0", 3 }, { "detuneOsc0", 18 }, { "oscGainOsc0", -12 },
            { "numVoicesOsc1", 3 }, { "detuneOsc1", 25 }, { "oscGainOsc1", -15 },
            { "typeFilter0", "Vowel 2" }, { "freqFilter0", 900 }, { "resFilter0", 3 },
            { "AmpEnvAttack", 0.9f }, { "AmpEnvRelease", 2.2f }, { "outGain", -3 },
            { "depthLFO0", 100 }, { "rateLFO0", 0.25f }, { "typeLFO0", "TRIANGLE" },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 50 } },
          { { "LFO 1", "Filter 1 Freq", 0.35f } } },

        //======================================================================
        // Basses
        { "Basses", "Sub Pulse Bass", "Bass", { "Mono", "Short" }, { "House", "Techno" }, { "Punchy", "Sub" }, 5,
          { "Analog/Pulse 10.wav", "Analog/Sine.wav", nullptr },
          { { "octaveOsc0", -1 }, { "oscGainOsc0", -11 }, { "numVoicesOsc1", 1 }, { "octaveOsc1", -2 }, { "oscGainOsc1", -9 },
            { "typeFilter0", "Mogy - LP" }, { "freqFilter0", 320 }, { "resFilter0", 3 }, { "envFilter0", 55 },
            { "FilterEnvDecay", 0.22f }, { "FilterEnvSustain", 8 },
            { "AmpEnvDecay", 0.6f }, { "AmpEnvSustain", 70 }, { "AmpEnvRelease", 0.08f }, { "mono", 1 } } },

        { "Basses", "Rubber FM Bass", "Bass", { "Mono", "FM" }, { "Hip Hop", "Electronic" }, { "Bouncy" }, 4,
          { "Analog/Sine.wav", "Analog/Sine.wav", nullptr },
          { { "octaveOsc0", -1 }, { "oscGainOsc0", -6 }, { "FMsourceOsc0", "Osc 2" }, { "FMamountOsc0", 4 },
            { "numVoicesOsc1", 1 }, { "oscGainOsc1", -61 },
            { "ModEnv1Decay", 0.35f }, { "ModEnv1Sustain", 10 },
            { "AmpEnvDecay", 0.8f }, { "AmpEnvSustain", 55 }, { "AmpEnvRelease", 0.1f },
            { "mono", 1 }, { "legato", 1 }, { "portamento", 40 } },
          { { "Mod Env 1", "Osc 1 FM amount", 0.25f } } },

        { "Basses", "Driven Saw Bass", "Bass", { "Mono", "Distorted" }, { "Techno", "Drum & Bass" }, { "Gritty" }, 4,
          { "Analog/- Saw -.wav", "Analog/- Saw -.wav", nullptr },
          { { "octaveOsc0", -1 }, { "oscGainOsc0", -12 }, { "numVoicesOsc1", 1 }, { "octaveOsc1", -1 }, { "fineOsc1", 12 },
            { "oscGainOsc1", -12 },
            { "typeFilter0", "LP + Drive" }, { "freqFilter0", 600 }, { "resFilter0", 2 }, { "driveFilter0", 60 }, { "envFilter0", 40 },
            { "FilterEnvDecay", 0.3f }, { "FilterEnvSustain", 20 },
            { "AmpEnvRelease", 0.06f }, { "mono", 1 } } },

        //======================================================================
        // Keys
        { "Keys", "Velvet Tines", "Keys", { "Poly", "Soft" }, { "Soul", "Pop" }, { "Electric Piano" }, 5,
          { "Analog/Sine.wav", "Analog/Triangle.wav", nullptr },
          { { "oscGainOsc0", -9 }, { "FMamountOsc0", 10 }, { "numVoicesOsc1", 1 }, { "octaveOsc1", 1 }, { "oscGainOsc1", -24 },
            { "AmpEnvDecay", 2.2f }, { "AmpEnvSustain", 25 }, { "AmpEnvRelease", 0.5f }, { "AmpEnvVelocity", 60 },
            { "ModEnv1Decay", 0.6f }, { "ModEnv1Sustain", 5 },
            { "InsertFx1Active", 1 }, { "InsertFx1DryWet", 30 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 15 } },
          { { "Mod Env 1", "Osc 1 FM amount", 0.3f } } },

        { "Keys", "Drawbar Organ", "Keys", { "Poly", "Sustained" }, { "Rock", "Soul" }, { "Organ" }, 4,
          { "Analog/Sine.wav", "Analog/Sine.wav", "Analog/Sine.wav" },
          { { "oscGainOsc0", -12 }, { "numVoicesOsc1", 1 }, { "octaveOsc1", 1 }, { "oscGainOsc1", -14 },
            { "numVoicesOsc2", 1 }, { "octaveOsc2", 1 }, { "semiOsc2", 7 }, { "oscGainOsc2", -18 },
            { "AmpEnvAttack", 0.004f }, { "AmpEnvRelease", 0.06f }, { "outGain", -3 },
            { "InsertFx2Active", 1 }, { "InsertFx2DryWet", 40 } } },

        //======================================================================
        // Plucks
        { "Plucks", "Crystal Pluck", "Pluck", { "Poly", "Short" }, { "Trance", "Pop" }, { "Bright", "Delay" }, 5,
          { "Analog/Triangle.wav", "Analog/Pulse 25.wav", nullptr },
          { { "oscGainOsc0", -10 }, { "numVoicesOsc1", 3 }, { "detuneOsc1", 20 }, { "octaveOsc1", 1 }, { "oscGainOsc1", -16 },
            { "typeFilter0", "2-Pole" }, { "freqFilter0", 700 }, { "resFilter0", 2 }, { "envFilter0", 70 },
            { "FilterEnvDecay", 0.18f }, { "FilterEnvSustain", 0 },
            { "AmpEnvDecay", 0.45f }, { "AmpEnvSustain", 0 }, { "AmpEnvRelease", 0.3f },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 32 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 20 } } },

        { "Plucks", "Comb Harp", "Pluck", { "Poly", "Resonant" }, { "Ambient", "Experimental" }, { "Metallic" }, 3,
          { "Analog/- Saw -.wav", nullptr, nullptr },
          { { "oscGainOsc0", -14 },
            { "typeFilter0", "Comb" }, { "freqFilter0", 1200 }, { "resFilter0", 6 }, { "KeyTrackFilter0", 100 },
            { "AmpEnvDecay", 0.9f }, { "AmpEnvSustain", 0 }, { "AmpEnvRelease", 0.6f },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 35 } } },

        //======================================================================
        // Arps
        { "Arps", "Climbing Arp", "Arp", { "Sequence", "Short" }, { "Trance", "Synthwave" }, { "Arpeggiator" }, 5,
          { "Analog/Pulse 25.wav", "Analog/- Saw -.wav", nullptr },
          { { "oscGainOsc0", -5 }, { "numVoicesOsc1", 1 }, { "fineOsc1", 8 }, { "oscGainOsc1", -11 },
            { "typeFilter0", "Mogy - LP" }, { "freqFilter0", 1400 }, { "resFilter0", 2.5f }, { "envFilter0", 45 },
            { "FilterEnvDecay", 0.2f }, { "FilterEnvSustain", 10 },
            { "AmpEnvDecay", 0.3f }, { "AmpEnvSustain", 20 }, { "AmpEnvRelease", 0.15f },
            { "ArpOnOff", 1 }, { "arp_host_sync", 0 }, { "arp_bpm", 124 }, { "arp_gate_length", 0.6f },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 28 } },
          {}, climbingArpeggio() },

        { "Arps", "Octave Bounce", "Arp", { "Sequence", "Mono" }, { "House", "Electronic" }, { "Arpeggiator", "Bass" }, 4,
          { "Analog/Square.wav", nullptr, nullptr },
          { { "oscGainOsc0", -4 }, { "subOsc0", 40 },
            { "typeFilter0", "4-Pole" }, { "freqFilter0", 900 }, { "resFilter0", 3 }, { "envFilter0", 50 },
            { "FilterEnvDecay", 0.15f }, { "FilterEnvSustain", 5 },
            { "AmpEnvDecay", 0.25f }, { "AmpEnvSustain", 30 }, { "AmpEnvRelease", 0.1f },
            { "ArpOnOff", 1 }, { "arp_host_sync", 0 }, { "arp_bpm", 118 }, { "arp_gate_length", 0.5f },
            { "InsertFx2Active", 1 }, { "InsertFx2DryWet", 25 } },
          {}, bouncingArpeggio() },

        //======================================================================
        // Chords
        { "Chords", "Minor Seventh Stab", "Chord", { "Stab", "Short" }, { "House", "Techno" }, { "Chord Memory" }, 5,
          { "Analog/- Saw -.wav", "Analog/Square.wav", nullptr },
          { { "numVoicesOsc0", 3 }, { "detuneOsc0", 25 }, { "oscGainOsc0", -12 }, { "numVoicesOsc1", 1 }, { "oscGainOsc1", -18 },
            { "typeFilter0", "LP 12" }, { "freqFilter0", 1100 }, { "resFilter0", 1.5f }, { "envFilter0", 50 },
            { "FilterEnvDecay", 0.25f }, { "FilterEnvSustain", 10 },
            { "AmpEnvDecay", 0.4f }, { "AmpEnvSustain", 15 }, { "AmpEnvRelease", 0.25f },
            { "QordActive", 1 }, { "qord_multimode_on", 0 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 30 } },
          {}, {}, { 60, 63, 67, 70 } },

        { "Chords", "Open Fifths Brass", "Chord", { "Brass", "Sustained" }, { "Cinematic", "Synthwave" }, { "Chord Memory" }, 4,
          { "Analog/- Saw -.wav", nullptr, nullptr },
          { { "numVoicesOsc0", 2 }, { "detuneOsc0", 15 }, { "oscGainOsc0", -16 },
            { "typeFilter0", "Mogy - LP" }, { "freqFilter0", 700 }, { "resFilter0", 1 }, { "envFilter0", 40 },
            { "FilterEnvAttack", 0.12f }, { "FilterEnvDecay", 0.6f }, { "FilterEnvSustain", 40 },
            { "AmpEnvAttack", 0.06f }, { "AmpEnvRelease", 0.4f }, { "outGain", -4 },
            { "QordActive", 1 }, { "qord_multimode_on", 0 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 30 } },
          {}, {}, { 48, 55, 60, 67 } },

        //======================================================================
        // FX
        { "FX", "Random Bleeps", "FX", { "Random", "Mono" }, { "Experimental", "Electronic" }, { "Sample & Hold" }, 3,
          { "Analog/Sine.wav", nullptr, nullptr },
          { { "oscGainOsc0", -10 }, { "octaveOsc0", 1 },
            { "depthLFO0", 100 }, { "rateLFO0", 8 }, { "typeLFO0", "S/H" },
            { "AmpEnvRelease", 0.5f },
            { "InsertFx4Active", 1 }, { "InsertFx4DryWet", 45 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 35 } },
          { { "LFO 1", "Osc 1 Pitch Coarse", 0.5f } } },

        { "FX", "Phase Dive Drone", "FX", { "Evolving", "Long" }, { "Cinematic", "Experimental" }, { "Drone", "Phaser" }, 3,
          { "3D Wavetables/PWM.wav", "Analog/- Saw -.wav", nullptr },
          { { "numVoicesOsc0", 4 }, { "detuneOsc0", 45 }, { "oscGainOsc0", -14 }, { "octaveOsc0", -1 },
            { "numVoicesOsc1", 1 }, { "octaveOsc1", -2 }, { "oscGainOsc1", -18 },
            { "typeFilter0", "Phase 2" }, { "freqFilter0", 800 }, { "resFilter0", 4 },
            { "ModEnv1Attack", 3 }, { "ModEnv1Decay", 4 }, { "ModEnv1Sustain", 0 },
            { "depthLFO0", 100 }, { "rateLFO0", 0.3f },
            { "AmpEnvAttack", 0.8f }, { "AmpEnvRelease", 3 },
            { "InsertFx2Active", 1 }, { "InsertFx2DryWet", 50 },
            { "InsertFx3Active", 1 }, { "InsertFx3DryWet", 40 } },
          { { "Mod Env 1", "Osc 1 Pitch Coarse", -0.25f }, { "LFO 1", "Osc 1 Morph", 0.7f }, { "LFO 1", "Filter 1 Freq", 0.3f } } },
    };
    // The table lives until static objects are destroyed at exit, so the destructor of a static
    // object built before the first call must not use it.
    return sounds;
}
} // namespace pyx::factory
