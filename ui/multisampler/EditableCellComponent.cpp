/*
 * Shows and edits one zone value. Drags and typed text both end in setValue, which limits the
 * number and hands it to the data source, while getValue reads it back from there, so the cell
 * keeps no copy of its own. The current row and kind decide which value is meant, and update has
 * to bind them before the cell shows anything useful.
 */
#include "ui/multisampler/EditableCellComponent.h"

#include "ui/controls/lookandfeel/LookRole.h"
#include "core/dsp/NoteNames.h"
#include "samples/mapping/PyxMultisamplerDataSource.h"
#include "ui/multisampler/PyxMultisamplerTableComponent.h"
#include "ui/multisampler/MultisamplerMidiLearn.h"

namespace
{
// Relies on the order of Kind: the three keys come before the velocities. A value of 120 becomes
// 108 for a key but stays 120 for a velocity.
int limitForKind (int kind, int value)
{
    return kind <= EditableCellComponent::rootKey ? juce::jlimit (21, 108, value) : juce::jlimit (0, 127, value);
}
} // namespace

EditableCellComponent::EditableCellComponent (PyxMultisamplerDataSource& dataSource, PyxMultisamplerTableComponent& owner)
    : source (dataSource), table (owner)
{
    pyx::looks::setRole (*this, pyx::looks::Role::zoneCell);
    setBorderSize ({ 2, 0, 0, 0 });
    // A single click stays free for selecting and dragging, a double-click opens the editor, and
    // losing the focus keeps the typed text.
    setEditable (false, true, false);
    setColour (backgroundColourId, juce::Colours::transparentBlack);
    setColour (backgroundWhenEditingColourId, juce::Colour (0xff555555));
    setColour (outlineWhenEditingColourId, juce::Colour (0xffffffff));
    setJustificationType (juce::Justification::centred);
}

int EditableCellComponent::getValue() const
{
    switch (cellKind)
    {
        case lowKey: return source.getZoneLowKey (row);
        case highKey: return source.getZoneHighKey (row);
        case rootKey: return source.getZoneRootKey (row);
        case lowVelocity: return source.getZoneLowVelocity (row);
        case highVelocity: return source.getZoneHighVelocity (row);
        default: return 0;
    }
}

void EditableCellComponent::setValue (int value)
{
    const auto limited = limitForKind (cellKind, value);
    // Set ahead of the setters below, so that the edit reaches the whole selection and not just
    // this row.
    source.applyToSelection = true;

    switch (cellKind)
    {
        case lowKey: source.setZoneLowKey (row, limited); break;
        case highKey: source.setZoneHighKey (row, limited); break;
        case rootKey: source.setZoneRootKey (row, limited); break;
        case lowVelocity: source.setZoneLowVelocity (row, limited); break;
        case highVelocity: source.setZoneHighVelocity (row, limited); break;
        default: break;
    }
}

// The list refreshes its cells after every zone change, some of them
// arriving while a value is typed: the typing stays open unless the cell now
// stands for another row or kind.
void EditableCellComponent::update (int newRow, int kind)
{
    if (isBeingEdited() && newRow == row && kind == cellKind)
        return;

    // Row and kind change before showValue, which reads the value through them.
    row = newRow;
    cellKind = kind;
    showValue();
}

void EditableCellComponent::showValue()
{
    const auto value = getValue();
    setText (showsNoteNames() ? getNoteName (value) : juce::String (value), juce::dontSendNotification);
}

int EditableCellComponent::parseTypedValue (const juce::String& text)
{
    // The match is exact; entry 0 of the names stands for firstNamedNote, entry 5 for the note
    // five above it. Other text falls through to the number: "64" gives 64, while "abc" gives 0,
    // which setValue lifts to 21 in a key cell.
    for (int i = 0; i < noteNameCount; ++i)
        if (text == noteNames[(size_t) i])
            return i + firstNamedNote;

    return text.getIntValue();
}

void EditableCellComponent::mouseDown (const juce::MouseEvent& event)
{
    valueAtMouseDown = getValue();

    // The key kinds 0, 1 and 2 equal the learn targets; a click on a velocity cell leaves the
    // target alone.
    if (showsNoteNames())
        multisamplerLearnTarget = cellKind;

    // The list hands its new selection to the data source through the model.
    table.getList().selectRowsBasedOnModifierKeys (row, event.mods, false);
}

void EditableCellComponent::mouseDrag (const juce::MouseEvent& event)
{
    if (event.eventComponent != this)
        return;

    // Measured from the value at mouse-down, so steps don't add up over repeated drag events. From
    // 60, 25 pixels up gives -25 / 10 = -2 and so 62; less than 10 pixels either way changes
    // nothing.
    const auto pixels = juce::roundToInt (event.position.y - event.mouseDownPosition.y);
    const auto value = valueAtMouseDown - pixels / 10;

    if (value == getValue())
        return;

    setValue (value);
    showValue();
}

void EditableCellComponent::mouseUp (const juce::MouseEvent& event)
{
    // The table is told once, at the end of the gesture; during the drag only this cell redraws
    // its text.
    table.notifyZonesKeepingSelection();
    juce::Label::mouseUp (event);
}

void EditableCellComponent::textWasEdited()
{
    const auto value = parseTypedValue (getText());

    // Typing the value the cell already has sets nothing, so other selected zones keep theirs.
    if (value != getValue())
        setValue (value);
}
