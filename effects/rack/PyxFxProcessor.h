#pragma once

#include "core/dsp/BlockRamp.h"
#include "core/plugin/PluginProcessor.h"
#include "effects/rack/FxModule.h"
#include "effects/rack/SendGainParam.h"
#include "effects/rack/SharedConvolutionQueue.h"
#include "effects/rack/equaliser/EqualiserState.h"

#include <array>
#include <functional>

// The effect rack: the synth's output runs through five insert slots in a
// reorderable chain, two send slots fed from the rack input and from a tap
// after every insert, and the master equaliser. Inserts switched to post-send
// run after the sends have returned and feed no send. Send 1 can feed send 2;
// both returns are added at unity gain.
//
// Owned by the processor, which builds it in its constructor (the rack
// registers its parameters then), prepares it, runs it once per block on the
// audio thread and keeps its configuration in the state. The audio thread
// holds the rack lock for the whole pass; reordering, post-send changes and
// every write of the chain order take it too, so they land between blocks and
// a post-send change on another thread never sorts by an order half written.
class PyxFxProcessor : public juce::ChangeListener,
                       public juce::ChangeBroadcaster,
                       public PluginParameter::Listener
{
public:
    static constexpr int numInserts = 5;
    static constexpr int numSends = 2;
    static constexpr int numParameters = 118;
    static constexpr int rampLength = 256;

    explicit PyxFxProcessor (PluginProcessor& owner);
    ~PyxFxProcessor() override;

    // The rack stage of one block, in place on the processor's output.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool equaliserOn);

    // While the owner has a play head, the modules read this one instead: the
    // owner's position for the part of a host block being processed. Set once
    // by the owner; the default reads the owner's play head.
    juce::AudioPlayHead* partPlayHead = nullptr;

    void prepareToPlay (double sampleRate, int blockSize);

    // Every hosted module releases its resources, each under its slot's lock.
    void releaseResources();

    // Puts insert slot at chain entry `slot` (appending when the order is
    // shorter) and gives the slot the effect type. Indices outside 0 .. 4 are
    // ignored. For building and restoring; the rack lock is held only while
    // the order entry is written, never while the module is built.
    void setInsert (int slot, int orderValue, int type);

    // Moves the insert at chain position from to position to (0 .. 4).
    void moveInsert (int from, int to);

    // The state's "inserts", "insertsOrder", "sends" and the modules' own
    // children, on the state's parameter-values element.
    void writeState (juce::XmlElement& parameterValues) const;
    void readState (const juce::XmlElement& parameterValues);

    // The equaliser page's operations.
    float getEqMagnitudeAt (float frequency) { return equaliser.getEqMagnitudeAt (frequency); }
    void setEqBandGainFromUi (int band, double gain, const EqualiserState::ParameterWrite& write = {})
    {
        equaliser.setEqBandGainFromUi (band, gain, write);
    }
    void setEqBandFrequencyFromUi (int band, double hz, const EqualiserState::ParameterWrite& write = {})
    {
        equaliser.setEqBandFrequencyFromUi (band, hz, write);
    }
    void setEqBandQFromUi (int band, double q, const EqualiserState::ParameterWrite& write = {})
    {
        equaliser.setEqBandQFromUi (band, q, write);
    }

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void parameterChanged (PluginParameter* parameter, double realValue, double normalisedValue) override;

    // One send's levels: from the rack input, from each insert slot's output
    // (by slot, not chain position), each with its ramp.
    struct SendLevels
    {
        SendGainParam* dry = nullptr;
        std::array<SendGainParamMod*, numInserts> inserts {};
        BlockRamp dryRamp { rampLength };
        std::array<BlockRamp, numInserts> insertRamps;
    };

    juce::CriticalSection rackLock;
    SharedConvolutionQueue convolutionQueue; // before the slots, which it outlives
    juce::OwnedArray<FxModule> inserts; // "Insert Fx 1" .. "Insert Fx 5"
    juce::OwnedArray<FxModule> sends;   // "Send Fx 1", "Send Fx 2"
    juce::Array<int> insertsOrder;      // chain position -> insert slot
    juce::Array<int> postSendInserts;   // insert slots that run after the sends, in chain order

    std::array<SendLevels, numSends> sendLevels;
    SendGainParam* sendToSendLevel = nullptr; // send 1's output into send 2
    BlockRamp sendToSendRamp { rampLength };

    EqualiserState equaliser;
    bool equaliserOn = false;

    // Called after the chain order changed (under the rack lock) and after a
    // slot took another effect type (on the thread that set it).
    std::function<void()> onRackChanged;

private:
    void createSendLevels();
    void tellRackChanged();
    void updatePostSendStatus (int slot);
    void sortPostSendInserts();
    void resetInsertsOrder();
    bool insertsOrderIsPermutation() const;
    int chainPosition (int slot) const;

    void processPlayHeads();
    void processSendInput (int send, const juce::AudioBuffer<float>& input, int channels, int numSamples);
    void processInsertTap (int send, int slot, const juce::AudioBuffer<float>& output, int channels, int numSamples);
    void processSendToSend (int channels, int numSamples);
    void processSend (int send, juce::MidiBuffer& midi);
    void processReturns (juce::AudioBuffer<float>& output, int channels, int numSamples);

    PluginProcessor& processor;
    juce::AudioBuffer<float> gainBuffer;
    std::array<juce::AudioBuffer<float>, numSends> sendBuses;
    std::array<bool, numSends> sendsProcessing {}; // decided once per block

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PyxFxProcessor)
};
