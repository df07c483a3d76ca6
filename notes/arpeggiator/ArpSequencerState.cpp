// The arpeggiator's pattern, parameters and step data as XML: four elements
// that the sound's state holds beside its other keys and that an arpeggiator
// preset file holds under its own root. Message thread.

#include "notes/arpeggiator/ArpSequencer.h"
#include "core/plugin/OutsideXml.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
const char* const presetTag = "ArpPreset";
const char* const presetFileAttribute = "PresetFile";
const char* const notesTag = "NoteEntries";
const char* const parametersTag = "Parameters";
const char* const presetRootTag = "PYXv2Arp";

// A stored value as a number; anything that is no finite number reads as 0.
double numberOrZero (double value) noexcept
{
    return std::isfinite (value) ? value : 0.0;
}

// The number formed by the digits at the end of name, negative when a '-'
// stands just before them, 0 when the name ends in no digit; far-out values
// are held at ±1000000, which no step reaches.
int trailingNumber (const juce::String& name)
{
    auto start = name.length();

    while (start > 0 && juce::CharacterFunctions::isDigit (name[start - 1]))
        --start;

    const auto digits = name.substring (start);
    const auto magnitude = digits.length() > 7 ? 1000000 : digits.getIntValue();
    return start > 0 && name[start - 1] == '-' ? -magnitude : magnitude;
}

// Makes target's properties those of source: every property source lacks
// goes (last first), then every property of source is set in order.
void replaceProperties (juce::ValueTree target, const juce::ValueTree& source)
{
    for (int i = target.getNumProperties(); --i >= 0;)
    {
        const auto name = target.getPropertyName (i);

        if (! source.hasProperty (name))
            target.removeProperty (name, nullptr);
    }

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        target.setProperty (name, source[name], nullptr);
    }
}
} // namespace

void ArpSequencer::saveState (juce::XmlElement& parent) const
{
    auto* preset = parent.createNewChildElement (presetTag);
    preset->setAttribute (presetFileAttribute,
                          presetPath == juce::File() ? juce::String() : presetPath.getRelativePathFrom (arpPresetsFolder));

    parent.addChildElement (noteModel.getNotes().createXml().release());

    auto* values = parent.createNewChildElement (parametersTag);

    for (const auto* parameter : parameters)
        values->setAttribute (parameter->getParameterID(), (double) parameter->getRealValue());

    const juce::ScopedLock sl (laneLock);
    parent.addChildElement (modulationDataTree.createXml().release());
}

void ArpSequencer::loadState (const juce::XmlElement& xml, bool force)
{
    if (locked && ! force)
        return;

    flushRequest.exchange (1);

    // The notes come back in their stored order. Notes without a cell in the
    // matrix, or without a length, are left out, and so is a second note on
    // a cell: the first one stored keeps it.
    noteModel.clearRange (0, numSteps);

    if (const auto* notes = xml.getChildByName (notesTag))
    {
        const auto stored = juce::ValueTree::fromXml (*notes);

        for (const auto& note : stored)
        {
            if (! note.hasType ("note"))
                continue;

            const int step = note["step"], pitch = note["pitch"], octave = note["octave"], length = note["length"];

            if (NoteModel::isInMatrix (step, pitch, octave) && length >= 1
                && noteModel.getCell (step, NoteModel::rowOf (pitch, octave)) == 0)
                noteModel.addNote (step, pitch, octave, length);
        }
    }

    if (const auto* values = xml.getChildByName (parametersTag))
    {
        for (int i = 0; i < values->getNumAttributes(); ++i)
        {
            const auto id = values->getAttributeName (i);
            const auto found = std::find_if (parameters.begin(), parameters.end(),
                                             [&id] (const PluginParameter* p) { return p->getParameterID() == id; });

            if (found == parameters.end())
                continue;

            auto& parameter = **found;
            parameter.setValueNotifyingHost (parameter.normalisedForStoredValue (values->getAttributeValue (i).getDoubleValue()));
        }
    }

    const juce::ScopedLock sl (laneLock);
    resetModulationTree();

    if (const auto* stepData = xml.getChildByName (modulationDataTree.getType().toString()))
    {
        const auto stored = juce::ValueTree::fromXml (*stepData);

        for (int i = 0; i < juce::jmin (stored.getNumChildren(), modulationDataTree.getNumChildren()); ++i)
            replaceProperties (modulationDataTree.getChild (i), stored.getChild (i));
    }
}

void ArpSequencer::readPresetPath (const juce::XmlElement& root)
{
    presetPath = juce::File();
    const auto* preset = root.getChildByName (presetTag);

    const auto path = preset != nullptr ? preset->getStringAttribute (presetFileAttribute) : juce::String();

    if (path.isEmpty())
        return; // no preset: not the preset folder itself
    const auto isAbsolute = path.startsWithChar ('~') || path.startsWithChar ('/');
    presetPath = isAbsolute ? juce::File (path) : arpPresetsFolder.getChildFile (path);
}

bool ArpSequencer::writePresetFile (const juce::File& file) const
{
    juce::XmlElement root (presetRootTag);
    saveState (root);
    return file.getParentDirectory().createDirectory().wasOk() && root.writeTo (file);
}

void ArpSequencer::loadPresetFile (const juce::File& file)
{
    presetPath = file;

    if (const auto root = pyx::xml::parseDocumentFile (file); root != nullptr && root->hasTagName (presetRootTag))
        loadState (*root, true);

    presetChangeBroadcaster.sendChangeMessage();
}

void ArpSequencer::setLocked (bool shouldBeLocked)
{
    locked = shouldBeLocked;

    for (auto* parameter : parameters)
        parameter->keepOnStateLoad = shouldBeLocked;
}

//==============================================================================
void ArpSequencer::resetModulationTree()
{
    const double defaults[] = { 0.0, 0.0, (double) defaultVelocity };

    for (int child = 0; child < (int) std::size (defaults); ++child)
    {
        auto data = modulationDataTree.getChild (child);

        if (! data.isValid())
            continue;

        for (int step = 0; step < numSteps; ++step)
            data.setProperty ("step" + juce::String (step), defaults[child], nullptr);
    }
}

// Keeps the step arrays equal to the tree that the editor and the state edit.
void ArpSequencer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (! tree.isAChildOf (modulationDataTree))
        return;

    const auto lane = modulationDataTree.indexOf (tree);
    const auto step = trailingNumber (property.toString());
    const auto value = (float) numberOrZero ((double) tree[property]);

    if (lane < 0 || ! juce::isPositiveAndBelow (step, numSteps))
        return;

    if (lane >= numLanes)
        velocities[(size_t) step] = value;
    else
        lanes[(size_t) lane]->values[(size_t) step] = value;
}
