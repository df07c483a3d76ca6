#include "effects/rack/FxModule.h"

#include "core/parameters/sections/SectionParameters.h"
#include "effects/rack/EffectFactory.h"
#include "effects/rack/SharedConvolutionQueue.h"
#include "effects/rack/StagedParameterBlock.h"

#include <cstdint>
#include <cstring>

namespace
{
// A gain of the block: -61 .. +12 dB, whose floor reads "-inf".
FloatParameterMod* gainParameter (const juce::String& id, const juce::String& name)
{
    constexpr auto floor = FxModule::ParameterBlock::gainFloor;
    auto* parameter = new FloatParameterMod (id, name, name, name, "dB", floor, 12.0f, 0.0f, false);
    parameter->valueTexts[(int) floor] = "-inf";
    return parameter;
}

FloatParameterMod* globalParameter (const juce::String& id, const juce::String& name, const juce::String& unit,
                                    float minimum, float maximum, float defaultValue)
{
    return new FloatParameterMod (id, name, name, name, unit, minimum, maximum, defaultValue, false);
}

// True when no sample of the channel is an infinity or a NaN (all exponent
// bits set); integer work, so the loop vectorises.
bool allFinite (const float* samples, int numSamples) noexcept
{
    std::uint32_t nonFinite = 0;
    for (int i = 0; i < numSamples; ++i)
    {
        std::uint32_t bits;
        std::memcpy (&bits, samples + i, sizeof (bits));
        nonFinite |= (std::uint32_t) ((bits & 0x7f800000u) == 0x7f800000u);
    }
    return nonFinite == 0;
}

bool isOnMessageThread()
{
    return juce::MessageManager::existsAndIsLockedByCurrentThread();
}
} // namespace

FxModule::FxModule (bool isSendSlot, SharedConvolutionQueue& convolutionQueueToUse)
    : isSend (isSendSlot),
      staged (std::make_unique<StagedParameterBlock>()),
      convolutionQueue (convolutionQueueToUse)
{
}

FxModule::~FxModule() = default;

std::shared_ptr<juce::dsp::ConvolutionMessageQueue> FxModule::getConvolutionQueue()
{
    return convolutionQueue.acquire();
}

// The block of the slot named slotName in block order, each parameter handed
// to keep as it is made.
FxModule::ParameterBlock FxModule::makeBlock (const juce::String& slotName, bool isInsert,
                                              const std::function<void (PluginParameter*)>& keep)
{
    const auto idPrefix = slotName.removeCharacters (" ");
    const auto add = [&keep] (auto* parameter)
    {
        keep (parameter);
        return parameter;
    };

    ParameterBlock block;
    block.active = new BoolParameter (idPrefix + "Active", slotName + " Active", false);
    setChoiceNames (*block.active, juce::StringArray { "bypassed", "active" });
    add (block.active);
    block.inputGain = add (gainParameter (idPrefix + "InputGain", slotName + " Input Gain"));
    block.dryWet = add (globalParameter (idPrefix + "DryWet", slotName + " Dry/Wet", "%", 0.0f, 100.0f, 100.0f));
    block.outputGain = add (gainParameter (idPrefix + "OutputGain", slotName + " Output Gain"));

    for (size_t n = 0; n < block.ctrl.size(); ++n)
    {
        const auto number = juce::String (n + 1);
        block.ctrl[n] = add (globalParameter (idPrefix + "Ctrl" + number, slotName + " Ctrl " + number,
                                              {}, 0.0f, 1.0f, 0.0f));
    }

    if (isInsert)
        block.postSendStatus = new BoolParameter (idPrefix + "PostSendStatus", slotName + " Post Send Status", false);

    return block;
}

void FxModule::createParameters (PluginParameter::Listener& postSendListener, juce::AudioProcessor& processor,
                                 const juce::String& slotName, bool isInsert)
{
    parameters = makeBlock (slotName, isInsert, [&processor] (PluginParameter* p) { processor.addParameter (p); });

    if (parameters.postSendStatus != nullptr)
    {
        parameters.postSendStatus->addListener (&postSendListener);
        processor.addParameter (parameters.postSendStatus);
    }

    staged->adopt (makeBlock (slotName, isInsert, [] (PluginParameter*) {}));
}

int FxModule::getEffectType() const
{
    return effectType.load();
}

//==============================================================================
// The new module is built and prepared against the staged twin of the block,
// before the lock is taken: the old module runs on the real values meanwhile,
// and the audio thread waits only for the swap, when what the build wrote
// becomes the slot's. Listeners hear the change on the message thread; from
// any other thread the old module is kept until they have. A module that
// cannot be built leaves the slot as it was.
void FxModule::setEffectType (int type)
{
    setEffectType (type, [this, type] (ParameterBlock& block) { return createEffectModule (*this, block, type); });
}

