// The chord memory as one XML element: the chords of multi mode, the single
// chord and the mode, with a reference to the chord-memory preset they came
// from. The same element is the "qord" child of a plug-in state and the root
// of a chord-memory preset file.

#include "notes/chordmemory/QORDProcessor.h"

#include "core/plugin/XmlLookup.h"

namespace
{
// The "OutputNote" values of an element, each once, at most a chord's worth.
Chord readChord (const juce::XmlElement& element)
{
    Chord chord;

    for (auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase ("OutputNote"))
            continue;

        const auto note = child->getStringAttribute ("Value").getIntValue();

        if (! chord.contains (note) && ! chord.isFull())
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

void QORDProcessor::saveState (juce::XmlElement& element)
{
    const juce::ScopedLock sl (qordLock);
    const juce::File presetFile (currentPresetFile);

    if (currentPresetFile.isNotEmpty() && presetFile.existsAsFile())
        element.createNewChildElement ("QORDPreset")
            ->setAttribute ("PresetFile", presetFile.getRelativePathFrom (juce::File (presetFolder)));

    for (const auto& entry : chordMap)
        writeChordElement (element, entry.key, entry.chord, "InputNote");

    writeChordElement (element, rootKey, singleChord, "SingleMode");
    element.setAttribute ("MultiOn", isMultiMode() ? "1" : "0");
}

void QORDProcessor::writeChordElement (juce::XmlElement& parent, int value, const Chord& chord, const juce::String& name)
{
    auto* element = parent.createNewChildElement (name);
    element->setAttribute ("Value", value);

    for (auto note : chord)
        element->createNewChildElement ("OutputNote")->setAttribute ("Value", note);
}

void QORDProcessor::readPreset (const juce::XmlElement& element, bool force)
{
    if (locked && ! force)
        return;

    // Read aside, then swapped in, so the audio thread waits only for a copy.
    auto chords = std::make_unique<ChordMap>();

    for (auto* child : element.getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("InputNote"))
            chords->set (child->getStringAttribute ("Value").getIntValue(), readChord (*child));

    const auto* single = findChildIgnoringCase (element, "SingleMode");
    const auto chord = single != nullptr ? readChord (*single) : Chord {};

    {
        const juce::ScopedLock sl (qordLock);
        resetPending = 1;
        chordMap = *chords;
        singleChord = chord;
    }

    multimodeOn->setValueNotifyingHost (element.getBoolAttribute ("MultiOn", true) ? 1.0f : 0.0f);
    sendChangeMessage();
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
juce::File QORDProcessor::withPresetExtension (const juce::File& file)
{
    return file.hasFileExtension ("xml") ? file : file.getSiblingFile (file.getFileName() + ".xml");
}

juce::Result QORDProcessor::savePresetFile (const juce::File& chosenFile)
{
    const auto file = withPresetExtension (chosenFile);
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
    const auto preset = juce::XmlDocument::parse (file);

    if (preset == nullptr)
        return juce::Result::fail (file.getFullPathName() + " is not a chord preset");

    readPreset (*preset, true);
    setCurrentPresetFile (file.getFullPathName());
    tellPresetLoaded();
    return juce::Result::ok();
}

//==============================================================================
void QORDProcessor::addListener (Listener* listener)
{
    const juce::ScopedLock sl (qordLock);
    listeners.addIfNotAlreadyThere (listener);
}

void QORDProcessor::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (qordLock);
    listeners.removeFirstMatchingValue (listener);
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

// The listeners hear of it with the lock released, the last registered first.
void QORDProcessor::tellPresetLoaded()
{
    juce::Array<Listener*> toTell;
    juce::String presetFile;
    {
        const juce::ScopedLock sl (qordLock);
        toTell = listeners;
        presetFile = currentPresetFile;
    }

    for (int i = toTell.size(); --i >= 0;)
        toTell.getUnchecked (i)->presetLoaded (presetFile);
}
