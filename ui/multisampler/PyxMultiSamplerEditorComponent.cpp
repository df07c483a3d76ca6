/*
 * Runs the sample editor page: each sampler slot gets a zone table and a key range keyboard over
 * one data source, and the current zone appears in a zoomable display and seven number boxes.
 * Slot, row and zone changes lead to showCurrentZone, which points regionParameters at that zone
 * and listens to them. Box edits pass through SampleRegion and writeRegionParameter into the
 * parameters, and showRegion reads them back. Those pointers last only as long as the slot's
 * zones, so multiSampleChanged drops them and showCurrentZone fetches them again.
 */
#include "ui/multisampler/PyxMultiSamplerEditorComponent.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "core/parameters/FloatParameterMod.h"
#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/controls/parameters/ParameterThreadRules.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"
#include "ui/panels/PanelControls.h"
#include "ui/panels/sampler/PyxSamplerDisplay.h"

#include <cmath>

namespace
{
// Each zoom level doubles the width, so levels 1 to 4 stand for 100, 200, 400 and 800 %.
constexpr int displayWidth = 640, displayHeight = 205, maxZoomLevel = 4;
constexpr int samplesOnlyTable = 2; // the zone table's form with the sample names only
} // namespace

PyxMultiSamplerEditorComponent::PyxMultiSamplerEditorComponent (PyxAudioProcessor& processorToUse)
    : SamplerUIBase (processorToUse)
{
    pyx::looks::setRole (*this, pyx::looks::Role::multisamplerPage);
    pyx::looks::setRole (*this, pyx::looks::Role::sampleEditorPage);
    setOpaque (true);

    // The order matters: a button's index in pageButtons is the page number handed to
    // onShowMapperPage.
    const char* const pageButtonNames[] { "MultisamplerMapperZoneButton", "MultisamplerMapperVelocityButton",
                                          "MultisamplerMapperRootKeyButton" };

    for (auto* name : pageButtonNames)
    {
        auto* button = pageButtons.add (new StripImageButton (name));
        addAndMakeVisible (button);
        button->addListener (this);
    }

    addAndMakeVisible (sampleTitleImage);
    addSlotViews();

    // The display needs a zone from the start, so it gets the first zone of slot 0;
    // showCurrentZone attaches it to others later.
    auto& slotZero = processor.samplerOscData[0];
    sampleDisplay = std::make_unique<PyxSamplerDisplay> (processor, 0, 0, slotZero.getZoneParameters (0),
                                                         processor.synth.samplerSlots[0], false);
    sampleDisplay->setName ("MultisamplerEditorSamplerDisplay");
    sampleDisplay->setSize (displayWidth, displayHeight);
    sampleDisplay->setVisible (true);

    displayViewport.setName ("MultisamplerEditorSamplerDisplayViewPort");
    // The false keeps ownership with sampleDisplay; the viewport must not delete the component.
    displayViewport.setViewedComponent (sampleDisplay.get(), false);
    // The viewport's own bars stay hidden. displayScrollBar takes their place and is kept in step
    // by copyScrollRange and scrollBarMoved.
    displayViewport.setScrollBarsShown (false, false, false, false);
    displayViewport.addComponentListener (this);
    addAndMakeVisible (displayViewport);

    displayScrollBar.setName ("MultisamplerEditorScrollBar");
    displayScrollBar.setAutoHide (false);
    displayScrollBar.addListener (this);
    addAndMakeVisible (displayScrollBar);

    const std::pair<juce::TextButton*, const char*> textButtons[] { { &zoomInButton, "MultisamplerEditorZoomInButton" },
                                                                    { &zoomOutButton, "MultisamplerEditorZoomOutButton" },
                                                                    { &snapButton, "MultisamplerEditorSnapButton" } };

    for (auto [button, name] : textButtons)
    {
        button->setName (name);
        button->setTriggeredOnMouseDown (true);
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    snapLabel.setName ("MultisamplerEditorSnapLabel");
    snapLabel.setText ("None", juce::dontSendNotification);
    zoomLevelLabel.setName ("MultisamplerEditorZoomlLevelLabel");
    zoomLevelLabel.setText (makeZoomText (zoomLevel), juce::dontSendNotification);
    addAndMakeVisible (snapLabel);
    addAndMakeVisible (zoomLevelLabel);

    // These maxima hold until showCurrentZone sets the ranges from the sample length and the
    // parameter limits.
    makeNumberBox (startBox, "MultisamplerEditorStartTime", 1.0);
    makeNumberBox (loopStartBox, "MultisamplerEditorLoopStart", 1.0);
    makeNumberBox (loopEndBox, "MultisamplerEditorLoopEnd", 1.0);
    makeNumberBox (loopPositionBox, "MultisamplerEditorLoopPosition", 1.0);
    makeNumberBox (loopLengthBox, "MultisamplerEditorLoopLength", 1.0);
    makeNumberBox (loopFadeBox, "MultisamplerEditorLoopFade", 100.0);
    makeNumberBox (gainBox, "MultisamplerEditorGain", 1.0);

    // Registration comes last because the callbacks use the tables, the keyboards and the display
    // built above.
    processor.synth.addListenerWithInitialPaths (this);
    listenToSlots (*this);
    processor.keyboardState.addListener (this);
}

// Listeners go first, so that no callback reaches a page that is partly torn down. The boxes then
// let go of numberBoxLookAndFeel, which must not be destroyed while a component still refers to
// it, and the viewport lets go of the display.
PyxMultiSamplerEditorComponent::~PyxMultiSamplerEditorComponent()
{
    processor.keyboardState.removeListener (this);
    stopListeningToSlots (*this);
    processor.synth.removeListener (this);
    stopListeningToZoneParameters();
    displayScrollBar.removeListener (this);
    displayViewport.removeComponentListener (this);

    for (auto* box : { &startBox, &loopStartBox, &loopEndBox, &loopPositionBox, &loopLengthBox, &loopFadeBox, &gainBox })
    {
        box->removeListener (this);
        box->setLookAndFeel (nullptr);
    }

    displayViewport.setViewedComponent (nullptr, false);
}

void PyxMultiSamplerEditorComponent::addSlotViews()
{
    for (int slot = 0; slot < PyxAudioProcessor::numSamplerSlots; ++slot)
    {
        auto& source = dataSources[(size_t) slot];
        source = std::make_unique<PyxMultisamplerDataSource> (processor.synth.samplerSlots[(size_t) slot],
                                                              processor.samplerOscData[(size_t) slot]);
        // The callback adds the slot index, which the synth needs and the source is not given
        // here.
        source->moveZoneTable = [this, slot] (int zone, int from) { processor.synth.moveZoneSample (slot, zone, from); };
        keyboardStates[(size_t) slot] = std::make_unique<juce::MidiKeyboardState>();

        auto& table = zoneTables[(size_t) slot];
        table = std::make_unique<PyxMultisamplerTableComponent> (*source, samplesOnlyTable);
        table->setName ("MultisamplerEditorSampleList");
        addAndMakeVisible (*table);

        auto& keyboard = keyRangeKeyboards[(size_t) slot];
        keyboard = std::make_unique<PyxKeyRangeMidiKeyboardComponent> (*source, *keyboardStates[(size_t) slot],
                                                                      juce::KeyboardComponentBase::horizontalKeyboard);
        // This range also bounds the notes a click on the keyboard can yield.
        keyboard->setAvailableRange (21, 108);
        keyboard->setName ("MultisamplerEditorKeyboard");
        addAndMakeVisible (*keyboard);
    }
}

void PyxMultiSamplerEditorComponent::makeNumberBox (juce::Slider& box, const juce::String& name, double maximum)
{
    box.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    box.setTextBoxStyle (juce::Slider::TextBoxAbove, false, 0, 0);
    box.setName (name);
    // The step of 1.0 holds the boxes to whole numbers.
    box.setRange (0.0, maximum, 1.0);
    box.setLookAndFeel (&numberBoxLookAndFeel);
    addAndMakeVisible (box);
    box.addListener (this);
}

//==============================================================================
// Slot and zone.

int PyxMultiSamplerEditorComponent::getCurrentRow() const
{
    // The first zone is not in addedZones, hence the extra one: four added zones make five rows.
    // Without a data source the row asked for is 0.
    const auto records = (int) processor.samplerOscData[(size_t) (currentSlot % 3)].addedZones.size() + 1;
    const auto* source = getCurrentDataSource();
    return PyxMultisamplerDataSource::clampRow (records, source != nullptr ? source->currentRow : 0);
}

void PyxMultiSamplerEditorComponent::setCurrentSlot (int index)
{
    // Wraps in both directions. C++ keeps the sign of a remainder, so -1 needs the added 3 to
    // become 2; 4 becomes 1.
    currentSlot = ((index % 3) + 3) % 3;
    // The zone must be found before showCurrentZone runs, since that shows whatever currentZone
    // names.
    currentZone = findCurrentRowZone();

    for (int slot = 0; slot < PyxAudioProcessor::numSamplerSlots; ++slot)
        for (juce::Component* view : { static_cast<juce::Component*> (zoneTables[(size_t) slot].get()),
                                       static_cast<juce::Component*> (keyRangeKeyboards[(size_t) slot].get()) })
        {
            view->setVisible (slot == currentSlot);
            view->setEnabled (slot == currentSlot);
        }

    showCurrentZone();
}

// A selection in a hidden slot is not shown; setCurrentSlot looks the zone up again when that slot
// comes forward. A row that gives a negative zone index falls back to zone 0.
void PyxMultiSamplerEditorComponent::selectedZoneChanged (PyxMultisamplerDataSource& source, int row)
{
    if (findSlotOf (source) != currentSlot)
        return;

    currentZone = juce::jmax (0, source.getZoneOfRow (row));
    showCurrentZone();
}

// A removal is passed on to the synth for a hidden slot as well; a source that belongs to no slot
// is left out.
void PyxMultiSamplerEditorComponent::zoneRemoved (PyxMultisamplerDataSource& source, int zoneIndex)
{
    if (const auto slot = findSlotOf (source); slot >= 0)
        processor.synth.removeZoneSample (slot, zoneIndex);

    showCurrentZone();
}

// Attaches the display to the current zone, takes over its parameters, then sets the box ranges
// and values. The lock is held throughout, because the pointers gathered here are used until the
// end. It can be called repeatedly, since the old listeners are removed each time.
void PyxMultiSamplerEditorComponent::showCurrentZone()
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());
    auto& patch = processor.samplerOscData[(size_t) currentSlot];
    auto& slotData = processor.synth.samplerSlots[(size_t) currentSlot];
    auto& parameters = patch.getZoneParameters (currentZone);
    sampleDisplay->attachToSampler (currentSlot, currentZone, parameters, slotData, true);

    // The start parameter stands for the whole set: when it is present, the code below uses the
    // others without a further test.
    if (parameters.start == nullptr)
        return;

    // Must come before the array is overwritten, because the removal walks the old pointers in it.
    stopListeningToZoneParameters();
    // The order must match the RegionParameter indices used to read this array.
    regionParameters = { parameters.start, parameters.end, parameters.loopStart, parameters.xFade, parameters.mixer.MSGain };

    // A zone index beyond the slot's zones falls back to its first zone.
    const auto* zone = slotData.findZone (juce::isPositiveAndBelow (currentZone, slotData.zones.size()) ? currentZone : 0);
    const auto table = zone != nullptr ? zone->getTable() : PyxSamplerTable::Ptr();
    // Without a table, or with an empty one, the length is 1, so the frame boxes never get an
    // empty range.
    region.length = table != nullptr ? juce::jmax (1, table->getNumSamples()) : 1;

    showZone (currentSlot, currentZone, parameters, table);

    for (auto* box : { &startBox, &loopStartBox, &loopEndBox, &loopPositionBox, &loopLengthBox })
        box->setRange (0.0, (double) region.length, 1.0);

    // Fade and gain are not frame counts; their limits come from the parameters themselves.
    for (auto [box, which] : { std::pair (&loopFadeBox, xFadeParameter), std::pair (&gainBox, gainParameter) })
        box->setRange (regionParameters[which]->getMinimum(), regionParameters[which]->getMaximum(), 1.0);

    // The values follow the ranges, since a slider clamps a value to the range it has at that
    // moment.
    showRegion();
    listenToZoneParameters();
}

