/*
 * Runs a browser of six slots, 0 to 2 for waves and 3 to 5 for samplers, each with a column view
 * and a tree view. A file picked in a view arrives as a change message, is reported to the
 * listeners and then selected in both views of its slot. The folder lists become the menus above
 * the columns, and the paths chosen there are kept in the settings. Results from other threads are
 * parked under one lock and applied on the message thread by the async update.
 */
#include "ui/panels/browser/OscsTablesBrowserComponent.h"

#include "engine/tables/TableFolders.h"
#include "ui/panels/PanelControls.h"

#include <cmath>

namespace
{
// The tab buttons of both sides share this id and one parent, so switching one on switches the
// other five off.
constexpr int tabRadioGroup = 1234;
// These are folder names below the waves folder, in the order in which the tree views get their
// sources; the menus show them in capitals.
constexpr const char* bankNames[] { "Factory", "User", "DLC" };
constexpr const char* mainOscFolder = "Main Osc";
constexpr const char* samplerOscFolder = "Sampler Osc";

// First-run folders below the Factory bank, one for each column. An empty name leaves its column
// empty.
constexpr const char* waveDefaults[] { "3D Wavetables", "PYX Legacy", "Analog", "Digital", "", "" };
constexpr const char* samplerDefaults[] { "Single", "Noise", "Punch", "Vocals", "Vox Chops", "Chords" };

juce::StringArray pathsOf (const juce::Array<juce::File>& files)
{
    juce::StringArray paths;

    for (const auto& file : files)
        paths.add (file.getFullPathName());

    return paths;
}

int indexOfPathIgnoringCase (const juce::StringArray& paths, const juce::String& path)
{
    // Only the searched path is normalised through juce::File. The entries are compared as they
    // stand, so they must be full paths already, as pathsOf makes them.
    const auto full = juce::File (path).getFullPathName();

    for (int i = 0; i < paths.size(); ++i)
        if (paths[i].equalsIgnoreCase (full))
            return i;

    return -1;
}

// A path that the list does not hold counts as position 0, so a step forward from it leads to 1
// and a step back to -1.
int positionIgnoringCase (juce::DirectoryContentsList& list, const juce::String& path)
{
    for (int i = 0, n = list.getNumFiles(); i < n; ++i)
        if (list.getFile (i).getFullPathName().equalsIgnoreCase (path))
            return i;

    return 0;
}

juce::String entryPath (juce::DirectoryContentsList& list, int index)
{
    // The range check lets callers pass -1 or the number of entries, as happens when a step runs
    // off an end; both give an empty string.
    return juce::isPositiveAndBelow (index, list.getNumFiles()) ? list.getFile (index).getFullPathName() : juce::String();
}

// Puts folders in place of held unless they are the same (ignoring case);
// true when they differed.
bool replaceFolders (juce::Array<juce::File>& held, const juce::Array<juce::File>& folders)
{
    // The comparison goes position by position, so the same folders in another order count as
    // different.
    auto same = folders.size() == held.size();

    for (int i = 0; same && i < folders.size(); ++i)
        same = folders[i].getFullPathName().equalsIgnoreCase (held[i].getFullPathName());

    if (! same)
        held = folders;

    return ! same;
}

bool isExistingFile (const juce::String& path)
{
    // An empty path, a missing file and a folder all fail this one test, which is what the
    // stepping code needs to tell apart from a file it can step from.
    return path.isNotEmpty() && juce::File (path).existsAsFile();
}

// When the view's current file is no file, its requested file (when it is
// one) becomes current, in the first column that holds it.
template <typename View>
void adoptRequestedFile (View& view)
{
    // A view can be left without a current file after reopenWithUserFolders has cleared it. The
    // request then still names the file from which a step should start.
    if (isExistingFile (view.currentFile) || ! isExistingFile (view.requestedFile))
        return;

    view.currentFile = view.requestedFile;

    // If no column holds the file, the active column stays as it was, and the step functions test
    // the file against that one.
    for (auto* column : view.columns)
    {
        if (juce::File (view.currentFile).isAChildOf (column->getFolder()))
        {
            view.activeColumn = column;
            return;
        }
    }
}

// The file (never a folder) nearest to entry `from` in the direction of
// step, wrapping around the list; empty when the list holds no file.
juce::String nearestFileEntry (juce::DirectoryContentsList& list, int from, int step)
{
    const auto n = list.getNumFiles();

    // With a step of 1 or -1, n tries visit each entry once, so a list of folders alone ends the
    // loop.
    for (int k = 0; k < n; ++k)
    {
        // Adding n brings a negative remainder back into range: with n = 5, from = -1 and step =
        // -1, the entries tried are 4, 3, 2, 1 and 0. An empty list never gets here, so n is not
        // zero.
        const auto i = ((from + k * step) % n + n) % n;

        if (const auto path = entryPath (list, i); isExistingFile (path))
            return path;
    }

    return {};
}

// A step in a tree column passes over its folder entries: stepping onto a
// folder would close the columns and leave the steps among folders.
juce::String treeStepTarget (PyxOscTreeBrowser& view, int step)
{
    auto* column = view.activeColumn;
    const auto& cur = view.currentFile;

    // The current entry may be a folder here, unlike in columnStepTarget, because the search below
    // goes on to a file in any case. An empty result makes stepTableFile fall back to the first
    // column.
    if (column == nullptr || ! juce::File (cur).exists() || ! juce::File (cur).isAChildOf (column->getFolder()))
        return {};

    auto& list = column->getList();
    // The search starts one step past the current entry and reaches that entry last. With three
    // files and the current one at 1, a step of 1 tries 2, 0 and then 1 itself.
    return nearestFileEntry (list, positionIgnoringCase (list, cur) + step, step);
}

// Steps inside the active column first and, past either end, moves on to the next column, entering
// it at the top when going forward and at the bottom when going back.
juce::String columnStepTarget (PyxOscColumnBrowser& view, int step)
{
    auto* column = view.activeColumn;
    const auto& cur = view.currentFile;

    if (column == nullptr || ! isExistingFile (cur))
        return {};

    juce::String target;

    if (juce::File (cur).isAChildOf (column->getFolder()))
    {
        auto& list = column->getList();
        const auto i = positionIgnoringCase (list, cur) + step;
        target = entryPath (list, i);
    }

    // The target is empty after a step past the end, and also when the current file lies outside
    // the active column's folder. An empty path does not exist, so both cases go on to the
    // neighbour.
    if (juce::File (target).exists())
        return target;

    // The columns form a ring: with six of them, a step back from column 0 gives (-1 % 6 + 6) % 6
    // = 5, and a step forward from 5 gives 0.
    const auto count = view.columns.size();
    const auto x = view.columns.indexOf (column);
    auto& neighbour = view.columns[((x + (step > 0 ? 1 : -1)) % count + count) % count]->getList();
    // For an empty neighbour the index is 0 or -1, and entryPath turns both into an empty path.
    return entryPath (neighbour, step > 0 ? 0 : neighbour.getNumFiles() - 1);
}
} // namespace

