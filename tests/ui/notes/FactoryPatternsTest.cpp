/*
 * Loads each listed file below the staged Presets folder into a fresh processor or envelope and
 * checks that the result differs from an empty one. Arpeggiator and chord paths come from a
 * PresetFileMenu scan, G-Env paths from the array that fillMenu writes while it builds its menu. A
 * minimum count stands before each loop, because an empty list would otherwise let the test pass
 * without loading a file.
 */
#include "core/PyxAudioProcessor.h"
#include "ui/notes/PresetFileMenu.h"
#include "ui/panels/genv/GEnvPresetFiles.h"

#include "support/PluginInstance.h"

#include <gtest/gtest.h>

// The factory arpeggiator patterns, G-Env shapes and chord sets as the build
// stages them for set-up: each list the editors build over its folder has
// them, and every file loads through the loader the editor uses.
namespace
{
const juce::File stagedPresets = juce::File (PYX_SHARED_DATA_DIR).getChildFile ("Presets");

bool hasNotes (const NoteModel& notes)
{
    for (int step = 0; step < NoteModel::numSteps; ++step)
        for (int row = 0; row < NoteModel::numRows; ++row)
            if (notes.getCell (step, row) != 0)
                return true;

    return false;
}

// A curve other than the flat one a cleared envelope has.
bool isShaped (const PyxGEnv& envelope)
{
    // Sampled at seven points with a tolerance of 0.01, so a curve that leaves 0.5 only between
    // these points counts as flat.
    for (const auto x : { 0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f })
        if (std::abs (envelope.getValueAt (x) - 0.5f) > 0.01f)
            return true;

    return false;
}
} // namespace

TEST (FactoryPatterns, EveryArpeggiatorPatternIsListedAndLoads)
{
    PresetFileMenu list;
    list.scan (stagedPresets.getChildFile ("Arp Presets"));
    EXPECT_GE (list.getPaths().size(), 8);

    for (const auto& path : list.getPaths())
    {
        const auto processor = pyx::test::makeProcessor();
        auto& arp = *processor->arp;
        // The grid is emptied and the length put at the bottom of its range, so the notes and the
        // 8 or more steps checked below must come from the file.
        arp.noteModel.clearRange (0, NoteModel::numSteps);
        arp.seqLength->setValueNotifyingHost (0.0f);

        arp.loadPresetFile (juce::File (path));
        EXPECT_TRUE (hasNotes (arp.noteModel)) << path;
        EXPECT_GE (arp.seqLength->getIntegerValue(), 8) << path;
    }
}

TEST (FactoryPatterns, EveryChordSetIsListedAndLoads)
{
    PresetFileMenu list;
    list.scan (stagedPresets.getChildFile ("QORD"));
    EXPECT_GE (list.getPaths().size(), 6);
    int multiModeSets = 0;

    for (const auto& path : list.getPaths())
    {
        const auto processor = pyx::test::makeProcessor();
        auto& qord = *processor->qord;

        EXPECT_TRUE (qord.loadPresetFile (juce::File (path)).wasOk()) << path;
        // Taken after the load has returned and held to the end of the pass, so the mode, the
        // chord map and the single chord are read under one lock.
        const juce::ScopedLock sl (qord.qordLock);
        const auto multi = qord.multimodeOn->isOn();
        multiModeSets += multi ? 1 : 0;
        int keysWithChords = 0;

        for (const auto& entry : qord.getChordMap())
            keysWithChords += entry.chord.size() >= 3 ? 1 : 0;

        // A multi-mode set needs three keys with chords of three or more notes; any other set
        // needs three notes in its single chord.
        EXPECT_TRUE (multi ? keysWithChords >= 3 : qord.getSingleChord().size() >= 3) << path;
    }

    EXPECT_GE (multiModeSets, 1);
}

TEST (FactoryPatterns, EveryGEnvShapeIsListedAndLoads)
{
    juce::PopupMenu menu;
    juce::StringArray paths;
    pyx::genvpresets::fillMenu (menu, stagedPresets.getChildFile ("G-ENV Presets"), paths);
    EXPECT_GE (paths.size(), 8);

    for (const auto& path : paths)
    {
        PyxGEnv envelope ("G-Env 1");
        EXPECT_TRUE (pyx::genvpresets::loadPreset (envelope, juce::File (path))) << path;
        EXPECT_TRUE (isShaped (envelope)) << path;
    }
}
