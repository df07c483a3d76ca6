/*
 * Renders one synthesiser voice: oscillators and sampler slots feed two filter slots, then volume,
 * amplitude envelope and fades, and the result is added to the output. Note calls mostly set
 * flags, pending values and start states, which the next rendered span acts on. Within a span,
 * envelopes render first, the two modulation matrices run next, and the audio stages then read the
 * modulation buffers. One-shot sampler zones take a parallel path with its own buses and filter
 * banks, bypassing the amplitude envelope. A note may start while the voice still fades out; it is
 * then held back until the fade ends.
 */
#include "engine/voice/PyxVoice.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/dsp/LevelMeterSource.h"
#include "core/dsp/VectorOps.h"
#include "core/plugin/PlayHeadPosition.h"
#include "engine/modulation/ParameterModulation.h"
#include "engine/modulation/VelocityAmount.h"
#include "engine/voice/PyxSynth.h"
#include "engine/voice/RandomFloat.h"

#include <algorithm>
#include <cmath>

using namespace pyx::modulation;
using namespace pyx::parameters;

namespace
{
const char* const envelopeNames[] = { "Amp Env", "Filter Env", "Mod Env 1", "Mod Env 2", "Mod Env 3", "Mod Env 4" };

// A released note starts the envelopes' releases in this order.
constexpr int releaseOrder[] = { PyxVoice::filterEnv, PyxVoice::ampEnv, 2, 3, 4, 5 };

// Upper clamp for the LFO shape parameter, so a larger stored value falls back to this shape
// instead of reaching setShape out of range.
constexpr int lastLfoShape = LFOGenerator::silent;
constexpr int lastEnvelopeStyle = PyxADSR::pyx1Analog;
// Ceiling for 1 plus the "Volume All" modulation; a gain of 10 is +20 dB.
constexpr float maximumVolumeGain = 10.0f;
// Drive at full normalised value; a modulated drive of 0.5 becomes 20.
constexpr float driveRangeDb = 40.0f;

// The host's tempo, meter, position and transport, with the values used
// without a host.
struct HostPosition
{
    // Without host information the defaults stay: 120 bpm, a denominator of 4, position 0 and not
    // playing. Since playing is false, nothing then asks for a lock to the host's position.
    explicit HostPosition (const juce::AudioPlayHead::CurrentPositionInfo* hostInfo)
        : info (hostInfo)
    {
        if (info == nullptr)
            return;

        bpm = info->bpm;
        denominator = info->timeSigDenominator;
        ppq = info->ppqPosition;
        playing = info->isPlaying;
    }

    // The musical position numSamples after the block's start, while the
    // host plays on at its tempo.
    double ppqAfter (int numSamples, double sampleRate) const noexcept
    {
        return info != nullptr ? advancePlayHeadPosition (*info, numSamples, sampleRate).ppqPosition : ppq;
    }

    // Borrowed from the processor context for the span of a call; the struct is made on the stack
    // wherever it is needed and not kept.
    const juce::AudioPlayHead::CurrentPositionInfo* info;
    double bpm = 120.0;
    int denominator = 4;
    double ppq = 0.0;
    bool playing = false;
};

// Not being global, the source belongs to one voice, and prepareModulation prepares it along with
// the voice's other modulators.
std::unique_ptr<PyxModulationSourceValue> createValueSource (const char* name)
{
    auto source = std::make_unique<PyxModulationSourceValue> (name, name);
    source->isGlobal = false;
    return source;
}

void addStereo (juce::AudioBuffer<float>& destination, const juce::AudioBuffer<float>& source, int numSamples)
{
    // Runs channel 1, then channel 0; both buffers need two channels.
    for (int channel = 2; --channel >= 0;)
        pyx::vec::addFrom (destination, channel, 0, source, channel, 0, numSamples);
}

// What adding first into second and then second into the bus gives, with
// second left as it was: first alone while second is silent, or the sum of
// both into a silent bus. False, having done nothing, in other cases.
bool passSeriesThrough (juce::AudioBuffer<float>& bus, const juce::AudioBuffer<float>& second,
                        const juce::AudioBuffer<float>& first, int numSamples)
{
    // hasBeenCleared reports a flag, not the actual samples. A buffer that holds zeros without the
    // flag just takes the longer route through the caller.
    if (second.hasBeenCleared())
    {
        addStereo (bus, first, numSamples);
        return true;
    }

    // The sum below overwrites the bus, so it may be used only when nothing has been mixed there
    // yet.
    if (! bus.hasBeenCleared() || first.hasBeenCleared())
        return false;

    for (int channel = 0; channel < 2; ++channel)
        pyx::vec::add (bus.getWritePointer (channel), second.getReadPointer (channel), first.getReadPointer (channel),
                       numSamples);
    return true;
}

// The parameters that a running envelope follows as they change.
std::array<PluginParameter*, 5> settingsOf (const EnvelopeParameters& record) noexcept
{
    // Style, velocity and amount are absent because a running envelope doesn't follow them: they
    // are read when it is triggered. The constructor listens to exactly this set, and
    // parameterChanged searches it.
    return { record.attack, record.decay, record.release, record.sustain, record.curve };
}

// The drive ramp starts at the bank's present amount, so the first moveDriveRamp glides from
// there. The ramp lasts one millisecond, for example 44 samples at 44100 Hz.
void prepareFilterBank (SynthFilterBank& bank, float sampleRate, int filterType)
{
    bank.prepare (sampleRate);
    bank.drive.prepare (sampleRate);

    bank.driveRamp.jumpTo (bank.drive.amount);
    bank.driveRamp.length = (int) (0.001f * sampleRate);

    bank.select (filterType);
}
} // namespace

//==============================================================================
PyxVoice::PyxVoice (const PyxVoiceContext& context, PyxSynth& owner, juce::PropertySet& settings)
    : processor (context), synth (owner)
{
    jassert (processor.processor != nullptr);

    for (auto& bank : filterBanks)
        buildFilterBank (bank);

    // Both matrices must exist before the calls below, which register sources and destinations
    // with them.
    modMatrix = std::make_unique<PyxModulationMatrix> (synth.modMatrixTree, false);
    macroMatrix = std::make_unique<PyxModulationMatrix> (synth.macroMatrixTree, false);
    random.setSeedRandomly();

    for (auto& osc : wavetableOscs)
        osc = std::make_unique<WavetableVoiceOsc> (PyxWavetable::Ptr(), &settings);

    for (auto& osc : samplerOscs)
        osc = std::make_unique<SamplerVoiceOsc>(); // with one zone player

    createVoiceDestinations();
    registerParameterDestinations();
    createLfos();
    createEnvelopes (settings);
    createGEnvs();
    registerWheels();
    createValueSources();
    registerArpLanes();

    // Connections are rebuilt after all sources and destinations have been registered, so that the
    // trees' entries can be matched against the full set.
    macroMatrix->rebuildConnections();
    modMatrix->rebuildConnections();

    forEachEnvelopeSetting ([this] (PluginParameter& parameter) { parameter.addListener (this); });
}

// The parameters belong to the processor, not to the voice. A listener left behind would be called
// on a destroyed object.
PyxVoice::~PyxVoice()
{
    forEachEnvelopeSetting ([this] (PluginParameter& parameter) { parameter.removeListener (this); });
}

// These three destinations belong to the voice and have no plugin parameter behind them. The
// matrices receive plain pointers, while the returned unique_ptr keeps each destination alive in
// its member.
void PyxVoice::createVoiceDestinations()
{
    const auto create = [this] (const char* name)
    {
        auto destination = std::make_unique<PyxModulationDestination> (name, name, false);
        destination->forceActive = true;
        modMatrix->addDestination (destination.get());
        macroMatrix->addDestination (destination.get());
        return destination;
    };

    volumeAll = create ("Volume All");
    pitchCoarseAll = create ("Pitch Coarse All");
    pitchFineAll = create ("Pitch Fine All");
}