//==============================================================================
OscsTablesBrowserComponent::OscsTablesBrowserComponent (PyxSynth& s, juce::PropertiesFile& p)
    : ImageBasedComponent (juce::String()), synth (s), settings (p), wavesFolder (getWavesFolder())
{
    scanThread.startThread (juce::Thread::Priority::low);

    waveFolders = pathsOf (synth.mainOscFolderList);
    samplerFolders = pathsOf (synth.samplerFolderList);

    for (int i = 0; i < numSlots; ++i)
    {
        const auto sampler = i >= 3;
        // The buttons are numbered 1 to 3 on each side: i = 4 gives 4 % 3 + 1 = 2, hence
        // TablesBrowserSamplerOscButton2.
        auto* button = (sampler ? samplerOscButtons : waveOscButtons)
                           .add (new StripImageToggle ((sampler ? "TablesBrowserSamplerOscButton" : "TablesBrowserOscButton")
                                                       + juce::String (i % 3 + 1)));
        button->setRadioGroupId (tabRadioGroup);
        addAndMakeVisible (button);
        button->addListener (this);

        addSlotViews (sampler ? samplerPresetFilter : wavePresetFilter,
                      sampler ? samplerTreePresetFilter : waveTreePresetFilter, sampler ? samplerOscFolder : mainOscFolder);
    }

    // The order matters from here: applying the settings needs the slot views made above, to give
    // them their folders, and the combos made here, with their menus and the first-run defaults,
    // to select the stored choice.
    buildFolderCombos (false);
    applyColumnSettings (false);
    applyColumnSettings (true);
    settings.addChangeListener (this);

    closeButton.setName ("TablesBrowserCloseButton");
    closeButton.setTriggeredOnMouseDown (true);
    addAndMakeVisible (closeButton);
    closeButton.addListener (this);
    addAndMakeVisible (viewToggle);
    viewToggle.addListener (this);

    setUpSearchBox (waveSearchBox);
    setUpSearchBox (samplerSearchBox);

    // Registered last, because a report selects a file in a slot's views, which must exist by
    // then.
    synth.addListenerWithInitialPaths (this);
}

