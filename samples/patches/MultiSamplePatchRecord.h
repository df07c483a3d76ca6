#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <vector>

// A multisample patch in memory: what one sampler slot plays, as a list of
// zone entries (sample file, key and velocity range, root key) and a list of
// parameter sets (the per-zone values of the zone's sound controls). It is
// copied by value; it lives for one save, load or copy.
struct MultiSamplePatchRecord
{
    // One zone entry. Ranges are inclusive MIDI notes and velocities.
    struct Zone
    {
        int rootKey = 60;
        int lowVelocity = 0;
        int highVelocity = 127;
        int lowKey = 0;
        int highKey = 127;
        juce::String path;         // full path of the sample file
        bool excluded = false;     // the file is missing: never written, never loaded
        juce::String parameterSetId;
        int routingId = -1;        // the zone's row in the slot's display order, -1 for none
    };

    // The values a parameter set holds, in the order of the patch file's
    // "Param" attributes. Floats are normalised parameter values, flags 0 or 1.
    enum Value
    {
        end, filter, filterBypass, fine, gain, gainEnv, hipass, keyTrackAmount, loop, loopStart, mute, octave,
        pan, pitchCoarse, pitchFine, retrig, reverse, semi, solo, start, velocitySensitivity, xFade,
        MSfine, MSgain, MSoctave, MSpan, MSsemi, MSoneShot, MSnoteOff, MSwidth,
        numValues
    };

    struct ValueInfo
    {
        const char* attribute;
        bool isFlag;
        float defaultValue;
        bool read; // taken back from a patch file; the slot-level ten are not
    };

    static const std::array<ValueInfo, numValues> values;

    struct ParameterSet
    {
        ParameterSet(); // every value at its default

        float& operator[] (Value v) noexcept { return value[(size_t) v]; }
        float operator[] (Value v) const noexcept { return value[(size_t) v]; }
        bool isOn (Value v) const noexcept { return value[(size_t) v] > 0.5f; }

        juce::String id;
        std::array<float, numValues> value {};
    };

    juce::String name;
    std::vector<Zone> zones;
    std::vector<ParameterSet> parameterSets;
    bool failed = false;   // the patch file could not be read
    juce::String filePath; // a label carried along, never stored in the XML
};

// The "PYXv2MultiSamplePatch" element of a patch. Sample paths inside
// baseFolder are stored relative to it; a file outside it keeps its full
// path, so that reading never has to climb out of the base folder.
std::unique_ptr<juce::XmlElement> writeMultiSamplePatch (const MultiSamplePatchRecord& patch, const juce::File& baseFolder);

// Reads a patch element (any tag; null gives an empty record). Sample paths
// resolve against baseFolder; a zone whose file is missing is excluded.
// Values are held in their ranges: normalised ones in 0..1 (one that is
// missing or no number reads as its default), keys and velocities in 0..127,
// routing ids in -1..127.
MultiSamplePatchRecord readMultiSamplePatch (const juce::XmlElement* root, const juce::File& baseFolder);

// The local file a stored sample or patch path stands for; path is rewritten
// in place with '/' separators and Windows program-data paths re-rooted at
// the shared maker folder. A path starting with '~' or '/' is absolute; any
// other is relative to baseFolder, ".." steps climbing out of it included.
juce::File resolveSamplePath (juce::String& path, const juce::File& baseFolder);

// Reads a ".MSPr" file; a missing or unparsable one gives a failed record.
// Zone paths resolve against the patch's ".samples" sibling folder, where a
// collecting save puts the samples; unless samplesNextToPatch is set, a
// path whose file is not there resolves against the shared data folder.
MultiSamplePatchRecord readMultiSamplePatchFile (const juce::String& path, bool samplesNextToPatch);