// Sorts the plugin's parameters by type. Those that aren't modulation destinations are skipped,
// and the rest go to one or both matrices.
void PyxVoice::registerParameterDestinations()
{
    for (auto* parameter : processor.processor->getParameters())
    {
        auto* destination = dynamic_cast<PyxModulationDestination*> (parameter);

        if (destination == nullptr)
            continue;

        // A parameter that is both destination and source is a macro. It takes part in the macro
        // matrix alone, in both roles, whereas an ordinary parameter can be moved by either
        // matrix.
        if (auto* macro = dynamic_cast<PyxModulationSource*> (parameter))
        {
            macroMatrix->addDestination (destination);
            addSource (*macroMatrix, macro);
        }
        else
        {
            modMatrix->addDestination (destination);
            macroMatrix->addDestination (destination);
        }
    }
}

void PyxVoice::createLfos()
{
    for (size_t k = 0; k < lfos.size(); ++k)
    {
        lfos[k] = std::make_unique<LFOGenerator> ("LFO " + juce::String ((int) k + 1));
        addSource (*modMatrix, lfos[k].get());
    }
}

void PyxVoice::createEnvelopes (const juce::PropertySet& settings)
{
    // The setting is in milliseconds: 5 gives 0.005 seconds, and a missing entry gives no hold.
    const auto holdSeconds = (float) settings.getIntValue ("ADSRhold", 0) * 0.001f;

    for (size_t i = 0; i < envelopes.size(); ++i)
    {
        envelopes[i] = std::make_unique<PyxADSR> (envelopeNames[i]);
        envelopes[i]->setHoldTime (holdSeconds);
        addSource (*modMatrix, envelopes[i].get());
    }
}

void PyxVoice::createGEnvs()
{
    for (size_t k = 0; k < gEnvs.size(); ++k)
    {
        const auto* curve = processor.gEnvs[k];
        // A curve may be absent for a slot; the envelope then gets a numbered name, such as "G-Env
        // 1" for slot 0, and still registers as a source.
        const auto name = curve != nullptr ? curve->idName : "G-Env " + juce::String ((int) k + 1);
        gEnvs[k] = std::make_unique<PyxGEnv> (name);
        addSource (*modMatrix, gEnvs[k].get());
    }
}

// The wheels are shared through the synth, so every voice registers the same two objects in both
// of its matrices.
void PyxVoice::registerWheels()
{
    for (auto* matrix : { modMatrix.get(), macroMatrix.get() })
    {
        addSource (*matrix, &synth.modWheelSource);
        addSource (*matrix, &synth.pitchBendSource);
    }
}

void PyxVoice::createValueSources()
{
    keytrackSource = createValueSource ("Keytrack");
    velocitySource = createValueSource ("Velocity");
    afterTouchSource = createValueSource ("After Touch");
    channelPressureSource = createValueSource ("Channel Pressure");

    for (auto* source : { keytrackSource.get(), velocitySource.get(), afterTouchSource.get(), channelPressureSource.get() })
        addSource (*modMatrix, source);
}

void PyxVoice::registerArpLanes()
{
    for (auto* matrix : { modMatrix.get(), macroMatrix.get() })
        for (auto* lane : processor.arpLanes)
            if (lane != nullptr)
                addSource (*matrix, lane);
}

// Besides joining the matrix, the source enters the list that prepareModulation walks. A source
// used by both matrices appears there once, so it isn't prepared twice in one pass.
void PyxVoice::addSource (PyxModulationMatrix& matrix, PyxModulationSource* source)
{
    matrix.addSource (source);
    registeredSources.addIfNotAlreadyThere (source);
}

// Visits the settings of every envelope record, for adding and removing the listener alike, so the
// two stay in step. Each record and its five pointers must be non-null.
template <typename Function>
void PyxVoice::forEachEnvelopeSetting (Function&& function) const
{
    for (const auto* record : processor.envelopes)
        for (auto* parameter : settingsOf (*record))
            function (*parameter);
}

//==============================================================================
bool PyxVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<PyxSound*> (sound) != nullptr;
}

// The 0..127 MIDI value becomes 0..1, so 127 gives exactly 1. It moves over a ramp rather than
// jumping, as the note is already sounding.
void PyxVoice::aftertouchChanged (int value)
{
    afterTouchSource->set ((float) value / 127.0f, valueSourceRampLength);
}

void PyxVoice::channelPressureChanged (int value)
{
    channelPressureSource->set ((float) value / 127.0f, valueSourceRampLength);
}

// Only marks the envelope; the next renderSpan does the work, so the envelope itself isn't touched
// from the caller's thread. A change to envelope 2 sets bit 2, which is the value 4. The search
// covers every envelope, so a parameter shared by two records would mark both.
void PyxVoice::parameterChanged (PluginParameter* parameter, double, double)
{
    for (size_t i = 0; i < envelopes.size(); ++i)
    {
        const auto settings = settingsOf (*processor.envelopes[i]);

        if (std::find (settings.begin(), settings.end(), parameter) != settings.end())
            changedEnvelopeSettings.fetch_or (1u << i);
    }
}

void PyxVoice::applyChangedEnvelopeSettings()
{
    // Reading and clearing in one atomic step means that a change arriving after this line keeps
    // its bit for the next span instead of being lost.
    const auto changed = changedEnvelopeSettings.exchange (0);

    for (size_t i = 0; i < envelopes.size(); ++i)
        if ((changed & (1u << i)) != 0)
            applyEnvelopeSettings (*envelopes[i], *processor.envelopes[i], false, 0);
}

// Copies the ADSRs and curve envelopes so that this voice carries on where the other one stands.
// The LFOs aren't copied. A null voice, one of another type, or this voice itself changes nothing.
void PyxVoice::takeOverModulatorStates (const PyxVoiceBase& otherVoice)
{
    const auto* other = dynamic_cast<const PyxVoice*> (&otherVoice);

    if (other == nullptr || other == this)
        return;

    for (size_t i = 0; i < envelopes.size(); ++i)
        envelopes[i]->copyStateFrom (*other->envelopes[i]);

    for (size_t k = 0; k < gEnvs.size(); ++k)
        gEnvs[k]->copyStateFrom (*other->gEnvs[k]);

    // applyEnvelopeSettings picks its drift rule by the stored style, so the styles have to move
    // together with the envelope states.
    envelopeStyles = other->envelopeStyles;

    // Continuing the other voice's modulators: the second pass of the note
    // start would trigger them again.
    secondStartPassPending = false;
}

// Gives null for an index out of range, as do the three getters that follow, so callers must check
// the result.
WavetableVoiceOsc* PyxVoice::getWavetableOsc (int index) noexcept
{
    return juce::isPositiveAndBelow (index, numMainOscillators) ? wavetableOscs[(size_t) index].get() : nullptr;
}

SamplerVoiceOsc* PyxVoice::getSamplerOsc (int index) noexcept
{
    return juce::isPositiveAndBelow (index, numSamplerSlots) ? samplerOscs[(size_t) index].get() : nullptr;
}

const LFOGenerator* PyxVoice::getLfo (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numLfos) ? lfos[(size_t) index].get() : nullptr;
}

const PyxGEnv* PyxVoice::getGEnv (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, numGEnvs) ? gEnvs[(size_t) index].get() : nullptr;
}

// Registers the zone's parameters with the modulation matrix, which is handed plain pointers: they
// must be removed before the zone's parameters are destroyed. Neither this method nor its
// counterpart calls rebuildConnections; reconnectModulation does, so several zones can share one
// rebuild.
void PyxVoice::addZoneDestinations (SamplerZoneParameters& zone)
{
    for (auto* parameter : getModulatableParameters (zone))
        modMatrix->addDestination (parameter); // once per pointer
}

void PyxVoice::removeZoneDestinations (SamplerZoneParameters& zone)
{
    for (auto* parameter : getModulatableParameters (zone))
        modMatrix->removeDestination (parameter);
}

void PyxVoice::reconnectModulation()
{
    modMatrix->rebuildConnections();
}

// Makes the voice fade out because its note is being played again. When that fade ends,
// finishFadeOut stops the voice, unless one-shot zones still sound, and starts nothing in its
// place.
void PyxVoice::markRepeatedNote()
{
    // A fade under way goes on from where it is; otherwise the fade starts
    // afresh, whatever an earlier stop left in fadeRemaining.
    if (! isFadingOut())
        fadeRemaining = fadeLength;

    // Set last, because the isFadingOut test above must see the state from before this call.
    sameNoteMark = true;
}

void PyxVoice::rearmActiveSamplerZones()
{
    for (auto& osc : samplerOscs)
        for (auto* player : osc->zonePlayers)
            if (player->active.load())
                player->rearmed = true;
}

