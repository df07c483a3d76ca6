/*
 * Checks the behaviour of PyxGEnv, a curve of nodes over an axis from 0 to 1 that is played back
 * as a modulation signal. Helpers build a curve through the editing calls, read it back as plain
 * values and render it in blocks, while the fixture counts onChange calls. The tests go from
 * reading and playing the curve, through editing and its notifications, to XML, copying between
 * envelopes and threads, and tempo sync. Order matters in many of them: playback continues from
 * one render to the next, and building a curve in the fixture's envelope raises the change count,
 * so tests that count changes set it back to 0 first.
 */
#include "engine/modulation/PyxGEnv.h"

#include "support/MallocCounter.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
// A power of two adds up without rounding in a float, so 1024 steps land on exactly 1 and the
// tests can compare positions and wrap points with ==.
constexpr float step = 1.0f / 1024.0f; // an exact playback step per sample

// One node as plain values, so a curve can be written as a list and compared after the envelope
// has been edited.
struct Point { float x, y, curve; int mode = 0; };

// Copies the values out rather than keeping node pointers, so a result taken before an edit still
// shows the old curve afterwards.
std::vector<Point> pointsOf (const PyxGEnv& env)
{
    std::vector<Point> points;

    for (int i = 0; i < env.getNumNodes(); ++i)
    {
        const auto* node = env.getNode (i);
        points.push_back ({ node->x, node->y, node->curve, node->mode });
    }

    return points;
}

bool operator== (const Point& a, const Point& b)
{
    // Exact comparison, mode included. This is stricter than copyNodesFrom, which does not count a
    // differing mode as a difference.
    return a.x == b.x && a.y == b.y && a.curve == b.curve && a.mode == b.mode;
}

// Lets a failed comparison of curves print readable nodes; the letters c and s match the attribute
// names of the XML form.
std::ostream& operator<< (std::ostream& os, const Point& p)
{
    return os << "(" << p.x << ", " << p.y << ", c " << p.curve << ", s " << p.mode << ")";
}

// Replaces the curve of env by points (ends included), through the editing calls.
void setCurve (PyxGEnv& env, const std::vector<Point>& points)
{
    // Clearing leaves the two end nodes at 0 and 1, which cannot be removed, so they are edited in
    // place while the inner points are added. The x and mode of the end points and the curve of
    // the first are not passed on, so a list to be compared later should have 0 for those modes
    // and that curve.
    env.clearNodes();
    env.setNodeValue (env.getNode (0), points.front().y);
    env.setNodeValue (env.getNode (1), points.back().y);
    env.setNodeCurve (env.getNode (1), points.back().curve);

    // Passing true puts a node after those already at the same x, so two points at one position
    // keep their list order and form a vertical step.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        env.addNode (points[i].mode, true, points[i].x, points[i].y, points[i].curve);
}

std::vector<float> render (PyxGEnv& env, int total, int block = blockSize)
{
    // The -99 filling lies outside the output range, so a sample the envelope failed to write
    // shows up in the comparison.
    std::vector<float> out ((size_t) total, -99.0f);

    // Each block is written at its own offset in the output, and the envelope carries its position
    // over from block to block and from call to call.
    for (int start = 0; start < total; start += block)
        env.render (out.data(), start, std::min (block, total - start));

    return out;
}

// Returns null for malformed text. The tests dereference the result directly, so the text they
// pass must be well-formed even where its content is meant to be refused.
std::unique_ptr<juce::XmlElement> parse (const char* text)
{
    return juce::parseXML (juce::String (text));
}

struct PyxGEnvTest : ::testing::Test
{
    PyxGEnv env { "G-Env 1" };
    int changes = 0;

    void SetUp() override
    {
        env.onChange = [this] { ++changes; };
        env.prepare (blockSize, sampleRate);
    }

    // Playing from startPhase at `perSample` of the axis per sample, with the
    // amount already at its target.
    void play (float amount, float perSample, bool loop, float startPhase = 0.0f)
    {
        env.setLoop (loop);
        env.setRetrigger (true);
        env.setStartPhase (startPhase);
        // The rate is in passes of the axis per second, so the step per sample is multiplied by
        // the sample rate: 1/1024 at 48000 gives 46.875.
        env.setRate (perSample * (float) sampleRate);
        env.setAmount (amount);
        env.start (true);
        // An amount change ramps over 256 samples, so exactly that many are rendered and thrown
        // away. The second start then returns to the start phase, which works because retrigger is
        // on.
        render (env, 256);
        env.start (true);
    }
};

