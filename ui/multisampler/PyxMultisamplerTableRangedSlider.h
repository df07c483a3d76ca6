#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PyxMultisamplerDataSource;
class PyxMultisamplerTableComponent;

// The wide cell of a zone table row: a zone's key range or velocity range as
// a two-value slider (grabbed between its thumbs it moves as a whole), or its
// root key as a one-value slider. Edits go through the slot's data source to
// every selected zone. The look-and-feel draws its bar and values as text, as
// note names when the property "displayNotes" is set (key range, root key).
class PyxMultisamplerTableRangedSlider : public juce::Slider
{
public:
    enum Kind { keyRange, velocityRange, rootKey };

    PyxMultisamplerTableRangedSlider (PyxMultisamplerDataSource& source, PyxMultisamplerTableComponent& table, int row, int kind);
    ~PyxMultisamplerTableRangedSlider() override = default;

    void setRow (int newRow) noexcept { row = newRow; }
    // Shows the row's zone without writing to it: a key beyond the table's
    // 21..108, or a root key below it, stays as stored until the user moves
    // that end.
    void showZone();
    int getRow() const noexcept { return row; }
    int getKind() const noexcept { return sliderKind; }
    bool isDraggingRange() const noexcept { return draggingRange; }

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void valueChanged() override;

private:
    float pixelOf (double value);
    double valueAtPixel (float pixel);

    PyxMultisamplerDataSource& source;
    PyxMultisamplerTableComponent& table;
    int row;
    int sliderKind;
    bool draggingRange = false;
    double shownMinimum = 0.0, shownMaximum = 0.0; // the ends as last shown or edited
    float minimumPixel = 0.0f, maximumPixel = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxMultisamplerTableRangedSlider)
};
