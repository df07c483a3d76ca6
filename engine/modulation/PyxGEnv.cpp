/*
 * Plays a drawn curve as a modulation signal, once or in a loop. The curve is a list of nodes
 * sorted by x, taken from a fixed pool, so that editing it moves pointers between two lists
 * instead of allocating. Edits, copies and rendering hold nodeLock, and each edit that takes
 * effect announces itself before releasing it. Rendering advances a phase from 0 to 1, reads the
 * curve there and spreads its 0..1 values to plus or minus the amount. The sample rate and the
 * rate in Hz together give the phase step, whichever of them is set first.
 */
#include "engine/modulation/PyxGEnv.h"

#include "core/dsp/VectorOps.h"
#include "core/parameters/sections/SyncRateValues.h"
#include "engine/voice/RandomFloat.h"

#include <juce_events/juce_events.h>

#include <cmath>

namespace
{
constexpr int maxNodes = PyxGEnv::maxNodes;

// value limited to low..high; not-a-number becomes fallback.
float limitFinite (float value, float low, float high, float fallback) noexcept
{
    // jlimit alone would let not-a-number through, because every comparison with it is false.
    return std::isnan (value) ? fallback : juce::jlimit (low, high, value);
}

using NodeList = PyxGEnv::NodeList;

// Where a node at x goes. Before equal x: ahead of the nodes at x. After equal
// x: behind them, but never ahead of the first node, and a node at 1 goes just
// ahead of the last node.
int findInsertIndex (const NodeList& list, bool afterEqual, float x) noexcept
{
    const int n = list.size();

    if (! afterEqual)
    {
        for (int i = 0; i < n; ++i)
            if (list.getUnchecked (i)->x >= x)
                return i;

        return n;
    }

    if (x != 1.0f)
    {
        // A node at the first node's x takes index 1 at once, ahead of any further nodes that
        // share this x.
        if (n > 0 && list.getUnchecked (0)->x == x)
            return 1;

        for (int i = 0; i < n; ++i)
            if (list.getUnchecked (i)->x > x)
                return i;

        return n;
    }

    for (int i = 0; i < n; ++i)
    {
        const auto nodeX = list.getUnchecked (i)->x;

        if (nodeX > 1.0f)
            return i;

        if (nodeX == 1.0f)
        {
            // In a list at 0, 0.5, 1 a new node at 1 gets index 2, so the old last node still ends
            // the curve.
            if (i == n - 1)
                return n - 1;

            if (i == 0)
                return 1;
        }
    }

    return n;
}

// The value at x of the segment from a to b.
float segmentValue (const PyxGEnv::Node& a, const PyxGEnv::Node& b, float x) noexcept
{
    const auto width = b.x - a.x;
    // Two nodes at the same x form a vertical step. Its width is 0, and t = 0 then yields a.y
    // instead of a division by zero.
    const auto t = width > 0.0f ? juce::jlimit (0.0f, 1.0f, (x - a.x) / width) : 0.0f;
    const auto rise = b.y - a.y;

    if (rise == 0.0f || b.curve == 0.0f)
        return a.y + rise * t;

    // The power runs from 1 (straight) to 20; a curve of 0.5 gives 10.5.
    const auto power = std::abs (b.curve) * 19.0f + 1.0f;
    // A positive curve bows the segment above the straight line and a negative one below it,
    // whether the segment rises or falls. A falling segment therefore needs the late shape for the
    // same sign that gives a rising one the early shape.
    const bool bendsLate = (a.y > b.y && b.curve > 0.0f) || (b.y > a.y && b.curve < 0.0f);
    const auto shaped = bendsLate ? std::pow (t, power) : 1.0f - std::pow (1.0f - t, power);
    return a.y + rise * shaped;
}

bool isValidFraction (double value) noexcept
{
    return value >= 0.0 && value <= 1.0; // also false for not-a-number
}

// One "node" element; false when its position or value is not a number in 0..1.
bool readNode (const juce::XmlElement& element, PyxGEnv::Node& node)
{
    // A missing attribute counts as 0, which is a valid position and value.
    const auto x = element.getDoubleAttribute ("x", 0.0);
    const auto y = element.getDoubleAttribute ("y", 0.0);

    if (! isValidFraction (x) || ! isValidFraction (y))
        return false;

    node.x = (float) x;
    node.y = (float) y;
    // An out-of-range curve is limited rather than rejected, unlike x and y.
    node.curve = limitFinite ((float) element.getDoubleAttribute ("c", 0.0), -1.0f, 1.0f, 0.0f);
    node.mode = element.getIntAttribute ("s", 0);
    return true;
}

// Gives a list room for exactly maxNodes pointers: an array with more room
// than its minimum would shrink, reallocating, on a later removal.
void reserveExactly (NodeList& list)
{
    // The null entries only force the storage to grow; clearQuick then drops them but keeps the
    // storage.
    list.insertMultiple (0, nullptr, maxNodes);
    list.minimiseStorageOverheads();
    list.clearQuick();
}

bool isNodeElement (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase ("node");
}
} // namespace