// Covers a straight start, both signs of curve and non-zero modes on the inner nodes. The end
// modes and the first curve stay 0 because setCurve does not pass them on.
const std::vector<Point> someCurve { { 0.0f, 0.1f, 0.0f }, { 0.3f, 0.9f, 0.5f, 1 }, { 0.6f, 0.4f, -0.25f, 2 }, { 1.0f, 0.7f, 1.0f } };
} // namespace

//==============================================================================
TEST_F (PyxGEnvTest, TheDefaultCurveIsFlatAndOutputsZeroForAnyAmount)
{
    EXPECT_EQ (pointsOf (env), (std::vector<Point> { { 0.0f, 0.5f, 0.0f }, { 1.0f, 0.5f, 0.0f } }));
    EXPECT_EQ (env.getGridSizeH(), 8);
    EXPECT_EQ (env.getGridSizeV(), 8);

    for (float amount : { 0.3f, 1.0f })
    {
        // A node value v is output as amount * (2v - 1), so 0.5 gives 0 whatever the amount. 3000
        // samples of 0.001 take the loop round about three times.
        play (amount, 0.001f, true);
        EXPECT_EQ (render (env, 3000), std::vector<float> (3000, 0.0f)) << amount;
    }
}

TEST_F (PyxGEnvTest, CurveValuesOfOneSegmentBendAboveForPositiveAndBelowForNegativeCurves)
{
    struct Case { float startY, endY, curve, x, expected; const char* what; };
    // The expected values follow a power of 1 + 19 * |curve|: 1 for a straight line, 10.5 for 0.5
    // and 20 for 1. Positions off the axis give the nearer end's value, and one that is not a
    // number gives the start value.
    const Case cases[] = {
        { 0.0f, 1.0f, 0.0f, 0.25f, 0.25f, "straight" },
        { 0.0f, 1.0f, 1.0f, 0.5f, 1.0f - std::pow (0.5f, 20.0f), "rising, curve 1" },
        { 0.0f, 1.0f, -1.0f, 0.5f, std::pow (0.5f, 20.0f), "rising, curve -1" },
        { 0.0f, 1.0f, 0.5f, 0.5f, 1.0f - std::pow (0.5f, 10.5f), "rising, curve 0.5" },
        { 1.0f, 0.0f, 1.0f, 0.5f, 1.0f - std::pow (0.5f, 20.0f), "falling, curve 1" },
        { 1.0f, 0.0f, -1.0f, 0.5f, std::pow (0.5f, 20.0f), "falling, curve -1" },
        { 0.4f, 0.4f, 1.0f, 0.5f, 0.4f, "level, curve 1" },
        { 0.0f, 1.0f, 1.0f, -1.0f, 0.0f, "before the axis" },
        { 0.0f, 1.0f, 1.0f, 2.0f, 1.0f, "after the axis" },
        { 0.0f, 1.0f, 1.0f, std::nanf (""), 0.0f, "not a number" },
    };

    for (const auto& c : cases)
    {
        // The bend of a segment is stored in the node at its right end, so the tested curve goes
        // into the second point.
        setCurve (env, { { 0.0f, c.startY, 0.0f }, { 1.0f, c.endY, c.curve } });
        EXPECT_NEAR (env.getValueAt (c.x), c.expected, 1e-6f) << c.what;
    }
}

TEST_F (PyxGEnvTest, InnerNodesAndVerticalStepsAreMetExactly)
{
    setCurve (env, { { 0.0f, 0.0f, 0.0f }, { 0.5f, 0.2f, 0.7f }, { 0.5f, 0.8f, 0.0f }, { 1.0f, 1.0f, 0.0f } });

    EXPECT_EQ (env.getValueAt (0.5f), 0.2f) << "at a step: the first node";
    EXPECT_NEAR (env.getValueAt (0.5001f), 0.8f, 1e-3f) << "just after it: the second";
    EXPECT_EQ (env.getValueAt (1.0f), 1.0f);
    EXPECT_EQ (env.getValueAt (0.0f), 0.0f);
}

