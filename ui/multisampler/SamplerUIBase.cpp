/*
 * Runs the controls of a multisampler page: it binds one zone's parameters to knobs and switches,
 * writes edits back and follows played notes. showZone fills zoneParameters, which the handlers
 * index by ZoneParameter, so the control, name and range arrays must keep that order. An edit goes
 * to the bound parameter first and then, with two or more rows selected, to the selection by name.
 * Notes are queued by the keyboard callbacks and handled on a timer, which afterwards runs any
 * pending sort.
 */
#include "ui/multisampler/SamplerUIBase.h"

#include "core/dsp/NoteNames.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"
#include "core/parameters/IntParameter.h"
#include "ui/controls/parameters/ModifyParamAction.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"

// The name under which a bound parameter's edit reaches every selected zone.
const char* SamplerUIBase::getEditName (ZoneParameter which)
{
    static const char* const names[] { "octaveParam", "semiParam", "fineParam", "velTrackParam", "keyTrackParam",
                                       "MSpanParam", "widthParam", "loopParam", "reverseParam", "retrigParam",
                                       "oneShotParam", "noteOffParam" };
    // An index outside the table is clamped, so it yields the first or last name instead of
    // reading past the array.
    return names[juce::jlimit (0, numZoneParameters - 1, (int) which)];
}

namespace
{
// A zone knob runs in whole steps over its own range, which spans its
// parameter's whole normalised range; a double-click or alt-click sets
// backTo. In the order of SamplerUIBase::ZoneParameter.
struct KnobRange
{
    double minimum, maximum, backTo;

    // The two conversions undo each other. For the octave knob 0.5 gives -3 + 0.5 * 6 = 0, and 0
    // gives 3 / 6 = 0.5 again.
    double fromNormalised (float normalised) const { return minimum + (double) normalised * (maximum - minimum); }
    float toNormalised (double value) const { return (float) ((value - minimum) / (maximum - minimum)); }
};

// Needs one entry for each knob, as the loops that run up to loop read it by index without a
// further check.
constexpr KnobRange knobRanges[] {
    { -3.0, 3.0, 0.0 },   // octave
    { -7.0, 7.0, 0.0 },   // semi
    { -99.0, 99.0, 0.0 }, // fine
    { 0.0, 100.0, 100.0 }, // velocity sensitivity
    { 0.0, 100.0, 100.0 }, // key track
    { 0.0, 100.0, 50.0 },  // pan
    { 0.0, 100.0, 100.0 }, // width
};
} // namespace

SamplerUIBase::SamplerUIBase (PyxAudioProcessor& processorToUse)
    : processor (processorToUse),
      octaveKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      semiKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      fineKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      velocitySensitivityKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      keyTrackKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      panKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox),
      widthKnob (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox)
{
    closeButton.setName ("MultisamplerMapperCloseButton");
    closeButton.setTriggeredOnMouseDown (true);

    for (juce::Button* button : { static_cast<juce::Button*> (&closeButton), static_cast<juce::Button*> (&importButton),
                                  static_cast<juce::Button*> (&clearButton), static_cast<juce::Button*> (&saveButton) })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    addKnob (octaveKnob, "MultisamplerEditorOctaveKnob");
    addKnob (semiKnob, "MultisamplerEditorSemiKnob");
    addKnob (fineKnob, "MultisamplerEditorFineKnob");
    addKnob (velocitySensitivityKnob, "MultisamplerEditorVelocitySensitivityKnob");
    addKnob (keyTrackKnob, "MultisamplerEditorKeyTrackAmountKnob");
    addKnob (panKnob, "MultisamplerEditorPanKnob");
    addKnob (widthKnob, "MultisamplerEditorWidthKnob");

    // loop is the first switch after the knobs in ZoneParameter, so counting up to it visits the
    // knobs and findKnob cannot return null here.
    for (int i = 0; i < loop; ++i)
    {
        const auto& range = knobRanges[i];
        auto& knob = *findKnob ((ZoneParameter) i);
        knob.setRange (range.minimum, range.maximum, 1.0);
        knob.setDoubleClickReturnValue (true, range.backTo, juce::ModifierKeys::altModifier);
    }

    // The button flips its own state before it reports the click, so toggleClicked can read the
    // new state from it.
    for (auto* toggle : { &reverseToggle, &retrigToggle, &loopToggle, &oneShotToggle, &noteOffToggle })
        toggle->setClickingTogglesState (true);

    for (juce::Button* button : { static_cast<juce::Button*> (&reverseToggle), static_cast<juce::Button*> (&retrigToggle),
                                  static_cast<juce::Button*> (&loopToggle), static_cast<juce::Button*> (&removeZoneButton),
                                  static_cast<juce::Button*> (&oneShotToggle), static_cast<juce::Button*> (&noteOffToggle) })
    {
        addAndMakeVisible (*button);
        button->addListener (this);
    }

    for (auto* label : { &fileNameLabel, &sampleRateLabel, &bitDepthLabel, &rootNoteLabel, &midiLearnLabel })
        addAndMakeVisible (*label);

    midiLearnLabel.setColour (juce::Label::textColourId, juce::Colour (0xffff0000));
    midiLearnLabel.setText ({}, juce::dontSendNotification);

    // Ten ticks a second: this is the longest usual wait before a queued note shows, and the unit
    // in which the sort delay counts.
    startTimer (100);
}

