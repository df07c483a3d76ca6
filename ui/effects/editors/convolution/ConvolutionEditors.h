#pragma once

namespace pyx::fx
{
// Registers the editors of the convolution.
void registerConvolutionEditors();
} // namespace pyx::fx
