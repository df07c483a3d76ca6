#pragma once

#include "effects/rack/PyxFxProcessor.h"
#include "ui/controls/meters/ComponentVisibilityWatcher.h"
#include "ui/effects/eq/EqBandEdit.h"

#include <array>

// The master equaliser's response curve on a logarithmic axis from 20 Hz to
// 22050 Hz against ±15 dB, with one numbered handle per band. Dragging a
// handle moves its band's frequency and gain, a shift-drag scales its Q, a
// double-click returns its gain to 0 dB; clicking a handle selects its band
// (a change message). Polls the bands every 40 ms while shown and writes
// every edit through the rack's equaliser helpers. Message thread only.
class EqGraph : public juce::Component,
                private orvane::utils::ComponentVisibilityWatcher,
                private juce::Timer,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int numBands = 4;
    // The plot's margins at UI scale 1: 20 Hz and the dB axis at x = 18,
    // +15 dB at y = 21, the frequency labels in the lowest 10 pixels.
    static constexpr int designLeftMargin = 18, designTopMargin = 21, designBottomMargin = 10;

    EqGraph (PyxFxProcessor& rack, juce::UndoManager* undoManager);

    // Band 0 .. 3, or -1 after a click away from every handle.
    int getSelectedBand() const noexcept { return selectedBand; }
    int getHoveredBand() const noexcept { return hoveredBand; }
    juce::Point<float> getHandle (int band) const { return { handleX[(size_t) band], handleY[(size_t) band] }; }

    float frequencyToX (float frequency) const;
    float xToFrequency (float x) const;
    float gainToY (float gain) const;
    float yToGain (float y) const;

    // The dB axis labels, top to bottom.
    static juce::StringArray getGainLabels();

    // Reads the bands' frequency, gain and bypass; repaints when a handle moved.
    void pollBands();

    std::array<juce::Colour, numBands> bandColours;
    juce::Colour gridColour, centreLineColour, contourColour, fillColour, labelColour;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void timerCallback() override;
    void componentShowingChanged (juce::Component&, bool isShowing) override;

    float span() const noexcept { return (float) (getWidth() - leftMargin); }
    float plotHeight() const noexcept { return (float) (getHeight() - topMargin - bottomMargin); }
    void dragQ (int band, float dy);
    void dragHandle (int band, const juce::MouseEvent& e);
    void paintCurve (juce::Graphics& g);
    juce::Font textFont (float height);
    void paintHandles (juce::Graphics& g);
    void paintLabels (juce::Graphics& g);

    int leftMargin = designLeftMargin, topMargin = designTopMargin, bottomMargin = designBottomMargin;
    PyxFxProcessor& rack;
    EqualiserState& equaliser;
    EqBandEdit edit;
    std::array<int, 3> decadeX {};
    std::array<float, numBands> handleX {}, handleY {};
    std::array<bool, numBands> bypassed {};
    int hoveredBand = -1, selectedBand = 0;
    juce::Point<float> lastPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EqGraph)
};
