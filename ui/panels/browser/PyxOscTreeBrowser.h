#pragma once

#include "ui/panels/browser/SingleTreeColumn.h"
#include "ui/panels/browser/TreeViewListBox.h"

// The tree view of the wavetable and sample browser for one oscillator: the
// source folders and the user-added folders at the left, and to their right
// a chain of folder columns. Choosing a folder opens a column for it right
// of the column it was chosen in; choosing a file makes it the current file,
// announced with a change message. selectFile opens the chain down to a
// file without one. Adding and removing user folders are asked of the
// view's listeners. Message thread only; the lists scan on the owner's thread.
class PyxOscTreeBrowser : public juce::Component,
                          public juce::ChangeBroadcaster,
                          public juce::ChangeListener,
                          private TreeViewListBox::Listener,
                          private juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void addFolderRequested (PyxOscTreeBrowser* view) = 0;
        virtual void removeFolderRequested (PyxOscTreeBrowser* view, int index) = 0;
    };

    PyxOscTreeBrowser (SimpleFileFilter& filter, juce::TimeSliceThread& thread);
    ~PyxOscTreeBrowser() override;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    void setSourceFolders (const juce::String& factory, const juce::String& user, const juce::String& dlc);

    // Opens the columns down to path and selects it, announcing nothing.
    // False when the file was not located: a folder, a file of a user folder
    // (only that folder's column opens), or a path no source folder holds.
    bool selectFile (const juce::String& path);

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::String currentFile, requestedFile;
    juce::OwnedArray<SingleTreeColumn> columns;
    TreeViewListBox sourcesList { true }, userFoldersList { false };
    juce::TextButton addFolderButton;
    SingleTreeColumn* activeColumn = nullptr;

private:
    void removeItemRequested (int row) override;
    void buttonClicked (juce::Button* button) override;

    void updateLayout();
    void addColumn (const juce::File& folder);
    void closeColumnsRightOf (SingleTreeColumn* column);
    void resetLists();
    // Opens the first column of the first item of list that holds path;
    // false when none does.
    bool openListItemHolding (TreeViewListBox& list, const juce::String& path);
    bool descendTo (const juce::File& file);

    juce::Array<Listener*> listeners;
    SimpleFileFilter& filter;
    juce::TimeSliceThread& thread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxOscTreeBrowser)
};
