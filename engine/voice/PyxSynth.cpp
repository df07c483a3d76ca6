/*
 * Allocates voices for notes, turns wheel input into gliding modulation, and keeps each
 * oscillator's table in step with its recorded path. A table request goes from setTable to the
 * shared loader and comes back at once from the cache or later through wavetableFinished, on the
 * loader's thread; the install methods then hand it to the shared oscillator data and the sounding
 * voices. Failed main tables are noted and told to listeners by reportFailedLoads. setTable and
 * the announcements change records and pending tables under the loader's wavetable lock, and an
 * oscillator's data lock is taken inside it.
 */
#include "engine/voice/PyxSynth.h"

#include "engine/tables/AudioFormats.h"

#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/plugin/Folders.h"
#include "core/parameters/IntParameter.h"
#include "core/parameters/PluginParameter.h"
#include "core/parameters/sections/OscParameters.h"
#include "engine/voice/PyxVoiceBase.h"
#include "engine/tables/TableFolders.h"
#include "engine/oscillators/WavetableVoiceOsc.h"
#include "samples/patches/SampleFileCopy.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
// Marks "no value" where every ordinary number, zero included, could be a real one. NaN is unequal
// even to itself, so it has to be tested with std::isnan, as applyWheelParameters does.
constexpr float noValue = std::numeric_limits<float>::quiet_NaN();

const char* const defaultSubOscTableNames[] = { "Square.wav", "Triangle.wav", "Sine.aif" };

void setEmptyPaths (juce::StringArray& paths, int count)
{
    paths.clear();

    for (int i = 0; i < count; ++i)
        paths.add ({});
}

const char* const hdFolderName = "HD";
const char* const importedFolderName = "Imported";

juce::File getSharedData()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
}

juce::File getFactorySubsFolder()
{
    return getWavesFolder().getChildFile ("Factory").getChildFile ("Subs");
}

// The file of the same name in the "HD" folder beside file, when there is one.
juce::File preferHdVariant (const juce::File& file)
{
    const auto hdFolder = file.getParentDirectory().getChildFile (hdFolderName);

    if (file.exists() && hdFolder.isDirectory())
        return hdFolder.getChildFile (file.getFileName());

    return file;
}

// The plain variant of a file inside an "HD" folder: the same name one folder up.
juce::File withoutHdVariant (const juce::File& file)
{
    const auto folder = file.getParentDirectory();

    if (folder.getFileName() == hdFolderName)
        return folder.getParentDirectory().getChildFile (file.getFileName());

    return file;
}

// Pads the list with empty paths up to index, so a path can be set beyond the end: setting index 2
// of an empty list leaves two empty paths and then the new one. index must not be negative.
void setPath (juce::StringArray& paths, int index, const juce::String& path)
{
    while (paths.size() <= index)
        paths.add ({});

    paths.set (index, path);
}
} // namespace

// The three sub oscillators share the setter with the main oscillators; only
// main oscillators have HD variants and 3D tables and are shown to listeners.
struct PyxSynth::TableKind
{
    // Pointers to the members a kind works on. setTable runs the same steps for both kinds and
    // reaches the path list, the pending tables and the install method through them.
    juce::StringArray PyxSynth::*files;
    std::array<PyxWavetable::Ptr, numMainOscillators> PyxSynth::*pending;
    void (PyxSynth::*install) (int, const PyxWavetable::Ptr&);
    bool isMainOscillator;
};

const PyxSynth::TableKind PyxSynth::mainTableKind { &PyxSynth::mainOscFiles, &PyxSynth::pendingMainTables,
                                                    &PyxSynth::installWavetable, true };
const PyxSynth::TableKind PyxSynth::subTableKind { &PyxSynth::subOscFiles, &PyxSynth::pendingSubTables,
                                                   &PyxSynth::installSubTable, false };

//==============================================================================
PyxVoiceBase* PyxSynth::HeldVoiceList::getLast() const
{
    const juce::ScopedLock sl (lock);
    return voices.getLast();
}

int PyxSynth::HeldVoiceList::size() const
{
    const juce::ScopedLock sl (lock);
    return voices.size();
}

bool PyxSynth::HeldVoiceList::contains (PyxVoiceBase* voice) const
{
    const juce::ScopedLock sl (lock);
    return voices.contains (voice);
}

// A voice already in the list moves to the end, so the list holds no voice twice and getLast gives
// the one added last.
void PyxSynth::HeldVoiceList::add (PyxVoiceBase* voice)
{
    const juce::ScopedLock sl (lock);
    voices.removeFirst (voice);
    voices.add (voice);
}

void PyxSynth::HeldVoiceList::remove (PyxVoiceBase* voice)
{
    const juce::ScopedLock sl (lock);
    voices.removeFirst (voice);
}

