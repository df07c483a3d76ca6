#pragma once

#include "core/parameters/SynthLayout.h"

#include "core/parameters/sections/EnvelopeParameters.h"
#include "core/parameters/sections/FilterParameters.h"
#include "core/parameters/sections/GEnvParameters.h"
#include "core/parameters/sections/LfoParameters.h"
#include "core/parameters/sections/OscParameters.h"
#include "core/parameters/sections/SamplerOscParameters.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

class FloatParameterMod;
class PluginParameter;
class PyxGEnv;
class PyxModulationSource;
struct LevelMeterSource;

// What a voice uses of the processor that owns it: the parameter records it
// reads, the processor's graphical-envelope curves, the host's position, the
// oscillator meters and the arpeggiator's modulation lanes. The processor
// fills one and every voice refers to it for its whole life.
struct PyxVoiceContext
{
    static constexpr int numEnvelopes = pyx::layout::envelopes;
    static constexpr int numSoundSources = pyx::layout::soundSources; // main oscillators, then sampler slots

    // Every parameter, in the host's order, is offered to the voices'
    // matrices as a destination.
    juce::AudioProcessor* processor = nullptr;

    std::array<OscParameters*, pyx::layout::mainOscillators> mainOscillators {};
    std::array<MultiSamplePatchData*, pyx::layout::samplerSlots> samplerSlots {};
    std::array<FilterParameters*, pyx::layout::filterSlots> filters {};
    std::array<LfoParameters*, pyx::layout::lfos> lfos {};
    // "Amp Env", "Filter Env", "Mod Env 1" .. "Mod Env 4".
    std::array<EnvelopeParameters*, numEnvelopes> envelopes {};
    std::array<GEnvParameters*, pyx::layout::gEnvs> gEnvParameters {};
    // The curves the user edits; every voice copies them before playing.
    std::array<PyxGEnv*, pyx::layout::gEnvs> gEnvs {};

    PluginParameter* envDrift = nullptr;       // "EnvDrift", 0..100
    PluginParameter* keytrackCenter = nullptr; // "keytrackCenter", 0..127
    PluginParameter* filtersParallel = nullptr;
    FloatParameterMod* filterMasterFreq = nullptr;
    FloatParameterMod* filterMasterRes = nullptr;

    // The host's tempo, meter, position and transport, kept once per block.
    const juce::AudioPlayHead::CurrentPositionInfo* hostPosition = nullptr;

    // Left and right meter of each sound source, in that order (2 * numSoundSources records).
    LevelMeterSource* oscillatorMeters = nullptr;

    // The arpeggiator's lanes 1 and 2; absent while there is no arpeggiator.
    std::array<PyxModulationSource*, 2> arpLanes {};
};