OscsTablesBrowserComponent::~OscsTablesBrowserComponent()
{
    // The thread is stopped first, with up to ten seconds to finish, so that no time slice touches
    // members that are being taken down.
    scanThread.stopThread (10000);
    scanThread.removeTimeSliceClient (this);
    synth.removeListener (this);
    settings.removeChangeListener (this);
    // Cancelled only after the scan thread and the synth listener are out of the way, since either
    // could queue another update.
    cancelPendingUpdate();

    for (auto* view : treeViews)
        view->removeListener (this);
}

// Called once for each slot in slot order, so that a view's position in its array is its slot
// number. The change callback and the folder hooks depend on that.
void OscsTablesBrowserComponent::addSlotViews (SimpleFileFilter& columnFilter, SimpleFileFilter& treeFilter,
                                              const char* oscFolder)
{
    auto* columns = columnViews.add (new PyxOscColumnBrowser (columnFilter, scanThread));
    addChildComponent (columns);
    columns->toBack();
    columns->addChangeListener (this);

    auto* tree = treeViews.add (new PyxOscTreeBrowser (treeFilter, scanThread));
    addChildComponent (tree);
    tree->toBack();
    tree->addChangeListener (this);
    tree->addListener (this);

    // For the wave side, source (0) is Factory/Main Osc below the waves folder and source (2) is
    // DLC/Main Osc.
    const auto source = [this, oscFolder] (int bank) {
        return wavesFolder.getChildFile (bankNames[bank]).getChildFile (oscFolder).getFullPathName();
    };
    tree->setSourceFolders (source (0), source (1), source (2));
    tree->addFolderButton.setButtonText ("+ Add Folder");
    tree->addAndMakeVisible (tree->addFolderButton);
}

void OscsTablesBrowserComponent::setUpSearchBox (juce::TextEditor& box)
{
    box.setOpaque (false);
    box.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentWhite);
    box.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    box.setSelectAllWhenFocused (true);
    box.setTextToShowWhenEmpty ("SEARCH...", juce::Colours::grey);
    box.addListener (this);
    addAndMakeVisible (box);
}

//==============================================================================
// Column folders.

OscsTablesBrowserComponent::KnownFolders::KnownFolders (const juce::StringArray& known)
{
    // Paths that differ only in letter case are one folder; the index of the first one is kept,
    // and with it the menu id that buildFolderMenu derives.
    std::set<juce::String> seen;

    for (int i = 0; i < known.size(); ++i)
    {
        const auto parent = juce::File (known[i]).getParentDirectory().getFullPathName();
        parents.insert (parent);

        if (seen.insert (juce::File (known[i]).getFullPathName().toLowerCase()).second)
            childrenOf[parent].push_back (i);
    }
}