void PyxMultiSamplerEditorComponent::listenToZoneParameters()
{
    SamplerUIBase::listenToZoneParameters();

    // Entries are null after multiSampleChanged has cleared them, so each is tested.
    for (auto* parameter : regionParameters)
        if (parameter != nullptr)
            parameter->addListener (this);
}

void PyxMultiSamplerEditorComponent::stopListeningToZoneParameters()
{
    SamplerUIBase::stopListeningToZoneParameters();

    for (auto* parameter : regionParameters)
        if (parameter != nullptr)
            pyx::controls::stopListening (*parameter, *this);
}

//==============================================================================
// The number boxes.

// The region as the parameters hold it; a window of no width (a state from
// elsewhere may hold one) opens to one frame.
void PyxMultiSamplerEditorComponent::showRegion()
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());

    if (regionParameters[startParameter] == nullptr || writingRegion)
        return;

    // Reads the normalised values; SampleRegion turns them into frames with the length that
    // showCurrentZone stored.
    const auto read = [this] (RegionParameter which) { return regionParameters[(size_t) which]->getValue(); };
    region = SampleRegion::fromParameters (region.length, read (startParameter), read (endParameter), read (loopStartParameter));
    showRegionValues();

    // With 1000 frames and both edges at 400, the end moves to 401. With both at 999 there is no
    // room after the start, so the start moves to 998 instead. A sample of one frame is left as it
    // is.
    if (region.end <= region.start && region.length > 1)
        applyRegion (region.start < region.length - 1 ? region.withEnd (region.start + 1) : region.withStart (region.end - 1));
}

