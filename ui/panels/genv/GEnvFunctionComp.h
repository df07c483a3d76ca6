#pragma once

#include "engine/modulation/PyxGEnv.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Draws one graphical envelope as a curve over its grid and edits it with the
// mouse: double-click adds or deletes a node, dragging moves a node or bends
// the segment under the mouse, shift-drag (or step mode) paints flat steps
// column by column, command-click straightens a segment. Every edit goes
// through the envelope's own operations, so every view of it follows.
//
// The envelope's unit square lies inside the editor's bounds by a node's
// radius, so the nodes at its ends and at its top and bottom show whole.
class GEnvFunctionComp : public juce::Component,
                         private juce::ChangeListener
{
public:
    explicit GEnvFunctionComp (PyxGEnv& envelope);
    ~GEnvFunctionComp() override;

    // Where the newest voice is, 0..1, or -1 to hide the marker.
    void setPlayHeadPosition (float position);
    juce::Component& getPlayHeadMarker() noexcept { return marker; }

    // Forgets the node and segment under the mouse (before the nodes are
    // replaced wholesale).
    void clearHover();
    const PyxGEnv::Node* getHoveredNode() const noexcept { return hoveredNode; }
    const PyxGEnv& getEnvelope() const noexcept { return envelope; }
    const PyxGEnv::Node* getHoveredSegment() const noexcept { return hoveredSegment; }

    // Paints a step at (x, y) in unit coordinates: the column under x takes
    // the value y.
    void paintStep (float x, float y, bool snapping);

    // The horizontal and vertical grid rows drawn (without the centre line),
    // from the start of the unit square.
    static juce::Array<int> gridRows (int length, int divisions);

    // Where the unit square lies in the editor, and a unit point in pixels.
    static constexpr int plotInset = 6;
    juce::Rectangle<int> getPlotArea() const;
    juce::Point<float> toPixels (juce::Point<float> unit) const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    struct Marker : juce::Component
    {
        void paint (juce::Graphics& g) override;
    };

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    juce::Point<float> toUnit (juce::Point<float> pixels) const;
    PyxGEnv::Node* findNodeAt (juce::Point<float> unit) const;
    void updateHover (juce::Point<float> unit);
    float snapped (float value, int divisions) const;
    void placeMarker();

    PyxGEnv& envelope;
    PyxGEnv::Node* hoveredNode = nullptr;
    PyxGEnv::Node* hoveredSegment = nullptr;
    PyxGEnv::Node dragStart;
    float playHeadPosition = 0.0f;
    Marker marker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GEnvFunctionComp)
};
