#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvane::utils
{
// A mix-in that tells its owner when a component starts or stops being shown
// (itself and every parent visible, on a window). Meters and animated
// displays derive from it and run their timers only while shown.
class ComponentVisibilityWatcher
{
public:
    explicit ComponentVisibilityWatcher (juce::Component& component);
    virtual ~ComponentVisibilityWatcher();

    // Called on the message thread when the showing state differs from the
    // last one reported (or from the state at construction).
    virtual void componentShowingChanged (juce::Component& component, bool isShowing) = 0;

private:
    class Pimpl;
    std::unique_ptr<Pimpl> pimpl;
};
} // namespace orvane::utils
