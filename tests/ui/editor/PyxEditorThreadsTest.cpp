// A host may restore a state on its own thread while the editor is open: what
// the state read tells the editor reaches its components on the message
// thread only, and an editor closing meanwhile is never called afterwards.

#include "ui/editor/PyxEditor.h"

#include "support/ComponentSearch.h"
#include "support/DesktopWindow.h"
#include "support/MessageLoop.h"
#include "support/OffThreadTouchChecker.h"
#include "support/PluginInstance.h"
#include "support/SamplerZones.h"
#include "support/TestAudioFiles.h"
#include "support/TestSkin.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/notes/arpeggiator/ArpEditor.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

namespace
{
using pyx::test::findNamed;
using pyx::test::OffThreadTouchChecker;

juce::File writeSample (const juce::String& name)
{
    return pyx::test::writeMonoFile (pyx::test::makeTestFolder ("EditorThreads").getChildFile (name),
                                     pyx::test::ramp (4410, 1.0f / 8192.0f));
}

juce::String textOf (juce::Component& editor, const juce::String& name)
{
    if (auto* label = findNamed<juce::Label> (editor, name))
        return label->getText();

    if (auto* text = findNamed<juce::TextEditor> (editor, name))
        return text->getText();

    if (auto* box = findNamed<juce::ComboBox> (editor, name))
        return box->getText();

    return "(no " + name + ")";
}

// Sounds that differ in what an open editor shows of a state, each adding
// to the one before: the effects in the inserts; sampler zones and the
// arpeggiator with a pattern; modulation routings; macro names; the layout.
// An empty state comes first, which resets everything to defaults.
std::vector<juce::MemoryBlock> makeDifferentStates (PyxAudioProcessor& processor)
{
    std::vector<juce::MemoryBlock> states (1);
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement (processor.getStateTagName()), states.front());

    auto& modMatrix = *processor.synth.modMatrixTree;
    auto& macroMatrix = *processor.synth.macroMatrixTree;
    const std::function<void()> changes[] = {
        [&] {
            for (int i = 0; i < processor.rack->inserts.size(); ++i)
                processor.rack->inserts[i]->setEffectType (i + 1);
        },
        [&] {
            const auto folder = pyx::test::makeTestFolder ("EditorThreads");
            ASSERT_TRUE (pyx::test::loadNamedZones (processor, 0, folder, { "Low", "High" }, { 48, 72 }));
            processor.ArpOnOff->setValueNotifyingHost (1.0f);
            processor.arp->noteModel.addNote (0, 0, 0, 2);
            processor.arp->noteModel.addNote (4, 2, 0, 1);
        },
        [&] {
            modMatrix.setConnection (0, modMatrix.sources[0]->idName, modMatrix.destinations[1]->idName, 0.5f);
            macroMatrix.setConnection (1, macroMatrix.sources[0]->idName, macroMatrix.destinations[2]->idName, 0.25f);
        },
        [&] { processor.macroManager.setCustomMacroName (0, "Wobble"); },
        [&] { processor.setSkinLayout ("Wide"); },
    };

    for (const auto& change : changes)
    {
        change();
        states.push_back (pyx::test::stateOf (processor));
    }

    return states;
}

// Runs action here, on the message thread, while another thread holds lock
// for a while, as a state read does; whether the action was over before the
// lock was let go.
bool finishesWhileHeld (const juce::CriticalSection& lock, const std::function<void()>& action)
{
    std::promise<void> held;
    std::atomic<bool> finished { false }, finishedWhileHeld { false };
    std::thread reader ([&]
    {
        const juce::ScopedLock restoring (lock);
        held.set_value();
        juce::Thread::sleep (200);
        finishedWhileHeld = finished.load();
    });

    held.get_future().wait();
    action();
    finished = true;
    reader.join();
    return finishedWhileHeld;
}

class PyxEditorThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wide.writeLayout ({});
        defaultSkin.writeLayout ({});
        processor = pyx::test::makeProcessor();
    }

    // Stub skins, gone with the test: later tests install the real Default.
    const pyx::test::TestSkin wide { "Wide" }, defaultSkin { "Default" };
    std::unique_ptr<PyxAudioProcessor> processor;
};
} // namespace

TEST_F (PyxEditorThreads, WhatAnotherThreadChangesShowsOnTheMessageThread)
{
    const auto sample = writeSample ("Shown.wav");
    PyxEditor editor (*processor);
    auto& samplePage = *editor.getSampleEditorPage();

    struct Case
    {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };

    const Case cases[] = {
        { "macro name",
          [&] { processor->macroManager.setCustomMacroName (1, "Wobble"); },
          [&] { return textOf (editor, "macroNameLabel2") == "Wobble" && textOf (editor, "macroCustomNameEditor2") == "Wobble"; } },
        { "layout",
          [&] { processor->setSkinLayout ("Wide"); },
          [&] { return textOf (editor, "presetLayoutComboBox") == "Wide"; } },
        { "sample",
          [&] { processor->synth.loadSamplerFile (0, sample.getFullPathName()); },
          [&] { return samplePage.fileNameLabel.getText() == "Name: Shown.wav"; } },
    };

    for (const auto& c : cases)
    {
        OffThreadTouchChecker checker (editor);
        std::thread (c.change).join();
        EXPECT_EQ (checker.getOffThreadTouches(), 0) << c.what << ":\n" << checker.describeTouches();
        EXPECT_TRUE (pyx::test::runMessageLoopUntil (c.shown)) << c.what;
    }
}