// Builds one menu level and calls itself for each child that is a parent in turn. An item's id is
// the folder's index in known plus 1, since a result of 0 means that nothing was chosen: index 4
// gets id 5, and setColumnFolder takes the 1 off again. The ids are therefore valid only with the
// very list from which the menu was built.
juce::PopupMenu OscsTablesBrowserComponent::buildFolderMenu (const juce::File& root, const juce::StringArray& known,
                                                             const KnownFolders& folders)
{
    juce::PopupMenu menu;
    const auto children = folders.childrenOf.find (root.getFullPathName());

    if (children == folders.childrenOf.end())
        return menu;

    for (const auto i : children->second)
    {
        const juce::File child (known[i]);

        // An HD folder gets no item, and neither does anything below it, because the recursion
        // stops here.
        if (child.getFileName() == "HD")
            continue;

        const auto name = child.getFileNameWithoutExtension().toUpperCase();

        // The sub-menu carries an id of its own, so that a folder with sub-folders can be chosen
        // as well as opened.
        if (folders.parents.count (child.getFullPathName()) > 0)
            menu.addSubMenu (name, buildFolderMenu (child, known, folders), true, nullptr, false, i + 1);
        else
            menu.addItem (i + 1, name);
    }

    return menu;
}

// One menu for all columns of a side: a sub-menu per bank.
juce::PopupMenu OscsTablesBrowserComponent::buildColumnMenu (const char* oscFolder, const juce::StringArray& known) const
{
    // Built once for the three banks, as each level of the recursion looks up its children in it.
    const KnownFolders folders (known);
    juce::PopupMenu menu;

    for (const auto* bank : bankNames)
        menu.addSubMenu (juce::String (bank).toUpperCase(),
                         buildFolderMenu (wavesFolder.getChildFile (bank).getChildFile (oscFolder), known, folders), true);

    return menu;
}

// The first call creates the combos and fills both sides. A rebuild keeps the combos and replaces
// the sampler menus only, since a rescan reads no wave folders. The new ids may then stand for
// other folders, so the sampler settings must be applied again afterwards.
void OscsTablesBrowserComponent::buildFolderCombos (bool rebuild)
{
    const auto waveMenu = rebuild ? juce::PopupMenu() : buildColumnMenu (mainOscFolder, waveFolders);
    const auto samplerMenu = buildColumnMenu (samplerOscFolder, samplerFolders);

    for (int n = 0; n < numColumns; ++n)
    {
        if (! rebuild)
        {
            for (auto* combos : { &waveDirCombos, &samplerDirCombos })
            {
                auto* combo = combos->add (new juce::ComboBox ("oscDirComboBox" + juce::String (n + 1)));
                addChildComponent (combo);
                combo->addListener (this);
                combo->setTextWhenNothingSelected ("Select Directory");
            }

            *waveDirCombos[n]->getRootMenu() = waveMenu;
        }

        *samplerDirCombos[n]->getRootMenu() = samplerMenu;
    }

    // On a rebuild the first column's key is already stored, which ends this call at once.
    writeDefaultColumnSettings (settings, wavesFolder);
}

void OscsTablesBrowserComponent::writeDefaultColumnSettings (juce::PropertiesFile& settings, const juce::File& waves)
{
    // Only the first run: a stored choice, even of a folder missing now, is
    // the user's and stays.
    if (settings.containsKey ("waveDirColumn0"))
        return;

    const auto defaultPath = [&waves] (const char* oscFolder, const char* name) {
        return *name == 0 ? juce::String()
                          : waves.getChildFile ("Factory").getChildFile (oscFolder).getChildFile (name).getFullPathName();
    };

    // Empty names are stored too, as empty values. Without them applyColumnSettings would find no
    // key and fall back to a known folder.
    for (int n = 0; n < numColumns; ++n)
    {
        settings.setValue ("waveDirColumn" + juce::String (n), defaultPath (mainOscFolder, waveDefaults[n]));
        settings.setValue ("samplerDirColumn" + juce::String (n), defaultPath (samplerOscFolder, samplerDefaults[n]));
    }
}

