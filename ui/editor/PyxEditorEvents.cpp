// PyxEditor: painting, its fixed size, the 100 ms timer, the settings
// reaction, buttons, chosen files, change messages and the window state.

#include "ui/editor/PyxEditor.h"
#include "ui/editor/WindowPlacement.h"

#include "ui/effects/display/PyxLcdComponent.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/panels/genv/PyxGEnvBigComponent.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "engine/modulation/ParameterModulation.h"
#include "ui/controls/Palette.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

namespace
{
const juce::Colour noBackgroundColour { 0xff778899 };
// The dim text colour: readable (about 5 : 1) on the window's dark edge.
const juce::Colour versionTextColour = pyx::palette::textDim;

// Written by makeWindowState and looked for by restoreWindowState: with another tag, states
// already saved are ignored.
constexpr const char* windowStateTag = "editorWindowsState";
constexpr const char* frontPageAttribute = "frontComp";
} // namespace

//==============================================================================
// Painting and size.

void PyxEditor::paint (juce::Graphics& g)
{
    if (const auto& background = skin.background; background.isValid())
        g.drawImage (background, getLocalBounds().toFloat());
    else
        g.fillAll (noBackgroundColour);

    g.setFont (12.0f * uiScale);
    g.setColour (versionTextColour);
    // The version sits in a strip at most 13 pixels high along the bottom edge; jmin keeps the
    // strip inside an editor that is lower than that.
    auto area = getLocalBounds().reduced (15, 2);
    g.drawText ("v" + processor.getVersionString(), area.removeFromBottom (juce::jmin (13, area.getHeight())),
                juce::Justification::right, true);
}

void PyxEditor::resized()
{
    // The host cannot change the size: only a skin load does, after clearing it.
    if (rememberedSize.isOrigin())
        rememberedSize = { getWidth(), getHeight() };
    else if (getWidth() != rememberedSize.x || getHeight() != rememberedSize.y)
        setBounds (getX(), getY(), rememberedSize.x, rememberedSize.y);

    // Measured after the size has been put back. A refused resize runs this method a second time
    // from within setBounds, and that inner call ends the recursion because the size then matches.
    const float w = (float) getWidth(), h = (float) getHeight();
    // The two top corners, each 15 % of the width and 6.5 % of the height, open the about box
    // through buttonClicked.
    aboutHotspots[0].setBounds (0, 0, (int) (w * 0.15f), (int) (h * 0.065f));
    aboutHotspots[1].setBounds ((int) (w * 0.85f), 0, (int) (w * 0.15f), (int) (h * 0.065f));
    updateNotifier.setBounds (getLocalBounds());
}

void PyxEditor::handleAsyncUpdate()
{
    // Skin notices and display density changes both end here, on the message thread; several
    // triggers before the message is delivered give one reload.
    loadSkin();
}

void PyxEditor::skinChanged (const juce::String&, bool)
{
    // May come from a state read on another thread: the reload is posted.
    triggerAsyncUpdate();
}

// The setting has two forms. From 51 up it is a percentage, so 150 gives 1.5; from 0 to 3 it is an
// index into the older fixed scales, so 1 gives 1.25. Everything else, such as 30 or -1, gives
// 1.0.
float PyxEditor::scaleForSetting (int v, float currentScale, float limit)
{
    static constexpr float legacyScales[] = { 1.5f, 1.25f, 1.0f, 0.75f };
    float scale = 1.0f;

    if (v >= 51)
        scale = (float) v * 0.01f;
    else if (juce::isPositiveAndBelow (v, 4))
        scale = legacyScales[v];

    // A scale above the limit is refused, not cut down to it: 1.5 asked with a limit of 1.3 and
    // 1.0 in force stays at 1.0. Only when the scale in force is itself too large, say 1.4, does
    // the result become the limit, 1.3.
    return scale > limit ? juce::jmin (limit, currentScale) : scale;
}

//==============================================================================
// Displays.

const juce::Displays::Display* PyxEditor::findDisplayFor (juce::Point<int> point)
{
    // A display that contains the point wins at once; otherwise the one whose centre is nearest,
    // the later one on a tie. The result is null only when there are no displays. It points into
    // the desktop's own list, so callers use it straight away and do not keep it.
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    const juce::Displays::Display* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();

    for (const auto& display : displays)
    {
        if (display.totalArea.contains (point))
            return &display;

        const int distance = (int) display.totalArea.getCentre().getDistanceFrom (point);

        if (distance <= nearestDistance)
        {
            nearestDistance = distance;
            nearest = &display;
        }
    }

    return nearest;
}

