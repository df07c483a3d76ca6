/*
 * Creates the parameters of one mixer channel, registers them in two groups, copies their values
 * between channels and deletes them again. Creation fills the whole record but registers, on
 * request, only the first group; registerLateMixerParameters adds the rest. JUCE's processor owns
 * a parameter once it is added, so a channel that was never registered belongs to its holder and
 * ends with deleteMixerChannelParameters. A field added to the record has to be considered in each
 * of these steps.
 */
#include "core/parameters/sections/MixerChannelParameters.h"

#include "core/PyxAudioProcessor.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/IntParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/sections/SectionParameters.h"

namespace
{
// Mixer levels in dB: -10 dB sits at the middle of the control, and the bottom
// of the range shows as "-inf" because the block processing treats it as off.
void makeMixerLevel (FloatParameterMod& level)
{
    // The middle of a linear control would be -30.5 dB.
    level.setSkewForCentre (-10.0f);
    // The texts are keyed by whole numbers and findValueText takes the nearest one, so a level of
    // -60.8 dB also matches this entry.
    level.valueTexts[-61] = "-inf";
}

// Hands back the pointer it was given, so it can wrap a creation inside an assignment and keep the
// parameter's exact type.
template <typename Parameter>
Parameter* hiddenFromAutomation (Parameter* parameter)
{
    parameter->automatable = false;
    return parameter;
}

// The comma fold runs from left to right, so the argument order becomes the order of the host's
// parameters. No pointer may be null.
template <typename... Parameters>
void registerInOrder (juce::AudioProcessor& processor, Parameters*... parameters)
{
    (processor.addParameter (parameters), ...);
}

// Takes the pointers by reference so that the record's own fields become null. Deleting null does
// nothing, so a second call on the same record is harmless.
template <typename... Parameters>
void deleteAndClear (Parameters*&... parameters)
{
    ((delete parameters, parameters = nullptr), ...);
}
} // namespace

void PyxAudioProcessor::createMixerChannelParameters (MixerChannelParameters& block,
                                                      const juce::String& namePrefix,
                                                      const juce::String& idSuffix,
                                                      const juce::String& modulationDisplayPrefix,
                                                      const juce::String& modulationNamePrefix,
                                                      bool registerWithHost)
{
    const auto section = SectionParameters::withIdSuffix (*this, namePrefix, idSuffix);
    const auto& D = modulationDisplayPrefix;
    const auto& N = modulationNamePrefix;

    const auto toggle = [&section] (const char* key, const char* word, bool defaultValue)
    {
        return new BoolParameter (section.id (key), section.name (word), defaultValue);
    };
    const auto integer = [&section] (const char* key, const char* word, int minimum, int maximum)
    {
        return new IntParameter (section.id (key), section.name (word), minimum, maximum, 0, 1, {});
    };
    // Takes the modulation names separately from the host ID and name. Most callers build them
    // from N and D, but velocity and key track reuse their own ID and name, and MSwidth builds its
    // own from the ID suffix.
    const auto modulated = [&section] (const char* key, const char* word, const juce::String& idName,
                                       const juce::String& displayName, const char* label,
                                       float minimum, float maximum, float defaultValue)
    {
        return new FloatParameterMod (section.id (key), section.name (word), idName, displayName, label,
                                      minimum, maximum, defaultValue, true);
    };
    const auto pan = [&section, &D, &N] (const char* key, const char* word, const char* modulationWord)
    {
        return new PanParameterMod (section.id (key), section.name (word), N + modulationWord, D + modulationWord, {},
                                    0.0f, 100.0f, 50.0f, true);
    };

    block.solo = toggle ("solo", "Solo", false);
    block.mute = toggle ("mute", "Mute", false);
    block.pan = pan ("pan", "Pan", "Pan");
    block.MSpan = hiddenFromAutomation (pan ("MSpan", "MS Pan", "MSPan"));
    block.oscGain = modulated ("oscGain", "Volume", N + "Gain", D + "Volume", "dB", -61.0f, 0.0f, -10.0f);
    makeMixerLevel (*block.oscGain);
    block.MSGain = modulated ("MSGain", "MS Volume", N + "MSGain", D + "MSVolume", "dB", -61.0f, 0.0f, 0.0f);
    makeMixerLevel (*block.MSGain);
    hiddenFromAutomation (block.MSGain);
    block.oscGainEnv = hiddenFromAutomation (modulated ("oscGainEnv", "Gain (Env)", N + "Gain (Env)", D + "Gain (Env)", "", 0.0f, 1.0f, 0.0f));
    block.filter = modulated ("filter", "Filter", N + "Filter", D + "Filter", "%", 0.0f, 100.0f, 50.0f);
    block.filterBypass = toggle ("filterBypass", "Filter Bypass", false);
    block.vco = integer ("vco", "Vco", 0, 100);
    block.octave = integer ("octave", "Octave", -3, 3);
    block.semi = integer ("semi", "Semi", -7, 7);
    block.fine = integer ("fine", "Fine", -99, 99);
    block.MSoctave = integer ("MSoctave", "MS Octave", -3, 3);
    block.MSsemi = integer ("MSsemi", "MS Semi", -7, 7);
    block.MSfine = integer ("MSfine", "MS Fine", -99, 99);
    block.velocity = modulated ("velocity", "Velocity", section.id ("velocity"), section.name ("Velocity"), "%", -100.0f, 100.0f, 0.0f);
    block.keyTrack = modulated ("keyTrack", "Key Track", section.id ("keyTrack"), section.name ("Key Track"), "%", 0.0f, 100.0f, 100.0f);
    block.pitchCoarse = modulated ("pitchCoarse", "Pitch Coarse", N + "Pitch Coarse", D + "Pitch Coarse", "%", -100.0f, 100.0f, 0.0f);
    block.pitchCoarse->forceActive = true;
    hiddenFromAutomation (block.pitchCoarse);
    block.pitchFine = hiddenFromAutomation (modulated ("pitchFine", "Pitch Fine", N + "Pitch Fine", D + "Pitch Fine", "%", -1.0f, 1.0f, 0.0f));
    block.retrig = toggle ("retrig", "Retrig", true);
    block.onShot = toggle ("onShot", "One Shot", false);
    block.noteOff = toggle ("noteOff", "Note Off", false);
    block.MSwidth = hiddenFromAutomation (modulated ("MSwidth", "MS Width", "MSWidth" + idSuffix, section.name ("MSWidth"), "%", -100.0f, 100.0f, 100.0f));

    // Fifteen of the 24 parameters are added here. The other nine stay unowned until
    // registerLateMixerParameters is called for the channel.
    if (registerWithHost)
        registerInOrder (*this, block.solo, block.mute, block.pan, block.oscGain, block.oscGainEnv,
                         block.filter, block.filterBypass, block.octave, block.semi, block.fine,
                         block.velocity, block.keyTrack, block.pitchCoarse, block.pitchFine, block.retrig);
}