SamplerUIBase::~SamplerUIBase()
{
    stopTimer();
    // The parameters hold a pointer to this object as their listener, so it has to be taken out
    // before the object goes.
    stopListeningToZoneParameters();
}

// The slots' listener lists change under the loader's sample-table lock, as
// the loader thread walks them when it installs a table.
void SamplerUIBase::listenToSlots (PyxMultisamplerDataSource::Listener& page)
{
    // Builds a chain in two links: the slot tells its data source, and the data source tells the
    // page. Every entry of dataSources must exist by now, as none is checked.
    for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
    {
        dataSources[(size_t) s]->addListener (&page);
        processor.synth.samplerSlots[(size_t) s].listeners.add (dataSources[(size_t) s].get());
    }
}

// Undoes listenToSlots and needs the same page and the same data sources. The destructor does not
// call it, so whoever registered a page must also remove it.
void SamplerUIBase::stopListeningToSlots (PyxMultisamplerDataSource::Listener& page)
{
    for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
    {
        dataSources[(size_t) s]->removeListener (&page);
        processor.synth.samplerSlots[(size_t) s].listeners.remove (dataSources[(size_t) s].get());
    }
}

// Compares addresses, not contents; -1 means the source belongs to none of the slots.
int SamplerUIBase::findSlotOf (const PyxMultisamplerDataSource& source) const
{
    for (int s = 0; s < PyxAudioProcessor::numSamplerSlots; ++s)
        if (dataSources[(size_t) s].get() == &source)
            return s;

    return -1;
}

// Gives 0 both when there is no data source and when the row has no zone, so a caller cannot tell
// these cases from the first zone.
int SamplerUIBase::findCurrentRowZone() const
{
    const auto* source = getCurrentDataSource();
    return source != nullptr ? juce::jmax (0, source->getZoneOfRow (source->getCurrentRowInRange())) : 0;
}

void SamplerUIBase::addKnob (StripImageSlider& knob, const juce::String& name)
{
    knob.setName (name);
    addAndMakeVisible (knob);
    knob.addListener (this);
}

PluginParameter* SamplerUIBase::findZoneParameterOf (const juce::Component& control, int row) const
{
    // In the order of ZoneParameter.
    const juce::Component* const controls[] { &octaveKnob, &semiKnob, &fineKnob, &velocitySensitivityKnob,
                                              &keyTrackKnob, &panKnob, &widthKnob, &loopToggle, &reverseToggle,
                                              &retrigToggle, &oneShotToggle, &noteOffToggle };
    const auto* found = std::find (std::begin (controls), std::end (controls), &control);
    const auto* source = getCurrentDataSource();

    if (found == std::end (controls) || source == nullptr)
        return nullptr;

    // Here row counts from one, while the data source counts from zero. The parameter is looked up
    // by name in that row's zone, so the row need not be the one bound to the controls.
    auto& zone = source->getRowZoneParameters (row - 1);
    return PyxMultisamplerDataSource::findNamedZoneParameter (zone, getEditName ((ZoneParameter) (found - std::begin (controls))));
}

// Null for a switch; showBoundValues relies on this to tell knobs from switches.
juce::Slider* SamplerUIBase::findKnob (ZoneParameter which) noexcept
{
    juce::Slider* knobs[] { &octaveKnob, &semiKnob, &fineKnob, &velocitySensitivityKnob, &keyTrackKnob, &panKnob, &widthKnob };
    return which < loop ? knobs[which] : nullptr;
}

//==============================================================================
// Binding a zone.

