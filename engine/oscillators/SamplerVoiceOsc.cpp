/*
 * Plays the sampler zones of one voice, mixes them, high-passes the mix and sends it to a bypass
 * bus or to the two filter inputs. Starting a note marks the matching zones and picks their
 * positions; pitch, drift and velocity gain are worked out when a zone first renders. A player's
 * table changes under that player's lock, which rendering holds until its last table read. The
 * shared two-channel buffer carries each zone's output in turn, then the cutoffs, then the filter
 * balance, so those steps must keep their order. Work buffers must be sized beforehand, as
 * rendering does not grow them.
 */
#include "engine/oscillators/SamplerVoiceOsc.h"

#include "core/dsp/LevelMeterSource.h"
#include "core/dsp/VectorOps.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "core/parameters/sections/SamplerOscParameters.h"
#include "engine/modulation/ParameterModulation.h"
#include "engine/modulation/PyxADSR.h"
#include "engine/oscillators/AnalogDrift.h"
#include "engine/oscillators/WavetableVoiceOsc.h"
#include "engine/voice/RandomFloat.h"

#include <cmath>

using namespace pyx::modulation;
using namespace pyx::parameters;

namespace
{
// The work channels of a zone player.
enum WorkChannel
{
    // Holds pitch modulation first and position steps later. The list has six channels, and the
    // channel count given to work.setSize in addZonePlayers and ensureBufferSize has to match it.
    incrementChannel, // position step per sample
    gainChannel,
    startChannel,     // window start, then scratch
    endChannel,
    loopChannel,      // absolute loop start
    crossfadeChannel, // crossfade length
};

constexpr float lowestHighPass = 10.0f;
constexpr float halfPi = juce::MathConstants<float>::halfPi;

// The end is exclusive: start 64 with n 64 needs 128 samples. A buffer that was never sized fails
// the test, and the caller takes its fallback value instead.
bool covers (const juce::AudioBuffer<float>& buffer, int start, int n) noexcept
{
    return buffer.getNumSamples() >= start + n;
}

// The comparison is exact, so the smallest change counts as varying. A true result lets callers
// work out exp2, the pan gains or the filter coefficients once for the whole span.
bool isConstant (const float* values, int n) noexcept
{
    const auto range = pyx::vec::findMinAndMax (values, n);
    return range.getStart() == range.getEnd();
}

// A null destination, or one without modulation over the span, leaves dst as it is, so optional
// parameters can be passed unchecked.
void addModulation (float* dst, const PyxModulationDestination* d, int start, int n, float factor = 1.0f) noexcept
{
    if (d != nullptr && holdsModulationOver (*d, start, n))
        pyx::vec::addScaled (dst, d->modulationBuffer.getReadPointer (0, start), factor, n);
}

// A block value plus its parameter's modulation, limited to 0..1, into dst.
void readWindowValue (float* dst, const juce::AudioBuffer<float>& base, const PyxModulationDestination* d,
                      int start, int n) noexcept
{
    if (covers (base, start, n))
        pyx::vec::copy (dst, base.getReadPointer (0, start), n);
    else
        pyx::vec::clear (dst, n);

    // The limit comes after the modulation, so that a deep route cannot push a window edge outside
    // the sample.
    addModulation (dst, d, start, n);
    pyx::vec::clip (dst, dst, 0.0f, 1.0f, n);
}

// The slot's modulation reaches an added zone's own parameter: copied into
// its buffer, or added to the zone's own routes there. Returns whether the
// zone's buffer holds modulation for the span.
bool followSlot (const PyxModulationDestination* slot, PyxModulationDestination* own, int start, int n) noexcept
{
    if (own == nullptr)
        return false;

    // Chooses between adding and copying below: adding to a buffer that holds nothing for this
    // span could mix in whatever it last contained.
    const bool ownHolds = holdsModulationOver (*own, start, n);

    // A zone without a ready record plays with the slot's own parameters, so slot and own are then
    // the same object, and adding would double its modulation.
    if (slot == nullptr || slot == own || ! holdsModulationOver (*slot, start, n) || ! covers (own->modulationBuffer, start, n))
        return ownHolds;

    if (ownHolds)
        own->modulationBuffer.addFrom (0, start, slot->modulationBuffer, 0, start, n);
    else
        own->modulationBuffer.copyFrom (0, start, slot->modulationBuffer, 0, start, n);

    return true;
}

// Unlike addModulation this tests nothing: call it only after followSlot has returned true for the
// same destination and span.
void addBuffer (float* dst, const PyxModulationDestination& d, int start, int n, float factor = 1.0f) noexcept
{
    pyx::vec::addScaled (dst, d.modulationBuffer.getReadPointer (0, start), factor, n);
}

// Where a position (0..1 of the sample) reads the table: the sample, and
// the slope towards the next one in the playing direction with its weight.
struct ReadPoint
{
    int index;
    int slopeIndex;
    float weight; // 0 where no interpolation applies
};

// Maps a position to table indices for one span. Playback position runs forwards in both
// directions; reverse only mirrors the index that is read.
struct TablePosition
{
    int length;
    bool reverse;
    bool loops;

