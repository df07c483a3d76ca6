/*
 * Builds the editor window and takes it down again. The constructor runs a fixed list of steps,
 * and later ones use pointers, callbacks and tab groups that earlier ones set up. Once the
 * components exist, listenToSettings takes the UI scale and loads the skin, the timer starts, and
 * openFirstTabs either restores the state the processor kept or turns on the first tab of each
 * group. The destructor undoes registrations, hands the window state back to the processor for the
 * next editor, and drops the display before the pages it points to. The look-and-feel is held
 * through an acquire and release pair that outlasts the child components.
 */
#include "ui/editor/PyxEditor.h"

#include "core/plugin/Folders.h"
#include "core/plugin/GlobalSettings.h"
#include "core/plugin/OutsideXml.h"
#include "presets/browser/PyxPresetBarComponent.h"
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"
#include "ui/editor/PyxEditorSimplePanel.h"
#include "ui/effects/display/PyxLcdComponent.h"
#include "ui/effects/eq/EqComponent.h"
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"
#include "ui/notes/chordmemory/QORDEditor.h"
#include "ui/panels/envelopes/PyxAdsrComponent.h"
#include "ui/panels/filters/PyxFiltersComponent.h"
#include "ui/panels/genv/PyxGEnvBigComponent.h"
#include "ui/panels/genv/PyxGEnvComponent.h"
#include "ui/panels/lfo/PyxLfoComponent.h"
#include "ui/panels/matrix/PyxModulationsMatricesComponent.h"
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"
#include "ui/panels/sampler/PyxSamplerOscComponent.h"
#include "ui/skin/LayoutApplier.h"

#include <utility>

// Hands every mouse event inside the window to the editor's hover help and
// menus, once each: the editor registers it for itself and all nested children.
class PyxEditor::HoverListener : public juce::MouseListener
{
public:
    explicit HoverListener (PyxEditor& e) : editor (e) {}

