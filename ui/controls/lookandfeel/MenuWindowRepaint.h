#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Repainting what a pop-up menu covered once it is gone. A menu closed by
// choosing an item is deleted while still on the screen; under X11 the
// framework's window removal waits for the server and so reads the expose
// that the removal causes on the windows below into the display's queue,
// where nothing dispatches it until the next event arrives from the server.
// The menu's picture would stay on the editor until then.
namespace pyx::menus
{
// When the window is deleted, every window of the process repaints the part
// of it that the window covered.
void repaintBelowWhenDeleted (juce::Component& menuWindow);
} // namespace pyx::menus