void PyxSynth::HeldVoiceList::setOnly (PyxVoiceBase* voice)
{
    const juce::ScopedLock sl (lock);
    voices.clear();
    voices.add (voice);
}

void PyxSynth::HeldVoiceList::clear()
{
    const juce::ScopedLock sl (lock);
    voices.clear();
}

//==============================================================================
PyxSynth::PyxSynth()
    : pitchWheelPosition (new AtomicFloatValueSource (0.5f)),
      modWheelPosition (new AtomicFloatValueSource (noValue)),
      pitchWheelValue (pitchWheelPosition.get()),
      modWheelValue (modWheelPosition.get()),
      pendingParameterBend (noValue),
      pendingParameterModWheel (noValue)
{
    macroMatrixTree = new MatrixTree ("MacroMatrix", matrixSlotCount);
    modMatrixTree = new MatrixTree ("ModMatrix", matrixSlotCount);


    subOscDefaultPaths.clear();
    subOscDefaultNames.clear();
    setEmptyPaths (mainOscFiles, numMainOscillators);
    setEmptyPaths (samplerOscFiles, numSamplerSlots);
    findDefaultSubOscTables();

    buildMainOscFolderList (mainOscFolderList);
    buildSamplerFolderList (samplerFolderList);

    sound = new PyxSound();
    addSound (sound.get());

    globalSettings->properties.addChangeListener (this);
    // The broadcaster reports later changes only, so the callback is run once by hand to read the
    // current setting.
    changeListenerCallback (&globalSettings->properties);

    noteNameLists = std::make_unique<NoteNameLists>();

    sharedWavetables->addListener (this);

    // Registered first, so that no announcement of the default table is missed.
    for (int i = 0; i < numMainOscillators; ++i)
        setWavetable (i, getDefaultWavetableFile().getFullPathName());
}

PyxSynth::~PyxSynth()
{
    globalSettings->properties.removeChangeListener (this);
    // Waits for an announcement under way: none reaches this synthesiser after it.
    sharedWavetables->removeListener (this);

    // Voices reach into the block data and the lists: none may outlive them.
    heldVoices.clear();
    clearVoices();
}

// A table that cannot be opened still adds an empty path and an empty name, so both lists keep one
// entry per default name at the same index. With only the second file missing, entry 1 is empty
// and entry 2 still belongs to the third.
void PyxSynth::findDefaultSubOscTables()
{
    const auto folder = getFactorySubsFolder();

    for (const auto* name : defaultSubOscTableNames)
    {
        const auto file = folder.getChildFile (name);
        const bool readable = pyx::audiofiles::open (file) != nullptr;
        subOscDefaultPaths.add (readable ? file.getFullPathName() : juce::String());
        subOscDefaultNames.add (readable ? file.getFileNameWithoutExtension() : juce::String());
    }
}

//==============================================================================
PyxVoiceBase* PyxSynth::getPyxVoice (int index) const
{
    return dynamic_cast<PyxVoiceBase*> (voices.getUnchecked (index));
}

PyxVoiceBase* PyxSynth::findFirstActiveVoice() const
{
    for (int i = 0; i < voices.size(); ++i)
        if (auto* voice = getPyxVoice (i); voice != nullptr && voice->isVoiceActive())
            return voice;

    return nullptr;
}

int PyxSynth::getVoiceLimit (int wanted) const noexcept
{
    return juce::jlimit (0, voices.size(), wanted);
}

void PyxSynth::noteStarted (int midiNote) noexcept
{
    heldNotes.add (midiNote);
    lastNote = midiNote;
}

//==============================================================================
void PyxSynth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    const juce::ScopedLock sl (lock);

    // Kept for every key, in mono too, because releaseMonoLine restarts an earlier key with the
    // velocity it was struck with. A note number outside the table is played but not remembered.
    if (juce::isPositiveAndBelow (midiNoteNumber, (int) keyVelocities.size()))
        keyVelocities[(size_t) midiNoteNumber] = velocity;

    // A mono line restarts the voice that sounds. With none active the call returns false and the
    // note takes the ordinary path below, where findFreeVoice looks at the first voice only.
    if (mono && restartMonoLine (midiNoteNumber, velocity))
        return;

    if (noteOptim.load (std::memory_order_relaxed) && ! mono && polyphony >= 2)
        markVoicesPlaying (midiChannel, midiNoteNumber);

    PyxVoiceBase* started = nullptr;

    for (auto* soundToPlay : sounds)
    {
        if (! (soundToPlay->appliesToNote (midiNoteNumber) && soundToPlay->appliesToChannel (midiChannel)))
            continue;

        // The same key on the same channel is let go with a tail before a voice is chosen, so a
        // voice that ends at once is already free for findFreeVoice to pick.
        stopVoicesPlaying (midiChannel, midiNoteNumber);

        auto* voice = findFreeVoice (soundToPlay, midiChannel, midiNoteNumber, true);
        startVoice (voice, soundToPlay, midiChannel, midiNoteNumber, velocity);

        if (auto* pyxVoice = dynamic_cast<PyxVoiceBase*> (voice))
        {
            recordStartedVoice (*pyxVoice);
            started = pyxVoice;
        }
    }

    if (started != nullptr && ! mono && legato && heldNotes.size() >= 2)
        continueLegatoFromOtherVoice (*started);
}

