#pragma once

#include "engine/voice/PyxSynth.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/panels/browser/PyxOscColumnBrowser.h"
#include "ui/panels/browser/PyxOscTreeBrowser.h"

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

// The editor's wavetable and sample browser ("TablesBrowser"): for each of
// the six oscillator slots (0..2 wavetable oscillators, 3..5 sampler slots)
// a column view and a tree view over the Waves folder's "Main Osc" or
// "Sampler Osc" folders, six tab buttons choosing the slot, a view toggle,
// a search box per side and a row of six column-folder combos per side,
// whose choices live in the global settings ("waveDirColumn0".., shared by
// every instance). It never loads a file: picks and steps go to its
// listeners; the synth's reports of installed files are shown in both views
// of the slot without being reported again.
//
// Every directory list scans on the browser's own thread ("OscTablesBrowser"),
// and so does a rescan of the sampler folders; results and reports from
// other threads reach the components on the message thread.
class OscsTablesBrowserComponent : public ImageBasedComponent,
                                   public juce::ChangeBroadcaster,
                                   private juce::Button::Listener,
                                   private juce::TextEditor::Listener,
                                   private juce::ChangeListener,
                                   private juce::ComboBox::Listener,
                                   private PyxOscTreeBrowser::Listener,
                                   private PyxSynth::Listener,
                                   private juce::AsyncUpdater,
                                   private juce::TimeSliceClient
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // A file was picked or stepped to for slot; it may be empty, missing
        // or a folder. Message thread.
        virtual void tableFileChosen (int slot, const juce::File& file) = 0;
    };

    static constexpr int numSlots = 6, numColumns = PyxOscColumnBrowser::numColumns;

    OscsTablesBrowserComponent (PyxSynth& synth, juce::PropertiesFile& settings);
    ~OscsTablesBrowserComponent() override;

    void addListener (Listener* listener) { listeners.addIfNotAlreadyThere (listener); }
    void removeListener (Listener* listener) { listeners.removeFirstMatchingValue (listener); }

    // Clicks the slot's tab button (asynchronously, as a user would).
    void selectSlot (int slot);
    // The slot whose tab button is on (wavetable buttons first), else -1.
    int getSelectedSlot() const;
    bool isTreeView() const { return viewToggle.getToggleState(); }

    // Shows path in both views of slot 0..5, "/HD/" read as "/"; reports nothing.
    void selectTableFile (int slot, const juce::String& path);
    // Moves the slot's selection by step files in the visible kind of view
    // and reports the view's current file.
    void stepTableFile (int slot, int step);

    // The user-added wavetable folders of the tree views 0..2: replaced, and
    // each view reopened on its file, only when they differ (any path,
    // letter case ignored) from the ones installed.
    void setAdditionalWaveFolders (const juce::Array<juce::File>& folders);
    // The user-added sampler folders of the tree views 3..5; with
    // rescanSamplerFolders the sampler folder list is rebuilt as well (on the
    // scan thread) and the sampler combos and columns follow it.
    void setAdditionalFolders (const juce::Array<juce::File>& folders, bool rescanSamplerFolders);

    // Asked of the editor: a user folder to add on one side, or entry index
    // of a side's list to remove; and a file to show in the file manager.
    std::function<void (bool samplerSide)> onAddFolder;
    std::function<void (int index, bool samplerSide)> onRemoveFolder;
    std::function<void (const juce::File& file)> onShowInFolder;

    // Writes the column defaults, the first time only.
    static void writeDefaultColumnSettings (juce::PropertiesFile& settings, const juce::File& wavesFolder);

    PyxOscColumnBrowser& getColumnView (int slot) { return *columnViews[slot]; }
    PyxOscTreeBrowser& getTreeView (int slot) { return *treeViews[slot]; }
    juce::ComboBox& getDirCombo (bool samplerSide, int column)
    {
        return *(samplerSide ? samplerDirCombos : waveDirCombos)[column];
    }
    juce::TextEditor& getSearchBox (bool samplerSide) { return samplerSide ? samplerSearchBox : waveSearchBox; }
    juce::Button& getTabButton (int slot);
    juce::Button& getViewToggle() { return viewToggle; }
    juce::Button& getCloseButton() { return closeButton; }
    const juce::Array<juce::File>& getAdditionalWaveFolders() const { return additionalWaveFolders; }

    // The scan thread's idle point: every list and rescan has finished.
    bool isScanning() const;

    // Handles what other threads left for the message thread (the
    // asynchronous update, callable directly).
    void handleAsyncUpdate() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;