// Bundles what differs between the sides, so that the column code is written once. The key gets
// the column number appended, as in samplerDirColumn2, and the last value is the side's first
// slot.
OscsTablesBrowserComponent::Side OscsTablesBrowserComponent::side (bool samplerSide)
{
    if (samplerSide)
        return { samplerDirCombos, samplerFolders, "samplerDirColumn", 3 };

    return { waveDirCombos, waveFolders, "waveDirColumn", 0 };
}

// Each stored folder is looked up by its path; a folder missing from the
// list leaves its column empty for now and its setting untouched.
void OscsTablesBrowserComponent::applyColumnSettings (bool samplerSide)
{
    const auto s = side (samplerSide);

    for (int n = 0; n < numColumns; ++n)
    {
        // Without a stored value, column n takes the nth known folder, or none if the list is
        // shorter. A stored empty value stays empty.
        const auto value = settings.getValue (s.key + juce::String (n), s.folders[n]);
        // A folder that is not found has index -1 and so id 0, which selects nothing; index 2
        // becomes id 3.
        const auto id = value.isEmpty() ? 0 : indexOfPathIgnoringCase (s.folders, value) + 1;
        // A notification would run comboBoxChanged, which stores the setting that is only being
        // read here.
        s.combos[n]->setSelectedId (id, juce::dontSendNotification);
        setColumnFolder (samplerSide, n, id);
    }
}

void OscsTablesBrowserComponent::setColumnFolder (bool samplerSide, int column, int id)
{
    const auto s = side (samplerSide);
    // Id 0 stands for no folder and empties the column; id 1 is the first folder in the list.
    const auto path = id > 0 ? s.folders[id - 1] : juce::String();

    for (int slot = s.firstSlot; slot < s.firstSlot + 3; ++slot)
        columnViews[slot]->setColumnDirectory (column, path.isEmpty() ? juce::File() : juce::File (path));
}

// A user's choice: the column of the side's three views, and the setting.
void OscsTablesBrowserComponent::comboBoxChanged (juce::ComboBox* combo)
{
    for (const auto samplerSide : { false, true })
    {
        const auto s = side (samplerSide);
        const auto n = s.combos.indexOf (combo);

        if (n < 0)
            continue;

        const auto id = combo->getSelectedId();

        // An id outside the list, such as 0 when nothing is selected, changes neither the views
        // nor the setting.
        if (id < 1 || id > s.folders.size())
            return;

        setColumnFolder (samplerSide, n, id);
        // The path is stored rather than the id, because ids shift when the folder list is
        // rebuilt. The settings then send a change message, and applyColumnSettings sets the same
        // folder once more.
        settings.setValue (s.key + juce::String (n), s.folders[id - 1]);
        return;
    }
}

//==============================================================================
// Slots and views.

juce::Button& OscsTablesBrowserComponent::getTabButton (int slot)
{
    return slot < 3 ? *waveOscButtons[slot] : *samplerOscButtons[slot - 3];
}

void OscsTablesBrowserComponent::selectSlot (int slot)
{
    // triggerClick posts a message, so the slot is not selected yet when this method returns.
    if (juce::isPositiveAndBelow (slot, numSlots))
        getTabButton (slot).triggerClick();
}

int OscsTablesBrowserComponent::getSelectedSlot() const
{
    for (int slot = 0; slot < numSlots; ++slot)
        if ((slot < 3 ? waveOscButtons[slot] : samplerOscButtons[slot - 3])->getToggleState())
            return slot;

    return -1;
}

void OscsTablesBrowserComponent::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        setVisible (false);
    else if (button == &viewToggle || waveOscButtons.contains (static_cast<StripImageToggle*> (button))
             || samplerOscButtons.contains (static_cast<StripImageToggle*> (button)))
        updateViews();
}