// Sets the boxes without notification, so that showing a value does not come back through
// sliderValueChanged as an edit. The loop start appears in two boxes, and both must be refreshed
// together. Fade and gain are rounded because the boxes show whole numbers.
void PyxMultiSamplerEditorComponent::showRegionValues()
{
    const auto set = [] (juce::Slider& box, double value) { box.setValue (value, juce::dontSendNotification); };
    set (startBox, region.start);
    set (loopStartBox, region.loopStart);
    set (loopEndBox, region.end);
    set (loopPositionBox, region.loopStart);
    set (loopLengthBox, region.getLoopLength());
    set (loopFadeBox, std::round (regionParameters[xFadeParameter]->getRealValue()));
    set (gainBox, std::round (regionParameters[gainParameter]->getRealValue()));
}

// A value equal to the one held is not written and does not go to the selected zones either. An
// edit name sends the change on to those zones; null keeps it to the current one. What they
// receive is the value read back from the parameter, not the one asked for.
void PyxMultiSamplerEditorComponent::writeRegionParameter (RegionParameter which, float normalised, const char* editName)
{
    auto* parameter = regionParameters[(size_t) which];

    if (parameter == nullptr || parameter->getValue() == normalised)
        return;

    parameter->setValue (normalised);

    if (editName != nullptr)
        applyToSelectedZones (editName, parameter->getValue());
}