TEST_F (PyxGEnvTest, ALoopPlaysTheCurveAsMinusToPlusAmountAndWraps)
{
    setCurve (env, { { 0.0f, 0.0f, 0.0f }, { 1.0f, 1.0f, 0.0f } });
    play (0.5f, step, true);

    const auto out = render (env, 1500);

    // The position advances before the value is read, so sample k shows the place (k + 1) * step.
    // The loop stops short of k = 1023, where the position reaches 1 and wraps to 0.
    for (int k = 0; k < 1023; k += 37)
        EXPECT_NEAR (out[(size_t) k], 0.5f * (2.0f * step * (float) (k + 1) - 1.0f), 1e-5f) << k;

    EXPECT_EQ (out[1023], -0.5f) << "back at the start";
    // 1500 steps less one lap of 1024 leave 476.
    EXPECT_NEAR (out[1499], 0.5f * (2.0f * step * 476.0f - 1.0f), 1e-5f);
    EXPECT_EQ (env.getPosition(), step * 476.0f);
}

TEST_F (PyxGEnvTest, AOneShotReachingTheEndMidBlockHoldsTheEndValueUntilLoopIsSwitchedOn)
{
    setCurve (env, { { 0.0f, 0.0f, 0.0f }, { 1.0f, 0.75f, 0.0f } });
    play (1.0f, step, false, 0.5f);

    // From 0.5 the end is 512 steps away, so sample 511 is the first to hold 2 * 0.75 - 1 = 0.5.
    // With blocks of 300 that falls inside the second block.
    const auto out = render (env, 2000, 300);

    EXPECT_EQ (out[0], 2.0f * 0.75f * (0.5f + step) - 1.0f) << "the first sample is one step after the start";
    EXPECT_LT (out[510], 0.5f);

    for (size_t k = 511; k < out.size(); ++k)
        ASSERT_EQ (out[k], 0.5f) << k;

    // Switching the loop on after the end has been reached restarts from 0, not from the start
    // phase of 0.5.
    env.setLoop (true);
    EXPECT_EQ (env.getPosition(), 0.0f);
    EXPECT_EQ (render (env, 1).front(), 2.0f * 0.75f * step - 1.0f);
}

TEST_F (PyxGEnvTest, StartPositionFollowsRetriggerAndLoop)
{
    env.setStartPhase (0.3f);

    env.setRetrigger (true);
    // Moved away from the start phase first, so that the check can tell a new placement from a
    // position left alone.
    env.setPosition (0.9f);
    env.start (true);
    EXPECT_EQ (env.getPosition(), 0.3f) << "retrigger: the start phase";
    EXPECT_TRUE (env.isRunning());

    env.setRetrigger (false);
    env.setLoop (true);
    env.setPosition (0.9f);
    env.start (true);
    EXPECT_EQ (env.getPosition(), 0.9f) << "loop without retrigger continues";

    env.setLoop (false);
    std::vector<float> starts;
    for (int i = 0; i < 4; ++i)
    {
        env.start (true);
        starts.push_back (env.getPosition());
        EXPECT_GE (starts.back(), 0.0f);
        EXPECT_LT (starts.back(), 1.0f);
    }
    EXPECT_NE (starts[0], starts[1]) << "one-shot without retrigger: a random place";

    env.setPosition (0.9f);
    env.start (false);
    EXPECT_EQ (env.getPosition(), 0.9f) << "a start without placing keeps the position";
}

TEST_F (PyxGEnvTest, AnAmountChangeRampsLinearlyOver256SamplesAcrossBlocks)
{
    setCurve (env, { { 0.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f } }); // the output is the amount itself
    env.setLoop (true);
    env.setRate (10.0f);
    env.start (true);
    env.setAmount (1.0f);

    // Blocks of 100 make the ramp cross two block borders. Its first sample still has the old
    // amount of 0, and sample 256 is the first at the full 1.
    const auto out = render (env, 600, 100);

    for (int k = 0; k < 256; ++k)
        ASSERT_NEAR (out[(size_t) k], (float) k / 256.0f, 1e-5f) << k;

    for (size_t k = 256; k < out.size(); ++k)
        ASSERT_EQ (out[k], 1.0f) << k;
}

