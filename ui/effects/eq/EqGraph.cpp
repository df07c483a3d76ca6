/*
 * Draws the equaliser's response and turns mouse gestures on it into parameter writes. A timer
 * poll converts the bands' parameters to pixel positions, and painting and hit-testing use those
 * cached positions. Hovering finds a band, pressing selects it and opens an edit, dragging writes
 * through the rack with that edit's writer, and releasing closes it. Gains are dB when read and
 * drawn but linear factors when written.
 */
#include "ui/effects/eq/EqGraph.h"

#include "ui/effects/eq/EQLookAndFeel.h"
#include "ui/panels/PanelControls.h"

#include <cmath>

namespace
{
constexpr float logRange = 7.005336f;       // ln (22050 / 20)
constexpr float position20k = 0.9860706f;   // ln (1000) / logRange
constexpr float maxDb = 15.0f;
constexpr float handleReach = 6.0f;
constexpr float labelHeight = 9.0f; // the smallest text the editor shows
// Fractions of the span for 100 Hz, 1 kHz and 10 kHz: ln (100 / 20) / logRange = 1.6094 / 7.0053 =
// 0.2297. They must change with logRange.
constexpr float decadePositions[] { 0.22974458f, 0.5584348f, 0.88712496f };
const char* const decadeLabels[] { "100", "1k", "10k" };
const juce::Colour whitesmoke { 0xfff5f5f5 };

float realValue (const PluginParameter& parameter)
{
    return parameter.normalisedToReal (parameter.getValue());
}
} // namespace

EqGraph::EqGraph (PyxFxProcessor& rackToEdit, juce::UndoManager* undo)
    : ComponentVisibilityWatcher (static_cast<juce::Component&> (*this)),
      gridColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1a)),
      centreLineColour (juce::Colours::white.withAlpha ((juce::uint8) 0x4c)),
      contourColour (whitesmoke),
      fillColour (whitesmoke.withAlpha ((juce::uint8) 0x33)),
      labelColour (whitesmoke),
      rack (rackToEdit),
      equaliser (rackToEdit.equaliser),
      edit (rackToEdit.equaliser, undo)
{
    bandColours.fill (whitesmoke);
}

//==============================================================================
float EqGraph::frequencyToX (float frequency) const
{
    // At a width of 318 and a left margin of 18 the span is 300, so 1000 Hz lands at 18 + 300 *
    // 3.912 / 7.0053 = 185.5. The frequency must be above 0 for the logarithm.
    return (float) leftMargin + span() * std::log (frequency / 20.0f) / logRange;
}

// The inverse of frequencyToX, held to the axis. A span of 0 would divide by zero and gives 20 Hz
// instead; the second clamp takes off what rounding in exp may add at the ends.
float EqGraph::xToFrequency (float x) const
{
    const auto t = span() > 0.0f ? juce::jlimit (0.0f, 1.0f, (x - (float) leftMargin) / span()) : 0.0f;
    return juce::jlimit (20.0f, 22050.0f, 20.0f * std::exp (logRange * t));
}

// With a top margin of 21 and a plot 150 high, +15 dB gives 21, 0 gives 96 and -15 gives 171.
// Nothing is clamped: 20 dB gives -4, above the component.
float EqGraph::gainToY (float gain) const
{
    return (float) topMargin + plotHeight() / 2.0f - (gain / maxDb) * plotHeight() / 2.0f;
}

float EqGraph::yToGain (float y) const
{
    return maxDb - 2.0f * maxDb * (y - (float) topMargin) / plotHeight();
}

void EqGraph::resized()
{
    // The margins come first because span() reads the left one. The handles keep their old pixels
    // until the next pollBands finds the positions changed.
    const auto scale = pyx::panels::uiScaleOf (*this);
    leftMargin = juce::roundToInt ((float) designLeftMargin * scale);
    topMargin = juce::roundToInt ((float) designTopMargin * scale);
    bottomMargin = juce::roundToInt ((float) designBottomMargin * scale);

    for (size_t i = 0; i < decadeX.size(); ++i)
        decadeX[i] = leftMargin + juce::roundToInt (span() * decadePositions[i]);
}

//==============================================================================
void EqGraph::componentShowingChanged (juce::Component&, bool isShowing)
{
    pyx::panels::runWhileShowing (*this, isShowing, [this] { pollBands(); });
}

void EqGraph::timerCallback()
{
    pollBands();
}

void EqGraph::pollBands()
{
    auto changed = false;

    for (size_t b = 0; b < (size_t) numBands; ++b)
    {
        const auto x = frequencyToX (realValue (*equaliser.frequency[b]));
        const auto y = gainToY (realValue (*equaliser.gain[b]));
        const auto off = equaliser.bypass[b]->getValue() >= 0.5f;

        // Compares pixels, not parameters, so a resize counts as a change too. Exact float
        // comparison works because unchanged inputs give the same result, which keeps an idle
        // graph from repainting at each poll.
        if (x != handleX[b] || y != handleY[b] || off != bypassed[b])
        {
            handleX[b] = x;
            handleY[b] = y;
            bypassed[b] = off;
            changed = true;
        }
    }

    if (changed)
        repaint();
}

