/*
 * Turns single keys into chords, either with one chord transposed to each key or with a separate
 * chord for each key, and lets the user teach those chords by playing them. processMidi() rewrites
 * a block: it feeds the keyboard states, ends notes that chord edits removed, expands note-ons and
 * note-offs, and hands the result to the strum. Keyboard callbacks and the public setters change
 * the same chord data, so qordLock guards it; the keyboard states' own locks must be taken before
 * it. Work that must not happen on the audio path, such as naming chords and reporting edits, is
 * posted as request bits and carried out in handleRequests().
 */
#include "notes/chordmemory/QORDProcessor.h"

#include "core/parameters/sections/SectionParameters.h"

#include <utility>

namespace
{
bool isMidiNote (int note) { return juce::isPositiveAndBelow (note, 128); }

// A three-byte message as a MIDI buffer stores it: position, size, bytes.
constexpr int bytesPerMidiEvent = (int) (sizeof (int32_t) + sizeof (uint16_t)) + 3;

template <typename List>
void addOnce (List& list, int value)
{
    // A full list drops the value without notice, so the capacity must suit the use.
    if (! list.contains (value) && ! list.isFull())
        list.add (value);
}

template <typename List>
void removeEvery (List& list, int value)
{
    while (list.removeFirst (value)) {}
}

juce::Array<int> toArray (const Chord& chord)
{
    return juce::Array<int> (chord.begin(), chord.size());
}

template <typename Parameter>
Parameter* registered (juce::AudioProcessor& owner, Parameter* parameter)
{
    // The owner takes over the parameter and deletes it; the pointers kept here are only borrowed
    // and must still be valid in the destructor, which removes a listener from one of them.
    owner.addParameter (parameter);
    return parameter;
}
} // namespace

QORDProcessor::QORDProcessor (juce::AudioProcessor& owner, const juce::String& folder,
                              juce::MidiKeyboardState* givenKeyboardState)
    : synthKeyboardState (givenKeyboardState), presetFolder (folder)
{
    // Both buffers get their room here so that ordinary blocks do not have to allocate on the
    // audio thread.
    mergeBuffer.ensureSize (4096);
    outputBuffer.ensureSize (maximumOutputEvents * bytesPerMidiEvent);
    chordNames.build();

    // Without a given state the processor makes its own, so the later code can use
    // synthKeyboardState without a null check.
    if (synthKeyboardState == nullptr)
    {
        ownedKeyboardState = std::make_unique<juce::MidiKeyboardState>();
        synthKeyboardState = ownedKeyboardState.get();
    }

    synthKeyboardState->addListener (this);
    chordKeyboardState.addListener (this);
    inputKeyboardState.addListener (this);

    strumDirection = registered (owner, new IntParameter ("chord_strum_direction", "Chord Strum Direcetion", 0, 3, 0, 1, {}));
    strumInputVelocity = registered (owner, new FloatParameter ("chord_strum_input_velocity", "Chord Strum Input Velocity",
                                                                {}, 0.0f, 100.0f, 100.0f));
    strumModVelocity = registered (owner, new FloatParameter ("chord_strum_mod_velocity", "Chord Strum Mod Wheel Velocity",
                                                              {}, 0.0f, 100.0f, 100.0f));
    strumOn = registered (owner, new BoolParameter ("chord_strum_on", "Chord Strum On", false));
    multimodeOn = registered (owner, new BoolParameter ("qord_multimode_on", "QORD Multimode On", true));
    setChoiceNames (*strumDirection, juce::StringArray { "Up-Down", "Down-Up", "Up-Up", "Down-Down" });
    multimodeOn->addListener (this);
}

QORDProcessor::~QORDProcessor()
{
    synthKeyboardState->removeListener (this);
    chordKeyboardState.removeListener (this);
    inputKeyboardState.removeListener (this);
    multimodeOn->removeListener (this);
}

