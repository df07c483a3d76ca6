#pragma once

#include "core/dsp/LevelMeterSource.h"
#include "core/plugin/MessageThreadRequests.h"
#include "core/parameters/BoolParameter.h"
#include "core/parameters/FloatParameterMod.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class EffectModule;
class SharedConvolutionQueue;
class StagedParameterBlock;

// One position of the effect rack: five inserts "Insert Fx 1" .. "Insert Fx 5"
// and two sends "Send Fx 1", "Send Fx 2". A slot owns the parameter block of
// its position (the parameters themselves belong to the processor, which the
// block registers them with), hosts at most one effect module, and measures
// its output on two meters.
//
// Changing the effect builds and prepares the new module on the calling thread
// against a staged twin of the block and swaps it in under the slot's lock,
// with what it wrote to the block, so the audio thread only ever waits for
// the swap. Owned by the rack.
class FxModule : public juce::ChangeBroadcaster
{
public:
    // The slot's parameters in block order; Post Send Status on inserts only.
    struct ParameterBlock
    {
        BoolParameter* active = nullptr;
        FloatParameterMod* inputGain = nullptr;
        FloatParameterMod* dryWet = nullptr;
        FloatParameterMod* outputGain = nullptr;
        std::array<FloatParameterMod*, 8> ctrl {};
        BoolParameter* postSendStatus = nullptr;

        // The lowest Input and Output Gain in dB, shown as "-inf".
        static constexpr float gainFloor = -61.0f;

        static constexpr int numInsertParameters = 13;
        static constexpr int numSendParameters = 12;
    };

    // Slot observers (the slot panel, the central display). Both callbacks run
    // on the message thread: a change made on another thread is announced there
    // later, and the old module lives until effectAboutToChange has returned.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Drop everything that points into the hosted module; it is deleted next.
        virtual void effectAboutToChange (FxModule* slot) = 0;
        virtual void effectChanged (FxModule* slot, int newType) = 0;
    };

    // A convolution the slot hosts loads its impulses through the rack's
    // queue, which outlives the slot.
    FxModule (bool isSendSlot, SharedConvolutionQueue& convolutionQueue);
    ~FxModule() override;

    // Builds the block of the slot named slotName and registers each parameter
    // with the processor in block order. An insert also gets Post Send Status,
    // heard by postSendListener.
    void createParameters (PluginParameter::Listener& postSendListener, juce::AudioProcessor& processor,
                           const juce::String& slotName, bool isInsert);

    // Hosts the module of the type (none for a type without one). Setting the
    // current type again does nothing. Never call it on the audio thread.
    void setEffectType (int type);

    // The same with the module that build makes instead of the factory's. It
    // builds against the block it is given (a staged twin of the slot's).
    using ModuleBuilder = std::function<std::unique_ptr<EffectModule> (ParameterBlock& block)>;
    void setEffectType (int type, const ModuleBuilder& build);
    // The current type; any thread (the state writer reads it).
    int getEffectType() const;

    // Stores the rate and size and prepares the meters and the hosted module.
    void prepareToPlay (double sampleRate, int blockSize);
    // The hosted module releases its resources, under the lock, so that an
    // effect change on another thread never deletes it meanwhile.
    void releaseResources();

    // In place, with the hosted module while Active is on; then the meters.
    // A block the module left with a sample that is not finite is silenced,
    // and the slot stays silent until the module has been reset (started
    // afresh on the message thread).
    // Returns true when the module ran and its output stands.
    bool processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    // Hands the host's play head to the hosted module when it is a new one.
    void processPlayHead (juce::AudioPlayHead* playHead);

    // True while Active is on and a module is hosted: the slot changes its signal.
    bool isProcessing() const;

    ParameterBlock& getParameters() noexcept { return parameters; }
    // The hosted module, for the thread that changes it and the rack's own
    // passes; the editor reads getAnnouncedModule instead.
    EffectModule* getModule() const noexcept { return module.get(); }

    // The module and type the listeners were last told of. Message thread
    // only: a change made on another thread reaches them with its
    // announcement, and the module stays alive until the next one.
    EffectModule* getAnnouncedModule() const noexcept { return announcedModule; }
    int getAnnouncedEffectType() const noexcept { return announcedType; }
    // The rack's impulse-loading queue, for a convolution hosted here to keep.
    std::shared_ptr<juce::dsp::ConvolutionMessageQueue> getConvolutionQueue();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    // Called on the changing thread once the slot hosts another type.
    std::function<void()> onTypeChanged;

    const bool isSend;
    std::array<LevelMeterSource, 2> meters; // peaks of the output, left and right

private:
    void prepareModule (EffectModule& effect, double sampleRate, int blockSize);
    void prepareMeters (int blockSize);
    void measure (const juce::AudioBuffer<float>& output, bool collect);
    void announceChange (std::unique_ptr<EffectModule> oldModule, const std::array<juce::String, 8>& names);
    void takeAnnouncedModule();
    static ParameterBlock makeBlock (const juce::String& slotName, bool isInsert,
                                     const std::function<void (PluginParameter*)>& keep);
    void silenceFault (juce::AudioBuffer<float>& buffer);
    void resetFaultedModule();

    ParameterBlock parameters;
    std::unique_ptr<StagedParameterBlock> staged; // what a module being built writes
    std::unique_ptr<EffectModule> module;
    std::atomic<int> effectType { 0 };
    EffectModule* announcedModule = nullptr; // message thread
    int announcedType = 0;                   // message thread
    std::atomic<bool> hostsModule { false }; // module != nullptr, readable without the lock
    std::atomic<bool> faulted { false };     // the module's output was not finite; it waits for its reset
    // Raised on the audio thread without allocating, handled on the message thread.
    MessageThreadRequests faultReset { [this] (uint32_t) { resetFaultedModule(); } };
    juce::ListenerList<Listener> listeners;

    juce::CriticalSection lock;        // the hosted module against the audio thread
    juce::CriticalSection changeLock;  // one effect change at a time; never the audio thread's

    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 16 };
    std::atomic<juce::AudioPlayHead*> playHead { nullptr };

    SharedConvolutionQueue& convolutionQueue;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FxModule)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModule)
};