//==============================================================================
void PyxVoice::startNote (int midiNote, float velocity, juce::SynthesiserSound* sound, int)
{
    auto* pyxSound = dynamic_cast<PyxSound*> (sound);

    if (pyxSound == nullptr)
        return;

    // Cleared before the early return below as well: a releaseRequested found true when the fade
    // ends must then belong to the new key, not to the note that is fading.
    sameNoteMark = false;
    releaseRequested = false;
    ampFinished = false;
    noteOffReceived = false;

    if (fadeBeforeStart)
    {
        // Still fading out the note the voice was taken from: the render
        // starts this one when the fade has ended.
        pendingNote = midiNote;
        pendingVelocity = velocity;
        pendingSound = pyxSound;
        return;
    }

    const auto sampleRate = (float) getSampleRate();
    // Recomputed at each immediate start, so the fade keeps its duration in milliseconds when the
    // sample rate changes.
    fadeLength = (int32_t) std::lround (fadeTimeMs * 0.001f * sampleRate);
    fadeInPosition = 0;

    // Oscillators and zones are started before the modulators, because startModulators sets
    // velocity gains on the oscillators and zone players, which the starts above must have set up
    // first.
    const auto glide = startOscillators (midiNote, velocity, sampleRate);
    startSamplerSlots (midiNote, velocity, sampleRate, glide);
    setUpNote (midiNote, velocity);
    startModulators (0, velocity, StartPass::first);
}

// Returns the glide decision so that the sampler slots slide exactly as the main oscillators do.
PyxVoice::NoteGlide PyxVoice::startOscillators (int midiNote, float velocity, float sampleRate)
{
    // lastNote and heldNotes are read before noteStarted hears of this note, so the glide is
    // judged by what was played earlier. With no earlier note (-1) the start equals the target,
    // which leaves no distance to glide.
    const int previousNote = synth.lastNote == -1 ? midiNote : (int) synth.lastNote;
    // A glide needs a non-zero time and, unless slide is on, another key still held. A detached
    // note therefore starts at its own pitch.
    const bool glide = synth.portamentoMs != 0.0f && (synth.slide || ! synth.heldNotes.isEmpty());
    synth.noteStarted (midiNote);
    // A portamento of 100 ms at 48000 Hz gives 4800 samples.
    const auto glideSamples = (int) (synth.portamentoMs * 0.001f * sampleRate);
    // Has to precede the oscillators' startNote, which receives the velocity and should find this
    // note's sensitivities in place.
    takeVelocitySensitivities (0);

    for (size_t k = 0; k < wavetableOscs.size(); ++k)
    {
        auto& osc = *wavetableOscs[k];
        auto& data = synth.oscData[k];
        PyxWavetable::Ptr table, subTable;

        {
            // The lock covers just the copying of the two pointers, which keeps them a matching
            // pair. The local copies then serve the start without holding up whoever replaces the
            // tables.
            const juce::ScopedLock sl (data.lock);
            table = data.wavetable;
            subTable = data.subTable;
        }

        osc.setTables (table, subTable);
        osc.setSampleRate (blockCapacity, sampleRate);
        osc.startNote (midiNote, data, glide, previousNote, glideSamples, velocity);
    }

    return { previousNote, glide, glideSamples };
}

// Each zone player takes its zone's current table, then the slot chooses
// the zones for the note.
void PyxVoice::startSamplerSlots (int midiNote, float velocity, float sampleRate, const NoteGlide& glide)
{
    for (size_t k = 0; k < samplerOscs.size(); ++k)
    {
        auto& osc = *samplerOscs[k];
        const auto& slot = synth.samplerSlots[k];

        // Zone i of the slot and player i of the oscillator belong together, here and in
        // restartNote.
        for (int i = 0; i < slot.zones.size(); ++i)
            osc.setZoneTable (slot.zones.getUnchecked (i)->getTable(), i);

        osc.setSampleRate (blockCapacity, sampleRate);
        osc.startZones (midiNote, slot, glide.glide, glide.previousNote, glide.glideSamples, velocity);
    }
}

// The set-up a note start and a mono retrigger share: filter key tracking,
// filter banks, phase-modulation filters, the key and velocity sources and
// the matrices' sources and destinations.
void PyxVoice::setUpNote (int midiNote, float velocity)
{
    const auto sampleRate = (float) getSampleRate();

    // The offset later multiplies the cutoff as 1 + offset. With key tracking at 100 and note 90
    // it is 1 * 30 / 60 = 0.5, so the normalised cutoff grows by half; note 60 gives 0 and leaves
    // the cutoff alone.
    for (size_t s = 0; s < filterKeyTrackOffset.size(); ++s)
        filterKeyTrackOffset[s] = processor.filters[s]->keyTrack->getRealValue() / 100.0f * (float) (midiNote - 60) / 60.0f;

    startFilterBanks (sampleRate);
    updateFmFilters();

    const auto keytrackCenter = processor.keytrackCenter != nullptr ? processor.keytrackCenter->getIntegerValue() : 64;
    // With the centre at 64, note 96 gives 0.5 and note 32 gives -0.5. Key and velocity jump
    // instead of ramping, since a new note shouldn't slide in from the previous note's values.
    keytrackSource->jumpTo ((float) (midiNote - keytrackCenter) / 64.0f);
    velocitySource->jumpTo (velocity);

    prepareModulation (blockCapacity);
}

void PyxVoice::startFilterBanks (float sampleRate)
{
    for (int slot = 0; slot < numFilterSlots; ++slot)
    {
        const auto filterType = processor.filters[(size_t) slot]->type->getIntegerValue();

        // Each slot has two banks of the same type: the first set filters the normal bus, the
        // second the one-shot zones. With two slots, slot 1 owns banks 1 and 3. Separate banks
        // keep the two signals' filter states apart.
        for (const int bank : { slot, numFilterSlots + slot })
            prepareFilterBank (filterBanks[(size_t) bank], sampleRate, filterType);
    }
}

void PyxVoice::prepareModulation (int numSamples)
{
    const auto sampleRate = getSampleRate();

    // The processor-wide sources (macros, wheels, arpeggiator lanes) run on
    // for every voice: the processor prepares them, a note must not restart them.
    for (auto* source : registeredSources)
        if (! source->isGlobal)
            source->prepare (numSamples, sampleRate);

    modMatrix->prepareDestinations (0, numSamples);
    macroMatrix->prepareDestinations (0, numSamples);
}

void PyxVoice::updateFmFilters()
{
    const auto sampleRate = getSampleRate();

    // Before a sample rate is set, the division below has no meaning, so the filters keep their
    // previous state.
    if (sampleRate <= 0.0)
        return;

    for (size_t r = 0; r < fmFilters.size(); ++r)
    {
        const auto choice = processor.mainOscillators[r]->fmFilter->getIntegerValue();
        const double cutoff = choice == 1 ? 1000.0 : choice == 2 ? 2500.0 : choice == 3 ? 5000.0 : 0.499 * sampleRate;

        const auto k = 1.0 / std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
        const auto a = 1.0 / (1.0 + juce::MathConstants<double>::sqrt2 * k + k * k);
        auto& filter = fmFilters[r];

        {
            // All coefficients change under one lock, so a reader taking the same lock can't
            // combine old and new ones, which could make the filter unstable.
            const juce::SpinLock::ScopedLockType sl (filter.lock);
            filter.b0 = (float) a;
            filter.b1 = (float) (2.0 * a);
            filter.b2 = (float) a;
            filter.a1 = (float) (2.0 * a * (1.0 - k * k));
            filter.a2 = (float) (a * (1.0 - juce::MathConstants<double>::sqrt2 * k + k * k));
            filter.ready = true;
        }

        const juce::SpinLock::ScopedLockType sl (filter.lock);
        // The delay state is cleared so that the previous note doesn't ring into this one.
        filter.s1 = filter.s2 = 0.0f;
    }
}

