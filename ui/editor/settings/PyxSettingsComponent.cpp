/*
 * Builds the settings controls and carries values both ways between them and their stores. User
 * actions arrive in the button, text and combo-box callbacks, which write to the settings file,
 * the processor, the macro manager or the MIDI-learn map. Changes made there come back through
 * change messages or update requests, and the read, show and refresh methods redraw the controls
 * from the stored values. Most of those updates are silent, so that showing a value does not write
 * it again.
 */
#include "ui/editor/settings/PyxSettingsComponent.h"

#include "core/plugin/Folders.h"

PyxSettingsComponent::PyxSettingsComponent (PyxAudioProcessor& p, const float& editorUiScale)
    : processor (p),
      uiScale (editorUiScale),
      settings (p.settings),
      midiLearn (*p.midiLearn)
{
    addButton (settingsCloseButton, "close");
    addButton (sameNoteOptimButton);
    addButton (hdOnButton);
    addButton (loadPresetsSkinsButton);
    addControl (layoutsComboBox);
    presetLayoutComboBox.setTextWhenNothingSelected ("None");
    addControl (presetLayoutComboBox);
    clearPresetSkinButton.setButtonText ("clear");
    addButton (clearPresetSkinButton);

    // Item ids start at 1 because a combo box uses 0 for no selection: 100 percent is at index 3
    // and gets id 4.
    for (size_t i = 0; i < sizeOptions.size(); ++i)
        sizeOptionComboBox.addItem (juce::String (sizeOptions[i]) + "%", (int) i + 1);

    addControl (sizeOptionComboBox);
    // Added hidden; showSize() reveals it when the scale asked for is not the one in force.
    addChildComponent (sizeNoticeLabel);
    keyTrackCenterSlider = makeParameterKnob (p.keytrackCenter, "settingsKeyTrackCenter");
    envDriftSlider = makeParameterKnob (p.EnvDrift, "settingsEnvDrift");
    addButton (pitchBendLockButton);
    buildMacroControls();

    processor.addSkinListener (this);
    processor.macroManager.addListener (this);
    showMacroNames();

    // The toggles, the skin and the size follow the settings from here on.
    midiLearn.addChangeListener (this);
    // Called directly, because registering as a listener does not announce the current state.
    changeListenerCallback (&midiLearn);
    settings.addChangeListener (this);
    changeListenerCallback (&settings);
    // readSettings() has just run with an empty skin list, so the skins are listed and selected
    // here.
    refreshSkinLists();
}

// Announcements can arrive from other threads, so the panel leaves its broadcasters before its
// members are destroyed.
PyxSettingsComponent::~PyxSettingsComponent()
{
    processor.removeSkinListener (this);
    processor.macroManager.removeListener (this);

    for (auto* editor : macroNameEditors)
        editor->removeListener (this);

    settings.removeChangeListener (this);
    midiLearn.removeChangeListener (this);
}

void PyxSettingsComponent::addControl (juce::Component& control)
{
    addAndMakeVisible (control);

    // Combo boxes report to this panel; other controls passed in are just made visible.
    if (auto* box = dynamic_cast<juce::ComboBox*> (&control))
        box->addListener (this);
}

void PyxSettingsComponent::addButton (StripImageButton& button, const juce::String& text)
{
    // Toggles flip their own state before buttonClicked runs, which is why the handler can read
    // the new state. Plain buttons keep theirs.
    if (dynamic_cast<StripImageToggle*> (&button) != nullptr)
        button.setClickingTogglesState (true);

    if (text.isNotEmpty())
        button.setButtonText (text);

    addAndMakeVisible (button);
    button.addListener (this);
}

// The null undo manager leaves these knobs' edits out of the undo history.
std::unique_ptr<ParamSlider> PyxSettingsComponent::makeParameterKnob (PluginParameter* parameter, const char* name)
{
    auto knob = std::make_unique<ParamSlider> (parameter, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox,
                                               nullptr);
    knob->setName (name);
    knob->setPopupDisplayEnabled (false, false, nullptr);
    addAndMakeVisible (*knob);
    return knob;
}

juce::String PyxSettingsComponent::getControllerItemText (int n)
{
    const auto name = n == 1 ? "Modulation" : n == 2 ? "Breath" : "(controller)";
    return juce::String (n) + " - " + name;
}

