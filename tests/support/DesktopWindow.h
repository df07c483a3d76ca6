#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace pyx::test
{
// Shows a component in a window of its own for the life of the object, as a
// host shows an editor, and takes it off the desktop again. The test display
// runs no window manager, so a few window properties name atoms the server
// does not know; from the first window on, X errors are ignored as a
// standalone application ignores them (a plug-in leaves that to its host).
class DesktopWindow
{
public:
    explicit DesktopWindow (juce::Component& component);
    ~DesktopWindow();

private:
    juce::Component& component;

    JUCE_DECLARE_NON_COPYABLE (DesktopWindow)
};
} // namespace pyx::test
