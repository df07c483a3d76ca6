#pragma once

namespace pyx::fx
{
// Registers the editors of the compressor, the limiter and the multiband dynamics.
void registerDynamicsEditors();
} // namespace pyx::fx
