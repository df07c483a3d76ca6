#pragma once

namespace pyx::fx
{
// Registers the editors of the Lumivex, hall and plate reverbs.
void registerReverbEditors();
} // namespace pyx::fx
