/*
 * Turns the held keys into a stepped pattern of notes, one audio block at a time. processBlock
 * splits the incoming MIDI into key events and events to pass on, fixes tempo, gate and swing for
 * the block, runs a per-sample clock that applies the keys and starts steps, then merges due
 * note-offs and passed events into the output. The clock, phase, counts quarter notes. arpNotes is
 * the sorted chord the steps read; heldKeys, sustainedKeys and orphanedKeys decide when a key
 * leaves it. Note-offs wait in pendingNoteOffs on a sample count that runs across blocks.
 */
#include "notes/arpeggiator/ArpSequencer.h"

#include "core/parameters/sections/SectionParameters.h"
#include "core/parameters/sections/SyncRateValues.h"
#include "core/plugin/PlayHeadPosition.h"
#include "engine/modulation/ParameterModulation.h"

#include <cmath>
#include <utility>

namespace
{
// The row index is the value of the beat parameter, so inserting or reordering rows changes what a
// stored value and defaultBeatValue select. A step lasts wholeNotes × 16 sixteenths: "1/8" gives
// 2.
struct BeatValue
{
    const char* name;
    double wholeNotes;
};

// "*" dotted (1.5 ×), "t" triplet (2/3 ×).
constexpr std::array<BeatValue, ArpSequencer::numBeatValues> beatValueTable { {
    { "1/2*", 3.0 / 4.0 },    { "1/2", 1.0 / 2.0 },     { "1/2t", 1.0 / 3.0 },   { "1/4*", 3.0 / 8.0 },
    { "1/4", 1.0 / 4.0 },     { "1/4t", 1.0 / 6.0 },    { "1/8*", 3.0 / 16.0 },  { "1/8", 1.0 / 8.0 },
    { "1/8t", 1.0 / 12.0 },   { "1/16*", 3.0 / 32.0 },  { "1/16", 1.0 / 16.0 },  { "1/16t", 1.0 / 24.0 },
    { "1/32*", 3.0 / 64.0 },  { "1/32", 1.0 / 32.0 },   { "1/32t", 1.0 / 48.0 }, { "1/64*", 3.0 / 128.0 },
    { "1/64", 1.0 / 64.0 },   { "1/64t", 1.0 / 96.0 },  { "1/128*", 3.0 / 256.0 }, { "1/128", 1.0 / 128.0 },
    { "1/128t", 1.0 / 192.0 },
} };

constexpr int defaultBeatValue = 10; // "1/16"
constexpr int midiBufferBytes = 4096;
constexpr double minimumGateSeconds = 0.01;
constexpr int noteOffLead = 2; // a note ends this many samples before its gate runs out

void addNoteOff (juce::MidiBuffer& midi, int note, int sample)
{
    // noteChannel counts from 1, the channel bits of the status byte from 0.
    const juce::uint8 bytes[] = { (juce::uint8) (0x80 | (ArpSequencer::noteChannel - 1)), (juce::uint8) note, 0 };
    midi.addEvent (bytes, 3, sample);
}

void addNoteOn (juce::MidiBuffer& midi, int note, int velocity, int sample)
{
    const juce::uint8 bytes[] = { (juce::uint8) (0x90 | (ArpSequencer::noteChannel - 1)), (juce::uint8) note,
                                  (juce::uint8) velocity };
    midi.addEvent (bytes, 3, sample);
}

bool isController (const juce::MidiMessageMetadata& event, int number)
{
    // The length is tested first, so that data[1] here and data[2] in processKeyEvent exist when
    // they are read.
    return event.numBytes >= 3 && (event.data[0] & 0xf0) == 0xb0 && event.data[1] == number;
}

// "Reset all controllers": the pedal goes up with the rest.
bool isControllerReset (const juce::MidiMessageMetadata& event)
{
    return isController (event, 121);
}

bool isKeyEvent (const juce::MidiMessageMetadata& event)
{
    const auto type = event.data[0] & 0xf0;
    return (event.numBytes >= 3 && (type == 0x80 || type == 0x90)) || isController (event, 64);
}

// Where the clock value p (quarter notes) lies on the swung step grid, in
// groups of four steps: steps go in pairs, and the second step of a pair
// starts at swing × the pair's length (0.5 straight) while its end stays.
double swingStep (double p, double stepSixteenths, double swing) noexcept
{
    // x counts groups of four steps, so a step is 0.25 wide and a pair 0.5. With swing 0.6 the
    // second step starts at 0.30: f = 0.27 is moved back by 0.05 to 0.22 and still floors to step
    // 0, while f = 0.31 stays and floors to 0.25. The end of the pair, 0.5, is not moved.
    auto x = p / stepSixteenths;
    const auto f = x - std::floor (x);

    if ((f >= 0.25 && f < swing / 2.0) || (f >= 0.75 && f < 0.5 + swing / 2.0))
        x -= (swing - 0.5) / 2.0;

    return std::floor (4.0 * x) / 4.0;
}

// The pattern step of a grid position, 0 .. length - 1; -1 for a position
// that is no number.
int patternStepOf (double stepPosition, int length) noexcept
{
    if (! std::isfinite (stepPosition))
        return -1;

    // Position 5.25 is grid step 21, which in a pattern of 16 is step 5. fmod keeps the sign, so
    // position -0.25 gives -1 and has the length added: step 15.
    auto step = std::fmod (std::floor (stepPosition * 4.0), (double) length);
    return (int) (step < 0.0 ? step + length : step);
}
} // namespace