    // With length 100, position 0.375 is sample 37.5: forwards it reads sample 37 with half of
    // slope 37, backwards sample 62 with half of slope 61. Position 1.0 gives k = 100, which is
    // limited to 99. The last sample in playing order gets no interpolation unless the zone loops.
    ReadPoint locate (double position) const noexcept
    {
        const auto exact = position * (double) length;
        auto k = (int) exact;
        const auto f = (float) (exact - (double) k);
        k = juce::jlimit (0, length - 1, k);
        const bool interpolate = k < length - 1 || loops;

        if (! reverse)
            return { k, k, interpolate ? f : 0.0f };

        // Backwards from the mirrored sample; the first sample stands alone.
        const auto mirrored = length - 1 - k;
        return mirrored == 0 || ! interpolate ? ReadPoint { mirrored, 0, 0.0f } : ReadPoint { mirrored, mirrored - 1, f };
    }
};

// One channel of a table: its samples and the slopes in the playing direction.
struct ChannelReader
{
    const float* samples;
    const float* slopes;

    // Linear interpolation with a stored difference: a sample of 0.2 with slope 0.4 and weight 0.5
    // reads 0.4.
    float read (const ReadPoint& p) const noexcept { return samples[p.index] + p.weight * slopes[p.slopeIndex]; }
};

// The parameters zone player index plays with: its zone's own once they
// exist, the slot's otherwise.
SamplerZoneParameters& zoneParametersFor (MultiSamplePatchData& slot, int index)
{
    if (auto* record = slot.findZoneRecord (index); record != nullptr && record->zoneReady)
        return *record;

    return slot.firstZone;
}

// Without retrigger each start falls at a random point, before the loop start for a looping zone.
// Start 0.2, end 1.0 and a relative loop start of 0.5 give a span of 0.4, so playback begins
// between 0.2 and 0.6. The block's first values are used, without modulation.
float randomStart (SamplerZonePlayer& player, const PyxSamplerOscData& zone, float start)
{
    if (zone.retrigger)
        return start;

    const auto end = zone.end.getNumSamples() > 0 ? zone.end.getSample (0, 0) : 1.0f;
    const auto loopStart = zone.loopStart.getNumSamples() > 0 ? zone.loopStart.getSample (0, 0) : 0.0f;
    const auto span = zone.loop ? (end - start) * loopStart : end - start;
    return start + nextRandomFloat (player.random) * span;
}

// The frequency at which a zone's sample plays at its own pitch.
float rootFrequencyOf (int rootKey)
{
    // Equal temperament around key 69 at 440 Hz: key 57 gives 220 Hz.
    return (float) (440.0 * std::pow (2.0, (rootKey - 69) / 12.0));
}

// The first value of the block stands for the whole note start; an unsized buffer means the start
// of the sample.
float startValue (const PyxSamplerOscData& zone)
{
    return zone.start.getNumSamples() > 0 ? zone.start.getSample (0, 0) : 0.0f;
}
} // namespace

// What one zone player reads for a span: its zone's block data and the
// parameter records of the zone and the slot.
struct SamplerVoiceOsc::ZoneSpan
{
    // Holds references only, so it must not outlive the span. The zone's record is not const
    // because followSlot writes the slot's modulation into its buffers.
    const PyxSamplerOscData& data;
    SamplerZoneParameters& zone;
    const SamplerZoneParameters& slot;
};

//==============================================================================
SamplerZonePlayer::SamplerZonePlayer()
{
    // Each player has its own generator, so random starts do not need a lock shared between
    // voices.
    random.setSeedRandomly();
}

// Takes the player's lock, since another thread may exchange the table between the null test and
// the reads after it.
bool SamplerZonePlayer::hasSamples() const
{
    const juce::ScopedLock sl (lock);
    return table != nullptr && table->isLoaded() && table->getNumSamples() > 0;
}

//==============================================================================
SamplerVoiceOsc::SamplerVoiceOsc()
{
    resetZonePlayers();
}

SamplerVoiceOsc::~SamplerVoiceOsc()
{
    clearZonePlayers();
}

// Leaves exactly one fresh player, with no table and no running note.
void SamplerVoiceOsc::resetZonePlayers()
{
    clearZonePlayers();
    addZonePlayers (1);
}

void SamplerVoiceOsc::clearZonePlayers()
{
    // Goes from the back, so that removing a player does not shift those still to be removed.
    for (int i = zonePlayers.size(); --i >= 0;)
        zonePlayers.remove (i);
}

// count is the total wanted, not the number to add: with two players present, a count of 3 adds
// one, and a count of 1 changes nothing. New players get work buffers of the present capacity.
void SamplerVoiceOsc::addZonePlayers (int count)
{
    while (zonePlayers.size() < count)
        zonePlayers.add (new SamplerZonePlayer())->work.setSize (6, getCapacity());
}