bool PyxSynth::restartMonoLine (int midiNoteNumber, float velocity)
{
    auto* voice = findFirstActiveVoice();

    if (voice == nullptr)
        return false;

    // A voice in its release starts its envelopes again even with legato.
    const bool retrigger = ! legato || voice->releaseRequested;
    // Read before noteStarted adds the new key, since the question is whether another key is
    // already down. With portamento at 80 ms and slide off, a first key jumps to its pitch and a
    // second, pressed while the first is held, glides for 80 ms.
    const bool glides = portamentoMs != 0.0f && (slide || ! heldNotes.isEmpty());

    voice->restartNote (midiNoteNumber, retrigger, glides ? portamentoMs : 0.0f, velocity);
    noteStarted (midiNoteNumber);
    heldVoices.setOnly (voice);
    return true;
}

void PyxSynth::markVoicesPlaying (int midiChannel, int midiNoteNumber)
{
    for (int i = 0; i < voices.size(); ++i)
        if (auto* voice = getPyxVoice (i);
            voice != nullptr && voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
            voice->markRepeatedNote();
}

void PyxSynth::stopVoicesPlaying (int midiChannel, int midiNoteNumber)
{
    for (auto* voice : voices)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
            stopVoice (voice, 1.0f, true);
}

void PyxSynth::recordStartedVoice (PyxVoiceBase& voice)
{
    // Held across the loop and the add, so a reader never sees the list with the older voices gone
    // and the new one not yet there. remove and add take the lock again, which a
    // juce::CriticalSection allows on the same thread.
    const juce::ScopedLock sl (heldVoices.getLock());

    for (int i = 0; i < voices.size(); ++i)
        if (auto* other = getPyxVoice (i); other != nullptr && other != &voice && other->sameNoteMark)
            heldVoices.remove (other);

    heldVoices.add (&voice);
}

// Only a voice whose key is still down carries the phrase on: a voice in its
// release (or held by a pedal) would hand its fading envelopes to the new note.
void PyxSynth::continueLegatoFromOtherVoice (PyxVoiceBase& voice)
{
    for (int i = 0; i < voices.size(); ++i)
    {
        auto* other = getPyxVoice (i);

        if (other != nullptr && other != &voice && other->isVoiceActive() && other->isKeyDown() && ! other->releaseRequested)
        {
            voice.takeOverModulatorStates (*other);
            voice.fadeInPending = true;
            return;
        }
    }
}

//==============================================================================
void PyxSynth::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    const juce::ScopedLock sl (lock);

    // Read before the key is taken off the list: releaseMonoLine needs to know whether the
    // released key was the one on top.
    const int previousTop = heldNotes.getLast();
    heldNotes.removeLast (midiNoteNumber);

    if (mono)
    {
        releaseMonoLine (midiChannel, midiNoteNumber, previousTop, velocity, allowTailOff);
        return;
    }

    // Done before the base class stops the voices, since a stopped voice may no longer report the
    // note it is looked up by. The voices leave heldVoices here even when a pedal keeps them
    // sounding.
    for (int i = voices.size(); --i >= 0;)
        if (auto* voice = getPyxVoice (i);
            voice != nullptr && voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
            heldVoices.remove (voice);

    Synthesiser::noteOff (midiChannel, midiNoteNumber, velocity, allowTailOff);
}

// With no key left the sounding voices are released; with the top key let go the line returns to
// the last held key; any other key goes without a change in sound. With 60, 64 and 67 pressed in
// turn, letting 64 go changes nothing, letting 67 go then returns to 60, and letting 60 go
// releases the voice.
void PyxSynth::releaseMonoLine (int midiChannel, int midiNoteNumber, int previousTop, float releaseVelocity, bool allowTailOff)
{
    if (heldNotes.isEmpty())
    {
        for (auto* voice : voices)
            if (voice->isVoiceActive())
                Synthesiser::noteOff (midiChannel, voice->getCurrentlyPlayingNote(), releaseVelocity, allowTailOff);

        if (auto* voice = findFirstActiveVoice())
            voice->rearmActiveSamplerZones();
    }
    else if (midiNoteNumber == previousTop)
    {
        // Back to the previous held key, as strongly as it was struck.
        const auto key = heldNotes.getLast();
        const auto velocity = juce::isPositiveAndBelow (key, (int) keyVelocities.size()) ? keyVelocities[(size_t) key] : 0.0f;

        if (auto* voice = findFirstActiveVoice())
            voice->restartNote (key, ! legato, portamentoMs, velocity);
    }
}

// The held keys are forgotten along with the voices; otherwise a later mono noteOff could fall
// back to a key that is no longer down.
void PyxSynth::allNotesOff (int midiChannel, bool allowTailOff)
{
    heldNotes.clear();
    Synthesiser::allNotesOff (midiChannel, allowTailOff);
}

//==============================================================================
juce::SynthesiserVoice* PyxSynth::findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                                 int midiNoteNumber, bool stealIfNoneAvailable) const
{
    const juce::ScopedLock sl (lock);

    for (int i = 0; i < getVoiceLimit (mono ? 1 : polyphony); ++i)
        if (auto* voice = voices.getUnchecked (i); ! voice->isVoiceActive() && voice->canPlaySound (soundToPlay))
            return voice;

    return stealIfNoneAvailable ? findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber) : nullptr;
}