ArpSequencer::ArpSequencer (juce::AudioProcessor& processor, const juce::File& presetsFolder)
    : arpPresetsFolder (presetsFolder)
{
    createParameters (processor);
    // Taken from the parameter here, so that the first block does not mistake the initial state
    // for hold being switched off.
    holdCache = hold->isOn();
    createStepData();
    // The children exist by now and the reset comes after, so the listener hears of what the reset
    // changes in the tree but not of the tree being built.
    modulationDataTree.addListener (this);
    resetModulationTree();

    keyEvents.ensureSize (midiBufferBytes);
    passEvents.ensureSize (midiBufferBytes);
}

ArpSequencer::~ArpSequencer()
{
    modulationDataTree.removeListener (this);
}

void ArpSequencer::createParameters (juce::AudioProcessor& processor)
{
    for (const auto& entry : beatValueTable)
        beatValueNames.add (entry.name);

    // Names and durations are filled from the same table and must keep the same order, since one
    // index selects in both.
    for (size_t i = 0; i < beatValueTable.size(); ++i)
        beatValueDurations[i] = beatValueTable[i].wholeNotes;

    seqLength = new IntParameter ("arp_seq_length", "Arp Sequence Length", 1, 64, 16, 1, {});
    retrigger = new BoolParameter ("arp_retrigger", "Arp Retrigger", false);
    noteOrder = new IntParameter ("arp_note_order", "Arp Note Order", 0, noteOrderNames.size() - 1, lowHigh, 1, {});
    hostSync = new BoolParameter ("arp_host_sync", "Arp Host Sync", true);
    gateLength = new FloatParameterPercentage ("arp_gate_length", "Arp Gate Length", "ArpGateLength", "Arp Gate Length",
                                               "%", 0.001f, 1.0f, 1.0f, false);
    hold = new BoolParameter ("arp_hold", "Arp Hold", false);
    bpm = new FloatParameter ("arp_bpm", "Arp BPM", {}, 20.0f, 240.0f, 120.0f);
    beatValue = new IntParameter ("arp_beat_value", "Arp Beat Value", 0, numBeatValues - 1, defaultBeatValue, 1, {});
    setChoiceNames (*beatValue, beatValueNames);
    swing = new FloatParameterMod ("arp_swing", "Arp Swing", "ArpSwing", "Arp Swing", "%", 50.0f, 72.0f, 50.0f, false);

    parameters = { seqLength, retrigger, noteOrder, hostSync, gateLength, hold, bpm, beatValue, swing };

    // The processor owns the parameters from here on and deletes them; the members only point to
    // them. The order of the list is the order in which they are added.
    for (auto* parameter : parameters)
        processor.addParameter (parameter);
}

