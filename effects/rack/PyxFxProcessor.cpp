/*
 * Runs each block through the inserts in the order held in insertsOrder, feeds two send buses from
 * taps along that chain and adds the processed buses back to the main signal. Inserts listed in
 * postSendInserts are left out of the chain and run after the returns, with the equaliser last.
 * processBlock holds rackLock throughout that work, so a move or a status change waits for the
 * block to end. Building a module happens outside rackLock, under the slot's own locks.
 */
#include "effects/rack/PyxFxProcessor.h"

#include "core/dsp/VectorOps.h"
#include "effects/rack/EffectModule.h"
#include "engine/modulation/ParameterModulation.h"

PyxFxProcessor::PyxFxProcessor (PluginProcessor& owner) : equaliser (owner), processor (owner)
{
    for (int i = 0; i < numInserts; ++i)
    {
        inserts.add (new FxModule (false, convolutionQueue))->addChangeListener (this);
        insertsOrder.add (i);
    }

    for (int i = 0; i < numSends; ++i)
        sends.add (new FxModule (true, convolutionQueue));

    postSendInserts.ensureStorageAllocated (numInserts); // never grows on the thread that sets a status
    // The host numbers parameters in the order they are added: send levels first, then the insert
    // blocks, then the send blocks. Reordering these steps would shift the indices.
    createSendLevels();

    for (int i = 0; i < numInserts; ++i)
        inserts[i]->createParameters (*this, processor, "Insert Fx " + juce::String (i + 1), true);

    for (int i = 0; i < numSends; ++i)
        sends[i]->createParameters (*this, processor, "Send Fx " + juce::String (i + 1), false);

    for (auto* slot : { &inserts, &sends })
        for (auto* module : *slot)
            module->onTypeChanged = [this] { tellRackChanged(); };
}

PyxFxProcessor::~PyxFxProcessor()
{
    // The status parameters belong to the processor, so deleting a slot would not take the rack
    // off their listener lists. Sends have no such parameter and are skipped.
    for (auto* slot : inserts)
    {
        slot->getParameters().postSendStatus->removeListener (this);
        slot->removeChangeListener (this);
    }

    for (int i = sends.size(); --i >= 0;)
        sends.remove (i);

    for (int i = inserts.size(); --i >= 0;)
        inserts.remove (i);
}

// "Send Fx 1Dry Gain", "Send Fx 1Fx 1 Gain" .. "Send Fx 1Fx 5 Gain", the same
// for send 2, then "Send Fx 1 Send 0 Gain".
void PyxFxProcessor::createSendLevels()
{
    for (int s = 0; s < numSends; ++s)
    {
        auto& levels = sendLevels[(size_t) s];
        const auto prefix = "Send Fx " + juce::String (s + 1);

        levels.dry = new SendGainParam (prefix + "Dry Gain");
        processor.addParameter (levels.dry);

        for (int m = 0; m < numInserts; ++m)
        {
            levels.inserts[(size_t) m] = new SendGainParamMod (prefix + "Fx " + juce::String (m + 1) + " Gain");
            processor.addParameter (levels.inserts[(size_t) m]);
        }
    }

    sendToSendLevel = new SendGainParam ("Send Fx 1 Send 0 Gain");
    processor.addParameter (sendToSendLevel);
}

//==============================================================================
void PyxFxProcessor::prepareToPlay (double sampleRate, int blockSize)
{
    for (auto* slot : inserts)
        slot->prepareToPlay (sampleRate, blockSize);

    for (auto* slot : sends)
        slot->prepareToPlay (sampleRate, blockSize);

    equaliser.prepareToPlay (sampleRate);

    gainBuffer.setSize (1, blockSize, false, false, true);
    for (auto& bus : sendBuses)
        bus.setSize (2, blockSize, false, false, true);
}

void PyxFxProcessor::releaseResources()
{
    for (auto* slot : inserts)
        slot->releaseResources();

    for (auto* slot : sends)
        slot->releaseResources();
}

//==============================================================================
void PyxFxProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool eqOn)
{
    equaliserOn = eqOn;
    processPlayHeads();

    const auto numSamples = buffer.getNumSamples();
    const auto channels = juce::jmin (2, buffer.getNumChannels());
    // The last argument reuses storage that is already large enough, so a block no longer than the
    // prepared size allocates nothing. Old samples are not cleared, so each user of these buffers
    // must overwrite or clear them first.
    gainBuffer.setSize (1, numSamples, false, false, true);
    for (auto& bus : sendBuses)
        bus.setSize (2, numSamples, false, false, true);

    const juce::ScopedLock sl (rackLock);

    // Whether a send runs is decided once for the block: a send switched on or
    // off meanwhile returns nothing until the next one.
    for (int s = 0; s < numSends; ++s)
    {
        sendsProcessing[(size_t) s] = sends.getUnchecked (s)->isProcessing();
        processSendInput (s, buffer, channels, numSamples);
    }

    for (int p = 0; p < numInserts; ++p)
    {
        const auto slot = p < insertsOrder.size() ? insertsOrder.getUnchecked (p) : 0;

        // An insert passed over here is not tapped either, so its send levels have no effect while
        // it runs after the sends.
        if (postSendInserts.contains (slot))
            continue;

        inserts.getUnchecked (slot)->processBlock (buffer, midi);

        // The tap follows even when the slot did not process: a bypassed insert feeds the sends
        // with the signal that reached it.
        for (int s = 0; s < numSends; ++s)
            processInsertTap (s, slot, buffer, channels, numSamples);
    }

    // Send 0 must finish before its output is fed to send 1, and that feed must be in the bus
    // before send 1 runs. The route therefore goes one way only.
    processSend (0, midi);
    processSendToSend (channels, numSamples);
    processSend (1, midi);
    processReturns (buffer, channels, numSamples);

    // These work on the main signal with the returns already mixed in.
    for (const auto slot : postSendInserts)
        inserts.getUnchecked (slot)->processBlock (buffer, midi);

    if (equaliserOn && buffer.getNumChannels() >= 2)
        equaliser.processEqualiser (buffer, numSamples);
}

