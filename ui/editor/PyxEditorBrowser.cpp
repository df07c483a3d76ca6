// The editor's side of the table browser: building it, what its tab buttons
// and the oscillator tabs tell each other, the files it reports, and the
// user-added folders it shows, kept in the global settings.

#include "ui/editor/PyxEditor.h"

#include "core/plugin/DesktopOpener.h"
#include "ui/multisampler/SamplerUIBase.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

namespace
{
const char* userFoldersKey (bool samplerSide)
{
    return samplerSide ? "additionalSamplerFolders" : "additionalWaveTableFolders";
}

// One side's list: ";"-separated paths.
juce::StringArray readUserFolderPaths (const juce::PropertiesFile& settings, bool samplerSide)
{
    auto paths = juce::StringArray::fromTokens (settings.getValue (userFoldersKey (samplerSide)), ";", "");
    paths.removeEmptyStrings();
    return paths;
}
} // namespace

void PyxEditor::addTablesBrowser()
{
    tablesBrowser = std::make_unique<OscsTablesBrowserComponent> (processor.synth, settings);
    tablesBrowser->setName ("TablesBrowser");
    addChildComponent (*tablesBrowser);
    tablesBrowser->addListener (this);
    tablesBrowser->addChangeListener (this);
    tablesBrowser->onAddFolder = [this] (bool samplerSide) { addUserFolder (samplerSide); };
    tablesBrowser->onRemoveFolder = [this] (int index, bool samplerSide) { removeUserFolder (index, samplerSide); };
    tablesBrowser->onShowInFolder = [] (const juce::File& file) { DesktopOpener::showInFolder (file); };
}

// The oscillator panels open the browser on their slot, step through its
// files and show a patch's file in it.
void PyxEditor::connectBrowserToPanels()
{
    auto& browser = *tablesBrowser;
    const auto show = [&browser] (int slot) {
        browser.selectSlot (slot);
        browser.setVisible (true);
        browser.toFront (false);
    };
    const auto step = [&browser] (int slot, int direction) { browser.stepTableFile (slot, direction); };

    for (auto* panel : oscillators.panels)
    {
        if (auto* osc = dynamic_cast<PyxWavetableOscComponent*> (panel))
        {
            osc->onShowBrowser = show;
            osc->onStepTable = step;
        }
    }

    for (auto* panel : samplers.panels)
    {
        if (auto* sampler = dynamic_cast<PyxSamplerOscComponent*> (panel))
        {
            sampler->onShowBrowser = show;
            sampler->onStepTable = step;
            sampler->onSelectInBrowser = [&browser] (int slot, const juce::String& path) { browser.selectTableFile (slot, path); };
        }
    }
}

// A patch chosen for a sampler slot is imported like one from a chooser or a
// drop, with its library copy; any other file goes straight to its slot.
void PyxEditor::tableFileChosen (int slot, const juce::File& file)
{
    if (file.isDirectory())
        return;

    const auto path = file.getFullPathName();
    const auto sampler = slot - PyxAudioProcessor::numMainOscillators;

    if (juce::isPositiveAndBelow (sampler, PyxAudioProcessor::numSamplerSlots) && file.existsAsFile()
        && SamplerUIBase::isPatchFile (path))
        loadSamplerSlotFile (sampler, path, false);
    else
        fileChosen (slot, path);
}

// The browser's slot changed: the oscillator panel of that slot is shown.
void PyxEditor::browserChanged()
{
    const auto slot = tablesBrowser->getSelectedSlot();
    auto& group = slot < PyxAudioProcessor::numMainOscillators ? oscillators : samplers;
    const auto index = slot < PyxAudioProcessor::numMainOscillators ? slot : slot - PyxAudioProcessor::numMainOscillators;

    if (slot >= 0 && (group.current != index || ! group.buttons[index]->getToggleState()))
        selectTab (group, index);
}

// An oscillator tab the user chose selects the browser's slot of it.
void PyxEditor::followTabInBrowser (TabGroup& group)
{
    if (&group != &oscillators && &group != &samplers)
        return;

    const auto slot = (&group == &samplers ? PyxAudioProcessor::numMainOscillators : 0) + group.current;

    if (tablesBrowser->getSelectedSlot() != slot)
        tablesBrowser->selectSlot (slot);
}

//==============================================================================
// User folders.

juce::Array<juce::File> PyxEditor::readUserFolders (bool samplerSide) const
{
    auto paths = readUserFolderPaths (settings, samplerSide);

    juce::Array<juce::File> folders;

    for (const auto& path : paths)
        if (juce::File::isAbsolutePath (path))
            folders.add (juce::File (path));

    return folders;
}

void PyxEditor::addUserFolder (bool samplerSide)
{
    folderChooser = std::make_unique<juce::FileChooser> ("Please choose folder to add...");
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [safe = juce::Component::SafePointer<PyxEditor> (this), samplerSide] (const juce::FileChooser& chooser) {
                                    if (safe != nullptr)
                                        safe->userFolderChosen (chooser.getResult(), samplerSide);
                                });
}

void PyxEditor::userFolderChosen (const juce::File& folder, bool samplerSide)
{
    if (! folder.isDirectory())
        return;

    auto paths = readUserFolderPaths (settings, samplerSide);

    if (paths.contains (folder.getFullPathName()))
        return;

    paths.add (folder.getFullPathName());
    settings.setValue (userFoldersKey (samplerSide), paths.joinIntoString (";"));
}

// The index counts the folders listed, which leave out entries that are no
// absolute path: those stay in the settings as they are.
void PyxEditor::removeUserFolder (int index, bool samplerSide)
{
    auto paths = readUserFolderPaths (settings, samplerSide);

    for (int i = 0, listed = 0; i < paths.size(); ++i)
    {
        if (! juce::File::isAbsolutePath (paths[i]) || listed++ != index)
            continue;

        paths.remove (i);
        settings.setValue (userFoldersKey (samplerSide), paths.joinIntoString (";"));
        return;
    }
}

void PyxEditor::updateAdditionalFolders (bool rescanSamplerFolders)
{
    tablesBrowser->setAdditionalWaveFolders (readUserFolders (false));
    tablesBrowser->setAdditionalFolders (readUserFolders (true), rescanSamplerFolders);
}
