/*
 * Shows a node envelope as a curve and edits it with the mouse. Mouse positions become unit
 * coordinates, from 0 to 1 with y upwards, and updateHover picks a node or, failing that, a
 * segment. mouseDown copies the picked node to dragStart, from which mouseDrag computes each new
 * value; in step mode or with shift, paintStep rewrites a grid column instead. The hover pointers
 * refer to the envelope's own nodes, so they are dropped before a node is removed and checked
 * again whenever the envelope reports a change.
 */
#include "ui/panels/genv/GEnvFunctionComp.h"

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"

#include <cmath>

namespace
{
constexpr float nodeTolerance = 0.0001f;
const juce::Colour whiteSmoke { 0xfff5f5f5 };

// paintStep marks a column's left edge with stepStart and its right edge with stepEnd. The mode
// decides which nodes on an edge it may reuse; only free ones are removed there.
enum NodeMode
{
    freeNode = 0,
    stepStart = 1,
    stepEnd = 2
};

bool near (float a, float b, float tolerance)
{
    return std::abs (a - b) <= tolerance;
}
} // namespace

GEnvFunctionComp::GEnvFunctionComp (PyxGEnv& env)
    : envelope (env)
{
    setBufferedToImage (true);
    marker.setPaintingIsUnclipped (true);
    // The marker lies over the curve, so the mouse has to pass through it for hover and drags to
    // work.
    marker.setInterceptsMouseClicks (false, false);
    addChildComponent (marker);
    envelope.addChangeListener (this);
}

GEnvFunctionComp::~GEnvFunctionComp()
{
    // The envelope is held by reference and must still exist here.
    envelope.removeChangeListener (this);
}

void GEnvFunctionComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &envelope)
        return;

    // The list may have been replaced by another view, a preset or a state,
    // whose nodes may reuse the remembered ones' storage: outside this view's
    // own drag the hover is forgotten.
    if (! isMouseButtonDown())
        hoveredNode = hoveredSegment = nullptr;

    // Compares addresses only, so a pointer to a deleted node is not followed.
    const auto stillThere = [this] (const PyxGEnv::Node* node)
    {
        for (int i = 0; i < envelope.getNumNodes(); ++i)
            if (envelope.getNode (i) == node)
                return true;

        return false;
    };

    if (! stillThere (hoveredNode))
        hoveredNode = nullptr;

    if (! stillThere (hoveredSegment))
        hoveredSegment = nullptr;

    // The curve under the play head may have changed, and with it the marker's height.
    placeMarker();
    repaint();
}

void GEnvFunctionComp::clearHover()
{
    hoveredNode = hoveredSegment = nullptr;
    repaint();
}

void GEnvFunctionComp::setPlayHeadPosition (float position)
{
    if (position == playHeadPosition)
        return;

    playHeadPosition = position;
    placeMarker();
    // A negative position means no play head: the marker is hidden and placeMarker returns early.
    marker.setVisible (position >= 0.0f);
}

void GEnvFunctionComp::placeMarker()
{
    if (playHeadPosition < 0.0f)
        return;

    const auto centre = toPixels ({ playHeadPosition, envelope.getValueAt (playHeadPosition) });
    marker.setBounds (juce::roundToInt (centre.x) - 2, juce::roundToInt (centre.y) - 2, 4, 4);
}

void GEnvFunctionComp::resized()
{
    placeMarker();
}

juce::Rectangle<int> GEnvFunctionComp::getPlotArea() const
{
    // The inset gives way on small components: a width of 9 allows at most 4, which leaves 1
    // pixel.
    const auto inset = juce::jmin (plotInset, (getWidth() - 1) / 2, (getHeight() - 1) / 2);
    return getLocalBounds().reduced (juce::jmax (0, inset));
}

juce::Point<float> GEnvFunctionComp::toPixels (juce::Point<float> unit) const
{
    const auto plot = getPlotArea().toFloat();
    // Screen y grows downwards, so value 1 lies at the top of the plot.
    return { plot.getX() + unit.x * plot.getWidth(), plot.getY() + (1.0f - unit.y) * plot.getHeight() };
}

juce::Point<float> GEnvFunctionComp::toUnit (juce::Point<float> pixels) const
{
    const auto plot = getPlotArea();
    // At least 1, to avoid a division by zero on an empty plot. The clamping below keeps a pointer
    // outside the plot at 0 or 1.
    const auto w = (float) juce::jmax (1, plot.getWidth());
    const auto h = (float) juce::jmax (1, plot.getHeight());
    return { juce::jlimit (0.0f, 1.0f, (pixels.x - (float) plot.getX()) / w),
             juce::jlimit (0.0f, 1.0f, 1.0f - (pixels.y - (float) plot.getY()) / h) };
}