void PyxFxProcessor::processPlayHeads()
{
    auto* playHead = processor.getPlayHead();

    // The part's play head only replaces one the host supplied; without a host play head the slots
    // are given null.
    if (playHead != nullptr && partPlayHead != nullptr)
        playHead = partPlayHead;

    for (auto* slot : inserts)
        slot->processPlayHead (playHead);

    for (auto* slot : sends)
        slot->processPlayHead (playHead);
}

// The send's bus takes the rack input at the dry level; a send that does not
// process is cleared and left marked clear, so it returns nothing.
void PyxFxProcessor::processSendInput (int send, const juce::AudioBuffer<float>& input, int channels, int numSamples)
{
    auto& levels = sendLevels[(size_t) send];
    levels.dryRamp.set (levels.dry->getValue());

    // The insert levels get their targets here, once per block, so this must run before
    // processInsertTap.
    for (int m = 0; m < numInserts; ++m)
        levels.insertRamps[(size_t) m].set (levels.inserts[(size_t) m]->getValue());

    if (send == 0)
        sendToSendRamp.set (sendToSendLevel->getValue());

    const auto ramped = levels.dryRamp.isRamping();
    auto* gain = gainBuffer.getWritePointer (0);

    // Rendered before the check for an idle send, so a moving level is followed while the send is
    // off too.
    if (ramped)
        levels.dryRamp.render (gain, numSamples);

    auto& bus = sendBuses[(size_t) send];

    if (! sendsProcessing[(size_t) send] || channels == 0)
    {
        bus.clear();
        return;
    }

    for (int c = 0; c < 2; ++c)
    {
        // Taking a write pointer also unmarks the bus as clear, even at a level of 0. Later passes
        // rely on that mark to tell a used bus from an idle one.
        auto* destination = bus.getWritePointer (c);

        // With a mono input the second channel is zeroed, because resizing the bus may have left
        // samples of an earlier block in it.
        if (c >= channels)
            pyx::vec::clear (destination, numSamples);
        else if (ramped)
            pyx::vec::multiply (destination, input.getReadPointer (c), gain, numSamples);
        else
            pyx::vec::scale (destination, input.getReadPointer (c), levels.dryRamp.target, numSamples);
    }
}

// Adds the main signal right after insert slot `slot` into the send's bus.
void PyxFxProcessor::processInsertTap (int send, int slot, const juce::AudioBuffer<float>& output, int channels,
                                       int numSamples)
{
    auto& ramp = sendLevels[(size_t) send].insertRamps[(size_t) slot];
    const auto& level = *sendLevels[(size_t) send].inserts[(size_t) slot];
    const auto ramped = ramp.isRamping();
    const auto modulated = pyx::modulation::holdsModulationOver (level, 0, numSamples);
    auto* gain = gainBuffer.getWritePointer (0);

    // Modulation is added to the level sample by sample, so the level has to be in the gain buffer
    // even when it is steady. A level of 0.2 with a modulation of 0.1 gives a gain of 0.3.
    if (ramped || modulated)
        ramp.render (gain, numSamples);

    // A target of 0 is not enough to skip the tap: a level still fading to 0, or one modulated
    // around 0, is heard.
    if (! sendsProcessing[(size_t) send] || (! ramped && ! modulated && ramp.target == 0.0f))
        return;

    if (modulated)
        pyx::vec::add (gain, level.modulationBuffer.getReadPointer (0), numSamples);

    auto& bus = sendBuses[(size_t) send];

    for (int c = 0; c < channels; ++c)
    {
        if (ramped || modulated)
            pyx::vec::addProduct (bus.getWritePointer (c), output.getReadPointer (c), gain, numSamples);
        else
            pyx::vec::addScaled (bus.getWritePointer (c), output.getReadPointer (c), ramp.target, numSamples);
    }
}

