#pragma once

#include "Vst3Instance.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <vector>

namespace pyx::test
{
// What a host that keeps the edit controller on its message thread does with
// the values its automation sets on another thread: it keeps the latest of
// each parameter and hands those to the controller on a timer, 60 times a
// second, on its own message thread. Made and destroyed there.
class ControllerValueDispatch final : private juce::Timer
{
public:
    ControllerValueDispatch (Vst3Instance& instance, std::vector<Steinberg::Vst::ParamID> ids);
    ~ControllerValueDispatch() override;

    // Any thread: the controller gets the value of ids[index] with the next
    // hand-over, unless a later one comes first.
    void set (size_t index, double normalised);

private:
    void timerCallback() override;

    Vst3Instance& instance;
    const std::vector<Steinberg::Vst::ParamID> ids;
    std::vector<std::atomic<double>> values;
    std::vector<std::atomic<bool>> pending;
};
} // namespace pyx::test
