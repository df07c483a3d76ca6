/*
 * Builds the controls of one sampler slot and keeps them in step with the slot's samples. Clicks
 * on the sample button and the arrows go out through the std::function callbacks, while clearing
 * and relinking call the synth directly. Sample changes come back as an asynchronous update and
 * filter bypass changes through followBypass; both end in refresh(), which reads the whole state
 * again instead of patching a part of it. tableFileChosen() and oscillatorFileFailed() write the
 * button's text outside that path, so their text lasts until the next refresh() replaces it.
 */
#include "ui/panels/sampler/PyxSamplerOscComponent.h"

#include "core/PyxAudioProcessor.h"
#include "engine/tables/TableFolders.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/panels/PanelControls.h"

namespace
{
using Target = MultiParameterAdjustingParamSlider::ZoneTarget;

// The singular also serves zero: 0 gives "0 sample loaded", 1 gives "1 sample loaded" and 2 gives
// "2 samples loaded".
juce::String countText (int count, const char* what)
{
    return juce::String (count) + " " + (count < 2 ? "sample" : "samples") + " " + what;
}
} // namespace

PyxSamplerOscComponent::PyxSamplerOscComponent (PyxAudioProcessor& p, int index, MultiSamplePatchData& patch,
                                                PyxMultiSamplerOscData& data)
    : processor (p),
      undoManager (&p.undoManager),
      patchData (patch),
      slotData (data),
      oscillatorIndex (index),
      slot (index - PyxAudioProcessor::numMainOscillators),
      filterBypass (patch.firstZone.mixer.filterBypass)
{
    setName ("PyxSamplerOscComponent");

    // The layout applier finds components by name, so a name changed here no longer matches the
    // layout entry written for it.
    arrows.setName ("samplerOscComboBoxArrows");
    addAndMakeVisible (arrows);
    arrows.addListener (this);

    addAndMakeVisible (sampleButton);
    sampleButton.getProperties().set ("textOnColourID", (int) PyxLookAndFeel::waveformNameOnColourId);
    sampleButton.getProperties().set ("textOffColourID", (int) PyxLookAndFeel::waveformNameOffColourId);
    sampleButton.addListener (this);

    auto& zone = patch.firstZone;
    display = std::make_unique<PyxSamplerDisplay> (processor, slot, 0, zone, slotData, true);
    display->setName ("samplerDisplay");
    addAndMakeVisible (*display);
    display->listeners.addIfNotAlreadyThere (this);

    addAndMakeVisible (clearButton);
    clearButton.addListener (this);

    auto& mixer = zone.mixer;
    addZoneKnob (zone.hiPass, "samplerHiPassKnob", Target::hiPass, true);
    startKnob = addZoneKnob (zone.start, "samplerStartKnob", Target::noZoneTarget, true);
    endKnob = addKnob (zone.end, "samplerLoopEndKnob", 0.01, true);
    loopStartKnob = addZoneKnob (zone.loopStart, "samplerLoopStartKnob", Target::noZoneTarget, true);
    crossfadeKnob = addZoneKnob (zone.xFade, "samplerXFadeKnob", Target::noZoneTarget, true);
    panKnob = addKnob (mixer.pan, "samplerPanKnob", 0.01, true);
    filterMixKnob = addZoneKnob (mixer.filter, "samplerFilterMixKnob", Target::filter, true);
    addSwitch ("samplerFilterBypassButton", filterBypass);
    // The panel listens to the parameter besides giving it a switch, so that the filter mix knob
    // follows a bypass changed from elsewhere, such as automation or undo.
    filterBypass->addListener (this);
    gainKnob = addKnob (mixer.oscGain, "samplerGainKnob", 0.01, true);
    velocityKnob = addZoneKnob (mixer.velocity, "samplerVelocitySensitivityKnob", Target::velocity, false);
    keyTrackKnob = addZoneKnob (mixer.keyTrack, "samplerKeyTrackAmountKnob", Target::keyTrack, false);
    addKnob (mixer.vco, "samplerVcoKnob", 1.0, false);
    octaveKnob = addZoneKnob (mixer.octave, "samplerOctaveKnob", Target::octave, false);
    semiKnob = addZoneKnob (mixer.semi, "samplerSemiKnob", Target::semi, false);
    fineKnob = addZoneKnob (mixer.fine, "samplerFineKnob", Target::fine, false);

    // addZoneKnob() configures its knobs with steps of 0.01; these three keep their minimum and
    // maximum but move in whole steps.
    for (auto* knob : { octaveKnob, semiKnob, fineKnob })
        knob->setRange (knob->getMinimum(), knob->getMaximum(), 1.0);

    reverseButton = addSwitch ("samplerReverseButton", zone.reverse);
    retriggerButton = addSwitch ("samplerRetrigButton", mixer.retrig);
    loopButton = addSwitch ("samplerLoopButton", zone.loop);

    // Brings clicks on the veil to mouseDown(). The veil is added hidden, and refresh() alone
    // decides when it shows.
    fileMissing.addMouseListener (this, false);
    addChildComponent (fileMissing);

    slotData.listeners.add (this);

    processor.synth.addListenerWithInitialPaths (this);
    // Must stay after the controls are built, because it uses the display, the filter mix knob and
    // the pointers that showPresentation() walks. The callbacks are still empty at this point, so
    // this first pass selects nothing in the browser.
    refresh();
}