// Gives a player another table while a note may be sounding. Position and frequency stay, and an
// index without a player is ignored. A null table silences the player, since rendering skips
// players without samples.
void SamplerVoiceOsc::setZoneTable (const PyxSamplerTable::Ptr& table, int index)
{
    auto* player = index >= 0 ? zonePlayers[index] : nullptr;

    if (player == nullptr)
        return;

    PyxSamplerTable::Ptr released; // let go after the lock
    const juce::ScopedLock sl (player->lock);

    if (player->table == table)
        return;

    released = std::exchange (player->table, table);

    if (table == nullptr)
        return;

    // The pitch stays the zone's: only the rate of the new file counts.
    player->rateRatio = table->getSampleRate() / juce::jmax (player->voiceRate, 1.0f);

    // A player that has not started a note yet may have no root frequency, so it is taken from the
    // stored key before the division below.
    if (player->rootFrequency <= 0.0f)
        player->rootFrequency = rootFrequencyOf (player->rootKey);

    // A frequency of 880 Hz over a root of 440 Hz gives 2. For a 44100 Hz file in a 48000 Hz voice
    // the rate ratio is 0.91875, so each output sample moves 1.8375 table samples.
    player->pitchRatio = player->rootFrequency > 0.0f ? player->frequency / player->rootFrequency : 1.0f;
    player->increment = player->pitchRatio * player->rateRatio;
}

void SamplerVoiceOsc::setSampleRate (int blockSize, float newSampleRate)
{
    if (newSampleRate != sampleRate)
        lastHighPassCutoff = -1.0f; // the coefficients belong to the old rate

    sampleRate = newSampleRate;

    for (auto& filter : highPass)
    {
        const juce::SpinLock::ScopedLockType sl (filter.lock);
        // Cleared on every call, even at an unchanged rate, so no filter memory carries over into
        // the next playback.
        filter.s1 = filter.s2 = 0.0f;
    }

    for (auto* player : zonePlayers)
    {
        if (player->voiceRate != newSampleRate || player->rootFrequency == 0.0f || player->rateRatio == 0.0f)
        {
            player->voiceRate = newSampleRate;
            const juce::ScopedLock sl (player->lock);

            // Without a table only the voice rate is kept; setZoneTable derives the ratio from it
            // when a table arrives.
            if (player->table != nullptr)
            {
                player->rateRatio = player->table->getSampleRate() / juce::jmax (newSampleRate, 1.0f);
                player->rootFrequency = rootFrequencyOf (player->rootKey);
            }
        }
    }

    ensureBufferSize (blockSize);
}

// Grows the mix buffer and the players' work buffers and never shrinks them. Contents are not
// kept, so it must not run between rendering a zone and routing it.
void SamplerVoiceOsc::ensureBufferSize (int numSamples)
{
    if (getCapacity() < numSamples)
        buffer.setSize (2, numSamples, false, false, true);

    for (auto* player : zonePlayers)
        if (player->work.getNumSamples() < numSamples)
            player->work.setSize (6, numSamples, false, false, true);
}

//==============================================================================
void SamplerVoiceOsc::startZones (int note, const PyxMultiSamplerOscData& slot, bool glide, int previousNote,
                                  int glideSamples, float velocity)
{
    // Velocity ranges hold MIDI velocities: compared as whole numbers, so
    // that 72 / 127 is 72 and not just below it.
    const auto midiVelocity = juce::roundToInt (127.0f * velocity);

    for (int i = 0; i < zonePlayers.size(); ++i)
    {
        auto& player = *zonePlayers.getUnchecked (i);
        // A player without a zone entry of its own falls back to the first zone's data, as
        // renderPart does too.
        const auto* zone = slot.zones[i] != nullptr ? slot.zones[i] : slot.zones.getFirst();

        if (zone == nullptr)
            continue;

        player.lowKey = zone->lowKey;
        player.highKey = zone->highKey;
        player.lowVelocity = zone->lowVelocity;
        player.highVelocity = zone->highVelocity;

        // Both ranges include their ends: a zone of 60..60 plays for note 60 alone.
        const bool inRange = zone->lowKey <= note && note <= zone->highKey
                          && zone->lowVelocity <= midiVelocity && midiVelocity <= zone->highVelocity;

        const juce::ScopedLock sl (player.lock);

        // A zone that the new note does not match is switched off here, which also stops whatever
        // it was playing for the previous note.
        if (! inRange || player.table == nullptr || ! player.table->isLoaded() || player.table->getNumSamples() <= 0)
        {
            player.active.exchange (false);
            player.rearmed = false;
            continue;
        }

        player.active.exchange (true);
        player.rearmed = false;
        // Leaves pitch, drift and velocity gain to startRenderedZone, which runs in the first span
        // this zone renders. The values stored around this line are its input.
        player.zoneStart = true;
        player.note = note;
        player.previousNote = previousNote;
        player.velocity = velocity;
        player.glide = glide;
        player.glideSamples = glideSamples;
        player.reachedEnd = false;
        player.position.exchange (randomStart (player, *zone, startValue (*zone)));
        lastStartedZone = i;
    }
}

