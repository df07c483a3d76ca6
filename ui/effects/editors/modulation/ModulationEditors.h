#pragma once

namespace pyx::fx
{
// Registers the editors of the chorus, the phaser and the ensemble.
void registerModulationEditors();
} // namespace pyx::fx