//==============================================================================
bool QORDProcessor::processMidi (juce::MidiBuffer& buffer, int numSamples)
{
    // The exchange takes a pending reset exactly once, even if another thread requests one at the
    // same moment; a request that comes later waits for the next block.
    auto expected = 1;
    const auto resetNow = resetPending.compare_exchange_strong (expected, 0);

    if (resetNow)
        for (int channel = 16; channel >= 1; --channel)
            buffer.addEvent (juce::MidiMessage::allNotesOff (channel), 0);

    // Both flags are read once, so a switch from another thread cannot change the path halfway
    // through the block.
    const bool isActive = active, isLearning = learning;

    // The keyboard states take their own locks, which come before qordLock.
    if (isActive)
        processKeyboardStates (buffer, numSamples, isLearning);

    const juce::ScopedLock sl (qordLock);

    // The all-notes-off messages end what these keys sounded, so they no longer count as holding
    // shared notes.
    if (resetNow)
        heldInputKeys.clear();

    if (isActive && ! isLearning)
    {
        outputBuffer.clear();
        // Leftovers of chord edits end at sample 0, ahead of this block's events, so a note that
        // is pressed again in the block is not cut off.
        processPendingNoteOffs();

        const auto multi = isMultiMode();
        auto lastPressed = -1;
        auto released = false;

        for (const auto metadata : buffer)
        {
            const auto message = metadata.getMessage();

            if (message.isNoteOn())
            {
                if (processNoteOn (message, metadata.samplePosition, multi))
                    lastPressed = message.getNoteNumber();
            }
            else if (message.isNoteOff())
            {
                // The call stands before the || so that it runs for each note-off; the other way
                // round, it would be skipped after the first release that counts.
                released = processNoteOff (message, metadata.samplePosition, multi) || released;
            }
            else
            {
                outputBuffer.addEvent (message, metadata.samplePosition);
            }
        }

        buffer.clear();
        buffer.addEvents (outputBuffer, 0, -1, 0);

        // At most one of these names is requested per block, for the last key pressed that has a
        // chord. A release clears the name only when no key is left in heldKeys.
        if (lastPressed >= 0)
            requestName (NameRequest::keyChord, lastPressed, Reach::audioPath);
        else if (released && heldKeys.isEmpty())
            requestName (NameRequest::empty, 0, Reach::audioPath);
    }

    // This also runs while the chord part is inactive or learning; the block then reaches the
    // strum without chord expansion.
    strum.processStrumStage (buffer, numSamples, readStrumSettings());
    return resetNow;
}

void QORDProcessor::processKeyboardStates (juce::MidiBuffer& buffer, int numSamples, bool isLearningBlock)
{
    if (isLearningBlock)
    {
        // While learning, the incoming notes go to the chord keyboard, whose callbacks collect
        // them in handleNoteOn() and handleNoteOff(). The false keeps notes that were set on that
        // keyboard by code out of the block.
        chordKeyboardState.processNextMidiBuffer (buffer, 0, numSamples, false);
        return;
    }

    mergeBuffer.clear();
    // The state is given an empty buffer, so it adds only the notes played on it by code, such as
    // from a screen keyboard; these then join the block like incoming MIDI.
    inputKeyboardState.processNextMidiBuffer (mergeBuffer, 0, numSamples, true);
    buffer.addEvents (mergeBuffer, 0, numSamples, 0);
}

void QORDProcessor::addNoteOffOnAllChannels (int note)
{
    if (! isMidiNote (note))
        return;

    // The pending lists hold note numbers without a channel, so the note is ended on each of the
    // sixteen.
    for (int channel = 1; channel <= 16; ++channel)
        outputBuffer.addEvent (juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0), 0);
}

// Each note to end goes once, however many held keys sounded it.
void QORDProcessor::processPendingNoteOffs()
{
    // 128 places are enough because only valid note numbers enter, each of them once.
    FixedCapacityList<int, 128> ending;

    for (auto note : pendingNoteOffs)
        if (isMidiNote (note))
            addOnce (ending, note);

    // These notes belong to the single chord and are relative to rootKey, so they are moved to
    // each held key. With rootKey 60, a removed 64 and key 62 held, note 66 ends.
    for (auto removed : removedChordNotes)
        for (auto key : heldInputKeys)
            if (isMidiNote (key + removed - rootKey))
                addOnce (ending, key + removed - rootKey);

    for (auto note : ending)
        addNoteOffOnAllChannels (note);

    pendingNoteOffs.clear();
    removedChordNotes.clear();
}

Chord QORDProcessor::chordOfKey (int key, bool multi) const noexcept
{
    // A key without a chord of its own gives an empty chord in multi mode; in single mode the
    // shared chord is moved from rootKey to the key.
    if (multi)
    {
        const auto* chord = chordMap.find (key);
        return chord != nullptr ? *chord : Chord {};
    }

    return transposeChord (rootKey, singleChord, key);
}