PyxSamplerOscComponent::~PyxSamplerOscComponent()
{
    // The sources of updates are disconnected before cancelPendingUpdate(); in the reverse order a
    // sample change arriving in between could queue a new update for a panel that is being
    // destroyed.
    processor.synth.removeListener (this);
    slotData.listeners.remove (this);

    pyx::controls::stopListening (*filterBypass, *this);
    cancelPendingUpdate();
    display->listeners.removeAllInstancesOf (this);
    arrows.removeListener (this);
    sampleButton.removeListener (this);
    clearButton.removeListener (this);
    fileMissing.removeMouseListener (this);
}

// The knobs array takes ownership of the new knob. The returned pointer is only borrowed and stays
// valid as long as the panel keeps that array unchanged.
ParamSlider* PyxSamplerOscComponent::addKnob (PluginParameter* parameter, const juce::String& name, double interval,
                                              bool popup)
{
    return knobs.add (pyx::panels::makeKnob (parameter, name, interval, undoManager, *this, popup).release());
}

// Differs from addKnob() in that the slider also receives the patch and a zone target, and that
// its step is fixed at 0.01. Ownership is the same.
ParamSlider* PyxSamplerOscComponent::addZoneKnob (PluginParameter* parameter, const juce::String& name, int zoneTarget,
                                                  bool popup)
{
    auto* knob = knobs.add (new MultiParameterAdjustingParamSlider (parameter, undoManager, patchData, zoneTarget));
    pyx::panels::configureKnob (*knob, name, 0.01, *this, popup);
    return knob;
}

ParamButton* PyxSamplerOscComponent::addSwitch (const juce::String& name, PluginParameter* parameter)
{
    return switches.add (pyx::panels::makeSwitch (name, parameter, undoManager, *this).release());
}

juce::String PyxSamplerOscComponent::makeInfoText (int loaded, int missing)
{
    // Zero counts as well, so (0, 0), (0, 1) and (1, 1) all give an empty text. (2, 1) passes and
    // gives "2 samples loaded ; 1 sample missing !"; (2, 0) leaves out the second half.
    if (loaded <= 1 && missing <= 1)
        return {};

    auto text = countText (loaded, "loaded");

    if (missing >= 1)
        text << " ; " << countText (missing, "missing !");

    return text;
}

void PyxSamplerOscComponent::buttonClicked (juce::Button* button)
{
    if (button == &sampleButton && onShowBrowser)
        onShowBrowser (oscillatorIndex);
    else if (button == &clearButton)
        processor.synth.removeZoneSample (slot, 0);
}