//==============================================================================
// The lowest band whose handle lies within 6 pixels each way.
void EqGraph::mouseMove (const juce::MouseEvent& e)
{
    const auto px = (float) e.x, py = (float) e.y;
    hoveredBand = -1;

    for (int b = 0; b < numBands && hoveredBand < 0; ++b)
        if (std::abs (px - handleX[(size_t) b]) < handleReach && std::abs (py - handleY[(size_t) b]) < handleReach)
            hoveredBand = b;

    repaint();
}

void EqGraph::mouseDown (const juce::MouseEvent& e)
{
    // Relies on the last mouseMove for the band under the pointer. A press away from the handles
    // selects -1, which is announced like another band; sendChangeMessage delivers later, not
    // inside this call.
    if (hoveredBand != selectedBand)
    {
        selectedBand = hoveredBand;
        sendChangeMessage();
    }

    edit.begin (selectedBand);
    lastPosition = e.position;
}

void EqGraph::mouseUp (const juce::MouseEvent&)
{
    edit.end();
}

void EqGraph::mouseDrag (const juce::MouseEvent& e)
{
    if (selectedBand >= 0)
    {
        // Shift is read at each event, so a drag can switch between Q and handle midway. As
        // lastPosition is updated after both, the handle doesn't jump when Shift is released.
        if (juce::ModifierKeys::currentModifiers.isShiftDown())
            dragQ (selectedBand, e.position.y - lastPosition.y);
        else
            dragHandle (selectedBand, e);

        lastPosition = e.position;
    }

    // A Q change moves no handle, so pollBands wouldn't repaint for it; this call shows the new
    // curve.
    repaint();
}

// Each drag event scales Q by one step, whatever its distance.
void EqGraph::dragQ (int band, float dy)
{
    // A purely horizontal move must stop here, or it would count as downward and shrink Q.
    if (dy == 0.0f)
        return;

    // Up multiplies by 1.5, down by 0.75: a Q of 2 becomes 3 or 1.5, and 20 dragged up would be 30
    // but is held at 25.
    const auto q = realValue (*equaliser.q[(size_t) band]) * (dy < 0.0f ? 1.5f : 0.75f);
    rack.setEqBandQFromUi (band, juce::jlimit (0.1f, 25.0f, q), edit.writer());
}

// The handle follows the pointer's movement since the last event, inside
// 20 Hz .. 20 kHz and ±15 dB.
void EqGraph::dragHandle (int band, const juce::MouseEvent& e)
{
    auto& x = handleX[(size_t) band];
    auto& y = handleY[(size_t) band];

    if (juce::isPositiveAndBelow (e.x, getWidth()) || (x > 0.0f && x < (float) getWidth()))
    {
        // x is a reference into handleX, so the handle moves before the next poll. The axis runs
        // on to 22050 Hz but the handle stops at 20 kHz, 295.8 pixels along a span of 300.
        x = juce::jlimit ((float) leftMargin, (float) leftMargin + position20k * span(), x + e.position.x - lastPosition.x);
        rack.setEqBandFrequencyFromUi (band, xToFrequency (x), edit.writer());
    }

    if (juce::isPositiveAndBelow (e.y, getHeight()) || (y > 0.0f && y < (float) getHeight()))
    {
        y = juce::jlimit ((float) topMargin, (float) topMargin + plotHeight(), y + e.position.y - lastPosition.y);
        const auto gain = yToGain (y);
        // Rounding in yToGain could pass the limits slightly, hence the second clamp. The rack
        // takes a linear factor: -6 dB becomes 10 ^ -0.3 = 0.501.
        const auto db = gain < -maxDb ? -maxDb : juce::jmin (gain, maxDb);
        rack.setEqBandGainFromUi (band, std::pow (10.0, (double) db / 20.0), edit.writer());
    }
}

// JUCE sends this after the second click's mouseUp has closed its edit, so the write needs a begin
// and end of its own. The factor 1.0 is 0 dB.
void EqGraph::mouseDoubleClick (const juce::MouseEvent&)
{
    if (selectedBand < 0)
        return;

    edit.begin (selectedBand);
    rack.setEqBandGainFromUi (selectedBand, 1.0, edit.writer());
    edit.end();
    repaint();
}

