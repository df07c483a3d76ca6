#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/modulation/PyxModulationSource.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>

// The graphical envelope: a curve drawn as nodes over a position axis 0..1,
// played back at a rate in Hz, once or in a loop, as a bipolar modulation
// source (amount * (2 * value - 1)).
//
// The processor owns three that the editors change on the message thread and
// that are saved in the plug-in state; they are never rendered. Every voice
// owns three that copy the processor's curves on the audio thread before they
// render. The node list is guarded by the node lock, held briefly by every
// operation; the audio thread never waits for it on a processor envelope (see
// copyNodesFrom).
class PyxGEnv : public PyxModulationSource
{
public:
    struct Node
    {
        float x = 0.0f;     // position 0..1
        float y = 0.5f;     // value 0..1
        float curve = 0.0f; // bend of the segment that ends here, -1..1; 0 = straight
        int mode = 0;       // the editor's tag: 0 plain, 1 and 2 the first and last node of a step
    };

    // The most nodes a curve holds. Every envelope keeps room for them from
    // its construction on, so copying any curve never allocates.
    static constexpr int maxNodes = 256;
    // A node list whose storage never shrinks below maxNodes.
    using NodeList = juce::Array<Node*, juce::DummyCriticalSection, maxNodes>;

    explicit PyxGEnv (const juce::String& name);
    ~PyxGEnv() override;

    // Called after every change of the node list, on the changing thread, with
    // the node lock held. The processor sets it to mark the preset modified.
    std::function<void()> onChange;

    //==============================================================================
    // The curve. Every call takes the node lock; every change sends a change
    // message and then calls onChange.

    // The curve's value 0..1 at x (limited to 0..1).
    float getValueAt (float x) const;

    // Inserts a node (x and y limited to 0..1, curve to -1..1) and returns it.
    // afterEqual places it after the nodes at the same x. The pointer is a
    // handle while the node is in the list. A curve of maxNodes nodes takes
    // no more: nothing changes and the result is nullptr.
    Node* addNode (int mode, bool afterEqual, float x, float y, float curve);
    // Removes an inner node; the ends and unknown pointers are left alone.
    void removeNode (Node* node);
    // Back to the flat curve: only the two ends, at y 0.5 and straight.
    void clearNodes();
    // Makes this curve equal to other's; an identical curve (modes aside)
    // changes and announces nothing. On the message thread it waits for
    // other's lock; on any other thread it never waits: while other is being
    // edited the curve stays as it is until the next call.
    void copyNodesFrom (const PyxGEnv& other);
    // Moves a node along x between its neighbours; the ends stay at 0 and 1.
    void setNodePosition (Node* node, bool keepMode, float x);
    // Sets a node's y (limited to 0..1); announces even when unchanged.
    void setNodeValue (Node* node, float y);
    // Sets a node's bend (limited to -1..1); announces only a change.
    void setNodeCurve (Node* node, float curve);

    int getNumNodes() const;
    // The node at index in x order, nullptr outside the list.
    Node* getNode (int index) const;
    // For reading several nodes as one consistent list.
    const juce::CriticalSection& getNodeLock() const noexcept { return nodeLock; }

    //==============================================================================
    // The editors' grid and drawing settings; a change sends a change message.
    int getGridSizeH() const noexcept         { return gridSizeH; }
    int getGridSizeV() const noexcept         { return gridSizeV; }
    bool getSnap() const noexcept             { return snapToGrid; }
    bool getStepMode() const noexcept         { return stepMode; }
    float getStepTolerance() const noexcept   { return stepTolerance; }
    void setGridSizeH (int divisions);        // at least 1
    void setGridSizeV (int divisions);        // at least 1
    void setSnap (bool shouldSnap);
    void setStepMode (bool shouldDrawSteps);