void OscsTablesBrowserComponent::updateViews()
{
    const auto tree = isTreeView();
    const auto slot = getSelectedSlot();
    // With no tab on, the slot is -1 and counts as the sampler side: its search box shows, but
    // none of the views does.
    const auto wave = juce::isPositiveAndBelow (slot, 3);

    waveSearchBox.setVisible (wave);
    samplerSearchBox.setVisible (! wave);

    for (int n = 0; n < numColumns; ++n)
    {
        waveDirCombos[n]->setVisible (wave && ! tree);
        samplerDirCombos[n]->setVisible (! wave && ! tree);
    }

    for (int i = 0; i < numSlots; ++i)
    {
        const auto on = getTabButton (i).getToggleState();
        columnViews[i]->setVisible (on && ! tree);
        treeViews[i]->setVisible (on && tree);
    }

    sendChangeMessage();
}

void OscsTablesBrowserComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    // The two views of a side filter through separate objects. Both get the text, so that
    // switching the view keeps the search.
    if (&editor == &waveSearchBox)
    {
        wavePresetFilter.setSearchText (editor.getText());
        waveTreePresetFilter.setSearchText (editor.getText());
    }
    else if (&editor == &samplerSearchBox)
    {
        samplerPresetFilter.setSearchText (editor.getText());
        samplerTreePresetFilter.setSearchText (editor.getText());
    }
}

void OscsTablesBrowserComponent::visibilityChanged()
{
    if (isVisible())
        return;

    // Clearing with a notification also resets the filters through textEditorTextChanged, so the
    // browser does not reopen narrowed by an old search.
    waveSearchBox.setText ({}, true);
    samplerSearchBox.setText ({}, true);
}

void OscsTablesBrowserComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &settings)
    {
        applyColumnSettings (false);
        applyColumnSettings (true);
        return;
    }

    for (int slot = 0; slot < numSlots; ++slot)
    {
        // The path is a copy, because selecting the file below may change the view's own current
        // file.
        juce::String path;

        if (source == columnViews[slot])
            path = columnViews[slot]->currentFile;
        else if (source == treeViews[slot])
            path = treeViews[slot]->currentFile;
        else
            continue;

        reportToListeners (slot, path);
        selectTableFile (slot, path);
        return;
    }
}

void OscsTablesBrowserComponent::reportToListeners (int slot, const juce::String& path)
{
    const juce::File file (path.isEmpty() ? juce::File() : juce::File (path));

    // A listener may remove itself or others while it is called, hence the backward loop and the
    // second check. If the last of three removes itself and one more, index 1 is past the end and
    // is skipped.
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked (i)->tableFileChosen (slot, file);
}

void OscsTablesBrowserComponent::selectTableFile (int slot, const juce::String& path)
{
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return;

    // The views are given the path without its HD level, so Noise/HD/a becomes Noise/a. This
    // matches the menus, which leave HD folders out; the listeners still get the path as it was.
    const auto shown = path.replace ("/HD/", "/");
    treeViews[slot]->selectFile (shown);
    columnViews[slot]->selectFile (shown, true);
}

// Moves the selection in the view that is in use and reports the resulting file once. A step of 0
// moves nothing and only repeats the report, and a view without a current file reports an empty
// juce::File.
void OscsTablesBrowserComponent::stepTableFile (int slot, int step)
{
    if (! juce::isPositiveAndBelow (slot, numSlots))
        return;

    juce::String current;

    if (isTreeView())
    {
        auto& view = *treeViews[slot];

        if (step != 0)
        {
            adoptRequestedFile (view);

            // Nothing to step from: the first file of the first column, if
            // it lists one (a source folder may hold folders only).
            if (! view.selectFile (treeStepTarget (view, step)) && ! view.columns.isEmpty())
                if (const auto first = nearestFileEntry (view.columns.getFirst()->getList(), 0, 1); first.isNotEmpty())
                    view.selectFile (first);
        }

        current = view.currentFile;
    }
    else
    {
        auto& view = *columnViews[slot];

        if (step != 0)
        {
            adoptRequestedFile (view);

            // If the view does not take the target, the first entry of the first column is tried;
            // for an empty column that is an empty path.
            if (! view.selectFile (columnStepTarget (view, step), true) && ! view.columns.isEmpty())
                view.selectFile (entryPath (view.columns.getFirst()->getList(), 0), true);
        }

        current = view.currentFile;
    }

    reportToListeners (slot, current);
}