// The lanes "Arp 1" and "Arp 2" and the three children of the modulation
// tree: "modData0" and "modData1" for the lanes, "velocityData" for the step
// velocities. Their values come from resetModulationTree().
void ArpSequencer::createStepData()
{
    for (int lane = 0; lane < numLanes; ++lane)
    {
        lanes[(size_t) lane] = std::make_unique<ArpModulationSource> ("Arp " + juce::String (lane + 1));
        modulationDataTree.appendChild (juce::ValueTree ("modData" + juce::String (lane)), nullptr);
    }

    modulationDataTree.appendChild (juce::ValueTree ("velocityData"), nullptr);
}

//==============================================================================
void ArpSequencer::prepareToPlay (double newSampleRate)
{
    // A rate of 0 is ignored, because the phase increment is divided by the rate.
    if (newSampleRate > 0.0)
        sampleRate = newSampleRate;

    forgetKeys();
    keyEvents.ensureSize (midiBufferBytes);
    passEvents.ensureSize (midiBufferBytes);
}

void ArpSequencer::setEnabled (bool shouldBeOn) noexcept
{
    // Only the flag changes here; the next block notices the switch in takeSwitchOrFlush and does
    // the silencing.
    enabled = shouldBeOn;
}

// A switch is what a block sees: turned off and on again between two blocks
// (a locked arpeggiator around a sound load) it goes on undisturbed.
bool ArpSequencer::takeSwitchOrFlush() noexcept
{
    const auto on = enabled.load();
    const auto switched = std::exchange (enabledSeen, on) != on;
    auto expected = 1;
    // The request stands on the left of the "or" so that it is consumed even when a switch is seen
    // in the same block; otherwise it would flush a second time in the next one.
    return flushRequest.compare_exchange_strong (expected, 0) || switched;
}

void ArpSequencer::processBlock (juce::MidiBuffer& midi, int numSamples, juce::AudioPlayHead* playHead)
{
    const auto flush = takeSwitchOrFlush();
    // Taken before the early return, so that the flag holds for one block only, even while the
    // arpeggiator is off.
    const auto chordMemoryResetHere = std::exchange (chordMemoryReset, false);

    if (! enabledSeen)
    {
        // While off, the incoming MIDI stays in the buffer untouched; the block that sees the
        // switch adds the note-offs for what the arpeggiator left sounding.
        if (flush)
            processCut (midi, 0);

        forgetKeys();
        arpNoteCount = 0;
        return;
    }

    const auto holdOn = hold->isOn();

    // Leaving hold drops the whole chord, keys still down included; those join again when they are
    // struck anew.
    if (holdCache && ! holdOn)
    {
        arpNotes.clear();
        heldKeys.clear();
        orphanedKeys.clear();
        stepChanged.request (1);
    }

    holdCache = holdOn;

    processSplit (midi, chordMemoryResetHere);

    // This has to follow the split, which empties midi, and precede the steps: events at one
    // sample keep their order of insertion, so the silencing comes ahead of a note started at
    // sample 0.
    if (flush)
        processFlush (midi);

    const auto block = processBlockSettings (playHead);

    // Key events alone are reason enough to run the loop, since a key in it may be what starts the
    // clock. With the clock at rest, notes still waiting for their end are cut at once, unless the
    // last key's release left them to run out their gates.
    if ((clockActive && (running || startedByKey)) || ! keyEvents.isEmpty())
        processSamples (midi, numSamples, block);
    else if (! releasing && ! pendingNoteOffs.isEmpty())
        processCut (midi, 0);

    processBlockEnd (midi, numSamples);
}