// Moves sounding zones to another note without starting them again. The change is kept as a ratio
// on top of the frequency the zone started with, which renderZone multiplies into the position
// steps.
void SamplerVoiceOsc::updatePitch (int index, const PyxSamplerOscData& zone, int note, int glideSamples, bool reset)
{
    auto* player = zonePlayers[index];

    if (player == nullptr)
        return;

    const juce::ScopedLock sl (player->lock);

    // Nothing to retune without a table or before a first start. Past this test either a start is
    // pending or frequency is above 0, so the division below is defined.
    if (player->table == nullptr || (player->frequency <= 0.0f && ! player->zoneStart))
        return;

    // A rearmed player that has run to its end starts over, at a random point unless the zone
    // retriggers.
    if (player->rearmed && player->reachedEnd)
    {
        player->position.exchange (randomStart (*player, zone, startValue (zone)));
        player->reachedEnd = false;
        player->rearmed = false;
    }

    // A zone start that has not rendered yet starts on the new note instead.
    if (player->zoneStart)
    {
        player->note = note;
    }
    else if (const auto keyTrack = zone.keyTrackAmount; keyTrack > 0.0f)
    {
        // For a zone started at 440 Hz, a new note that tracks to 880 Hz gives a ratio of 2.
        const auto ratio = WavetableVoiceOsc::keyTrackedFrequency (note, keyTrack) / player->frequency;

        if (glideSamples > 0)
        {
            player->glideRatio.jumpTo (player->glideRatio.current); // a new glide starts where this one is
            player->glideRatio.set (ratio, glideSamples);
        }
        else
        {
            player->glideRatio.jumpTo (ratio);
        }
    }
    else
    {
        // Without key tracking every note has the same pitch, so any ratio left from an earlier
        // glide is dropped.
        player->glideRatio.jumpTo (1.0f);
    }

    // Comes last so that it overrides a restart made above: a reset goes to the plain start value,
    // never to a random one.
    if (reset)
        player->position.exchange (startValue (zone));
}

void SamplerVoiceOsc::stopZones()
{
    for (auto* player : zonePlayers)
    {
        // Declared before the lock, so it is destroyed after it: if this was the last reference,
        // the table is freed with the lock already released.
        PyxSamplerTable::Ptr released;
        const juce::ScopedLock sl (player->lock);
        player->active.exchange (false);
        released = std::move (player->table);
    }
}

// False after stopZones, which makes render return at once with an empty report.
bool SamplerVoiceOsc::hasPlayableZone() const
{
    for (const auto* player : zonePlayers)
        if (player->hasSamples())
            return true;

    return false;
}

//==============================================================================
SamplerVoiceOsc::BlockReport SamplerVoiceOsc::render (const RenderContext& context, int startSample, int numSamples) noexcept
{
    BlockReport report;

    // Returning here leaves the one-shot and finished flags as they were for the next call.
    if (context.slot == nullptr || context.parameters == nullptr || context.sourceBuffer == nullptr
        || ! hasPlayableZone())
        return report;

    // The one-shot and finished state of the slot lags one block.
    report.rendered = true;
    // The flags of the previous call go into the report, then both restart at true because
    // renderPart narrows them zone by zone. With no active zone they stay true.
    report.oneShotSlot = allOneShot;
    report.wasFinished = allReachedEnd;
    allReachedEnd = true;
    allOneShot = true;

    // Spans longer than the work buffers render in parts.
    for (int done = 0; done < numSamples;)
    {
        const auto part = juce::jmin (numSamples - done, getCapacity());

        // Without any capacity the loop would never advance.
        if (part <= 0)
            break;

        renderPart (context, report.wasFinished, startSample + done, part);
        // The source buffer is indexed by block position, the buses from the start of this span:
        // with startSample 64, the first sample is read at 64 and written at 0.
        route (context, report.oneShotSlot, startSample + done, done, part);
        done += part;
    }

    return report;
}

void SamplerVoiceOsc::renderPart (const RenderContext& context, bool slotWasFinished, int s, int n) noexcept
{
    auto& source = *context.sourceBuffer;

    if (! covers (source, s, n))
        return;

    // Zones are added on top of one another below, so the span has to start from silence.
    source.clear (s, n);
    auto& slot = *context.slot;
    const auto& slotParameters = context.parameters->firstZone;

    for (int i = 0; i < zonePlayers.size(); ++i)
    {
        auto& player = *zonePlayers.getUnchecked (i);

        // A cheap test before taking the lock. stopZones may still run in between, which is why
        // the table is tested again under it.
        if (! player.active.load())
            continue;

        // The table stays under the lock from this test to its last read.
        const juce::ScopedLock sl (player.lock);

        // hasSamples takes the same lock once more; juce::CriticalSection is re-entrant, so the
        // thread that holds it does not block itself.
        if (! player.hasSamples())
            continue;

        const auto* data = slot.zones[i] != nullptr ? slot.zones[i] : slot.zones.getFirst();
        auto& zone = zoneParametersFor (*context.parameters, i);
        const ZoneSpan span { *data, zone, slotParameters };
        player.oneShot = zone.mixer.onShot != nullptr && zone.mixer.onShot->isOn();
        player.noteOff = zone.mixer.noteOff != nullptr && zone.mixer.noteOff->isOn();

        // Such a zone stays silent while the key is held and begins with the release. Its
        // zoneStart flag remains set meanwhile, so its pitch is worked out at that moment.
        const bool waitsForNoteOff = player.noteOff && ! context.noteOffReceived;
        // A zone at its end is still visited, giving silence, until all active zones had ended by
        // the previous block.
        const bool ended = ! data->loop && player.reachedEnd && slotWasFinished;

        if (! waitsForNoteOff && ! ended && player.work.getNumSamples() >= n
            && renderZone (player, span, context, s, n))
            for (int channel = 0; channel < 2; ++channel)
                source.addFrom (channel, s, buffer, channel, 0, n);

        // Zones that were skipped above count as well: one still waiting for the note-off has not
        // reached its end and keeps the slot from being reported as finished.
        allReachedEnd = allReachedEnd && player.reachedEnd;
        allOneShot = allOneShot && player.oneShot;
    }

    // Has to follow the loop over the zones, because it reuses buffer, where each zone was
    // rendered, as scratch space.
    applyHighPass (context, s, n);

    if (context.meters != nullptr)
        for (int channel = 0; channel < 2; ++channel)
        {
            auto& meter = context.meters[channel];
            meter.prepare (s + n);
            meter.collect (source.getReadPointer (channel, s), n, s);
        }
}

