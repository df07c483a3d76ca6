/*
 * Builds the arpeggiator page and turns its button, menu and arrow callbacks into edits of the
 * engine's notes, lanes and presets. The shown bar and octave are kept in noteGrid and the kind of
 * view in view; scroll position, markers and the commands on the shown bar are worked out from
 * them. Engine broadcasts refresh the markers or the preset menu, while a new sequence length
 * passes through followSequenceLength before the grid is laid out again. applySkinLayout finds the
 * children by component name, so the names given here have to match those in the skin's layout.
 */
#include "ui/notes/arpeggiator/ArpEditor.h"

#include "ui/skin/LayoutApplier.h"
#include "ui/controls/Palette.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinImages.h"

#include <cmath>

namespace
{
// The two numbers must differ: all these buttons are siblings, and with one shared group choosing
// a bar would switch off the chosen view.
constexpr int barRadioGroup = 9876, viewRadioGroup = 1234;
// The order has to follow lane1, lane2, velocityLane in View, because clearShownBar indexes this
// array with view - lane1. The strings are also the names of the lanes' child trees in
// modulationDataTree.
const char* const laneNames[] = { "modData0", "modData1", "velocityData" };

juce::String stepProperty (int step)
{
    return "step" + juce::String (step);
}

int nearest (float value)
{
    // Under the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return (int) std::nearbyint (value);
}

// Every hexadecimal digit counts, every other character is skipped.
juce::Colour parseSkinColour (const juce::String& text)
{
    juce::uint32 argb = 0;

    // The 0 of an "0x" prefix counts as a digit too. "0xFF112233" yields nine digits, and the
    // ninth shift pushes that leading 0 out of the 32 bits, leaving FF112233. Text with only six
    // colour digits leaves alpha at 0, which ActiveNoteComponent replaces through withAlpha when
    // it paints.
    for (auto c : text.retainCharacters ("0123456789abcdefABCDEF"))
        argb = (argb << 4) | (juce::uint32) juce::CharacterFunctions::getHexDigitValue (c);

    return juce::Colour (argb);
}

// The step marker's and the held-note rows' look values.
template <typename Marker>
void applyMarkerLook (Marker& marker, const juce::XmlElement& entry)
{
    // An absent transparency attribute reads as 0, which makes that part of the marker invisible.
    marker.blockTransparency = (float) entry.getDoubleAttribute ("blockTransparency");
    marker.borderTransparency = (float) entry.getDoubleAttribute ("borderTransparency");
    marker.borderThickness = readSkinCoordinate (entry, "borderThickness");
    marker.colour = parseSkinColour (entry.getStringAttribute ("colour", "0xFFFFFF"));
    marker.repaint();
}

// A layout's text colour; a parameter's combo box passes it to the box inside.
void applyTextColour (juce::Component& target, juce::Colour colour)
{
    for (int id : { (int) juce::ComboBox::textColourId, (int) juce::Label::textColourId, (int) juce::TextEditor::textColourId })
        target.setColour (id, colour);

    if (auto* parameterBox = dynamic_cast<ParamComboBox*> (&target))
        for (int id : { (int) juce::Label::textColourId, (int) juce::ComboBox::textColourId })
            parameterBox->getComboBox().setColour (id, colour);
}

juce::Rectangle<int> scaledBounds (const juce::XmlElement& entry, float s)
{
    // Scaling is done in floats and rounded outwards, so an area never loses a fraction of a
    // pixel: x = 3, w = 5 at scale 1.5 spans 4.5 to 12 and becomes x = 4, width 8.
    return juce::Rectangle<float> ((float) readSkinCoordinate (entry, "x") * s, (float) readSkinCoordinate (entry, "y") * s,
                                   (float) readSkinCoordinate (entry, "w") * s, (float) readSkinCoordinate (entry, "h") * s)
        .getSmallestIntegerContainer();
}
} // namespace