juce::Point<int> PyxEditor::getScreenCentre() const
{
    const auto area = getScreenBounds();
    return area.getPosition() + juce::Point<int> (area.getWidth() / 2, area.getHeight() / 2);
}

//==============================================================================
// Timer.

void PyxEditor::timerCallback()
{
    // Polled, so a window moved to a display of another density is noticed at a later tick.
    updateDisplayDensity();

    // A state read rebuilding the sampler zones holds the loader's lock: the
    // readout waits for the next tick rather than for the read.
    if (const juce::ScopedTryLock zones (processor.synth.sharedWavetables->getSamplerTableLock()); zones.isLocked())
        voiceCountLabel.setText (makeVoiceCountText(), juce::dontSendNotification);

    dismissMenusOnFocusOrMove();
}

void PyxEditor::updateDisplayDensity()
{
    const auto* display = findDisplayFor (getScreenCentre());

    if (display == nullptr)
        return;

    // Any scale above 1.0 counts as dense, so 1.25 and 2.0 are the same here, and moving between
    // two such displays reloads nothing.
    if (const bool dense = display->scale > 1.0; dense != hiResDisplay)
    {
        hiResDisplay = dense;
        triggerAsyncUpdate();
    }
}

// Gives sounding and highest possible oscillator counts. An oscillator with unison 4 and its sub
// on makes 5, one loaded sampler slot makes 6 for each voice; with 3 active voices and a polyphony
// of 8 the text is "18 / 48". It walks the sampler zones, so the caller must hold the sampler
// table lock, as timerCallback does.
juce::String PyxEditor::makeVoiceCountText() const
{
    auto& synth = processor.synth;
    int perVoice = 0;

    for (int i = 0; i < PyxAudioProcessor::numMainOscillators; ++i)
    {
        if (! synth.oscData[(size_t) i].active)
            continue;

        const auto& osc = processor.mainOscParameters[(size_t) i];

        // The sub adds one however large the unison is, and counts at value zero too if it holds
        // modulation, which can raise it. With a unison below 1 neither is counted.
        if (const int unison = osc.numVoices->getIntegerValue(); unison >= 1)
            perVoice += unison + (osc.sub->getValue() != 0.0f || pyx::modulation::holdsModulation (*osc.sub) ? 1 : 0);
    }

    // The first zone stands for the whole slot: a multisample with many zones still adds one.
    for (auto& slot : synth.samplerSlots)
        if (auto* zone = slot.zones.getFirst(); zone != nullptr && zone->active && zone->hasTable())
            ++perVoice;

    int activeVoices = 0;

    for (int v = 0; v < synth.getNumVoices(); ++v)
        if (auto* voice = synth.getVoice (v); voice != nullptr && voice->isVoiceActive())
            ++activeVoices;

    const int polyphony = processor.poly->getIntegerValue();
    return juce::String (activeVoices * perVoice) + " / " + juce::String (perVoice * polyphony);
}

void PyxEditor::dismissMenusOnFocusOrMove()
{
    const bool foreground = juce::Process::isForegroundProcess();

    if (foreground != wasForeground)
    {
        // Stored before the early return, so losing the focus closes the menus once and not at
        // every tick. Gaining it falls through to the position check.
        wasForeground = foreground;

        if (! foreground)
        {
            juce::PopupMenu::dismissAllActiveMenus();
            return;
        }
    }

    if (! foreground)
        return;

    // The position is not followed in the background, so a window moved meanwhile counts as moved
    // at the first tick in front.
    if (const auto position = localPointToGlobal (juce::Point<float>()); position != lastScreenPosition)
    {
        lastScreenPosition = position;
        juce::PopupMenu::dismissAllActiveMenus();
    }
}

//==============================================================================
// Settings.

bool PyxEditor::isStandalone() const noexcept
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