// Completes the start that startZones left pending. It runs under the player's lock, held by
// renderPart, and clears the flag first so that it happens once per note.
void SamplerVoiceOsc::startRenderedZone (SamplerZonePlayer& player, const ZoneSpan& zone, int start) noexcept
{
    player.zoneStart = false;
    const auto& mixer = zone.slot.mixer;

    auto keyTrack = zone.data.keyTrackAmount;

    if (mixer.keyTrack != nullptr && holdsModulation (*mixer.keyTrack))
        keyTrack = juce::jlimit (0.0f, 1.0f, keyTrack + modulationAt (*mixer.keyTrack, start));

    // Analog drift: up to vco / 2 cents either way, fixed for the note.
    const auto vco = mixer.vco != nullptr ? (float) mixer.vco->getIntegerValue() : 0.0f;
    // With vco 20 and a draw of 0.25 the offset is 5 cents, a factor of about 1.0029.
    player.frequency = WavetableVoiceOsc::keyTrackedFrequency (player.note, keyTrack) * std::exp2 (vco * nextDriftDraw() / 1200.0f);
    player.rootKey = zone.data.rootKey;
    player.rootFrequency = rootFrequencyOf (player.rootKey);
    player.pitchRatio = player.rootFrequency > 0.0f ? player.frequency / player.rootFrequency : 1.0f;
    player.increment = player.pitchRatio * player.rateRatio;

    player.glideRatio.jumpTo (1.0f);

    // Begins at the previous note's pitch and ramps to the zone's own: from 220 Hz to 440 Hz the
    // ratio runs from 0.5 to 1. Without key tracking both notes have the same pitch, so there is
    // nothing to glide.
    if (player.glide && keyTrack > 0.0f)
    {
        player.glideRatio.jumpTo (WavetableVoiceOsc::keyTrackedFrequency (player.previousNote, keyTrack) / player.frequency);
        player.glideRatio.set (1.0f, player.glideSamples);
    }

    player.velocitySensitivity = mixer.velocity != nullptr
                                     ? modulatedBipolar (zone.data.velocityAmount, *mixer.velocity, start)
                                     : zone.data.velocityAmount;
    // Jumps instead of ramping, so that a new note does not fade over from the gain of the last
    // one.
    player.velocityGain.jumpTo (PyxADSR::triggerGain (player.velocity, player.velocitySensitivity));
}

