#pragma once

#include "core/parameters/PluginParameter.h"

// How a control meets the thread rules of its parameter. A parameter change
// reaches the control's listener on the thread that made it; the control hands
// it to its pyx::controls::ControlUpdate (ui/controls/parameters/ControlUpdate.h),
// which updates it on the message thread.
namespace pyx::controls
{
// Leaves the parameter's listeners and waits out any change still calling them
// from another thread; called by a control's destructor.
inline void stopListening (PluginParameter& parameter, PluginParameter::Listener& listener)
{
    parameter.removeListener (&listener);
    parameter.waitForOtherThreadsNotifications();
}
} // namespace pyx::controls