// Picks the voice to take over, trying in turn: one that plays the wanted note already, then among
// the unprotected ones a released voice, a voice whose key is up, and any voice. Within each step
// the oldest match wins, because candidates is sorted by age. With 48, 60 and 72 held on three
// voices and a new 65, the protected 48 and 72 stay and 60 is taken.
juce::SynthesiserVoice* PyxSynth::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int,
                                                    int midiNoteNumber) const
{
    // The candidates, oldest note first; a voice started at the same time as
    // an entry goes after it.
    FixedCapacityList<PyxVoiceBase*, maxVoices> candidates;

    for (int i = 0; i < getVoiceLimit (mono ? 2 : polyphony); ++i)
    {
        auto* voice = getPyxVoice (i);

        if (voice == nullptr || ! voice->canPlaySound (soundToPlay))
            continue;

        int position = 0;

        while (position < candidates.size() && ! voice->wasStartedBefore (*candidates[position]))
            ++position;

        candidates.insert (position, voice);
    }

    if (candidates.isEmpty())
        return nullptr;

    // The lowest and the highest of the notes still held protect their voices.
    const PyxVoiceBase* low = nullptr;
    const PyxVoiceBase* top = nullptr;

    for (auto* voice : candidates)
    {
        if (voice->isPlayingButReleased())
            continue;

        const auto note = voice->getCurrentlyPlayingNote();

        if (low == nullptr || note < low->getCurrentlyPlayingNote())
            low = voice;

        if (top == nullptr || note > top->getCurrentlyPlayingNote())
            top = voice;
    }

    // With one held voice the same voice is both lowest and highest; low alone goes on protecting
    // it.
    if (top == low)
        top = nullptr;

    const auto firstWhere = [&candidates] (auto&& matches) -> PyxVoiceBase*
    {
        for (auto* voice : candidates)
            if (matches (*voice))
                return voice;

        return nullptr;
    };

    const auto unprotected = [low, top] (const PyxVoiceBase& voice) { return &voice != low && &voice != top; };

    if (auto* voice = firstWhere ([=] (const PyxVoiceBase& v) { return v.getCurrentlyPlayingNote() == midiNoteNumber; }))
        return voice;

    if (auto* voice = firstWhere ([=] (const PyxVoiceBase& v) { return unprotected (v) && v.isPlayingButReleased(); }))
        return voice;

    if (auto* voice = firstWhere ([=] (const PyxVoiceBase& v) { return unprotected (v) && ! v.isKeyDown(); }))
        return voice;

    if (auto* voice = firstWhere (unprotected))
        return voice;

    // Reached when every candidate is protected, that is with one or two voices to choose from;
    // the oldest goes.
    return candidates.getFirst();
}

//==============================================================================
void PyxSynth::handlePitchWheel (int midiChannel, int wheelValue)
{
    Synthesiser::handlePitchWheel (midiChannel, wheelValue);

    // The 14-bit wheel value becomes 0 to 1 here and -1 to 1 as the bend: 0 gives -1, 16383 gives
    // 1, and the rest position 8192 lands within 0.0001 of 0.
    const float position = (float) wheelValue / 16383.0f;
    pitchWheelPosition->store (position);

    bendTo (2.0f * position - 1.0f);
}

