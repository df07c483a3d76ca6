#pragma once

#include "ui/panels/browser/OneDirListComp.h"

// The column view of the wavetable and sample browser for one oscillator:
// six columns side by side, each the files directly in the folder its
// owner gives it. A user's pick becomes the current file and is announced
// with a change message; selectFile shows a file without one. The
// look-and-feel recognises the class: labels inside it take the browser's
// title font. Message thread only; the lists scan on the owner's thread.
class PyxOscColumnBrowser : public juce::Component,
                            public juce::ChangeListener,
                            public juce::ChangeBroadcaster
{
public:
    static constexpr int numColumns = 6;

    PyxOscColumnBrowser (SimpleFileFilter& filter, juce::TimeSliceThread& thread);
    ~PyxOscColumnBrowser() override;

    // Selects path in the column whose folder holds it (at any depth) and
    // makes it the current file. True when path already was the current file
    // or a column holds it. Announces nothing.
    bool selectFile (const juce::String& path, bool notifyColumn);
    // Column 0..5 lists the files directly in folder (none for an empty file).
    void setColumnDirectory (int column, const juce::File& folder);

    const juce::String& getCurrentFile() const noexcept { return currentFile; }

    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::OwnedArray<OneDirListComp> columns;
    juce::String requestedFile;
    juce::String currentFile;
    OneDirListComp* activeColumn = nullptr;

private:
    static bool holds (OneDirListComp& column, const juce::String& path);

    SimpleFileFilter& filter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxOscColumnBrowser)
};