void PyxSamplerOscComponent::navigationArrowClicked (NavigationArrowsComp*, bool isLeft)
{
    if (onStepTable)
        onStepTable (oscillatorIndex, isLeft ? -1 : 1);
}

void PyxSamplerOscComponent::infoButtonClicked()
{
    if (onShowMapper)
        onShowMapper (oscillatorIndex);
}

void PyxSamplerOscComponent::tableFileChosen (int index, const juce::File& file)
{
    // Reports for other oscillators are ignored, and so is a path that is not an existing file,
    // which leaves the current text standing.
    if (index == oscillatorIndex && file != juce::File() && file.existsAsFile())
        setButtonText (file.getFileNameWithoutExtension());
}

void PyxSamplerOscComponent::oscillatorFileFailed (int index, const juce::String& path)
{
    if (index == oscillatorIndex)
        setButtonText (pyx::panels::makeLoadFailedText (path));
}

void PyxSamplerOscComponent::setButtonText (const juce::String& text)
{
    if (sampleButton.getButtonText() != text)
        sampleButton.setButtonText (text);
}

// Counts zones that have no table and zones whose table's file is no longer on disk, so a zone can
// count as missing although its table is in memory. The caller must hold the sampler table lock
// while the zones are walked, as refresh() does.
int PyxSamplerOscComponent::countMissingZones() const
{
    int missing = 0;

    for (auto* zone : slotData.zones)
    {
        const auto table = zone->getTable();
        missing += table == nullptr || ! table->getFile().existsAsFile() ? 1 : 0;
    }

    return missing;
}

void PyxSamplerOscComponent::refresh()
{
    auto& synth = processor.synth;
    juce::String infoText;
    PyxSamplerTable::Ptr table;
    auto multisample = false;
    {
        // A state read may rebuild the zones on the host's thread meanwhile.
        const juce::ScopedLock rebuilding (synth.sharedWavetables->getSamplerTableLock());
        // Whatever depends on the zones is read inside this block. The table is copied out as a
        // Ptr, so that its file name can still be read once the lock is released.
        infoText = makeInfoText (slotData.getNumLoadedZones(), countMissingZones());
        table = slotData.findZone (0) != nullptr ? slotData.findZone (0)->getTable() : PyxSamplerTable::Ptr();
        multisample = synth.isMultiSampleSlot (slot);
    }

    display->setInfoText (infoText);

    const auto storedPath = synth.getSamplerOscFile (slot);
    const auto storedFile = storedPath.isNotEmpty() ? PyxSynth::resolveTablePath (storedPath) : juce::File();

    juce::String name ("None");
    auto missing = false;

    // A loaded table names the button: "Kick.wav" shows as "Kick". With no table, a stored path
    // that no longer exists shows as "Kick.wav" and raises the veil. A path that exists but has no
    // table leaves "None", and a patch extension containing "MSPr", in any case, never raises the
    // veil.
    if (table != nullptr)
        name = table->getFile().getFileNameWithoutExtension();
    else if (storedPath.isNotEmpty() && ! storedFile.isDirectory() && ! storedFile.exists()
             && ! storedFile.getFileExtension().containsIgnoreCase ("MSPr"))
    {
        missing = true;
        name = storedFile.getFileName();
    }

    fileMissing.setVisible (missing);
    showPresentation (multisample);

    // For a multisample the name of the stored file replaces whatever was chosen above, even when
    // zone 0 has a table of its own. An empty stored path gives an empty name and so the "Browser"
    // text.
    if (multisample)
    {
        name = storedFile.getFileNameWithoutExtension();

        if (name.isNotEmpty() && onSelectInBrowser)
            onSelectInBrowser (oscillatorIndex, storedPath);

        if (name.isEmpty())
            name = "Browser";
    }

    setButtonText (name);
    filterMixKnob->setEnabled (! filterBypass->isOn());
}