//==============================================================================
void PyxVoice::startModulators (int sampleIndex, float velocity, StartPass pass)
{
    startEnvelope (ampEnv, sampleIndex, velocity, 1.0f);
    startEnvelope (filterEnv, sampleIndex, velocity, 1.0f);

    for (int i = firstModEnv; i < numEnvelopes; ++i)
    {
        // An envelope that nothing uses is neither triggered here nor rendered in renderEnvelopes.
        if (envelopes[(size_t) i]->useCount <= 0)
            continue;

        const auto& amount = *processor.envelopes[(size_t) i]->amount;
        // The normalised amount is spread over -1..1 before modulation is added: 0.75 becomes 0.5,
        // 0.5 becomes 0, and 0 becomes -1, which inverts the envelope.
        startEnvelope (i, sampleIndex, velocity, 2.0f * amount.getValue() - 1.0f + modulationAt (amount, sampleIndex));
    }

    for (int k = 0; k < numGEnvs; ++k)
        if (gEnvs[(size_t) k]->useCount > 0)
            startGEnv (k, sampleIndex);

    // The LFOs start where the note does: the second pass comes after they
    // have rendered the note's first span, and a restart there would move
    // them by the length of that span.
    if (pass == StartPass::first)
        for (int k = 0; k < numLfos; ++k)
            restartLfo (k);

    setVelocityGains (sampleIndex, velocity);

    for (size_t s = 0; s < filterVelocityAmount.size(); ++s)
        filterVelocityAmount[s] = velocityAmount (processor.filters[s]->velocity->getRealValue() / 100.0f, velocity);

    // Asks renderSpan for the second pass. During that pass the flag is already set, which tells
    // startGEnv to keep its position; renderSpan clears it afterwards, or the modulators would be
    // triggered in every span.
    secondStartPassPending = true;
    secondStartPassVelocity = velocity;
}

// The trigger comes first because applyEnvelopeSettings ignores an inactive envelope and reads the
// style that the trigger stores. Clearing the change bit stops a later span from replacing these
// modulated values with plain ones.
void PyxVoice::startEnvelope (int index, int sampleIndex, float velocity, float amount)
{
    changedEnvelopeSettings.fetch_and (~(1u << index)); // the start reads them with their modulation
    auto& envelope = *envelopes[(size_t) index];
    const auto& record = *processor.envelopes[(size_t) index];
    triggerEnvelope (envelope, record, sampleIndex, velocity, amount);
    applyEnvelopeSettings (envelope, record, true, sampleIndex);
}

void PyxVoice::startGEnv (int index, int sampleIndex)
{
    auto& envelope = *gEnvs[(size_t) index];
    const auto& parameters = *processor.gEnvParameters[(size_t) index];

    envelope.prepare (blockCapacity, getSampleRate());

    // Without a curve the envelope keeps the nodes it already has.
    if (const auto* curve = processor.gEnvs[(size_t) index])
        envelope.copyNodesFrom (*curve);

    envelope.setAmount (parameters.amount->getValue());
    envelope.setRate (parameters.rate->getRealValue());
    envelope.setStartPhase (modulatedNormalised (*parameters.phase, sampleIndex));
    envelope.setLoop (isOn (*parameters.loop));
    envelope.setRetrigger (isOn (*parameters.retrig));
    envelope.setSync (isOn (*parameters.sync));

    // The second pass of a note start keeps the position the first one chose.
    envelope.start (! secondStartPassPending);
}

// With retrigger off, the new voice's LFO joins at the phase shared through the synth. With
// retrigger on, this LFO goes back to phase 0 in every active voice, so all voices stay aligned
// with the newest note.
void PyxVoice::restartLfo (int index)
{
    if (! isOn (*processor.lfos[(size_t) index]->retrig))
    {
        lfos[(size_t) index]->restart (synth.lfoPhase[(size_t) index]);
        return;
    }

    for (int i = 0; i < synth.getNumVoices(); ++i)
        if (auto* voice = dynamic_cast<PyxVoice*> (synth.getVoice (i)); voice != nullptr && voice->isVoiceActive())
            voice->lfos[(size_t) index]->restart (0.0f);
}

// Each main oscillator's "Velocity" and "Morph Velocity", -1..1, with their
// modulation at sampleIndex.
void PyxVoice::takeVelocitySensitivities (int sampleIndex)
{
    for (size_t k = 0; k < wavetableOscs.size(); ++k)
    {
        const auto& parameters = *processor.mainOscillators[k];
        auto& osc = *wavetableOscs[k];
        osc.velocitySensitivity = modulatedBipolar (parameters.mixer.velocity->getRealValue() * 0.01f,
                                                    *parameters.mixer.velocity, sampleIndex);
        osc.morphVelocitySensitivity = modulatedBipolar (parameters.morphVelocity->getRealValue() * 0.01f,
                                                         *parameters.morphVelocity, sampleIndex);
    }
}

void PyxVoice::setVelocityGains (int sampleIndex, float velocity)
{
    // The sensitivities are read again here so that the second pass picks up their modulation
    // before the gains are worked out from them.
    takeVelocitySensitivities (sampleIndex);

    for (auto& osc : wavetableOscs)
    {
        osc->velocityGain.set (PyxADSR::triggerGain (velocity, osc->velocitySensitivity));
        osc->morphVelocityAmount = velocityAmount (osc->morphVelocitySensitivity, velocity);
    }

    for (auto& osc : samplerOscs)
        for (auto* player : osc->zonePlayers)
            player->velocityGain.set (PyxADSR::triggerGain (velocity, player->velocitySensitivity));
}

void PyxVoice::triggerEnvelope (PyxADSR& envelope, const EnvelopeParameters& record, int sampleIndex,
                                float velocity, float amount)
{
    const auto style = std::clamp (record.style->getIntegerValue(), 0, lastEnvelopeStyle);
    envelope.setStyle (style);
    // Kept for the drift rule in applyEnvelopeSettings, which may run long after the trigger, when
    // the style parameter could already show something else.
    envelopeStyles[(size_t) indexOf (envelope)] = style;

    const auto sensitivity = modulatedBipolar (record.velocity->getRealValue() * 0.01f, *record.velocity, sampleIndex);
    envelope.trigger (PyxADSR::triggerGain (velocity, sensitivity, amount));
}

void PyxVoice::applyEnvelopeSettings (PyxADSR& envelope, const EnvelopeParameters& record, bool withModulation,
                                      int sampleIndex)
{
    // An idle envelope needs no update: its next start reads all the settings anew.
    if (! envelope.isActive())
        return;

    const auto read = [withModulation, sampleIndex] (const FloatParameterMod& parameter)
    {
        return withModulation ? modulatedReal (parameter, sampleIndex) : parameter.getRealValue();
    };

    // The order must match the setters at the end. Sustain and curve are percentages, so 50
    // becomes 0.5, while the three times are passed on as they are.
    float values[] = { read (*record.attack), read (*record.decay), read (*record.release),
                       read (*record.sustain) * 0.01f, read (*record.curve) * 0.01f };

    const auto drift = processor.envDrift != nullptr ? processor.envDrift->getValue() * 0.01f : 0.0f;
    const auto style = envelopeStyles[(size_t) indexOf (envelope)];

    // Each value draws its own random number, so the five drift independently: a drift of 0.1 and
    // a draw of 0.5 scale a value by 0.95. Running envelopes drift in the two analog styles; while
    // a second start pass is pending, the style isn't considered. With zero drift the factor is 1.
    if (secondStartPassPending || (drift != 0.0f && (style == PyxADSR::analog || style == PyxADSR::pyx1Analog)))
        for (auto& value : values)
            value *= 1.0f - nextRandomFloat (random) * drift;

    envelope.setAttackTime (values[0]);
    envelope.setDecayTime (values[1]);
    envelope.setReleaseTime (values[2]);
    envelope.setSustainLevel (values[3]);
    envelope.setCurve (values[4]);
}

int PyxVoice::indexOf (const PyxADSR& envelope) const noexcept
{
    for (size_t i = 0; i < envelopes.size(); ++i)
        if (envelopes[i].get() == &envelope)
            return (int) i;

    jassertfalse; // not one of this voice's envelopes
    return ampEnv;
}

//==============================================================================
void PyxVoice::stopNote (float velocity, bool allowTailOff)
{
    if (! isVoiceActive())
        return;

    noteOffReceived = true;
    // Releasing the key cancels a mono restart that was waiting for its fade.
    restartPending = false;

    if (allowTailOff)
    {
        releaseRequested = true;
        return;
    }

    // A velocity of exactly 1 means stop without a fade, as does an idle amplitude envelope, which
    // has nothing left to fade. In other cases the voice stays active, and the next startNote is
    // stored until the fade has ended.
    fadeBeforeStart = velocity != 1.0f && envelopes[ampEnv]->isActive();
    fadeRemaining = fadeLength;

    if (! fadeBeforeStart)
        clearNote();
}