//==============================================================================
PyxGEnv::PyxGEnv (const juce::String& name)
    : PyxModulationSource (name, name, false), nodePool ((size_t) maxNodes)
{
    // Every pool node is in exactly one of the two lists, so either may have to hold all maxNodes
    // pointers.
    reserveExactly (nodes);
    reserveExactly (spareNodes);

    for (auto& node : nodePool)
        spareNodes.add (&node);

    // The two end nodes that the segment search relies on. The flat line at 0.5 is the neutral
    // curve: applyAmount turns it into 0.
    addNode (0, true, 0.0f, 0.5f, 0.0f);
    addNode (0, true, 1.0f, 0.5f, 0.0f);
    gridSizeH = gridSizeV = 8;
}

PyxGEnv::~PyxGEnv() = default;

//==============================================================================
PyxGEnv::Node* PyxGEnv::takeSpareNode() noexcept
{
    return spareNodes.isEmpty() ? nullptr : spareNodes.removeAndReturn (spareNodes.size() - 1);
}

void PyxGEnv::retireNode (int index)
{
    // The memory stays in the pool, so an old pointer to the node remains readable, but a later
    // insertion may hand the same node out with other values.
    spareNodes.add (nodes.removeAndReturn (index));
}

void PyxGEnv::notifyNodesChanged()
{
    sendChangeMessage();

    // Runs on the calling thread with nodeLock held, so the callback must not wait for another
    // thread that needs this lock.
    if (onChange)
        onChange();
}

PyxGEnv::Node* PyxGEnv::insertNode (const Node& values, bool afterEqual)
{
    // Expects values already within range and the lock held, and leaves the notification to the
    // caller.
    auto* node = takeSpareNode();

    if (node != nullptr)
    {
        *node = values;
        nodes.insert (findInsertIndex (nodes, afterEqual, values.x), node);
    }

    return node;
}

//==============================================================================
float PyxGEnv::getValueAt (float x) const
{
    const juce::ScopedLock lock (nodeLock);
    return valueWhileLocked (x);
}

int PyxGEnv::findSegmentEnd (float x) const noexcept
{
    const int last = nodes.size() - 1;

    // The result lies in 1..last, so the node before it always exists, given at least two nodes.
    // With nodes at 0, 0.25 and 1, x = 0.25 gives 1 and x = 0.3 gives 2. Exactly on a vertical
    // step the segment before it wins, so the value is the one before the jump.
    for (int i = 1; i < last; ++i)
        if (nodes.getUnchecked (i)->x >= x)
            return i;

    return last;
}

float PyxGEnv::valueWhileLocked (float x) const noexcept
{
    x = limitFinite (x, 0.0f, 1.0f, 0.0f);
    const int end = findSegmentEnd (x);
    return segmentValue (*nodes.getUnchecked (end - 1), *nodes.getUnchecked (end), x);
}

PyxGEnv::Node* PyxGEnv::addNode (int mode, bool afterEqual, float x, float y, float curve)
{
    const juce::ScopedLock lock (nodeLock);

    // Not-a-number would fail every comparison in findInsertIndex and land behind the last node.
    if (std::isnan (x))
        x = 0.0f;

    auto* node = takeSpareNode();

    if (node == nullptr)
        return nullptr;

    // The place comes from x as given; only then is it limited to the axis.
    nodes.insert (findInsertIndex (nodes, afterEqual, x), node);
    *node = { juce::jlimit (0.0f, 1.0f, x), limitFinite (y, 0.0f, 1.0f, 0.0f), limitFinite (curve, -1.0f, 1.0f, 0.0f), mode };

    notifyNodesChanged();
    return node;
}

void PyxGEnv::removeNode (Node* node)
{
    const juce::ScopedLock lock (nodeLock);
    const int index = nodes.indexOf (node);

    // Covers an unknown node (index -1) as well as the two ends, which must stay for the curve to
    // span 0..1.
    if (index <= 0 || index >= nodes.size() - 1)
        return;

    retireNode (index);
    notifyNodesChanged();
}