TEST_F (PyxGEnvTest, AStoppedEnvelopeRendersSilence)
{
    setCurve (env, { { 0.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 0.0f } });
    env.setAmount (1.0f);
    EXPECT_EQ (render (env, 100), std::vector<float> (100, 0.0f));
}

TEST_F (PyxGEnvTest, AddingPlacesNodesAroundEqualPositions)
{
    auto* beforeLast = env.addNode (0, true, 1.0f, 0.2f, 0.0f);
    EXPECT_EQ (env.getNode (1), beforeLast) << "at 1: just before the last node";
    EXPECT_EQ (env.getNumNodes(), 3);

    auto* middle = env.addNode (0, true, 0.5f, 0.3f, 0.0f);
    // Passing true inserts behind the nodes at the same x, false ahead of them. The end nodes stay
    // outermost: a node added at 1 goes before the last even with true.
    auto* afterMiddle = env.addNode (2, true, 0.5f, 0.4f, 0.0f);
    auto* beforeMiddle = env.addNode (1, false, 0.5f, 0.6f, 0.0f);
    auto* afterFirst = env.addNode (0, true, 0.0f, 0.7f, 0.0f);

    // The pointers come from earlier addNode calls, so this also requires a node to keep its
    // address while others are inserted around it.
    const std::vector<PyxGEnv::Node*> expected { env.getNode (0), afterFirst, beforeMiddle, middle, afterMiddle, beforeLast, env.getNode (6) };
    for (int i = 0; i < env.getNumNodes(); ++i)
        EXPECT_EQ (env.getNode (i), expected[(size_t) i]) << i;

    auto* limited = env.addNode (0, true, 0.25f, 3.0f, -5.0f);
    EXPECT_EQ (limited->y, 1.0f);
    EXPECT_EQ (limited->curve, -1.0f);
    // One announcement for each of the six addNode calls, the one with limited values included.
    EXPECT_EQ (changes, 6);
}

TEST_F (PyxGEnvTest, TheEndsCannotBeRemovedOrMovedOffTheAxisEnds)
{
    auto* inner = env.addNode (0, true, 0.5f, 0.3f, 0.0f);
    auto* other = env.addNode (0, true, 0.7f, 0.3f, 0.0f);
    changes = 0;

    env.removeNode (env.getNode (0));
    env.removeNode (env.getNode (3));
    // A node that belongs to no curve must be ignored, just like the two ends.
    PyxGEnv::Node stranger;
    env.removeNode (&stranger);
    EXPECT_EQ (env.getNumNodes(), 4);
    EXPECT_EQ (changes, 0) << "nothing removed, nothing announced";

    // The boolean says whether the node keeps its mode; false sets the mode to 0, as the move of
    // the third node shows.
    env.setNodePosition (env.getNode (3), true, 0.2f);
    env.setNodePosition (env.getNode (0), true, 0.9f);
    EXPECT_EQ (env.getNode (3)->x, 1.0f);
    EXPECT_EQ (env.getNode (0)->x, 0.0f);

    other->mode = 2;
    env.setNodePosition (other, false, 0.1f);
    EXPECT_EQ (other->x, 0.5f) << "held behind its left neighbour";
    EXPECT_EQ (other->mode, 0) << "moved without keeping its mode";

    env.setNodePosition (inner, true, 0.8f);
    EXPECT_EQ (inner->x, 0.5f) << "held ahead of its right neighbour";

    env.removeNode (inner);
    EXPECT_EQ (env.getNumNodes(), 3);

    env.clearNodes();
    EXPECT_EQ (pointsOf (env), (std::vector<Point> { { 0.0f, 0.5f, 0.0f }, { 1.0f, 0.5f, 0.0f } }));
    // Four moves, one removal and one clear. A move is announced even when the node is held where
    // it was, unlike a refused removal.
    EXPECT_EQ (changes, 6);
}