// Key events (and the sustain pedal) go to the key list, everything else
// passes through; "all notes off" ends the arpeggio and goes no further,
// unless it is the chord memory's reset reaching a locked arpeggiator.
void ArpSequencer::processSplit (juce::MidiBuffer& midi, bool chordMemoryResetHere)
{
    keyEvents.clear();
    passEvents.clear();

    for (const auto event : midi)
    {
        if (isKeyEvent (event))
        {
            keyEvents.addEvent (event.data, event.numBytes, event.samplePosition);
        }
        else if (isController (event, 123) && chordMemoryResetHere && locked.load() && event.samplePosition == 0)
        {
            // The chord goes on playing; its keys are remembered here and let go at the next key
            // release.
            orphanedKeys = heldKeys;
        }
        else if (isController (event, 123))
        {
            // The note-offs go to passEvents because midi is being iterated and is cleared after
            // the loop.
            processCut (passEvents, event.samplePosition);
            forgetKeys();
        }
        else
        {
            // The reset goes both ways: the key list needs it to lift the pedal, and it is passed
            // on as well.
            if (isControllerReset (event))
                keyEvents.addEvent (event.data, event.numBytes, event.samplePosition);

            passEvents.addEvent (event.data, event.numBytes, event.samplePosition);
        }
    }

    midi.clear();
}

// Switching on silences whatever was playing before, on every channel.
void ArpSequencer::processFlush (juce::MidiBuffer& midi)
{
    for (int channel = 16; channel >= 1; --channel)
        midi.addEvent (juce::MidiMessage::allNotesOff (channel), 0);
}

ArpSequencer::BlockSettings ArpSequencer::processBlockSettings (juce::AudioPlayHead* playHead)
{
    blockNoteOrder = noteOrder->getIntegerValue();
    readPlayHeadPosition (playHead, positionInfo);

    // The tempo takes the play head's fallback; a song position before the
    // song's start (a count-in) is kept, and the clock waits for it.
    auto usable = positionInfo;
    keepPositionUsable (usable);
    auto tempo = usable.bpm;
    hostPosition = std::isfinite (positionInfo.ppqPosition) ? positionInfo.ppqPosition : usable.ppqPosition;
    const auto hostPlays = positionInfo.isPlaying;
    running = hostPlays;

    if (! hostSync->isOn())
    {
        tempo = bpm->getRealValue();
    }
    else
    {
        startedByKey = false;

        // Following the song, the phase is set anew in each block, so a jump of the host's
        // position moves the pattern with it.
        if (hostPlays && ! retrigger->isOn())
            phase = hostPosition;

        // With the host stopped, the synced clock runs on from its own phase for as long as there
        // are notes.
        if (! hostPlays)
            running = ! arpNotes.isEmpty();
    }

    if (wasPlaying && ! hostPlays)
        startedByKey = false;

    if (! wasPlaying && hostPlays && retrigger->isOn())
    {
        // The phase starts below 0 by the distance to the next sixteenth, and steps wait for 0.
        // Starting at 1.10 gives 0.10 - 0.25 = -0.15, so step 0 falls at 1.25. Starting at 1.0
        // gives -0.25, which is raised to 0, so there is no wait.
        phase = std::fmod (hostPosition, 0.25) - 0.25;

        if (phase <= -0.25)
            phase += 0.25;
    }

    wasPlaying = hostPlays;

    // A host that reports no tempo (0) must not stop the clock for good.
    tempo = juce::jmax (minimumSyncTempo, tempo);

    BlockSettings block;
    block.gate = gateLength->getRealValue();
    block.swingBase = swing->getRealValue() / 100.0f;
    block.seqLength = juce::jmax (1, seqLength->getIntegerValue());
    block.quarterNotesPerSecond = tempo / 60.0;
    // Quarter notes per sample: at 120 BPM and 48000 Hz it is 2 / 48000, so a sixteenth (0.25)
    // takes 6000 samples.
    block.phaseIncrement = block.quarterNotesPerSecond / sampleRate;
    block.stepSixteenths = beatValueDurations[(size_t) juce::jlimit (0, numBeatValues - 1, beatValue->getIntegerValue())] * 16.0;
    return block;
}

// Prepares the correction for a lane that changes step inside a block, after the destination's
// modulation was taken with the old value.
void ArpSequencer::LaneShift::begin (const PyxModulationDestination& destination, const ArpSequencer& arp) noexcept
{
    const auto inBuffer = pyx::modulation::holdsModulation (destination);

    for (size_t lane = 0; lane < (size_t) numLanes; ++lane)
    {
        gains[lane] = 0.0f;

        for (const auto* matrix : arp.modulationMatrices)
            if (matrix != nullptr)
                gains[lane] += matrix->gainBetween (*arp.lanes[lane], destination);

        // With no modulation in the buffer nothing of the lane has been counted yet, so 0 makes
        // shift add its full value.
        rendered[lane] = inBuffer ? arp.lanes[lane]->currentValue.load (std::memory_order_relaxed) : 0.0f;
    }
}