    // The second argument says whether the pointer is leaving, so mouseExit alone passes true.
    // Move, drag and wheel repeat the request, which lets the text follow a control whose value
    // changes while the pointer stays on it. With nested children registered, eventComponent is
    // the child under the pointer, not the editor.
    void mouseMove (const juce::MouseEvent& e) override { editor.showControlInfo (e.eventComponent, false); }
    void mouseEnter (const juce::MouseEvent& e) override { editor.showControlInfo (e.eventComponent, false); }
    void mouseExit (const juce::MouseEvent& e) override { editor.showControlInfo (e.eventComponent, true); }
    void mouseDrag (const juce::MouseEvent& e) override { editor.showControlInfo (e.eventComponent, false); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override
    {
        editor.showControlInfo (e.eventComponent, false);
    }
    void mouseDown (const juce::MouseEvent& e) override { editor.mouseDownAnywhere (e); }

private:
    PyxEditor& editor;
};

PyxEditor::PyxEditor (PyxAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      settings (p.settings),
      aboutBox (p.getVersionString()),
      macrosPanel (p),
      portamentoPanel (p),
      updateNotifier (p.settings, p.getVersionString(), p.isBetaVersion(),
                      getUserDataFolder (p.getManufacturerName(), p.getName()).getChildFile ("changelog"))
{
    // Set before any child is added: JUCE components without a look of their own take their
    // parent's.
    setLookAndFeel (sharedLookAndFeel.instance);

    listenToSkins();
    nameEditor();
    addAboutBox();
    addAboutHotspots();
    addOutputFader();
    addOutputMeters();
    addInfoLabels();
    addPresetBar();
    addTablesBrowser();
    addOscillatorTabs();
    addSamplerTabs();
    connectBrowserToPanels();
    addFilterPanel();
    addLfoTabs();
    addPerformancePanels();
    addMasterPanel();
    addEnvelopeTabs();
    addGEnvTabs();
    addModulationMatrices();
    addEqualiserPage();
    addMapperPages();
    addSettingsPanel();
    addKeyboard();
    listenToChordMemory();
    addChordNameLabel();
    // Has to come before addChordMemoryFrontPanel, which dereferences qordPage to hook its rescan
    // callback.
    addChordMemoryPage();
    addChordMemoryFrontPanel();
    addArpQordStack();
    addOscillatorMixer();
    // Has to follow the steps that make the stack, equaliser, mixer, matrices, settings panel and
    // large G-Env editor. The display is given their raw pointers as they are now, so a page built
    // after this step would be handed over as null.
    addCentralDisplay();
    addMultisamplePages();
    addDropHighlights();
    addMultisampleDialogs();
    addOverwriteDialog();
    addCopyDialogsAndHoverHelp();
    addUpdateNotifier();
    checkDisplay();
    // Loads the skin, so the components it places by name have to exist by now.
    listenToSettings();
    // Ten ticks a second. They arrive on the message thread, so the first one comes after the
    // constructor has returned.
    startTimer (100);
    // Last, because turning a tab on calls the button listeners at once, and restoring a state
    // reopens what the previous editor showed.
    openFirstTabs();
}

// The listener removals dereference their members without a check and so rely on the constructor
// having run to its end. The body runs while all members are still alive; they are destroyed
// afterwards, in reverse order of declaration.
PyxEditor::~PyxEditor()
{
    processor.removeSkinListener (this);
    processor.qord->removeChangeListener (this);
    qordFrontPanel->removeChangeListener (this);
    qordSlot->removeChangeListener (this);
    arpSlot->removeChangeListener (this);
    lcd->removeChangeListener (this);
    tablesBrowser->removeChangeListener (this);
    tablesBrowser->removeListener (this);

    // The editor stops listening before the file is saved, so settings changes no longer reach an
    // editor that is closing.
    settings.removeChangeListener (this);
    settings.saveIfNeeded();

    stopTimer();

    for (auto* group : { &oscillators, &samplers })
        for (auto* button : group->buttons)
            button->removeListener (this);

    // Taken while the tabs, pages and display still exist. The next editor finds it in
    // openFirstTabs and restores it instead of choosing the first tabs.
    processor.editorWindowsState = makeWindowState();
    overwriteDialog.removeChangeListener (this);

    for (auto* dialog : { &collectSamplesDialog, &importSamplesDialog, &savePatchDialog })
        dialog->removeChangeListener (this);

    mapAroundDialog.removeChangeListener (this);

    // The display listens to pages that other members own: it goes first.
    lcd.reset();

    // The component keeps a plain pointer to its mouse listener, so it is taken off before
    // hoverListener is destroyed.
    removeMouseListener (hoverListener.get());
    // sharedLookAndFeel is the last member to be destroyed but still goes before the Component
    // base, which must not be left pointing at a released look.
    setLookAndFeel (nullptr);
}

// Until its skin is loaded, an editor shares the look of the editors being built.
PyxEditor::SharedLookAndFeel::SharedLookAndFeel() : instance (DefaultLookAndFeel::acquire ({})) {}

// Gives back the one use this editor holds, be it the one acquired at the start or the one that
// follow changed to.
PyxEditor::SharedLookAndFeel::~SharedLookAndFeel()
{
    DefaultLookAndFeel::release (instance);
}

// Keeps exactly one use per editor. With instance A and a returned look B, the editor is set to B,
// instance becomes B and A is released.
void PyxEditor::SharedLookAndFeel::follow (const juce::String& skinKey, juce::Component& editor)
{
    auto* next = DefaultLookAndFeel::follow (instance, skinKey);

    // The same look came back, so the use already held stays; releasing it here would leave the
    // editor drawing with a look it no longer holds.
    if (next == instance)
        return;

    // The editor changes over before the old look is released, so it does not point at a released
    // one in between.
    editor.setLookAndFeel (next);
    DefaultLookAndFeel::release (std::exchange (instance, next));
}

// Fetch it anew after a skin change instead of keeping the reference: follow may have swapped the
// instance and released the old one.
PyxLookAndFeel& PyxEditor::getEditorLookAndFeel() const noexcept
{
    return *sharedLookAndFeel.instance;
}

//==============================================================================
// Construction steps.

void PyxEditor::listenToSkins()
{
    processor.addSkinListener (this);
}

void PyxEditor::nameEditor()
{
    setName ("PyxEditor");
    setComponentID ("PluginEditor");
    // An opaque component promises JUCE that paint fills its whole area, since nothing behind it
    // is drawn.
    setOpaque (true);
}

void PyxEditor::addAboutHotspots()
{
    for (auto& hotspot : aboutHotspots)
    {
        addAndMakeVisible (hotspot);
        hotspot.addListener (this);
    }
}

void PyxEditor::addOutputFader()
{
    outGainFader = std::make_unique<ParamSlider> (processor.outGain, juce::Slider::RotaryVerticalDrag,
                                                  juce::Slider::NoTextBox, &processor.undoManager);
    // Keeps the range the slider already has and sets only the step. With a range starting at 0, a
    // value of 0.734 snaps to 0.73.
    outGainFader->setRange (outGainFader->getMinimum(), outGainFader->getMaximum(), 0.01);
    outGainFader->getProperties().set ("popupPosition", "right");
    outGainFader->setName ("outGainFader");
    addAndMakeVisible (*outGainFader);
}

void PyxEditor::addOutputMeters()
{
    masterMeterL = std::make_unique<PeakMeterComponent> (&processor.outputMeters[0]);
    masterMeterR = std::make_unique<PeakMeterComponent> (&processor.outputMeters[1]);
    masterMeterL->setName ("masterMeterL");
    masterMeterR->setName ("masterMeterR");
    addAndMakeVisible (*masterMeterL);
    addAndMakeVisible (*masterMeterR);
}

void PyxEditor::addInfoLabels()
{
    for (auto* label : { &controlInfoLabel, &voiceCountLabel })
    {
        label->getProperties().set ("textColourId", (int) PyxLookAndFeel::infoLabelColourId);
        addAndMakeVisible (*label);
    }

    controlInfoLabel.setName ("controlInfoLabel");
    voiceCountLabel.setName ("voiceCountLabel");
    voiceCountLabel.setJustificationType (juce::Justification::centred);
}

// Names count from 1 and array indices from 0: with the prefix "oscButton", buttons[0] is
// "oscButton1". The group's array owns the buttons; the editor only shows them.
void PyxEditor::addTabButtons (TabGroup& group, const juce::String& namePrefix, int count)
{
    for (int i = 1; i <= count; ++i)
    {
        auto* button = group.buttons.add (new StripImageToggle (namePrefix + juce::String (i)));
        // JUCE turns off the other siblings with the same radio id. The buttons of all groups are
        // children of the editor, so each group needs an id of its own.
        button->setRadioGroupId (group.radioGroup);
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

// Called before addTabButtons in each group, which leaves the buttons in front of the panels where
// the two overlap.
void PyxEditor::addTabPanelsHidden (TabGroup& group)
{
    for (auto* panel : group.panels)
        addChildComponent (panel);
}

void PyxEditor::addOscillatorTabs()
{
    for (int i = 0; i < PyxAudioProcessor::numMainOscillators; ++i)
        oscillators.panels.add (new PyxWavetableOscComponent (processor, i, processor.mainOscParameters[(size_t) i],
                                                              processor.synth.oscData[(size_t) i]));

    addTabPanelsHidden (oscillators);
    addTabButtons (oscillators, "oscButton", PyxAudioProcessor::numMainOscillators);
    wavetableMenuButton.addListener (this);
    addAndMakeVisible (wavetableMenuButton);
}

void PyxEditor::addSamplerTabs()
{
    // Sampler panels are numbered on from the main oscillators, while the sampler arrays are
    // indexed from 0. With three main oscillators, sampler slot 0 is oscillator 3 and slot 2 is
    // oscillator 5.
    for (int i = 0; i < PyxAudioProcessor::numSamplerSlots; ++i)
        samplers.panels.add (new PyxSamplerOscComponent (processor, PyxAudioProcessor::numMainOscillators + i,
                                                         processor.samplerOscData[(size_t) i],
                                                         processor.synth.samplerSlots[(size_t) i]));

    addTabPanelsHidden (samplers);
    addTabButtons (samplers, "samplerOscButton", PyxAudioProcessor::numSamplerSlots);

    samplerOpenEditorButton = std::make_unique<StripImageToggle> ("samplerOpenEditorButton");
    samplerMenuButton = std::make_unique<StripImageButton> ("samplerMenuButton");

    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (juce::Button* button : { static_cast<juce::Button*> (samplerOpenEditorButton.get()),
                                  static_cast<juce::Button*> (samplerMenuButton.get()) })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }
}

void PyxEditor::addFilterPanel()
{
    filterPanel = std::make_unique<PyxFiltersComponent> (processor);
    addAndMakeVisible (*filterPanel);
}

void PyxEditor::addLfoTabs()
{
    for (int i = 0; i < PyxAudioProcessor::numLfos; ++i)
        lfos.panels.add (new PyxLfoComponent (processor, i, *processor.synth.modMatrixTree));

    addTabPanelsHidden (lfos);
    addTabButtons (lfos, "lfoButton", PyxAudioProcessor::numLfos);
}

void PyxEditor::addEnvelopeTabs()
{
    ampEnvPanel = std::make_unique<PyxAdsrComponent> ("AmpEnv", processor, processor.ampEnvParameters);
    filterEnvPanel = std::make_unique<PyxAdsrComponent> ("FiltEnv", processor, processor.filterEnvParameters);
    addAndMakeVisible (*ampEnvPanel);
    addAndMakeVisible (*filterEnvPanel);

    // Panels are counted from the parameter sets but buttons from numModEnvelopes. A tab index
    // stands for both, so the two counts have to agree.
    for (auto& envelope : processor.modEnvParameters)
        modEnvelopes.panels.add (new PyxAdsrComponent ("ModEnv", processor, envelope));

    addTabPanelsHidden (modEnvelopes);

    // The envelope sliders' value pop-ups show inside the editor.
    juce::Array<juce::Component*> envelopePanels { ampEnvPanel.get(), filterEnvPanel.get() };
    envelopePanels.addArray (modEnvelopes.panels);

    // The cast holds because this step puts nothing but PyxAdsrComponent objects into the array; a
    // panel of another type among modEnvelopes.panels would break it.
    for (auto* panel : envelopePanels)
        for (auto* slider : static_cast<PyxAdsrComponent*> (panel)->getSliders())
            slider->setPopupDisplayEnabled (true, false, this, 2000);
    addTabButtons (modEnvelopes, "ModEnvButton", PyxAudioProcessor::numModEnvelopes);
}

void PyxEditor::addGEnvTabs()
{
    for (int i = 0; i < PyxAudioProcessor::numGEnvs; ++i)
        gEnvelopes.panels.add (new PyxGEnvComponent ("GEnv", processor, processor.gEnvParameters[(size_t) i],
                                                     *processor.graphicalEnvelopes[i], i));

    addTabPanelsHidden (gEnvelopes);
    addTabButtons (gEnvelopes, "GEnvButton", PyxAudioProcessor::numGEnvs);

    showGenvEditorButton = std::make_unique<StripImageButton> ("showGenvEditorButton");
    showGenvEditorButton->addListener (this);
    addAndMakeVisible (*showGenvEditorButton);

    // A single large editor serves all G-Env tabs. It stays hidden until showGEnvEditor and is
    // listed among the display's covers, so it has to be built before addCentralDisplay.
    genvBigEditor = std::make_unique<PyxGEnvBigComponent> ("gEnvBigComponent", processor);
    addChildComponent (*genvBigEditor);
}

void PyxEditor::addModulationMatrices()
{
    modulationMatrices = std::make_unique<PyxModulationsMatricesComponent> (processor, *processor.synth.macroMatrixTree,
                                                                            *processor.synth.modMatrixTree);
    modulationMatrices->setName ("modEditor");
    addChildComponent (*modulationMatrices);

    // Rows that a longer tree adds later take the current skin's places too.
    const auto layoutRows = [this] (const juce::Array<MatrixSlotComp*>& rows)
    {
        // The file is read at each call, through the editor's current skin, so rows added after a
        // skin change get the new layout. If it can't be parsed, the rows are left unplaced.
        if (const auto layout = pyx::xml::parseDocumentFile (skin.layoutFile))
            for (auto* row : rows)
                applyLayoutToChildren (*row, *layout, skin.layoutFile.getParentDirectory(), skin.getImages(), skin.hd,
                                       uiScale);
    };

    modulationMatrices->getMacroList().layoutNewRows = layoutRows;
    modulationMatrices->getModulationList().layoutNewRows = layoutRows;
}

void PyxEditor::addEqualiserPage()
{
    equaliserPage = std::make_unique<EqComponent> (*processor.rack, &processor.undoManager);
    equaliserPage->onClose = [this] { closeDisplayPage (*equaliserPage); };
    addChildComponent (*equaliserPage);
}

// The pages not built yet stay empty in the display's list.
void PyxEditor::addCentralDisplay()
{
    // The arpeggiator and chord memory tabs share one component, and showStackPanel picks which of
    // its panels is seen. The pointers don't own their pages, which is why the destructor resets
    // the display first.
    PyxLcdComponent::Pages pages;
    pages.pages[PyxLcdComponent::arpTab] = arpQordStack.get();
    pages.pages[PyxLcdComponent::qordTab] = arpQordStack.get();
    pages.pages[PyxLcdComponent::eqTab] = equaliserPage.get();
    pages.pages[PyxLcdComponent::oscMixTab] = oscillatorMixer.get();
    pages.pages[PyxLcdComponent::modTab] = modulationMatrices.get();
    pages.pages[PyxLcdComponent::settingsTab] = settingsPanel.get();
    pages.showStackPanel = [this] (int panel) { arpQordStack->showPanel (panel); };
    // Passed as a function because the scale is not known yet: uiScale is still 1.0 here and is
    // first set in listenToSettings.
    pages.uiScale = [this] { return uiScale; };
    pages.hidePopups = [this] { hideAllPopups(); };
    pages.aboutBoxVisible = [this] { return aboutBox.isVisible(); };
    pages.covers = { { genvBigEditor.get(), "G-Env Editor" } };

    lcd = std::make_unique<PyxLcdComponent> (*processor.rack, processor.undoManager,
                                             std::array<PluginParameter*, 3> { processor.ArpOnOff, processor.QordActive,
                                                                               processor.EqActive },
                                             std::move (pages));
    lcd->setName ("lcd");
    addAndMakeVisible (*lcd);
    lcd->addChangeListener (this);
}

void PyxEditor::listenToChordMemory()
{
    processor.qord->addChangeListener (this);
}

void PyxEditor::addChordNameLabel()
{
    qordChordNameLabel.setName ("qordChordNameLabel");
    qordChordNameLabel.setJustificationType (juce::Justification::centred);
    // Centred in its field; a name too long even when drawn smaller is cut, not squashed.
    qordChordNameLabel.setBorderSize ({});
    qordChordNameLabel.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (qordChordNameLabel);
    // Change messages report later changes only, so the label's first state has to be asked for
    // here.
    showChordMemoryState();
}

void PyxEditor::addChordMemoryFrontPanel()
{
    qordFrontPanel = std::make_unique<PyxQordFrontPanel> (processor, qordPresets, *this,
                                                          [this] { return isChordMemoryPageOpen(); });
    addAndMakeVisible (*qordFrontPanel);
    qordFrontPanel->addChangeListener (this);
    // When the page rescans the preset files, the front panel's chooser is refreshed too, so both
    // offer the same list.
    qordPage->onPresetsRescanned = [this] { qordFrontPanel->presetChooser.refresh(); };
}

void PyxEditor::addDropHighlights()
{
    // Added after the panels and multisample pages, so the highlights lie in front of them when
    // shown.
    samplerDragWindow = std::make_unique<SimplePanel>();
    samplerUIDragWindow = std::make_unique<SimplePanel>();
    addChildComponent (*samplerDragWindow);
    addChildComponent (*samplerUIDragWindow);
    samplerDragWindow->setName ("samplerDragWindow");
    samplerUIDragWindow->setName ("samplerUIDragWindow");
}

void PyxEditor::addOverwriteDialog()
{
    addChildComponent (overwriteDialog);
    overwriteDialog.addChangeListener (this);
    overwriteDialog.setName ("saveAsConfirmOverwriteMSComponent");
}

void PyxEditor::addPresetBar()
{
    presetBar = std::make_unique<PyxPresetBarComponent> (processor, *this);
    presetBar->setName ("PresetBarComponent");
    presetBar->showAbout = [this] { showAboutBox(); };
    presetBar->checkForUpdates = [this] { updateNotifier.checkNow(); };
    presetBar->showSettings = [this]
    {
        // The bar is built well before the display, and the destructor resets the display while
        // the bar still exists, so lcd can be null on both sides of the editor's life.
        if (lcd != nullptr)
            lcd->showTopTab (PyxLcdComponent::settingsTab);
    };
    // Reads the current tab when asked, so the bar follows later tab changes without being told of
    // them.
    presetBar->samplerSlotInView = [this] { return samplers.current; };
    addAndMakeVisible (*presetBar);
}

void PyxEditor::addCopyDialogsAndHoverHelp()
{
    // Both dialogs carry the same component name and so share one place in the skin's layout.
    for (auto* dialog : { &copyWavetableDialog, &copySampleDialog })
    {
        dialog->setName ("copySamplesPopup");
        dialog->addChangeListener (this);
        addChildComponent (*dialog);
    }

    hoverListener = std::make_unique<HoverListener> (*this);
    addMouseListener (hoverListener.get(), true);
}

// A display scale of 1.0 gives false and 1.5 gives true. When no display is found, the flag keeps
// its initial false.
void PyxEditor::checkDisplay()
{
    if (const auto* display = findDisplayFor (getScreenCentre()))
        hiResDisplay = display->scale > 1.0;
}

void PyxEditor::listenToSettings()
{
    settings.addChangeListener (this);
    // Comes before loadSkin, so the skin is loaded with the scale the setting asks for already in
    // uiScale and not with the initial 1.0.
    uiScale = scaleFromSettings (true);
    loadSkin();
    showScaleAskedOnSettingsPage();
    updateAdditionalFolders (false);
}

void PyxEditor::openFirstTabs()
{
    // A kept state replaces the defaults entirely; the first tabs are not turned on beforehand.
    if (processor.editorWindowsState != nullptr)
    {
        restoreWindowState (*processor.editorWindowsState);
        return;
    }

    // Sending the notification makes each button act as if clicked, so the editor hears it as
    // their listener. Each group needs at least one button, because getFirst gives null for an
    // empty array.
    for (auto* group : { &oscillators, &samplers, &lfos, &modEnvelopes, &gEnvelopes })
        group->buttons.getFirst()->setToggleState (true, juce::sendNotification);
}
