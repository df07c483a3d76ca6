/*
 * Adds modulation sources into destination buffers as the slots of a shared value tree describe.
 * Edits of the tree and newly registered ends update a table of connections under tableLock;
 * publish() then builds a flat plan from it and swaps that in under planLock. Rendering reads the
 * live plan alone, so a table edit holds it up no longer than the swap takes.
 * prepareDestinations() has to run before the process() calls whose sums belong together, because
 * process() adds to what the buffers hold. Where both locks are needed, tableLock is taken first.
 */
#include "engine/modulation/PyxModulationMatrix.h"

#include "core/modulation/PyxModulationDestination.h"
#include "core/modulation/PyxModulationSource.h"
#include "core/dsp/VectorOps.h"

#include <algorithm>
#include <cmath>

namespace
{
// A use count is shared by every evaluator that connects the same source or
// destination: changed wherever a tree is edited, read on the audio thread.
void changeUseCount (std::atomic<int32_t>& count, int32_t delta) noexcept
{
    // Relaxed order is enough because the count carries nothing but a number; the routes
    // themselves are handed over under planLock.
    count.fetch_add (delta, std::memory_order_relaxed);
}

bool isInUse (const std::atomic<int32_t>& count) noexcept
{
    return count.load (std::memory_order_relaxed) > 0;
}

// Grows buffer to one channel of at least numSamples, keeping its content
// and clearing what it adds. Message thread.
void growTo (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // The jmax keeps a buffer from shrinking when only its channel count is wrong: two channels of
    // 512 asked for 256 become one channel of 512.
    if (buffer.getNumChannels() != 1 || buffer.getNumSamples() < numSamples)
        buffer.setSize (1, juce::jmax (numSamples, buffer.getNumSamples()), true, true, true);
}

bool holdsSpan (const juce::AudioBuffer<float>& buffer, int startSample, int numSamples) noexcept
{
    // The end is exclusive: a span of 64 from sample 192 still fits a buffer of 256.
    return buffer.getNumChannels() > 0 && buffer.getNumSamples() >= startSample + numSamples;
}

// again: the source has rendered the span already in this block (a voice
// evaluator rendering a macro after the processor-wide one).
void renderSource (PyxModulationSource& source, int startSample, int numSamples, bool again = false) noexcept
{
    // The count includes connections of other evaluators, so a source that only they use is
    // rendered here too when the plan lists it.
    if (! isInUse (source.useCount) || ! holdsSpan (source.buffer, startSample, numSamples))
        return;

    // This points at sample 0, not at the span; the source receives startSample beside it.
    auto* destination = source.buffer.getWritePointer (0);

    if (again)
        source.renderAgain (destination, startSample, numSamples);
    else
        source.render (destination, startSample, numSamples);
}
} // namespace

PyxModulationMatrix::PyxModulationMatrix (MatrixTree::Ptr matrixTree, bool global)
    : tree (std::move (matrixTree)), isGlobal (global)
{
    // The listener hears later edits only. Slots already in the tree connect as their ends are
    // registered.
    tree->tree.addListener (this);
}

// Retiring the connections and publishing gives back this evaluator's share of the use counts,
// which would otherwise keep ends in use for other evaluators. The registered destinations and the
// connected sources must still exist here, since both steps read or write them.
PyxModulationMatrix::~PyxModulationMatrix()
{
    tree->tree.removeListener (this);

    const juce::ScopedLock sl (tableLock);
    releaseAll();
    publish();
}

//==============================================================================
void PyxModulationMatrix::addSource (PyxModulationSource* source)
{
    if (source == nullptr || sources.contains (source))
        return;

    growTo (source->buffer, preparedSpan);
    sources.add (source);
    // Kept parallel to sources, index for index; isGlobalSource() relies on it. The flag is taken
    // at registration, so a later change in the source is not seen.
    sourceIsGlobal.push_back (source->isGlobal);

    // The tree's list is matched by name, not by pointer: of several sources with one idName, the
    // first to register stands for them all.
    const bool treeHasIt = std::any_of (tree->sources.begin(), tree->sources.end(), [source] (auto* known) {
        return known->idName == source->idName;
    });

    if (! treeHasIt)
        tree->sources.add (source);

    const juce::ScopedLock sl (tableLock);
    evaluateSlotsNaming (matrixslot::source, source->idName);
    publish();
}