float ArpSequencer::LaneShift::shift (const ArpSequencer& arp) const noexcept
{
    auto sum = 0.0f;

    // Only the change since begin is added: a gain of 0.5 and a lane going from 0.2 to 0.8 give
    // 0.3.
    for (size_t lane = 0; lane < (size_t) numLanes; ++lane)
        sum += gains[lane] * (arp.lanes[lane]->currentValue.load (std::memory_order_relaxed) - rendered[lane]);

    return sum;
}

void ArpSequencer::processSamples (juce::MidiBuffer& midi, int numSamples, const BlockSettings& block)
{
    // Both must be set up before the loop, because the step starts in it move the lanes on.
    swingShift.begin (*swing, *this);
    gateShift.begin (*gateLength, *this);
    const auto swingModulated = pyx::modulation::holdsModulation (*swing) || swingShift.any();
    const auto minimumSwing = swing->getMinimum() / 100.0f, maximumSwing = swing->getMaximum() / 100.0f;
    auto nextKey = keyEvents.begin();

    for (int i = 0; i < numSamples; ++i)
    {
        // Keys are applied before the step of the same sample is looked at, so a key landing
        // exactly on a step is part of it.
        for (; nextKey != keyEvents.end() && (*nextKey).samplePosition <= i; ++nextKey)
            processKeyEvent (*nextKey);

        const double s = swingModulated ? juce::jlimit (minimumSwing, maximumSwing,
                                                        block.swingBase + pyx::modulation::modulationAt (*swing, i)
                                                            + swingShift.shift (*this))
                                        : block.swingBase;

        auto stepStarts = false;
        auto stepPosition = 0.0;

        if (clockActive && phase >= 0.0)
        {
            const auto now = swingStep (phase, block.stepSixteenths, s);

            // Both positions are placed with the swing of this sample, so a moving swing does not
            // by itself count as a step; the phase has to cross a boundary.
            if (now != swingStep (previousPhase, block.stepSixteenths, s))
            {
                stepStarts = true;
                stepPosition = now;
            }
        }

        // Set by the first key of a chord. With retrigger the pattern begins at step 0 now;
        // running free, the current step is started again from where the clock stood. Synced to
        // the host without retrigger, the key waits for the next grid step.
        if (triggerNow)
        {
            if (retrigger->isOn())
            {
                stepStarts = true;
                stepPosition = 0.0;
            }
            else if (! hostSync->isOn())
            {
                stepStarts = true;
                stepPosition = swingStep (previousPhase, block.stepSixteenths, block.swingBase);
                phase = previousPhase;
            }

            triggerNow = false;
        }

        if (stepStarts)
            processStepStart (midi, i, stepPosition, block);

        previousPhase = phase;
        phase += block.phaseIncrement;
    }

    // Keys of an empty block, or placed at or past its end, count at its end.
    for (; nextKey != keyEvents.end(); ++nextKey)
        processKeyEvent (*nextKey);
}

void ArpSequencer::processKeyEvent (const juce::MidiMessageMetadata& event)
{
    if (isController (event, 64))
    {
        sustainDown = event.data[2] >= 64;

        if (! sustainDown)
            processPedalUp();

        return;
    }

    if (isControllerReset (event))
    {
        sustainDown = false;
        processPedalUp();
        return;
    }

    const int key = event.data[1] & 0x7f;

    // A note-on with velocity 0 is a release and takes the other branch.
    if ((event.data[0] & 0xf0) == 0x90 && event.data[2] > 0)
    {
        processKeyDown (key);
    }
    else
    {
        processOrphanedKeys();
        updateHeldNote (key);
    }
}

// The keys held over a chord-memory reset get no release of their own.
void ArpSequencer::processOrphanedKeys()
{
    const auto orphans = std::exchange (orphanedKeys, {});

    for (const auto key : orphans)
        updateHeldNote (key);
}