void FxModule::setEffectType (int type, const ModuleBuilder& build)
{
    const juce::ScopedLock changing (changeLock);

    if (getEffectType() == type)
        return;

    const auto onMessageThread = isOnMessageThread();

    if (onMessageThread)
        listeners.call ([this] (Listener& l) { l.effectAboutToChange (this); });

    std::unique_ptr<EffectModule> replacement;
    const auto preparedRate = sampleRate.load();
    const auto preparedSize = blockSize.load();

    try
    {
        staged->stage (parameters);
        replacement = build (staged->getBlock());

        if (isSend)
            staged->getBlock().dryWet->setValueNotifyingHost (1.0f);

        if (replacement != nullptr)
            prepareModule (*replacement, preparedRate, preparedSize);
    }
    catch (const std::exception&)
    {
        if (onMessageThread)
            listeners.call ([this] (Listener& l) { l.effectChanged (this, getEffectType()); });
        return;
    }

    {
        const juce::ScopedLock sl (lock);

        // The rack prepared the slot again meanwhile.
        if (replacement != nullptr && (preparedRate != sampleRate.load() || preparedSize != blockSize.load()))
            prepareModule (*replacement, sampleRate.load(), blockSize.load());

        staged->commitValues (parameters);

        if (replacement != nullptr)
            replacement->useParameters (parameters);

        std::swap (module, replacement);
        hostsModule = module != nullptr;
        faulted = false;
        effectType = type;
    }

    const auto names = staged->getControlNames();

    if (onTypeChanged != nullptr)
        onTypeChanged();

    if (onMessageThread)
    {
        replacement.reset();
        takeAnnouncedModule();
        StagedParameterBlock::publishControlNames (parameters, names);
        listeners.call ([this, type] (Listener& l) { l.effectChanged (this, type); });
    }
    else
    {
        announceChange (std::move (replacement), names);
    }
}

void FxModule::announceChange (std::unique_ptr<EffectModule> oldModule, const std::array<juce::String, 8>& names)
{
    std::shared_ptr<EffectModule> retired (std::move (oldModule));
    juce::WeakReference<FxModule> slot (this);

    juce::MessageManager::callAsync ([slot, retired, names]() mutable
    {
        if (slot != nullptr)
            slot->listeners.call ([&slot] (Listener& l) { l.effectAboutToChange (slot.get()); });

        retired.reset();

        if (slot != nullptr)
        {
            slot->takeAnnouncedModule();
            StagedParameterBlock::publishControlNames (slot->parameters, names);
            slot->listeners.call ([&slot] (Listener& l) { l.effectChanged (slot.get(), slot->announcedType); });
        }
    });
}

// The pair as it stands now, which the slot owns: a later change on another
// thread keeps this module alive until its own announcement.
void FxModule::takeAnnouncedModule()
{
    const juce::ScopedLock sl (lock);
    announcedModule = module.get();
    announcedType = effectType.load();
}

void FxModule::prepareModule (EffectModule& effect, double rate, int size)
{
    effect.setPlayHead (playHead.load());
    effect.setRateAndBufferSizeDetails (rate, size);
    effect.prepareToPlay (rate, size);
}

//==============================================================================
void FxModule::prepareToPlay (double rate, int size)
{
    sampleRate = rate;
    blockSize = size;

    const juce::ScopedLock sl (lock);
    prepareMeters (size);

    if (module != nullptr)
        prepareModule (*module, rate, size);

    faulted = false;
}

void FxModule::releaseResources()
{
    const juce::ScopedLock sl (lock);

    if (module != nullptr)
        module->releaseResources();
}

void FxModule::prepareMeters (int size)
{
    for (auto& meter : meters)
    {
        meter.sampleRate = (float) sampleRate.load();
        meter.prepare (size);

        if (! meter.buffer.hasBeenCleared())
            meter.buffer.clear();

        meter.blockLength = 0;
    }
}

void FxModule::processPlayHead (juce::AudioPlayHead* hostPlayHead)
{
    if (playHead.load() == hostPlayHead)
        return;

    const juce::ScopedLock sl (lock);
    playHead = hostPlayHead;

    if (module != nullptr)
        module->setPlayHead (hostPlayHead);
}

bool FxModule::isProcessing() const
{
    return hostsModule.load() && parameters.active->isOn();
}

bool FxModule::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock sl (lock);

    const auto processing = isProcessing();

    if (processing)
    {
        if (! faulted.load())
            module->processBlock (buffer, midi);

        if (faulted.load() || ! allFinite (buffer.getReadPointer (0), buffer.getNumSamples())
            || (buffer.getNumChannels() > 1 && ! allFinite (buffer.getReadPointer (1), buffer.getNumSamples())))
            silenceFault (buffer);
    }

    measure (buffer, processing);
    return processing && ! faulted.load();
}

void FxModule::silenceFault (juce::AudioBuffer<float>& buffer)
{
    buffer.clear();

    if (! faulted.exchange (true))
        faultReset.request (1);
}

// The message thread starts a faulted module afresh, then lets it play again.
void FxModule::resetFaultedModule()
{
    const juce::ScopedLock sl (lock);

    if (module != nullptr)
        module->reset();

    faulted = false;
}

// Meter c measures channel c of the block's output; a slot that did not
// process collects nothing, so its meters fall.
void FxModule::measure (const juce::AudioBuffer<float>& output, bool collect)
{
    const auto numSamples = output.getNumSamples();

    for (int c = 0; c < (int) meters.size(); ++c)
    {
        auto& meter = meters[(size_t) c];
        meter.blockLength = numSamples;
        meter.prepare (numSamples);

        if (collect && c < output.getNumChannels())
            meter.collect (output.getReadPointer (c), numSamples);
        else if (! meter.buffer.hasBeenCleared())
            meter.buffer.clear();

        meter.measureBlock();
    }
}
