/*
 * Builds one oscillator's panel of knobs, switches, source and wave toggles, waveform display and
 * table button, and keeps it in step with the loaded table. The constructor binds the controls to
 * the oscillator's parameters, registers for table and synth callbacks, and ends with refresh(),
 * which sets whatever depends on the table or the filter bypass. Clicks on the table button and
 * the arrows go out through onShowBrowser and onStepTable. The button's text also reports
 * progress: "Loading..." from tableFileChosen(), a failure text from oscillatorFileFailed(), and
 * the table's name from refresh().
 */
#include "ui/panels/oscillators/PyxWavetableOscComponent.h"

#include "core/PyxAudioProcessor.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/panels/PanelControls.h"

namespace
{
void prepareTab (std::array<StripImageToggle, 3>& toggles, const juce::StringArray& names, juce::Component& panel)
{
    for (size_t i = 0; i < toggles.size(); ++i)
    {
        toggles[i].setName (names[(int) i]);
        toggles[i].setClickingTogglesState (true);
        toggles[i].setTriggeredOnMouseDown (true);
        panel.addAndMakeVisible (toggles[i]);
    }
}

juce::Array<juce::Button*> buttonsOf (std::array<StripImageToggle, 3>& toggles)
{
    return { &toggles[0], &toggles[1], &toggles[2] };
}
} // namespace

PyxWavetableOscComponent::PyxWavetableOscComponent (PyxAudioProcessor& p, int index, OscParameters& parameters,
                                                    PyxWavetableOscData& oscData)
    : processor (p),
      undoManager (&p.undoManager),
      data (oscData),
      oscillatorIndex (index),
      filterBypass (parameters.mixer.filterBypass),
      fmSourceToggles { StripImageToggle ({}), StripImageToggle ({}), StripImageToggle ({}) },
      subWaveToggles { StripImageToggle ({}), StripImageToggle ({}), StripImageToggle ({}) }
{
    setName ("PyxWavetableOscComponent");

    arrows.setName ("oscWavetableComboBoxArrows");
    addAndMakeVisible (arrows);
    arrows.addListener (this);

    addAndMakeVisible (tableButton);
    tableButton.getProperties().set ("textOnColourID", (int) PyxLookAndFeel::waveformNameOnColourId);
    tableButton.getProperties().set ("textOffColourID", (int) PyxLookAndFeel::waveformNameOffColourId);
    tableButton.addListener (this);

    display = std::make_unique<PyxWavetableDisplay> (processor, index, parameters, data);
    display->setName ("wavetableDisplay");
    addAndMakeVisible (*display);

    const auto prefix = "osc" + juce::String (index + 1);
    prepareTab (fmSourceToggles, { prefix + "FMSourceOsc2Button", prefix + "FMSourceOsc3Button", prefix + "FMSourceSubButton" },
                *this);
    // Index 0 shows the first two sources, index 1 the last two and index 2 only the last one.
    // This has to follow prepareTab(), which makes all three visible.
    fmSourceToggles[0].setVisible (index == 0);
    fmSourceToggles[1].setVisible (index <= 1);
    fmSourceToggles[2].setVisible (index >= 1);

    for (size_t i = 0; i < fmSourceTitles.size(); ++i)
    {
        auto& title = fmSourceTitles[i];
        // The title takes its name from its toggle: "osc1FMSourceOsc2Button" gives
        // "osc1FMSourceOsc2Title".
        title.setName (fmSourceToggles[i].getName().replace ("Button", "Title"));
        title.setInterceptsMouseClicks (false, false);
        addChildComponent (title);
        // isVisible() returns the toggle's own flag, whether or not the panel is on screen, so it
        // can be copied during construction.
        title.setVisible (fmSourceToggles[i].isVisible());
    }
    fmSourceTab = std::make_unique<ParamTab> (buttonsOf (fmSourceToggles), parameters.FMsource, 111, undoManager);

    prepareTab (subWaveToggles, { "subSquareButton", "subTriangleButton", "subSineButton" }, *this);
    subWaveTab = std::make_unique<ParamTab> (buttonsOf (subWaveToggles), parameters.subType, 222, undoManager);

    for (auto* indicator : { &hdIndicator, &threeDIndicator })
    {
        addAndMakeVisible (*indicator);
        indicator->setInterceptsMouseClicks (false, false);
    }

    auto& mixer = parameters.mixer;
    // Pointers are kept for the morph, phase and filter mix knobs because refresh() shows, hides
    // or disables them later. Morph and phase take turns, depending on whether the table is 3D.
    morphKnob = addKnob (parameters.morph, "morphKnob", 0.001);
    addChildComponent (morphTitle);
    phaseKnob = addKnob (parameters.phase, "phaseKnob", 0.001);
    addAndMakeVisible (phaseTitle);
    addKnob (parameters.pulseWidth, "pulseWidthKnob", 0.001);
    addKnob (parameters.sync, "syncKnob", 0.001);
    addKnob (parameters.FMamount, "fmKnob", 0.01);
    addKnob (parameters.numVoices, "numVoicesKnob", 1.0);
    addKnob (parameters.detune, "detuneKnob", 0.01);
    addKnob (parameters.shape, "shapeKnob", 0.01);
    addKnob (parameters.sub, "subKnob", 0.01);
    addKnob (parameters.width, "widthKnob", 0.01);
    addKnob (mixer.pan, "panKnob", 0.01);
    filterMixKnob = addKnob (mixer.filter, "filterMixKnob", 0.01);
    filterBypassButton = pyx::panels::makeSwitch ("filterBypassButton", filterBypass, undoManager, *this);
    // refresh() takes the enabled state of the filter mix knob from this parameter, so the panel
    // has to hear of its changes.
    filterBypass->addListener (this);

    addKnob (mixer.oscGain, "oscGainKnob", 0.01);
    addKnob (mixer.velocity, "velocitySensitivityKnob", 0.01, false);
    addKnob (parameters.morphVelocity, "morphVelocitySensitivityKnob", 0.01, false);
    addKnob (mixer.keyTrack, "keyTrackAmountKnob", 0.01, false);
    addKnob (mixer.vco, "vcoKnob", 1.0, false);
    addKnob (mixer.octave, "octaveKnob", 1.0, false);
    addKnob (mixer.semi, "semiKnob", 1.0, false);
    addKnob (mixer.fine, "fineKnob", 1.0, false);
    retriggerButton = pyx::panels::makeSwitch ("oscRetrigButton", mixer.retrig, undoManager, *this);

    {
        // Registering before the final refresh() means that a table set earlier is read there and
        // a later one is announced to the listener.
        const juce::ScopedLock sl (data.lock);
        data.listeners.addIfNotAlreadyThere (this);
    }

    processor.synth.addListenerWithInitialPaths (this);
    // Has to stay last: it dereferences the morph, phase and filter mix knobs created above.
    refresh();
}

