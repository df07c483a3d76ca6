// A host may restore a state on its own thread while the editor is open: what
// the state read tells the editor reaches its components on the message
// thread only.

#include "ui/editor/PyxEditor.h"

#include "support/ComponentSearch.h"
#include "support/MessageLoop.h"
#include "support/OffThreadTouchChecker.h"
#include "support/PluginInstance.h"
#include "support/TestAudioFiles.h"
#include "support/TestEnvironment.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"

#include <gtest/gtest.h>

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

class PyxEditorThreads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pyx::test::makeSkin ("Wide");
        pyx::test::makeSkin ("Default");
        processor = pyx::test::makeProcessor();
    }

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