void PyxSettingsComponent::buildMacroControls()
{
    const auto textColour = findColour (juce::ComboBox::textColourId);

    for (int i = 0; i < MacroManager::numMacros; ++i)
    {
        const auto number = juce::String (i + 1);
        auto* editor = macroNameEditors.add (new juce::TextEditor ("macroCustomNameEditor" + number));
        editor->setJustification (juce::Justification::centredLeft);
        editor->setIndents (4, 0);
        editor->setColour (juce::TextEditor::textColourId, textColour);
        // An unnamed macro shows its default name, such as "Macro 3", as a fainter hint; the
        // editor's text itself stays empty.
        editor->setTextToShowWhenEmpty ("Macro " + number, textColour.withAlpha ((juce::uint8) 0x99));
        editor->addListener (this);
        addAndMakeVisible (editor);

        auto* learn = macroLearnButtons.add (new StripImageToggle ("macroLearnButton" + number));
        addButton (*learn);

        auto* box = macroCCComboBoxes.add (new juce::ComboBox ("macroMidiCCComboBox" + number));
        box->addItem ("Remove CC", removeCcItemId);
        box->addSeparator();

        // The id is the controller number plus 1, since controller 0 cannot use id 0. Ids 1 to 128
        // stay clear of removeCcItemId, and comboBoxChanged and readMidiLearn rely on the same
        // offset.
        for (int n = 0; n < 128; ++n)
            box->addItem (getControllerItemText (n), n + 1);

        addControl (*box);
    }
}

//==============================================================================
void PyxSettingsComponent::buttonClicked (juce::Button* button)
{
    const auto on = button->getToggleState();

    if (button == &settingsCloseButton)
        setVisible (false);
    else if (button == &sameNoteOptimButton)
        settings.setValue ("noteOptim", on);
    else if (button == &pitchBendLockButton)
        settings.setValue ("pitchBendLock", on);
    else if (button == &loadPresetsSkinsButton)
        settings.setValue ("loadPresetsSkinsButton", on);
    else if (button == &hdOnButton)
    {
        settings.setValue ("hdOn", on);

        // The wavetables are reloaded just when the synth is not yet in the chosen mode.
        if (processor.synth.hdTables != on)
        {
            processor.synth.hdTables = on;
            processor.synth.reloadWavetablesForHd();
        }
    }
    else if (button == &clearPresetSkinButton)
        presetLayoutComboBox.setSelectedId (-1, juce::sendNotificationAsync);

    // Stands apart from the chain above: a button that is no macro toggle gives index -1 and
    // passes by.
    if (const auto learn = macroLearnButtons.indexOf (dynamic_cast<StripImageToggle*> (button)); learn >= 0)
    {
        // At most one macro waits for a controller. The others are switched off silently, as a
        // notification would run this handler again for them.
        if (on)
            for (auto* other : macroLearnButtons)
                if (other != button)
                    other->setToggleState (false, juce::dontSendNotification);

        // Switching the toggle off disarms learning with an empty id; switching on the third
        // toggle arms "macro3".
        midiLearn.setArmedParameterId (on ? macroId (learn) : juce::String());
    }

    // Reached after any button, and writes the file only if a value has changed.
    settings.saveIfNeeded();
}

void PyxSettingsComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    // Runs on each edit, so the name is stored while it is being typed.
    if (const auto index = macroNameEditors.indexOf (&editor); index >= 0)
        processor.macroManager.setCustomMacroName (index, editor.getText());
}

void PyxSettingsComponent::showMacroNames()
{
    // The false keeps the editor from reporting the new text, which would send the name back to
    // the macro manager.
    for (int i = 0; i < macroNameEditors.size(); ++i)
        macroNameEditors[i]->setText (processor.macroManager.getCustomMacroName (i), false);
}

// A cleared size choice writes nothing: 0 would read back as a stored scale.
void PyxSettingsComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &layoutsComboBox)
    {
        // Storing a different name makes the settings file send a change message, which brings the
        // panel back to readSettings().
        settings.setValue ("theme", box->getText());
        settings.saveIfNeeded();
    }
    else if (box == &presetLayoutComboBox)
    {
        processor.setSkinLayout (box->getText());
    }
    else if (box == &sizeOptionComboBox)
    {
        if (const auto index = box->getSelectedItemIndex(); juce::isPositiveAndBelow (index, (int) sizeOptions.size()))
            chooseSize (sizeOptions[(size_t) index]);
    }
    else if (const auto macro = macroCCComboBoxes.indexOf (box); macro >= 0)
    {
        const auto id = box->getSelectedId();

        // Id 0 or below means no item is selected, so the mapping stays untouched.
        if (id <= 0)
            return;

        // Old mappings go first, so a new choice replaces the macro's controller instead of adding
        // a second one. Item 75 then maps controller 74, and "Remove CC" stops after the removal.
        midiLearn.removeEveryMapping (macroId (macro));

        if (id != removeCcItemId)
            midiLearn.learnControllerForArmedParameter (macroId (macro), id - 1);
    }
}