// Call it once per channel, after the channel was created with registerWithHost set. JUCE numbers
// parameters as they are added, so the moment of this call, as well as the argument order, decides
// their host indices.
void registerLateMixerParameters (juce::AudioProcessor& processor, MixerChannelParameters& channel)
{
    registerInOrder (processor, channel.vco, channel.MSpan, channel.MSGain, channel.MSoctave,
                     channel.MSsemi, channel.MSfine, channel.onShot, channel.noteOff, channel.MSwidth);
}

// Copies normalised values, so a pair keeps its real value only if both parameters have the same
// range. setValue calls the listeners before the next pair is copied, so they can see a channel
// that is half old and half new.
void copyParameterValues (PluginParameter* const* destination, PluginParameter* const* source, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (destination[i] != nullptr && source[i] != nullptr)
            destination[i]->setValue (source[i]->getValue());
}

// Source and destination are paired by position in this list. It holds everything in the record
// but filterBypass, so a copy leaves the destination's bypass as it was. With more entries than
// the array size the code does not compile; with fewer, the last ones are null and the copy skips
// them.
std::array<PluginParameter*, 23> getCarriedChannelParameters (const MixerChannelParameters& c)
{
    return { c.solo, c.mute, c.pan, c.MSpan, c.oscGain, c.MSGain, c.oscGainEnv, c.filter,
             c.vco, c.octave, c.semi, c.fine, c.MSoctave, c.MSsemi, c.MSfine, c.velocity,
             c.keyTrack, c.pitchCoarse, c.pitchFine, c.retrig, c.onShot, c.noteOff, c.MSwidth };
}

void copyCommonOscillatorParameters (MixerChannelParameters& destination, const MixerChannelParameters& source)
{
    copyParameterValues (getCarriedChannelParameters (destination), getCarriedChannelParameters (source));
}

// Only for a channel whose parameters were not added to a processor, which would delete them a
// second time.
void deleteMixerChannelParameters (MixerChannelParameters& channel)
{
    auto& c = channel;
    deleteAndClear (c.solo, c.mute, c.pan, c.MSpan, c.oscGain, c.MSGain, c.oscGainEnv, c.filter,
                    c.filterBypass, c.vco, c.octave, c.semi, c.fine, c.MSoctave, c.MSsemi, c.MSfine,
                    c.velocity, c.keyTrack, c.pitchCoarse, c.pitchFine, c.retrig, c.onShot, c.noteOff,
                    c.MSwidth);
}