//==============================================================================
void EqGraph::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto plotH = h - topMargin - bottomMargin;

    // The axes in the labels' colour, softened to sit behind the curve.
    g.setColour (labelColour.withMultipliedAlpha (0.4f));

    if (h > topMargin)
        g.fillRect (leftMargin, topMargin, 1, h - topMargin);

    if (w > leftMargin)
        g.fillRect (leftMargin, h - 1, w - leftMargin, 1);

    g.setColour (gridColour);

    if (w > leftMargin)
        for (int k = 0; k <= 6; ++k)
            g.fillRect (leftMargin, topMargin + (k * plotH) / 6, w - leftMargin, 1);

    if (h - bottomMargin > topMargin)
        for (auto x : decadeX)
            g.fillRect (x, topMargin, 1, h - bottomMargin - topMargin);

    if (w > leftMargin)
    {
        g.setColour (centreLineColour);
        g.fillRect (leftMargin, topMargin + plotH / 2, w - leftMargin, 1);
        paintCurve (g);
    }

    paintHandles (g);
    paintLabels (g);
}

// Samples the response once per pixel column, so a span of 300 costs up to 301 magnitude calls per
// paint. The line is gathered in a path and filled after the loop, which keeps it on top of the
// shading.
void EqGraph::paintCurve (juce::Graphics& g)
{
    const auto centreY = juce::roundToInt ((float) topMargin + 0.5f * plotHeight());
    juce::Path curve;
    juce::Point<float> previous ((float) leftMargin, gainToY (rack.getEqMagnitudeAt (20.0f)));
    g.setColour (fillColour);

    for (int i = 0; i < (int) span(); ++i)
    {
        const auto x = (float) (leftMargin + i);
        const auto f = xToFrequency (x);

        if (f >= 22050.0f)
            continue;

        const auto y = gainToY (rack.getEqMagnitudeAt (f));
        const auto top = juce::jmin (y, (float) centreY), bottom = juce::jmax (y, (float) centreY);
        g.fillRect (juce::Rectangle<float> (x, top, 1.0f, bottom - top));
        curve.addLineSegment ({ previous, { x, y } }, 1.0f);
        previous = { x, y };
    }

    g.setColour (contourColour);

    if (! curve.isEmpty())
        g.fillPath (curve);
}

// Under the page's look the skin's equaliser font at its scale, else the
// default face at the editor's.
juce::Font EqGraph::textFont (float height)
{
    if (auto* look = dynamic_cast<EQLookAndFeel*> (&getLookAndFeel()))
        return look->font.withHeight (height * look->scale);

    return juce::Font (height * pyx::panels::uiScaleOf (*this));
}

void EqGraph::paintHandles (juce::Graphics& g)
{
    g.setFont (textFont (9.0f));

    for (int b = 0; b < numBands; ++b)
    {
        if (bypassed[(size_t) b])
            continue;

        const auto x = handleX[(size_t) b], y = handleY[(size_t) b];
        const auto strong = b == selectedBand || b == hoveredBand;
        g.setColour (bandColours[(size_t) b].withAlpha ((juce::uint8) (strong ? 0xff : 0x99)));
        g.fillEllipse (x - 2.0f, y - 2.0f, 4.0f, 4.0f);

        juce::Path ring;
        ring.addPieSegment (x - 6.0f, y - 6.0f, 12.0f, 12.0f, 0.0f, juce::MathConstants<float>::twoPi, 0.9f);
        g.fillPath (ring);
        g.drawText (juce::String (b + 1), (int) x - 9, (int) y - 15, 18, 9, juce::Justification::centred, true);
    }
}

void EqGraph::paintLabels (juce::Graphics& g)
{
    const auto h = getHeight();
    const auto plotH = h - topMargin - bottomMargin;
    const auto font = textFont (labelHeight);
    const auto lineHeight = juce::roundToInt (font.getHeight());
    g.setColour (labelColour);
    g.setFont (font);

    for (size_t i = 0; i < decadeX.size(); ++i)
    {
        const auto p = decadeX[i] <= 8 ? 9 : decadeX[i];
        g.drawText (decadeLabels[i], p - 4, h - lineHeight, 100, lineHeight, juce::Justification::centredLeft, false);
    }

    // Texts and centres are matched by index, so getGainLabels must keep three entries, from +15
    // down to -15.
    const auto texts = getGainLabels();
    const int centres[] { topMargin, topMargin + plotH / 2, topMargin + plotH };

    // Right-aligned on the plot's edge, never cut however wide the face.
    const auto baselineOffset = juce::roundToInt ((font.getAscent() - font.getDescent()) * 0.5f);

    for (int i = 0; i < texts.size(); ++i)
        g.drawSingleLineText (texts[i], leftMargin - 2, centres[i] + baselineOffset, juce::Justification::right);

    // The units, once per axis: inside the plot's top-left corner, beside the
    // gain scale, and at the end of the frequencies.
    g.drawSingleLineText ("dB", leftMargin + 4, centres[0] + lineHeight, juce::Justification::left);
    g.drawText ("Hz", getWidth() - 4 * lineHeight, h - lineHeight, 4 * lineHeight - 2, lineHeight,
                juce::Justification::centredRight, false);
}

juce::StringArray EqGraph::getGainLabels()
{
    return { "15", "0", "-15" };
}