// The chord that a key sounds: in single mode the key itself while there is
// no chord.
Chord QORDProcessor::soundingChordOfKey (int key, bool multi) const noexcept
{
    if (! multi && singleChord.isEmpty())
    {
        Chord alone;
        alone.add (key);
        return alone;
    }

    return chordOfKey (key, multi);
}

// Whether a key still held, other than releasedKey, sounds the note (0..127).
bool QORDProcessor::isStillSounding (int note, int releasedKey, bool multi) const noexcept
{
    for (auto key : heldInputKeys)
    {
        if (key == releasedKey)
            continue;

        if (multi)
        {
            if (const auto* chord = chordMap.find (key); chord != nullptr && chord->contains (note))
                return true;
        }
        else if (singleChord.contains (note - key + rootKey))
        {
            return true;
        }
    }

    return false;
}

bool QORDProcessor::processNoteOn (const juce::MidiMessage& message, int position, bool multi)
{
    const auto key = message.getNoteNumber();
    addOnce (heldInputKeys, key);
    selectInputKey (key, Reach::audioPath);

    // In multi mode a key without a chord plays as itself. Returning false keeps it from being the
    // key whose chord is named at the end of the block.
    if (multi && chordMap.find (key) == nullptr)
    {
        outputBuffer.addEvent (message, position);
        return false;
    }

    for (auto note : soundingChordOfKey (key, multi))
        if (isMidiNote (note))
            outputBuffer.addEvent (juce::MidiMessage::noteOn (message.getChannel(), note, message.getVelocity()), position);

    return true;
}

bool QORDProcessor::processNoteOff (const juce::MidiMessage& message, int position, bool multi)
{
    // The chord is looked up now, not remembered from the press. That is why setChord() queues
    // note-offs for notes it takes from a held key, and why mode changes and shifts request a
    // reset.
    const auto key = message.getNoteNumber();
    const bool releaseShared = releaseSharedNotes;
    removeEvery (heldInputKeys, key);

    // If one held key sounds 60, 64, 67 and another 57, 60, 64, releasing the first ends only 67.
    // With releaseSharedNotes set, all three end.
    const auto keptByOthers = [&] (int note) { return ! releaseShared && isStillSounding (note, key, multi); };

    if (multi && chordMap.find (key) == nullptr)
    {
        if (! keptByOthers (key))
            outputBuffer.addEvent (message, position);

        return false;
    }

    for (auto note : soundingChordOfKey (key, multi))
        if (isMidiNote (note) && ! keptByOthers (note))
            outputBuffer.addEvent (juce::MidiMessage::noteOff (message.getChannel(), note, message.getVelocity()), position);

    // The key's own note-off goes out as well, for a key that sounded as itself and was given a
    // chord while held. It is held back while the chord of another held key contains that note,
    // unless no key is held or shared notes are released.
    if (heldInputKeys.isEmpty() || (! releaseShared && ! isStillSounding (key, key, multi)))
        outputBuffer.addEvent (message, position);

    return true;
}

ChordStrum::Settings QORDProcessor::readStrumSettings() const noexcept
{
    ChordStrum::Settings settings;
    settings.on = strumOn->isOn();
    // The direction needs its real value 0..3, while the velocity amounts are used normalised:
    // their 0..100 range arrives as the 0..1 that the strum expects.
    settings.direction = (int) strumDirection->normalisedToReal (strumDirection->getValue());
    settings.inputVelocityAmount = strumInputVelocity->getValue();
    settings.modVelocityAmount = strumModVelocity->getValue();
    return settings;
}

Chord QORDProcessor::transposeChord (int root, const Chord& chord, int key) noexcept
{
    if (key == root)
        return chord;

    Chord moved;

    // Notes pushed out of the MIDI range are left out, not folded back. The chord 60, 64, 67 with
    // root 60 becomes 62, 66, 69 on key 62, but only 125 on key 125.
    for (auto note : chord)
        if (isMidiNote (key + note - root))
            moved.add (key + note - root);

    return moved;
}

//==============================================================================
void QORDProcessor::handleNoteOn (juce::MidiKeyboardState* source, int, int note, float)
{
    if (source == &inputKeyboardState)
    {
        {
            // The inner block ends the lock before the reset below, because the keyboard state
            // takes its own lock, which must come before qordLock.
            const juce::ScopedLock sl (qordLock);

            if (note == currentKey)
                return;

            selectInputKey (note, Reach::audioPath);
        }

        chordKeyboardState.reset(); // the chord keyboard starts empty for the new key
        return;
    }

    const juce::ScopedLock sl (qordLock);

    if (source == &chordKeyboardState && learning)
    {
        // The chord grows with each note and is stored at once, so it is complete as soon as its
        // last note is down.
        addOnce (learnNotes, note);
        setChord (learnNotes, Reach::audioPath);
    }
    else
    {
        // Notes are appended in the order they are pressed, which handleNoteOff() relies on to
        // find the latest key still held.
        heldKeys.add (note);
    }
}