void SamplerUIBase::showZone (int, int, SamplerZoneParameters& zone, PyxSamplerTable::Ptr sample)
{
    auto& mixer = zone.mixer;
    // This overwrites the previous zone's pointers without removing their listeners, so
    // stopListeningToZoneParameters or dropZoneParameters has to come first. Listening to the new
    // zone is a separate call, listenToZoneParameters.
    zoneParameters = { mixer.MSoctave, mixer.MSsemi, mixer.MSfine, mixer.velocity, mixer.keyTrack, mixer.MSpan,
                       mixer.MSwidth, zone.loop, zone.reverse, mixer.retrig, mixer.onShot, mixer.noteOff };

    showBoundValues();

    const bool hasSample = sample != nullptr;
    // A zone without a root key parameter is shown with key 60.
    const auto rootKey = zone.rootKey != nullptr ? (int) zone.rootKey->getValue() : 60;
    fileNameLabel.setText ("Name: " + (hasSample ? sample->getLoadedFile().getFileName() : juce::String()), juce::dontSendNotification);
    sampleRateLabel.setText (hasSample ? makeRateText (sample->getSampleRate()) : "Rate: ", juce::dontSendNotification);
    bitDepthLabel.setText (hasSample ? makeDepthText (sample->getBitsPerSample()) : "Depth: ", juce::dontSendNotification);
    rootNoteLabel.setText (hasSample ? makeRootText (rootKey) : "Root: ", juce::dontSendNotification);
    midiLearnLabel.setText (hasSample ? makeLearnText() : juce::String(), juce::dontSendNotification);
}

juce::String SamplerUIBase::makeRateText (double sampleRate)
{
    // The cast drops any fraction of a hertz before the division, so 44100.7 reads as 44.1 kHz.
    return "Rate: " + juce::String ((double) (int) sampleRate / 1000.0) + " kHz";
}

juce::String SamplerUIBase::makeDepthText (int bitsPerSample)
{
    return "Depth: " + juce::String (bitsPerSample) + " bit";
}

juce::String SamplerUIBase::makeRootText (int rootKey)
{
    return "Root: " + getNoteName (rootKey);
}

juce::String SamplerUIBase::makeLearnText()
{
    if (! multisamplerMidiLearn)
        return {};

    const char* const targets[] { "Learn: K-", "Learn: K+", "Learn: RK" };
    // The index has the meaning noteStarted gives it: 0 sets the low key, 1 the high key, 2 the
    // root key. Any other target shows no text.
    return juce::isPositiveAndBelow (multisamplerLearnTarget, 3) ? targets[multisamplerLearnTarget] : "";
}

void SamplerUIBase::listenToZoneParameters()
{
    for (auto* parameter : zoneParameters)
        if (parameter != nullptr)
            parameter->addListener (this);
}

void SamplerUIBase::stopListeningToZoneParameters()
{
    for (auto* parameter : zoneParameters)
        if (parameter != nullptr)
            pyx::controls::stopListening (*parameter, *this);
}

// The order matters: once the array is cleared, the pointers needed to stop listening are gone.
// With null entries the controls' handlers do nothing until a zone is bound again.
void SamplerUIBase::dropZoneParameters()
{
    stopListeningToZoneParameters();
    zoneParameters.fill (nullptr);
}

//==============================================================================
// Edits from the controls.

int SamplerUIBase::countSelectedRows() const
{
    const auto* source = getCurrentDataSource();
    return source != nullptr ? source->getSelectedRows().size() : 0;
}

void SamplerUIBase::applyToSelectedZones (const juce::String& editName, float normalised)
{
    auto* source = getCurrentDataSource();

    // With fewer than two rows selected there is nothing to spread, as the caller has already
    // written the bound parameter.
    if (source == nullptr || editName.isEmpty() || source->getSelectedRows().size() < 2)
        return;

    source->applyToSelection = true;
    source->setSelectedZonesParameter (editName, normalised, 0.0f);
}

void SamplerUIBase::sliderValueChanged (juce::Slider* slider)
{
    // Held from the look-up in zoneParameters to the last use of the parameter, as in
    // toggleClicked and showBoundValues, so that a rebuild under this lock cannot come in between.
    const juce::ScopedLock rebuilding (getZoneRebuildLock());

    for (int i = 0; i < loop; ++i)
    {
        const auto which = (ZoneParameter) i;

        if (slider != findKnob (which) || zoneParameters[(size_t) i] == nullptr)
            continue;

        auto& parameter = *zoneParameters[(size_t) i];
        PluginParameter::ModifyParamAction::apply (parameter, knobRanges[i].toNormalised (slider->getValue()), nullptr);
        // The value is read back from the parameter, so the other zones receive what it now holds
        // and not the knob's raw position.
        applyToSelectedZones (getEditName (which), parameter.getValue());
        return;
    }
}