// clearCurrentNote makes the voice inactive, so renderNextBlock returns at once from then on. The
// oscillators let go of their tables, which a new start supplies again.
void PyxVoice::clearNote()
{
    releaseRequested = false;
    clearCurrentNote();

    for (auto& osc : wavetableOscs)
        osc->dropTable();

    for (auto& osc : samplerOscs)
        osc->stopZones();
}

// Moves a sounding voice to another note. With retrigger the envelopes and filters start anew;
// without it the pitch alone changes and the modulators run on. Called again by finishFadeOut once
// a postponed restart is due.
void PyxVoice::restartNote (int midiNote, bool retrigger, float glideMs, float velocity)
{
    if (dynamic_cast<PyxSound*> (getCurrentlyPlayingSound().get()) == nullptr)
        return;

    // Restarting a sounding envelope would make the level jump, so the request is stored and the
    // voice fades first. When finishFadeOut repeats the call, the amplitude envelope has been
    // reset, and this condition no longer holds.
    if (synth.mono && retrigger && envelopes[ampEnv]->isActive())
    {
        // The render fades the voice out and restarts it with these values.
        pendingNote = midiNote;
        pendingGlideMs = glideMs;
        pendingRetrigger = retrigger;
        pendingVelocity = velocity;

        // A further request during the fade replaces the stored note, velocity and glide but lets
        // the fade go on, so fast playing can't postpone the restart again and again.
        if (! restartPending)
        {
            fadeRemaining = fadeLength;
            restartPending = true;
        }

        return;
    }

    restartPending = false;

    if (retrigger)
        startModulators (0, velocity, StartPass::first);

    // In mono mode the voice now belongs to the new key, so a release requested for the previous
    // one must not end it.
    if (synth.mono)
        releaseRequested = false;

    const auto glideSamples = (int) (glideMs * 0.001f * (float) getSampleRate());

    for (size_t k = 0; k < wavetableOscs.size(); ++k)
    {
        const auto& data = synth.oscData[k];
        wavetableOscs[k]->updatePitch (data, midiNote, glideSamples, retrigger && data.retrigger);
    }

    for (size_t k = 0; k < samplerOscs.size(); ++k)
    {
        const auto& slot = synth.samplerSlots[k];

        // A zone without a table has nothing to play and is skipped.
        for (int i = 0; i < slot.zones.size(); ++i)
            if (const auto* zone = slot.zones.getUnchecked (i); zone->hasTable())
                samplerOscs[k]->updatePitch (i, *zone, midiNote, glideSamples, retrigger && zone->retrigger);
    }

    if (retrigger)
        setUpNote (midiNote, velocity);
}

//==============================================================================
void PyxVoice::renderMainOscillator (int index, int startSample, int numSamples)
{
    WavetableVoiceOsc::RenderContext context;
    context.data = &synth.oscData[(size_t) index];
    context.parameters = processor.mainOscillators[(size_t) index];
    context.oscIndex = index;
    context.sourceBuffer = &sourceBuffer;
    context.fmSourceBuffer = &fmSourceBuffer;
    context.filterInputs = { &filterInputs[0], &filterInputs[1] };
    context.bypassBus = &bypassBus;
    // The buffer behind this pointer already includes the fine pitch, because renderSpan calls
    // addVoicePitch before the sources render.
    context.voicePitch = pitchCoarseAll.get();
    context.fmFilter = juce::isPositiveAndBelow (index, (int) fmFilters.size()) ? &fmFilters[(size_t) index] : nullptr;
    context.pitchRatio = &synth.pitchRatioBuffer;
    context.pitchRatioSteady = synth.pitchRatioSteady;
    // Meters lie in pairs, so oscillator 2 uses entries 4 and 5. The sampler slots' pairs follow
    // those of the main oscillators.
    context.meters = processor.oscillatorMeters != nullptr ? processor.oscillatorMeters + 2 * index : nullptr;

    wavetableOscs[(size_t) index]->render (context, startSample, numSamples);
}

void PyxVoice::renderSamplerSlot (int index, int startSample, int numSamples, SamplerBlockState& state)
{
    SamplerVoiceOsc::RenderContext context;
    context.slot = &synth.samplerSlots[(size_t) index];
    context.parameters = processor.samplerSlots[(size_t) index];
    context.sourceBuffer = &sourceBuffer;
    context.filterInputs = { &filterInputs[0], &filterInputs[1] };
    context.oneShotFilterInputs = { &oneShotFilterInputs[0], &oneShotFilterInputs[1] };
    context.bypassBus = &bypassBus;
    context.oneShotBypassBus = &oneShotBypassBus;
    context.voicePitch = pitchCoarseAll.get();
    context.pitchRatio = &synth.pitchRatioBuffer;
    // Passed on separately from releaseRequested because a mono restart may withdraw the release,
    // while this flag stays set until the next startNote.
    context.noteOffReceived = noteOffReceived;

    if (processor.oscillatorMeters != nullptr)
        context.meters = processor.oscillatorMeters + 2 * (numMainOscillators + index);

    const auto report = samplerOscs[(size_t) index]->render (context, startSample, numSamples);

    // A slot that rendered nothing has no say in whether one-shot zones still sound.
    if (! report.rendered)
        return;

    state.oneShotUsed = state.oneShotUsed || report.oneShotSlot;
    state.allSlotsFinished = state.allSlotsFinished && report.wasFinished;
}

//==============================================================================
void PyxVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! isVoiceActive())
        return;

    // Splits the block where the fade ends: with 100 fade samples left and a block of 256, the
    // parts are 100 and 156 samples. inSplitRender keeps the inner calls from splitting again. If
    // the voice becomes inactive at the end of the first part, the second call returns
    // immediately.
    if (! inSplitRender && isFadingOut())
    {
        // The first part ends the fade and starts what waits for it, so the
        // second part already plays the new state.
        inSplitRender = true;
        const auto fadePart = std::min ((int) fadeRemaining, numSamples);
        renderNextBlock (output, startSample, fadePart);

        if (numSamples - fadePart > 0)
            renderNextBlock (output, startSample + fadePart, numSamples - fadePart);

        inSplitRender = false;
        return;
    }

    renderSpan (output, startSample, numSamples);
}

// The order of the steps matters: envelopes feed the matrices, the matrices fill the buffers that
// the sources and filters read, and the amplifier works on the filtered sum. Modulation and output
// are addressed from s, while the voice's own audio buses start at 0.
void PyxVoice::renderSpan (juce::AudioBuffer<float>& output, int s, int n)
{
    const auto note = getCurrentlyPlayingNote();
    ensureBufferSize (s + n);
    mainBus.clear (0, n);
    oneShotBus.clear (0, n);
    // Comes before the envelopes render, so a parameter change is heard from this span on.
    applyChangedEnvelopeSettings();

    if (releaseRequested)
        releaseEnvelopes();

    renderEnvelopes (s, n);

    for (int k = 0; k < numGEnvs; ++k)
        updateGEnvSettings (k, s);

    for (int k = 0; k < numLfos; ++k)
        updateLfoSettings (k, s);

    runMatrices (s, n, note == synth.lastNote);

    if (secondStartPassPending)
    {
        startModulators (s, secondStartPassVelocity, StartPass::second);
        secondStartPassPending = false;
        // The second pass has triggered the envelopes again, so the blocks rendered above no
        // longer fit them and are replaced.
        renderEnvelopes (s, n);
    }

    clearSourceBuses (n);
    addVoicePitch (s, n);

    SamplerBlockState state;
    renderSources (s, n, state);

    renderFilterGroup (FilterGroup::normal, s, n);

    if (state.oneShotUsed)
        renderFilterGroup (FilterGroup::oneShot, s, n);

    // Bypassed signals join after the filters but before the amplifier, so they skip the filtering
    // and are still shaped by volume and envelope.
    addBypassBuses (n);
    applyAmplifier (s, n, state.oneShotUsed);
    applyFadeIn (n);

    // renderFadeOut writes the output itself; going on would add the same bus a second time.
    if (isFadingOut())
    {
        renderFadeOut (output, s, n, state);
        return;
    }

    if (releaseRequested && ! envelopes[ampEnv]->isActive())
    {
        // From now on renderSources leaves out the main oscillators. The voice itself may live on
        // for one-shot zones, and while the release stays requested each span checks again whether
        // they have finished.
        ampFinished = true;
        stopUnlessOneShotSounds (state);
    }

    // The span is still added when the note was cleared just above, so the last part of the
    // release is heard; clearNote doesn't touch the bus.
    addMainBusTo (output, s, n);
}

