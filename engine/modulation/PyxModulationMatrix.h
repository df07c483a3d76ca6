#pragma once

#include "engine/modulation/MatrixTree.h"

#include <vector>

class PyxModulationSource;
class PyxModulationDestination;

// An evaluator of one MatrixTree: it mirrors the tree's slots into live
// connections between the sources and destinations registered with it, and
// adds depth x source into each destination's modulation buffer.
//
// A voice owns one per tree (isGlobal false) and applies every connection with
// at least one per-voice end; the processor owns one per tree (isGlobal true)
// and applies those whose ends are both global.
//
// Threads: the tree is edited on the message thread (or the thread restoring a
// state), and each change lands here through the tree's listener callbacks.
// Those work on the connection table under its own lock, then publish a fresh
// routing plan built from it; the audio thread's prepareDestinations and
// process only ever read a published plan. Publishing swaps two prepared plans
// under a lock that is held for nothing but the swap, so the audio thread
// never waits on a rebuild, never sees a half-changed table and never touches
// the heap: the buffers it reads and writes are sized by prepareBuffers.
class PyxModulationMatrix : public juce::ValueTree::Listener
{
public:
    // One live slot: both ends are registered with this evaluator.
    struct Connection
    {
        PyxModulationSource* source;
        PyxModulationDestination* destination;
        float depth;
        bool invert;
        bool active;
    };

    PyxModulationMatrix (MatrixTree::Ptr tree, bool isGlobal);
    ~PyxModulationMatrix() override;

    // Registers a source or destination with this evaluator (once per
    // pointer) and with the tree (once per identifier), and connects the
    // slots that name it. Message thread.
    void addSource (PyxModulationSource* source);
    void addDestination (PyxModulationDestination* destination);

    // Unregisters a destination from this evaluator and from the tree's
    // list, and drops every connection to it from the table and the plan the
    // audio thread reads, so that the destination may then be deleted.
    // Message thread.
    void removeDestination (PyxModulationDestination* destination);

    // Re-reads every slot of the tree. Called once after registering.
    void rebuildConnections();

    // Message thread, when the owner prepares to play: the buffers of every
    // source and destination registered here, and of those registered later,
    // hold at least maximumSpan samples. The audio-thread calls below never
    // resize a buffer; one shorter than a span is left out of it.
    void prepareBuffers (int maximumSpan);

    // Audio thread, before each process of a span: clears the registered
    // destinations of this evaluator's scope that are in use, of those that
    // are forced active or that one of its connections targets.
    void prepareDestinations (int startSample, int numSamples) noexcept;
    // Audio thread: renders the sources in use and adds every applicable
    // connection into its destination for the span. renderMacros lets a voice
    // evaluator render the macros again for its span.
    void process (int startSample, int numSamples, bool renderMacros) noexcept;

    // Audio thread: what the routes from source to destination add to the
    // destination per unit of the source (0 without such a route).
    float gainBetween (const PyxModulationSource& source, const PyxModulationDestination& destination) const noexcept;

    // Message thread: the live connection of a slot, or nullptr.
    const Connection* getConnection (int slot) const;
    int getNumLiveConnections() const;

    const MatrixTree::Ptr tree;
    const bool isGlobal;

    // A global evaluator renders its global sources before its routes, unless
    // another global evaluator that holds them all renders them first in each
    // span: a source rendered twice would advance its glide twice.
    bool rendersGlobalSources = true;

private:
    // A connection as the audio thread applies it.
    struct Route
    {
        enum class SourceRender : uint8_t
        {
            never,
            always,
            withMacros
        };

        PyxModulationSource* source;
        PyxModulationDestination* destination;
        float gain;          // depth, negated when inverted
        SourceRender render; // the first route of its source renders it
        bool adds;           // false for a route only rendering its source
    };

    struct Plan
    {
        std::vector<PyxModulationSource*> globalSources; // a global evaluator renders these first
        std::vector<Route> routes;
        std::vector<PyxModulationDestination*> prepared;
    };

    void valueTreePropertyChanged (juce::ValueTree& slot, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int oldIndex, int newIndex) override;
    void valueTreeParentChanged (juce::ValueTree& tree) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    void evaluateSlot (int slot);
    void evaluateSlotsNaming (const juce::Identifier& end, const juce::String& idName);
    void removeConnection (int slot);
    void releaseAll();
    PyxModulationSource* findSource (const juce::String& idName) const;
    PyxModulationDestination* findDestination (const juce::String& idName) const;
    bool isGlobalSource (PyxModulationSource* source) const;

    void publish();
    void fillPlan (Plan& plan) const;

    juce::Array<PyxModulationSource*> sources;
    std::vector<bool> sourceIsGlobal;
    juce::Array<PyxModulationDestination*> destinations;
    int preparedSpan = 0;

    // The table side, guarded by tableLock: one entry per slot (null for a
    // slot that does not connect), and the live ones in creation order.
    juce::CriticalSection tableLock;
    juce::OwnedArray<Connection> connections;
    juce::Array<Connection*> activeConnections;
    // Ends whose use count is taken back once a plan without them is published.
    std::vector<PyxModulationSource*> retiredSources;
    std::vector<PyxModulationDestination*> retiredDestinations;

    // The audio side: livePlan is read under planLock; sparePlan is the
    // table side's workspace for the next plan.
    mutable juce::CriticalSection planLock;
    Plan livePlan, sparePlan;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxModulationMatrix)
};