void PyxSynth::handleController (int midiChannel, int controllerNumber, int controllerValue)
{
    Synthesiser::handleController (midiChannel, controllerNumber, controllerValue);

    if (controllerNumber != 1)
        return;

    const float position = (float) controllerValue / 127.0f;
    modWheelPosition->store (position);
    glideTo (modWheelSource, position);
}

// Turns a bend of -1 to 1 into a frequency ratio by way of semitones: a full bend up with a range
// of 2 gives 2^(2/12), about 1.122, and a full bend down about 0.891. Without a range parameter
// the range is 0 and the ratio is 1.
void PyxSynth::bendTo (float bend) noexcept
{
    const float range = bendRange != nullptr ? bendRange->getRealValue() : 0.0f;
    pitchRatio.set (std::pow (2.0f, range * bend / 12.0f));
    glideTo (pitchBendSource, bend);
}

void PyxSynth::glideTo (PyxModulationSourceValue& source, float value) noexcept
{
    source.set (value, wheelGlideLength);
}

// Only leaves the value; applyWheelParameters takes it up at the start of the next block. Of
// several values set in between, the last one counts. pitchWheelPosition is not touched, so it
// keeps the position last received from the wheel.
void PyxSynth::setPitchBendFromParameter (float bend) noexcept
{
    pendingParameterBend.store (bend);
}

void PyxSynth::setModWheelFromParameter (float position) noexcept
{
    pendingParameterModWheel.store (position);
}

// exchange reads the value and puts the empty mark back in one atomic step, so each value taken is
// applied once, and one stored at the same moment is either taken now or kept for the next block.
void PyxSynth::applyWheelParameters() noexcept
{
    if (const auto bend = pendingParameterBend.exchange (noValue); ! std::isnan (bend))
        bendTo (bend);

    if (const auto position = pendingParameterModWheel.exchange (noValue); ! std::isnan (position))
        glideTo (modWheelSource, position);
}

//==============================================================================
void PyxSynth::prepareBlockSize (int maximumBlockSize)
{
    maxBlockSize = maximumBlockSize;

    if (pitchRatioBuffer.getNumSamples() < maximumBlockSize)
        pitchRatioBuffer.setSize (1, 2 * maximumBlockSize);
}

// The order of steps counts: a waiting wheel value may start a ramp, and render moves the ramp on,
// so whether the ratio is steady for this block has to be asked between the two.
void PyxSynth::processBlockStart (int numSamples) noexcept
{
    applyWheelParameters();

    pitchRatioSteady = ! pitchRatio.isRamping();

    jassert (numSamples <= pitchRatioBuffer.getNumSamples()); // prepareBlockSize sizes it
    // The jmin keeps the write within the buffer in a release build, where the assertion above is
    // gone.
    pitchRatio.render (pitchRatioBuffer.getWritePointer (0), juce::jmin (numSamples, pitchRatioBuffer.getNumSamples()));

    lfoPhaseRequested.fill (true);
}

//==============================================================================
void PyxSynth::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& settings = globalSettings->properties;

    if (source == &settings)
        noteOptim = settings.getBoolValue ("noteOptim", false);
}

// A new listener is told the present path of every oscillator straight away, as later calls report
// changes only. Sampler slots follow the main oscillators in the shared numbering: slot 0 is index
// numMainOscillators.
void PyxSynth::addListenerWithInitialPaths (Listener* listener)
{
    listeners.add (listener);

    for (int i = 0; i < numMainOscillators; ++i)
        listener->oscillatorFileChanged (i, mainOscFiles[i], false);

    for (int i = 0; i < numSamplerSlots; ++i)
        listener->oscillatorFileChanged (numMainOscillators + i, getSamplerOscFile (i), false);
}

void PyxSynth::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

//==============================================================================
juce::File PyxSynth::resolveTablePath (const juce::String& path)
{
    // An empty path gives an empty File, which stands for no table. A path starting with "/" or
    // "~" is taken as it is; any other lies in the shared data folder, with backslashes turned
    // into slashes, so "Waves\User\a.wav" is looked up there as "Waves/User/a.wav".
    if (path.isEmpty() || path[0] == '~' || path[0] == '/')
        return juce::File (path);

    return getSharedData().getChildFile (path.replaceCharacter ('\\', '/'));
}

juce::File PyxSynth::getDefaultWavetableFile()
{
    return getWavesFolder().getChildFile ("Factory/Main Osc/Analog/- Saw -.wav");
}

void PyxSynth::setWavetable (int index, const juce::String& path)
{
    setTable (mainTableKind, index, path);
}

void PyxSynth::setSubOscTable (int index, const juce::String& path)
{
    setTable (subTableKind, index, path);
}