// Renders one zone into buffer; false when it is silent for the span.
bool SamplerVoiceOsc::renderZone (SamplerZonePlayer& player, const ZoneSpan& zone, const RenderContext& context,
                                  int s, int n) noexcept
{
    const auto& data = zone.data;
    auto& own = zone.zone.mixer;
    const auto& slotMixer = zone.slot.mixer;
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    if (player.zoneStart)
        startRenderedZone (player, zone, s);

    // These calls must precede every read of the zone's own buffers, as they merge the slot's
    // modulation into them. They change the buffers, so they may run only once per span.
    const bool gainModulated = followSlot (slotMixer.oscGain, own.oscGain, s, n);
    const bool panModulated = followSlot (slotMixer.pan, own.pan, s, n);
    const bool gainEnvModulated = followSlot (slotMixer.oscGainEnv, own.oscGainEnv, s, n);
    const bool pitchModulated = followSlot (slotMixer.pitchCoarse, own.pitchCoarse, s, n);

    // Gain.
    auto* gain = player.work.getWritePointer (gainChannel);

    if (covers (data.gain, s, n))
        pyx::vec::copy (gain, data.gain.getReadPointer (0, s), n);
    else
        pyx::vec::clear (gain, n);

    // While solo or mute silence the oscillator, modulation is left out, so that a route cannot
    // add gain of its own.
    if (data.active.load (std::memory_order_relaxed))
    {
        if (gainModulated)
            addBuffer (gain, *own.oscGain, s, n);

        // The envelope scales the sum of gain and modulation, not the gain alone.
        if (gainEnvModulated)
            pyx::vec::multiply (gain, own.oscGainEnv->modulationBuffer.getReadPointer (0, s), n);
    }

    // Testing both extremes proves that every sample is zero; one silent end of a fade is not
    // enough.
    const auto gainRange = pyx::vec::findMinAndMax (gain, n);

    if (gainRange.getStart() == 0.0f && gainRange.getEnd() == 0.0f)
        return false; // silent, and the position does not move

    // Windows.
    auto* starts = player.work.getWritePointer (startChannel);
    auto* ends = player.work.getWritePointer (endChannel);
    auto* loops = player.work.getWritePointer (loopChannel);
    auto* fades = player.work.getWritePointer (crossfadeChannel);
    // These are fractions of the sample. The loop start is still relative to the window here, and
    // the crossfade relative to the loop.
    readWindowValue (starts, data.start, zone.zone.start, s, n);
    readWindowValue (ends, data.end, zone.zone.end, s, n);
    readWindowValue (loops, data.loopStart, zone.zone.loopStart, s, n);
    readWindowValue (fades, data.crossfade, zone.zone.xFade, s, n);

    for (int i = 0; i < n; ++i)
    {
        // Start 0.2, end 0.8 and a relative loop start of 0.5 give an absolute loop start of 0.5.
        // A crossfade of 0.5 is then half the loop, 0.15.
        const auto loopStart = starts[i] + (ends[i] - starts[i]) * loops[i];
        const auto amount = fades[i];
        loops[i] = loopStart;
        // The fade may not be longer than the stretch before the loop start, since the sample is
        // also read that far ahead of it. A loop that begins at the window start therefore has no
        // crossfade.
        fades[i] = amount == 0.0f || loopStart == starts[i]
                       ? 0.0f
                       : juce::jmin (amount * std::abs (ends[i] - loopStart), loopStart - starts[i]);
    }

    // Increment per sample.
    const auto& table = *player.table;
    const auto length = table.getNumSamples();
    auto* increments = player.work.getWritePointer (incrementChannel);
    // The channel first sums pitch modulation, where 1 stands for five octaves, and turns into
    // factors below: 0.2 gives exp2(1) = 2.
    pyx::vec::clear (increments, n);
    if (pitchModulated)
        addBuffer (increments, *own.pitchCoarse, s, n);

    // Scaled to a fifth, so that a fine modulation of 1 moves the pitch by one octave, not five.
    addModulation (increments, slotMixer.pitchFine, s, n, 0.2f);
    addModulation (increments, context.voicePitch, s, n);

    // Steady pitch is the cheap case, with one exp2 call for the span.
    if (isConstant (increments, n))
        pyx::vec::fill (increments, std::exp2 (5.0f * increments[0]), n);
    else
        for (int i = 0; i < n; ++i)
            increments[i] = std::exp2 (5.0f * increments[i]);

    if (player.glideRatio.isRamping())
        player.glideRatio.run (n, [increments] (int32_t i, float ratio) { increments[i] *= ratio; });
    else
        pyx::vec::scale (increments, player.glideRatio.target, n);

    if (context.pitchRatio != nullptr && covers (*context.pitchRatio, s, n))
        pyx::vec::multiply (increments, context.pitchRatio->getReadPointer (0, s), n);

    if (covers (data.tuningRatio, s, n))
        pyx::vec::multiply (increments, data.tuningRatio.getReadPointer (0, s), n);

    // Positions run from 0 to 1, so the step is divided by the length: at twice the root pitch and
    // equal rates, a table of 48000 samples advances by 2 / 48000.
    pyx::vec::scale (increments, player.pitchRatio * player.rateRatio / (float) length, n);

    // Pan and multisample pan.
    const auto panBase = covers (data.pan, s, n) ? data.pan.getReadPointer (0, s) : nullptr;
    const auto q = own.MSpan != nullptr ? own.MSpan->getValue() : 0.5f;
    const auto width = own.MSwidth != nullptr ? own.MSwidth->getValue() : 1.0f;
    // Equal-power gains that multiply with the pan below: with both at 0.5, each side gets 0.7071
    // x 0.7071 = 0.5.
    const auto msLeft = std::cos (q * halfPi);
    const auto msRight = std::sin (q * halfPi);
    const auto panAt = [&] (int i)
    {
        auto p = panBase != nullptr ? panBase[i] : 0.5f;

        if (panModulated)
            p += own.pan->modulationBuffer.getSample (0, s + i);

        return p;
    };
    const bool panConstant = ! panModulated && (panBase == nullptr || isConstant (panBase, n));
    // Used for the whole span when the pan is constant; otherwise the loop works them out again
    // for each sample.
    auto leftPan = std::cos (panAt (0) * halfPi) * msLeft;
    auto rightPan = std::sin (panAt (0) * halfPi) * msRight;

    // The samples.
    const bool loop = data.loop;
    const bool stereo = table.getNumChannels() > 1;
    const TablePosition where { length, data.reverse, loop };
    const auto& slopes = data.reverse ? table.getBackwardSlope() : table.getForwardSlope();
    const ChannelReader first { table.getSamples().getReadPointer (0), slopes.getReadPointer (0) };
    // A mono table feeds both sides from channel 0.
    const int second = stereo ? 1 : 0;
    const ChannelReader other { table.getSamples().getReadPointer (second), slopes.getReadPointer (second) };

    // Worked on as local copies and stored once after the loop.
    auto position = player.position.load();
    auto reachedEnd = player.reachedEnd;
    int i = 0;

    for (; i < n; ++i)
    {
        // The step comes before the read, so the first sample heard lies one step past the start
        // position.
        position += (double) increments[i];

        if (position >= (double) ends[i])
        {
            // Also set for looping zones, where it marks that the first pass is over.
            reachedEnd = true;

            // The jump lands exactly on the loop start and drops any overshoot past the end.
            if (loop)
                position = (double) loops[i];
        }
        else if (const auto lower = (double) (reachedEnd ? loops[i] : starts[i]); position < lower)
        {
            // Applies when modulation moves the window past the position. Before the first end the
            // bound is the window start, afterwards the loop start.
            position = lower;
        }

        // A zone without a loop goes silent from here on, in later spans at their first sample.
        if (! loop && reachedEnd)
            break;

        const auto point = where.locate (position);
        auto l = first.read (point);
        auto r = other.read (point);

        if (const auto c = fades[i]; c > 0.0f)
            if (const auto d = (float) ((double) ends[i] - position); d <= c)
            {
                // With end 0.8, loop start 0.5, fade length 0.1 and position 0.75, d is 0.05: half
                // of the sample at 0.75 is mixed with half of that at 0.45. As d falls to 0 the
                // second read arrives at the loop start, where the jump then continues without a
                // step.
                const auto fadeOut = d / c;
                const auto echo = where.locate ((double) loops[i] - (double) d);
                l = l * fadeOut + first.read (echo) * (1.0f - fadeOut);
                r = r * fadeOut + other.read (echo) * (1.0f - fadeOut);
            }

        if (! panConstant)
        {
            const auto p = panAt (i);
            leftPan = std::cos (p * halfPi) * msLeft;
            rightPan = std::sin (p * halfPi) * msRight;
        }

        left[i] = l * gain[i] * leftPan;
        right[i] = r * gain[i] * rightPan;
    }

    // The buffer still holds an earlier zone or scratch values past the point where the loop
    // stopped.
    if (i < n)
    {
        pyx::vec::clear (left + i, n - i);
        pyx::vec::clear (right + i, n - i);
    }

    player.position.exchange (position);
    player.reachedEnd = reachedEnd;

    // Stereo width: 0.5 is mono, 0 swaps the channels.
    if (width < 1.0f)
    {
        // Width 0.75 gives k = 0.5, so each side keeps 0.75 of itself and takes 0.25 of the other.
        // Width 0.25 gives the same mix with the sides exchanged.
        const bool swapped = width < 0.5f;
        const auto k = swapped ? 1.0f - 2.0f * width : 2.0f * width - 1.0f;
        const auto a = 0.5f + 0.5f * k;
        const auto b = 0.5f - 0.5f * k;

        for (int j = 0; j < n; ++j)
        {
            const auto l = swapped ? right[j] : left[j];
            const auto r = swapped ? left[j] : right[j];
            left[j] = a * l + b * r;
            right[j] = a * r + b * l;
        }
    }

    // Velocity gain.
    const auto ramped = player.velocityGain.run (n, [left, right] (int32_t j, float g)
    {
        left[j] *= g;
        right[j] *= g;
    });

    // run covers only the samples that were still ramping; the others take the settled gain here,
    // unless that is 1.
    if (const auto g = player.velocityGain.current; ramped < n && g != 1.0f)
    {
        pyx::vec::scale (left + ramped, g, n - ramped);
        pyx::vec::scale (right + ramped, g, n - ramped);
    }

    return true;
}

