/*
 * Puts a component on the desktop for the lifetime of an object, after turning off the X error
 * handling that would otherwise end the process.
 */
#include "support/DesktopWindow.h"

namespace pyx::test
{
namespace
{
int ignoreError (void*, void*)
{
    return 0;
}

void ignoreWindowSystemErrors()
{
    using ErrorHandler = int (*) (void*, void*);
    using SetErrorHandler = ErrorHandler (*) (ErrorHandler);

    // The library the framework loaded: the handler is process-wide.
    static juce::DynamicLibrary windowSystem ("libX11.so.6");

    // Without the library or the function the pointer is null and the handler stays as it was.
    if (auto* setHandler = reinterpret_cast<SetErrorHandler> (windowSystem.getFunction ("XSetErrorHandler")))
        setHandler (ignoreError);
}
} // namespace

DesktopWindow::DesktopWindow (juce::Component& c) : component (c)
{
    // A static initialiser runs once, so later windows do not install the handler again.
    static const bool ignoring = (ignoreWindowSystemErrors(), true);
    juce::ignoreUnused (ignoring);

    component.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    component.setVisible (true);
}

DesktopWindow::~DesktopWindow()
{
    component.removeFromDesktop();
}
} // namespace pyx::test
