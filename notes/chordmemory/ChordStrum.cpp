/*
 * Replaces direct note playing with strumming by the mod wheel. Each block first passes through
 * keyboardState, whose callbacks keep heldNotes up to date; queued wheel positions and then the
 * block's own wheel events go to strum(), which plays a held note when the wheel enters another
 * zone. The result is gathered in scratch and then replaces the block. playedNotes links the two
 * halves: a key's release is passed on only for notes that were really strummed.
 */
#include "notes/chordmemory/ChordStrum.h"

#include <cmath>

namespace
{
// The wheel parameter's full value lands where controller value 127 lands.
constexpr float parameterToWheel = 0.9921875f;
constexpr float controllerToWheel = 0.0078125f; // 1/128

// Channels 1..16 map to the status bytes 0x90..0x9F.
int noteOnStatus (int channel) { return 0x90 | (juce::jlimit (1, 16, channel) - 1); }
} // namespace

ChordStrum::ChordStrum()
{
    scratch.ensureSize (8192);
    keyboardState.addListener (this);
}

ChordStrum::~ChordStrum()
{
    keyboardState.removeListener (this);
}

void ChordStrum::handleNoteOn (juce::MidiKeyboardState*, int, int note, float velocity)
{
    if (heldNotes.isFull())
        return;

    // A repeated note number, as from another channel, goes behind its equals and keeps its own
    // entry.
    int index = 0;
    while (index < heldNotes.size() && heldNotes[index].note <= note)
        ++index;

    heldNotes.insert (index, { note, velocity });
}

void ChordStrum::handleNoteOff (juce::MidiKeyboardState*, int, int note, float)
{
    // Running backwards keeps the remaining indices valid while entries are removed.
    for (int i = heldNotes.size(); --i >= 0;)
        if (heldNotes[i].note == note)
            heldNotes.remove (i);
}

void ChordStrum::pushWheelPosition (float position) noexcept
{
    const juce::SpinLock::ScopedLockType writer (wheelWriteLock);
    wheelFifo.push (position);
}

void ChordStrum::addAllNotesOff (juce::MidiBuffer& buffer) noexcept
{
    for (int channel = 16; channel >= 1; --channel)
        buffer.addEvent (juce::MidiMessage::allNotesOff (channel), 0);
}

void ChordStrum::processStrumStage (juce::MidiBuffer& buffer, int numSamples, const Settings& settings) noexcept
{
    inputVelocityAmount = settings.inputVelocityAmount;
    modVelocityAmount = settings.modVelocityAmount;

    if (settings.direction != direction)
    {
        direction = settings.direction;
        cycleIndex = 0;
    }

    if (settings.on != enabled)
    {
        enabled = settings.on;
        resetRequested = 1;
    }

    auto expected = 1;
    if (resetRequested.compare_exchange_strong (expected, 0))
    {
        // heldNotes is not cleared here: while the strum is on, keyboardState reads these messages
        // below and releases its notes through handleNoteOff().
        addAllNotesOff (buffer);
        playedNotes.clear();
        sampleClock = 0;
    }

    if (! enabled)
        return;

    // The whole block is read before strumming, so a wheel event can already play a note that is
    // pressed later in the same block.
    keyboardState.processNextMidiBuffer (buffer, 0, numSamples, false);
    scratch.clear();

    for (float position; wheelFifo.pop (position);)
        strum (scratch, 1, 0, position * parameterToWheel);

    // Note-ons match no branch and are dropped on purpose; their notes sound only through strum().
    for (const auto metadata : buffer)
    {
        const auto message = metadata.getMessage();
        const auto position = metadata.samplePosition;

        if (message.isController() && message.getControllerNumber() == 1)
        {
            strum (scratch, message.getChannel(), position, (float) message.getControllerValue() * controllerToWheel);
            scratch.addEvent (message, position);
        }
        else if (message.isNoteOff())
        {
            // A note strummed three times gets three note-offs, one for each entry; a key that was
            // never strummed gets none.
            for (int i = playedNotes.size(); --i >= 0;)
                if (playedNotes[i] == message.getNoteNumber())
                {
                    playedNotes.remove (i);
                    scratch.addEvent (message, position);
                }
        }
        else if (! message.isNoteOn())
        {
            scratch.addEvent (message, position);
        }
    }

    buffer.clear();
    buffer.addEvents (scratch, 0, -1, 0);
    sampleClock += numSamples;
}

float ChordStrum::strum (juce::MidiBuffer& out, int channel, int position, float x) noexcept
{
    const auto count = heldNotes.size();
    const auto zones = (float) (count + 1);
    const auto zone = (int) std::floor (zones * x);
    // Both zones use the present note count, so pressing or releasing a key does not count as a
    // crossing. With three notes there are four zones: moving from 0.2 to 0.3 goes from zone 0 to
    // 1.
    const auto previousZone = (int) std::floor (zones * lastPosition);

    eventTime = sampleClock + position;
    auto speed = 0.0f;

    if (x != lastPosition)
    {
        const auto seconds = (float) ((double) (eventTime - lastMoveTime) / sampleRate);
        // A full sweep in 10 ms reaches speed 1; half the range in 20 ms gives 0.25.
        const auto rate = std::abs ((x - lastPosition) * 0.01f / seconds);
        speed = std::isnan (rate) ? 1.0f : juce::jmin (1.0f, rate); // a move within one sample counts as fastest
        lastMoveTime = eventTime;
    }

    if (zone != previousZone && count > 0)
    {
        const auto held = heldNotes[chooseHeldNote (zone, previousZone, count)];
        // With both amounts at 0.5, speed 0.4 and a held velocity of 0.6, this is 0.2 + 0.4 + 0.3
        // = 0.9, sent as 114.
        const auto velocity = juce::jmin (1.0f, speed * modVelocityAmount + 0.8f * (1.0f - inputVelocityAmount)
                                                    + inputVelocityAmount * held.velocity);
        const auto velocityByte = (juce::uint8) juce::jlimit (0, 127, juce::roundToInt (velocity * 127.0f));
        out.addEvent (juce::MidiMessage (noteOnStatus (channel), held.note, velocityByte), position);

        if (! playedNotes.isFull())
            playedNotes.add (held.note);
    }

    lastPosition = x;
    return x;
}

int ChordStrum::chooseHeldNote (int zone, int previousZone, int count) noexcept
{
    // The lower zone identifies the border that was crossed, so directions 0 and 1 play the same
    // note there on the way up and down.
    const auto lower = juce::jmin (zone, previousZone);
    const auto returnedToBottom = zone == 0 && previousZone == 1;
    // The modulo is needed because notes may have been released since cycleIndex was stored; count
    // must not be zero, which strum() checks.
    const auto index = juce::jlimit (0, count - 1, cycleIndex % count);

    switch (direction)
    {
        case 0:
            return juce::jlimit (0, count - 1, count - 1 - lower);
        case 1:
            return juce::jlimit (0, count - 1, lower);
        case 2:
            // Coming back to the bottom zone still plays the current note, then restarts the cycle
            // for the next stroke.
            cycleIndex = returnedToBottom ? 0 : (index + 1) % count;
            return index;
        case 3:
            cycleIndex = returnedToBottom ? count - 1 : (index + count - 1) % count;
            return index;
        default:
            return 0;
    }
}
