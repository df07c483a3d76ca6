/*
 * Keeps the impulse menu in step with two sources: the shared index, whose list gives the entries
 * and their ids, and the module, whose current impulse gives the selection. A choice by the user
 * runs the other way, from comboBoxChanged through impulseChosen to loadImpulse. Updates from
 * either source change the menu without notification, so they do not load a file again.
 */
#include "ui/effects/editors/convolution/ConvolutionEditor.h"

ConvolutionEditor::ConvolutionEditor (ConvolutionAudioProcessor& moduleToEdit)
    : FxModuleEditor (moduleToEdit),
      convolution (moduleToEdit),
      impulseIndex (*ImpulseFileIndex::getInstance())
{
    filesMenu.setName ("convolutionFilesMenu");
    addKnob ({ "highPassSlider", 2, "convolutionHiPassFreqParam" });
    addKnob ({ "lowPassSlider", 1, "convolutionLowPassFreqParam" });

    fillMenu();
    filesMenu.addListener (this);
    addAndMakeVisible (filesMenu);
    convolution.addChangeListener (this);
    impulseIndex.addListener (this);
    // Asked for after the editor has begun to listen; the menu already holds the last known list.
    impulseIndex.refresh();
}

ConvolutionEditor::~ConvolutionEditor()
{
    impulseIndex.removeListener (this);
    convolution.removeChangeListener (this);
    filesMenu.removeListener (this);
}

// Sub-menus without an entry are left out, so that an empty impulse folder
// shows "No Impulse Found".
void ConvolutionEditor::fillMenu()
{
    filesMenu.clear (juce::dontSendNotification);
    const auto folder = ConvolutionAudioProcessor::getImpulseFolder();
    const auto& impulseFiles = getImpulseFiles();

    for (const auto* bank : { "Factory", "DLC", "User" })
    {
        const auto bankFolder = folder.getChildFile (bank);
        juce::PopupMenu entries;

        // Ids follow the position in the whole list, not in the bank: a User file at index 2 gets
        // id 3 even as the first entry of its sub-menu. The 1 is added because ComboBox uses 0 for
        // no selection.
        for (int i = 0; i < impulseFiles.size(); ++i)
            if (impulseFiles.getReference (i).isAChildOf (bankFolder))
                entries.addItem (i + 1, impulseFiles.getReference (i).getFileNameWithoutExtension());

        if (entries.getNumItems() > 0)
            filesMenu.getRootMenu()->addSubMenu (bank, entries);
    }

    filesMenu.setTextWhenNothingSelected ("Select Impulse...");
    filesMenu.setTextWhenNoChoicesAvailable ("No Impulse Found");
    filesMenu.setJustificationType (juce::Justification::centred);
    showCurrentImpulse();
}

void ConvolutionEditor::showCurrentImpulse()
{
    // An impulse missing from the list gives -1 and so id 0, which shows the text for nothing
    // selected.
    const auto index = getImpulseFiles().indexOf (convolution.getCurrentImpulse());
    filesMenu.setSelectedId (index + 1, juce::dontSendNotification);
}

void ConvolutionEditor::impulseChosen (int itemId)
{
    if (itemId < 1 || itemId > getImpulseFiles().size())
        return;

    // A copy, so the file stays valid even if the list is replaced later.
    const auto file = getImpulseFiles()[itemId - 1];

    if (const auto result = convolution.loadImpulse (file); result.failed())
    {
        // The menu already shows the rejected choice, so it is put back before the failure is
        // reported.
        showCurrentImpulse();
        reportFailure ("Impulse Not Loaded", result.getErrorMessage());
    }
}

void ConvolutionEditor::comboBoxChanged (juce::ComboBox* box)
{
    impulseChosen (box->getSelectedId());
}

void ConvolutionEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    showCurrentImpulse();
}

void ConvolutionEditor::impulseFilesChanged()
{
    fillMenu();
}
