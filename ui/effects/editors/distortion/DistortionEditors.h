#pragma once

namespace pyx::fx
{
// Registers the editors of the distortion types.
void registerDistortionEditors();
} // namespace pyx::fx