// The loader's wavetable lock covers the recorded path, the request, the
// pending table and the immediate hand-over, so that two setters on different
// threads, or a setter and the loader's announcement, never interleave: the
// table installed is always the one last requested. Listeners and the
// modified callback run after it, so that none of them waits under it.
void PyxSynth::setTable (const TableKind& kind, int index, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (index, numMainOscillators))
    {
        jassertfalse;
        return;
    }

    const auto file = tableFileFor (kind.isMainOscillator, path);
    const auto fullPath = file.getFullPathName();
    {
        const juce::ScopedLock sl (sharedWavetables->getWavetableLock());
        auto& files = this->*kind.files;

        // Asking again for the recorded file ends here, without a reload, a listener call or a
        // call of onModified.
        if (files[index].equalsIgnoreCase (fullPath))
            return;

        // Any folder on the way to the file whose name contains "3D" makes a main table 3D, as in
        // "3D Wavetables/x.wav"; the file's own name does not count.
        const bool is3D = kind.isMainOscillator && file.getParentDirectory().getFullPathName().contains ("3D");
        PyxWavetable::Ptr table;

        // A missing file leaves table null. Its path is recorded all the same and the null table
        // installed, so the oscillator has no table but still names its file.
        if (file.existsAsFile())
            table = sharedWavetables->getWavetable (file, is3D);

        // The cache hands out a table that failed while someone holds it.
        if (table != nullptr && table->hasFailed())
        {
            // The record, the pending table and the sound all stay as they were; for a main
            // oscillator the failure reaches the listeners later.
            if (kind.isMainOscillator)
                noteFailedLoad (index, fullPath);

            return;
        }

        // From here an earlier request of this oscillator is out of date: its table no longer
        // matches the pending one, so wavetableFinished passes it over.
        setPath (files, index, fullPath);
        (this->*kind.pending)[(size_t) index] = table;

        // A table from the cache is announced no more; one still to decode
        // arrives through wavetableFinished.
        if (table == nullptr || table->isLoaded())
            (this->*kind.install) (index, table);
    }

    if (kind.isMainOscillator)
        listeners.call ([index, &fullPath] (Listener& l) { l.oscillatorFileChanged (index, fullPath, false); });

    if (onModified)
        onModified();
}

// An old factory path is led to its new place first, since the HD folder is looked for beside the
// file that exists.
juce::File PyxSynth::tableFileFor (bool isMainOscillator, const juce::String& path) const
{
    if (! isMainOscillator)
        return resolveTablePath (path);

    const auto file = followMovedFactoryTable (resolveTablePath (path));
    return hdTables ? preferHdVariant (file) : file;
}

// Both the record and the sounding table must match: the record names a new file as soon as it is
// requested, while the old table plays on until the new one is decoded. The wavetable lock is
// taken before the data lock, the same order as in setTable.
bool PyxSynth::playsWavetable (int index, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (index, numMainOscillators))
        return false;

    const auto file = tableFileFor (true, path);
    const juce::ScopedLock sl (sharedWavetables->getWavetableLock());
    auto& data = oscData[(size_t) index];
    const juce::ScopedLock dataLock (data.lock);

    return mainOscFiles[index].equalsIgnoreCase (file.getFullPathName()) && data.wavetable != nullptr
           && data.wavetable->servesRequestFor (file);
}

// Each path is brought back to its plain form first, and setWavetable then looks for the HD file
// again if hdTables is on. With it off, ".../HD/a.wav" becomes ".../a.wav"; an oscillator whose
// file comes out the same is left alone.
void PyxSynth::reloadWavetablesForHd()
{
    for (int i = 0; i < numMainOscillators; ++i)
        setWavetable (i, withoutHdVariant (resolveTablePath (mainOscFiles[i])).getFullPathName());
}

void PyxSynth::loadDefaultWavetable (int index)
{
    if (! juce::isPositiveAndBelow (index, numMainOscillators))
    {
        jassertfalse;
        return;
    }

    setWavetable (index, getDefaultWavetableFile().getFullPathName());
    resetOscillatorParameters (index);
}

void PyxSynth::resetOscillatorParameters (int index)
{
    const auto* record = oscParameters[(size_t) index];

    if (record == nullptr)
        return;

    // Every parameter of the oscillator but "filterBypass".
    const auto reset = [] (const auto& parameters)
    {
        for (auto* parameter : parameters)
            if (parameter != nullptr)
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
    };

    reset (getCarriedChannelParameters (record->mixer));
    reset (getOwnOscParameters (*record));
}

void PyxSynth::rebuildSamplerFolderList()
{
    buildSamplerFolderList (samplerFolderList);
}