//==============================================================================
// User folders.

void OscsTablesBrowserComponent::addFolderRequested (PyxOscTreeBrowser* view)
{
    // The flag tells the hook which side is meant: true for slots 3 to 5. An unknown view has
    // index -1 and is ignored.
    if (const auto index = treeViews.indexOf (view); index >= 0 && onAddFolder)
        onAddFolder (index >= 3);
}

void OscsTablesBrowserComponent::removeFolderRequested (PyxOscTreeBrowser* view, int row)
{
    if (const auto index = treeViews.indexOf (view); index >= 0 && onRemoveFolder)
        onRemoveFolder (row, index >= 3);
}

void OscsTablesBrowserComponent::reopenWithUserFolders (PyxOscTreeBrowser& view, const juce::StringArray& folders)
{
    // The old current file is saved as the request before it is cleared, so the next step can
    // still start from it if it cannot be selected now.
    view.userFoldersList.setItems (folders);
    view.requestedFile = view.currentFile;
    view.currentFile = {};
    view.selectFile (view.requestedFile);
}

void OscsTablesBrowserComponent::setAdditionalWaveFolders (const juce::Array<juce::File>& folders)
{
    // Reopening clears and reselects the file in three trees, so an unchanged list stops here.
    if (! replaceFolders (additionalWaveFolders, folders))
        return;

    for (int slot = 0; slot < 3; ++slot)
        reopenWithUserFolders (*treeViews[slot], pathsOf (folders));
}

// replaceFolders comes first in the condition because it also stores the folders. With the
// operands swapped, a requested rescan would skip the store.
void OscsTablesBrowserComponent::setAdditionalFolders (const juce::Array<juce::File>& folders, bool rescanSamplerFolders)
{
    // A rescan (after an import, say) shows the trees afresh as well.
    if (replaceFolders (additionalSamplerFolders, folders) || rescanSamplerFolders)
        for (int slot = 3; slot < numSlots; ++slot)
            reopenWithUserFolders (*treeViews[slot], pathsOf (folders));

    if (! rescanSamplerFolders)
        return;

    {
        const juce::ScopedLock sl (pendingLock);
        rescanRequested = true;
    }

    // The client is added only once the flag is up, since the scan thread may call useTimeSlice
    // straight away and drops the client when it finds no request.
    scanThread.addTimeSliceClient (this);
}

// On the scan thread: the sampler folders, read afresh.
int OscsTablesBrowserComponent::useTimeSlice()
{
    {
        const juce::ScopedLock sl (pendingLock);

        // A negative result takes this client off the thread; the next request adds it again.
        if (! rescanRequested)
            return -1;

        rescanRequested = false;
    }

    juce::Array<juce::File> folders;
    // Reading the disk can take long, so it happens outside the lock, which the message thread
    // also needs.
    buildSamplerFolderList (folders);

    {
        // The folders and the flag change under one lock, so that handleAsyncUpdate sees the flag
        // only together with its result.
        const juce::ScopedLock sl (pendingLock);
        rescannedSamplerFolders = std::move (folders);
        rescanFinished = true;
    }

    triggerAsyncUpdate();
    return -1;
}