// The largest UI scale the editor takes: the standalone app's window, with
// its title bar and border, must fit its display.
float PyxEditor::scaleLimit()
{
    // The percentage becomes a factor, 130 giving 1.3. In a plug-in host, or when no display is
    // found, the fixed maximum applies.
    if (isStandalone())
        if (const auto* display = findDisplayFor (getScreenCentre()))
            return (float) pyx::window::largestFittingPercent (display->userArea, pyx::window::frameAround (*this),
                                                               designWidth, designHeight)
                 * 0.01f;

    return maximumScale;
}

bool PyxEditor::fitsDisplay (float scale)
{
    return scale <= scaleLimit();
}

// A scale that does not fit keeps the one in force; when the editor opens,
// the standalone app takes the largest that fits instead.
float PyxEditor::scaleFromSettings (bool opening)
{
    // On opening, the limit is passed as the scale in force, which makes scaleForSetting return
    // the limit itself for a scale that is too large. With 200 set and a limit of 1.3, a
    // standalone editor opens at 1.3, while a later change from 1.0 to 200 stays at 1.0.
    const auto limit = scaleLimit();
    return scaleForSetting (settings.getIntValue ("defaultUIscaleOption", 100),
                            opening && isStandalone() ? limit : uiScale, limit);
}

// Only a new UI scale re-skins the window; the skin choice reaches it through
// the processor's skin notice. The settings page learns whether the scale
// asked for was taken.
void PyxEditor::settingsChanged()
{
    takeScale (scaleFromSettings (false));
    // Adding or removing a user folder only writes the setting; the change message it causes leads
    // here, and this call brings the new list to the browser.
    updateAdditionalFolders (false);
}

void PyxEditor::takeScale (float scale)
{
    if (scale != uiScale)
    {
        uiScale = scale;
        loadSkin();
    }

    // Told on both paths: a refused scale leaves uiScale as it was, and the page must hear of it
    // all the same.
    showScaleAskedOnSettingsPage();
}

// The standalone app's window is known only once the editor is on the
// desktop in it: the opening scale is settled again with its frame counted.
void PyxEditor::parentHierarchyChanged()
{
    // Can run several times as parents change; takeScale reloads the skin only if the scale
    // differs.
    if (isStandalone() && getPeer() != nullptr)
        takeScale (scaleFromSettings (true));
}

void PyxEditor::showScaleAskedOnSettingsPage()
{
    // Uses the fixed maximum instead of the display's limit, so the page gets the scale asked for
    // even if the window could not take it.
    settingsPanel->showScaleAsked (scaleForSetting (settings.getIntValue ("defaultUIscaleOption", 100), uiScale,
                                                    maximumScale));
}

//==============================================================================
// Buttons.

PyxEditor::TabGroup* PyxEditor::findTabGroup (juce::Button* button)
{
    // The cast pointer is only compared with the group's buttons, so a button of another type is
    // simply not found and gives null.
    for (auto* group : { &oscillators, &samplers, &modEnvelopes, &gEnvelopes, &lfos })
        if (group->buttons.contains (static_cast<StripImageToggle*> (button)))
            return group;

    return nullptr;
}

int PyxEditor::findOnButton (const TabGroup& group)
{
    // Searches from the end: with several buttons on, the highest index is returned, and with
    // none, -1.
    for (int k = group.buttons.size(); --k >= 0;)
        if (group.buttons[k]->getToggleState())
            return k;

    return -1;
}

void PyxEditor::showTab (TabGroup& group, int index)
{
    // Exactly the panel at index stays visible; an index without a panel hides them all.
    for (int k = group.panels.size(); --k >= 0;)
        group.panels[k]->setVisible (k == index);

    group.current = index;
}

void PyxEditor::buttonClicked (juce::Button* button)
{
    if (button == &aboutHotspots[0] || button == &aboutHotspots[1])
    {
        showAboutBox();
        return;
    }

    if (button == showGenvEditorButton.get())
    {
        showGEnvEditor();
        return;
    }

    if (button == samplerMenuButton.get() || button == &wavetableMenuButton)
    {
        const bool sampler = button == samplerMenuButton.get();
        showSamplerMenu (sampler ? getSelectedSamplerOsc() : oscillators.current, sampler, button);
        return;
    }

    if (button == samplerOpenEditorButton.get())
    {
        showMultiSampleEditor (button->getToggleState());
        return;
    }

    auto* group = findTabGroup (button);

    // A tab button that is off after its click changes nothing, so the group keeps its page.
    // Buttons outside the groups end here too.
    if (group == nullptr || ! button->getToggleState())
        return;

    // Must come before followTabInBrowser, which works out the slot from group.current. If the
    // browser then reports its new slot, browserChanged finds this tab already current and on, and
    // the exchange stops.
    showTab (*group, group->buttons.indexOf (static_cast<StripImageToggle*> (button)));
    followTabInBrowser (*group);

    if (group == &oscillators)
        lastSelectedOsc = oscillators.current;
    else if (group == &samplers)
    {
        // The multisample pages, and so every import, drop and save, act on the slot in view.
        setMultisampleSlot (samplers.current);
        // Both kinds share one number: 0 to 2 for the oscillators, 3 to 5 for the samplers, so
        // sampler tab 1 is stored as 4. restoreWindowState relies on the same split.
        lastSelectedOsc = 3 + samplers.current;
    }
}