// The setting chosen again announces nothing, and neither does a refused size.
void PyxSettingsComponent::chooseSize (int percent)
{
    const auto scale = (float) percent * 0.01f;

    // Storing an equal value would send no change message, so the box is refreshed directly. This
    // test comes before the display check, so the size already stored is not tested for fit again.
    if (settings.getIntValue ("defaultUIscaleOption", 100) == percent)
        showSize();
    else if (fitsDisplay != nullptr && ! fitsDisplay (scale))
        showScaleAsked (scale);
    else
    {
        settings.setValue ("defaultUIscaleOption", percent);
        settings.saveIfNeeded();
    }
}

// The constructor also calls this with each source to load the first values.
void PyxSettingsComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &settings)
        readSettings();
    else if (source == &midiLearn)
        readMidiLearn();
}

void PyxSettingsComponent::readSettings()
{
    // An invalid "theme" is replaced by the skin shown, through the notification.
    selectSkin (layoutsComboBox, currentTheme(), juce::sendNotificationAsync);

    showSize();

    // Set silently, since a notification would run buttonClicked and write the value back.
    hdOnButton.setToggleState (settings.getBoolValue ("hdOn", false), juce::dontSendNotification);
    loadPresetsSkinsButton.setToggleState (settings.getBoolValue ("loadPresetsSkinsButton", false),
                                           juce::dontSendNotification);
    pitchBendLockButton.setToggleState (settings.getBoolValue ("pitchBendLock", false), juce::dontSendNotification);
    sameNoteOptimButton.setToggleState (settings.getBoolValue ("noteOptim", false), juce::dontSendNotification);
}

void PyxSettingsComponent::showScaleAsked (float asked)
{
    scaleAsked = asked;
    showSize();
}

// The choice as stored, unless the editor keeps another scale than the one
// asked for: then that scale, and why.
void PyxSettingsComponent::showSize()
{
    // Scales are compared as whole percents, so tiny floating-point differences do not count as a
    // refusal.
    const auto percent = [] (float scale) { return juce::roundToInt (scale * 100.0f); };
    // A scaleAsked of 0 means that nothing has been asked for yet. With 3.0 asked and 1.5 in
    // force, the box shows "150%" and the notice reads "300% does not fit this display".
    const auto refused = scaleAsked > 0.0f && percent (scaleAsked) != percent (uiScale);
    sizeNoticeLabel.setVisible (refused);

    if (refused)
    {
        // Set as text because the scale in force need not be one of the listed sizes.
        sizeOptionComboBox.setText (juce::String (percent (uiScale)) + "%", juce::dontSendNotification);
        sizeNoticeLabel.setText (juce::String (percent (scaleAsked)) + "% does not fit this display",
                                 juce::dontSendNotification);
        return;
    }

    const auto setting = settings.getIntValue ("defaultUIscaleOption", 100);
    const auto found = std::find (sizeOptions.begin(), sizeOptions.end(), setting);
    // A stored size outside the list selects id 0, which leaves the box empty; 150 is at index 5
    // and selects id 6.
    sizeOptionComboBox.setSelectedId (found != sizeOptions.end() ? (int) (found - sizeOptions.begin()) + 1 : 0,
                                      juce::dontSendNotification);
}

void PyxSettingsComponent::readMidiLearn()
{
    const auto armed = midiLearn.getArmedParameterId();

    for (int i = 0; i < MacroManager::numMacros; ++i)
    {
        // Undoes the offset of the item ids: controller 74 selects item 75.
        macroCCComboBoxes[i]->setSelectedId (midiLearn.getControllerForParameter (macroId (i)) + 1,
                                             juce::dontSendNotification);
        macroLearnButtons[i]->setToggleState (armed == macroId (i), juce::dontSendNotification);
    }
}

juce::String PyxSettingsComponent::currentTheme() const
{
    const auto theme = settings.getValue ("theme");
    // The stored name counts only while a layout file is found for it; otherwise the theme in the
    // processor's skin state is used.
    return processor.findThemeLayoutFile (theme) ? theme : processor.getSkinState().theme;
}