void QORDProcessor::handleNoteOff (juce::MidiKeyboardState* source, int, int note, float)
{
    const juce::ScopedLock sl (qordLock);

    if (source == &chordKeyboardState && learning)
    {
        // A release shortens only learnNotes; the stored chord stays as it is until another note
        // is played.
        removeEvery (learnNotes, note);

        if (learnNotes.isEmpty())
            selectInputKey (currentKey + 1, Reach::audioPath); // the next key waits for its chord
        return;
    }

    // After a release the selection returns to the key that was pressed last among those still
    // held.
    removeEvery (heldKeys, note);

    if (! learning && ! heldKeys.isEmpty())
        selectInputKey (heldKeys.getLast(), Reach::audioPath);
}

void QORDProcessor::parameterChanged (PluginParameter* parameter, double, double)
{
    // Note-offs are worked out from the mode in force at the release, so notes begun in the old
    // mode have to be ended by a reset.
    if (parameter == multimodeOn)
        requestReset();

    requestChangeMessage();
}

//==============================================================================
void QORDProcessor::setChord (const juce::Array<int>& notes)
{
    Chord chord;

    // Notes beyond the capacity of a chord are dropped, so the first ones are kept.
    for (auto note : notes)
        if (! chord.isFull())
            chord.add (note);

    setChord (chord, Reach::messageThread);
}

void QORDProcessor::setChord (const Chord& given, Reach reach)
{
    {
        const juce::ScopedLock sl (qordLock);
        const Chord notes = given; // the caller may pass learnNotes itself

        if (isMultiMode())
        {
            learnNotes = notes;
            const auto* oldChord = chordMap.find (currentKey);

            // Only notes missing from the new chord are ended; shared ones go on sounding, and
            // added ones are first heard at the next press. This has to come before the map is
            // changed, because oldChord refers to the entry stored there.
            if (heldInputKeys.contains (currentKey) && oldChord != nullptr && *oldChord != notes)
                for (auto note : *oldChord)
                    if (! notes.contains (note) && isMidiNote (note))
                        addOnce (pendingNoteOffs, note);

            // An empty chord removes the entry, so the key plays as itself again instead of
            // staying silent.
            if (learnNotes.isEmpty())
                chordMap.remove (currentKey);
            else
                chordMap.set (currentKey, learnNotes);

            requestName (NameRequest::learnNotes, currentKey, reach);
        }
        else if (notes != singleChord)
        {
            // These notes are kept relative to rootKey; processPendingNoteOffs() works out the
            // real notes for the keys held at that time.
            for (auto note : singleChord)
                if (! notes.contains (note))
                    addOnce (removedChordNotes, note);

            singleChord = notes;
            requestName (NameRequest::singleChord, currentKey, reach);
        }
    }

    // This stands outside the block so that, on the message thread, the callback does not run
    // under the lock taken above. It is reached even when the single chord did not change.
    chordEdited (reach);
}

void QORDProcessor::selectInputKey (int key)
{
    selectInputKey (key, Reach::messageThread);
}

void QORDProcessor::selectInputKey (int key, Reach reach)
{
    // Several callers already hold this lock, which the same thread may take again.
    const juce::ScopedLock sl (qordLock);

    if (key == currentKey)
        return;

    learnNotes.clear();
    // Keys past either end go to the opposite end and are not folded by the excess: 128 and 132
    // both become 0, and -1 becomes 127.
    currentKey = key >= 128 ? 0 : (key < 0 ? 127 : key);
    requestName (NameRequest::keyChord, currentKey, reach);
}

void QORDProcessor::shiftChords (int semitones)
{
    if (semitones == 0)
        return;

    {
        const juce::ScopedLock sl (qordLock);
        // Sounding notes were started from the unshifted chords, so later note-offs would miss
        // them; the reset ends them instead.
        requestReset();
        chordMap.shiftNotes (semitones);
        singleChord = shiftedChord (singleChord, semitones);
        requestName (NameRequest::keyChord, currentKey, Reach::messageThread);
    }

    chordEdited (Reach::messageThread);
}