void PyxEditor::showGEnvEditor()
{
    // Set before the editor becomes visible, so it opens on the envelope of the current tab.
    genvBigEditor->showGEnv (gEnvelopes.current);
    genvBigEditor->setVisible (true);
    genvBigEditor->toFront (true);
}

void PyxEditor::fileChosen (int slot, const juce::String& path)
{
    const juce::File file (path);

    // An empty path, a folder or a file that has gone leaves the slot and its panel as they were.
    if (path.isEmpty() || ! file.existsAsFile())
        return;

    // The slot's panel names the file until the loaded table reaches it.
    if (auto* panel = dynamic_cast<PyxWavetableOscComponent*> (oscillators.panels[slot]))
        panel->tableFileChosen (slot, file);
    else if (auto* samplerPanel = dynamic_cast<PyxSamplerOscComponent*> (samplers.panels[slot - PyxAudioProcessor::numMainOscillators]))
        samplerPanel->tableFileChosen (slot, file);

    // Slots number the main oscillators first and the samplers after them, so the sampler index is
    // the slot less the number of main oscillators.
    if (slot >= 0 && slot < PyxAudioProcessor::numMainOscillators)
        processor.synth.setWavetable (slot, path);
    else if (const int sampler = slot - PyxAudioProcessor::numMainOscillators;
             juce::isPositiveAndBelow (sampler, PyxAudioProcessor::numSamplerSlots))
    {
        // The extension is compared without regard to case, so .mspr is read as a patch as well.
        if (file.hasFileExtension (".MSPr"))
            processor.synth.loadMultiSamplePatchFile (sampler, path);
        else
            processor.synth.loadSamplerFile (sampler, path);
    }
}

//==============================================================================
// Change messages.

void PyxEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // Senders are told apart by address. The multisample dialog is matched by type instead, and a
    // change of the display is passed on as the editor's own change message.
    if (source == processor.qord.get())
        showChordMemoryState();
    else if (source == &settings)
        settingsChanged();
    else if (source == &overwriteDialog)
        overwriteDialogClosed();
    else if (auto* dialog = dynamic_cast<PyxCopyMultiSamplesPopUp*> (source))
        multisampleDialogClosed (*dialog);
    else if (source == &mapAroundDialog)
        mapAroundDialogClosed();
    else if (source == &copyWavetableDialog || source == &copySampleDialog)
        copyDialogClosed (*static_cast<PyxCopySamplesPopUp*> (source));
    else if (source == lcd.get())
        sendChangeMessage();
    else if (source == tablesBrowser.get())
        browserChanged();
    else if (source == qordFrontPanel.get())
        chordMemoryEditClicked();
    else if (source == arpSlot.get())
        closeDisplayPage (*arpSlot);
    else if (source == qordSlot.get())
        closeChordMemoryPage();
}

// The front panel's Edit button opens the chord-memory page in the stack, as
// the display's "QORD" tab does, or closes it back to the first insert; the
// editor's change message then lets the button show which.
void PyxEditor::chordMemoryEditClicked()
{
    if (isChordMemoryPageOpen())
    {
        closeChordMemoryPage();
        return;
    }

    lcd->showTopTab (PyxLcdComponent::qordTab);
}

void PyxEditor::closeChordMemoryPage()
{
    // The page is hidden before the message goes out, so a listener that asks
    // isChordMemoryPageOpen gets the new answer.
    closeDisplayPage (*qordSlot);
    sendChangeMessage();
}