void PyxModulationMatrix::addDestination (PyxModulationDestination* destination)
{
    if (destination == nullptr || destinations.contains (destination))
        return;

    growTo (destination->modulationBuffer, preparedSpan);
    destinations.add (destination);

    tree->listDestination (*destination);

    const juce::ScopedLock sl (tableLock);
    evaluateSlotsNaming (matrixslot::dest, destination->idName);
    publish();
}

void PyxModulationMatrix::removeDestination (PyxModulationDestination* destination)
{
    if (destination == nullptr)
        return;

    // Done before the check below, so the tree's list is updated even for a destination that was
    // never registered here.
    tree->unlistDestination (*destination);

    if (! destinations.contains (destination))
        return;

    // Must precede the rebuild, which looks destinations up by name and would otherwise connect
    // this one again. The object has to live until the rebuild returns, because publish() still
    // lowers its use count.
    destinations.removeAllInstancesOf (destination);
    rebuildConnections();
}

// Starts the whole table afresh. Retired ends keep their count until publish(), so an end with one
// unchanged connection goes 1, 2, 1 and never looks unused to the audio thread in between.
void PyxModulationMatrix::rebuildConnections()
{
    const juce::ScopedLock sl (tableLock);
    releaseAll();

    for (int slot = 0; slot < tree->tree.getNumChildren(); ++slot)
        evaluateSlot (slot);

    publish();
}

void PyxModulationMatrix::prepareBuffers (int maximumSpan)
{
    // The span only grows: after 512, a call with 256 leaves it at 512. Ends registered later get
    // the same size.
    preparedSpan = juce::jmax (preparedSpan, maximumSpan);

    for (auto* source : sources)
        growTo (source->buffer, preparedSpan);

    for (auto* destination : destinations)
        growTo (destination->modulationBuffer, preparedSpan);
}

// Gives nullptr for an empty slot or an index outside the table. The lock covers the lookup only;
// the connection is deleted when its slot loses an end or the table is rebuilt.
const PyxModulationMatrix::Connection* PyxModulationMatrix::getConnection (int slot) const
{
    const juce::ScopedLock sl (tableLock);
    return connections[slot];
}

// Counts slots with both ends found, including those switched off or at depth 0.
int PyxModulationMatrix::getNumLiveConnections() const
{
    const juce::ScopedLock sl (tableLock);
    return activeConnections.size();
}

//==============================================================================
// Whatever the span, the whole buffer is cleared.
void PyxModulationMatrix::prepareDestinations (int, int) noexcept
{
    const juce::ScopedLock sl (planLock);

    for (auto* destination : livePlan.prepared)
    {
        auto& buffer = destination->modulationBuffer;

        // The buffer's cleared flag falls when process() takes a write pointer, so a destination
        // that received nothing is not cleared again.
        if ((isInUse (destination->useCount) || destination->forceActive) && ! buffer.hasBeenCleared())
            buffer.clear();
    }
}

void PyxModulationMatrix::process (int startSample, int numSamples, bool renderMacros) noexcept
{
    const juce::ScopedLock sl (planLock);

    // Global sources come first because the routes below read their buffers.
    if (rendersGlobalSources)
        for (auto* source : livePlan.globalSources)
            renderSource (*source, startSample, numSamples);

    // Order matters: the first route of a source carries its render step, and later routes reuse
    // the buffer it filled.
    for (const auto& route : livePlan.routes)
    {
        if (route.render == Route::SourceRender::always)
            renderSource (*route.source, startSample, numSamples);
        else if (route.render == Route::SourceRender::withMacros && renderMacros)
            renderSource (*route.source, startSample, numSamples, true);

        const auto& input = route.source->buffer;

        auto& output = route.destination->modulationBuffer;

        // A source that has not rendered this far (never prepared, not in use
        // in any global evaluator) has nothing to add.
        if (! route.adds || ! holdsSpan (input, startSample, numSamples) || ! holdsSpan (output, startSample, numSamples))
            continue;

        const float* in = input.getReadPointer (0, startSample);
        float* out = output.getWritePointer (0, startSample);

        // Routes sum: inputs 0.8 at gain 0.5 and 0.4 at gain -0.25 leave 0.3 in a cleared
        // destination. A single sample skips the vector call.
        if (numSamples == 1)
            *out += route.gain * *in;
        else
            pyx::vec::addScaled (out, in, route.gain, numSamples);
    }
}