void SamplerUIBase::setSwitch (ZoneParameter which, bool on)
{
    // Starts at loop, so the index is which - loop. The state is set without a notification, as it
    // would otherwise come back as a click and run the rules again.
    juce::Button* toggles[] { &loopToggle, &reverseToggle, &retrigToggle, &oneShotToggle, &noteOffToggle };

    if (which >= loop)
        toggles[which - loop]->setToggleState (on, juce::dontSendNotification);
}

void SamplerUIBase::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
    {
        if (onClose)
            onClose();
    }
    else if (button == &clearButton)
    {
        // The box returns at once and is answered later, when the page may be gone. The weak
        // reference turns a late answer into nothing; the two menus below do the same.
        juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, "Clear All Samples", "Are you sure?",
                                            "OK", "Cancel", this,
                                            juce::ModalCallbackFunction::create ([safe = juce::WeakReference<SamplerUIBase> (this)] (int result)
                                            {
                                                if (safe != nullptr)
                                                    safe->clearAllAnswered (result != 0);
                                            }));
    }
    else if (button == &saveButton)
    {
        buildSaveMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&saveButton),
                                       [safe = juce::WeakReference<SamplerUIBase> (this)] (int result)
                                       {
                                           if (safe != nullptr)
                                               safe->saveMenuChosen (result);
                                       });
    }
    else if (button == &importButton)
    {
        buildImportMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&importButton),
                                         [safe = juce::WeakReference<SamplerUIBase> (this)] (int result)
                                         {
                                             if (safe != nullptr)
                                                 safe->importMenuChosen (result);
                                         });
    }
    else
    {
        toggleClicked (button);
    }
}

// The switches' rules: a loop cannot run under one-shot; one-shot off ends
// note-off; note-off on needs one-shot and no loop.
void SamplerUIBase::toggleClicked (juce::Button* button)
{
    juce::Button* toggles[] { &loopToggle, &reverseToggle, &retrigToggle, &oneShotToggle, &noteOffToggle };
    const auto found = std::find (std::begin (toggles), std::end (toggles), button);

    if (found == std::end (toggles))
        return;

    // Turns the place in the array into a ZoneParameter: the retrigger switch is at place 2, so
    // with seven knobs before loop it becomes 7 + 2 = 9.
    const auto which = (ZoneParameter) (loop + (int) (found - std::begin (toggles)));
    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    auto* parameter = zoneParameters[(size_t) which];

    if (parameter == nullptr)
        return;

    // Writes the parameter and its switch together, so a rule that changes another parameter also
    // shows on its button. A parameter the zone lacks is skipped along with its switch.
    const auto set = [this] (ZoneParameter target, bool on)
    {
        if (auto* p = zoneParameters[(size_t) target])
        {
            PluginParameter::ModifyParamAction::apply (*p, on ? 1.0f : 0.0f, nullptr);
            setSwitch (target, on);
        }
    };

    // The click is written before the rules run, because isOn reads the parameters and must see
    // the new value.
    set (which, button->getToggleState());

    const auto isOn = [this] (ZoneParameter target)
    {
        const auto* p = zoneParameters[(size_t) target];
        return p != nullptr && p->getValue() >= 1.0f;
    };

    // A loop switched on under one-shot is switched straight off again. Turning one-shot on also
    // ends the loop, turning it off ends note-off, and note-off brings one-shot with it.
    if (which == loop && oneShotToggle.getToggleState())
        set (loop, false);
    else if (which == oneShot && isOn (oneShot))
        set (loop, false);
    else if (which == oneShot)
        set (noteOff, false);
    else if (which == noteOff && isOn (noteOff))
    {
        set (loop, false);
        set (oneShot, true);
    }

    // Sent after the rules, so a loop refused under one-shot reaches the other selected zones as
    // off.
    applyToSelectedZones (getEditName (which), parameter->getValue());
}

//==============================================================================
// Page actions.

bool SamplerUIBase::isPatchFile (const juce::String& path)
{
    return path.endsWithIgnoreCase (".MSPr");
}