TEST_F (PyxEditorThreads, TheVoiceReadoutWaitsWhileTheSamplerZonesAreRebuilt)
{
    PyxEditor editor (*processor);
    editor.timerCallback();
    const auto before = editor.voiceCountLabel.getText();
    processor->poly->setValueNotifyingHost (processor->poly->getValue() > 0.5f ? 0.0f : 1.0f);

    // A state read rebuilding the zones holds the loader's lock meanwhile.
    std::promise<void> held, finished;
    std::thread rebuild ([&, done = finished.get_future()]
    {
        const juce::ScopedLock rebuilding (processor->synth.sharedWavetables->getSamplerTableLock());
        held.set_value();
        done.wait();
    });
    held.get_future().wait();

    editor.timerCallback();
    EXPECT_EQ (editor.voiceCountLabel.getText(), before) << "a tick during the rebuild leaves the readout";

    finished.set_value();
    rebuild.join();
    editor.timerCallback();
    EXPECT_NE (editor.voiceCountLabel.getText(), before);
}

// What a restore rebuilds under a lock (the sampler zones and their
// parameters under the loader's, the arpeggiator's lanes under laneLock) is
// read and written on the message thread under the same lock.
TEST_F (PyxEditorThreads, ReadsAndEditsOfWhatARestoreRebuildsWaitForItsLock)
{
    const auto folder = pyx::test::makeTestFolder ("EditorThreads");
    ASSERT_TRUE (pyx::test::loadNamedZones (*processor, 0, folder, { "Low", "High" }, { 48, 72 }));
    PyxEditor editor (*processor);
    auto& arpPage = *editor.getArpPage();
    auto& samplePage = *editor.getSampleEditorPage();
    auto& panelDisplay = dynamic_cast<PyxSamplerOscComponent&> (*editor.samplers.panels[0]).getDisplay();
    auto& firstZone = processor->samplerOscData[0].firstZone;
    const auto& zoneLock = processor->synth.sharedWavetables->getSamplerTableLock();

    struct Case
    {
        const char* what;
        const juce::CriticalSection& lock;
        std::function<void()> action;
    };

    const Case cases[] = {
        { "CLEAR in a lane view", processor->arp->laneLock,
          [&] { arpPage.setView (ArpEditor::lane1); arpPage.clearShownBar(); } },
        { "CLEAR in the velocity view", processor->arp->laneLock,
          [&] { arpPage.setView (ArpEditor::velocityLane); arpPage.clearShownBar(); } },
        { "the sampler display's tick", zoneLock, [&] { panelDisplay.refresh(); } },
        { "the sampler display's paint", zoneLock,
          [&] {
              firstZone.loopStart->setValue (firstZone.loopStart->getValue() > 0.5f ? 0.25f : 0.75f);
              juce::Image image (juce::Image::ARGB, 64, 32, true);
              juce::Graphics g (image);
              panelDisplay.paintEntireComponent (g, false);
          } },
        { "a zone knob of the sample editor page", zoneLock,
          [&] { samplePage.octaveKnob.setValue (samplePage.octaveKnob.getValue() + 1.0, juce::sendNotificationSync); } },
        { "a zone switch of the sample editor page", zoneLock,
          [&] { samplePage.reverseToggle.triggerClick(); pyx::test::runMessageLoopFor (20); } },
        { "a number box of the sample editor page", zoneLock,
          [&] { samplePage.startBox.setValue (samplePage.startBox.getValue() + 1.0, juce::sendNotificationSync); } },
    };

    for (const auto& c : cases)
        EXPECT_FALSE (finishesWhileHeld (c.lock, c.action)) << c.what;
}

// A host restoring states on its own thread while the user opens, shows and
// closes the editor again and again; the editor's timers and the updates it
// was posted run meanwhile, and the user shows the multisample pages one by
// one, presses CLEAR in a lane view and looks at the sampler display. The
// host restores two states in each round, so the restores meet editors being
// built, shown and destroyed alike.
TEST_F (PyxEditorThreads, StatesRestoredOnAHostThreadWhileEditorsOpenAndClose)
{
    const auto states = makeDifferentStates (*processor);
    const int restoresPerRound = 2, restoreCount = 2 * (int) states.size();
    juce::WaitableEvent roundBegan;
    std::atomic<int> restores { 0 };

    std::thread host ([&]
    {
        for (int i = 0; i < restoreCount; ++i)
        {
            if (i % restoresPerRound == 0)
                roundBegan.wait (5000);

            const auto& state = states[(size_t) i % states.size()];
            processor->setStateInformation (state.getData(), (int) state.getSize());
            ++restores;
        }
    });

    int touches = 0, round = 0;
    juce::String described;

    while (restores.load() < restoreCount)
    {
        auto editor = std::make_unique<PyxEditor> (*processor);
        {
            OffThreadTouchChecker checker (*editor);
            const pyx::test::DesktopWindow shown (*editor);
            auto& arpPage = *editor->getArpPage();
            auto* clear = findNamed<juce::Button> (arpPage, "clearButton");
            EXPECT_NE (clear, nullptr);
            auto& display = dynamic_cast<PyxSamplerOscComponent&> (*editor->samplers.panels[0]).getDisplay();
            const auto lanes = { ArpEditor::lane1, ArpEditor::lane2, ArpEditor::velocityLane };
            roundBegan.signal();

            for (int step = 0; step < 15; ++step, ++round)
            {
                editor->showMultisamplePage (round % 4);
                arpPage.setView (*(lanes.begin() + round % 3));
                if (clear != nullptr)
                    clear->triggerClick();

                display.refresh();
                editor->getSampleEditorPage()->sampleDisplay->refresh();
                pyx::test::runMessageLoopFor (10);
            }

            touches += checker.getOffThreadTouches();
            described += checker.describeTouches();
        }
        editor.reset();
    }

    host.join();
    pyx::test::runMessageLoopFor (50);

    EXPECT_EQ (touches, 0) << described;
}