// Sums parallel slots: depth 0.5 and an inverted 0.2 give 0.3. Slots that are switched off, and
// routes kept just to render, contribute nothing.
float PyxModulationMatrix::gainBetween (const PyxModulationSource& source,
                                        const PyxModulationDestination& destination) const noexcept
{
    const juce::ScopedLock sl (planLock);
    auto gain = 0.0f;

    for (const auto& route : livePlan.routes)
        if (route.adds && route.source == &source && route.destination == &destination)
            gain += route.gain;

    return gain;
}

//==============================================================================
void PyxModulationMatrix::valueTreePropertyChanged (juce::ValueTree& slot, const juce::Identifier&)
{
    // The listener also hears changes deeper in the tree; only direct children are slots.
    if (slot.getParent() != tree->tree || ! slot.hasType (matrixslot::type))
        return;

    const juce::ScopedLock sl (tableLock);
    evaluateSlot (tree->tree.indexOf (slot));
    publish();
}

// Connections are stored by slot index, and adding, removing or moving a child shifts the indices
// of others, so the whole table is read again.
void PyxModulationMatrix::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent == tree->tree)
        rebuildConnections();
}

void PyxModulationMatrix::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent == tree->tree)
        rebuildConnections();
}

void PyxModulationMatrix::valueTreeChildOrderChanged (juce::ValueTree& parent, int, int)
{
    if (parent == tree->tree)
        rebuildConnections();
}

void PyxModulationMatrix::valueTreeParentChanged (juce::ValueTree&) {}

void PyxModulationMatrix::valueTreeRedirected (juce::ValueTree&)
{
    rebuildConnections();
}

//==============================================================================
// The table side. Every function below runs under tableLock.

void PyxModulationMatrix::evaluateSlot (int slotIndex)
{
    // An index outside the tree yields an invalid slot, which has no matching type and so ends in
    // removeConnection().
    const auto slot = tree->tree.getChild (slotIndex);
    auto* source = slot.hasType (matrixslot::type) ? findSource (slot[matrixslot::source]) : nullptr;
    auto* destination = source != nullptr ? findDestination (slot[matrixslot::dest]) : nullptr;

    if (destination == nullptr)
    {
        removeConnection (slotIndex);
        return;
    }

    // Pads with empty entries so that table and tree indices agree: slot 3 of an empty table makes
    // four entries.
    while (connections.size() <= slotIndex)
        connections.add (nullptr);

    auto* connection = connections[slotIndex];

    if (connection == nullptr)
    {
        connection = connections.set (slotIndex, new Connection { source, destination, 1.0f, false, true });
        activeConnections.add (connection);
        changeUseCount (source->useCount, 1);
        changeUseCount (destination->useCount, 1);
    }

    // The connection is changed in place. The new end is counted at once, while the old one waits
    // in the retired list because the live plan may still route it.
    if (connection->source != source)
    {
        retiredSources.push_back (connection->source);
        changeUseCount (source->useCount, 1);
        connection->source = source;
    }

    if (connection->destination != destination)
    {
        retiredDestinations.push_back (connection->destination);
        changeUseCount (destination->useCount, 1);
        connection->destination = destination;
    }

    // A slot without these properties is a plain connection: depth 1, not inverted, active.
    connection->depth = (float) slot.getProperty (matrixslot::depth, 1.0);
    connection->invert = slot.getProperty (matrixslot::invert, false);
    connection->active = slot.getProperty (matrixslot::active, true);
}

// A slot may name an end that is registered only after the slot was read (a
// sound restored before a sampler zone's parameters or the arpeggiator's lanes
// exist): it connects as soon as that end arrives.
void PyxModulationMatrix::evaluateSlotsNaming (const juce::Identifier& end, const juce::String& idName)
{
    for (int slot = 0; slot < tree->tree.getNumChildren(); ++slot)
        if (tree->tree.getChild (slot)[end].toString().equalsIgnoreCase (idName))
            evaluateSlot (slot);
}

void PyxModulationMatrix::removeConnection (int slotIndex)
{
    auto* connection = connections[slotIndex];

    if (connection == nullptr)
        return;

    // The pointer is taken out and both ends are noted first, because setting the entry to nullptr
    // deletes the connection.
    activeConnections.removeFirstMatchingValue (connection);
    retiredSources.push_back (connection->source);
    retiredDestinations.push_back (connection->destination);
    connections.set (slotIndex, nullptr);
}