// The engine is kept by reference and has to outlive the page. The bar and the view are chosen at
// the very end, because showBar and setView touch the grid, the viewport, the lanes and the
// markers.
ArpEditor::ArpEditor (ArpSequencer& engine, const juce::File& folder, MatrixTree& matrix, PyxSynth& synth)
    : arp (engine),
      presetsFolder (folder),
      noteGrid (engine.noteModel, engine.seqLength->getIntegerValue()),
      modSliders1 ("modSliders1", engine.modulationDataTree.getChildWithName (laneNames[0]), engine.laneLock, true),
      modSliders2 ("modSliders2", engine.modulationDataTree.getChildWithName (laneNames[1]), engine.laneLock, true),
      velocitySliders ("velocitySliders", engine.modulationDataTree.getChildWithName (laneNames[2]), engine.laneLock, false),
      bpmSlider (engine.bpm, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, nullptr),
      gateSlider (engine.gateLength, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr),
      swingSlider (engine.swing, juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox, nullptr),
      beatValueSlider (engine.beatValue, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, nullptr),
      sequenceLengthSlider (engine.seqLength, juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, nullptr)
{
    setName ("ArpEditor");
    // Both broadcasters arrive in changeListenerCallback, which tells them apart by their source.
    arp.addChangeListener (this);
    arp.presetChangeBroadcaster.addChangeListener (this);

    matrixViewport.setName ("noteMatrix");
    // The false keeps ownership with this class: noteGrid is a member, and the viewport must not
    // delete it.
    matrixViewport.setViewedComponent (&noteGrid, false);
    // The last two arguments also stop the mouse wheel from scrolling without bars, so the view
    // stays where placeViewport puts it.
    matrixViewport.setScrollBarsShown (false, false, false, false);
    addAndMakeVisible (matrixViewport);
    addAndMakeVisible (currentStepMarker);
    addAndMakeVisible (activeNotes);
    addAndMakeVisible (lengthIndicator);

    for (int i = 0; i < 4; ++i)
    {
        const auto digit = juce::String (i + 1);
        barButtons[(size_t) i] = std::make_unique<StripImageToggle> ("barButton" + digit);
        barButtons[(size_t) i]->setRadioGroupId (barRadioGroup);
        copyButtons[(size_t) i] = std::make_unique<CopyButton> ("copyButton" + digit, i);
        pasteButtons[(size_t) i] = std::make_unique<PasteButton> ("pasteButton" + digit, i);

        for (juce::Button* button : { static_cast<juce::Button*> (barButtons[(size_t) i].get()), static_cast<juce::Button*> (copyButtons[(size_t) i].get()), static_cast<juce::Button*> (pasteButtons[(size_t) i].get()) })
        {
            addAndMakeVisible (button);
            button->addListener (this);
        }
    }

    addViewButton (octaveMinusButton, "OCT -1");
    addViewButton (octaveZeroButton, "OCT 0");
    addViewButton (octavePlusButton, "OCT +1");
    addViewButton (modButton1, "");
    addViewButton (modButton2, "");
    addViewButton (velocityButton, "");

    // Added hidden; setView shows at most one of them.
    for (auto* lane : { &modSliders1, &modSliders2, &velocitySliders })
        addChildComponent (lane);

    addParameterSlider (sequenceLengthSlider, "sequenceLength", true);
    auto* orders = new juce::ComboBox ("noteOrder");

    // Item ids start at 1 because a juce::ComboBox uses 0 for "nothing selected"; order 0 gets id
    // 1.
    for (int i = 0; i < arp.noteOrder->getNumSteps(); ++i)
        orders->addItem (arp.noteOrderNames[i], i + 1);

    noteOrderBox = std::make_unique<ParamComboBox> ("noteOrder", orders, arp.noteOrder, nullptr);
    addAndMakeVisible (*noteOrderBox);

    copyFirstHalfButton.setButtonText ("COPY 8->16");
    // These buttons issue commands, so a click must not leave them switched on.
    copyFirstHalfButton.setClickingTogglesState (false);
    saveAsButton.setClickingTogglesState (false);
    lockButton.setToggleState (arp.locked, juce::dontSendNotification);

    for (auto* button : { static_cast<juce::Button*> (&copyFirstHalfButton), static_cast<juce::Button*> (&clearButton),
                          static_cast<juce::Button*> (&saveAsButton), static_cast<juce::Button*> (&lockButton) })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    hostSyncButton = makeParamButton ("hostSyncButton", arp.hostSync);
    holdButton = makeParamButton ("holdOnButton", arp.hold);
    retriggerButton = makeParamButton ("retriggerButton", arp.retrigger);

    addParameterSlider (gateSlider, "gateLength", false);
    addParameterSlider (swingSlider, "swingValue", false);
    addParameterSlider (bpmSlider, "bpmSlider", true);
    // Hundredths of a BPM (0.01 as the parameter stores it); typed, or dragged in whole ones.
    bpmSlider.setRange (bpmSlider.getMinimum(), bpmSlider.getMaximum(), (double) 0.01f);
    // addParameterSlider has just made this text box read-only, so this call has to come after it.
    bpmSlider.setTextBoxIsEditable (true);
    bpmSlider.setPopupDisplayEnabled (true, false, this);
    addParameterSlider (beatValueSlider, "beatValueSelector", true);

    bpmArrows.setName ("bpmArrows");
    bpmArrows.addListener (this);
    addAndMakeVisible (bpmArrows);

    presetArrows.setName ("presetNavArrows");
    // The page's own selections pass dontSendNotification, so refilling the menu or following the
    // engine does not come back here and load a preset.
    presetList.onChange = [this] { presetChosen(); };
    refreshPresetList();
    showCurrentPreset(); // the preset the engine holds, before its next load
    addAndMakeVisible (presetArrows);
    addAndMakeVisible (presetList);

    laneTargets = std::make_unique<ModulationTargetControls> (
        matrix, synth, juce::StringArray { arp.lanes[0]->idName, arp.lanes[1]->idName }, *this, "arpTarget",
        ModulationTargetControls::Binding::kept, ModulationTargetControls::Names::ignoringCase);

    // Listening starts before the first read, so a change that falls between the two still raises
    // a request.
    arp.seqLength->addListener (this);
    applySequenceLength();

    // Toggled silently, so buttonClicked does not run; the matching showBar and setView calls
    // follow explicitly.
    barButtons[0]->setToggleState (true, juce::dontSendNotification);
    octaveZeroButton.setToggleState (true, juce::dontSendNotification);
    showBar (0);
    setView (octaveZero);
    showCurrentStep();
}

