#pragma once

namespace pyx::fx
{
// Registers the editors of the disperser and the dimension expander.
void registerSpatialEditors();
} // namespace pyx::fx