void PyxModulationMatrix::releaseAll()
{
    for (auto* connection : activeConnections)
    {
        retiredSources.push_back (connection->source);
        retiredDestinations.push_back (connection->destination);
    }

    activeConnections.clear();
    connections.clear();
}

PyxModulationSource* PyxModulationMatrix::findSource (const juce::String& idName) const
{
    // Case is ignored and the first registered match wins.
    for (auto* source : sources)
        if (source->idName.equalsIgnoreCase (idName))
            return source;

    return nullptr;
}

PyxModulationDestination* PyxModulationMatrix::findDestination (const juce::String& idName) const
{
    for (auto* destination : destinations)
        if (destination->idName.equalsIgnoreCase (idName))
            return destination;

    return nullptr;
}

bool PyxModulationMatrix::isGlobalSource (PyxModulationSource* source) const
{
    // The source must be registered, or indexOf gives -1. Connections meet this because their
    // sources come from findSource().
    return sourceIsGlobal[(size_t) sources.indexOf (source)];
}

void PyxModulationMatrix::publish()
{
    // Built outside planLock, so the audio thread does not wait while the plan is put together.
    // The caller's tableLock guards sparePlan.
    fillPlan (sparePlan);

    {
        const juce::ScopedLock sl (planLock);
        std::swap (livePlan, sparePlan);
    }

    // Only now does no plan route the retired ends any more.
    for (auto* source : retiredSources)
        changeUseCount (source->useCount, -1);

    for (auto* destination : retiredDestinations)
        changeUseCount (destination->useCount, -1);

    retiredSources.clear();
    retiredDestinations.clear();
}

void PyxModulationMatrix::fillPlan (Plan& plan) const
{
    plan.globalSources.clear();
    plan.routes.clear();
    plan.prepared.clear();

    // Only a destination that is always active or that a connection of this
    // evaluator targets can be in use here: the others are never written and
    // need no look per span.
    for (auto* destination : destinations)
        if (destination->isGlobal == isGlobal && destination->forceActive)
            plan.prepared.push_back (destination);

    // Connections at depth 0 or switched off count here too, so their destination is still cleared
    // instead of holding its last modulation.
    for (const auto* connection : activeConnections)
    {
        auto* destination = connection->destination;

        if (destination->isGlobal == isGlobal
            && std::find (plan.prepared.begin(), plan.prepared.end(), destination) == plan.prepared.end())
            plan.prepared.push_back (destination);
    }

    // Listed even when unconnected here, as another evaluator may use them; renderSource() checks
    // the shared count for every span.
    if (isGlobal)
        for (int i = 0; i < sources.size(); ++i)
            if (sourceIsGlobal[(size_t) i])
                plan.globalSources.push_back (sources.getUnchecked (i));

    // Sources that already have a route in this plan, so that one feeding three destinations is
    // rendered once.
    std::vector<PyxModulationSource*> seen;

    for (const auto* connection : activeConnections)
    {
        if (connection->depth == 0.0f || ! connection->active)
            continue;

        auto* source = connection->source;
        const bool globalSource = isGlobalSource (source);
        const bool bothGlobal = globalSource && connection->destination->isGlobal;
        const float gain = connection->invert ? -connection->depth : connection->depth;

        // The global evaluator keeps global-to-global routes only. They never render, since
        // process() has rendered the global sources before it reaches them.
        if (isGlobal)
        {
            if (bothGlobal)
                plan.routes.push_back ({ source, connection->destination, gain, Route::SourceRender::never, true });

            continue;
        }

        auto render = Route::SourceRender::never;

        if (std::find (seen.begin(), seen.end(), source) == seen.end())
        {
            seen.push_back (source);
            // Other global sources are read as the global evaluator left them; a macro can be
            // rendered again when process() asks for it.
            render = ! globalSource ? Route::SourceRender::always
                   : source->isMacro() ? Route::SourceRender::withMacros
                                       : Route::SourceRender::never;
        }

        // A global-to-global sum belongs to the global evaluator, so here such a route never adds
        // and is kept only for its render step. If a macro feeds a global destination first and a
        // voice destination second, the first route renders it and the second adds it; dropping
        // the first would leave the second without that render.
        if (! bothGlobal || render != Route::SourceRender::never)
            plan.routes.push_back ({ source, connection->destination, gain, render, ! bothGlobal });
    }
}
