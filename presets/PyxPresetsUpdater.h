#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Rewrites every preset file of the old layout below a folder into the
// current one, on its own thread behind the "Updating Presets" progress
// window. launchThread() shows the window without a modal loop; onFinished
// runs on the message thread once the thread has ended and the window is
// gone (the updater may be deleted there).
class PyxPresetsUpdater : public juce::ThreadWithProgressWindow
{
public:
    PyxPresetsUpdater (const juce::File& folderToUpdate, juce::Component* componentToCentreAround);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

    // The whole upgrade, on the calling thread: every preset file below the
    // folder, progress in 0..1 after each file that parses.
    static void upgradeFolder (const juce::File& folder, const std::function<void (double)>& progress);
    // One document: the parameter attributes of an old root move into a new
    // first child "pluginParameters", and the root gains "outerHeaderOnly".
    // False when it was current already or is no preset of this instrument.
    static bool upgradeDocument (juce::XmlElement& root);

    std::function<void()> onFinished;

private:
    const juce::File folderToUpdate;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxPresetsUpdater)
};