PyxGEnv::Node* GEnvFunctionComp::findNodeAt (juce::Point<float> unit) const
{
    const auto plot = getPlotArea();
    // The reach is 5 pixels at any size: on a plot 500 wide dx is 0.01. Where nodes overlap, the
    // first in the list wins.
    const auto dx = 5.0f / (float) juce::jmax (1, plot.getWidth());
    const auto dy = 5.0f / (float) juce::jmax (1, plot.getHeight());

    for (int i = 0; i < envelope.getNumNodes(); ++i)
    {
        auto* node = envelope.getNode (i);

        if (unit.x - dx <= node->x && node->x < unit.x + dx && unit.y - dy <= node->y && node->y < unit.y + dy)
            return node;
    }

    return nullptr;
}

void GEnvFunctionComp::updateHover (juce::Point<float> unit)
{
    if (auto* node = findNodeAt (unit))
    {
        if (node != hoveredNode)
        {
            hoveredNode = node;
            hoveredSegment = nullptr;
        }
    }
    else
    {
        hoveredNode = nullptr;
        hoveredSegment = nullptr;

        // A segment is known by the node at its right end. With nodes at 0, 0.4 and 1, a pointer
        // at 0.6 picks the node at 1.
        for (int i = 0; i < envelope.getNumNodes() && hoveredSegment == nullptr; ++i)
            if (envelope.getNode (i)->x >= unit.x)
                hoveredSegment = envelope.getNode (i);
    }

    repaint();
}

float GEnvFunctionComp::snapped (float value, int divisions) const
{
    // With 8 divisions 0.3 becomes 2 / 8 = 0.25. divisions must not be 0.
    return (float) juce::roundToInt (value * (float) divisions) / (float) divisions;
}

void GEnvFunctionComp::mouseMove (const juce::MouseEvent& e)
{
    updateHover (toUnit (e.position));
}

void GEnvFunctionComp::mouseExit (const juce::MouseEvent&)
{
    clearHover();
}

void GEnvFunctionComp::mouseDown (const juce::MouseEvent& e)
{
    updateHover (toUnit (e.position));

    if (hoveredNode != nullptr)
    {
        // A copy, because the node itself moves during the drag while offsets are measured from
        // the press.
        dragStart = *hoveredNode;
    }
    else if (hoveredSegment != nullptr)
    {
        // Done before the copy below, so a drag that follows starts from the reset curve.
        if (e.mods.isCommandDown())
            envelope.setNodeCurve (hoveredSegment, 0.0f);

        dragStart = *hoveredSegment;
    }
}

void GEnvFunctionComp::mouseDrag (const juce::MouseEvent& e)
{
    const auto snapping = envelope.getSnap() || e.mods.isAltDown();

    if (envelope.getStepMode() || e.mods.isShiftDown())
    {
        // Step painting uses the pointer's current place, not the offset from the press, so one
        // drag can paint several columns.
        const auto unit = toUnit (e.position);
        updateHover (unit);
        paintStep (unit.x, unit.y, snapping);
        return;
    }

    const auto dx = (float) juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    const auto dy = (float) juce::roundToInt (e.position.y - e.mouseDownPosition.y);
    const auto w = (float) juce::jmax (1, getPlotArea().getWidth());
    const auto h = (float) juce::jmax (1, getPlotArea().getHeight());

    if (hoveredNode != nullptr)
    {
        auto x = dragStart.x + dx / w;
        // Moving up gives a negative dy and raises the value: 20 pixels up on a plot 200 high adds
        // 0.1.
        auto y = dragStart.y - dy / h;

        if (snapping)
        {
            x = snapped (x, envelope.getGridSizeH());
            y = snapped (y, envelope.getGridSizeV());
        }

        envelope.setNodePosition (hoveredNode, false, x);
        envelope.setNodeValue (hoveredNode, y);
    }
    else if (hoveredSegment != nullptr)
    {
        envelope.setNodeCurve (hoveredSegment, dragStart.curve - dy / h);
    }
}