void PyxFxProcessor::processSendToSend (int channels, int numSamples)
{
    const auto ramped = sendToSendRamp.isRamping();
    auto* gain = gainBuffer.getWritePointer (0);

    if (ramped)
        sendToSendRamp.render (gain, numSamples);

    const auto& from = sendBuses[0];

    // processSend clears bus 0 when send 0 gave no valid output, so the mark tells whether there
    // is anything to pass on. Bus 0 is only read here and still returns to the main signal.
    if (! sendsProcessing[1] || from.hasBeenCleared())
        return;

    for (int c = 0; c < channels; ++c)
    {
        if (ramped)
            pyx::vec::addProduct (sendBuses[1].getWritePointer (c), from.getReadPointer (c), gain, numSamples);
        else if (sendToSendRamp.target != 0.0f)
            pyx::vec::addScaled (sendBuses[1].getWritePointer (c), from.getReadPointer (c), sendToSendRamp.target,
                                 numSamples);
    }
}

void PyxFxProcessor::processSend (int send, juce::MidiBuffer& midi)
{
    auto& bus = sendBuses[(size_t) send];
    const auto processed = sends.getUnchecked (send)->processBlock (bus, midi);

    // Both conditions are needed. A send switched off during the block would leave its unprocessed
    // input in the bus, and one switched on during it ran on a bus that was never fed.
    if (! (processed && sendsProcessing[(size_t) send]))
        bus.clear();
}

void PyxFxProcessor::processReturns (juce::AudioBuffer<float>& output, int channels, int numSamples)
{
    if (numSamples <= 0)
        return;

    // The returns are added at unity gain; a sample of 0.25 in a bus raises the output by 0.25.
    for (const auto& bus : sendBuses)
        if (! bus.hasBeenCleared())
            for (int c = 0; c < channels; ++c)
                output.addFrom (c, 0, bus, c, 0, numSamples);
}

//==============================================================================
void PyxFxProcessor::setInsert (int slot, int orderValue, int type)
{
    // The two values concern different slots: orderValue is the slot that plays at chain position
    // slot, while type goes to the slot numbered slot. So setInsert (0, 2, 1) plays slot 2 first
    // and puts a chorus in slot 0.
    if (! juce::isPositiveAndBelow (slot, numInserts) || ! juce::isPositiveAndBelow (orderValue, numInserts))
        return;

    {
        const juce::ScopedLock sl (rackLock);

        if (slot < insertsOrder.size())
            insertsOrder.set (slot, orderValue);
        else
            insertsOrder.add (orderValue);
    }

    // Called after rackLock is released, so blocks keep running while the new module is built.
    inserts[slot]->setEffectType (type);
}

// Both arguments are chain positions, not slot numbers. With the order 0 1 2 3 4, moving 0 to 2
// gives 1 2 0 3 4.
void PyxFxProcessor::moveInsert (int from, int to)
{
    if (! juce::isPositiveAndBelow (from, numInserts) || ! juce::isPositiveAndBelow (to, numInserts))
        return;

    const juce::ScopedLock sl (rackLock);

    if (from != to && from < insertsOrder.size())
        insertsOrder.move (from, to);

    sortPostSendInserts();
    tellRackChanged();
}

// Slots call this on whichever thread changed their type, so onRackChanged cannot assume the
// message thread.
void PyxFxProcessor::tellRackChanged()
{
    if (onRackChanged != nullptr)
        onRackChanged();
}

void PyxFxProcessor::resetInsertsOrder()
{
    insertsOrder.clearQuick();

    for (int i = 0; i < numInserts; ++i)
        insertsOrder.add (i);
}

bool PyxFxProcessor::insertsOrderIsPermutation() const
{
    if (insertsOrder.size() != numInserts)
        return false;

    // With exactly five entries, finding each slot once rules out duplicates: 0 1 1 3 4 fails at
    // 2. setInsert writes single positions and can leave such an order.
    for (int i = 0; i < numInserts; ++i)
        if (! insertsOrder.contains (i))
            return false;

    return true;
}

//==============================================================================
void PyxFxProcessor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < numInserts; ++i)
        if (source == inserts[i])
            updatePostSendStatus (i);
}

void PyxFxProcessor::parameterChanged (PluginParameter* parameter, double, double)
{
    for (int i = 0; i < numInserts; ++i)
        if (parameter == inserts[i]->getParameters().postSendStatus)
            updatePostSendStatus (i);
}

void PyxFxProcessor::updatePostSendStatus (int slot)
{
    const auto on = inserts[slot]->getParameters().postSendStatus->isOn();
    const juce::ScopedLock sl (rackLock);

    if (on)
    {
        // Repeated notifications must not list a slot twice, or it would run twice per block.
        postSendInserts.addIfNotAlreadyThere (slot);
        sortPostSendInserts();
    }
    else
    {
        // Removing an entry keeps the others in order, so no sort is needed.
        postSendInserts.removeAllInstancesOf (slot);
    }
}

int PyxFxProcessor::chainPosition (int slot) const
{
    return insertsOrder.indexOf (slot);
}

// Callers hold rackLock, as this reorders the list a block walks through. With the order 3 0 4 1
// 2, the list 0 3 becomes 3 0, because slot 3 plays first.
void PyxFxProcessor::sortPostSendInserts()
{
    if (postSendInserts.size() < 2)
        return;

    std::sort (postSendInserts.begin(), postSendInserts.end(),
               [this] (int a, int b) { return chainPosition (a) < chainPosition (b); });
}