private:
    // One side's column folders: combos, known folders and settings key.
    struct Side
    {
        juce::OwnedArray<juce::ComboBox>& combos;
        juce::StringArray& folders;
        const char* key;
        int firstSlot;
    };

    void buttonClicked (juce::Button* button) override;
    void textEditorTextChanged (juce::TextEditor& editor) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void comboBoxChanged (juce::ComboBox* combo) override;
    void addFolderRequested (PyxOscTreeBrowser* view) override;
    void removeFolderRequested (PyxOscTreeBrowser* view, int index) override;
    void oscillatorFileChanged (int index, const juce::String& path, bool) override;
    void multiSampleChanged() override {}
    int useTimeSlice() override;

    void addSlotViews (SimpleFileFilter& columnFilter, SimpleFileFilter& treeFilter, const char* oscFolder);
    void setUpSearchBox (juce::TextEditor& box);
    void buildFolderCombos (bool rebuild);
    // The known folders under each parent path, in list order, each path
    // once (the first of those that differ only in case), and the parents of
    // every known path.
    struct KnownFolders
    {
        explicit KnownFolders (const juce::StringArray& known);

        std::map<juce::String, std::vector<int>> childrenOf;
        std::set<juce::String> parents;
    };

    // The menu of one source folder: its known sub-folders (not "HD"), by
    // their index in known + 1, upper-cased, a folder with known sub-folders
    // as a sub-menu whose header chooses the folder itself.
    static juce::PopupMenu buildFolderMenu (const juce::File& root, const juce::StringArray& known, const KnownFolders& folders);
    juce::PopupMenu buildColumnMenu (const char* oscFolder, const juce::StringArray& known) const;
    Side side (bool samplerSide);
    void applyColumnSettings (bool samplerSide);
    void setColumnFolder (bool samplerSide, int column, int id);
    void updateViews();
    void reportToListeners (int slot, const juce::String& path);
    static void reopenWithUserFolders (PyxOscTreeBrowser& view, const juce::StringArray& folders);

    juce::Array<Listener*> listeners;
    PyxSynth& synth;
    juce::PropertiesFile& settings;
    const juce::File wavesFolder;

    const juce::String filePatterns { ".wav;.aif;.wave;.aiff;.MSPr" };
    juce::TimeSliceThread scanThread { "OscTablesBrowser" };
    SimpleFileFilter wavePresetFilter { "wavePresetFilter", filePatterns, false };
    SimpleFileFilter samplerPresetFilter { "samplerPresetFilter", filePatterns, false };
    SimpleFileFilter waveTreePresetFilter { "waveTreePresetFilter", filePatterns, true };
    SimpleFileFilter samplerTreePresetFilter { "samplerTreePresetFilter", filePatterns, true };

    juce::TextButton closeButton;
    StripImageToggle viewToggle { "TableBrowserViewToggleButton" };
    juce::TextEditor waveSearchBox { "TablesBrowserSearchBox" }, samplerSearchBox { "TablesBrowserSearchBox" };
    juce::OwnedArray<juce::ComboBox> waveDirCombos, samplerDirCombos;
    juce::StringArray waveFolders, samplerFolders;
    juce::OwnedArray<StripImageToggle> waveOscButtons, samplerOscButtons;
    juce::OwnedArray<PyxOscColumnBrowser> columnViews;
    juce::OwnedArray<PyxOscTreeBrowser> treeViews;
    juce::Array<juce::File> additionalWaveFolders, additionalSamplerFolders;

    // Left by other threads for the message thread: the synth's reports of
    // installed files, and a finished sampler-folder rescan.
    juce::CriticalSection pendingLock;
    std::array<juce::String, numSlots> pendingPaths;
    std::array<bool, numSlots> pathPending {};
    juce::Array<juce::File> rescannedSamplerFolders;
    bool rescanRequested = false, rescanFinished = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscsTablesBrowserComponent)
};
