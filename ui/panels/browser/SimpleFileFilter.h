#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The file filter of one kind of browser view: files with one of the
// browser's extensions (letter case ignored) whose name, without the
// extension, contains the search text (letter case ignored); folders pass or
// not as the view kind asks. The directory lists read it on the browser's
// scan thread while the message thread changes the search text, so the text
// sits under a lock. Broadcasts when the search text changes.
class SimpleFileFilter : public juce::FileFilter,
                         public juce::ChangeBroadcaster
{
public:
    // extensions: ";"-separated, with their dots (".wav;.aif").
    SimpleFileFilter (const juce::String& filterDescription, const juce::String& extensions, bool foldersSuitable);

    bool isFileSuitable (const juce::File& file) const override;
    bool isDirectorySuitable (const juce::File&) const override { return foldersSuitable; }

    // Stores the text and broadcasts, only when it differs from the stored one.
    void setSearchText (const juce::String& text);
    juce::String getSearchText() const;

private:
    const juce::String extensions;
    const bool foldersSuitable;
    juce::String searchText;
    mutable juce::SpinLock searchLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleFileFilter)
};