// Sets one grid column to the level y. It clears the column, finds or makes a node at each edge,
// then adds missing nodes on the neighbours' side of the edges with the old values, so that the
// curve outside keeps its level.
void GEnvFunctionComp::paintStep (float x, float y, bool snapping)
{
    const auto columns = envelope.getGridSizeH();
    const auto tolerance = envelope.getStepTolerance();

    if (snapping)
        y = snapped (y, envelope.getGridSizeV());

    // With 8 columns x 0.3 falls in column 2, from 0.25 to 0.375. The limit is needed for x = 1,
    // which would give column 8.
    const auto column = juce::jlimit (0, columns - 1, (int) (x * (float) columns));
    const auto start = (float) column / (float) columns;
    const auto end = juce::jmin (1.0f, start + 1.0f / (float) columns);
    // Both old levels are read just outside the column before any node changes, since the edits
    // below alter the curve.
    const auto before = envelope.getValueAt (juce::jmax (0.0f, start - tolerance));
    const auto after = envelope.getValueAt (juce::jmin (1.0f, end + tolerance));

    // Backwards, so that a removal does not shift the nodes still to be visited. The first and
    // last nodes are left out and so stay in place.
    for (int i = envelope.getNumNodes() - 2; i >= 1; --i)
    {
        auto* node = envelope.getNode (i);
        const auto inside = start + tolerance < node->x && node->x < end - tolerance;
        const auto looseAtEdge = node->mode == freeNode && (near (node->x, start, nodeTolerance) || near (node->x, end, nodeTolerance));

        if (inside || looseAtEdge)
        {
            // Dropped before the removal, so that neither pointer is left on a node that is gone.
            if (node == hoveredNode || node == hoveredSegment)
                hoveredNode = hoveredSegment = nullptr;

            envelope.removeNode (node);
        }
    }

    const auto count = envelope.getNumNodes();
    auto index = 1;

    if (count >= 3)
    {
        // The last node stands in when no inner node lies at or past the column's middle. With the
        // column cleared, index - 1 and index are the candidates for its left and right edges.
        index = count - 1;

        for (int i = 1; i <= count - 2; ++i)
            if (envelope.getNode (i)->x >= ((float) column + 0.5f) / (float) columns)
            {
                index = i;
                break;
            }
    }

    // The outer columns take the envelope's end nodes whatever their mode. Elsewhere a node is
    // reused only with the right mode and at the right edge; null means that a new one is made.
    auto* startNode = column == 0 ? envelope.getNode (0) : envelope.getNode (index - 1);

    if (column > 0 && (startNode == nullptr || startNode->mode != stepStart || ! near (startNode->x, start, nodeTolerance)))
        startNode = nullptr;

    auto* endNode = column == columns - 1 ? envelope.getNode (count - 1) : envelope.getNode (index);

    if (column < columns - 1 && (endNode == nullptr || endNode->mode != stepEnd || ! near (endNode->x, end, nodeTolerance)))
        endNode = nullptr;

    if (startNode != nullptr)
    {
        envelope.setNodePosition (startNode, true, start);
        envelope.setNodeValue (startNode, y);
    }
    else
    {
        startNode = envelope.addNode (stepStart, true, start, y, 0.0f);
    }

    if (endNode != nullptr)
    {
        envelope.setNodePosition (endNode, true, end);
        envelope.setNodeValue (endNode, y);
    }
    else
    {
        endNode = envelope.addNode (stepEnd, false, end, y, 0.0f);
    }

    // Nodes added above may have shifted the positions, so index no longer serves and the nodes
    // are looked up by address.
    const auto indexOf = [this] (const PyxGEnv::Node* node)
    {
        for (int i = 0; i < envelope.getNumNodes(); ++i)
            if (envelope.getNode (i) == node)
                return i;

        return -1;
    };

    // Without a stepEnd node here, the curve would slope from an earlier node up or down to the
    // new level. Column 0 has no left neighbour.
    if (column > 0 && startNode != nullptr)
    {
        const auto* previous = envelope.getNode (indexOf (startNode) - 1);

        if (previous == nullptr || previous->mode != stepEnd || ! near (previous->x, start, tolerance))
            envelope.addNode (stepEnd, false, start, before, 0.0f);
    }

    // The same for the right edge, with the level read there earlier; the last column has no right
    // neighbour.
    if (column < columns - 1 && endNode != nullptr)
    {
        const auto* next = envelope.getNode (indexOf (endNode) + 1);

        if (next == nullptr || next->mode != stepStart || ! near (next->x, end, tolerance))
            envelope.addNode (stepStart, true, end, after, 0.0f);
    }
}

