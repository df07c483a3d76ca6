// Opens the editor headless with the Default skin and a representative sound
// and writes a PNG of each page at UI scale 1 and 1.5, so the editor can be
// looked at as a musician sees it.
//
//   pyx_editor_snapshots <shared data folder> <output folder>
//
// The shared data folder is the built one (tables, skins); the editor reads it
// through a temporary shared root, and its settings go to a temporary user root.

#include "core/PyxAudioProcessor.h"
#include "core/plugin/Folders.h"
#include "tools/PngFile.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/editor/PyxEditor.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace juce
{
// The framework's per-platform dispatch step (juce_events' native messaging).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
// One picture: its file name, how to bring its page to the front and, for a
// close-up, the component whose area it shows (else the whole window).
struct Page
{
    const char* name;
    std::function<void (PyxEditor&)> show;
    std::function<juce::Component* (PyxEditor&)> closeUp = {};
};

void hidePresetPopups (PyxEditor& editor)
{
    editor.getPresetBar().saveContainer.setVisible (false);
    editor.getPresetBar().browser.setVisible (false);
}

// Brings the editor's child of that name to the front.
void showPage (PyxEditor& editor, const juce::String& name)
{
    for (auto* child : editor.getChildren())
        if (child->getName() == name)
        {
            child->setVisible (true);
            child->toFront (false);
        }
}

const Page pages[] = {
    { "main", hidePresetPopups },
    { "presetbar", hidePresetPopups, [] (PyxEditor& e) -> juce::Component* { return &e.getPresetBar(); } },
    { "presetbrowser", [] (PyxEditor& e) { e.getPresetBar().presetComboBox.triggerClick(); } },
    { "presetbrowser-tags", [] (PyxEditor& e) { e.getPresetBar().browser.setTagEditMode (true); } },
    { "savepreset", [] (PyxEditor& e) { e.getPresetBar().saveAsPresetButton.triggerClick(); } },
    { "tageditor", [] (PyxEditor&) {}, [] (PyxEditor& e) -> juce::Component* { return &e.getPresetBar().saveDialog.tagEditor; } },
    { "genv-editor", [] (PyxEditor& editor) { hidePresetPopups (editor); editor.showGEnvEditor(); } },
    { "mod-matrix", [] (PyxEditor& editor) { showPage (editor, "modEditor"); } },
};

// Dispatches messages until the condition holds or the time is up.
void dispatchUntil (const std::function<bool()>& condition, int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (! condition() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

void waitForMessages (int milliseconds)
{
    dispatchUntil ([] { return false; }, milliseconds);
}

// Loads the first factory sound once the library has scanned; the
// representative sound is made from it, so the bar shows it modified.
void loadFirstFactoryPreset (PyxAudioProcessor& processor)
{
    auto& library = *processor.presetsList;
    dispatchUntil ([&] { return ! library.getAllPresets().isEmpty(); }, 5000);

    if (auto first = library.getAllPresets().getFirst())
        processor.getPresetManager().setCurrentPresetFile (first->file);

    waitForMessages (500);
}

constexpr int scalesPercent[] = { 100, 150 };

// A plucked tone: a few decaying partials, one second long.
juce::File writePluckSample (const juce::File& folder)
{
    constexpr double rate = 44100.0;
    juce::AudioBuffer<float> buffer (1, (int) rate);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const double t = i / rate;
        double v = 0.0;

        for (int partial = 1; partial <= 5; ++partial)
            v += std::sin (2.0 * juce::MathConstants<double>::pi * 261.63 * partial * t) * std::exp (-t * 3.0 * partial)
                 / partial;

        buffer.setSample (0, i, (float) (0.5 * v));
    }

    const auto file = folder.getChildFile ("Pluck_C4.wav");
    file.deleteFile();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (file.createOutputStream().release(), rate, 1, 24, {}, 0));

    if (writer != nullptr)
        writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());

    return file;
}

void setReal (PluginParameter* parameter, float real)
{
    parameter->setValueNotifyingHost (parameter->realToNormalised (real));
}

// Oscillators, a sample, filters, modulation; the effect slots keep their defaults.
void makeRepresentativeSound (PyxAudioProcessor& processor, const juce::File& scratch)
{
    setReal (processor.mainOscParameters[0].numVoices, 3);
    setReal (processor.mainOscParameters[0].sub, 0.4f);

    auto& zone = *processor.synth.samplerSlots[0].zones[0];
    processor.synth.loadSamplerFile (0, writePluckSample (scratch).getFullPathName());

    for (int waited = 0; ! zone.hasTable() && waited < 5000; waited += 10)
        juce::Thread::sleep (10);

    auto& matrix = *processor.synth.modMatrixTree;

    if (auto* cutoff = processor.FilterMasterFreq)
        matrix.setConnection (matrix.findFreeSlot(), "Mod Wheel", cutoff->idName, 0.5f);
}

} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: pyx_editor_snapshots <shared data folder> <output folder>\n";
        return 2;
    }

    const auto sharedData = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
    const auto scratch = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getNonexistentChildFile ("pyx-editor-snapshots", {}, false);

    // The editor finds the built shared data through a temporary shared root.
    const auto sharedRoot = scratch.getChildFile ("shared");
    const auto userRoot = scratch.getChildFile ("user");
    sharedRoot.getChildFile (pyx::folders::makerName).createDirectory();
    userRoot.createDirectory();
    sharedData.createSymbolicLink (sharedRoot.getChildFile (pyx::folders::makerName).getChildFile (pyx::folders::productName), true);
    ::setenv (pyx::folders::sharedSupportOverrideVariable, sharedRoot.getFullPathName().toRawUTF8(), 1);
    ::setenv (pyx::folders::userSupportOverrideVariable, userRoot.getFullPathName().toRawUTF8(), 1);
    output.createDirectory();

    int failures = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        std::unique_ptr<PyxAudioProcessor> processor (static_cast<PyxAudioProcessor*> (createPluginFilter()));
        loadFirstFactoryPreset (*processor);
        makeRepresentativeSound (*processor, scratch);
        waitForMessages (100);

        for (const int percent : scalesPercent)
        {
            // The editor reads the scale when it opens; each one opens as the first.
            processor->settings.setValue ("defaultUIscaleOption", percent);
            processor->editorWindowsState.reset();
            PyxEditor editor (*processor);
            editor.timerCallback(); // the voice readout

            for (const auto& page : pages)
            {
                page.show (editor);
                waitForMessages (50);
                auto* closeUp = page.closeUp ? page.closeUp (editor) : nullptr;
                const auto area = closeUp != nullptr ? editor.getLocalArea (closeUp->getParentComponent(), closeUp->getBounds())
                                                     : editor.getLocalBounds();
                const auto image = editor.createComponentSnapshot (area, true, 1.0f);
                const auto file = output.getChildFile (juce::String (page.name) + "-" + juce::String (percent) + ".png");

                if (! writePngFile (image, file))
                {
                    std::cerr << "cannot write " << file.getFullPathName() << "\n";
                    ++failures;
                }
            }
        }
    }

    scratch.deleteRecursively();
    return failures == 0 ? 0 : 1;
}
