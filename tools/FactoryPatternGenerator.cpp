// Writes the factory arpeggiator patterns, G-Env shapes and chord sets of
// FactoryPatterns.h into the shared data folder given as the only argument:
// "Presets/Arp Presets", "Presets/G-ENV Presets" and "Presets/QORD". Each is
// played into a fresh instance and saved by the instance's own writers (the
// arpeggiator's and chord memory's preset files, the G-Env preset save), so
// every file is exactly what the editors load.

#include "core/PyxAudioProcessor.h"
#include "tools/FactoryPatterns.h"
#include "tools/GeneratorFolders.h"
#include "ui/panels/genv/GEnvPresetFiles.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using namespace pyx::factory;

// The host call takes a value in 0..1, so a real value such as a length of 16 goes through the
// parameter's own range first.
void setReal (PluginParameter& parameter, float value)
{
    parameter.setValueNotifyingHost (parameter.realToNormalised (value));
}

// Builds the pattern on the instance's arpeggiator; an empty text when it worked.
juce::String build (ArpSequencer& arp, const ArpPattern& pattern)
{
    // The parameter's real value is the name's position in this list; indexOf gives -1 for a name
    // that isn't there.
    const auto beatValue = arp.beatValueNames.indexOf (pattern.beatValue);

    if (beatValue < 0)
        return "no beat value " + juce::String (pattern.beatValue);

    setReal (*arp.seqLength, (float) pattern.length);
    setReal (*arp.beatValue, (float) beatValue);
    setReal (*arp.gateLength, pattern.gate);
    setReal (*arp.swing, pattern.swing);

    for (const auto& note : pattern.notes)
    {
        // Steps count from 0, so the 12-step "Triplet Cascade" takes steps 0 to 11.
        if (! NoteModel::isInMatrix (note.step, note.pitch, note.octave) || note.step >= pattern.length)
            return "a note outside the pattern at step " + juce::String (note.step);

        arp.noteModel.addNote (note.step, note.pitch, note.octave, note.length);
    }

    // Held until the function returns, so all the velocity writes below happen under one lock.
    const juce::ScopedLock sl (arp.laneLock);
    auto velocities = arp.modulationDataTree.getChildWithName ("velocityData");

    // Ghost notes come second, so a step in both lists would end at 0.5. "Trance Gate" sets step0
    // and step8 to 1.0, then step1 and step9 to 0.5; steps in neither list keep the instance's own
    // velocity.
    for (const auto& [steps, velocity] : { std::pair { &pattern.accents, 1.0 }, std::pair { &pattern.ghostNotes, 0.5 } })
        for (auto step : *steps)
            velocities.setProperty ("step" + juce::String (step), velocity, nullptr);

    return {};
}

juce::String build (PyxGEnv& envelope, const EnvelopeShape& shape)
{
    const auto& points = shape.points;

    // The size test comes first because front() and back() need a non-empty vector. The exact
    // float comparison works since the tables write both ends as literals.
    if (points.size() < 2 || points.front().x != 0.0f || points.back().x != 1.0f)
        return "a shape must run from x = 0 to x = 1";

    // The envelope's existing first and last nodes serve as the shape's ends. The first point's
    // bend is not used, as no segment ends there.
    envelope.setNodeValue (envelope.getNode (0), points.front().y);

    // Adds the inner points only: none for "Ramp Down", six of the eight for "Four Stairs".
    for (size_t i = 1; i + 1 < points.size(); ++i)
        if (envelope.addNode (0, true, points[i].x, points[i].y, points[i].bend) == nullptr)
            return "too many points";

    // Fetched after the loop, because the last node's index grows with the nodes added.
    auto* end = envelope.getNode (envelope.getNumNodes() - 1);
    envelope.setNodeValue (end, points.back().y);
    envelope.setNodeCurve (end, points.back().bend);
    return {};
}

void build (QORDProcessor& qord, const ChordSet& set)
{
    const auto multi = ! set.keys.empty();
    qord.multimodeOn->setValueNotifyingHost (multi ? 1.0f : 0.0f);

    const auto notesOf = [] (const std::vector<int>& notes) { return juce::Array<int> (notes.data(), (int) notes.size()); };

    if (! multi)
    {
        qord.setChord (notesOf (set.singleChord));
        return;
    }

    for (const auto& [key, notes] : set.keys)
    {
        // setChord takes no key, so the key has to be selected before its chord is set.
        qord.selectInputKey (key);
        qord.setChord (notesOf (notes));
    }
}

// Prints only when there is a problem and returns true when there is none, so callers can chain it
// or return it directly.
bool report (const juce::String& name, const juce::String& problem)
{
    if (problem.isNotEmpty())
        std::cerr << name << ": " << problem << "\n";

    return problem.isEmpty();
}

bool writeArpPatterns()
{
    for (const auto& pattern : arpPatterns())
    {
        // A new instance for each row keeps notes and velocities from carrying over to the next
        // pattern.
        PyxAudioProcessor processor;
        auto& arp = *processor.arp;
        const auto file = arp.arpPresetsFolder.getChildFile (juce::String (pattern.name) + ".xml");

        // The || evaluates the write only after a successful build, so a rejected pattern leaves
        // no file.
        if (! report (pattern.name, build (arp, pattern))
            || ! report (pattern.name, arp.writePresetFile (file) ? "" : "could not write " + file.getFullPathName()))
            return false;
    }

    return true;
}

bool writeEnvelopeShapes()
{
    for (const auto& shape : envelopeShapes())
    {
        PyxGEnv envelope ("G-Env 1");
        const auto file = pyx::genvpresets::getPresetFolder().getChildFile (shape.name);

        if (! report (shape.name, build (envelope, shape)))
            return false;

        // main deletes "G-ENV Presets" beforehand, so the folder is made again here. An empty File
        // from savePreset signals failure.
        if (! pyx::genvpresets::getPresetFolder().createDirectory()
            || pyx::genvpresets::savePreset (envelope, file) == juce::File())
            return report (shape.name, "could not write " + file.getFullPathName());
    }

    return true;
}

bool writeChordSets()
{
    for (const auto& set : chordSets())
    {
        PyxAudioProcessor processor;
        auto& qord = *processor.qord;
        build (qord, set);

        const auto file = juce::File (qord.getPresetFolder()).getChildFile (juce::String (set.name) + ".xml");

        if (const auto written = qord.savePresetFile (file); written.failed())
            return report (set.name, written.getErrorMessage());
    }

    return true;
}
} // namespace

int main (int argc, char** argv)
{
    return pyx::tools::runGenerator (argc, argv, "pyx_factory_pattern_generator", []
    {
        // No file outlives its row: the staged folders hold the tables alone.
        for (const auto* folder : { "Arp Presets", "G-ENV Presets", "QORD" })
            getPresetsFolder().getChildFile (folder).deleteRecursively();

        // The && stops at the first failing writer; by then all three folders are already cleared,
        // so the later ones stay unfilled.
        return writeArpPatterns() && writeEnvelopeShapes() && writeChordSets();
    });
}
