#pragma once

#include "core/parameters/PluginParameter.h"

#include <juce_gui_basics/juce_gui_basics.h>

// How a control meets the thread rules of its parameter. A parameter change
// reaches the control's listener on the thread that made it: on the message
// thread the control updates at once; from any other thread the update is
// posted to the message thread behind a weak reference that the control made
// on the message thread, so a control destroyed meanwhile is never touched.
namespace pyx::controls
{
template <typename ControlType>
void updateOnMessageThread (const juce::Component::SafePointer<ControlType>& self, void (ControlType::*update)())
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        if (auto* control = self.getComponent())
            (control->*update)();

        return;
    }

    juce::MessageManager::callAsync ([self, update]
    {
        if (auto* control = self.getComponent())
            (control->*update)();
    });
}

// Leaves the parameter's listeners and waits out any change still calling them
// from another thread; called by a control's destructor.
inline void stopListening (PluginParameter& parameter, PluginParameter::Listener& listener)
{
    parameter.removeListener (&listener);
    parameter.waitForOtherThreadsNotifications();
}
} // namespace pyx::controls