void PyxSettingsComponent::selectSkin (juce::ComboBox& box, const juce::String& name,
                                       juce::NotificationType notification)
{
    // An empty or unlisted name clears the selection. The position in skinNames gives the id, so
    // the first skin has id 2 and the list must match the items in both boxes.
    const auto index = name.isEmpty() ? -1 : skinNames.indexOf (name);
    box.setSelectedId (index >= 0 ? firstSkinItemId + index : 0, notification);
}

juce::StringArray PyxSettingsComponent::findSkinNames (const juce::File& skinRoot)
{
    juce::StringArray paths;

    for (const auto& entry : skinRoot.findChildFiles (juce::File::findFilesAndDirectories, false))
        paths.add (entry.getFullPathName());

    // The paths share one parent folder, so sorting them sorts the folder names.
    paths.sortNatural();
    juce::StringArray names;

    for (const auto& path : paths)
        if (const juce::File folder (path); folder.getChildFile ("layout.xml").existsAsFile())
            names.add (folder.getFileName());

    return names;
}

// Rebuilds both boxes from the folders on disk. Clearing and selecting are silent, so a refresh
// neither stores a theme nor changes the preset's skin.
void PyxSettingsComponent::refreshSkinLists()
{
    skinNames.clear();
    layoutsComboBox.clear (juce::dontSendNotification);
    presetLayoutComboBox.clear (juce::dontSendNotification);

    const auto root = getSharedDataFolder (processor.getManufacturerName(), processor.getName()).getChildFile ("GUI");
    skinNames = findSkinNames (root);

    for (int i = 0; i < skinNames.size(); ++i)
    {
        layoutsComboBox.addItem (skinNames[i], firstSkinItemId + i);
        presetLayoutComboBox.addItem (skinNames[i], firstSkinItemId + i);
    }

    const auto state = processor.getSkinState();
    selectSkin (layoutsComboBox, currentTheme(), juce::dontSendNotification);
    selectSkin (presetLayoutComboBox, state.presetLayout, juce::dontSendNotification);

    const auto presetsMayChoose = ! state.presetSkinsIgnored;
    // The theme choice is dimmed while a preset's skin is allowed and active, the preset choice
    // while such skins are ignored and none is active. The two conditions exclude each other, and
    // in the remaining cases neither box is dimmed.
    const auto dimTheme = presetsMayChoose && state.presetSkinActive;
    const auto dimPreset = ! presetsMayChoose && ! state.presetSkinActive;

    const auto changed = dimTheme != dimThemeCombo || dimPreset != dimPresetCombo;
    dimThemeCombo = dimTheme;
    dimPresetCombo = dimPreset;

    if (changed)
        repaint();
}

//==============================================================================
void PyxSettingsComponent::paintOverChildren (juce::Graphics& g)
{
    // The grey is translucent, so the choice beneath stays readable. It is only painted: a dimmed
    // box still takes clicks.
    g.setColour (juce::Colour (dimColour));

    if (dimThemeCombo)
        g.fillRect (layoutsComboBox.getBounds());

    if (dimPresetCombo)
        g.fillRect (presetLayoutComboBox.getBounds());
}

void PyxSettingsComponent::resized()
{
    ImageBasedComponent::resized();
    // Ten units at scale 1 and 15 at 1.5. uiScale is a reference to the caller's value, so each
    // layout reads the current scale, and that value must outlive the panel.
    const auto font = juce::Font (juce::jlimit (0.1f, 10000.0f, 10.0f * uiScale));

    for (auto* editor : macroNameEditors)
    {
        editor->setFont (font);
        // setFont() applies to text entered later; names already shown need this second call.
        editor->applyFontToAllText (font);
    }

    // Comes after the base class's layout, so these three end up with empty bounds whatever it
    // gave them, and stay unseen until something places them again.
    for (auto* placedBySkin : std::initializer_list<juce::Component*> { &presetLayoutComboBox, &loadPresetsSkinsButton,
                                                                       &clearPresetSkinButton })
        placedBySkin->setBounds ({});
}

void PyxSettingsComponent::colourChanged()
{
    const auto colour = findColour (juce::TextEditor::textColourId);

    for (auto* editor : macroNameEditors)
    {
        editor->applyColourToAllText (colour);
        editor->setColour (juce::TextEditor::textColourId, colour);
        // The hint keeps its colour together with its text, so the same text is set again to
        // recolour it.
        editor->setTextToShowWhenEmpty (editor->getTextToShowWhenEmpty(), colour.withAlpha ((juce::uint8) 0x99));
    }
}
