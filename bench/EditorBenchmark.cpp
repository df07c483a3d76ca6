/*
 * Measures how long the message thread is kept busy by common editor actions when the user's
 * folders hold a large library. The run writes that library to disk, then makes one processor and
 * an editor that the later steps share, so each row starts from the state the earlier ones left.
 * Each action goes through meanMilliseconds, whose mean is printed beside a target. Between rows
 * the message loop is run where background work has to finish, because a later row needs its
 * result or would otherwise be charged for it.
 */
#include "bench/EditorBenchmark.h"

#include "bench/MessageThreadTiming.h"
#include "bench/PresetLibrary.h"
#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "engine/tables/TableFolders.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "tests/support/ComponentSearch.h"
#include "ui/editor/PyxEditor.h"
#include "effects/rack/EffectTypes.h"
#include "effects/rack/FxModule.h"
#include "ui/effects/display/PyxFxTabbedComponent.h"
#include "ui/effects/slot/PyxFxModuleComponent.h"
#include "ui/multisampler/SamplerUIBase.h"
#include "ui/panels/browser/OscsTablesBrowserComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>

namespace
{
using benchtiming::Clock;
using benchtiming::millisecondsSince;

constexpr int numPresets = 2000;
constexpr int numSamplerFolders = 1000;
constexpr int numImpulses = 200;
constexpr int numZones = 128;
constexpr int repeats = 20;
constexpr int openings = 3;
// The user presets carry two tags, "tag1" and "tag5"; the others are shipped.
constexpr const char* userTags[] = { "tag1", "tag5" };

// The writer of the library and the steps that look folders up both take their paths from here, so
// they agree. Index 250 gives "Group 2/Folder 250".
juce::File samplerFolder (int index)
{
    return getUserSamplerOscFolder().getChildFile ("Group " + juce::String (index / 100)).getChildFile ("Folder " + juce::String (index));
}

void writeWav (const juce::File& file, int length)
{
    juce::AudioBuffer<float> samples (1, length);

    for (int i = 0; i < length; ++i)
        samples.setSample (0, i, std::sin ((float) i * 0.05f) * 0.5f);

    // Opening the output stream does not create missing folders, so the parent has to exist first.
    file.getParentDirectory().createDirectory();
    juce::WavAudioFormat wav;
    // The writer owns the stream and completes the WAV header when it is destroyed, so the file is
    // whole only once this function has returned.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (new juce::FileOutputStream (file), 48000.0, 1, 16, {}, 0));

    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (samples, 0, length);
}

// The presets, a folder of one sample each in the user "Sampler Osc" folder
// (ten groups of a hundred), impulses in the user "IR Presets" folder, and
// the built Default skin.
void writeLibrary()
{
    writePresetLibrary (PyxAudioProcessor::getSoundPresetsFolder(), numPresets);

    for (int i = 0; i < numSamplerFolders; ++i)
        writeWav (samplerFolder (i).getChildFile ("Sample.wav"), 256);

    for (int i = 0; i < numImpulses; ++i)
        writeWav (getPresetsFolder().getChildFile ("IR Presets/User/Bench/Impulse " + juce::String (i) + ".wav"), 1024);

    const auto skins = getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("GUI");
    juce::File (PYX_SHARED_DATA_DIR).getChildFile ("GUI/Default").copyDirectoryTo (skins.getChildFile ("Default"));
}

// The mean message-thread time of runs of step, each followed by the
// messages it posted.
template <typename Step>
double meanMilliseconds (Step&& step, int runs = repeats)
{
    // The step receives the run's index from 0, which lets each run differ from the one before.
    // The sum is divided by runs, so runs must be above zero.
    double total = 0.0;

    for (int i = 0; i < runs; ++i)
    {
        const auto start = Clock::now();
        step (i);
        // Inside the timed span on purpose: repaints and asynchronous callbacks that the step
        // posted count towards its cost and do not spill into the next run.
        benchtiming::dispatchPendingMessages();
        total += millisecondsSince (start);
    }

    return total / runs;
}

// The target is only printed for comparison; a slower result does not fail the run.
void report (const char* what, double milliseconds, double target)
{
    std::printf ("%-40s %10.2f ms   (target %4.0f ms)\n", what, milliseconds, target);
}

// The first sampler slot's six columns show the first six folders.
void chooseSamplerColumns (juce::PropertiesFile& settings)
{
    // These folders exist because writeLibrary has already run, and the settings are in place
    // before the editor is built. Column 3, for example, gets "Group 0/Folder 3".
    for (int column = 0; column < 6; ++column)
    {
        settings.setValue ("waveDirColumn" + juce::String (column), juce::String());
        settings.setValue ("samplerDirColumn" + juce::String (column), samplerFolder (column).getFullPathName());
    }
}

// The first sampler slot as a multisample of numZones short zones, each on
// its own key.
void loadManyZones (PyxAudioProcessor& processor)
{
    MultiSamplePatchRecord patch;

    // With 128 zones the keys run from 0 to 127, the whole MIDI note range, so any played note
    // falls in exactly one zone.
    for (int i = 0; i < numZones; ++i)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("pyx_bench_zones/Zone " + juce::String (i) + ".wav");
        writeWav (file, 256);
        MultiSamplePatchRecord::Zone zone;
        zone.path = file.getFullPathName();
        zone.lowKey = zone.highKey = zone.rootKey = i;
        patch.zones.push_back (zone);
    }

