/*
 * Drives the equaliser graph with synthetic mouse events and the band boxes with slider values,
 * then reads the results back from the rack's parameters. EqRig joins a rack, an undo manager and
 * a graph of fixed size. The graph learns of parameter changes by polling, so a test that writes
 * parameters directly polls before it asks for a handle. The last test uses the page of boxes
 * without the graph.
 */
#include "support/RackTestRig.h"
#include "support/SyntheticMouse.h"
#include "ui/effects/eq/EqComponent.h"

#include <gtest/gtest.h>

namespace
{
struct EqRig
{
    EqRig()
    {
        // The axis test's pixel numbers, such as 20 Hz at x = 18, belong to this size.
        graph.setBounds (0, 0, 418, 231);
        graph.pollBands();
    }

    // Parameters hold 0 to 1. This and setReal convert through the parameter's own range, so the
    // tests can state real values.
    double real (PluginParameter* p) const { return p->normalisedToReal (p->getValue()); }
    void setReal (PluginParameter* p, double v) { p->setValueNotifyingHost (p->realToNormalised ((float) v)); }
    EqualiserState& eq() { return rig.rack.equaliser; }

    // Hovers and presses band's handle, then drags it by the given steps.
    void dragBand (int band, const juce::Array<juce::Point<float>>& steps)
    {
        // A test may have moved the band since the last poll, and the press has to land on its
        // present place.
        graph.pollBands();
        auto at = graph.getHandle (band);
        graph.mouseMove (pyx::test::makeMouseEvent (graph, at));
        graph.mouseDown (pyx::test::makeMouseEvent (graph, at));

        // The steps add up to absolute positions. No mouseUp is sent, so a test that needs the
        // gesture to end sends it itself.
        for (auto step : steps)
        {
            at += step;
            graph.mouseDrag (pyx::test::makeMouseEvent (graph, at));
        }
    }

    pyx::test::RackRig rig;
    juce::UndoManager undo;
    // Declared last, so it is destroyed before the rack and the undo manager it was given.
    EqGraph graph { rig.rack, &undo };
};

// Counts the host gestures a parameter reports.
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }
    int begins = 0, ends = 0;
};
} // namespace

// A drag is one host gesture on the band's parameters and one undo step; so
// is a value typed into a band's box.
TEST (EqGraph, AnEditIsOneGestureAndOneUndoStep)
{
    EqRig r;
    auto& gain = *r.eq().gain[1];
    auto& frequency = *r.eq().frequency[1];
    GestureCounter gestures;
    gain.addListener (&gestures);
    const auto gainBefore = gain.getValue(), frequencyBefore = frequency.getValue();

    // Three drag events must still count as one gesture on the gain; a gesture per event would
    // give three.
    r.dragBand (1, { juce::Point { 10.0f, -10.0f }, juce::Point { 10.0f, -10.0f }, juce::Point { 5.0f, 0.0f } });
    r.graph.mouseUp (pyx::test::makeMouseEvent (r.graph, r.graph.getHandle (1)));
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_NE (gain.getValue(), gainBefore);

    // A single undo has to bring back gain and frequency together, so both writes of the drag must
    // lie in the same undo step.
    ASSERT_TRUE (r.undo.undo());
    EXPECT_FLOAT_EQ (gain.getValue(), gainBefore);
    EXPECT_FLOAT_EQ (frequency.getValue(), frequencyBefore);

    EqComponent page (r.rig.rack, &r.undo);
    page.getBandControl (1).getBox (OneFilterControlComp::Value::gain).getSlider().setValue (6.0, juce::sendNotificationSync);
    EXPECT_NEAR (r.real (&gain), 6.0, 0.01);
    // The counts run on from the drag: one gesture there and one for the typed value.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    ASSERT_TRUE (r.undo.undo());
    EXPECT_FLOAT_EQ (gain.getValue(), gainBefore);
    // The counter is destroyed before the rig, so it has to leave the parameter's listeners first.
    gain.removeListener (&gestures);
}

TEST (EqGraph, MapsTheAxesAndLabelsMinus15)
{
    EqRig r;
    EXPECT_FLOAT_EQ (r.graph.frequencyToX (20.0f), 18.0f);
    // Both positions lie outside the 418 pixels of width and are clamped to the ends of the axis.
    EXPECT_FLOAT_EQ (r.graph.xToFrequency (-50.0f), 20.0f);
    EXPECT_FLOAT_EQ (r.graph.xToFrequency (5000.0f), 22050.0f);
    // Pins no pixel, only that the two mappings undo each other.
    EXPECT_FLOAT_EQ (r.graph.yToGain (r.graph.gainToY (-7.5f)), -7.5f);
    EXPECT_EQ (EqGraph::getGainLabels().joinIntoString (","), "15,0,-15");
}