void QORDProcessor::shiftInputKeys (int semitones)
{
    if (semitones == 0)
        return;

    {
        const juce::ScopedLock sl (qordLock);
        // A held key would be looked up under its old number after the shift, so its notes are
        // ended by the reset here too.
        requestReset();
        chordMap.shiftKeys (semitones);
        selectInputKey (currentKey + semitones, Reach::messageThread);
    }

    chordEdited (Reach::messageThread);
}

juce::Array<int> QORDProcessor::getMappedInputKeys()
{
    const juce::ScopedLock sl (qordLock);
    juce::Array<int> keys;

    // The list stays empty in single mode, where keys have no chords of their own, and while the
    // processor is inactive.
    if (isMultiMode() && active)
        for (const auto& entry : chordMap)
            if (! entry.chord.isEmpty())
                keys.add (entry.key);

    return keys;
}

// The chord keyboard hears notes only while learning: what it holds at a
// switch would never be released, and the reset's all-notes-off would later
// end those notes as if played, stepping the key on. It starts empty instead,
// and so does the chord being learnt: notes held across a switch are not
// added to the next one played for the key.
void QORDProcessor::setLearning (bool shouldLearn)
{
    if (learning != shouldLearn)
    {
        // This runs before qordLock is taken, to keep the lock order. The reset does not report
        // releases to the listeners, so learnNotes has to be cleared separately.
        chordKeyboardState.reset();

        {
            const juce::ScopedLock sl (qordLock);
            learnNotes.clear();
        }

        learning = shouldLearn;
        requestReset();
    }

    requestChangeMessage();
}

void QORDProcessor::requestReset() noexcept
{
    // While inactive the request is dropped, not kept for later.
    if (active)
        resetPending = 1;
}

void QORDProcessor::setLocked (bool shouldLock)
{
    locked = shouldLock;
    multimodeOn->keepOnStateLoad = shouldLock;
}

//==============================================================================
juce::String QORDProcessor::getChordName()
{
    const juce::ScopedLock sl (qordLock);
    return chordName;
}

int QORDProcessor::getCurrentKey()
{
    const juce::ScopedLock sl (qordLock);
    return currentKey;
}

void QORDProcessor::chordEdited (Reach reach)
{
    // The audio path only posts a bit, because the callback may do work that does not belong
    // there; handleRequests() calls it later.
    if (reach == Reach::audioPath)
        messageThreadWork.request (editRequest);
    else if (onChordEdited != nullptr)
    {
        onChordEdited();
    }
}

void QORDProcessor::requestName (NameRequest request, int key, Reach reach)
{
    // Only the newest request is kept: one that has not been served is replaced. Callers hold
    // qordLock, which guards both fields.
    pendingName = request;
    pendingNameKey = key;

    if (reach == Reach::audioPath)
        messageThreadWork.request (nameRequest);
    else
        nameNow();
}

// Message thread, under qordLock.
void QORDProcessor::nameNow()
{
    // Taking the request empties it, so a posted bit whose request has already been served ends at
    // the none case. The chord is read now, so the name shows the state at this moment, not at the
    // time of the request.
    const auto request = std::exchange (pendingName, NameRequest::none);
    const auto multi = isMultiMode();
    juce::String name;

    switch (request)
    {
        case NameRequest::none:        return;
        case NameRequest::keyChord:    name = chordNames.nameChord (toArray (chordOfKey (pendingNameKey, multi)), false); break;
        case NameRequest::learnNotes:  name = chordNames.nameChord (toArray (learnNotes), false); break;
        case NameRequest::singleChord: name = chordNames.nameChord (toArray (singleChord), false); break;
        // The name stays empty in this case; returning early avoids a change message when nothing
        // was shown before.
        case NameRequest::empty:       if (chordName.isEmpty()) return; break;
    }

    chordName = name;
    sendChangeMessage();
}

void QORDProcessor::handleRequests (uint32_t requests)
{
    // Several bits can arrive together. The name is brought up to date first, so an edit callback
    // that reads it sees the new text, and the lock is released before that callback runs.
    if ((requests & nameRequest) != 0)
    {
        const juce::ScopedLock sl (qordLock);
        nameNow();
    }

    if ((requests & changeRequest) != 0)
        sendChangeMessage();

    if ((requests & editRequest) != 0 && onChordEdited != nullptr)
        onChordEdited();
}