void PyxVoice::ensureBufferSize (int numSamples)
{
    // Buffers grow but never shrink, so memory is allocated just when a longer span than before
    // arrives. The old contents are lost, which is fine because renderSpan clears or refills what
    // it uses.
    if (mainBus.getNumSamples() >= numSamples)
        return;

    for (auto* buffer : { &mainBus, &oneShotBus, &sourceBuffer, &scratchBuffer, &filterInputs[0], &filterInputs[1],
                          &oneShotFilterInputs[0], &oneShotFilterInputs[1], &bypassBus, &oneShotBypassBus,
                          &fmSourceBuffer, &cutoffResBuffers[0], &cutoffResBuffers[1] })
        buffer->setSize (2, numSamples, false, false, true);

    // A note start sizes the oscillators and prepares the modulators for
    // blockCapacity samples: both happen here, ahead of any note.
    const auto span = std::max (numSamples, (int) blockCapacity);

    for (auto& osc : wavetableOscs)
        osc->ensureBufferSize (span);

    for (auto& osc : samplerOscs)
        osc->ensureBufferSize (span);

    modMatrix->prepareBuffers (span);
    macroMatrix->prepareBuffers (span);

    // Without a sample rate the modulators can't be prepared yet; the next note start does it
    // through setUpNote.
    if (getSampleRate() > 0.0)
        prepareModulation (span);
}

void PyxVoice::releaseEnvelopes()
{
    for (const int i : releaseOrder)
        envelopes[(size_t) i]->startRelease();
}

// Called twice in a span with a second start pass, so it has to fill the blocks completely each
// time. Filter and amplitude envelopes always render because the audio path reads them directly,
// without any modulation connection.
void PyxVoice::renderEnvelopes (int startSample, int numSamples)
{
    envelopes[filterEnv]->renderBlock (numSamples, startSample);
    envelopes[ampEnv]->renderBlock (numSamples, startSample);

    for (int i = firstModEnv; i < numEnvelopes; ++i)
        if (envelopes[(size_t) i]->useCount > 0)
            envelopes[(size_t) i]->renderBlock (numSamples, startSample);
}

void PyxVoice::runMatrices (int s, int n, bool isLastNote)
{
    modMatrix->prepareDestinations (s, n);
    macroMatrix->prepareDestinations (s, n);

    // In the usual case each matrix handles the whole span in one call. The loop below costs two
    // matrix calls per sample and is entered just when a modulator in use has a modulated setting
    // of its own.
    if (! modulatesModulatorSettings())
    {
        modMatrix->process (s, n, isLastNote);
        macroMatrix->process (s, n, isLastNote);
        return;
    }

    // A modulator whose own settings are modulated follows them sample by
    // sample: each setting takes effect from the next sample.
    for (int i = 0; i < n; ++i)
    {
        macroMatrix->process (s + i, 1, isLastNote);
        modMatrix->process (s + i, 1, isLastNote);
        updateModulatedModulators (s + i, i);
    }
}

// An LFO or curve envelope that drives nothing doesn't count, even if its settings are modulated:
// nobody would hear the difference.
bool PyxVoice::modulatesModulatorSettings() const noexcept
{
    for (size_t k = 0; k < lfos.size(); ++k)
    {
        const auto& p = *processor.lfos[k];

        if (lfos[k]->useCount > 0
            && (p.depth->useCount > 0 || p.rate->useCount > 0 || p.delay->useCount > 0 || p.phase->useCount > 0))
            return true;
    }

    for (size_t k = 0; k < gEnvs.size(); ++k)
    {
        const auto& p = *processor.gEnvParameters[k];

        if (gEnvs[k]->useCount > 0 && (p.amount->useCount > 0 || p.rate->useCount > 0 || p.phase->useCount > 0))
            return true;
    }

    return false;
}

// j is the sample's place in the modulation buffers and i its place in the span. Settings without
// modulation are skipped here, since updateLfoSettings and updateGEnvSettings have already set
// them for the span.
void PyxVoice::updateModulatedModulators (int j, int i)
{
    const HostPosition host (processor.hostPosition);

    for (size_t k = 0; k < lfos.size(); ++k)
    {
        auto& lfo = *lfos[k];
        const auto& p = *processor.lfos[k];

        if (lfo.useCount <= 0)
            continue;

        // The host lock is applied at the span's first sample only; repeating it would pull the
        // phase back to the host's position and undo the modulated rate.
        if (holdsModulation (*p.rate))
            setLfoRate ((int) k, modulatedReal (*p.rate, j), host.playing && i == 0 && ! isOn (*p.retrig), j);

        if (holdsModulation (*p.depth))
            lfo.setDepth (modulatedNormalised (*p.depth, j));

        if (holdsModulation (*p.phase))
            lfo.setPhaseOffset (modulatedNormalised (*p.phase, j));

        if (holdsModulation (*p.delay))
            lfo.setDelay (modulatedReal (*p.delay, j));
    }

    for (size_t k = 0; k < gEnvs.size(); ++k)
    {
        auto& envelope = *gEnvs[k];
        const auto& p = *processor.gEnvParameters[k];

        if (envelope.useCount <= 0 || ! envelope.isRunning())
            continue;

        if (holdsModulation (*p.rate))
            setGEnvRate ((int) k, modulatedReal (*p.rate, j), false, j);

        if (holdsModulation (*p.amount))
            envelope.setAmount (modulatedNormalised (*p.amount, j));

        if (holdsModulation (*p.phase))
            envelope.setStartPhase (modulatedNormalised (*p.phase, j));
    }
}

void PyxVoice::updateLfoSettings (int k, int startSample)
{
    auto& lfo = *lfos[(size_t) k];
    const auto& p = *processor.lfos[(size_t) k];

    // Shape and loop are passed on only when they differ, so an unchanged setting doesn't reach
    // the setter in every span.
    if (const auto shape = std::clamp (p.type->getIntegerValue(), 0, lastLfoShape); shape != lfo.getShape())
        lfo.setShape (shape);

    if (const auto loop = isOn (*p.loop); loop != lfo.isLooping())
        lfo.setLoop (loop);

    // A modulated setting is left to updateModulatedModulators; writing the plain value here would
    // pull it back at the start of each span.
    if (! holdsModulation (*p.rate))
    {
        // The phase follows the host only while depth, rate, delay and phase are all free of
        // modulation connections and retrigger is off.
        const bool settingsUnmodulated = p.depth->useCount <= 0 && p.rate->useCount <= 0
                                      && p.delay->useCount <= 0 && p.phase->useCount <= 0;
        setLfoRate (k, p.rate->getRealValue(),
                    HostPosition (processor.hostPosition).playing && ! isOn (*p.retrig) && settingsUnmodulated,
                    startSample);
    }

    if (! holdsModulation (*p.depth))
        lfo.setDepth (p.depth->getValue());

    if (! holdsModulation (*p.phase))
        lfo.setPhaseOffset (p.phase->getValue());

    if (! holdsModulation (*p.delay))
        lfo.setDelay (p.delay->getRealValue());

    // Answers a request for the shared phase: the first voice to render this LFO stores its phase
    // and clears the flag, so later voices don't overwrite it. restartLfo starts new voices from
    // that value.
    if (synth.lfoPhaseRequested[(size_t) k])
    {
        synth.lfoPhaseRequested[(size_t) k] = false;
        synth.lfoPhase[(size_t) k] = lfo.getPhase();
    }
}