ArpEditor::~ArpEditor()
{
    arp.seqLength->removeListener (this);
    arp.presetChangeBroadcaster.removeChangeListener (this);
    arp.removeChangeListener (this);
}

//==============================================================================
void ArpEditor::addParameterSlider (ParamSlider& slider, const juce::String& name, bool textBox)
{
    slider.setName (name);

    // A slider with a box shows its value there; one without shows it in a popup during the drag.
    if (textBox)
    {
        slider.setTextBoxIsEditable (false);
        slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider.setColour (juce::Slider::textBoxTextColourId, pyx::palette::text);
        slider.setColour (juce::Slider::textBoxHighlightColourId, pyx::palette::accent); // hovered or dragged
    }
    else
        slider.setPopupDisplayEnabled (true, false, this);

    addAndMakeVisible (slider);
}

std::unique_ptr<ParamButton> ArpEditor::makeParamButton (const juce::String& name, PluginParameter* parameter)
{
    auto button = std::make_unique<ParamButton> (name, new StripImageToggle (""), parameter, nullptr);
    addAndMakeVisible (*button);
    return button;
}

void ArpEditor::addViewButton (StripImageToggle& button, const juce::String& text)
{
    button.setButtonText (text);
    button.setRadioGroupId (viewRadioGroup);
    button.setTriggeredOnMouseDown (true);
    button.addListener (this);
    addAndMakeVisible (button);
}

// A press on the page itself: the sampler slots' zone counts may have changed the menus.
void ArpEditor::mouseDown (const juce::MouseEvent&)
{
    laneTargets->refreshMenus();
}

void ArpEditor::paint (juce::Graphics& g)
{
    // The three lane views share one background and the three octave views the other; the
    // comparison relies on the lanes coming last in View.
    const auto& image = view >= lane1 ? laneViewImage : noteViewImage;

    if (image.isValid())
        g.drawImage (image, getLocalBounds().toFloat());
}

//==============================================================================
void ArpEditor::setView (int newView)
{
    view = newView;

    // Maps octavePlus (0) to 1, octaveZero (1) to 0 and octaveMinus (2) to -1. A lane view leaves
    // shownOctave alone, so the grid keeps its last octave.
    if (view <= octaveMinus)
        noteGrid.shownOctave = 1 - view;

    matrixViewport.setVisible (view < lane1);
    placeViewport();
    modSliders1.setVisible (view == lane1);
    modSliders2.setVisible (view == lane2);
    velocitySliders.setVisible (view == velocityLane);
    repaint();
}