bool OscsTablesBrowserComponent::isScanning() const
{
    {
        const juce::ScopedLock sl (pendingLock);

        // A finished rescan still counts until handleAsyncUpdate has taken its folders, because
        // the menus show the old ones up to then.
        if (rescanRequested || rescanFinished)
            return true;
    }

    for (auto* view : columnViews)
        for (auto* column : view->columns)
            if (column->getList().isStillLoading())
                return true;

    for (auto* view : treeViews)
        for (auto* column : view->columns)
            if (column->getList().isStillLoading())
                return true;

    return false;
}

//==============================================================================
// Reports from other threads.

void OscsTablesBrowserComponent::oscillatorFileChanged (int index, const juce::String& path, bool)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        selectTableFile (index, path);
        return;
    }

    // selectTableFile checks the index itself, but this branch uses it on the arrays first.
    if (! juce::isPositiveAndBelow (index, numSlots))
        return;

    {
        const juce::ScopedLock sl (pendingLock);
        // A newer path replaces one that has not been fetched yet, so only the last report for a
        // slot is applied.
        pendingPaths[(size_t) index] = path;
        pathPending[(size_t) index] = true;
    }

    triggerAsyncUpdate();
}

void OscsTablesBrowserComponent::handleAsyncUpdate()
{
    std::array<juce::String, numSlots> paths;
    std::array<bool, numSlots> pending {};
    juce::Array<juce::File> rescanned;
    bool hasRescan = false;

    {
        const juce::ScopedLock sl (pendingLock);
        // Everything is swapped out under the lock and used after it, so that reporting threads do
        // not wait for the views. The swap also leaves the shared paths empty and their flags
        // down. Several reports may share one update, hence the loop over all slots below.
        std::swap (paths, pendingPaths);
        std::swap (pending, pathPending);

        if (rescanFinished)
        {
            rescanned.swapWith (rescannedSamplerFolders);
            rescanFinished = false;
            hasRescan = true;
        }
    }

    for (int slot = 0; slot < numSlots; ++slot)
        if (pending[(size_t) slot])
            selectTableFile (slot, paths[(size_t) slot]);

    if (! hasRescan)
        return;

    // The path list is renewed before the menus, whose ids index it, and the stored paths are
    // looked up last, in the new list.
    synth.samplerFolderList = rescanned;
    samplerFolders = pathsOf (rescanned);
    buildFolderCombos (true);
    applyColumnSettings (true);
}

//==============================================================================
void OscsTablesBrowserComponent::resized()
{
    ImageBasedComponent::resized();

    const auto s = pyx::panels::uiScaleOf (*this);
    const auto width = getWidth();
    const auto top = (int) std::ceil (46.0f * s);
    const auto rest = juce::jmax (0, getHeight() - top);
    // At a scale of 1.5, top is 69 and the heading row 38 + 10 = 48. In a component 60 high at
    // scale 1, rest is 14; the row takes all of it and the views get a height of 0, not a negative
    // one.
    const auto rowHeight = juce::jmin ((int) std::ceil (25.0f * s) + 10, rest);

    for (int slot = 0; slot < numSlots; ++slot)
    {
        columnViews[slot]->setBounds (0, top + rowHeight, width, rest - rowHeight);
        treeViews[slot]->setBounds (0, top + rowHeight, width, rest - rowHeight);
    }

    // Each heading stands over its column, as wide as it.
    const auto& columnView = *columnViews[0];

    for (int n = 0; n < numColumns; ++n)
    {
        // The view of slot 0 can stand for the others because all have the same bounds. Its
        // columns are measured after it was sized above, and their bounds are relative to it, so
        // its x is added.
        const auto column = columnView.columns[n]->getBounds().translated (columnView.getX(), 0);
        waveDirCombos[n]->setBounds (column.getX(), top, column.getWidth(), rowHeight);
        samplerDirCombos[n]->setBounds (column.getX(), top, column.getWidth(), rowHeight);
    }

    // The lower limit keeps the font height above zero when the scale is 0.
    const auto font = juce::Font (juce::jlimit (0.1f, 10000.0f, 12.0f * s));

    for (auto* box : { &waveSearchBox, &samplerSearchBox })
        box->applyFontToAllText (font);
}