    //==============================================================================
    // A new element tagName with one "node" child per node ("x", "y", "c", "s").
    std::unique_ptr<juce::XmlElement> createXml (const juce::String& tagName) const;
    // Reads the "node" children of element. Two or more child elements replace
    // the curve, a single one adds its node. A list that would not make a
    // curve (fewer than two nodes or more than maxNodes, a value outside 0..1,
    // no node at 0 or at 1) is refused and the current curve stays.
    void restoreFromXml (const juce::XmlElement& element);

    //==============================================================================
    void prepare (int blockSize, double sampleRate) override;
    void render (float* destination, int startSample, int numSamples) override;

    // Playback settings, applied by the voice; none takes the node lock.

    // A new amount is reached linearly over the ramp length (256 samples).
    void setAmount (float amount) noexcept;
    void setRate (float hz) noexcept;
    // The rate of tempo division syncRateIndex at the host's tempo and meter.
    void setSyncedRate (int syncRateIndex, double bpm, int timeSignatureDenominator) noexcept;
    void setStartPhase (float normalisedPhase) noexcept   { startPhase = normalisedPhase; }
    void setPosition (float newPosition) noexcept          { position.store (newPosition); }
    // Places the playback at the host's musical position in the division's cycle.
    void lockPositionToHost (double ppqPosition, int syncRateIndex, int timeSignatureDenominator) noexcept;
    // Switching loop on while a one-shot sits at its end starts it from 0.
    void setLoop (bool shouldLoop) noexcept;
    void setRetrigger (bool shouldRetrigger) noexcept     { retrigger = shouldRetrigger; }
    void setSync (bool shouldSync) noexcept               { sync = shouldSync; }
    // Starts playback; placePosition first moves to the start position
    // (startPhase with retrigger, else a random one for a one-shot).
    void start (bool placePosition);

    float getPosition() const noexcept     { return position.load(); } // any thread
    bool isRunning() const noexcept        { return running.load(); }  // any thread
    float getAmount() const noexcept       { return amountRamp.target; }
    float getRate() const noexcept         { return rate; }
    float getStartPhase() const noexcept   { return startPhase; }
    bool isLooping() const noexcept        { return loop; }
    bool isRetriggering() const noexcept   { return retrigger; }
    bool isSynced() const noexcept         { return sync; }

    // Makes this envelope an exact continuation of other (a voice taking over
    // another voice's envelope).
    PyxGEnv& copyStateFrom (const PyxGEnv& other);

private:
    juce::CriticalSection nodeLock;
    juce::Random random;
    // Node lists whose storage never shrinks below maxNodes, so moving nodes
    // between them on the audio thread never reallocates. nodePool holds
    // every node either list points at; between them they hold all of it.
    NodeList nodes;      // in x order, ends at 0 and 1
    NodeList spareNodes; // the nodes not in the curve
    std::vector<Node> nodePool;
    BlockRamp amountRamp;
    float sampleRate = 0.0f;
    float rate = 0.0f;
    std::atomic<float> position { 0.0f };
    float startPhase = 0.0f;
    float phaseIncrement = 0.0f;
    bool loop = false;
    bool retrigger = false;
    bool sync = false;
    std::atomic<bool> running { false };
    int gridSizeH = 8;
    int gridSizeV = 8;
    bool snapToGrid = false;
    bool stepMode = false;
    float stepTolerance = 0.0001f;

    Node* takeSpareNode() noexcept; // nullptr when the curve is full
    void retireNode (int index);
    void notifyNodesChanged();
    Node* insertNode (const Node& values, bool afterEqual);
    void copyNodesWhileLocked (const PyxGEnv& other);
    bool hasSameCurve (const PyxGEnv& other) const noexcept;
    int findSegmentEnd (float x) const noexcept;
    float valueWhileLocked (float x) const noexcept;
    float renderCurve (float* out, int numSamples, float startPosition) const noexcept;
    void applyAmount (float* out, int numSamples) noexcept;
    void placeStart();
    template <typename Value>
    void setEditorSetting (Value& setting, Value newValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxGEnv)
};