void PyxMultiSamplerEditorComponent::applyRegion (const SampleRegion& edited)
{
    // The page hears its own writes: the region stands as edited until all
    // three are made.
    const juce::ScopedValueSetter<bool> writing (writingRegion, true);
    // The region is replaced before the first write, since the three values written below are
    // computed from it.
    region = edited;
    writeRegionParameter (startParameter, region.getStartShare(), "startParam");
    writeRegionParameter (endParameter, region.getEndShare(), "endParam");
    writeRegionParameter (loopStartParameter, region.getRelativeLoopStart(), "loopStartParam");
    showRegionValues();
}

void PyxMultiSamplerEditorComponent::sliderValueChanged (juce::Slider* slider)
{
    const juce::ScopedLock rebuilding (getZoneRebuildLock());

    // Null means that the zone's parameters have been dropped; editRegion uses them without a test
    // of its own. The base class still hears of the slider.
    if (regionParameters[startParameter] != nullptr)
        editRegion (*slider);

    SamplerUIBase::sliderValueChanged (slider);
}

// Start, end and loop edits each build a new region and go through applyRegion, which refreshes
// all the boxes. The loop length follows from the region, so an edit to its box writes nothing and
// the box returns to the derived value. Gain carries an edit name and reaches the selected zones;
// the fade has none and stays with the current zone.
void PyxMultiSamplerEditorComponent::editRegion (juce::Slider& box)
{
    const auto* slider = &box;
    // The slider holds a double, so the value is rounded to a whole frame.
    const auto frames = (int) std::lround (box.getValue());

    if (slider == &startBox)
        applyRegion (region.withStart (frames));
    else if (slider == &loopStartBox)
        applyRegion (region.withLoopStart (frames));
    else if (slider == &loopEndBox)
        applyRegion (region.withEnd (frames));
    else if (slider == &loopPositionBox)
        applyRegion (region.withLoopPosition (frames));
    else if (slider == &loopLengthBox)
        showRegionValues();
    else if (slider == &loopFadeBox)
        writeRegionParameter (xFadeParameter, regionParameters[xFadeParameter]->realToNormalised ((float) box.getValue()), nullptr);
    else if (slider == &gainBox)
        writeRegionParameter (gainParameter, regionParameters[gainParameter]->realToNormalised ((float) box.getValue()), "gainParam");
}