void PyxGEnv::clearNodes()
{
    const juce::ScopedLock lock (nodeLock);

    // Index 1 is always an inner node here, so the ends survive and keep their x.
    while (nodes.size() > 2)
        retireNode (1);

    for (auto* end : nodes)
    {
        end->y = 0.5f;
        end->curve = 0.0f;
    }

    notifyNodesChanged();
}

void PyxGEnv::copyNodesFrom (const PyxGEnv& other)
{
    if (&other == this)
        return;

    const juce::ScopedLock lock (nodeLock);

    // The message thread may wait for the source's lock. Any other thread only tries it: if the
    // source is being edited, the copy is skipped and this curve stays as it was until a later
    // call.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        const juce::ScopedLock sourceLock (other.nodeLock);
        copyNodesWhileLocked (other);
    }
    else if (const juce::ScopedTryLock sourceLock (other.nodeLock); sourceLock.isLocked())
    {
        copyNodesWhileLocked (other);
    }
}

bool PyxGEnv::hasSameCurve (const PyxGEnv& other) const noexcept
{
    if (nodes.size() != other.nodes.size())
        return false;

    for (int i = 0; i < nodes.size(); ++i)
    {
        const auto& mine = *nodes.getUnchecked (i);
        const auto& theirs = *other.nodes.getUnchecked (i);

        // The mode is not compared, as it has no part in the curve's values; nodes that differ
        // only in mode count as the same curve.
        if (mine.x != theirs.x || mine.y != theirs.y || mine.curve != theirs.curve)
            return false;
    }

    return true;
}

void PyxGEnv::copyNodesWhileLocked (const PyxGEnv& other)
{
    // Without this check, repeated copies of an unchanged curve would notify the listeners each
    // time.
    if (hasSameCurve (other))
        return;

    const int count = other.nodes.size();

    // Both curves hold at most maxNodes, so the spare nodes always suffice.
    for (int i = 0; i < count; ++i)
    {
        // Nodes already in the list are overwritten in place, and only the missing ones come from
        // the pool: copying 5 nodes over 3 takes 2 spares.
        if (i == nodes.size())
            nodes.add (takeSpareNode());

        *nodes.getUnchecked (i) = *other.nodes.getUnchecked (i);
    }

    while (nodes.size() > count)
        retireNode (nodes.size() - 1);

    notifyNodesChanged();
}

void PyxGEnv::setNodePosition (Node* node, bool keepMode, float x)
{
    const juce::ScopedLock lock (nodeLock);
    const int index = nodes.indexOf (node);

    if (index < 0)
        return;

    const int last = nodes.size() - 1;

    // The ends are pinned to 1 and 0. An inner node stops at its neighbours, which keeps the list
    // sorted: between 0.25 and 0.5, a request for 0.7 gives 0.5.
    if (index == last)
        x = 1.0f;
    else if (index == 0)
        x = 0.0f;
    else
        x = limitFinite (x, nodes.getUnchecked (index - 1)->x, nodes.getUnchecked (index + 1)->x,
                         nodes.getUnchecked (index - 1)->x);

    node->x = juce::jlimit (0.0f, 1.0f, x);

    if (! keepMode)
        node->mode = 0;

    notifyNodesChanged();
}

void PyxGEnv::setNodeValue (Node* node, float y)
{
    const juce::ScopedLock lock (nodeLock);

    // A pointer to a node that has since been removed is ignored.
    if (! nodes.contains (node))
        return;

    // Not-a-number keeps the present value, whereas setNodeCurve turns it into 0.
    node->y = limitFinite (y, 0.0f, 1.0f, node->y);
    notifyNodesChanged();
}

void PyxGEnv::setNodeCurve (Node* node, float curve)
{
    const juce::ScopedLock lock (nodeLock);
    const auto limited = limitFinite (curve, -1.0f, 1.0f, 0.0f);

    if (! nodes.contains (node) || node->curve == limited)
        return;

    node->curve = limited;
    notifyNodesChanged();
}

int PyxGEnv::getNumNodes() const
{
    const juce::ScopedLock lock (nodeLock);
    return nodes.size();
}

PyxGEnv::Node* PyxGEnv::getNode (int index) const
{
    const juce::ScopedLock lock (nodeLock);
    // An index out of range gives nullptr. The lock ends with this call, so it does not protect
    // later use of the node.
    return nodes[index];
}