// hz applies while sync is off; with sync on the rate follows the tempo and,
// with lockToHost, the phase the host's position at startSample of the block.
void PyxVoice::setLfoRate (int k, float hz, bool lockToHost, int startSample)
{
    auto& lfo = *lfos[(size_t) k];
    const auto& p = *processor.lfos[(size_t) k];

    // Without sync the rate in hertz is all that matters, and lockToHost has no effect.
    if (! isOn (*p.sync))
    {
        lfo.setRate (hz);
        return;
    }

    const HostPosition host (processor.hostPosition);
    const auto division = p.syncRate->getIntegerValue();
    lfo.setSyncedRate (division, host.bpm, host.denominator);

    if (lockToHost)
        lfo.lockPhaseToHost (host.ppqAfter (startSample, getSampleRate()), division, host.denominator);
}

void PyxVoice::updateGEnvSettings (int k, int startSample)
{
    auto& envelope = *gEnvs[(size_t) k];
    const auto& p = *processor.gEnvParameters[(size_t) k];

    if (! envelope.isRunning())
        return;

    // Copied in every span, so an edit of the curve is followed by notes that are already
    // sounding.
    if (const auto* curve = processor.gEnvs[(size_t) k])
        envelope.copyNodesFrom (*curve);

    if (! holdsModulation (*p.rate))
    {
        const bool settingsUnmodulated = p.amount->useCount <= 0 && p.rate->useCount <= 0 && p.phase->useCount <= 0;
        setGEnvRate (k, p.rate->getRealValue(),
                     HostPosition (processor.hostPosition).playing && ! isOn (*p.retrig) && settingsUnmodulated,
                     startSample);
    }

    if (! holdsModulation (*p.phase))
        envelope.setStartPhase (p.phase->getValue());

    if (! holdsModulation (*p.amount))
        envelope.setAmount (p.amount->getValue());

    envelope.setLoop (isOn (*p.loop));
    envelope.setRetrigger (isOn (*p.retrig));
    envelope.setSync (isOn (*p.sync));
}

// Chooses between a free rate and a tempo-based one in the same way as setLfoRate, but for the
// curve envelope's position.
void PyxVoice::setGEnvRate (int k, float hz, bool lockToHost, int startSample)
{
    auto& envelope = *gEnvs[(size_t) k];
    const auto& p = *processor.gEnvParameters[(size_t) k];

    if (! isOn (*p.sync))
    {
        envelope.setRate (hz);
        return;
    }

    const HostPosition host (processor.hostPosition);
    const auto division = p.syncRate->getIntegerValue();
    envelope.setSyncedRate (division, host.bpm, host.denominator);

    if (lockToHost)
        envelope.lockPositionToHost (host.ppqAfter (startSample, getSampleRate()), division, host.denominator);
}

void PyxVoice::clearSourceBuses (int numSamples)
{
    for (auto* bus : { &filterInputs[0], &filterInputs[1], &oneShotFilterInputs[0], &oneShotFilterInputs[1],
                       &bypassBus, &oneShotBypassBus })
        bus->clear (0, numSamples);

    fmSourceBuffer.clear();
}

// The voice pitch offset ("Pitch Coarse All" plus a fifth of "Pitch Fine
// All", 1.0 = five octaves) is left in the "Pitch Coarse All" buffer.
void PyxVoice::addVoicePitch (int s, int n)
{
    auto& coarse = pitchCoarseAll->modulationBuffer;
    const auto& fine = pitchFineAll->modulationBuffer;

    // Without fine modulation, or if a buffer doesn't cover the span, the coarse buffer stays as
    // it is.
    if (fine.hasBeenCleared() || fine.getNumSamples() < s + n || coarse.getNumSamples() < s + n)
        return;

    // At five octaves for 1.0, a fine value of 0.5 adds 0.1, which is half an octave. This adds in
    // place, so it may run just once per span, after the matrices.
    coarse.addFrom (0, s, fine, 0, s, n, 0.2f);
}

void PyxVoice::renderSources (int s, int n, SamplerBlockState& state)
{
    // Once the amplitude envelope has ended, the main oscillators would be inaudible, so they are
    // skipped; sampler slots go on for their one-shot zones. The oscillators run from the highest
    // index down and share fmSourceBuffer, so changing the order can change what each one finds
    // there.
    if (! ampFinished)
        for (int index = numMainOscillators; --index >= 0;)
            renderMainOscillator (index, s, n);

    for (int index = 0; index < numSamplerSlots; ++index)
        renderSamplerSlot (index, s, n, state);
}

//==============================================================================
void PyxVoice::renderFilterGroup (FilterGroup group, int s, int n)
{
    const bool normal = group == FilterGroup::normal;
    auto& inputs = normal ? filterInputs : oneShotFilterInputs;
    auto& bus = normal ? mainBus : oneShotBus;
    auto* banks = filterBanks.data() + (normal ? 0 : numFilterSlots);
    const bool parallel = processor.filtersParallel != nullptr && processor.filtersParallel->getValue() > 0.5f;

    std::array<bool, numFilterSlots> runs {};
    // Both slots are prepared before any audio is processed, because the shared series pass needs
    // the controls of both at once.
    for (int slot = 0; slot < numFilterSlots; ++slot)
        runs[(size_t) slot] = prepareFilterSlot (slot, banks[slot], s, n);

    // Two slots in series share one pass where their models allow it.
    if (! parallel && runs[0] && runs[1]
        && SynthFilterBank::processSeries (banks[0], filterSlotPass (0, inputs[0], s), banks[1],
                                           filterSlotPass (1, inputs[1], s), n))
    {
        addStereo (bus, inputs[1], n);
        return;
    }

    for (int slot = 0; slot < numFilterSlots; ++slot)
    {
        auto& input = inputs[(size_t) slot];

        // Slot 2 without a model passes its input and slot 1's output on,
        // straight to the bus where it can.
        if (! parallel && slot == 1 && ! runs[1] && passSeriesThrough (bus, input, inputs[0], n))
            break;

        if (! parallel && slot == 1)
            addStereo (input, inputs[0], n);

        // A slot that doesn't run leaves its input as it is, which then continues along the same
        // route unfiltered.
        if (runs[(size_t) slot])
        {
            const auto pass = filterSlotPass (slot, input, s);
            banks[slot].process (pass.left, pass.right, pass.cutoffs, pass.resonances, pass.around.gains, n);
        }

        if (parallel || slot == 1)
            addStereo (bus, input, n);
    }
}

// Selects the slot's model and works out its cutoffs, resonances and drive
// for the span. Without a model, or before the block data covers the span,
// the slot's input is to pass on unfiltered: then it returns false.
bool PyxVoice::prepareFilterSlot (int slot, SynthFilterBank& bank, int s, int n)
{
    const auto& data = synth.filterSlots[(size_t) slot];
    // Selected even if the span can't be filtered, so the bank already has the right model when
    // the block data is long enough.
    bank.select (data.filterType);

    const bool dataCoversSpan = data.cutoff.getNumSamples() >= s + n && data.resonance.getNumSamples() >= s + n
                             && data.envelopeAmount.getNumSamples() >= s + n && data.gain.getNumSamples() >= s + n;

    if (bank.selected == nullptr || ! dataCoversSpan)
        return false;

    auto& controls = cutoffResBuffers[(size_t) slot];
    buildCutoffs (slot, controls.getWritePointer (0), s, n);
    buildResonances (slot, controls.getWritePointer (1), s, n);
    moveDriveRamp (slot, bank, s);
    return true;
}

FilterSlotPass PyxVoice::filterSlotPass (int slot, juce::AudioBuffer<float>& input, int s)
{
    const auto& controls = cutoffResBuffers[(size_t) slot];
    // Inputs and controls start at the span's first sample, whereas the gain comes from the
    // synth's block data and is offset by s.
    return { input.getWritePointer (0), input.getWritePointer (1), controls.getReadPointer (0), controls.getReadPointer (1),
             { synth.filterSlots[(size_t) slot].gain.getReadPointer (0, s), nullptr } };
}