// The keys released under the pedal are released now, in release order.
void ArpSequencer::processPedalUp()
{
    // The callers clear sustainDown first; with the pedal still down, updateHeldNote would only
    // put the keys back on this list.
    const auto released = sustainedKeys;
    sustainedKeys.clear();

    for (const auto key : released)
        updateHeldNote (key);
}

// Whatever the pedal held goes with the key lists.
void ArpSequencer::forgetKeys() noexcept
{
    arpNotes.clear();
    heldKeys.clear();
    orphanedKeys.clear();
    sustainDown = false;
    sustainedKeys.clear();
}

void ArpSequencer::processKeyDown (int key)
{
    if (sustainDown && sustainedKeys.contains (key))
        return;

    const auto holdOn = hold->isOn();

    if (holdOn && heldKeys.isEmpty())
        arpNotes.clear(); // a new chord replaces the latched one

    // The first key of a chord starts the clock; later ones join the pattern where it is.
    if (arpNotes.isEmpty())
    {
        if (retrigger->isOn())
            phase = 0.0;

        triggerNow = ! holdOn;
        clockActive = true;
        startedByKey = true;
    }

    if (! arpNotes.contains (key))
    {
        // Keeps arpNotes ascending and free of duplicates, which the row lookup in emitStepNote
        // relies on: 64 goes between 60 and 67.
        auto position = 0;

        while (position < arpNotes.size() && arpNotes[position] < key)
            ++position;

        arpNotes.insert (position, key);
    }

    // Unlike arpNotes this list may hold a key twice, as when two key-downs arrive before a
    // release; updateHeldNote then keeps the note until the second one.
    heldKeys.add (key);
    sustainedKeys.removeFirst (key);
    stepChanged.request (1);
}

void ArpSequencer::updateHeldNote (int key)
{
    if (sustainDown && ! sustainedKeys.contains (key))
    {
        sustainedKeys.add (key);
        return;
    }

    heldKeys.removeFirst (key);

    // Under hold the key has left heldKeys but its note stays. Once heldKeys is empty, the next
    // key-down replaces the chord.
    if (hold->isOn())
        return;

    if (! heldKeys.contains (key))
        arpNotes.removeFirst (key);

    // Running free, the clock stops with the last note, and releasing lets the notes already
    // started reach the end of their gates. Synced to the host, the clock goes on and finds no
    // notes to play.
    if (arpNotes.isEmpty() && ! hostSync->isOn())
    {
        clockActive = false;
        releasing = true;
    }

    stepChanged.request (1);
}

void ArpSequencer::processStepStart (juce::MidiBuffer& midi, int sample, double stepPosition, const BlockSettings& block)
{
    const auto step = patternStepOf (stepPosition, block.seqLength);

    if (step < 0)
        return;

    currentStep = step;
    stepChanged.request (1);

    // The lanes move before any note is built, so that gateShift already works with the values of
    // this step.
    for (auto& lane : lanes)
        lane->processStepChange (step);

    // Notes do not carry over the start of the pattern: one begun on the last step with a length
    // of several steps ends here.
    if (step == 0 && ! releasing)
        processCut (midi, sample);

    const auto notes = juce::jmin (arpNotes.size(), NoteModel::rowsPerOctave);
    auto firstRow = 0, rows = NoteModel::rowsPerOctave;

    if (blockNoteOrder == lowHigh || blockNoteOrder == highLow)
    {
        // These two orders use as many rows as there are notes, counted from the bottom or, for
        // highLow, from the top of the octave. emitStepNote gets the row without firstRow, so row
        // 0 is the lowest held note in both.
        firstRow = blockNoteOrder == highLow ? NoteModel::rowsPerOctave - notes : 0;
        rows = notes;
    }

    // Four sixteenths make a quarter note: "1/16" at 120 BPM gives 0.25 / 2 = 0.125 s.
    const auto stepSeconds = (block.stepSixteenths / 4.0) / block.quarterNotesPerSecond;
    const auto gateModulated = pyx::modulation::holdsModulation (*gateLength) || gateShift.any();
    const auto velocity = velocities[(size_t) step].load (std::memory_order_relaxed);

    for (int row = 0; row < rows; ++row)
        for (int octave = 0; octave < NoteModel::numOctaves; ++octave)
        {
            const auto length = noteModel.getCell (step, firstRow + row + NoteModel::rowsPerOctave * octave);

            if (length == 0)
                continue;

            const auto gate = gateModulated
                                  ? juce::jlimit (0.0f, 1.0f, block.gate + pyx::modulation::modulationAt (*gateLength, sample)
                                                                  + gateShift.shift (*this))
                                  : block.gate;
            // A cell of length 2 at gate 0.5 with steps of 0.125 s sounds for 0.125 s. Length 1 at
            // gate 0.05 would give 0.00625 s and is raised to 0.01 s.
            const auto gateSeconds = juce::jmax (minimumGateSeconds, length * gate * stepSeconds);
            emitStepNote (midi, sample, row, octave, gateSeconds, velocity);
        }
}

