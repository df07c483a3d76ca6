#pragma once

namespace pyx::test
{
// Lets the X server's errors pass without ending the test binary. The
// framework installs its forgiving handler only in a standalone application;
// elsewhere Xlib's default handler exits on the first error. Under a bare
// virtual display no window manager has made atoms such as "WM_STATE", so
// every desktop window (an alert, a menu) fails a property read with BadAtom
// when it is placed. Call once before the first window opens.
void tolerateXErrors();
} // namespace pyx::test