void PyxEditor::closeDisplayPage (juce::Component& page)
{
    page.setVisible (false);

    if (lcd != nullptr)
        lcd->showFirstInsert();
}

bool PyxEditor::isChordMemoryPageOpen() const
{
    // isVisible reports a component's own flag and not its parent's, so the stack around the page
    // is asked as well.
    return qordSlot != nullptr && qordSlot->isVisible() && arpQordStack->isVisible();
}

void PyxEditor::showChordMemoryState()
{
    qordChordNameLabel.setText (processor.qord->getChordName(), juce::dontSendNotification);
    keyboard->setHighlightedKeys (processor.qord->getMappedInputKeys());
}

//==============================================================================
// Window state.

std::unique_ptr<juce::XmlElement> PyxEditor::makeWindowState() const
{
    // The attribute names are read back one by one in restoreWindowState and must stay the same in
    // both. With no page in front, the front page is an empty string, which reopenFrontPage
    // ignores.
    auto state = std::make_unique<juce::XmlElement> (windowStateTag);
    state->setAttribute (frontPageAttribute, frontPageName());
    state->setAttribute ("currentGenv", gEnvelopes.current);
    state->setAttribute ("currentAdsr", modEnvelopes.current);
    state->setAttribute ("currentLfo", lfos.current);
    state->setAttribute ("currentSampler", samplers.current);
    state->setAttribute ("currentOsc", oscillators.current);
    state->setAttribute ("lastSelectedOsc", lastSelectedOsc);
    return state;
}

// The page in front as the window state names it: the preset browser
// before the settings page before the table browser.
juce::String PyxEditor::frontPageName() const
{
    if (presetBar->browser.isVisible())
        return "presetsBrowser";

    if (settingsPanel->isVisible())
        return "settings";

    if (tablesBrowser->isVisible())
        return "oscsBrowser";

    return {};
}

void PyxEditor::reopenFrontPage (const juce::String& name)
{
    if (name == "presetsBrowser")
        presetBar->openBrowser();
    else if (name == "settings")
        presetBar->showSettings();
    else if (name == "oscsBrowser")
    {
        tablesBrowser->setVisible (true);
        tablesBrowser->toFront (false);
    }
}

void PyxEditor::selectTab (TabGroup& group, int index)
{
    // Held to the buttons there are: 7 in a group of three selects the last, 2. The group must not
    // be empty.
    auto* button = group.buttons[juce::jlimit (0, group.buttons.size() - 1, index)];
    // Switched on silently and then handled by a direct call, so buttonClicked runs once and has
    // finished when this method returns.
    button->setToggleState (true, juce::dontSendNotification);
    buttonClicked (button);
}

void PyxEditor::restoreWindowState (const juce::XmlElement& state)
{
    if (! state.hasTagName (windowStateTag))
        return;

    reopenFrontPage (state.getStringAttribute (frontPageAttribute));

    const auto readIndex = [&state, this] (const char* name, TabGroup& group) {
        // A missing attribute reads as 0, the first tab, and an index from a state with more tabs
        // falls back to the last one.
        group.current = juce::jlimit (0, group.buttons.size() - 1, state.getStringAttribute (name).getIntValue());
    };

    // Every index is read before any tab is selected, because selecting a tab already acts on the
    // stored values.
    readIndex ("currentOsc", oscillators);
    readIndex ("currentSampler", samplers);
    readIndex ("currentAdsr", modEnvelopes);
    readIndex ("currentLfo", lfos);
    readIndex ("currentGenv", gEnvelopes);
    lastSelectedOsc = juce::jlimit (0, 5, state.getStringAttribute ("lastSelectedOsc").getIntValue());

    // The kind selected last is switched on last.
    if (lastSelectedOsc >= 3)
    {
        // Each selectTab overwrites lastSelectedOsc, so the second call decides it. A saved 4 with
        // sampler tab 1 passes through the oscillator's index and ends at 3 + 1 = 4 again.
        selectTab (oscillators, oscillators.current);
        selectTab (samplers, samplers.current);
    }
    else
    {
        selectTab (samplers, samplers.current);
        selectTab (oscillators, oscillators.current);
    }

    // triggerClick is delivered later through the message queue, so these three pages change after
    // this method has returned, although current already holds the new index.
    for (auto* group : { &lfos, &gEnvelopes, &modEnvelopes })
        group->buttons[group->current]->triggerClick();
}