void ArpSequencer::emitStepNote (juce::MidiBuffer& out, int samplePosition, int row, int octaveBlock,
                                 double gateSeconds, float velocity)
{
    const auto held = arpNotes.size();

    if (held == 0)
        return;

    // Rows beyond the held notes start over from the lowest. With three keys held, row 4 is the
    // second key, and octaveWrap also lifts it by 4 / 3 = 1 octave.
    const auto wrap = blockNoteOrder == octaveWrap ? row / held : 0;
    // Octave block 1 is the played pitch: key 60 gives 48 in block 0 and 60 in block 1.
    const auto note = arpNotes[row % held] + 12 * (octaveBlock + wrap) - 12;

    if (! juce::isPositiveAndBelow (note, noteRange))
        return;

    // A note struck again is ended first at the same sample, so the two do not overlap; it stays
    // in the list once.
    if (soundingNotes.contains (note))
        addNoteOff (out, note, samplePosition);
    else
        soundingNotes.add (note);

    // A velocity of 0.5 gives 63.5, which rounds to the even 64. A value that is no number becomes
    // 0, which a receiver takes as a note-off.
    const auto velocityByte = std::isfinite (velocity) ? (int) std::nearbyint (juce::jlimit (0.0f, 127.0f, velocity * 127.0f)) : 0;
    addNoteOn (out, note, velocityByte, samplePosition);

    // The earlier end of this pitch is dropped, or it would cut the new note short.
    for (int i = pendingNoteOffs.size(); --i >= 0;)
        if (pendingNoteOffs[i].note == note)
            pendingNoteOffs.remove (i);

    const auto gateSamples = (juce::int64) std::floor (gateSeconds * sampleRate);
    // The time is counted from the arpeggiator's running sample total rather than from this block,
    // so a gate can end many blocks later.
    pendingNoteOffs.add ({ note, blockStartSample + samplePosition + gateSamples - noteOffLead });
}

// Ends every note the arpeggiator started, at sample.
void ArpSequencer::processCut (juce::MidiBuffer& midi, int sample)
{
    for (const auto note : soundingNotes)
        addNoteOff (midi, note, sample);

    soundingNotes.clear();
}

void ArpSequencer::processBlockEnd (juce::MidiBuffer& midi, int numSamples)
{
    // Walking backwards keeps the remaining indices valid while entries are removed.
    for (int i = pendingNoteOffs.size(); --i >= 0;)
    {
        const auto due = pendingNoteOffs[i].time - blockStartSample;

        if (due >= 0 && due < numSamples)
        {
            addNoteOff (midi, pendingNoteOffs[i].note, (int) due);
            pendingNoteOffs.remove (i);
        }
    }

    // Passed events go in last, so at a shared sample they follow the arpeggiator's own; positions
    // outside the block are left out.
    for (const auto event : passEvents)
        if (juce::isPositiveAndBelow (event.samplePosition, numSamples))
            midi.addEvent (event.data, event.numBytes, event.samplePosition);

    if (releasing && pendingNoteOffs.isEmpty())
        releasing = false;

    // Moved on only after the due times above were compared with the start of this block.
    blockStartSample += numSamples;
    arpNoteCount = arpNotes.size();
}
