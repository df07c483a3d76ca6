#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PyxMultisamplerDataSource;
class PyxMultisamplerTableComponent;

// One small number cell of the zone table: a zone's low or high key, root key
// (shown as note names) or low or high velocity (shown as numbers). A drag
// up or down changes the value by one per 10 pixels, a double-click types
// one (a note name or a number). Edits go through the slot's data source to
// every selected zone. The zone table's model makes one per cell and re-binds
// it whenever the list shows another row in it; the look-and-feel draws it in
// the table's font.
class EditableCellComponent : public juce::Label
{
public:
    enum Kind { lowKey, highKey, rootKey, lowVelocity, highVelocity };

    EditableCellComponent (PyxMultisamplerDataSource& source, PyxMultisamplerTableComponent& table);
    ~EditableCellComponent() override = default;

    // The zone value of this cell's kind for its row.
    int getValue() const;
    // Keys held within 21..108, velocities within 0..127; the edit applies to
    // every selected zone.
    void setValue (int value);
    // Binds the cell to row and kind and shows the value, notifying nobody;
    // a cell being typed into keeps the typing while its row and kind stay.
    void update (int row, int kind);

    // The value a typed text stands for: a note name's note, otherwise the
    // text's leading number (0 without one).
    static int parseTypedValue (const juce::String& text);

    int getRow() const noexcept { return row; }
    int getKind() const noexcept { return cellKind; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    void textWasEdited() override;
    void showValue();
    bool showsNoteNames() const noexcept { return cellKind <= rootKey; }

    PyxMultisamplerDataSource& source;
    PyxMultisamplerTableComponent& table;
    int row = 0;
    int cellKind = lowKey;
    int valueAtMouseDown = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableCellComponent)
};