void GEnvFunctionComp::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto unit = toUnit (e.mouseDownPosition.roundToInt().toFloat());

    if (envelope.getSnap() || e.mods.isAltDown())
        unit = { snapped (unit.x, envelope.getGridSizeH()), snapped (unit.y, envelope.getGridSizeV()) };

    // Searched after snapping, so a double-click that snaps onto an existing node removes it
    // instead of adding another on top.
    if (auto* node = findNodeAt (unit))
    {
        if (node == hoveredNode || node == hoveredSegment)
            hoveredNode = hoveredSegment = nullptr;

        envelope.removeNode (node);
        return;
    }

    envelope.addNode (freeNode, true, unit.x, unit.y, 0.0f);
    // Picks up the new node at once, without waiting for the mouse to move.
    updateHover (unit);
}

juce::Array<int> GEnvFunctionComp::gridRows (int length, int divisions)
{
    juce::Array<int> rows;

    // Inner lines only: length 100 with 4 divisions gives 25, 50 and 75. The test for divisions
    // comes first, so 0 gives no lines and no division. paint uses it for both axes.
    for (int k = 1; divisions > 0 && (float) k * (float) length / (float) divisions < (float) length; ++k)
        rows.add (juce::roundToInt ((float) k * (float) length / (float) divisions));

    return rows;
}

void GEnvFunctionComp::paint (juce::Graphics& g)
{
    const auto plot = getPlotArea();
    const auto w = plot.getWidth();
    const auto h = plot.getHeight();
    const auto columns = envelope.getGridSizeH();
    const auto rows = envelope.getGridSizeV();

    // The grid and the curve are drawn from the unit square's corner.
    g.setOrigin (plot.getPosition());

    if (columns > 1 || rows > 1)
    {
        g.setColour (whiteSmoke.withAlpha ((juce::uint8) 10));

        for (auto y : gridRows (h, rows))
            g.fillRect (0, y, w, 1);

        for (auto x : gridRows (w, columns))
            g.fillRect (x, 0, 1, h);

        // An even row count has a line at half height, which is drawn over again more strongly.
        if (rows % 2 == 0)
        {
            g.setColour (whiteSmoke.withAlpha ((juce::uint8) 20));
            g.fillRect (0, juce::roundToInt ((float) h / 2.0f), w, 1);
        }
    }

    const auto normal = findColour (PyxLookAndFeel::genvColourId, true);
    const auto selected = findColour (PyxLookAndFeel::genvSelectedColourId, true);
    const auto fw = (float) juce::jmax (1, w);
    const auto fh = (float) h;

    // Each segment is a path of its own, so that the hovered one can have another colour.
    for (int j = 1; j < envelope.getNumNodes(); ++j)
    {
        const auto* from = envelope.getNode (j - 1);
        const auto* to = envelope.getNode (j);
        const auto x0 = (int) (from->x * fw);
        const auto x1 = juce::roundToInt (to->x * fw);
        juce::Path segment;

        // A segment this narrow is drawn as one upright line between its node values, so the jump
        // between two step nodes at the same x is shown.
        if (x1 - 1 <= x0)
        {
            segment.addLineSegment ({ (float) x1, (1.0f - from->y) * fh, (float) x1, (1.0f - to->y) * fh }, 1.5f);
        }
        else
        {
            auto previous = (1.0f - from->y) * fh;

            // One short line per pixel: from 0.25 to 0.375 on a plot 200 wide it runs from 50 to
            // 75 in 25 pieces.
            for (int px = x0 + 1; px <= x1; ++px)
            {
                const auto next = (1.0f - envelope.getValueAt ((float) px / fw)) * fh;
                segment.addLineSegment ({ (float) (px - 1), previous, (float) px, next }, 1.5f);
                previous = next;
            }
        }

        // Matches updateHover, where the right-hand node stands for the segment.
        g.setColour (to == hoveredSegment ? selected : normal);
        g.fillPath (segment);
    }

    for (int i = 0; i < envelope.getNumNodes(); ++i)
    {
        const auto* node = envelope.getNode (i);
        const juce::Point<float> centre (node->x * fw, (1.0f - node->y) * fh);
        g.setColour (node == hoveredNode ? selected : normal);
        g.fillEllipse (centre.x - 1.6666666f, centre.y - 1.6666666f, 3.3333333f, 3.3333333f);
        juce::Path ring;
        // A full turn with an inner proportion of 0.8 makes a ring of radius 5 with a hole of
        // radius 4; the outer radius equals the reach in findNodeAt.
        ring.addPieSegment (centre.x - 5.0f, centre.y - 5.0f, 10.0f, 10.0f, 0.0f, juce::MathConstants<float>::twoPi, 0.8f);
        g.fillPath (ring);
    }
}

void GEnvFunctionComp::Marker::paint (juce::Graphics& g)
{
    g.setColour (whiteSmoke);
    g.fillEllipse (getLocalBounds().toFloat());
}