//==============================================================================
void SamplerVoiceOsc::setHighPassCutoff (float cutoff) noexcept
{
    // Saves the tangent while the cutoff stands still. setSampleRate stores -1 here, which no
    // limited cutoff equals, so the next call works the coefficients out anew.
    if (cutoff == lastHighPassCutoff)
        return;

    lastHighPassCutoff = cutoff;
    // Second-order Butterworth high-pass by the bilinear transform. A cutoff at a quarter of the
    // sample rate gives t = 1 and a = 1 / (2 + 1.4142), about 0.293.
    const auto t = std::tan (juce::MathConstants<double>::pi * (double) cutoff / (double) sampleRate);
    const auto root2 = juce::MathConstants<double>::sqrt2;
    const auto a = 1.0 / (1.0 + root2 * t + t * t);

    for (auto& filter : highPass)
    {
        const juce::SpinLock::ScopedLockType sl (filter.lock);
        // The three feedforward terms add up to 0, which removes any constant offset from the
        // signal.
        filter.b0 = (float) a;
        filter.b1 = (float) (-2.0 * a);
        filter.b2 = (float) a;
        filter.a1 = (float) (2.0 * a * (t * t - 1.0));
        filter.a2 = (float) (a * (1.0 - root2 * t + t * t));
        filter.ready = true;
    }
}