void PyxVoice::buildCutoffs (int slot, float* cutoffs, int s, int n)
{
    const auto& data = synth.filterSlots[(size_t) slot];
    const auto& p = *processor.filters[(size_t) slot];
    const auto* envelope = envelopes[filterEnv]->getBlock().getReadPointer (0);

    pyx::vec::multiply (cutoffs, envelope, data.envelopeAmount.getReadPointer (0, s), n);

    if (holdsModulationOver (*p.env, s, n))
        pyx::vec::addProduct (cutoffs, envelope, p.env->modulationBuffer.getReadPointer (0, s), n);

    pyx::vec::add (cutoffs, data.cutoff.getReadPointer (0, s), n);

    // The velocity amount can raise the cutoff but not lower it; zero or less is left out.
    if (const auto amount = filterVelocityAmount[(size_t) slot]; amount > 0.0f)
        pyx::vec::addScalar (cutoffs, amount, n);

    // Key tracking scales the sum so far, so the modulation added afterwards keeps its size on
    // every key.
    if (const auto offset = filterKeyTrackOffset[(size_t) slot]; offset != 0.0f)
        pyx::vec::scale (cutoffs, 1.0f + offset, n);

    for (const auto* modulation : { p.freq, processor.filterMasterFreq })
        if (modulation != nullptr && holdsModulationOver (*modulation, s, n))
            pyx::vec::add (cutoffs, modulation->modulationBuffer.getReadPointer (0, s), n);

    // Clipping has to come before the conversion, which expects values in 0..1.
    pyx::vec::clip (cutoffs, cutoffs, 0.0f, 1.0f, n);
    p.freq->normalisedBufferToReal (cutoffs, n);
}

void PyxVoice::buildResonances (int slot, float* resonances, int s, int n)
{
    const auto& p = *processor.filters[(size_t) slot];

    // Copied first because the block data belongs to the synth and serves other voices too; the
    // modulation added below is this voice's own.
    pyx::vec::copy (resonances, synth.filterSlots[(size_t) slot].resonance.getReadPointer (0, s), n);

    for (const auto* modulation : { p.res, processor.filterMasterRes })
        if (modulation != nullptr && holdsModulationOver (*modulation, s, n))
            pyx::vec::add (resonances, modulation->modulationBuffer.getReadPointer (0, s), n);

    pyx::vec::clip (resonances, resonances, 0.0f, 1.0f, n);
    p.res->normalisedBufferToReal (resonances, n);
}

// The drive amount is read once per block and glides there over the banks'
// ramp length.
void PyxVoice::moveDriveRamp (int slot, SynthFilterBank& bank, int s)
{
    bank.driveRamp.set (driveRangeDb * modulatedNormalised (*processor.filters[(size_t) slot]->drive, s));
}

//==============================================================================
void PyxVoice::addBypassBuses (int numSamples)
{
    addStereo (mainBus, bypassBus, numSamples);
    addStereo (oneShotBus, oneShotBypassBus, numSamples);
}

// Volume and envelope shape the main bus before the one-shot bus is added, so one-shot zones keep
// their level under both. The fades come later and act on the sum, one-shot zones included.
void PyxVoice::applyAmplifier (int s, int n, bool oneShotUsed)
{
    if (! mainBus.hasBeenCleared())
    {
        const auto& volume = volumeAll->modulationBuffer;

        // Without "Volume All" modulation the gain is exactly 1.
        if (! volume.hasBeenCleared() && volume.getNumSamples() >= s + n)
        {
            auto* gains = scratchBuffer.getWritePointer (0);
            pyx::vec::copy (gains, volume.getReadPointer (0, s), n);
            // Modulation is an offset from unity: 0.5 gives a gain of 1.5, and -1 or less gives
            // silence, since the clip doesn't let the gain turn negative.
            pyx::vec::addScalar (gains, 1.0f, n);
            pyx::vec::clip (gains, gains, 0.0f, maximumVolumeGain, n);

            for (int channel = 0; channel < 2; ++channel)
                pyx::vec::multiply (mainBus.getWritePointer (channel), gains, n);
        }

        multiplyByEnvelope (mainBus, *envelopes[ampEnv], n);
    }

    // One-shot sampler zones are not shaped by the amplitude envelope.
    if (oneShotUsed)
        addStereo (mainBus, oneShotBus, n);
}

// An envelope that holds one value over the block scales the bus by it, or
// leaves it alone at 1.
void PyxVoice::multiplyByEnvelope (juce::AudioBuffer<float>& bus, const PyxADSR& envelope, int numSamples)
{
    const auto* gains = envelope.getBlock().getReadPointer (0);

    if (envelope.isBlockConstant() && gains[0] == 1.0f)
        return;

    for (int channel = 0; channel < 2; ++channel)
    {
        if (envelope.isBlockConstant())
            pyx::vec::scale (bus.getWritePointer (channel), gains[0], numSamples);
        else
            pyx::vec::multiply (bus.getWritePointer (channel), gains, numSamples);
    }
}

void PyxVoice::applyFadeIn (int numSamples)
{
    if (! fadeInPending)
        return;

    // A fade without length ends here, before the divisions below would divide by zero.
    if (fadeLength <= 0)
    {
        fadeInPending = false;
        fadeInPosition = 0;
        return;
    }

    // With a fade of 100 samples, position 60 and a span of 64, 40 samples of the fade remain, so
    // the gain goes from 0.6 to 1.
    const auto rendered = std::min (fadeLength - fadeInPosition, numSamples);
    const auto startGain = (float) fadeInPosition / (float) fadeLength;
    const auto endGain = (float) (fadeInPosition + rendered) / (float) fadeLength;
    mainBus.applyGainRamp (0, numSamples, startGain, endGain);

    fadeInPosition += rendered;

    if (fadeInPosition >= fadeLength)
    {
        fadeInPending = false;
        fadeInPosition = 0;
    }
}

// A reason to fade and samples left to fade are both needed. fadeRemaining alone isn't enough,
// because stopNote also sets it when the note ends at once.
bool PyxVoice::isFadingOut() const noexcept
{
    return (sameNoteMark || fadeBeforeStart || restartPending) && fadeRemaining != 0;
}

void PyxVoice::renderFadeOut (juce::AudioBuffer<float>& output, int s, int n, const SamplerBlockState& state)
{
    // With 100 of 400 samples left and a span of 64, the gain falls from 0.25 to 0.09 and 36
    // samples remain. fadeLength can't be zero here: the remainder is taken from it, and a
    // remainder of zero doesn't count as fading.
    const auto startGain = (float) fadeRemaining / (float) fadeLength;
    const auto left = std::max (0, fadeRemaining - n);
    const auto endGain = (float) left / (float) fadeLength;
    const auto faded = std::min ((int) fadeRemaining, n);
    const bool ended = fadeRemaining - n <= 0;

    // Only the faded samples reach the output.
    for (int channel = std::min (2, output.getNumChannels()); --channel >= 0;)
        output.addFromWithRamp (channel, s, mainBus.getReadPointer (channel), faded, startGain, endGain);

    // Stored before finishFadeOut, because stopNote may set a new value there that mustn't be
    // overwritten.
    fadeRemaining = left;

    if (ended)
        finishFadeOut (state);
}

void PyxVoice::finishFadeOut (const SamplerBlockState& state)
{
    // The envelope has to be inactive before the branches below. Otherwise stopNote would begin
    // another fade instead of clearing the note, and restartNote would postpone itself again.
    envelopes[ampEnv]->reset();

    if (sameNoteMark)
    {
        sameNoteMark = false;
        ampFinished = true;
        stopUnlessOneShotSounds (state);
    }
    else if (fadeBeforeStart)
    {
        // Cleared before startNote, which would otherwise store the note once more instead of
        // starting it.
        fadeBeforeStart = false;

        // A key released during the fade drops its note.
        if (! releaseRequested)
            startNote (pendingNote, pendingVelocity, pendingSound, 0);
    }
    else if (restartPending)
    {
        // restartNote clears restartPending itself on its immediate path, which it takes now that
        // the envelope is idle.
        restartNote (pendingNote, pendingRetrigger, pendingGlideMs, pendingVelocity);
    }
}

// Keeps the voice while a one-shot zone still plays. The amplitude envelope is inactive at both
// places that call this, so stopNote clears the note directly.
void PyxVoice::stopUnlessOneShotSounds (const SamplerBlockState& state)
{
    if (! state.oneShotUsed || state.allSlotsFinished)
        stopNote (0.0f, false);
}

void PyxVoice::addMainBusTo (juce::AudioBuffer<float>& output, int s, int n)
{
    if (n <= 0 || mainBus.hasBeenCleared())
        return;

    // A mono output receives the left channel alone; channels beyond the second are left
    // unchanged.
    for (int channel = std::min (2, output.getNumChannels()); --channel >= 0;)
        pyx::vec::addFrom (output, channel, s, mainBus, channel, 0, n);
}