void PyxMultiSamplerEditorComponent::parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue)
{
    // Only asks for the region to be shown again; no box is touched in this call.
    regionReflection.request();
    SamplerUIBase::parameterChanged (parameter, realValue, normalisedValue);
}

//==============================================================================
// Zoom, snap and scrolling.

juce::String PyxMultiSamplerEditorComponent::makeZoomText (int level)
{
    // Shifts 100 left once per level above the first: level 3 gives 100 << 2, or 400 %.
    return "   " + juce::String (100 << (juce::jlimit (1, maxZoomLevel, level) - 1)) + "%";
}

juce::Rectangle<int> PyxMultiSamplerEditorComponent::getDisplayBounds (int level, float scale)
{
    // Zoom widens the display and leaves its height alone. Level 3 at a scale of 1.5 gives 640 * 4
    // * 1.5 = 3840 wide and 205 * 1.5 = 307.5, rounded up to 308, high.
    const auto factor = 1 << (juce::jlimit (1, maxZoomLevel, level) - 1);
    return { 0, 0, (int) std::ceil ((float) (displayWidth * factor) * scale), (int) std::ceil ((float) displayHeight * scale) };
}

// The display fills the viewport's height and, at 100 %, its width; without
// a placed viewport it takes its base size.
juce::Rectangle<int> PyxMultiSamplerEditorComponent::getDisplayBounds() const
{
    if (displayViewport.getWidth() <= 0 || displayViewport.getHeight() <= 0)
        return getDisplayBounds (zoomLevel, uiScale);

    // A viewport 600 wide at level 3 gives a display 2400 wide. The shift relies on zoom keeping
    // the level at 1 or more.
    return { 0, 0, displayViewport.getWidth() << (zoomLevel - 1), displayViewport.getHeight() };
}

void PyxMultiSamplerEditorComponent::zoom (int step)
{
    // At either end of the range a further step leaves the level unchanged.
    zoomLevel = juce::jlimit (1, maxZoomLevel, zoomLevel + step);
    zoomLevelLabel.setText (makeZoomText (zoomLevel), juce::dontSendNotification);
    fitDisplay();
}

void PyxMultiSamplerEditorComponent::toggleSnap()
{
    snapOn = ! snapOn;
    // The page just sets the flag and the label; the display reads the flag.
    sampleDisplay->snapToCycle = snapOn;
    snapLabel.setText (snapOn ? "Root" : "None", juce::dontSendNotification);
}

void PyxMultiSamplerEditorComponent::copyScrollRange()
{
    auto& hidden = displayViewport.getHorizontalScrollBar();
    // The limits go first, because a scroll bar constrains its current range to them. The
    // notification brings scrollBarMoved later with the position the viewport already has, so the
    // two do not chase each other.
    displayScrollBar.setRangeLimits (hidden.getRangeLimit(), juce::dontSendNotification);
    displayScrollBar.setCurrentRange (hidden.getCurrentRange(), juce::sendNotificationAsync);
}

void PyxMultiSamplerEditorComponent::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    // Moves the view sideways only and keeps its vertical position.
    if (bar == &displayScrollBar && displayViewport.getViewedComponent() != nullptr)
        displayViewport.setViewPosition (juce::roundToInt (newRangeStart), displayViewport.getViewPositionY());
}

