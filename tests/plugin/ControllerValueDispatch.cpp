/*
 * Carries values to the timer's thread through two atomics per parameter, the value and a flag
 * that it waits.
 */
#include "ControllerValueDispatch.h"

namespace pyx::test
{
ControllerValueDispatch::ControllerValueDispatch (Vst3Instance& instanceToSet, std::vector<Steinberg::Vst::ParamID> idsToSet)
    : instance (instanceToSet),
      ids (std::move (idsToSet)),
      values (ids.size()),
      pending (ids.size())
{
    startTimerHz (60);
}

ControllerValueDispatch::~ControllerValueDispatch()
{
    stopTimer();
}

void ControllerValueDispatch::set (size_t index, double normalised)
{
    values[index].store (normalised);
    pending[index].store (true);
}

void ControllerValueDispatch::timerCallback()
{
    // The flag falls before the value is read, so a set in between raises it again for the next
    // tick.
    for (size_t i = 0; i < ids.size(); ++i)
        if (pending[i].exchange (false))
            instance.setControllerValue (ids[i], values[i].load());
}
} // namespace pyx::test