void PyxSamplerOscComponent::showPresentation (bool multisample)
{
    // A multisample greys out the four sample position knobs but leaves them in place, while the
    // controls in the second list disappear altogether.
    for (auto* knob : { startKnob, endKnob, loopStartKnob, crossfadeKnob })
        knob->setEnabled (! multisample);

    // The casts give the braced list a single element type; without them the mix of slider, button
    // and image button pointers would not compile.
    for (juce::Component* control : { static_cast<juce::Component*> (velocityKnob), static_cast<juce::Component*> (keyTrackKnob),
                                      static_cast<juce::Component*> (reverseButton),
                                      static_cast<juce::Component*> (retriggerButton),
                                      static_cast<juce::Component*> (loopButton), static_cast<juce::Component*> (&clearButton) })
        control->setVisible (! multisample);
}

void PyxSamplerOscComponent::mouseDown (const juce::MouseEvent& e)
{
    // The panel's own clicks arrive here too, so anything that did not start on the veil is
    // dropped.
    if (e.originalComponent != &fileMissing)
        return;

    // The chooser is a member because it has to outlive this call: launchAsync() returns at once
    // and the dialog goes on using the object.
    relinkChooser = std::make_unique<juce::FileChooser> ("Please choose sample file to load...", getWavesFolder(),
                                                         "*.wav;*.aif;*.aiff", true);
    // The panel can be deleted while the dialog is open. The SafePointer then turns null and the
    // callback does nothing.
    juce::Component::SafePointer<PyxSamplerOscComponent> self (this);
    relinkChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                [self] (const juce::FileChooser& chooser)
                                {
                                    if (auto* panel = self.getComponent())
                                        panel->relinkChosen (chooser.getResult());
                                });
}

void PyxSamplerOscComponent::relinkChosen (const juce::File& file)
{
    // A cancelled dialog returns an empty File, which fails this test, so the present sample
    // stays.
    if (file.existsAsFile())
        processor.synth.loadSamplerFile (slot, file.getFullPathName());
}

void PyxSamplerOscComponent::resized()
{
    // With 408 × 108 the inner area is 400 × 100. The top strip takes 15, with 50 at its right for
    // retrigger and 342 for the sample button. After a gap of 4, 81 remain, so the first row is 81
    // / 2 - 4 = 36 high. The jmin and jmax calls keep sizes from going negative in a very small
    // panel.
    auto area = getLocalBounds().reduced (4);
    auto top = area.removeFromTop (juce::jmin (15, area.getHeight()));
    retriggerButton->setBounds (top.removeFromRight (juce::jmin (50, top.getWidth())));
    sampleButton.setBounds (top.getX() + 4, top.getY(), juce::jmax (0, area.getWidth() - 50 - 8), top.getHeight());

    area.removeFromTop (juce::jmin (4, area.getHeight()));
    const auto rowHeight = juce::jmax (0, juce::jmin (area.getHeight(), area.getHeight() / 2 - 4));
    auto row = area.removeFromTop (rowHeight);
    // Seven knobs share eight columns, so the last eighth of the row stays free: at a width of 400
    // each knob gets 50.
    const auto column = area.getWidth() / 8;

    for (auto* knob : { panKnob, filterMixKnob, gainKnob, startKnob, endKnob, loopStartKnob, crossfadeKnob })
        knob->setBounds (row.removeFromLeft (juce::jmin (column, row.getWidth())));

    area.removeFromTop (juce::jmin (4, area.getHeight()));
    // The second row borrows its x positions from the first, so the loop above must have run
    // already. The three tuning knobs then divide what lies right of the filter mix knob, 300 / 3
    // = 100 each in the example.
    keyTrackKnob->setBounds (panKnob->getX(), area.getY(), panKnob->getWidth(), area.getHeight());
    velocityKnob->setBounds (filterMixKnob->getX(), area.getY(), filterMixKnob->getWidth(), area.getHeight());
    auto rest = area.withLeft (filterMixKnob->getRight());
    const auto third = rest.getWidth() / 3;

    for (auto* knob : { octaveKnob, semiKnob, fineKnob })
        knob->setBounds (rest.removeFromLeft (juce::jmin (third, rest.getWidth())));
}