//==============================================================================
// Buttons and notifications.

void PyxMultiSamplerEditorComponent::buttonClicked (juce::Button* button)
{
    if (button == &removeZoneButton)
    {
        if (auto* source = getCurrentDataSource())
            source->deleteZone (getCurrentRow());
    }
    else if (button == &zoomInButton || button == &zoomOutButton)
    {
        zoom (button == &zoomInButton ? 1 : -1);
    }
    else if (button == &snapButton)
    {
        toggleSnap();
    }
    else if (const auto page = pageButtons.indexOf (button); page >= 0 && onShowMapperPage)
    {
        // The index follows the order in which the constructor created the page buttons.
        onShowMapperPage (page);
    }

    SamplerUIBase::buttonClicked (button);
}

void PyxMultiSamplerEditorComponent::visibilityChanged()
{
    if (isVisible())
    {
        colourNumberBoxes();
        copyScrollRange();

        // Every slot's table is refreshed, the hidden ones too, so switching slots later shows
        // current rows.
        for (auto& table : zoneTables)
            table->refresh();
    }
    else
    {
        // The learn flag is shared beyond this page, so it is switched off when the page is
        // hidden.
        multisamplerMidiLearn = false;

        // The pages left showing pick up the current row again.
        if (auto* source = getCurrentDataSource())
            source->notifySelectedZoneChanged();
    }
}

void PyxMultiSamplerEditorComponent::resized()
{
    ImageBasedComponent::resized();
    // Stored before fitDisplay, which falls back on this scale while the viewport has no size.
    uiScale = pyx::panels::uiScaleOf (*this);
    fitDisplay();
}

// The boxes draw with their own look-and-feel, in the skin's label colour of
// the multisample editor as it is when the page opens.
void PyxMultiSamplerEditorComponent::colourNumberBoxes()
{
    const auto colour = getLookAndFeel().findColour (PyxLookAndFeel::msEditorLabelsColourId);

    for (auto* box : { &startBox, &loopStartBox, &loopEndBox, &loopPositionBox, &loopLengthBox, &loopFadeBox, &gainBox })
        for (auto id : { juce::Slider::textBoxTextColourId, juce::Slider::textBoxHighlightColourId })
            box->setColour (id, colour);
}

void PyxMultiSamplerEditorComponent::fitDisplay()
{
    // Resizing the display makes the viewport recompute its hidden scroll bar, so the range is
    // copied after that.
    sampleDisplay->setBounds (getDisplayBounds());
    copyScrollRange();
}

// The skin places the viewport after the page: the display follows it.
void PyxMultiSamplerEditorComponent::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    // A move alone changes neither the display's size nor the scroll range.
    if (wasResized)
        fitDisplay();
}

// The synth built a slot's zones anew (from a file list: sorted by root key
// a little later), or is about to: the zone parameters go first. A load on
// another thread (a host's state read) is shown on the message thread.
void PyxMultiSamplerEditorComponent::oscillatorFileChanged (int index, const juce::String&, bool builtInPlace)
{
    // Requested for any index, main oscillators included; the sort below is for sampler slots
    // alone.
    zoneReflection.request();

    // Sampler slots are numbered after the main oscillators, so subtracting their count gives the
    // slot index.
    if (builtInPlace && index >= PyxAudioProcessor::numMainOscillators)
        requestRootKeySort (index - PyxAudioProcessor::numMainOscillators);
}

void PyxMultiSamplerEditorComponent::multiSampleChanged()
{
    // The listeners leave while the pointers are still there to walk. Once the array is null,
    // showRegion, sliderValueChanged and writeRegionParameter skip their region work until
    // showCurrentZone fills it again.
    stopListeningToZoneParameters();
    regionParameters.fill (nullptr);
    dropZoneParameters();
}

// As on the mapper pages: the zone of the row the table highlights.
void PyxMultiSamplerEditorComponent::zonesChanged()
{
    // Looks the zone up anew, because adding, removing or sorting zones can put another zone
    // behind the same row.
    currentZone = findCurrentRowZone();
    showCurrentZone();
}