void SamplerVoiceOsc::applyHighPass (const RenderContext& context, int s, int n) noexcept
{
    const auto* zone = context.slot->zones.getFirst();
    const auto* hiPass = context.parameters->firstZone.hiPass;

    // Without a zone, a sample rate or cutoff values for the span, the mix passes unfiltered.
    if (zone == nullptr || sampleRate <= 0.0f || ! covers (zone->hiPassCutoff, s, n) || ! covers (buffer, 0, n))
        return;

    // The cutoffs (Hz) go into the slot's buffer, which is free by now.
    auto* cutoffs = buffer.getWritePointer (0);
    pyx::vec::copy (cutoffs, zone->hiPassCutoff.getReadPointer (0, s), n);

    if (hiPass != nullptr && holdsModulationOver (*hiPass, s, n))
    {
        auto* modulation = buffer.getWritePointer (1);
        pyx::vec::copy (modulation, hiPass->modulationBuffer.getReadPointer (0, s), n);
        // The modulation is normalised while the cutoffs are in Hz, so it is converted before the
        // two are added. A copy is converted, which leaves the destination's own buffer untouched.
        hiPass->normalisedBufferToReal (modulation, n);
        pyx::vec::add (cutoffs, modulation, n);
    }

    // The upper limit, 23520 Hz at a rate of 48000, keeps the tangent clear of its pole at half
    // the rate. jmax keeps the limits in order at very low rates.
    pyx::vec::clip (cutoffs, cutoffs, lowestHighPass, juce::jmax (lowestHighPass, 0.49f * sampleRate), n);
    auto* channels = context.sourceBuffer->getArrayOfWritePointers();

    if (isConstant (cutoffs, n))
    {
        setHighPassCutoff (cutoffs[0]);

        for (int channel = 0; channel < 2; ++channel)
        {
            auto& filter = highPass[(size_t) channel];
            const juce::SpinLock::ScopedLockType sl (filter.lock);

            if (filter.ready)
                filter.processBlock (channels[channel] + s, n);
        }

        return;
    }

    for (int i = 0; i < n; ++i)
    {
        // Updates the coefficients on every second sample to halve the cost. Sample 0 still uses
        // those set before.
        if ((i & 1) != 0)
            setHighPassCutoff (cutoffs[i]);

        for (int channel = 0; channel < 2; ++channel)
        {
            auto& filter = highPass[(size_t) channel];
            const juce::SpinLock::ScopedLockType sl (filter.lock);

            // ready turns true with the first coefficients; until then samples pass through
            // unchanged.
            if (filter.ready)
                channels[channel][s + i] = filter.processSample (channels[channel][s + i]);
        }
    }
}

// Into the bypass bus, or split between the two filter inputs by the first
// zone's filter balance.
void SamplerVoiceOsc::route (const RenderContext& context, bool oneShotSlot, int s, int offset, int n) noexcept
{
    // Runs after renderPart for the same part, when buffer is free again and can hold the two
    // balance curves.
    const auto& source = *context.sourceBuffer;
    const auto& mixer = context.parameters->firstZone.mixer;

    if (! covers (source, s, n))
        return;

    if (mixer.filterBypass != nullptr && isOn (*mixer.filterBypass))
    {
        // A bus that was not supplied drops the signal; it does not go to the filters instead.
        if (auto* bus = oneShotSlot ? context.oneShotBypassBus : context.bypassBus)
            for (int channel = 0; channel < 2; ++channel)
                bus->addFrom (channel, offset, source, channel, s, n);

        return;
    }

    const auto& inputs = oneShotSlot ? context.oneShotFilterInputs : context.filterInputs;
    const auto* zone = context.slot->zones.getFirst();
    auto* balance = buffer.getWritePointer (0);
    auto* rest = buffer.getWritePointer (1);

    // Without routing values the balance is 0, which sends everything to the first input.
    if (zone != nullptr && covers (zone->filterRouting, s, n))
        pyx::vec::copy (balance, zone->filterRouting.getReadPointer (0, s), n);
    else
        pyx::vec::fill (balance, 0.0f, n);

    addModulation (balance, mixer.filter, s, n);
    // The second curve is 1 minus the first: a balance of 0.25 sends a quarter to the second input
    // and three quarters to the first, so the two parts always add up to the source.
    pyx::vec::scale (rest, balance, -1.0f, n);
    pyx::vec::addScalar (rest, 1.0f, n);

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto* in = source.getReadPointer (channel, s);

        // Added to what other sources have already put there; either input may be null, and its
        // share is then left out.
        if (auto* second = inputs[1])
            pyx::vec::addProduct (second->getWritePointer (channel, offset), in, balance, n);

        if (auto* first = inputs[0])
            pyx::vec::addProduct (first->getWritePointer (channel, offset), in, rest, n);
    }
}
