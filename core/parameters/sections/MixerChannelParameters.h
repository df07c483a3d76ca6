#pragma once

#include "core/dsp/BlockRamp.h"

#include <array>

namespace juce
{
class AudioProcessor;
}

class BoolParameter;
class IntParameter;
class FloatParameterMod;
class PanParameterMod;
class PluginParameter;

// The mixer channel of one sound source (a main oscillator or a sampler zone):
// level, pan, filter routing, tuning, tracking and retrigger, plus the
// multisample-wide counterparts. The pointers do not own their parameters:
// registered parameters belong to the processor, those of an unregistered
// channel to the record that holds the channel.
//
// The field order is the order of creation.
struct MixerChannelParameters
{
    BoolParameter* solo = nullptr;
    BoolParameter* mute = nullptr;
    PanParameterMod* pan = nullptr;
    PanParameterMod* MSpan = nullptr;
    FloatParameterMod* oscGain = nullptr;
    FloatParameterMod* MSGain = nullptr;
    FloatParameterMod* oscGainEnv = nullptr;
    FloatParameterMod* filter = nullptr;
    BoolParameter* filterBypass = nullptr;
    IntParameter* vco = nullptr;
    IntParameter* octave = nullptr;
    IntParameter* semi = nullptr;
    IntParameter* fine = nullptr;
    IntParameter* MSoctave = nullptr;
    IntParameter* MSsemi = nullptr;
    IntParameter* MSfine = nullptr;
    FloatParameterMod* velocity = nullptr;
    FloatParameterMod* keyTrack = nullptr;
    FloatParameterMod* pitchCoarse = nullptr;
    FloatParameterMod* pitchFine = nullptr;
    BoolParameter* retrig = nullptr;
    BoolParameter* onShot = nullptr;
    BoolParameter* noteOff = nullptr;
    FloatParameterMod* MSwidth = nullptr;
};

// The four per-block ramps of a mixer channel, which the block processing
// renders into the channel's gain, pan, filter-balance and pitch-ratio buffers.
struct MixerChannelRamps
{
    BlockRamp gain;
    BlockRamp pan;
    BlockRamp filterBalance;
    BlockRamp pitch;
};

// Hands the nine channel parameters that are not registered with the section
// to the processor, in their fixed host order: vco, MSpan, MSGain, MSoctave,
// MSsemi, MSfine, onShot, noteOff, MSwidth.
void registerLateMixerParameters (juce::AudioProcessor& processor, MixerChannelParameters& channel);

// The 23 channel parameters an oscillator copy or reset carries over: all
// but "filterBypass", which stays with its oscillator, in the field order.
std::array<PluginParameter*, 23> getCarriedChannelParameters (const MixerChannelParameters& channel);

// Sets each destination parameter to the stored value of the source
// parameter at the same position, through its value setter; null entries
// are skipped.
void copyParameterValues (PluginParameter* const* destination, PluginParameter* const* source, size_t count);

template <size_t count>
void copyParameterValues (const std::array<PluginParameter*, count>& destination, const std::array<PluginParameter*, count>& source)
{
    copyParameterValues (destination.data(), source.data(), count);
}

// Gives the carried parameters of destination the stored (normalised) values
// of source's, through their value setters: their listeners hear of real
// changes, the host does not.
void copyCommonOscillatorParameters (MixerChannelParameters& destination, const MixerChannelParameters& source);

// Deletes the 24 parameters of a channel that was never registered with the
// host and clears its pointers.
void deleteMixerChannelParameters (MixerChannelParameters& channel);