TEST (EqGraph, DraggingAHandleStopsAtTheLimits)
{
    // Only the axis with a non-zero step is compared; the 0.0 in the other column is a filler.
    struct Case { juce::Point<float> step; double frequency, gain; };

    // 2000 pixels overshoot the graph in any direction. The frequency stops at 20000 although the
    // axis itself runs on to 22050.
    for (const auto& c : { Case { { 2000.0f, 0.0f }, 20000.0, 0.0 }, Case { { -2000.0f, 0.0f }, 20.0, 0.0 },
                           Case { { 0.0f, -2000.0f }, 0.0, 15.0 }, Case { { 0.0f, 2000.0f }, 0.0, -15.0 } })
    {
        EqRig r;
        const auto before = r.real (r.eq().frequency[1]);
        r.dragBand (1, { c.step });
        const auto frequency = r.real (r.eq().frequency[1]), gain = r.real (r.eq().gain[1]);

        if (c.step.x != 0.0f)
            EXPECT_NEAR (frequency, c.frequency, c.frequency * 0.01);
        else
            EXPECT_NEAR (gain, c.gain, 0.05) << "and the frequency stays: " << before << " " << frequency;
    }
}

TEST (EqGraph, ShiftDragScalesQOneStepPerEvent)
{
    // An event scales Q by a fixed factor whatever its length: 1.5 upwards, so -1 and -20 pixels
    // both turn 1.0 into 1.5, and 0.75 downwards. From 20 the first step would give 30, so the
    // limit of 25 holds.
    struct Case { float dy; int events; double startQ, expected; };

    for (const auto& c : { Case { -1.0f, 1, 1.0, 1.5 }, Case { -20.0f, 1, 1.0, 1.5 }, Case { 5.0f, 1, 1.0, 0.75 },
                           Case { -1.0f, 3, 20.0, 25.0 } })
    {
        EqRig r;
        r.setReal (r.eq().q[2], c.startQ);
        // This is global state in JUCE. It is cleared right after the drag, or later tests would
        // run with shift held.
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
        juce::Array<juce::Point<float>> steps;

        for (int i = 0; i < c.events; ++i)
            steps.add ({ 0.0f, c.dy });

        r.dragBand (2, steps);
        juce::ModifierKeys::currentModifiers = {};
        EXPECT_NEAR (r.real (r.eq().q[2]), c.expected, 0.01) << c.dy << " x" << c.events;
    }
}

TEST (EqGraph, TheLowerBandWinsWithinSixPixels)
{
    EqRig r;
    // Band 2 is put exactly on band 1, so both handles are equally far from the pointer and only
    // the band order can decide.
    r.setReal (r.eq().frequency[2], r.real (r.eq().frequency[1]));
    r.setReal (r.eq().gain[2], r.real (r.eq().gain[1]));
    r.graph.pollBands();
    // An offset of (3, 2) is about 3.6 pixels, inside the six.
    const auto at = r.graph.getHandle (1) + juce::Point<float> (3.0f, 2.0f);
    r.graph.mouseMove (pyx::test::makeMouseEvent (r.graph, at));
    EXPECT_EQ (r.graph.getHoveredBand(), 1);

    // No handle is near this corner, so a press here must leave no band selected.
    r.graph.mouseMove (pyx::test::makeMouseEvent (r.graph, { 1.0f, 1.0f }));
    r.graph.mouseDown (pyx::test::makeMouseEvent (r.graph, { 1.0f, 1.0f }));
    EXPECT_EQ (r.graph.getSelectedBand(), -1);
}

TEST (EqComponent, EditingOneBoxWritesOnlyThatValue)
{
    pyx::test::RackRig rig;
    EqComponent page (rig.rack, nullptr);
    auto& eq = rig.rack.equaliser;
    const auto setReal = [] (PluginParameter* p, double v) { p->setValueNotifyingHost (p->realToNormalised ((float) v)); };
    const auto real = [] (PluginParameter* p) { return p->normalisedToReal (p->getValue()); };
    setReal (eq.q[0], 0.3);
    setReal (eq.frequency[0], 24000.0);
    // The boxes take on the values just set. If the gain edit below wrote all the boxes back, Q
    // and frequency would change to what the boxes can show.
    page.pollBoxes();

    page.getBandControl (0).getBox (OneFilterControlComp::Value::gain).getSlider().setValue (-3.5, juce::sendNotificationSync);

    EXPECT_NEAR (real (eq.gain[0]), -3.5, 0.01);
    EXPECT_NEAR (real (eq.q[0]), 0.3, 0.001) << "a Q the box cannot show stays";
    EXPECT_NEAR (real (eq.frequency[0]), 24000.0, 1.0);
}
