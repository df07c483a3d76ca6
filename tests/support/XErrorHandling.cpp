#include "support/XErrorHandling.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace pyx::test
{
namespace
{
int ignoreError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void tolerateXErrors()
{
    // The framework loads the library itself; this is the same instance.
    auto* library = dlopen ("libX11.so.6", RTLD_LAZY);

    if (library == nullptr)
        return; // no X at all: nothing can fail

    using SetHandler = XErrorHandler (*) (XErrorHandler);

    if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (library, "XSetErrorHandler")))
        setHandler (ignoreError);
}
} // namespace pyx::test