//==============================================================================
template <typename Value>
void PyxGEnv::setEditorSetting (Value& setting, Value newValue)
{
    if (setting == newValue)
        return;

    setting = newValue;
    // Only the change message is sent, not onChange, since these settings do not alter the curve.
    sendChangeMessage();
}

void PyxGEnv::setGridSizeH (int divisions) { setEditorSetting (gridSizeH, std::max (1, divisions)); }
void PyxGEnv::setGridSizeV (int divisions) { setEditorSetting (gridSizeV, std::max (1, divisions)); }
void PyxGEnv::setSnap (bool shouldSnap)    { setEditorSetting (snapToGrid, shouldSnap); }
void PyxGEnv::setStepMode (bool shouldDrawSteps) { setEditorSetting (stepMode, shouldDrawSteps); }

//==============================================================================
std::unique_ptr<juce::XmlElement> PyxGEnv::createXml (const juce::String& tagName) const
{
    auto element = std::make_unique<juce::XmlElement> (tagName);
    const juce::ScopedLock lock (nodeLock);

    for (const auto* node : nodes)
    {
        auto* child = element->createNewChildElement ("node");
        child->setAttribute ("x", (double) node->x);
        child->setAttribute ("y", (double) node->y);
        child->setAttribute ("c", (double) node->curve);
        child->setAttribute ("s", node->mode);
    }

    return element;
}

void PyxGEnv::restoreFromXml (const juce::XmlElement& element)
{
    const int numChildren = element.getNumChildElements();

    if (numChildren == 0)
        return;

    const juce::ScopedLock lock (nodeLock);
    Node node;

    // A single child adds its node to the present curve; two or more replace the curve as a whole.
    if (numChildren == 1)
    {
        const auto& child = *element.getFirstChildElement();

        if (isNodeElement (child) && readNode (child, node) && insertNode (node, true) != nullptr)
            notifyNodesChanged();

        return;
    }

    // Everything is read and checked here before the present curve is touched, so a rejected
    // element leaves it intact.
    std::vector<Node> read;

    for (const auto* child : element.getChildIterator())
    {
        if (! isNodeElement (*child))
            continue;

        if (! readNode (*child, node))
            return;

        read.push_back (node);
    }

    // Stable, so that nodes at the same x keep their stored order and a vertical step keeps its
    // direction.
    std::stable_sort (read.begin(), read.end(), [] (const Node& a, const Node& b) { return a.x < b.x; });

    // The limit of maxNodes also guarantees that takeSpareNode below never returns nullptr once
    // the old nodes are retired.
    if (read.size() < 2 || read.size() > (size_t) maxNodes || read.front().x != 0.0f || read.back().x != 1.0f)
        return;

    while (! nodes.isEmpty())
        retireNode (nodes.size() - 1);

    for (const auto& values : read)
    {
        auto* restored = takeSpareNode();
        *restored = values;
        nodes.add (restored);
    }

    notifyNodesChanged();
}

//==============================================================================
void PyxGEnv::prepare (int blockSize, double newSampleRate)
{
    PyxModulationSource::prepare (blockSize, newSampleRate);

    // Preparing again at the same rate leaves a running position undisturbed.
    if ((float) newSampleRate == sampleRate)
        return;

    sampleRate = (float) newSampleRate;

    if (rate > 0.0f)
        phaseIncrement = rate / sampleRate;

    placeStart();
}

void PyxGEnv::setAmount (float amount) noexcept
{
    amountRamp.set (amount);
}

void PyxGEnv::setRate (float hz) noexcept
{
    if (hz == rate)
        return;

    rate = hz;

    // Before the first prepare only the rate is stored, and prepare derives the step from it. For
    // 2 Hz at 48000 Hz the step is 1/24000 per sample.
    if (sampleRate > 0.0f)
        phaseIncrement = hz / sampleRate;
}

void PyxGEnv::setSyncedRate (int syncRateIndex, double bpm, int timeSignatureDenominator) noexcept
{
    setRate (getSyncedRateHz (syncRateIndex, bpm, timeSignatureDenominator));
}

void PyxGEnv::lockPositionToHost (double ppqPosition, int syncRateIndex, int timeSignatureDenominator) noexcept
{
    setPosition (getSyncedHostPhase (ppqPosition, syncRateIndex, timeSignatureDenominator));
}

void PyxGEnv::setLoop (bool shouldLoop) noexcept
{
    loop = shouldLoop;

    // A finished one-shot rests at 1 or beyond; turning the loop on sends it back to the
    // beginning.
    if (loop && position.load() >= 1.0f)
        position.store (0.0f);
}