// False as long as one oscillator still plays an older table while its recorded one is being
// decoded, or has no table at all.
bool PyxSynth::playsRecordedWavetables()
{
    for (int i = 0; i < numMainOscillators; ++i)
    {
        auto& data = oscData[(size_t) i];
        const juce::ScopedLock sl (data.lock);

        if (data.wavetable == nullptr || ! data.wavetable->servesRequestFor (juce::File (mainOscFiles[i])))
            return false;
    }

    return true;
}

// Copies the oscillator's file into the "Imported" user folder and switches the oscillator to the
// copy. index counts the main oscillators first, then the sampler slots. When copyIntoFolder
// returns an empty File, nothing is switched and the result is false.
bool PyxSynth::importOscFileToUserFolder (int index)
{
    if (! juce::isPositiveAndBelow (index, numMainOscillators + numSamplerSlots))
    {
        jassertfalse;
        return false;
    }

    const bool isSamplerSlot = index >= numMainOscillators;
    const auto source = resolveTablePath (isSamplerSlot ? getSamplerOscFile (index - numMainOscillators) : mainOscFiles[index]);
    const auto imported = (isSamplerSlot ? getUserSamplerOscFolder() : getUserMainOscFolder()).getChildFile (importedFolderName);

    const auto destination = pyx::samplefiles::copyIntoFolder (source, imported);

    if (destination == juce::File())
        return false;

    if (isSamplerSlot)
        loadSamplerFile (index - numMainOscillators, destination.getFullPathName());
    else
        setWavetable (index, destination.getFullPathName());

    return true;
}

//==============================================================================
// Having no table at all (a missing file) is installed; a table that failed
// to decode is not.
void PyxSynth::wavetableFinished (PyxWavetable::Ptr table)
{
    if (table == nullptr)
        return;

    // The loader's thread holds the wavetable lock during this call, so the pending tables can be
    // read without taking it here. Comparing with them drops tables asked for by other
    // synthesisers and requests overtaken by a newer one.
    for (int i = 0; i < numMainOscillators; ++i)
    {
        if (pendingMainTables[(size_t) i] == table)
        {
            if (table->isLoaded())
                installWavetable (i, table);
            else
                keepPlayingWavetable (i);
        }
        else if (pendingSubTables[(size_t) i] == table)
        {
            if (table->isLoaded())
                installSubTable (i, table);
            else
                keepPlayingSubTable (i);
        }
    }
}

// The sub waits for the table it sounds from now on, and its record names
// that table, so that a sound saved now comes back as it plays.
void PyxSynth::keepPlayingSubTable (int index)
{
    auto& data = oscData[(size_t) index];
    PyxWavetable::Ptr playing;
    {
        const juce::ScopedLock sl (data.lock);
        playing = data.subTable;
    }

    pendingSubTables[(size_t) index] = playing;
    setPath (subOscFiles, index, playing != nullptr ? playing->getFile().getFullPathName() : juce::String());
}

// Returns a copy, as the loader's thread may rewrite an entry in keepPlayingSubTable once the lock
// is let go.
juce::StringArray PyxSynth::getSubOscFiles() const
{
    const juce::ScopedLock sl (sharedWavetables->getWavetableLock());
    return subOscFiles;
}

// The oscillator waits for the table it sounds from now on.
void PyxSynth::keepPlayingWavetable (int index)
{
    // Read first: the pending entry is what names the failed file, and it is replaced just below.
    const auto failedPath = pendingMainTables[(size_t) index]->getFile().getFullPathName();
    auto& data = oscData[(size_t) index];
    {
        const juce::ScopedLock sl (data.lock);
        pendingMainTables[(size_t) index] = data.wavetable;
    }

    // The record goes on naming the failed file until reportFailedLoads has
    // restoreRecordedWavetable put it back.
    noteFailedLoad (index, failedPath);
}

// The path is stored before the request is made, so that it is there when the report runs. Each
// oscillator has one bit, index 2 being value 4, and one stored path: a second failure before the
// report replaces the first.
void PyxSynth::noteFailedLoad (int index, const juce::String& path)
{
    {
        const juce::ScopedLock sl (failedFilesLock);
        failedFiles[(size_t) index] = path;
    }

    failedLoadRequests.request (1u << index);
}

void PyxSynth::reportFailedLoads (uint32_t oscillators)
{
    for (int index = 0; index < numMainOscillators + numSamplerSlots; ++index)
    {
        if ((oscillators & (1u << index)) == 0)
            continue;

        juce::String path;
        {
            const juce::ScopedLock sl (failedFilesLock);
            std::swap (path, failedFiles[(size_t) index]);
        }

        const auto isMain = index < numMainOscillators;

        // A restored path is announced before the failure, so a listener already knows the path in
        // force when it hears of the failed one.
        if (isMain ? restoreRecordedWavetable (index, path) : restoreRecordedSample (index - numMainOscillators, path))
        {
            const auto recorded = isMain ? mainOscFiles[index] : getSamplerOscFile (index - numMainOscillators);
            listeners.call ([&] (Listener& l) { l.oscillatorFileChanged (index, recorded, false); });
        }

        listeners.call ([&] (Listener& l) { l.oscillatorFileFailed (index, path); });
    }
}