TEST_F (PyxGEnvTest, CurveValuesThatWouldGiveNotANumberAreLimited)
{
    // A curve that is not a number becomes 0, while such a value for y is ignored and such an x is
    // taken as 0. Numbers beyond the range are limited to its nearest end.
    auto* node = env.addNode (0, true, 0.5f, 0.25f, std::nanf (""));
    EXPECT_EQ (node->curve, 0.0f);

    env.setNodeCurve (node, std::nanf (""));
    env.setNodeCurve (env.getNode (2), 7.0f);
    EXPECT_EQ (env.getNode (2)->curve, 1.0f);

    env.setNodeValue (node, std::nanf (""));
    EXPECT_EQ (node->y, 0.25f);

    auto* unplaced = env.addNode (0, true, std::nanf (""), 0.5f, 0.0f);
    EXPECT_EQ (unplaced->x, 0.0f);
    EXPECT_EQ (env.getNode (0)->x, 0.0f);
    EXPECT_EQ (env.getNode (env.getNumNodes() - 1)->x, 1.0f);

    // A single value that is not a number in a node would spread through its segments, so the
    // whole axis is sampled.
    for (float x = 0.0f; x <= 1.0f; x += 0.01f)
        ASSERT_TRUE (std::isfinite (env.getValueAt (x))) << x;
}

TEST_F (PyxGEnvTest, CopyingChangesAndAnnouncesOnlyADifferentCurve)
{
    PyxGEnv source ("G-Env 1");
    setCurve (source, someCurve);
    changes = 0;

    env.copyNodesFrom (source);
    EXPECT_EQ (pointsOf (env), pointsOf (source));
    EXPECT_EQ (changes, 1);

    // Written straight into the node, which announces nothing. The next copy finds x, y and curve
    // equal and returns without touching the nodes, so the mode stays 0.
    env.getNode (1)->mode = 0;
    env.copyNodesFrom (source);
    EXPECT_EQ (env.getNode (1)->mode, 0) << "modes alone are no difference";
    EXPECT_EQ (changes, 1);

    PyxGEnv flat ("G-Env 1");
    env.copyNodesFrom (flat);
    EXPECT_EQ (pointsOf (env), pointsOf (flat));
    EXPECT_EQ (changes, 2);
}

TEST_F (PyxGEnvTest, EditsAndEditorSettingsSendChangeMessages)
{
    // Change messages arrive through the message loop, unlike onChange, which is called directly.
    // The tests therefore have to run the loop before they look at the count.
    struct Counter : juce::ChangeListener
    {
        int messages = 0;
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++messages; }
    } counter;

    env.addChangeListener (&counter);

    env.addNode (0, true, 0.5f, 0.5f, 0.0f);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return counter.messages == 1; }));

    changes = 0;
    env.setGridSizeH (0);
    EXPECT_EQ (env.getGridSizeH(), 1) << "at least one division";
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return counter.messages == 2; }));

    env.setGridSizeH (1);
    env.setGridSizeV (8);
    env.setSnap (false);
    env.setStepMode (false);
    // Gives an unwanted message time to arrive; checking straight away would pass even if one had
    // been posted.
    pyx::test::runMessageLoopFor (50);
    EXPECT_EQ (counter.messages, 2) << "unchanged settings send nothing";

    env.setSnap (true);
    env.setStepMode (true);
    env.setGridSizeV (16);
    EXPECT_TRUE (env.getSnap());
    EXPECT_TRUE (env.getStepMode());
    EXPECT_EQ (env.getGridSizeV(), 16);
    EXPECT_TRUE (pyx::test::runMessageLoopUntil ([&] { return counter.messages == 3; })); // coalesced
    EXPECT_EQ (changes, 0) << "editor settings are not curve edits";

    // The envelope belongs to the fixture and outlives the local counter, so the listener has to
    // be taken off before the counter goes out of scope.
    env.removeChangeListener (&counter);
}

//==============================================================================
TEST_F (PyxGEnvTest, TheXmlFormRoundTripsEveryNode)
{
    setCurve (env, someCurve);
    const auto xml = env.createXml ("GEnv0");

    ASSERT_EQ (xml->getTagName(), "GEnv0");
    ASSERT_EQ (xml->getNumChildElements(), 4);
    const auto* second = xml->getChildElement (1);
    EXPECT_EQ (second->getTagName(), "node");
    EXPECT_EQ ((float) second->getDoubleAttribute ("x"), 0.3f);
    EXPECT_EQ (second->getDoubleAttribute ("c"), 0.5);
    EXPECT_EQ (second->getIntAttribute ("s"), 1);

    PyxGEnv restored ("G-Env 1");
    // Goes through text and back, so the node values must also survive being written as decimal
    // numbers.
    restored.restoreFromXml (*juce::parseXML (xml->toString()));
    EXPECT_EQ (pointsOf (restored), pointsOf (env));
}

