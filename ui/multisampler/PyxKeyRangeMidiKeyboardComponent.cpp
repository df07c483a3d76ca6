/*
 * Draws the key range and root of a zone on a keyboard and turns clicks into new values for them.
 * The three keys are a local copy: drawing and clicks use it, and showCurrentZone reloads it from
 * the data source when a listener call comes in. mouseDown changes the copy first and then writes
 * it out through writeRange or setZoneRootKey. multisamplerLearnTarget, which lives outside the
 * class, decides which key a click may change.
 */
#include "ui/multisampler/PyxKeyRangeMidiKeyboardComponent.h"

#include "core/parameters/IntParameter.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"

PyxKeyRangeMidiKeyboardComponent::PyxKeyRangeMidiKeyboardComponent (PyxMultisamplerDataSource& dataSource, juce::MidiKeyboardState& keyboardState,
                                                                    juce::KeyboardComponentBase::Orientation keyOrientation)
    : OrvaneKeyboardComponent (keyboardState, keyOrientation), source (dataSource)
{
    setBlackNoteLengthProportion (0.57f);
    // Nothing is read from the source yet: the keys keep their initial values until the first
    // notification.
    source.addListener (this);
}

// The data source outlives the keyboard on every page; leaving its listeners
// here also keeps a keyboard destroyed out of order from being called.
PyxKeyRangeMidiKeyboardComponent::~PyxKeyRangeMidiKeyboardComponent()
{
    source.removeListener (this);
}

// Runs after the base class has painted the key, since the marker would otherwise be covered.
void PyxKeyRangeMidiKeyboardComponent::markRoot (int note, juce::Graphics& g, juce::Rectangle<float> area)
{
    if (note != rootKey)
        return;

    g.setColour (rootMarkerColour);
    drawKeyMarker (g, (int) area.getX(), (int) area.getY(), (int) area.getWidth(), (int) area.getHeight());
}

void PyxKeyRangeMidiKeyboardComponent::drawWhiteNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                                      bool isOver, juce::Colour lineColour, juce::Colour textColour)
{
    // Keys of the range are passed to the base class as held down, both ends included, so the
    // keyboard state needs no notes of its own.
    OrvaneKeyboardComponent::drawWhiteNote (note, g, area, isDown || inRange (note), isOver, lineColour, textColour);
    markRoot (note, g, area);
}

void PyxKeyRangeMidiKeyboardComponent::drawBlackNote (int note, juce::Graphics& g, juce::Rectangle<float> area, bool isDown,
                                                      bool isOver, juce::Colour noteFillColour)
{
    OrvaneKeyboardComponent::drawBlackNote (note, g, area, isDown || inRange (note), isOver, noteFillColour);
    markRoot (note, g, area);
}

// Repaints the whole keyboard, because moving one end of a range changes every key in between. The
// test also filters out the -1 that previousKey holds before the first edit.
void PyxKeyRangeMidiKeyboardComponent::repaintKey (int note)
{
    if (note >= getRangeStart() && note <= getRangeEnd())
        repaint();
}

// Black keys lie over the white ones, so they are tried first.
int PyxKeyRangeMidiKeyboardComponent::findNoteAt (juce::Point<float> position) const
{
    if (! getLocalBounds().toFloat().contains (position))
        return -1;

    for (const auto black : { true, false })
        for (int note = getRangeStart(); note <= getRangeEnd(); ++note)
            if (juce::MidiMessage::isMidiNoteBlack (note) == black && getRectangleForKey (note).contains (position))
                return note;

    return -1;
}

void PyxKeyRangeMidiKeyboardComponent::mouseDown (const juce::MouseEvent& event)
{
    const auto note = findNoteAt (event.position);

    if (note < 0)
        return;

    const auto left = event.mods.isLeftButtonDown();
    bool rangeChanged = false, rootChanged = false;

    switch (multisamplerLearnTarget)
    {
        case 0:
        case 1:
        {
            // Both targets share the rules below and differ in the key that ignores clicks. With
            // the range 40 to 60 and the low key as target, a left click on 50 gives 50 to 60 and
            // a right click on 50 gives 40 to 50. A left click on 70 or a right click on 30 does
            // nothing, which keeps the low key from passing the high key.
            const auto targetKey = multisamplerLearnTarget == 0 ? lowKey : highKey;

            if (note == targetKey)
                break;

            if (left && note <= highKey)
            {
                previousKey = std::exchange (lowKey, note);
                rangeChanged = true;
            }
            else if (! left && note >= lowKey)
            {
                previousKey = std::exchange (highKey, note);
                rangeChanged = true;
            }
            break;
        }
        case 2:
            if (left && note != rootKey)
            {
                previousKey = std::exchange (rootKey, note);
                rootChanged = true;
            }
            break;
        default: break;
    }

    repaintKey (note);
    repaintKey (previousKey);

    if (rangeChanged)
        writeRange();
    else if (rootChanged)
        source.setZoneRootKey (source.getCurrentRowInRange(), rootKey);
}

// The range goes to the current zone alone, as stored, and the views hear of
// it later.
void PyxKeyRangeMidiKeyboardComponent::writeRange()
{
    auto& zone = source.getRowZoneParameters (source.getCurrentRowInRange());
    bool written = false;

    // Key numbers are stored as they are, key 60 as 60.0, without scaling to 0..1. A missing
    // parameter or an unchanged key is skipped, and the two writes share one update request.
    for (const auto& [parameter, key] : { std::pair { zone.lowKey, lowKey }, std::pair { zone.highKey, highKey } })
        if (parameter != nullptr && (int) parameter->getValue() != key)
        {
            parameter->storeNormalisedValue ((float) key);
            written = true;
        }

    if (written)
        source.requestZonesChangedUpdate();
}

void PyxKeyRangeMidiKeyboardComponent::showCurrentZone()
{
    const auto row = source.getCurrentRowInRange();
    lowKey = source.getZoneLowKey (row);
    highKey = source.getZoneHighKey (row);
    rootKey = source.getZoneRootKey (row);
    repaint();
}

void PyxKeyRangeMidiKeyboardComponent::zonesChanged()
{
    showCurrentZone();
}

// The row passed in is ignored; showCurrentZone asks the source for its current row, as it does
// for zonesChanged.
void PyxKeyRangeMidiKeyboardComponent::selectedZoneChanged (PyxMultisamplerDataSource&, int)
{
    showCurrentZone();
}