void ArpEditor::showBar (int bar)
{
    noteGrid.shownBar = bar;

    for (auto* lane : { &modSliders1, &modSliders2, &velocitySliders })
        if (lane->getShownBar() != bar)
            lane->showBar (bar);

    placeViewport();
    // Forces applySequenceLength past its early return: the length is the same, but the part of it
    // inside the newly shown bar is not.
    appliedSequenceLength = -1;
    applySequenceLength();
    showCurrentStep();
}

void ArpEditor::placeViewport()
{
    const float s = noteGrid.scale;
    // The top of the grid is octave +1, so octave 0 lies one block of 6 rows down and octave -1
    // two. With a 10 high note, a gap of 2 and scale 1.5, octave 0 scrolls to 1 * 6 * 12 * 1.5 =
    // 108. Scaling the whole distance before flooring keeps rounding errors from adding up over
    // bars.
    matrixViewport.setViewPosition (
        (int) std::floor ((float) (noteGrid.shownBar * 16 * (noteGrid.noteWidth + noteGrid.horizontalGap)) * s),
        (int) std::floor ((float) ((1 - noteGrid.shownOctave) * 6 * (noteGrid.noteHeight + noteGrid.verticalGap)) * s));
}

void ArpEditor::applySequenceLength()
{
    const int length = arp.seqLength->getIntegerValue();

    // Spares a new layout of the notes when the length is unchanged; showBar gets round it by
    // resetting appliedSequenceLength.
    if (length == appliedSequenceLength)
        return;

    noteGrid.sequenceLength = length;
    noteGrid.layOutNotes();
    showLengthInsideShownBar();
    appliedSequenceLength = length;
}

void ArpEditor::showLengthInsideShownBar()
{
    // With 16 steps to a bar, a length of 20 gives 20 on bar 0, 4 on bar 1 and -12 on bar 2, so
    // setValue receives values beyond the bar on either side.
    lengthIndicator.setValue (arp.seqLength->getIntegerValue() - NoteModel::stepsPerBar * noteGrid.shownBar);
}

// The held notes light the lowest rows unless the order is "High-Low".
void ArpEditor::showCurrentStep()
{
    // Relative to the shown bar, and passed on even when the playing step lies in another one:
    // with 16 steps to a bar, step 18 is 2 on bar 1 but -14 on bar 2.
    currentStepMarker.setStep (arp.currentStep.load() - NoteModel::stepsPerBar * noteGrid.shownBar);
    activeNotes.setNotes (arp.arpNoteCount.load(), arp.noteOrder->getIntegerValue() != 1);
}

//==============================================================================
void ArpEditor::copyBar (int bar)
{
    // Stopping the previously armed button first keeps one copy button blinking at a time.
    copyButtons[(size_t) armedCopyBar]->stopBlinking();
    armedCopyBar = bar;
    copyButtons[(size_t) bar]->startBlinking();
}

// A bar pasted onto itself stays as it is.
void ArpEditor::pasteBar (int bar)
{
    copyButtons[(size_t) armedCopyBar]->stopBlinking();
    // armedCopyBar is kept after a paste, so one copied bar can be pasted into several others. It
    // starts at 0, which makes bar 0 the source until a copy button is pressed.
    const int source = armedCopyBar, bars = NoteModel::stepsPerBar;

    // Has to come before clearRange, which would otherwise delete the very notes about to be
    // copied.
    if (source == bar)
        return;

    // The target is emptied in every octave first, so its old notes do not mix with the pasted
    // ones.
    arp.noteModel.clearRange (bars * bar, bars);
    copyNotes (bars * source, bars, bars * (bar - source));

    // Held across all three lanes, so no other holder of laneLock meets a half-pasted set.
    const juce::ScopedLock sl (arp.laneLock);

    for (auto* name : laneNames)
    {
        auto lane = arp.modulationDataTree.getChildWithName (name);

        // With 16 steps to a bar, pasting bar 0 into bar 2 copies "step3" to "step35". The nullptr
        // means no undo manager records it.
        for (int k = 0; k < bars; ++k)
            lane.setProperty (stepProperty (bars * bar + k), lane[stepProperty (bars * source + k)], nullptr);
    }
}