// While the oscillator's record names the failed file and nothing else is on
// its way, the record goes back to the table that plays (none for none).
bool PyxSynth::restoreRecordedWavetable (int index, const juce::String& failedPath)
{
    const juce::ScopedLock sl (sharedWavetables->getWavetableLock());
    auto& data = oscData[(size_t) index];
    PyxWavetable::Ptr playing;
    {
        const juce::ScopedLock dataLock (data.lock);
        playing = data.wavetable;
    }

    // A newer choice since the failure shows as a record naming another file or as a pending table
    // that is not the playing one; either way the record is left alone.
    if (! mainOscFiles[index].equalsIgnoreCase (failedPath) || pendingMainTables[(size_t) index] != playing)
        return false;

    setPath (mainOscFiles, index, playing != nullptr ? playing->getFile().getFullPathName() : juce::String());
    return true;
}

void PyxSynth::installWavetable (int index, const PyxWavetable::Ptr& table)
{
    auto& data = oscData[(size_t) index];
    PyxWavetable::Ptr previous; // let go after the lock
    {
        const juce::ScopedLock sl (data.lock);
        previous = std::exchange (data.wavetable, table);

        // Walked backwards so that a listener may take itself off the list during its call without
        // another being skipped.
        for (int i = data.listeners.size(); --i >= 0;)
            data.listeners.getUnchecked (i)->wavetableChanged (data, data.wavetable);
    }

    // Each voice's own sub table is passed back in, so only the main table changes.
    forEachActiveWavetableOsc (index, [&table] (WavetableVoiceOsc& osc) { osc.setTables (table, osc.subTable); });
}

void PyxSynth::installSubTable (int index, const PyxWavetable::Ptr& table)
{
    auto& data = oscData[(size_t) index];
    PyxWavetable::Ptr previous; // let go after the lock
    {
        const juce::ScopedLock sl (data.lock);
        previous = std::exchange (data.subTable, table);

        for (int i = data.listeners.size(); --i >= 0;)
            data.listeners.getUnchecked (i)->subTableChanged (data, data.subTable);
    }

    forEachActiveWavetableOsc (index, [&table] (WavetableVoiceOsc& osc) { osc.setTables (osc.table, table); });
}

// Each voice is looked up under the synthesiser's lock, which is let go before
// the voice's oscillator is touched under its own lock.
template <typename TakeTable>
void PyxSynth::forEachActiveWavetableOsc (int index, TakeTable&& take)
{
    // The voice count is asked anew in every round, because the lock is let go in between and the
    // list may have changed.
    for (int v = 0;; ++v)
    {
        WavetableVoiceOsc* osc = nullptr;
        {
            const juce::ScopedLock sl (lock);

            if (v >= voices.size())
                return;

            if (auto* voice = getPyxVoice (v); voice != nullptr && voice->isVoiceActive())
                osc = voice->getWavetableOsc (index);
        }

        if (osc != nullptr)
        {
            const juce::ScopedLock sl (osc->lock);
            take (*osc);
        }
    }
}

//==============================================================================
void PyxSynth::copyOscillator (int from, int to, bool sampler)
{
    const auto count = sampler ? numSamplerSlots : numMainOscillators;

    if (! juce::isPositiveAndBelow (from, count) || ! juce::isPositiveAndBelow (to, count))
        return;

    if (sampler)
    {
        // The copy's file is the source's, so that a saved sound names what it plays.
        auto snapshot = getMultiSamplePatch (from);
        const auto path = getSamplerOscFile (from);
        replaceSlotWithPatch (to, snapshot, path);
        setSamplerOscFile (to, path);
        return;
    }

    auto* source = oscParameters[(size_t) from];
    auto* destination = oscParameters[(size_t) to];

    // Without both sets of parameters the values stay as they are, but the tables below are copied
    // all the same.
    if (source != nullptr && destination != nullptr)
    {
        copyCommonOscillatorParameters (destination->mixer, source->mixer);
        copyParameterValues (getOwnOscParameters (*destination), getOwnOscParameters (*source));
    }

    // Goes through the usual setters, so tables already decoded come from the cache and listeners
    // hear of a changed main path. An empty sub path takes the destination's sub table away.
    setWavetable (to, mainOscFiles[from]);
    setSubOscTable (to, getSubOscFiles()[from]);
}