TEST_F (PyxGEnvTest, RestoringReadsNodeTagsInAnyCaseAndSingleNodesAddToTheCurve)
{
    env.restoreFromXml (*parse ("<GenvPreset/>"));
    EXPECT_EQ (env.getNumNodes(), 2) << "no children: unchanged";

    // An element with a single child adds that node to the present curve, whereas two or more
    // children replace the curve.
    env.restoreFromXml (*parse ("<GenvPreset><node x='0.5' y='0.9'/></GenvPreset>"));
    EXPECT_EQ (pointsOf (env), (std::vector<Point> { { 0.0f, 0.5f, 0.0f }, { 0.5f, 0.9f, 0.0f }, { 1.0f, 0.5f, 0.0f } }));

    env.restoreFromXml (*parse ("<state><NODE y='0.2' c='-0.5' s='1'/><other/><Node x='1' y='0.4'/></state>"));
    EXPECT_EQ (pointsOf (env), (std::vector<Point> { { 0.0f, 0.2f, -0.5f, 1 }, { 1.0f, 0.4f, 0.0f } }))
        << "a node without x lies at 0";

    // Nodes may be stored in any order, since they are sorted by x. A curve beyond its range is
    // limited, whereas an x or y out of range makes the restore refuse the list.
    env.restoreFromXml (*parse ("<x><node x='1' y='0.1'/><node x='0.5' y='0.3' c='9'/><node x='0' y='0.6'/></x>"));
    EXPECT_EQ (pointsOf (env), (std::vector<Point> { { 0.0f, 0.6f, 0.0f }, { 0.5f, 0.3f, 1.0f }, { 1.0f, 0.1f, 0.0f } }))
        << "placed in x order, curve limited";
}

TEST_F (PyxGEnvTest, ARestoreThatWouldNotMakeACurveKeepsThePreviousOne)
{
    setCurve (env, someCurve);
    const auto before = pointsOf (env);
    changes = 0;

    // Each list has at least two children and so asks for a replacement. The first has only one
    // usable node, yet it is refused rather than added, because the number of children decides,
    // not the number of nodes.
    const char* const refused[] = {
        "<s><node x='0' y='0.2'/><other/></s>",                                   // one node only
        "<s><a/><b/></s>",                                                       // no nodes
        "<s><node x='0' y='0.2'/><node x='1.5' y='0.2'/><node x='1' y='0'/></s>", // x beyond 1
        "<s><node x='0' y='-0.2'/><node x='1' y='0.2'/></s>",                     // y below 0
        "<s><node x='0' y='nan'/><node x='1' y='0.2'/></s>",                      // not a number
        "<s><node x='0.2' y='0.2'/><node x='1' y='0.2'/></s>",                    // no node at 0
        "<s><node x='0' y='0.2'/><node x='0.8' y='0.2'/></s>",                    // no node at 1
    };

    for (const auto* text : refused)
    {
        env.restoreFromXml (*parse (text));
        // The list has to be checked completely before the old nodes are given up, or a refusal
        // halfway would leave a damaged curve.
        EXPECT_EQ (pointsOf (env), before) << text;

        for (float x = 0.0f; x <= 1.0f; x += 0.05f)
            ASSERT_TRUE (std::isfinite (env.getValueAt (x))) << text;
    }

    env.restoreFromXml (*parse ("<s><node x='2' y='0.5'/></s>"));
    EXPECT_EQ (pointsOf (env), before) << "a single node off the axis is not added";
    EXPECT_EQ (changes, 0);
}

TEST_F (PyxGEnvTest, AFullCurveTakesNoMoreNodes)
{
    // Counting starts at 2 because the two end nodes are part of the maximum.
    for (int i = 2; i < PyxGEnv::maxNodes; ++i)
        ASSERT_NE (env.addNode (0, true, 0.5f, 0.5f, 0.0f), nullptr) << i;

    const auto full = pointsOf (env);
    changes = 0;
    EXPECT_EQ (env.addNode (0, true, 0.25f, 0.1f, 0.0f), nullptr);
    env.restoreFromXml (*parse ("<s><node x='0.25' y='0.1'/></s>"));
    EXPECT_EQ (pointsOf (env), full);
    EXPECT_EQ (changes, 0);

    // A stored list longer than a curve holds is refused as a whole.
    env.clearNodes();
    const auto before = pointsOf (env);
    juce::XmlElement tooLong ("s");
    // Makes one node more than the maximum. The positions run from exactly 0 to exactly 1 and the
    // values are in range, so the length is the only reason for refusal.
    for (int i = 0; i <= PyxGEnv::maxNodes; ++i)
    {
        auto* node = tooLong.createNewChildElement ("node");
        node->setAttribute ("x", (double) i / PyxGEnv::maxNodes);
        node->setAttribute ("y", 0.5);
    }
    env.restoreFromXml (tooLong);
    EXPECT_EQ (pointsOf (env), before);
}