void ArpEditor::copyFirstHalf()
{
    // With 16 steps to a bar and bar 1 shown, first is 16 and half is 8: steps 24 to 31 are
    // cleared, then the notes starting in 16 to 23 are added 8 steps later. The step lanes are not
    // touched.
    const int first = NoteModel::stepsPerBar * noteGrid.shownBar, half = NoteModel::stepsPerBar / 2;
    arp.noteModel.clearRange (first + half, half);
    copyNotes (first, half, half);
}

// Adds each note that starts in firstStep .. firstStep + count - 1 again,
// offset steps later; the notes it adds are not visited.
void ArpEditor::copyNotes (int firstStep, int count, int offset)
{
    auto& model = arp.noteModel;
    const auto notes = model.getNotes();

    for (const auto& note : notes)
    {
        const int step = note["step"];

        // Only the starting step decides; the length is handed on unchanged, even for a note that
        // reaches past the copied range.
        if (step >= firstStep && step < firstStep + count)
            model.addNote (step + offset, note["pitch"], note["octave"], note["length"]);
    }
}

void ArpEditor::clearShownBar()
{
    const int first = NoteModel::stepsPerBar * noteGrid.shownBar;

    // In an octave view only the shown octave of the bar is cleared, unlike in pasteBar, which
    // clears the bar in all of them.
    if (view <= octaveMinus)
    {
        arp.noteModel.clearRange (first, NoteModel::stepsPerBar, noteGrid.shownOctave);
        return;
    }

    // A state read on the host's thread rewrites the lanes under laneLock.
    const juce::ScopedLock sl (arp.laneLock);
    auto lane = arp.modulationDataTree.getChildWithName (laneNames[view - lane1]);
    // Clearing returns a lane to its resting value, which for velocity is the engine's default and
    // not 0.
    const auto value = view == velocityLane ? ArpSequencer::defaultVelocity : 0.0f;

    for (int k = 0; k < NoteModel::stepsPerBar; ++k)
        lane.setProperty (stepProperty (first + k), value, nullptr);
}

void ArpEditor::setLocked (bool shouldLock)
{
    // Set here as well as by a click, so the button also follows a direct call of this public
    // method.
    lockButton.setToggleState (shouldLock, juce::dontSendNotification);
    arp.setLocked (shouldLock);
}

//==============================================================================
void ArpEditor::refreshPresetList()
{
    // The scan comes first because both the menu and the id looked up below are taken from its
    // result.
    presets.scan (presetsFolder);
    presetList.clear (juce::dontSendNotification);
    *presetList.getRootMenu() = presets.getMenu();
    // Selects the last saved file, not the preset the engine holds, which is why the constructor
    // calls showCurrentPreset afterwards.
    presetList.setSelectedId (presets.findId (lastSavedPreset.getFullPathName()), juce::dontSendNotification);
}

void ArpEditor::showCurrentPreset()
{
    presetList.setSelectedId (presets.findId (arp.presetPath.getFullPathName()), juce::dontSendNotification);
}

void ArpEditor::presetChosen()
{
    const auto file = presets.getFile (presetList.getSelectedId());

    // Also covers a file deleted since the last scan: the choice then loads nothing.
    if (file.existsAsFile())
        arp.loadPresetFile (file);
}

void ArpEditor::saveAsChosen (const juce::File& chosen)
{
    PresetFileMenu::saveChosen (chosen, askToReplace, *this, &ArpEditor::writePreset);
}

// The saved file is selected and, unless it is the preset already playing, loaded back.
void ArpEditor::writePreset (const juce::File& file)
{
    // A failed write returns before lastSavedPreset changes, so the menu keeps its selection.
    if (! arp.writePresetFile (file))
    {
        reportFailure ("Save as...", "The arpeggiator preset could not be written to " + file.getFullPathName());
        return;
    }

    lastSavedPreset = file;
    refreshPresetList();

    // The id is above 0 only if the refreshed menu lists the file, so a preset saved where the
    // scan does not find it is written but not loaded.
    if (file != arp.presetPath && presetList.getSelectedId() > 0)
        arp.loadPresetFile (file);
}