juce::PopupMenu SamplerUIBase::buildSaveMenu() const
{
    const auto slot = currentSlotIndex();

    juce::PopupMenu menu;
    // Saving over needs a slot whose file is already a patch, while Save As needs at least two
    // loaded zones.
    menu.addItem (1, "Save", isPatchFile (processor.synth.getSamplerOscFile (slot)));
    menu.addItem (2, "Save As", processor.synth.countLoadedZones (slot) > 1);
    return menu;
}

void SamplerUIBase::saveMenuChosen (int result)
{
    const auto slot = currentSlotIndex();

    // A menu closed without a choice gives 0, which matches neither case.
    if (result == 1 && onSaveOverPatch)
        onSaveOverPatch (slot);
    else if (result == 2 && onSaveAs)
        onSaveAs (slot);
}

juce::PopupMenu SamplerUIBase::buildImportMenu()
{
    juce::PopupMenu menu;
    menu.addItem (1, "Import Samples");
    menu.addItem (2, "Import Multisample Patch (MSPr)");
    menu.addItem (3, "Install Multisample Instrument (owmsc)");
    return menu;
}

void SamplerUIBase::importMenuChosen (int result)
{
    // In the order of the menu's ids, which start at 1, so id 2 picks the second action. A
    // dismissed menu gives index -1 and is turned away by the range check, as is an action nobody
    // has set.
    const std::function<void (int)>* actions[] { &onImportSamples, &onImportPatch, &onInstallContainer };

    if (juce::isPositiveAndBelow (result - 1, 3) && *actions[result - 1])
        (*actions[result - 1]) (currentSlot);
}

void SamplerUIBase::clearAllAnswered (bool confirmed)
{
    if (! confirmed)
        return;

    const auto slot = currentSlotIndex();
    auto& zones = processor.synth.samplerSlots[(size_t) slot].zones;

    // Counts down so that the indices still to come stay valid if a removal shortens the list.
    for (int zone = zones.size(); --zone >= 0;)
        processor.synth.removeZoneSample (slot, zone);

    processor.synth.loadSamplerFile (slot, {});
}

PyxMultisamplerDataSource* SamplerUIBase::getCurrentDataSource() const noexcept
{
    return dataSources[(size_t) currentSlotIndex()].get();
}

//==============================================================================
// Changes of the bound parameters: any thread hands them to the message
// thread, which shows every bound value again.

void SamplerUIBase::parameterChanged (PluginParameter*, double, double)
{
    reflection.request();
}

void SamplerUIBase::showBoundValues()
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());

    for (int i = 0; i < numZoneParameters; ++i)
    {
        const auto which = (ZoneParameter) i;
        const auto* parameter = zoneParameters[(size_t) i];

        if (parameter == nullptr)
            continue;

        // Shown without a notification; otherwise displaying a value would run sliderValueChanged
        // and count as an edit, spreading it over the selected zones. A pan of 0.25 puts the knob
        // at 25.
        if (auto* knob = findKnob (which))
            knob->setValue (knobRanges[i].fromNormalised (parameter->getValue()), juce::dontSendNotification);
        else
            setSwitch (which, parameter->getValue() != 0.0f);
    }
}

//==============================================================================
// Played notes.

void SamplerUIBase::handleNoteOn (juce::MidiKeyboardState*, int, int midiNoteNumber, float velocity)
{
    // The keyboard state may call this from the thread that feeds it notes, so the note is just
    // queued. In the queue 0 means note-off, so a very soft note is raised to 1: 0.002 * 127
    // rounds to 0 and is stored as 1.
    noteQueue.push (midiNoteNumber, juce::jmax (1, juce::roundToInt (velocity * 127.0f)));
}

void SamplerUIBase::handleNoteOff (juce::MidiKeyboardState*, int, int midiNoteNumber, float)
{
    noteQueue.push (midiNoteNumber, 0);
}

void SamplerUIBase::timerCallback()
{
    // Notes come first, so a root key learned from one of them is in place if the sort runs in the
    // same tick.
    drainNotes();
    runDeferredSort();
}

void SamplerUIBase::drainNotes()
{
    KeyboardNoteQueue::Entry entry;

    while (noteQueue.pop (entry))
    {
        if (entry.value != 0)
            noteStarted (entry.note, entry.value);
        else
            noteEnded (entry.note);
    }
}

// Calls visit (row, zone parameters) for every row whose zone plays a sample.
template <typename Visit>
static void forEachLoadedRow (PyxMultisamplerDataSource& source, PyxMultiSamplerOscData& slot, Visit&& visit)
{
    // Also bounded by the size of activeNoteCounts, because both visitors index it by row.
    const auto rows = juce::jmin (slot.getNumLoadedZones(), (int) source.activeNoteCounts.size());

    for (int row = 0; row < rows; ++row)
        visit (row, source.getRowZoneParameters (row));
}

