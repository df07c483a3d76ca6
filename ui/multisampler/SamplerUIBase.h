#pragma once

#include "core/PyxAudioProcessor.h"
#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "samples/tables/PyxSamplerTable.h"
#include "ui/controls/parameters/ControlUpdate.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/controls/strips/StripImageToggle.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/multisampler/KeyboardNoteQueue.h"
#include "ui/multisampler/PyxKeyRangeMidiKeyboardComponent.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>

// What the four multisample pages (the sample editor and the three mappers)
// share. A page shows one sampler slot (currentSlot) and in it one zone
// (currentZone), whose parameters the shared knobs and toggles edit; the
// derived page chooses both and binds them:
//
//     stopListeningToZoneParameters(); currentSlot = s; currentZone = z;
//     showZone (...); listenToZoneParameters();
//
// The derived page also fills the per-slot members (a data source, a zone
// table, a keyboard state and a key-range keyboard per slot) and the four
// page buttons, which the base owns from then on, registers the page with the
// processor's keyboard state, and handles the remove-zone button.
//
// Played notes reach the page on any thread and wait in a lock-free queue
// that the page's 100 ms timer works through: they shade the zones they
// sound, learn a zone's keys and select zones. A parameter changed elsewhere
// reaches its control on the message thread. The page actions (close,
// import, save) go to the editor through the hooks below.
class SamplerUIBase : public ImageBasedComponent,
                      public juce::Timer,
                      public juce::MidiKeyboardState::Listener,
                      public juce::Slider::Listener,
                      public juce::Button::Listener,
                      public PluginParameter::Listener
{
public:
    explicit SamplerUIBase (PyxAudioProcessor& processor);
    ~SamplerUIBase() override;

    // The bound zone's parameters, in this order; null until a zone is bound
    // and again once the zones are about to change.
    enum ZoneParameter { octave, semi, fine, velTrack, keyTrack, pan, width,
                         loop, reverse, retrig, oneShot, noteOff, numZoneParameters };

    // Binds the knobs and toggles to a zone's parameters and shows the
    // sample's name, rate, depth and root key (empty labels without one).
    void showZone (int slot, int zone, SamplerZoneParameters& parameters, PyxSamplerTable::Ptr sample);

    // Listens to the twelve bound parameters; needs a bound zone.
    virtual void listenToZoneParameters();
    // Stops listening to the bound parameters that are set.
    virtual void stopListeningToZoneParameters();
    // Stops listening and forgets the bound parameters: called when the
    // slot's zones are about to be rebuilt, after which they no longer exist.
    void dropZoneParameters();

    PluginParameter* getZoneParameter (ZoneParameter which) const noexcept { return zoneParameters[(size_t) which]; }

    // The parameter a zone knob or switch of the page stands for in the zone
    // of a row of the slot shown, counted from 1 (0: the slot's own); null
    // for any other component.
    PluginParameter* findZoneParameterOf (const juce::Component& control, int row) const;

    void timerCallback() override;
    void handleNoteOn (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int midiChannel, int midiNoteNumber, float velocity) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    // The menus of the save and import buttons, and their handlers, which
    // the tests call directly.
    // "Save" is offered only for a slot that holds a patch file: one whose
    // name ends in ".MSPr", in any letter case.
    static bool isPatchFile (const juce::String& path);
    juce::PopupMenu buildSaveMenu() const;
    void saveMenuChosen (int result);
    static juce::PopupMenu buildImportMenu();
    void importMenuChosen (int result);
    // The answer to "Clear All Samples": OK empties the current slot.
    void clearAllAnswered (bool confirmed);

    // The data source of the slot shown (currentSlot mod 3); null until the
    // derived page has made it.
    PyxMultisamplerDataSource* getCurrentDataSource() const noexcept;

    // Asks for the zones of a slot to be sorted by root key about 1.1 s from
    // now; a further request while one waits only changes the slot.
    void requestRootKeySort (int slot);

    // Wired by the editor, the same for all four pages. Without onSortZones a
    // deferred sort sorts this page's own data source of the slot.
    std::function<void()> onClose;                     // hide every multisample page
    std::function<void (int slot)> onSaveOverPatch;    // ask, then save over the slot's patch file
    std::function<void (int slot)> onSaveAs;           // open the save-patch pop-up
    std::function<void (int slot)> onImportSamples;    // choose sample files for the slot
    std::function<void (int slot)> onImportPatch;      // choose a ".MSPr" patch for the slot
    std::function<void (int slot)> onInstallContainer; // choose a ".owmsc" container for the slot
    std::function<void (int slot)> onSortZones;        // sort the slot's zones by root key on every page

    PyxAudioProcessor& processor;

    std::array<std::unique_ptr<PyxMultisamplerDataSource>, PyxAudioProcessor::numSamplerSlots> dataSources;
    std::array<std::unique_ptr<PyxMultisamplerTableComponent>, PyxAudioProcessor::numSamplerSlots> zoneTables;
    std::array<std::unique_ptr<juce::MidiKeyboardState>, PyxAudioProcessor::numSamplerSlots> keyboardStates;
    std::array<std::unique_ptr<PyxKeyRangeMidiKeyboardComponent>, PyxAudioProcessor::numSamplerSlots> keyRangeKeyboards;

    int currentSlot = 0;
    int currentZone = 0;

    StripImageButton importButton { "MultisamplerMapperImportButton" };
    juce::TextButton closeButton;
    StripImageButton clearButton { "MultisamplerMapperClearButton" };
    StripImageButton saveButton { "MultisamplerMapperSaveButton" };
    juce::OwnedArray<juce::Button> pageButtons;

    StripImageSlider octaveKnob, semiKnob, fineKnob, velocitySensitivityKnob, keyTrackKnob, panKnob, widthKnob;
    StripImageToggle reverseToggle { "MultisamplerEditorReverseButton" };
    StripImageToggle retrigToggle { "MultisamplerEditorRetrigButton" };
    StripImageToggle loopToggle { "MultisamplerEditorLoopButton" };
    StripImageButton removeZoneButton { "MultisamplerEditorClear" };
    StripImageToggle oneShotToggle { "MultisamplerOneShotButton" };
    StripImageToggle noteOffToggle { "MultisamplerNoteOffButton" };

    juce::Label fileNameLabel { "MultisamplerEditorFileNameLabel", "Name: " };
    juce::Label sampleRateLabel { "MultisamplerEditorSampleRateLabel", "Rate: " };
    juce::Label bitDepthLabel { "MultisamplerEditorBitDepthLabel", "Depth: " };
    juce::Label rootNoteLabel { "MultisamplerEditorRootNoteLabel", "Root: " };
    juce::Label midiLearnLabel { "MultisamplerEditorMidiLearnLabel", "Learn: " };

    // The label texts for a zone: "Name: " + file name, "Rate: 44.1 kHz",
    // "Depth: 24 bit", "Root: C3" and, while MIDI learn is on, "Learn: K-",
    // "Learn: K+" or "Learn: RK".
    static juce::String makeRateText (double sampleRate);
    static juce::String makeDepthText (int bitsPerSample);
    static juce::String makeRootText (int rootKey);
    static juce::String makeLearnText();

protected:
    // What a zone rebuild holds (the loader's sample-table lock); a state
    // read may rebuild on the host's thread and drop the zone-parameter
    // references there, so a page binding a zone, showing or editing its
    // values holds it meanwhile.
    const juce::CriticalSection& getZoneRebuildLock() const noexcept
    {
        return processor.synth.sharedWavetables->getSamplerTableLock();
    }

    // The page hears every slot's data source, and each data source its
    // slot, so that the lists follow the zones the synth installs; the page
    // lets go of both before the data sources go.
    void listenToSlots (PyxMultisamplerDataSource::Listener& page);
    void stopListeningToSlots (PyxMultisamplerDataSource::Listener& page);
    // The slot whose data source this is, or -1.
    int findSlotOf (const PyxMultisamplerDataSource& source) const;
    // The zone the current slot's current row shows (0 when out of range):
    // the zone the page binds, as the zone table highlights that row.
    int findCurrentRowZone() const;

    // The knob of a bound parameter, null for a switch.
    juce::Slider* findKnob (ZoneParameter which) noexcept;
    // How many rows the current slot's data source has selected.
    int countSelectedRows() const;
    // Sends the value of a bound parameter to every selected zone when two or
    // more rows are selected.
    void applyToSelectedZones (const juce::String& editName, float normalised);

private:
    static const char* getEditName (ZoneParameter which);

    void addKnob (StripImageSlider& knob, const juce::String& name);
    void setSwitch (ZoneParameter which, bool on);
    void toggleClicked (juce::Button* button);
    void showBoundValues();
    void drainNotes();
    void noteStarted (int note, int velocity);
    void noteEnded (int note);
    void repaintZoneTable (int slot);
    void runDeferredSort();
    int currentSlotIndex() const noexcept { return currentSlot % PyxAudioProcessor::numSamplerSlots; }

    KeyboardNoteQueue noteQueue;
    std::array<PluginParameter*, numZoneParameters> zoneParameters {};
    pyx::controls::ControlUpdate reflection { [this] { showBoundValues(); } };
    std::atomic<bool> pendingRootKeySort { false }; // asked for on a loading thread too
    std::atomic<int> pendingSortSlot { 0 };
    int sortCountdown = 10;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SamplerUIBase)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerUIBase)
};