//==============================================================================
void ArpEditor::buttonClicked (juce::Button* button)
{
    for (int i = 0; i < 4; ++i)
    {
        if (button == barButtons[(size_t) i].get())
            return showBar (i);
        if (button == copyButtons[(size_t) i].get())
            return copyBar (i);
        if (button == pasteButtons[(size_t) i].get())
            return pasteBar (i);
    }

    const std::pair<juce::Button*, int> viewButtons[] = {
        { &octavePlusButton, octavePlus }, { &octaveZeroButton, octaveZero }, { &octaveMinusButton, octaveMinus },
        { &modButton1, lane1 },            { &modButton2, lane2 },            { &velocityButton, velocityLane },
    };

    for (auto [viewButton, buttonView] : viewButtons)
        if (button == viewButton)
        {
            // A JUCE radio group also sends a click for the button it switches off; without this
            // test that one would select its view too.
            if (button->getToggleState())
                setView (buttonView);
            return;
        }

    // The lock button has already flipped when its click arrives, so its toggle state is the new
    // one to hand to the engine.
    if (button == &copyFirstHalfButton)
        copyFirstHalf();
    else if (button == &clearButton)
        clearShownBar();
    else if (button == &saveAsButton)
        PresetFileMenu::launchSaveAs (saveChooser, presetsFolder, *this);
    else if (button == &lockButton)
        setLocked (lockButton.getToggleState());
}

void ArpEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &arp.presetChangeBroadcaster)
        showCurrentPreset();
    else
        showCurrentStep();
}

void ArpEditor::parameterChanged (PluginParameter*, double, double)
{
    // The arguments are ignored because applySequenceLength reads the parameter afresh; several
    // changes before the next poll end in one layout with the latest length.
    followSequenceLength.request();
}

void ArpEditor::navigationArrowClicked (NavigationArrowsComp* source, bool isLeft)
{
    // A relative step keeps the fraction: 120.37 becomes 121.37 or 119.37. The slider limits the
    // result to its range, and the notification carries it on to the parameter.
    if (source == &bpmArrows)
        bpmSlider.setValue (bpmSlider.getValue() + (isLeft ? -1.0 : 1.0), juce::sendNotificationAsync);
}

//==============================================================================
void ArpEditor::applySkinLayout (const juce::XmlElement& layout, const juce::File& layoutFile, SkinImages& images,
                                 bool hd, float s)
{
    // A document with another root tag leaves the page as it was.
    if (! layout.hasTagName ("arpSequencerlayout"))
        return;

    const auto folder = layoutFile.getParentDirectory();
    const auto skinRoot = pyx::skin::findSkinRoot (layoutFile);
    const auto imageOf = [&] (const juce::XmlElement& entry)
    {
        const auto source = entry.getStringAttribute ("source");
        return source.isEmpty() ? LoadedSkinImage {}
                                : images.load (pyx::skin::resolveInsideSkin (folder, source, skinRoot), hd);
    };
    const auto takeBackground = [&] (juce::Image& into, const LoadedSkinImage& loaded)
    {
        // HD images count two pixels for one layout unit, hence the half: 1600 pixels at scale
        // 1.25 give a page 1000 wide. Both backgrounds set the page size, so the later one in the
        // layout decides it.
        into = loaded.image;
        const float factor = s * (hd ? 0.5f : 1.0f);
        setSize (nearest ((float) into.getWidth() * factor), nearest ((float) into.getHeight() * factor));
    };

    // Entries are applied in document order. The note matrix and the lanes take matrixColour as it
    // stands at their turn, so the "background" entry has to precede them to colour them.
    for (const auto* entry : layout.getChildWithTagNameIterator ("comp"))
    {
        const auto name = entry->getStringAttribute ("name");

        // The first entry without a name ends the reading; entries after it are not applied.
        if (name.isEmpty())
            break;

        if (name == "background")
        {
            // The uint8 casts select the constructor taking 0 to 255 per channel; an absent
            // channel reads as 0.
            matrixColour = juce::Colour ((juce::uint8) entry->getIntAttribute ("r"), (juce::uint8) entry->getIntAttribute ("g"),
                                         (juce::uint8) entry->getIntAttribute ("b"));
            if (entry->hasAttribute ("source"))
                takeBackground (noteViewImage, imageOf (*entry));
        }
        else if (name == "backgroundMod")
        {
            if (entry->hasAttribute ("source"))
                takeBackground (laneViewImage, imageOf (*entry));
        }
        else if (name == "noteMatrix")
        {
            applyNoteMatrixEntry (*entry, s);
        }
        else if (auto* child = findLayoutTarget (*entry))
        {
            // An entry without a usable image leaves the child's current one in place and still
            // sets its bounds.
            if (const auto loaded = imageOf (*entry); loaded.image.isValid())
                setComponentSkinImage (*child, loaded.image, loaded.variant, entry->getBoolAttribute ("hasDisabledImages"), s);

            if (const auto text = entry->getStringAttribute ("textcolour"); text.isNotEmpty())
                applyTextColour (*child, parseSkinColour (text));

            child->setBounds (scaledBounds (*entry, s));

            // The child's type, not its name, decides which further attributes are read, so all
            // three lanes go through the same branch.
            if (auto* marker = dynamic_cast<CurrentStepComponent*> (child))
                applyMarkerLook (*marker, *entry);
            else if (auto* rows = dynamic_cast<ActiveNoteComponent*> (child))
                applyMarkerLook (*rows, *entry);
            else if (child == &lengthIndicator)
            {
                lengthIndicator.setColour (StepArpSequenceLengthIndicator::fillColourId,
                                           parseSkinColour (entry->getStringAttribute ("colour", "0xFFFFFF")));
            }
            else if (auto* lane = dynamic_cast<ModSliderComponent*> (child))
            {
                lane->setBarLook (matrixColour, (float) entry->getDoubleAttribute ("blockTransparency"),
                                  (float) entry->getDoubleAttribute ("borderTransparency"),
                                  readSkinCoordinate (*entry, "borderThickness"));
            }
        }
    }

    repaint();
}