//==============================================================================
TEST_F (PyxGEnvTest, AnotherThreadNeverWaitsForASourceBeingEdited)
{
    PyxGEnv source ("G-Env 1");
    setCurve (source, someCurve);
    PyxGEnv voiceEnv ("G-Env 1");

    {
        const juce::ScopedLock editing (source.getNodeLock());
        // The copy has to run on another thread: the lock is re-entrant, so the thread that holds
        // it would simply get it again. The copy must give up when the lock is taken and leave its
        // own curve as it was.
        auto copied = std::async (std::launch::async, [&] { voiceEnv.copyNodesFrom (source); });
        EXPECT_EQ (copied.wait_for (std::chrono::seconds (2)), std::future_status::ready);
        EXPECT_EQ (voiceEnv.getNumNodes(), 2) << "kept its curve while the source was busy";
    }

    // The join makes sure the copy has finished before the nodes are read here.
    std::thread ([&] { voiceEnv.copyNodesFrom (source); }).join();
    EXPECT_EQ (pointsOf (voiceEnv), pointsOf (source));
}

TEST_F (PyxGEnvTest, CopyingAndRenderingAllocateNothing)
{
    // Builds 41 nodes before counting starts, as the vectors and the editing calls may allocate.
    PyxGEnv source ("G-Env 1");
    std::vector<Point> points { { 0.0f, 0.0f, 0.0f } };
    for (int i = 1; i < 40; ++i)
        points.push_back ({ (float) i / 40.0f, (float) (i % 3) / 2.0f, 0.3f });
    points.push_back ({ 1.0f, 1.0f, -0.5f });
    setCurve (source, points);

    const PyxGEnv flat ("G-Env 1");
    play (1.0f, 0.0003f, true);
    std::vector<float> out (blockSize);

    pyx::test::ScopedMallocCounter counter;

    for (int block = 0; block < 20; ++block)
    {
        // Switching between the two curves makes each copy a real change; copying an equal curve
        // would return early and prove nothing. The changing amount keeps starting new ramps as
        // well.
        env.copyNodesFrom (block % 2 == 0 ? source : flat);
        env.setAmount (block % 3 == 0 ? 0.5f : 1.0f);
        env.render (out.data(), 0, blockSize);
    }

    EXPECT_EQ (counter.getCalls(), 0u);
}

TEST_F (PyxGEnvTest, AStateCopyContinuesExactlyWhereTheOtherEnvelopeIs)
{
    setCurve (env, someCurve);
    play (0.8f, 0.0007f, false, 0.1f);
    env.setAmount (0.3f);
    // 700 samples finish the amount ramp and bring the position to about 0.59. The one-shot then
    // reaches its end some 590 samples into the comparison, so both the moving part and the held
    // end value are compared.
    render (env, 700);

    // This envelope gets no prepare, rate or start call of its own, so the copy has to bring the
    // nodes, position, speed, amount and running state.
    PyxGEnv next ("G-Env 1");
    next.copyStateFrom (env);

    EXPECT_EQ (render (next, 2000), render (env, 2000));
    EXPECT_EQ (pointsOf (next), pointsOf (env));
}

TEST_F (PyxGEnvTest, TempoSyncUsesTheSharedDivisions)
{
    // Both calls use the same division index, but one is checked by its rate in passes per second
    // and the other by its place on the axis from 0 to 1.
    env.setSyncedRate (19, 120.0, 8);
    EXPECT_FLOAT_EQ (env.getRate(), 1.0f);

    env.lockPositionToHost (2.5, 19, 4);
    EXPECT_FLOAT_EQ (env.getPosition(), 0.5f);
}