    processor.synth.loadMultiSampleIntoSlot (patch, 0, {}, true);
    // Zones are counted as they finish loading while the message loop runs; the wait ends at the
    // full count or after a minute.
    benchtiming::dispatchUntil ([&processor] { return processor.synth.samplerSlots[0].getNumLoadedZones() == numZones; });
}

// A generation above 0 means that the first preset scan has been adopted. Waiting for it here
// keeps that work out of the first editor opening.
void settleLibrary (PyxAudioProcessor& processor)
{
    benchtiming::dispatchUntil ([&processor] { return processor.presetsList->getGeneration() > 0; });
    benchtiming::dispatchPendingMessages();
}
} // namespace

void runEditorBenchmark (int)
{
    // The files must be on disk before the processor is made, or its first preset scan would not
    // find them.
    writeLibrary();
    std::printf ("editor: %d presets, %d sampler folders, %d impulses; message-thread time, mean of %d runs"
                 " (%d openings, one removal per user tag)\n\n",
                 numPresets, numSamplerFolders, numImpulses, repeats, openings);

    PyxAudioProcessor processor;
    chooseSamplerColumns (processor.settings);
    settleLibrary (processor);

    std::unique_ptr<PyxEditor> editor;
    report ("opening the editor", meanMilliseconds ([&] (int) {
                // The old editor is destroyed before its successor is built, so two never exist at
                // once. The second and third runs therefore include closing an editor, and the
                // third one's editor serves all later rows.
                editor.reset();
                editor = std::make_unique<PyxEditor> (processor);
            }, openings),
            300.0);
    benchtiming::dispatchFor (2000); // the browser's lists are read on its own thread

    report ("a settings change", meanMilliseconds ([&] (int i) {
                // Alternating between 0 and 1 makes each run store a value different from the
                // last. The synchronous message then calls the listeners before the step returns.
                processor.settings.setValue ("samplerDirColumn", i % 2);
                processor.settings.sendSynchronousChangeMessage();
            }),
            20.0);

    auto& inserts = *pyx::test::findNamed<PyxFxTabbedComponent> (*editor, "insertsFxsTabbedComponent");
    // Starting from i + 1 moves on one tab per run, wrapping after the last; choosing the tab
    // already shown would do no work.
    report ("an insert-tab switch", meanMilliseconds ([&] (int i) { inserts.setCurrentTabIndex ((i + 1) % inserts.getNumTabs()); }),
            20.0);

    auto& browser = *pyx::test::findNamed<PyxPresetsBrowserComponent> (*editor, "PresetsBrowser");
    report ("a search keystroke", meanMilliseconds ([&] (int i) {
                // The text is set without a notification and the handler called directly, so it
                // runs once per step. Run 0 searches for "S" and run 6 for "Sound 1"; from run 9
                // on the text is the full "Sound 1234".
                browser.searchTextEditor.setText (juce::String ("Sound 1234").substring (0, i + 1), false);
                browser.searchTextEditor.onTextChange();
            }),
            20.0);

    // From the first folder's sample on to the next folders'.
    constexpr auto slot = PyxAudioProcessor::numMainOscillators;
    auto& sampler = *pyx::test::findNamed<PyxSamplerOscComponent> (*editor, "PyxSamplerOscComponent");
    editor->getTablesBrowser().selectTableFile (slot, samplerFolder (0).getChildFile ("Sample.wav").getFullPathName());
    report ("a sampler arrow step", meanMilliseconds ([&] (int) { sampler.onStepTable (slot, 1); }), 20.0);

    // A tag can be removed only once, so there is one run per tag. Each is carried by 250 of the
    // 2,000 presets: "tag1" by presets 1, 9, 17 and so on.
    report ("a user-tag removal (message thread)", meanMilliseconds ([&] (int i) {
                browser.userTagToRemove = userTags[i];
                // Setting the flag and calling the listener by hand takes the path of a confirmed
                // removal without waiting for a click.
                browser.removeUserTagComp.confirmed = true;
                browser.changeListenerCallback (&browser.removeUserTagComp);
            }, (int) std::size (userTags)),
            20.0);

    // The first change to 150 % reads the skin's "@2" images, as an opening does.
    const auto changeScale = [&processor] (int percent)
    {
        processor.settings.setValue ("defaultUIscaleOption", percent);
        processor.settings.sendSynchronousChangeMessage();
    };
    report ("the first UI-scale change", meanMilliseconds ([&] (int) { changeScale (150); }, 1), 300.0);
    // The single run above left the scale at 150, so run 0 goes to 100 and each later run is a
    // real change too.
    report ("a UI-scale change", meanMilliseconds ([&] (int i) { changeScale (i % 2 == 0 ? 100 : 150); }), 20.0);

    // The three mapper pages and the sample editor page all follow the keyboard.
    loadManyZones (processor);
    juce::Array<SamplerUIBase*> pages;

    // A page that the search does not find is left out of the list.
    for (const auto* name : { "MultisamplerMapper", "MultisamplerVelocityMapper", "MultisamplerRootKeyMapper", "MultisamplerEditor" })
        if (auto* page = pyx::test::findNamed<SamplerUIBase> (*editor, name))
        {
            page->setVisible (true);
            pages.add (page);
        }

    report ("a played note, 128 zones, four pages", meanMilliseconds ([&] (int i) {
                for (auto* page : pages)
                {
                    // The notes cycle through 60 to 71, so successive runs touch different zones.
                    // Calling timerCallback directly puts the page's periodic update inside the
                    // timed step instead of leaving it to the next tick.
                    page->handleNoteOn (nullptr, 1, 60 + i % 12, 0.8f);
                    page->handleNoteOff (nullptr, 1, 60 + i % 12, 0.0f);
                    page->timerCallback();
                }
            }),
            20.0);

    for (auto* page : pages)
        page->setVisible (false);

    auto& insert = *dynamic_cast<PyxFxModuleComponent*> (inserts.getTabContentComponent (0));
    report ("a convolution type change", meanMilliseconds ([&] (int) {
                // Going through no effect first makes every run a real change of type; without it,
                // runs after the first would ask for the type already set.
                insert.getSlot().setEffectType (pyx::effects::noEffect);
                insert.getSlot().setEffectType (pyx::effects::convolution);
            }),
            20.0);
    insert.getSlot().setEffectType (pyx::effects::noEffect);

    // A slot of short zones, well under the size that shows a progress window.
    const auto exports = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("pyx_bench_exports");
    exports.deleteRecursively();
    exports.createDirectory();
    const auto containerOf = [&exports] (int i) { return exports.getChildFile ("Keys " + juce::String (i) + ".owmsc"); };
    report ("a small container export (message thread)", meanMilliseconds ([&] (int i) {
                editor->writeMultiSampleContainer (0, containerOf (i));
            }, 5),
            20.0);
    // The exported files are the input of the install step below, so the loop waits for the last
    // one. Index 4 belongs to the run count of 5 and has to change with it.
    benchtiming::dispatchUntil ([&] { return containerOf (4).existsAsFile(); });

    // No sampler slot is selected, so an install loads nothing afterwards.
    for (auto* button : editor->samplers.buttons)
        button->setToggleState (false, juce::dontSendNotification);

    report ("a small container install (message thread)", meanMilliseconds ([&] (int i) {
                editor->installMultiSampleContainer (containerOf (i).getFullPathName());
            }, 5),
            20.0);
    benchtiming::dispatchUntil ([] { return PyxSynth::getImportedMultiFolder().getChildFile ("Keys 4.MSPr").existsAsFile(); });

    editor.reset();
    exports.deleteRecursively();
    std::printf ("\n");
}
