#pragma once

namespace pyx::fx
{
// Registers the editors of the delay, the ping-pong delay and the dual delay.
void registerDelayEditors();
} // namespace pyx::fx
