// The arpeggiator's pattern, parameters and step data as XML: four elements
// that the sound's state holds beside its other keys and that an arpeggiator
// preset file holds under its own root. Message thread.

#include "notes/arpeggiator/ArpSequencer.h"
#include "core/parameters/StoredNumber.h"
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

// The step values' range, and each child's default: the two lanes, then the
// step velocities.
constexpr double stepMinimum = 0.0, stepMaximum = 1.0;
constexpr double stepDefaults[] = { 0.0, 0.0, (double) ArpSequencer::defaultVelocity };

juce::Identifier stepProperty (int step)
{
    return "step" + juce::String (step);
}

// Makes target's steps those stored in source: a step stored under its own
// name takes the stored number held inside the steps' range (the default
// when it is not finite), a step source lacks goes. Nothing else of source
// is read or kept, and the attributes are read once, so a stored child of
// any length loads in time in proportion to its length.
void loadSteps (juce::ValueTree target, const juce::XmlElement& source, double defaultValue)
{
    juce::NamedValueSet stored;
    stored.setFromXmlAttributes (source);

    for (int step = 0; step < ArpSequencer::numSteps; ++step)
    {
        const auto name = stepProperty (step);

        if (const auto* value = stored.getVarPointer (name))
            target.setProperty (name, storedNumberInRange ((double) *value, stepMinimum, stepMaximum).value_or (defaultValue),
                                nullptr);
        else
            target.removeProperty (name, nullptr);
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

    if (const auto* element = xml.getChildByName (parametersTag))
    {
        juce::NamedValueSet values; // read once: the element's own list is slow to index
        values.setFromXmlAttributes (*element);

        for (int i = 0; i < values.size(); ++i)
        {
            const auto id = values.getName (i).toString();
            const auto found = std::find_if (parameters.begin(), parameters.end(),
                                             [&id] (const PluginParameter* p) { return p->getParameterID() == id; });

            if (found == parameters.end())
                continue;

            auto& parameter = **found;
            parameter.setValueNotifyingHost (parameter.normalisedForStoredValue ((double) values.getValueAt (i)));
        }
    }

    const juce::ScopedLock sl (laneLock);
    resetModulationTree();

    if (const auto* stepData = xml.getChildByName (modulationDataTree.getType().toString()))
    {
        int child = 0;

        for (const auto* stored : stepData->getChildIterator())
        {
            if (child == modulationDataTree.getNumChildren())
                break;

            if (! stored->isTextElement())
            {
                loadSteps (modulationDataTree.getChild (child), *stored, stepDefaults[child]);
                ++child;
            }
        }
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
    for (int child = 0; child < (int) std::size (stepDefaults); ++child)
    {
        auto data = modulationDataTree.getChild (child);

        if (! data.isValid())
            continue;

        for (int step = 0; step < numSteps; ++step)
            data.setProperty (stepProperty (step), stepDefaults[child], nullptr);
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
