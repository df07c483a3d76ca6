// The chord memory as one XML element: the chords of multi mode, the single
// chord and the mode, with a reference to the chord-memory preset they came
// from. The same element is the "qord" child of a plug-in state and the root
// of a chord-memory preset file.

#include "notes/chordmemory/QORDProcessor.h"

#include "core/plugin/XmlLookup.h"
#include "core/plugin/OutsideXml.h"

namespace
{
// A stored "Value": its leading decimal integer (0 without one), held within
// ±storedNumberLimit however many digits it has.
int readStoredNumber (const juce::XmlElement& element)
{
    const auto text = element.getStringAttribute ("Value").trimStart();
    auto digits = text.getCharPointer();
    const auto negative = *digits == '-';

    if (negative || *digits == '+')
        ++digits;

    juce::int64 magnitude = 0;

    for (; juce::CharacterFunctions::isDigit (*digits) && magnitude <= storedNumberLimit; ++digits)
        magnitude = magnitude * 10 + (*digits - '0');

    const auto kept = (int) juce::jmin (magnitude, (juce::int64) storedNumberLimit);
    return negative ? -kept : kept;
}

// The "OutputNote" values of an element, each once; notes beyond a chord's
// worth are counted in dropped.
Chord readChord (const juce::XmlElement& element, int& dropped)
{
    Chord chord;

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("OutputNote"))
            continue;

        const auto note = readStoredNumber (*child);

        if (chord.contains (note))
            continue;

        if (chord.isFull())
            ++dropped;
        else
            chord.add (note);
    }

    return chord;
}

// "~" stands for the home folder; any other path is taken inside the folder.
juce::String resolvePresetReference (const juce::String& reference, const juce::String& presetFolder)
{
    if (reference.startsWithChar ('/'))
        return juce::File (reference).getFullPathName();

    if (reference.startsWithChar ('~'))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName() + reference.substring (1);

    return juce::File (presetFolder).getChildFile (reference).getFullPathName();
}
} // namespace

// Copied under the lock, written without it: the audio pass waits only for
// the copy, never for the file check or the XML.
void QORDProcessor::saveState (juce::XmlElement& element)
{
    const auto chords = std::make_unique<ChordMap>();
    Chord single;
    juce::String presetPath;
    {
        const juce::ScopedLock sl (qordLock);
        *chords = chordMap;
        single = singleChord;
        presetPath = currentPresetFile;
    }

    const juce::File presetFile (presetPath);

    if (presetPath.isNotEmpty() && presetFile.existsAsFile())
        element.createNewChildElement ("QORDPreset")
            ->setAttribute ("PresetFile", presetFile.getRelativePathFrom (juce::File (presetFolder)));

    for (const auto& entry : *chords)
        writeChordElement (element, entry.key, entry.chord, "InputNote");

    writeChordElement (element, rootKey, single, "SingleMode");
    element.setAttribute ("MultiOn", isMultiMode() ? "1" : "0");
}

void QORDProcessor::writeChordElement (juce::XmlElement& parent, int value, const Chord& chord, const juce::String& name)
{
    auto* element = parent.createNewChildElement (name);
    element->setAttribute ("Value", value);

    for (auto note : chord)
        element->createNewChildElement ("OutputNote")->setAttribute ("Value", note);
}

juce::Result QORDProcessor::readPreset (const juce::XmlElement& element, bool force)
{
    if (locked && ! force)
        return juce::Result::ok();

    // Read aside, then swapped in, so the audio thread waits only for a copy.
    auto chords = std::make_unique<ChordMap>();
    int droppedNotes = 0, droppedKeys = 0;

    for (auto* child : element.getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("InputNote"))
            if (! chords->set (readStoredNumber (*child), readChord (*child, droppedNotes)))
                ++droppedKeys;

    const auto* single = findChildIgnoringCase (element, "SingleMode");
    const auto chord = single != nullptr ? readChord (*single, droppedNotes) : Chord {};

    {
        const juce::ScopedLock sl (qordLock);
        requestReset();
        chordMap = *chords;
        singleChord = chord;
    }

    multimodeOn->setValueNotifyingHost (element.getBoolAttribute ("MultiOn", true) ? 1.0f : 0.0f);

    // The name shown is the loaded chords': the one the current key plays, or
    // none. A load never runs on the audio path, so the name is made at once;
    // naming sends the change message.
    {
        const juce::ScopedLock sl (qordLock);
        requestName (NameRequest::keyChord, currentKey, Reach::messageThread);
    }

    if (droppedKeys == 0 && droppedNotes == 0)
        return juce::Result::ok();

    return juce::Result::fail ("The chord memory holds " + juce::String (ChordMap::capacity) + " keys of "
                               + juce::String (Chord::getCapacity()) + " notes each: " + juce::String (droppedKeys)
                               + " keys and " + juce::String (droppedNotes) + " notes were left out");
}

void QORDProcessor::loadState (const juce::XmlElement& element)
{
    juce::String presetFile;

    if (const auto* reference = findChildIgnoringCase (element, "QORDPreset"))
        presetFile = resolvePresetReference (reference->getStringAttribute ("PresetFile"), presetFolder);

    setCurrentPresetFile (presetFile);
    readPreset (element, false);
    tellPresetLoaded();
}

//==============================================================================
juce::Result QORDProcessor::savePresetFile (const juce::File& file)
{
    juce::XmlElement preset ("Preset");
    saveState (preset);

    const auto folder = file.getParentDirectory().createDirectory();

    if (folder.failed())
        return folder;

    if (! preset.writeTo (file))
        return juce::Result::fail ("The chord preset could not be written to " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result QORDProcessor::loadPresetFile (const juce::File& file)
{
    const auto preset = pyx::xml::parseDocumentFile (file);

    if (preset == nullptr || ! preset->getTagName().equalsIgnoreCase ("Preset"))
        return juce::Result::fail (file.getFullPathName() + " is not a chord preset");

    const auto read = readPreset (*preset, true);
    setCurrentPresetFile (file.getFullPathName());
    tellPresetLoaded();
    return read;
}

//==============================================================================
void QORDProcessor::addListener (Listener* listener)
{
    listeners.add (listener);
}

void QORDProcessor::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

juce::String QORDProcessor::getCurrentPresetFile()
{
    const juce::ScopedLock sl (qordLock);
    return currentPresetFile;
}

void QORDProcessor::setCurrentPresetFile (const juce::String& path)
{
    const juce::ScopedLock sl (qordLock);
    currentPresetFile = path;
}

// The listeners hear of it with qordLock released, the last registered first.
void QORDProcessor::tellPresetLoaded()
{
    const auto presetFile = getCurrentPresetFile();
    listeners.call ([&presetFile] (Listener& l) { l.presetLoaded (presetFile); });
}