PyxWavetableOscComponent::~PyxWavetableOscComponent()
{
    // The synth, the table data and the bypass parameter are disconnected before the pending
    // update is cancelled, so none of them can ask for a new one afterwards.
    processor.synth.removeListener (this);

    {
        const juce::ScopedLock sl (data.lock);
        data.listeners.removeAllInstancesOf (this);
    }

    pyx::controls::stopListening (*filterBypass, *this);
    cancelPendingUpdate();
    arrows.removeListener (this);
    tableButton.removeListener (this);
}

ParamSlider* PyxWavetableOscComponent::addKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                                bool popup)
{
    // knobs takes ownership of the released pointer. The pointer returned to the caller is for
    // access only and must not be deleted.
    return knobs.add (pyx::panels::makeKnob (parameter, name, interval, undoManager, *this, popup).release());
}

void PyxWavetableOscComponent::buttonClicked (juce::Button* button)
{
    // Both outgoing callbacks are optional: while one is unset, its click does nothing.
    if (button == &tableButton && onShowBrowser)
        onShowBrowser (oscillatorIndex);
}

void PyxWavetableOscComponent::navigationArrowClicked (NavigationArrowsComp*, bool isLeft)
{
    if (onStepTable)
        onStepTable (oscillatorIndex, isLeft ? -1 : 1);
}

// A step onto the table already playing loads nothing, and no table will
// arrive to replace "Loading...": the button names the table at once.
void PyxWavetableOscComponent::tableFileChosen (int index, const juce::File& file)
{
    // Another oscillator's index, an empty file or a path with no file behind it leaves the
    // button's text as it was.
    if (index != oscillatorIndex || file == juce::File() || ! file.existsAsFile())
        return;

    if (processor.synth.playsWavetable (index, file.getFullPathName()))
        refresh();
    else
        setButtonText ("Loading...");
}

void PyxWavetableOscComponent::oscillatorFileFailed (int index, const juce::String& path)
{
    // The failure text stays until something else writes to the button, such as a refresh() that
    // puts back the name of the table in data.
    if (index == oscillatorIndex)
        setButtonText (pyx::panels::makeLoadFailedText (path).toUpperCase());
}

void PyxWavetableOscComponent::setButtonText (const juce::String& text)
{
    if (tableButton.getButtonText() != text)
        tableButton.setButtonText (text);
}

void PyxWavetableOscComponent::refresh()
{
    // The counted pointer is copied under the lock and used after it is released: the copy keeps
    // the table alive even if the data moves on to another one, and no component is touched while
    // the lock is held.
    PyxWavetable::Ptr table;
    {
        const juce::ScopedLock sl (data.lock);
        table = data.wavetable;
    }

    juce::String name ("None");
    // Without a table the phase knob shows, as for any table that is not 3D.
    const auto is3D = table != nullptr && table->isThreeD();
    morphKnob->setVisible (is3D);
    morphTitle.setVisible (is3D);
    phaseKnob->setVisible (! is3D);
    phaseTitle.setVisible (! is3D);

    if (table != nullptr)
    {
        const auto file = table->getFile();
        name = file.getFileNameWithoutExtension();
        // Only the name of the folder directly above the file counts, in exactly this case:
        // "HD/Saw.wav" lights the indicator while hdTables is on, "HD/Bright/Saw.wav" does not.
        const auto hd = processor.synth.hdTables && file.getParentDirectory().getFileName() == "HD";
        hdIndicator.setToggleState (hd, juce::dontSendNotification);
        threeDIndicator.setToggleState (is3D, juce::dontSendNotification);
    }

    // "Saw.wav" shows as "SAW" and a missing table as "NONE". This also replaces an earlier
    // "Loading..." or failure text.
    setButtonText (name.toUpperCase());
    // With the bypass on, the filter mix knob is disabled but stays visible.
    filterMixKnob->setEnabled (! filterBypass->isOn());
}
