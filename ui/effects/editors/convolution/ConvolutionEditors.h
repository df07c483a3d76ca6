#pragma once

namespace pyx::fx
{
// Registers the editors of the convolution and starts reading the impulse
// list they share, so that it is in before the first of them opens.
void registerConvolutionEditors();
} // namespace pyx::fx
