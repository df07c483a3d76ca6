#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

// Rewrites every preset file of the old layout below a folder into the
// current one on its own thread, shown as a small "Updating Presets" panel
// with a progress bar that its owner places over the editor. start() returns
// at once; onFinished runs on the message thread when every file is done
// (the panel may be deleted there). Deleting it earlier stops the upgrade
// after the file in hand; the files not reached stay old.
class PyxPresetsUpdater : public juce::Component,
                          private juce::Thread,
                          private juce::Timer
{
public:
    PyxPresetsUpdater (const juce::File& folderToUpdate, float uiScale = 1.0f);
    ~PyxPresetsUpdater() override;

    void start();
    bool isRunning() const { return isThreadRunning(); }

    // The whole upgrade, on the calling thread: every preset file below the
    // folder (the presets root) that may be rewritten in place, progress in
    // 0..1 after each file that parses, until shouldStop (asked before each
    // file) says otherwise. Shipped and read-only files are left alone.
    static void upgradeFolder (const juce::File& folder, const std::function<void (double)>& progress,
                               const std::function<bool()>& shouldStop);
    // One document: the parameter attributes of an old root move into a new
    // first child "pluginParameters", and the root gains "outerHeaderOnly".
    // False when it was current already or is no preset of this instrument.
    static bool upgradeDocument (juce::XmlElement& root);

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void()> onFinished;

private:
    void run() override;
    void timerCallback() override;

    const juce::File folderToUpdate;
    const float scale;
    std::atomic<double> threadProgress { 0.0 };
    double progress = 0.0; // the bar's copy, on the message thread
    juce::ProgressBar bar { progress };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPresetsUpdater)
};