void PyxGEnv::placeStart()
{
    // With retrigger off, a looping curve keeps its running position, while a one-shot begins at a
    // random one.
    if (retrigger)
        position.store (startPhase);
    else if (! loop)
        position.store (nextRandomFloat (random));
}

void PyxGEnv::start (bool placePosition)
{
    if (placePosition)
        placeStart();

    // Set after the position, so that a render which sees the envelope running does not begin from
    // the old place.
    running.store (true);
}

PyxGEnv& PyxGEnv::copyStateFrom (const PyxGEnv& other)
{
    if (&other == this)
        return *this;

    // This may leave the nodes uncopied when the source is locked; the playing state below is
    // taken over regardless.
    copyNodesFrom (other);

    // With the same generator state, both envelopes draw the same next random start.
    random = other.random;
    amountRamp = other.amountRamp;
    sampleRate = other.sampleRate;
    rate = other.rate;
    startPhase = other.startPhase;
    phaseIncrement = other.phaseIncrement;
    position.store (other.position.load());
    loop = other.loop;
    retrigger = other.retrigger;
    sync = other.sync;
    running.store (other.running.load());
    gridSizeH = other.gridSizeH;
    gridSizeV = other.gridSizeV;
    return *this;
}

//==============================================================================
void PyxGEnv::render (float* destination, int startSample, int numSamples)
{
    auto* out = destination + startSample;

    if (! running.load())
    {
        // A stopped envelope advances neither its position nor the amount ramp.
        pyx::vec::clear (out, numSamples);
        return;
    }

    const juce::ScopedLock lock (nodeLock);
    const auto startPosition = position.load();

    // A finished one-shot holds the curve's final value and leaves the position alone.
    if (! loop && startPosition >= 1.0f)
        pyx::vec::fill (out, valueWhileLocked (1.0f), numSamples);
    else
        position.store (renderCurve (out, numSamples, startPosition));

    applyAmount (out, numSamples);
}

float PyxGEnv::renderCurve (float* out, int numSamples, float p) const noexcept
{
    // A block that stays inside one segment looks the segment up once.
    const Node* segmentStart = nullptr;
    const Node* segmentEnd = nullptr;
    const auto endPosition = p + (float) numSamples * phaseIncrement;

    if (endPosition < 1.0f)
    {
        // The segment index never falls as x grows, so if the first and last samples share a
        // segment, all between them do. From p = 0.2 with 100 steps of 0.001 the samples lie at
        // 0.201 to 0.3, inside one segment when the nodes are at 0, 0.5 and 1. A block that
        // reaches 1 may wrap and looks up each sample.
        const int first = findSegmentEnd (juce::jlimit (0.0f, 1.0f, p + phaseIncrement));

        if (first == findSegmentEnd (juce::jlimit (0.0f, 1.0f, endPosition)))
        {
            segmentStart = nodes.getUnchecked (first - 1);
            segmentEnd = nodes.getUnchecked (first);
        }
    }

    for (int k = 0; k < numSamples; ++k)
    {
        p += phaseIncrement;

        if (p >= 1.0f)
        {
            if (! loop)
            {
                pyx::vec::fill (out + k, valueWhileLocked (1.0f), numSamples - k);
                // p is returned at 1 or beyond, which is how the next render knows that the
                // one-shot has ended.
                break;
            }

            // Removes every whole turn, so a step longer than the curve also works: 2.25 becomes
            // 0.25.
            p -= std::floor (p);
        }

        const auto x = juce::jlimit (0.0f, 1.0f, p);
        out[k] = segmentEnd != nullptr ? segmentValue (*segmentStart, *segmentEnd, x) : valueWhileLocked (x);
    }

    return p;
}

void PyxGEnv::applyAmount (float* out, int numSamples) noexcept
{
    // run reports how many samples the ramp covered; the vector operations finish the rest at the
    // settled amount. For a curve value of 0.75 and an amount of 0.5, both ways give 0.25.
    const int k = amountRamp.run (numSamples, [out] (int32_t i, float amount)
                                  { out[i] = amount * (2.0f * out[i] - 1.0f); });

    // amount * (2v - 1) over the rest of the span
    const auto amount = amountRamp.target;
    pyx::vec::scale (out + k, 2.0f * amount, numSamples - k);
    pyx::vec::addScalar (out + k, -amount, numSamples - k);
}
