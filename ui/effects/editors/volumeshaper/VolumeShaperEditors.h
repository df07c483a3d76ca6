#pragma once

namespace pyx::fx
{
// Registers the editors of the volume shaper.
void registerVolumeShaperEditors();
} // namespace pyx::fx
