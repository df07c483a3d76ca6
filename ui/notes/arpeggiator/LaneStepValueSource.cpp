/*
 * Links a Value to one property of a lane tree, taking the shared lock for each read and write.
 */
#include "ui/notes/arpeggiator/LaneStepValueSource.h"

LaneStepValueSource::LaneStepValueSource (juce::ValueTree laneTree, const juce::Identifier& stepProperty,
                                          const juce::CriticalSection& laneLock)
    : lane (std::move (laneTree)), step (stepProperty), lock (laneLock)
{
    const juce::ScopedLock sl (lock);
    lane.addListener (this);
}

LaneStepValueSource::~LaneStepValueSource()
{
    const juce::ScopedLock sl (lock);
    lane.removeListener (this);
}

juce::var LaneStepValueSource::getValue() const
{
    const juce::ScopedLock sl (lock);
    return lane[step];
}

void LaneStepValueSource::setValue (const juce::var& newValue)
{
    const juce::ScopedLock sl (lock);
    lane.setProperty (step, newValue, nullptr);
}

void LaneStepValueSource::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // The lane's other steps report here too, so both tests are needed. Passing false posts the
    // message instead of calling the Value's listeners while the lock is held.
    if (changed == lane && property == step)
        sendChangeMessage (false);
}