// A missing parameter counts as 0, so a zone without a high key can match no note above 0.
static int readNumber (const IntParameter* parameter)
{
    return parameter != nullptr ? (int) parameter->getValue() : 0;
}

void SamplerUIBase::noteStarted (int note, int velocity)
{
    const auto slot = currentSlotIndex();
    auto* source = dataSources[(size_t) slot].get();

    if (source == nullptr)
        return;

    // Set before any learning, so that a learned key goes to the whole selection and not just to
    // the current row.
    source->applyToSelection = true;

    if (! isVisible())
        return;

    if (multisamplerMidiLearn)
    {
        const auto records = (int) processor.samplerOscData[(size_t) slot].addedZones.size() + 1;
        // Keeps the remembered row within the slot's records, counted as the added zones plus one,
        // since the list may have become shorter.
        const auto row = PyxMultisamplerDataSource::clampRow (records, source->currentRow);

        if (multisamplerLearnTarget == 0)
            source->setZoneLowKey (row, note);
        else if (multisamplerLearnTarget == 1)
            source->setZoneHighKey (row, note);
        else if (multisamplerLearnTarget == 2)
            source->setZoneRootKey (row, note);
    }

    // Matching follows the learning, so the new limits already apply to this note. Where zones
    // overlap, each one counts the note, and the last matching row is the one that gets selected.
    int soundingRow = -1;

    forEachLoadedRow (*source, processor.synth.samplerSlots[(size_t) slot], [&] (int row, SamplerZoneParameters& zone)
    {
        if (readNumber (zone.lowKey) <= note && note <= readNumber (zone.highKey)
            && readNumber (zone.lowVel) <= velocity && velocity <= readNumber (zone.highVel))
        {
            // A count and not a flag: with two notes held in one zone, releasing the first leaves
            // 1 and the row stays active.
            ++source->activeNoteCounts[(size_t) row];
            soundingRow = row;
        }
    });

    if (soundingRow >= 0 && multisamplerMidiSampleSelect)
    {
        juce::SparseSet<int> rows;
        rows.addRange ({ soundingRow, soundingRow + 1 });
        source->setSelectedRows (rows);
    }

    repaintZoneTable (slot);
}

void SamplerUIBase::noteEnded (int note)
{
    const auto slot = currentSlotIndex();
    auto* source = dataSources[(size_t) slot].get();

    if (source == nullptr || ! isVisible())
        return;

    forEachLoadedRow (*source, processor.synth.samplerSlots[(size_t) slot], [&] (int row, SamplerZoneParameters& zone)
    {
        auto& count = source->activeNoteCounts[(size_t) row];

        // The queued note-off carries no struck velocity, so zones are matched by key alone. A
        // zone that the velocity had kept out may match here, and the test for a count above 0
        // keeps it from going negative.
        if (readNumber (zone.lowKey) <= note && note <= readNumber (zone.highKey) && count > 0)
            --count;
    });

    repaintZoneTable (slot);
}

void SamplerUIBase::repaintZoneTable (int slot)
{
    if (auto* table = zoneTables[(size_t) slot].get())
        table->repaint();
}

//==============================================================================
// The deferred sort by root key.

void SamplerUIBase::requestRootKeySort (int slot)
{
    // Just one request is held: a second one made before the sort runs replaces the slot of the
    // first.
    pendingSortSlot = slot;
    pendingRootKeySort = true;
}

void SamplerUIBase::runDeferredSort()
{
    // The countdown moves only while a sort is pending. From 10, ten ticks return early and the
    // eleventh sorts, about 1.1 seconds after the request, so requests in quick succession share
    // one sort.
    if (! pendingRootKeySort || sortCountdown-- >= 1)
        return;

    const auto slot = pendingSortSlot % PyxAudioProcessor::numSamplerSlots;
    sortCountdown = 10;
    // Cleared before the sort starts, so a request made while sorting is kept for a later tick.
    pendingRootKeySort = false;

    // A set callback takes over the sort entirely; the data source sorts directly only without
    // one.
    if (onSortZones)
        onSortZones (slot);
    else if (auto* source = dataSources[(size_t) slot].get())
        source->sortZones (PyxMultisamplerDataSource::byRootKey, false);
}
