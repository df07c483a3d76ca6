/*
 * Joins the equaliser graph with one set of value boxes per band, of which one set shows at a
 * time. Values edited in the boxes go through write to the rack, inside an edit held by boxEdit,
 * and the graph is then polled. In the other direction, the timer copies the parameters into the
 * boxes, and a selection in the graph arrives as a change message that switches the visible set.
 */
#include "ui/effects/eq/EqComponent.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/panels/PanelControls.h"

#include <cmath>

namespace
{
// The page's title row, above the curve (skin pixels).
constexpr int titleRow = 32, inset = 8;

// Turns the parameter's stored 0 to 1 value into its own units for the boxes.
double realValue (const PluginParameter& parameter)
{
    return parameter.normalisedToReal (parameter.getValue());
}
} // namespace

EqComponent::EqComponent (PyxFxProcessor& rackToEdit, juce::UndoManager* undoManager)
    : ImageBasedComponent ("eqEditor"),
      ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      rack (rackToEdit),
      graph (rackToEdit, undoManager),
      boxEdit (rackToEdit.equaliser, undoManager)
{
    graph.addChangeListener (this);
    addAndMakeVisible (graph);

    for (int band = 0; band < EqGraph::numBands; ++band)
    {
        auto& control = bandControls[(size_t) band];
        control.onValueChanged = [this, band] (OneFilterControlComp::Value which, double value)
        {
            write (band, which, value);
        };
        // A drag holds one edit open from start to end, so its many calls of write fall into one
        // gesture and one undo transaction.
        control.onDragStarted = [this, band] { boxEdit.begin (band); };
        control.onDragEnded = [this] { boxEdit.end(); };
        // Added hidden; showBand below makes the first band's set visible.
        addChildComponent (control);
    }

    showBand (0);

    closeButton.setTriggeredOnMouseDown (true);
    closeButton.onClick = [this] { if (onClose != nullptr) onClose(); };
    addAndMakeVisible (closeButton);

    // Stays last: it calls lookAndFeelChanged, which colours the band controls and the graph.
    setLookAndFeel (&look);
}

EqComponent::~EqComponent()
{
    setLookAndFeel (nullptr);
    graph.removeChangeListener (this);
}

void EqComponent::showBand (int band)
{
    // A band outside the range would hide every set.
    for (size_t b = 0; b < bandControls.size(); ++b)
        bandControls[b].setVisible ((int) b == band);
}

// Only the value edited is written: the band's other values stay as they are
// even where the boxes cannot show them (a Q below 0.5, 24 kHz).
void EqComponent::write (int band, OneFilterControlComp::Value which, double value)
{
    showBand (band);

    // A value typed or stepped outside a drag is an edit of its own.
    const auto single = ! boxEdit.isOpen();

    if (single)
        boxEdit.begin (band);

    const auto write = boxEdit.writer();

    switch (which)
    {
        case OneFilterControlComp::Value::frequency: rack.setEqBandFrequencyFromUi (band, value, write); break;
        case OneFilterControlComp::Value::q:         rack.setEqBandQFromUi (band, value, write); break;
        // The box holds decibels and the rack takes a linear factor: 20 dB becomes 10 and -20 dB
        // becomes 0.1.
        case OneFilterControlComp::Value::gain:      rack.setEqBandGainFromUi (band, std::pow (10.0, value / 20.0), write); break;
    }

    // Closes only an edit opened here; one begun by a drag stays open until the drag ends.
    if (single)
        boxEdit.end();

    // Lets the graph pick up the written value now.
    graph.pollBands();
    repaint();
}

void EqComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // With no band selected the index is negative, and the set shown last stays.
    if (source == &graph && graph.getSelectedBand() >= 0)
        showBand (graph.getSelectedBand());

    repaint();
}

void EqComponent::pollBoxes()
{
    auto& equaliser = rack.equaliser;

    // Reads all bands, hidden ones included, so a set is up to date when it is switched in.
    for (size_t b = 0; b < bandControls.size(); ++b)
        bandControls[b].showValues (realValue (*equaliser.frequency[b]), realValue (*equaliser.gain[b]),
                                    realValue (*equaliser.q[b]));
}

void EqComponent::timerCallback()
{
    pollBoxes();
}

void EqComponent::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { pollBoxes(); });
}

// The band colours come only from a skin: until one gives them, the band
// controls and handles keep their own.
void EqComponent::lookAndFeelChanged()
{
    // Band 1's colour stands for all of them: a look that specifies it must specify the others
    // too, under consecutive IDs, since band index b reads eqBand1ColourId + b.
    if (getLookAndFeel().isColourSpecified (PyxLookAndFeel::eqBand1ColourId))
    {
        for (size_t b = 0; b < bandControls.size(); ++b)
        {
            const auto colour = findColour (PyxLookAndFeel::eqBand1ColourId + (int) b);
            bandControls[b].applyBandColour (colour);
            graph.bandColours[b] = colour;
        }
    }

    // These need no such check, because EQLookAndFeel sets a default for each.
    graph.gridColour = findColour (PyxLookAndFeel::gridLinesColourId);
    graph.centreLineColour = findColour (PyxLookAndFeel::gridCenterLineColourId);
    graph.contourColour = findColour (PyxLookAndFeel::graphCountourColourId);
    graph.fillColour = findColour (PyxLookAndFeel::graphFillColourId);
    graph.labelColour = findColour (PyxLookAndFeel::graphLabelsColourId);
    graph.repaint();
}

void EqComponent::resized()
{
    ImageBasedComponent::resized();

    // At scale 1, a page of 800 by 432 loses 32 at the top and 8 on each side, leaving 784 by 384.
    // The graph takes 273 of that height (0.71 of 384, rounded), and the boxes get the remaining
    // 111, moved in by 31 from the left.
    const auto scale = pyx::panels::uiScaleOf (*this);
    auto area = getLocalBounds().withTrimmedTop (juce::roundToInt ((float) titleRow * scale))
                    .reduced (juce::roundToInt ((float) inset * scale));
    const auto graphHeight = juce::jmin (juce::roundToInt (0.71f * (float) area.getHeight()), area.getHeight());
    graph.setBounds (area.removeFromTop (graphHeight));
    area.removeFromLeft (juce::roundToInt (0.04f * (float) area.getWidth()));

    // All sets share one area, as only one is visible at a time.
    for (auto& control : bandControls)
        control.setBounds (area);
}
