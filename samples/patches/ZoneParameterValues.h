#pragma once

#include "core/parameters/sections/SamplerOscParameters.h"
#include "samples/patches/MultiSamplePatchRecord.h"

class PluginParameter;

// The parameter of a zone that a patch value belongs to ("gain" is the
// zone's "oscGain", "MSoneShot" its "onShot", ...); null while the zone has
// no parameters.
PluginParameter* findZoneParameter (const SamplerZoneParameters& zone, MultiSamplePatchRecord::Value value);

// Puts a patch zone's values into a zone's parameters through their value
// setters, which tell the parameters' listeners of real changes only: the
// twenty values a patch file carries per zone, then the five key, velocity
// and root-key numbers (stored as plain numbers: a root key 60 stays 60).
// The slot-level ten (volume, pan, tuning, high-pass, filter routing and
// bypass, mute, solo) are left as they are. Runs on the loading thread.
void applyZoneToSamplerOscParameters (const MultiSamplePatchRecord::ParameterSet& values,
                                      SamplerZoneParameters& parameters, const MultiSamplePatchRecord::Zone& zone);

// A zone's key, velocity or root-key number: its parameter holds it plain.
int plainZoneNumber (const PluginParameter* parameter, int fallback);