// The direct child of the entry's name, or with a "parent", the child of
// that name inside the direct child named so (the arrows of an arrow pair).
juce::Component* ArpEditor::findLayoutTarget (const juce::XmlElement& entry)
{
    const auto findIn = [] (juce::Component& owner, const juce::String& name) -> juce::Component*
    {
        // The first match in child order wins, so siblings the skin has to tell apart need
        // different names.
        for (auto* child : owner.getChildren())
            if (child->getName() == name)
                return child;
        return nullptr;
    };

    const auto parent = entry.getStringAttribute ("parent");
    // A parent that is not found gives nullptr, and the caller skips the entry.
    auto* owner = parent.isEmpty() ? this : findIn (*this, parent);
    return owner != nullptr ? findIn (*owner, entry.getStringAttribute ("name")) : nullptr;
}

void ArpEditor::applyNoteMatrixEntry (const juce::XmlElement& entry, float s)
{
    // Sizes are stored unscaled with the scale beside them; placeViewport multiplies the two, so
    // they have to change together.
    noteGrid.padding = readSkinCoordinate (entry, "padding");
    noteGrid.borderThickness = readSkinCoordinate (entry, "borderThickness");
    noteGrid.noteTransparency = (float) entry.getDoubleAttribute ("noteTransparency");
    noteGrid.borderTransparency = (float) entry.getDoubleAttribute ("borderTransparency");
    noteGrid.inactiveTransparency = (float) entry.getDoubleAttribute ("inactiveTransparency");
    noteGrid.inactiveBorderTransparency = (float) entry.getDoubleAttribute ("inactiveBorderTransparency");
    noteGrid.noteWidth = readSkinCoordinate (entry, "noteWidth");
    noteGrid.noteHeight = readSkinCoordinate (entry, "noteHeight");
    noteGrid.verticalGap = readSkinCoordinate (entry, "verticalGap");
    noteGrid.horizontalGap = readSkinCoordinate (entry, "horizontalGap");
    noteGrid.scale = s;
    // Needs all the sizes and the scale set above.
    noteGrid.layOutNotes();
    noteGrid.setTopLeftPosition (0, 0);
    noteGrid.setColour (NoteMatrixComponent::gridColourId, matrixColour);
    noteGrid.repaint();
    matrixViewport.setBounds (scaledBounds (entry, s));
    // Comes last because JUCE limits a view position by the sizes of the content and the viewport,
    // both of which have just changed.
    placeViewport();
}
