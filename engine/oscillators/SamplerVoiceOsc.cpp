#include "engine/oscillators/SamplerVoiceOsc.h"

bool SamplerZonePlayer::hasSamples() const
{
    const juce::ScopedLock sl (lock);
    return table != nullptr && table->getNumSamples() > 0;
}

//==============================================================================
SamplerVoiceOsc::SamplerVoiceOsc()
{
    resetZonePlayers();
}

SamplerVoiceOsc::~SamplerVoiceOsc()
{
    clearZonePlayers();
}

void SamplerVoiceOsc::resetZonePlayers()
{
    clearZonePlayers();
    zonePlayers.add (new SamplerZonePlayer());
}

void SamplerVoiceOsc::clearZonePlayers()
{
    for (int i = zonePlayers.size(); --i >= 0;)
        zonePlayers.remove (i);
}

void SamplerVoiceOsc::setZoneTable (const PyxSamplerTable::Ptr& table, int index)
{
    auto* player = zonePlayers[index];

    if (player == nullptr)
        return;

    PyxSamplerTable::Ptr released; // let go after the lock
    const juce::ScopedLock sl (player->lock);

    if (player->table == table)
        return;

    released = player->table;
    player->table = table;
}

void SamplerVoiceOsc::setSampleRate (int, float newSampleRate)
{
    sampleRate = newSampleRate;
}

void SamplerVoiceOsc::stopZones()
{
    for (auto* player : zonePlayers)
    {
        PyxSamplerTable::Ptr released;
        const juce::ScopedLock sl (player->lock);
        player->active.exchange (false);
        released = std::move (player->table);
    }
}

bool SamplerVoiceOsc::hasPlayableZone() const
{
    for (const auto* player : zonePlayers)
        if (player->hasSamples())
            return true;

    return false;
}
